/*
 * Keeps one clipboard watcher for the application. hasText asks the clipboard once and keeps the
 * answer until dataChanged clears it and changed is sent.
 */
#include "platform/editorcontrol/tclipboardstate.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>

TClipboardState *TClipboardState::instance()
{
    static QPointer<TClipboardState> state;
    if (!state)
        state = new TClipboardState(QApplication::clipboard());
    return state;
}

TClipboardState::TClipboardState(QClipboard *clipboard) : QObject(QCoreApplication::instance()), m_clipboard(clipboard)
{
    connect(clipboard, &QClipboard::dataChanged, this, &TClipboardState::clipboardChanged);
}

void TClipboardState::clipboardChanged()
{
    // Cleared before the signal, so a listener that calls hasText in its slot gets the new answer.
    m_hasText.reset();
    emit changed();
}

bool TClipboardState::hasText()
{
    if (!m_hasText) {
        const QMimeData *mime = m_clipboard->mimeData();
        m_hasText = mime && mime->hasText();
    }
    return *m_hasText;
}
