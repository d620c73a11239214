// The style editor's window, as it first shows and after each skin is chosen: no text cut, every
// text readable on its background, the window on the screen.
#include "platform/ui/dialogseam.h"
#include "platform/ui/skins.h"
#include "styles/datafolders.h"
#include "style-editor/tform1.h"
#include "tests/look/lookcheck.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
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
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QStringList faults = LookCheck::cutTexts(&form) + LookCheck::poorContrast(&form) + LookCheck::strayControls(&form)
                                   + LookCheck::misplaced(&form, true) + LookCheck::hiddenFocus(&form);
        LookCheck::keepShot(&form, QStringLiteral("palvane-%1").arg(skin < 0 ? QStringLiteral("start")
                                                                   : skin == 0 ? QStringLiteral("light")
                                                                               : QStringLiteral("dark")));
        for (const QString &f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "faults listed above");
    }

    // The dialogs the window opens (fonts, colours, style files), in the skin chosen: each looked
    // at as it shows instead of waiting for a user.
    void dialogs_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("light") << 0;
        QTest::newRow("dark") << 1;
    }
    void dialogs()
    {
        QFETCH(int, skin);
        qApp->setStyleSheet(QString());
        TForm1 form;
        form.show();
        QCoreApplication::processEvents();
        auto *list = form.findChild<QComboBox *>(QStringLiteral("cbSkin"));
        QVERIFY(list);
        list->setCurrentIndex(skin);
        form.cbSkinChange();
        QCoreApplication::processEvents();
        // The style file dialogs start in the all-users folder: the shipped styles lie there.
        const QDir shipped(QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles"));
        for (const QString &name : shipped.entryList({QStringLiteral("*.ustyle")}))
            QFile::copy(shipped.filePath(name), QDir(GetCommonDataFolder()).filePath(name));

        QStringList faults;
        const QString tag = skin == 0 ? QStringLiteral("light") : QStringLiteral("dark");
        const struct { const char *button; const char *scene; } opens[] = {
            {"Button3", "font"}, {"Button4", "color"}, {"Button2", "load"}, {"Button1", "save"}};
        for (const auto &open : opens) {
            auto *button = form.findChild<QPushButton *>(QLatin1String(open.button));
            QVERIFY2(button, open.button);
            bool seen = false;
            DialogSeam::setExecHandler([&](QDialog *dialog) {
                seen = true;
                dialog->show();
                QCoreApplication::processEvents();
                if (auto *files = dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView")))
                    (void)QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) > 0; }, 2000);
                const QString prefix = QStringLiteral("%1/%2: ").arg(QLatin1String(open.scene), tag);
                for (const QString &f : LookCheck::cutTexts(dialog) + LookCheck::poorContrast(dialog) + LookCheck::strayControls(dialog)
                                            + LookCheck::misplaced(dialog, false))
                    faults << prefix + f;
                LookCheck::keepShot(dialog, QStringLiteral("palvane-%1-%2").arg(QLatin1String(open.scene), tag));
                for (const QString &f : LookCheck::escapeKept(dialog))
                    faults << prefix + f;
                dialog->hide();
                return int(QDialog::Rejected);
            });
            button->click();
            DialogSeam::setExecHandler({});
            if (!seen)
                faults << QStringLiteral("%1: no dialog opened").arg(QLatin1String(open.scene));
        }
        for (const QString &f : std::as_const(faults))
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "faults listed above");
    }
};

QTEST_MAIN(LookPalvaneTest)
#include "look_palvane_test.moc"
