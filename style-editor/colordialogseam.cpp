#include "style-editor/colordialogseam.h"

#include "platform/ui/dialogseam.h"
#include "style-editor/alphacolor.h"

#include <QColor>
#include <QAbstractButton>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>

namespace ColorDialogSeam {

namespace {

std::function<bool(quint32 &)> &handler()
{
    static std::function<bool(quint32 &)> h;
    return h;
}

// Whether the user chose a colour in the dialog, also the one it started with: "no colour" shows
// as black, and black picked there must count as black. Any click or typing in the dialog's colour
// controls is a choice; its buttons and captions, moving between controls, confirming and cancelling
// are not.
class ChoiceWatch : public QObject
{
public:
    explicit ChoiceWatch(QColorDialog *dialog)
    {
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLabel *>(w))
                w->installEventFilter(this);
        }
        connect(dialog, &QColorDialog::currentColorChanged, this, [this] { m_chosen = true; });
    }
    bool chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_chosen = true;
        } else if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
                break;
            default:
                m_chosen = true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_chosen = false;
};

} // namespace

bool execute(QWidget *parent, quint32 &alphaColor)
{
    if (handler())
        return handler()(alphaColor);

    QColorDialog dialog(parent);
    // The toolkit's own controls, so that a choice can be told from keeping the colour shown.
    dialog.setOptions(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(QColor::fromRgba(alphaColor));
    const ChoiceWatch watch(&dialog);
    if (DialogSeam::execDialog(&dialog) != QDialog::Accepted)
        return false;
    alphaColor = DialogAlphaColor(alphaColor, dialog.selectedColor().rgb(), watch.chosen());
    return true;
}

void setHandler(std::function<bool(quint32 &)> h)
{
    handler() = std::move(h);
}

} // namespace ColorDialogSeam
