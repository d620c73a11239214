#pragma once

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
