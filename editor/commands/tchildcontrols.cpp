/*
 * Turns a document's status, or the lack of one, into settings on the main window's status items
 * and toggle buttons through the TChildControlsTarget interface, so the rule runs without real
 * widgets; the lock's caption and hint texts are kept here as well.
 */
#include "editor/commands/tchildcontrols.h"

#include "editor/commands/componentnames.h"

QString TChildControls::lockCaption(bool down)
{
    return down ? QStringLiteral("Read-Only") : QStringLiteral("Read/Write");
}

QString TChildControls::lockHint(bool readOnly)
{
    return readOnly ? QStringLiteral("Editing protection: Read only. Click to enable editing.")
                    : QStringLiteral("Editing protection: Writable. Click to switch to read-only mode.");
}

void TChildControls::apply(const TDocumentStatus *d, TChildControlsTarget &t)
{
    // With no document the lock, caret and modified items are hidden, and the toggles and syntax
    // box keep whatever state they had.
    const bool given = d;
    t.setLockVisible(given);
    t.setCaretVisible(given);
    t.setModifiedVisible(given && d->mainModified);
    if (given) {
        t.setCaret(d->caretY, d->caretX);
        t.setDown(Names::btnLock, d->readOnly);
        t.setSyntaxName(d->syntaxName());
        t.setDown(Names::btnColMode, d->columnMode);
        t.setDown(Names::btnSChars, d->specialChars);
        t.setDown(Names::btnWWrap, d->wordWrap);
        t.setDown(Names::btnMap, d->minimap);
        t.setDown(Names::btnSplit, d->splitShown);
        t.setWhichEditor(d->splitShown, d->currentIsMain);
    }
    // Set in both cases; with no document the hint reads as writable.
    t.setLockHint(lockHint(given && d->readOnly));
}
