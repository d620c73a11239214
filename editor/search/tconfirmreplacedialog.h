#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>

class QLabel;
class QPushButton;

// "Confirm replace": asks about one match of a prompted replace, placed beside the match.
// Its results: Yes (6) replace, No (7) skip, Cancel (2), Yes to all (14).
class TConfirmReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result { mrCancel = 2, mrYes = 6, mrNo = 7, mrYesToAll = 14 };

    explicit TConfirmReplaceDialog(QWidget *parent = nullptr);
    ~TConfirmReplaceDialog() override;

    // Sets the question about AReplaceText and places the dialog next to the match whose first
    // character's top-left corner is at (X, Y1) and whose line ends at Y2, inside AEditorRect
    // (left, top, right, bottom in screen pixels, right and bottom exclusive).
    void PrepareShow(const QRect &AEditorRect, int X, int Y1, int Y2, const QString &AReplaceText);
    QString question() const;

    // The dialog's top-left corner for a match; AEditorRect as for PrepareShow.
    static QPoint placement(const QRect &AEditorRect, int X, int Y1, int Y2, int width, int height);
    // Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
    static int mulDiv(int a, int b, int c);

protected:
    bool event(QEvent *event) override;

private:
    // The outer size: the frame once known, else an estimate.
    QSize outerSize() const;
    void place();

    struct Place
    {
        QRect area;
        int x = 0, y1 = 0, y2 = 0;
    };
    Place m_place;
    bool m_placed = false;
    QSize m_placedFrame;
    QLabel *Image1;
    QLabel *lblConfirmation;
    QPushButton *btnReplace;
    QPushButton *btnSkip;
    QPushButton *btnCancel;
    QPushButton *btnReplaceAll;
};

// The one confirmation dialog while a replace runs, or null.
extern QPointer<TConfirmReplaceDialog> ConfirmReplaceDialog;
