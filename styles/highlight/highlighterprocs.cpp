/*
 * Fills a highlighter list from an owner's children, joins the entries' default filters into one
 * open-dialog filter, and picks a highlighter for a file extension. Extension lookups and stored
 * choices both go through an override file that maps extensions to friendly names. A lookup reads
 * that file before it tries the masks, and each store rewrites the whole file. Both paths lower
 * only the ASCII letters of the extension, so a key that was written and a key that is looked up
 * are the same text.
 */
#include "styles/highlight/highlighterprocs.h"

#include "styles/datafolders.h"
#include "styles/filenames.h"
#include "styles/highlight/thighlighterlist.h"
#include "styles/highlight/thighlighteroverridefile.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QFile>

namespace {

// Only the letters A to Z are lowered, as the stored lines and the masks expect.
QString lowerAsciiLetters(QString s)
{
    for (QChar &c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return s;
}

// Looks for ext in the masks after the first '|' of a filter and accepts it only when ';' or the
// end follows. For "*.cbl;*.cob" and ".cob", the match ends the text, so it passes; ".cb" is found
// but is followed by "l", so it fails.
bool matchesMasks(const QString &filter, const QString &ext)
{
    const QString lowered = lowerAsciiLetters(filter);
    // A filter without a bar has no masks to search.
    const qsizetype bar = lowered.indexOf(u'|');
    if (bar < 0)
        return false;
    const QStringView masks = QStringView(lowered).mid(bar + 1);
    const qsizetype at = masks.indexOf(ext);
    if (at < 0)
        return false;
    const qsizetype end = at + ext.size();
    return end == masks.size() || masks[end] == u';';
}

} // namespace

void CollectHighlighters(QObject *owner, THighlighterList *list, bool append)
{
    if (!owner || !list)
        return;
    if (!append)
        list->clear();
    const QObjectList children = owner->children();
    // Because the walk runs from the last child to the first, and a name already in the list is
    // skipped, each friendly name is kept only for its latest child.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        auto *h = qobject_cast<TSynCustomHighlighter *>(children.at(i));
        if (!h)
            continue;
        const QString name = h->GetFriendlyLanguageName();
        if (list->indexOf(name) < 0)
            list->add(name, h);
    }
    // The list is sorted even when nothing was added, so an appended list also comes back in
    // order.
    list->sort();
}

QString BuildHighlighterFilter(const THighlighterList *list)
{
    QString result;
    if (!list)
        return result;
    for (const THighlighterEntry &e : list->entries()) {
        if (!e.highlighter)
            continue;
        const QString filter = e.highlighter->DefaultFilter();
        if (filter.isEmpty())
            continue;
        // A '|' is added only when the filter doesn't already end in one. "AWK Scripts
        // (*.awk)|*.awk" therefore becomes "...|*.awk|", which keeps it apart from the next part.
        result += filter;
        if (!result.endsWith(u'|'))
            result += u'|';
    }
    return result;
}

QString ExtractHighlighterExtension(const QString &fileName)
{
    // Scans from the end. If a path delimiter comes first, the last name has no dot and the result
    // is empty: for "dir.x/file" the scan meets '/' before the dot.
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName.at(i);
        if (c == u'.')
            return fileName.mid(i);
        if (IsPathDelimiter(c))
            break;
    }
    return {};
}

QString HighlighterOverrideFileName()
{
    return GetUserDataFolder() + QStringLiteral("syntax.ovr");
}

TSynCustomHighlighter *FindHighlighterForExtension(const THighlighterList *list, const QString &ext)
{
    return FindHighlighterForExtension(list, ext, HighlighterOverrideFileName());
}

TSynCustomHighlighter *FindHighlighterForExtension(const THighlighterList *list, const QString &ext,
                                                   const QString &overrideFile)
{
    const QString lowered = lowerAsciiLetters(ext);
    // The override file is read only when it exists. A stored name that matches no listed
    // highlighter falls through to the mask search.
    if (QFile::exists(overrideFile)) {
        const QString value = THighlighterOverrideFile::read(overrideFile).value(lowered);
        if (!value.isEmpty() && list) {
            for (const THighlighterEntry &e : list->entries())
                if (e.highlighter && e.highlighter->GetFriendlyLanguageName() == value)
                    return e.highlighter;
        }
    }
    // An empty extension matches no mask. Otherwise the first entry in list order whose masks hold
    // the extension is returned.
    if (lowered.isEmpty() || !list)
        return nullptr;
    for (const THighlighterEntry &e : list->entries())
        if (e.highlighter && matchesMasks(e.highlighter->DefaultFilter(), lowered))
            return e.highlighter;
    return nullptr;
}

void StoreHighlighterOverride(const QString &ext, const QString &name)
{
    StoreHighlighterOverride(ext, name, HighlighterOverrideFileName());
}

void StoreHighlighterOverride(const QString &ext, const QString &name, const QString &overrideFile)
{
    // Reads the file, changes one key and writes everything back, so the lines for other
    // extensions are kept.
    THighlighterOverrideFile file = THighlighterOverrideFile::read(overrideFile);
    file.setValue(lowerAsciiLetters(ext), name);
    file.write(overrideFile);
}
