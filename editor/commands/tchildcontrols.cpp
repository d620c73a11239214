#include "editor/commands/tchildcontrols.h"

QString TChildControls::lineCaption(int line)
{
    return QStringLiteral("Line: %1").arg(line, 3);
}

QString TChildControls::positionCaption(int column)
{
    return QStringLiteral("Position: %1").arg(column, 3);
}

QString TChildControls::lockCaption(bool down)
{
    return down ? QStringLiteral("Read-Only") : QStringLiteral("Read/Write");
}

QString TChildControls::lockHint(bool readOnly)
{
    return readOnly ? QStringLiteral("Editing protection: Read only. Click to enable editing.")
                    : QStringLiteral("Editing protection: Writable. Click to switch to read-only mode.");
}

QList<TControlAssignment> TChildControls::assignments(const TDocumentStatus *d)
{
    QList<TControlAssignment> out;
    auto set = [&out](const char *component, const char *property, const QVariant &value) {
        out.append({QLatin1String(component), QLatin1String(property), value});
    };
    const bool given = d;
    set("btnLock", "Visible", given);
    set("slbLine", "Visible", given);
    set("slbPos", "Visible", given);
    set("slbModif", "Visible", given && d->mainModified);
    if (given) {
        set("slbLine", "Caption", lineCaption(d->caretY));
        set("slbPos", "Caption", positionCaption(d->caretX));
        set("btnLock", "Down", d->readOnly);
        set("cbSyntax", "Text", d->mainHasHighlighter ? d->highlighterName : QString());
        set("btnColMode", "Down", d->columnMode);
        set("btnSChars", "Down", d->specialChars);
        set("btnWWrap", "Down", d->wordWrap);
        set("btnMap", "Down", d->minimap);
        set("btnSplit", "Down", d->splitShown);
        set("stWhichEditor", "Visible", d->splitShown);
        set("stWhichEditor", "ImageIndex", d->currentIsMain ? MainEditorImage : SplitEditorImage);
    }
    set("btnLock", "Hint", lockHint(given && d->readOnly));
    return out;
}
