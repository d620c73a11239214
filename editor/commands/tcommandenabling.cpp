#include "editor/commands/tcommandenabling.h"

#include <QSet>

bool TCommandEnabling::isAlwaysEnabled(const QString &name)
{
    static const QSet<QString> always = {
        QStringLiteral("actNew"),  QStringLiteral("actOpen"),  QStringLiteral("actFindFiles"),
        QStringLiteral("actHash"), QStringLiteral("btnLock"),  QStringLiteral("btnMap"),
        QStringLiteral("btnSplit"), QStringLiteral("btnTabletMode"),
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
        QStringLiteral("actSaveAs"), QStringLiteral("actSelectAll"), QStringLiteral("actFind"),
        QStringLiteral("actReplace"), QStringLiteral("actSaveAll"), QStringLiteral("actEditOpt"),
        QStringLiteral("actIndent"), QStringLiteral("actUnindent"), QStringLiteral("btnColMode"),
        QStringLiteral("btnSChars"), QStringLiteral("btnWWrap"), QStringLiteral("cbSyntax"),
    };
    if (whenOpen.contains(name))
        return open;
    if (name == QLatin1String("actSave"))
        return open && s.mainModified;
    if (name == QLatin1String("actPaste"))
        return open && s.canPaste;
    if (name == QLatin1String("actCut") || name == QLatin1String("actCopy"))
        return open && s.selAvail;
    if (name == QLatin1String("actUndo"))
        return open && s.canUndo;
    if (name == QLatin1String("actRedo"))
        return open && s.canRedo;
    return std::nullopt;
}
