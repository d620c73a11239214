#include "editor/search/tconfirmreplacedialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cstdlib>

QPointer<TConfirmReplaceDialog> ConfirmReplaceDialog;

TConfirmReplaceDialog::TConfirmReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(QStringLiteral("Confirm replace"));
    setFixedSize(328, 98);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 32, 32);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblConfirmation = new QLabel(this);
    lblConfirmation->setObjectName(QStringLiteral("lblConfirmation"));
    lblConfirmation->setGeometry(60, 12, 261, 40);
    lblConfirmation->setWordWrap(true);

    auto button = [this](const char *name, const QString &caption, int index, int code) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(8 + index * 80, 64, 75, 25);
        connect(b, &QPushButton::clicked, this, [this, code] { done(code); });
        return b;
    };
    btnReplace = button("btnReplace", QStringLiteral("&Yes"), 0, mrYes);
    btnSkip = button("btnSkip", QStringLiteral("&No"), 1, mrNo);
    btnCancel = button("btnCancel", QStringLiteral("Cancel"), 2, mrCancel);
    btnReplaceAll = button("btnReplaceAll", QStringLiteral("Yes to &all"), 3, mrYesToAll);
    btnReplace->setDefault(true);
}

TConfirmReplaceDialog::~TConfirmReplaceDialog() = default;

int TConfirmReplaceDialog::mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = (long long)a * b;
    long long q = (std::llabs(p) + std::llabs((long long)c) / 2) / std::llabs((long long)c);
    if ((p < 0) != (c < 0))
        q = -q;
    return int(q);
}

QPoint TConfirmReplaceDialog::placement(const QRect &r, int X, int Y1, int Y2, int width, int height)
{
    // r holds left, top and the exclusive right and bottom as a rectangle's corners.
    const int left = r.left(), top = r.top(), right = r.right() + 1, bottom = r.bottom() + 1;
    const int nW = right - left;
    const int nH = bottom - top;
    if (nW <= width)
        X = left - (width - nW) / 2;
    else if (X + width > right)
        X = right - width;
    const int Y = Y2 > top + mulDiv(nH, 2, 3) ? Y1 - height - 4 : Y2 + 4;
    return QPoint(X, Y);
}

void TConfirmReplaceDialog::PrepareShow(const QRect &AEditorRect, int X, int Y1, int Y2,
                                        const QString &AReplaceText)
{
    lblConfirmation->setText(QStringLiteral("Replace this occurence of \"%1\"?").arg(AReplaceText));
    m_place = {AEditorRect, X, Y1, Y2};
    m_placed = true;
    place();
}

QSize TConfirmReplaceDialog::outerSize() const
{
    const QSize frame = frameGeometry().size();
    if (frame != size())
        return frame;
    // Before its first showing the window manager has not framed the dialog yet: the largest
    // frame of the program's shown windows stands in for its own, as a frame too large only
    // moves the question further from its match.
    QSize margins;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible())
            continue;
        margins = margins.expandedTo(w->frameGeometry().size() - w->size());
    }
    return size() + margins;
}

void TConfirmReplaceDialog::place()
{
    const QSize outer = outerSize();
    m_placedFrame = outer;
    move(placement(m_place.area, m_place.x, m_place.y1, m_place.y2, outer.width(), outer.height()));
}

bool TConfirmReplaceDialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The frame becomes known once the window manager has framed the dialog: a frame of another
    // size than the one it was placed by would put it over its match, so it is placed again.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (m_placed && isVisible() && frameGeometry().size() != m_placedFrame && frameGeometry().size() != size())
            place();
        break;
    default:
        break;
    }
    return handled;
}

QString TConfirmReplaceDialog::question() const
{
    return lblConfirmation->text();
}
