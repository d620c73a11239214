/*
 * A read-only line edit that takes each key before Qt's shortcut and focus handling, emits it as a
 * combination and leaves the shown text to setKey.
 */
#include "editor/options/keycaptureedit.h"

#include <QKeyEvent>
#include <QKeySequence>

KeyCaptureEdit::KeyCaptureEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setPlaceholderText(tr("Press a key"));
}

void KeyCaptureEdit::setKey(int qtKey)
{
    setText(qtKey ? QKeySequence(qtKey).toString(QKeySequence::NativeText) : QString());
}

bool KeyCaptureEdit::event(QEvent *e)
{
    // Tab and Esc would otherwise move the focus or close the dialog, and a window shortcut on the
    // same key would win over the field.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        // Sending KeyPress straight to keyPressEvent skips QWidget's own Tab and Backtab focus
        // move.
        keyPressEvent(static_cast<QKeyEvent *>(e));
        return true;
    }
    return QLineEdit::event(e);
}

void KeyCaptureEdit::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    int key = e->key();
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
    // Modifier and lock keys pressed alone are swallowed, so the field keeps waiting for the key
    // that completes the combination.
    case 0:
        return;
    case Qt::Key_Backtab:
        key = Qt::Key_Tab;
        break;
    default:
        break;
    }
    // Dropping the keypad flag makes keypad keys report like the main ones; the Backtab that Qt
    // sends for Shift+Tab becomes Tab with Shift set.
    Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Backtab)
        mods |= Qt::ShiftModifier;
    emit keyPressed(QKeyCombination(mods, Qt::Key(key)));
}
