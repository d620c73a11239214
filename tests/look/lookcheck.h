#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

// What a person sees wrong in a window, measured on the widgets as shown: text that does not fit
// its widget, text that does not stand out from its background, a window out of place.
namespace LookCheck {

// WCAG 2 contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// Labels, buttons, check boxes, radio buttons, group titles, tabs and column headers of the
// window whose text is wider or taller than its widget (measured with the widget's own font),
// shown elided, or cut by a parent that does not scroll; and cells of a view whose column is too
// narrow for them while another column has the room to spare, or that are cut in several
// columns. One line per fault.
QStringList cutTexts(QWidget *window);

// Texts of the window, item view cells included, whose colour and background differ by less than
// 4.5:1, and check boxes and radio buttons whose box or circle differs from its ground by less than
// 3:1, measured on the rendered image: the background is the most common colour of the area, the
// text the colour farthest from it. Disabled widgets are left out.
QStringList poorContrast(QWidget *window);

// Controls without text (edits, lists, picture buttons) that the window or a parent which does
// not scroll cuts, toolbars that hide commands behind their extension button, size grips away
// from the window's lower right corner, and line edits that show
// the end of a text too long for them instead of its start.
QStringList strayControls(QWidget *window);

// Check boxes and radio buttons of the window whose keyboard focus does not show:
// fewer than a handful of their pixels change to a colour that stands out from the one before
// when they get the focus by the Tab key. The window must be active.
QStringList hiddenFocus(QWidget *window);

// A shown menu: its edge must stand out from the surfaces it opens over (the window and list
// colours of its palette), and each enabled item's text from the menu.
QStringList menuFaults(QMenu *menu);

// The window's frame lies on a screen; with centred, its centre is the screen's centre.
QStringList misplaced(QWidget *window, bool centred);

// A popup of a window: its frame lies on the screen and, when the window is as wide, between the
// window's left and right edges.
QStringList outsideWindow(QWidget *popup, QWidget *window);

// A prompt about a text (in screen coordinates): its frame keeps at least gap pixels clear of it.
QStringList overText(QWidget *prompt, const QRect &text, int gap);

// Escape pressed where the window's keyboard focus is, as a user cancels: the window must close.
// Leaves the window closed.
QStringList escapeKept(QWidget *window);

// Contrast of a text in an area of a rendered image: the area's most common colour against the
// colour farthest from it (for widgets that paint their own labels).
double textContrast(const QImage &image, const QRect &area);

// Lets the window's layouts finish: posted events are handled and every layout is redone until a
// round changes nothing, however long that takes. A layout that never settles (one size bringing
// back another) is a fault; the line says so.
QStringList settle(QWidget *window);

// The window rendered as it shows, for the screenshot folder and for poorContrast.
QImage render(QWidget *window);
// Writes the picture as <name>.png into the folder given by TARNEL_LOOK_SHOTS, when set.
void keepShot(QWidget *window, const QString &name);

} // namespace LookCheck
