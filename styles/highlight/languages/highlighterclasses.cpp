/*
 * Returns the class names of the highlighter table. The list is built once, on the first call, by
 * turning each entry's class into a string.
 */
#include "styles/highlight/languages/highlighterclasses.h"

#include "styles/highlight/languages/highlighterregistry.h"

QStringList HighlighterClassNames()
{
#define TSYN_CLASS_NAME(component, Class, ...) QStringLiteral(#Class),
    static const QStringList names = {TSYN_HIGHLIGHTERS(TSYN_CLASS_NAME, TSYN_CLASS_NAME)};
#undef TSYN_CLASS_NAME
    return names;
}
