// The rows of a recent list: a path too long for its row is shortened so that the row shows it
// whole, at every width.
#include "editor/backstage/trecentgallery.h"
#include "editor/recent/trecentdocumentscontroller.h"
#include "platform/ui/skins.h"

#include <QToolButton>
#include <QtTest>

class RecentGalleryTest : public QObject
{
    Q_OBJECT
private slots:
    void longPathsFitTheirRow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("narrow letters") << QStringLiteral("/tmp/illi/fill/lilt/illicit-list-tilt-lill.txt");
        QTest::newRow("wide letters") << QStringLiteral("/tmp/WMWM/mwmw/OQOQ/WOMB-MOW-MWQ-QOW.txt");
        QTest::newRow("mixed") << QStringLiteral("/tmp/look_tarnel_test-UCfxXT/look_tarnel_test-UCfxXT/a rather long file.txt");
        // Folders named as temporary ones are: the letters decide whether the rounding shows.
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        for (int n = 0; n < 24; ++n) {
            QString name = QStringLiteral("look_tarnel_test-");
            for (int k = 0; k < 6; ++k)
                name += letters.at((n * 7 + k * 13 + n * k * 5) % letters.size());
            QTest::newRow(qPrintable(name)) << QStringLiteral("/tmp/%1/%1").arg(name);
        }
    }
    void longPathsFitTheirRow()
    {
        QFETCH(QString, path);
        // The skin's font, whose letters are fractions of a pixel wide.
        QVERIFY(ApplySkin(QStringLiteral("Office2013LightGray")));
        TRecentDocumentsController controller;
        controller.Add(path);
        TRecentGallery gallery(&controller, TRecentDocumentsController::RecentDocuments, false);
        gallery.show();
        QToolButton *item = gallery.itemButton(0);
        QVERIFY(item);
        // The row's width with the path whole; from there on nothing is shortened.
        gallery.resize(3000, 200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(!item->text().contains(QChar(0x2026)));
        const int whole = item->sizeHint().width();
        for (int width = whole - 2; width < whole + 40; ++width) {
            gallery.resize(width, 200);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (item->width() >= whole)
                QVERIFY2(!item->text().contains(QChar(0x2026)),
                         qPrintable(QStringLiteral("%1 px for %2 px: %3").arg(item->width()).arg(whole).arg(item->text())));
        }
        for (int width = item->minimumSizeHint().width(); width < item->minimumSizeHint().width() + 120; ++width) {
            gallery.resize(width, 200);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (item->width() < item->minimumSizeHint().width())
                continue;
            QVERIFY2(item->sizeHint().width() <= item->width(),
                     qPrintable(QStringLiteral("%1 px for %2 px: %3").arg(item->width()).arg(item->sizeHint().width()).arg(item->text())));
        }
    }
};

QTEST_MAIN(RecentGalleryTest)
#include "recentgallery_test.moc"
