/*
 * Looks up a highlighter by name in GenDM's list, gives it (or none) to both editors, and for a
 * named file stores it as the override for the file's extension.
 */
#include "editor/gallery/syntaxchoice.h"

#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/highlighterprocs.h"
#include "styles/highlight/tgendm.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QFileInfo>

void ApplySyntaxChoice(const QString &name, TSynEdit *editor, TSynEdit *splitEditor, const QString &fileName,
                       const QString &overrideFile)
{
    // Without GenDM the index is -1, so both editors lose their highlighter.
    const int i = GenDM ? GenDM->FHighlighters.indexOf(name) : -1;
    TSynCustomHighlighter *h = i >= 0 ? GenDM->FHighlighters.highlighter(i) : nullptr;
    if (editor)
        editor->setHighlighter(h);
    if (splitEditor)
        splitEditor->setHighlighter(h);
    if (!h || fileName.isEmpty())
        return;
    // The extension with its dot as the name has it; empty for a name without one.
    const QString base = QFileInfo(fileName).fileName();
    // Example: "notes.tar.gz" gives ".gz", ".bashrc" gives ".bashrc", and "Makefile" gives an
    // empty extension, which is still stored.
    const qsizetype dot = base.lastIndexOf(u'.');
    const QString ext = dot >= 0 ? base.mid(dot) : QString();
    if (overrideFile.isEmpty())
        StoreHighlighterOverride(ext, h->GetFriendlyLanguageName());
    else
        StoreHighlighterOverride(ext, h->GetFriendlyLanguageName(), overrideFile);
}
