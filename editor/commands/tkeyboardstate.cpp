/*
 * Tracks the Insert toggle that the keyboard-state panel shows. On Windows the system's toggle bit
 * is read directly. Elsewhere an application-wide event filter flips a local flag on each plain,
 * non-repeated Insert press and emits insertToggleChanged. Only the insert text changes; the other
 * panel texts are fixed.
 */
#include "editor/commands/tkeyboardstate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

TKeyboardState::TKeyboardState(QObject *parent) : QObject(parent) {}

QString TKeyboardState::insertText(bool insertToggled)
{
    return insertToggled ? QStringLiteral("OVR") : QStringLiteral("INS");
}

QStringList TKeyboardState::texts(bool insertToggled)
{
    return {QStringLiteral("CAPS"), QStringLiteral("NUM"), QStringLiteral("SCRL"), insertText(insertToggled)};
}

bool TKeyboardState::insertToggled() const
{
#ifdef Q_OS_WIN
    // The low bit of GetKeyState holds the toggle state; the filter still flips the local flag
    // here, but it is not read.
    return (GetKeyState(VK_INSERT) & 1) != 0;
#else
    return m_insertToggled;
#endif
}

void TKeyboardState::watchApplication()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool TKeyboardState::eventFilter(QObject *watched, QEvent *event)
{
    // A key press passes the filter once for each widget it propagates to; count it at the first.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        QWidget *focus = QApplication::focusWidget();
        auto *w = static_cast<QWidget *>(watched);
        // With a focus widget, only its delivery counts; with none, the press counts where it
        // reaches a window.
        if (focus ? w != focus : !w->isWindow())
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert && !key->isAutoRepeat() && key->modifiers() == Qt::NoModifier) {
            m_insertToggled = !m_insertToggled;
            emit insertToggleChanged(insertToggled());
        }
    }
    return QObject::eventFilter(watched, event);
}
