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
    // The outer size: the frame is known once the dialog has been shown. Before that, take the
    // frame of the window the prompt stands over, so that the first prompt of a replace placed
    // above its match does not cover it with its title bar.
    QSize outer = frameGeometry().size();
    if (outer == size()) {
        if (const QWidget *over = QApplication::activeWindow(); over && over != this)
            outer += over->frameGeometry().size() - over->size();
    }
    const QPoint at = placement(AEditorRect, X, Y1, Y2, outer.width(), outer.height());
    move(at);
}

QString TConfirmReplaceDialog::question() const
{
    return lblConfirmation->text();
}
