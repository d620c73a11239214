/*
 * Builds, on the first call, one word table of HTML element names from a single space-separated
 * list, with every name mapped to 1, and hands every caller that same table.
 */
#include "styles/highlight/languages/tsynhtmltags.h"

#include "styles/highlight/languages/tsynwordtable.h"

#include <QString>

const TSynWordTable &SynHtmlTagNames()
{
    // A function-local static initialised by a lambda: the language runs the initialiser once,
    // even when first calls come concurrently, and later calls return the finished table.
    static const TSynWordTable table = [] {
        TSynWordTable t(true);
        const QString names = QStringLiteral(
            "a abbr acronym address applet area article aside audio b base basefont bdi bdo big blockquote body br "
            "button canvas caption center cite code col colgroup data datalist dd del details dfn dialog dir div dl "
            "dt em embed fieldset figcaption figure font footer form frame frameset h1 h2 h3 h4 h5 h6 head header "
            "hgroup hr html i iframe img input ins kbd label legend li link main map mark menu meta meter nav "
            "noframes noscript object ol optgroup option output p param picture pre progress q rp rt ruby s samp "
            "script search section select slot small source span strike strong style sub summary sup svg table "
            "tbody td template textarea tfoot th thead time title tr track tt u ul var video wbr !doctype");
        // The list holds single spaces only, so each split part is one name; '!doctype' keeps its
        // exclamation mark and is stored as written.
        for (const QString &n : names.split(QLatin1Char(' ')))
            t.insert(n, 1);
        return t;
    }();
    return table;
}
