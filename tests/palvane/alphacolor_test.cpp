/*
 * Checks the conversion between TColor values, whose low byte is red, and the colour dialog's
 * 0xAARRGGBB values, in both directions and through the dialog itself. Each data function feeds
 * rows to the test of the same name. typedInTheDialog drives the real dialog through DialogSeam's
 * exec handler, so no modal loop runs. The rows pin that only an all-zero value means no colour,
 * while opaque black stays black.
 */
#include "style-editor/alphacolor.h"

#include "platform/ui/dialogseam.h"
#include "style-editor/colordialogseam.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

class AlphaColorTest : public QObject
{
    Q_OBJECT
private slots:
    void toDialog_data();
    void toDialog();
    void fromDialog_data();
    void fromDialog();
    void systemColourBecomesFixed();
    void dialogAnswer_data();
    void dialogAnswer();
    void typedInTheDialog_data();
    void typedInTheDialog();
};

void AlphaColorTest::toDialog_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<quint32>("alpha");
    QTest::newRow("none -> transparent black") << clNone << 0u;
    QTest::newRow("black -> opaque black") << clBlack << 0xFF000000u;
    QTest::newRow("white") << clWhite << 0xFFFFFFFFu;
    // TColor 0x864C25 holds red 0x25 in its low byte, so the dialog value reverses the three bytes
    // and adds alpha FF, giving 0xFF254C86.
    QTest::newRow("#254C86 gutter") << TColor(0x864C25) << 0xFF254C86u;
    QTest::newRow("red (low byte)") << clRed << 0xFFFF0000u;
    QTest::newRow("blue (third byte)") << clBlue << 0xFF0000FFu;
    QTest::newRow("#98FF68 saved mark") << TColor(0x68FF98) << 0xFF98FF68u;
}

void AlphaColorTest::toDialog()
{
    QFETCH(TColor, color);
    QFETCH(quint32, alpha);
    QCOMPARE(ColorToAlphaColor(color), alpha);
}

void AlphaColorTest::fromDialog_data()
{
    QTest::addColumn<quint32>("alpha");
    QTest::addColumn<TColor>("color");
    // Only an all-zero value maps back to clNone. Any other alpha is dropped, so 0x80123456 gives
    // 0x563412 and a transparent red stays red.
    QTest::newRow("transparent black -> none") << 0u << clNone;
    QTest::newRow("opaque black -> black, not none") << 0xFF000000u << clBlack;
    QTest::newRow("#254C86") << 0xFF254C86u << TColor(0x864C25);
    QTest::newRow("alpha dropped") << 0x80123456u << TColor(0x563412);
    QTest::newRow("transparent red stays red") << 0x00FF0000u << clRed;
    QTest::newRow("white") << 0xFFFFFFFFu << clWhite;
}

void AlphaColorTest::fromDialog()
{
    QFETCH(quint32, alpha);
    QFETCH(TColor, color);
    QCOMPARE(AlphaColorToColor(alpha), color);
}

void AlphaColorTest::systemColourBecomesFixed()
{
    // clWindow is a system colour. The round trip must turn it into the fixed RGB that ColorToRGB
    // resolves, not a value that still follows the system.
    const TColor fixed = AlphaColorToColor(ColorToAlphaColor(clWindow));
    QVERIFY(fixed >= 0);
    QCOMPARE(fixed, ColorToRGB(clWindow));
}

void AlphaColorTest::dialogAnswer_data()
{
    QTest::addColumn<quint32>("shown");
    QTest::addColumn<quint32>("picked");
    QTest::addColumn<TColor>("color");
    // The dialog shows no colour as opaque black. Getting that same black back for a shown 0 means
    // the user kept it, so the colour stays none.
    QTest::newRow("none kept stays none") << 0u << 0xFF000000u << clNone;
    QTest::newRow("black picked for white gives black") << 0xFFFFFFFFu << 0xFF000000u << clBlack;
    QTest::newRow("red picked for none") << 0u << 0xFFFF0000u << clRed;
    QTest::newRow("#254C86 kept") << 0xFF254C86u << 0xFF254C86u << TColor(0x864C25);
    QTest::newRow("opaque black kept is black") << 0xFF000000u << 0xFF000000u << clBlack;
}

void AlphaColorTest::dialogAnswer()
{
    QFETCH(quint32, shown);
    QFETCH(quint32, picked);
    QFETCH(TColor, color);
    QCOMPARE(AlphaColorToColor(DialogAlphaColor(shown, picked)), color);
}

// The colour dialog itself: "no colour" shows as black, and black typed there is black.
void AlphaColorTest::typedInTheDialog_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("typed"); // empty: confirmed as shown
    QTest::addColumn<TColor>("result");
    QTest::newRow("none kept stays none") << clNone << "" << clNone;
    QTest::newRow("black typed for none is black") << clNone << "#000000" << clBlack;
    QTest::newRow("red typed for none") << clNone << "#ff0000" << clRed;
    QTest::newRow("#254C86 kept") << TColor(0x864C25) << "" << TColor(0x864C25);
    QTest::newRow("black typed for #254C86") << TColor(0x864C25) << "#000000" << clBlack;
}

void AlphaColorTest::typedInTheDialog()
{
    QFETCH(TColor, color);
    QFETCH(QString, typed);
    QFETCH(TColor, result);
    // The handler stands in for the dialog's modal run: it shows the dialog, optionally types a
    // name into it, accepts it, and returns the code the seam expects from exec.
    DialogSeam::setExecHandler([&](QDialog *d) {
        d->show();
        if (!typed.isEmpty()) {
            // The dialog's one text field that holds the colour's name.
            QLineEdit *name = nullptr;
            // If several fields start with '#', the last one wins. If none is found, the dialog is
            // rejected, which makes the QVERIFY below fail.
            for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
                if (e->text().startsWith(u'#'))
                    name = e;
            }
            if (!name)
                return int(QDialog::Rejected);
            // Selecting all first makes the typed keys replace the shown name instead of adding to
            // it.
            name->selectAll();
            QTest::keyClicks(name, typed);
        }
        d->done(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
    quint32 alpha = ColorToAlphaColor(color);
    const bool confirmed = ColorDialogSeam::execute(nullptr, alpha);
    // The handler is cleared before the checks, so a failing row does not leave it installed for
    // the next row or test.
    DialogSeam::setExecHandler({});
    QVERIFY(confirmed);
    QCOMPARE(AlphaColorToColor(alpha), result);
}

QTEST_MAIN(AlphaColorTest)
#include "alphacolor_test.moc"
