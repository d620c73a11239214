// The style editor's window, as it first shows and after each skin is chosen: no text cut, every
// text readable on its background, the window on the screen.
#include "platform/ui/skins.h"
#include "style-editor/tform1.h"
#include "tests/look/lookcheck.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardPaths>
#include <QTest>

class LookPalvaneTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void window_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("first start") << -1;
        QTest::newRow("light") << 0;
        QTest::newRow("dark") << 1;
    }
    void window()
    {
        QFETCH(int, skin);
        // As in a fresh program: no style sheet until the form puts on its skin, so that a later
        // skin change is what the controls go through.
        qApp->setStyleSheet(QString());
        TForm1 form;
        form.show();
        QCoreApplication::processEvents();
        if (skin >= 0) {
            auto *list = form.findChild<QComboBox *>(QStringLiteral("cbSkin"));
            QVERIFY(list);
            list->setCurrentIndex(skin);
            form.cbSkinChange();
            QCoreApplication::processEvents();
        }
        const QStringList faults = LookCheck::cutTexts(&form) + LookCheck::poorContrast(&form)
                                   + LookCheck::misplaced(&form, true);
        LookCheck::keepShot(&form, QStringLiteral("palvane-%1").arg(skin < 0 ? QStringLiteral("start")
                                                                   : skin == 0 ? QStringLiteral("light")
                                                                               : QStringLiteral("dark")));
        for (const QString &f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "faults listed above");
    }
};

QTEST_MAIN(LookPalvaneTest)
#include "look_palvane_test.moc"
