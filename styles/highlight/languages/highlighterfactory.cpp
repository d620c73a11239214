/*
 * Maps each class name in the highlighter table to a function that creates that class under a
 * given owner, and looks names up in that map.
 */
#include "styles/highlight/languages/highlighterfactory.h"

#include "styles/highlight/languages/highlighterregistry.h"
#include "styles/highlight/languages/tsyncobolsyn.h"
#include "styles/highlight/languages/tsyncsssyn.h"
#include "styles/highlight/languages/tsyngeneralsyn.h"
#include "styles/highlight/languages/tsynhtmlsyn.h"
#include "styles/highlight/languages/tsyninisyn.h"
#include "styles/highlight/languages/tsynphpsyn.h"
#include "styles/highlight/languages/tsyntablelanguages.h"
#include "styles/highlight/languages/tsyntexsyn.h"
#include "styles/highlight/languages/tsynurisyn.h"
#include "styles/highlight/languages/tsynxmlsyn.h"

#include <QHash>

namespace {

using Maker = TSynCustomHighlighter *(*)(QObject *);

// The table is built once, on first use, from the registry macro. Languages described by a table
// and languages with their own tokenizer make their entries the same way. Names must match
// exactly, case included.
const QHash<QString, Maker> &makers()
{
#define TSYN_MAKER(component, Class, ...) \
    {QStringLiteral(#Class), [](QObject *o) -> TSynCustomHighlighter * { return new Class(o); }},
    static const QHash<QString, Maker> table = {TSYN_HIGHLIGHTERS(TSYN_MAKER, TSYN_MAKER)};
#undef TSYN_MAKER
    return table;
}

} // namespace

TSynCustomHighlighter *CreateHighlighter(const QString &className, QObject *owner)
{
    // An unknown name gives a null maker, so nullptr is returned and nothing is created.
    const Maker make = makers().value(className);
    return make ? make(owner) : nullptr;
}
