/*
 * Decides each command's enabled state from a TCommandState snapshot. A fixed set of commands is
 * always on, most others need an open document, and a few also need a flag the editors report. A
 * name with no rule gives no value, so the caller leaves its state alone.
 */
#include "editor/commands/tcommandenabling.h"

#include "editor/commands/componentnames.h"

#include <QSet>

bool TCommandEnabling::isAlwaysEnabled(const QString &name)
{
    // Built once; these eight names stay enabled with or without a document.
    static const QSet<QString> always = {
        Names::actNew,  Names::actOpen, Names::actFindFiles,  Names::actHash,
        Names::btnLock, Names::btnMap,  Names::btnSplit,      Names::btnTabletMode,
    };
    return always.contains(name);
}

std::optional<bool> TCommandEnabling::enabled(const QString &name, const TCommandState &s)
{
    if (isAlwaysEnabled(name))
        return true;
    const bool open = s.documentOpen;
    // The column, special-characters and word-wrap buttons and the syntax box follow actEditOpt.
    static const QSet<QString> whenOpen = {
        Names::actSaveAs,  Names::actSelectAll, Names::actFind,    Names::actReplace,
        Names::actSaveAll, Names::actEditOpt,   Names::actIndent,  Names::actUnindent,
        Names::btnColMode, Names::btnSChars,    Names::btnWWrap,   Names::cbSyntax,
    };
    if (whenOpen.contains(name))
        return open;
    // Save also needs unsaved changes in the main editor; the remaining checks read the other
    // snapshot flags in the same way.
    if (name == Names::actSave)
        return open && s.mainModified;
    if (name == Names::actPaste)
        return open && s.canPaste;
    if (name == Names::actCut || name == Names::actCopy)
        return open && s.selAvail;
    if (name == Names::actUndo)
        return open && s.canUndo;
    if (name == Names::actRedo)
        return open && s.canRedo;
    // Names such as actExpRTF or actPrnNext reach this point, and updateActions then leaves their
    // enabled state untouched.
    return std::nullopt;
}
