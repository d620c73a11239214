#pragma once

class QPoint;
class QRect;
class QSize;
class QWidget;

// Restores a minimised top-level window. With usePlacement it comes back to the state it had before
// it was minimised (maximised or normal); otherwise it gets a plain restore request.
// Returns whether the restore was carried out.
bool RestoreWindow(QWidget *window, bool usePlacement = true);

// Brings a top-level window to the front, restoring it first when minimised. Returns whether the
// window is the active (foreground) window afterwards, as far as the platform can tell.
bool ForceForegroundWindow(QWidget *window);

// Lets any process take the foreground from this one; a second start calls it before it hands its
// parameters to the running instance, so that the running instance may come to the front.
void AllowOtherProcessForeground();

// Moves a top-level window, at its current size, to the centre of the available area of the screen
// it will show on (the primary screen for a window not shown yet).
void CentreOnScreen(QWidget *window);

// Shrinks a top-level window that would not fit the available area of its screen, frame included,
// so that a small screen still shows all of it.
void FitOnScreen(QWidget *window);

// Where a popup of the given outer size opens for an anchor (all in screen coordinates): under the
// anchor from its left edge, within the window's left and right edges when the window is as wide,
// above the anchor when there is no room below, and whole on the screen.
QPoint PopupPosition(const QRect &anchor, const QSize &size, const QRect &window, const QRect &screen);
// Moves a popup of anchor's window to PopupPosition on the anchor's screen.
void PlacePopup(QWidget *popup, const QWidget *anchor);
// Places the popup (a button's menu) by PlacePopup under anchor each time it shows.
void KeepPopupWithWindow(QWidget *popup, QWidget *anchor);
