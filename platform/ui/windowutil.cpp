/*
 * Restores, raises, centres, fits and places top-level windows and popups. On Windows, restoring
 * and raising go through the native handle and Win32 calls; elsewhere they use Qt window states
 * and activation. PopupPosition is pure geometry. PlacePopup gathers the anchor, window and screen
 * rectangles in global coordinates for it. KeepPopupWithWindow attaches a filter, owned by the
 * popup, that calls PlacePopup on every show.
 */
#include "platform/ui/windowutil.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#ifdef Q_OS_WIN
namespace {

HWND handleOf(QWidget *window)
{
    // Goes through window() so the handle is always the top-level's, even when a child widget is
    // passed.
    return reinterpret_cast<HWND>(window->window()->winId());
}

bool restoreByPlacement(HWND wnd)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    if (!GetWindowPlacement(wnd, &placement))
        return false;
    // WPF_RESTORETOMAXIMIZED marks a window that was maximised before it was minimised, so the
    // restore brings that state back.
    placement.showCmd = (placement.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_RESTORE;
    return SetWindowPlacement(wnd, &placement) != 0;
}

} // namespace
#endif

bool RestoreWindow(QWidget *window, bool usePlacement)
{
    if (!window)
        return false;
    QWidget *top = window->window();
#ifdef Q_OS_WIN
    const HWND wnd = handleOf(top);
    if (usePlacement)
        return restoreByPlacement(wnd);
    // Zero is the return of a window procedure that handled WM_SYSCOMMAND, so it counts as
    // success.
    return SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0) == 0;
#else
    // A window that is not minimised needs nothing and reports success.
    if (!top->isMinimized())
        return true;
    // Qt keeps the maximised flag beside the minimised one, which is the placement's
    // "restore to maximised".
    const bool wasMaximized = top->windowState().testFlag(Qt::WindowMaximized);
    // Clears only the minimised flag when the window should come back maximised; otherwise both
    // flags are cleared, giving a normal window.
    if (usePlacement && wasMaximized)
        top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    else
        top->setWindowState(top->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    top->show();
    return true;
#endif
}

bool ForceForegroundWindow(QWidget *window)
{
    if (!window)
        return false;
    QWidget *top = window->window();
#ifdef Q_OS_WIN
    const HWND wnd = handleOf(top);
    if (IsIconic(wnd))
        ShowWindow(wnd, SW_RESTORE);
    if (GetForegroundWindow() == wnd)
        return true;
    bool done = false;
    const HWND foreground = GetForegroundWindow();
    const DWORD ownThread = GetWindowThreadProcessId(wnd, nullptr);
    const DWORD foreThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    // Attaching this thread's input to the foreground thread's lets SetForegroundWindow take the
    // foreground. It is detached right after. This is skipped when no window has the foreground.
    if (foreThread && AttachThreadInput(ownThread, foreThread, TRUE)) {
        BringWindowToTop(wnd);
        SetForegroundWindow(wnd);
        AttachThreadInput(ownThread, foreThread, FALSE);
        done = GetForegroundWindow() == wnd;
    }
    if (!done) {
        // Fallback: the foreground lock timeout is set to zero around the attempt, then set back
        // to the value read. If the read fails, it is put back as zero.
        DWORD timeout = 0;
        SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
        BringWindowToTop(wnd);
        SetForegroundWindow(wnd);
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(timeout)),
                              SPIF_SENDCHANGE);
    }
    // The result is read from the actual foreground window, not from the calls' returns.
    return GetForegroundWindow() == wnd;
#else
    if (top->isMinimized())
        RestoreWindow(top, true);
    if (!top->isVisible())
        top->show();
    top->raise();
    top->activateWindow();
    return top->isActiveWindow();
#endif
}

void AllowOtherProcessForeground()
{
#ifdef Q_OS_WIN
    // ASFW_ANY grants the right to any process, not to one chosen process.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
}

void CentreOnScreen(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is not known before the first show; the window system adds it around the client.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // Example: an area at 0,0 of 1920x1040 and a size of 800x600 give 560,220. A window larger
    // than the area is placed before the area's origin.
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void FitOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window->resize(window->size().boundedTo(screen->availableGeometry().size() - QSize(16, 40)));
}

// Example: a window with left 100 and width 800, an anchor with left 850, and a popup 200 wide
// give x = qBound(100, 850, 700) = 700. With anchor bottom 500 and a popup 300 high, y = 501.
QPoint PopupPosition(const QRect &anchor, const QSize &size, const QRect &window, const QRect &screen)
{
    // Under the anchor from its left edge, moved left to end with the window when it would run
    // past it, but never left of the window; then whole on the screen.
    int x = anchor.left();
    if (size.width() <= window.width())
        x = qBound(window.left(), x, window.right() + 1 - size.width());
    // qMax keeps a popup wider than the screen at the screen's left edge rather than giving qBound
    // an inverted range.
    x = qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - size.width()));
    int y = anchor.bottom() + 1;
    // Flips above the anchor only when the whole popup fits there; otherwise it stays below and is
    // clamped.
    if (y + size.height() > screen.bottom() + 1 && anchor.top() - size.height() >= screen.top())
        y = anchor.top() - size.height();
    y = qBound(screen.top(), y, qMax(screen.top(), screen.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

void PlacePopup(QWidget *popup, const QWidget *anchor)
{
    if (!popup || !anchor)
        return;
    const QWidget *window = anchor->window();
    const QScreen *screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), popup->size());
    const QRect at(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    // The popup's frame size is used, so its border is placed on screen too.
    popup->move(PopupPosition(at, popup->frameGeometry().size(), window->frameGeometry(), area));
}

namespace {

// Places a popup at PopupPosition whenever it shows.
class PopupPlacer : public QObject
{
public:
    // Parented to the popup, the filter is destroyed with it. The QPointer goes null if the anchor
    // is deleted, which stops the placing.
    PopupPlacer(QWidget *popup, QWidget *anchor) : QObject(popup), m_anchor(anchor) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_anchor && m_anchor->isVisible())
            PlacePopup(static_cast<QWidget *>(watched), m_anchor);
        // Never consumes the event, so the show goes on.
        return false;
    }

private:
    QPointer<QWidget> m_anchor;
};

} // namespace

void KeepPopupWithWindow(QWidget *popup, QWidget *anchor)
{
    // Each call installs another placer, so repeated calls place the popup once per placer.
    if (popup && anchor)
        popup->installEventFilter(new PopupPlacer(popup, anchor));
}
