#include "editor/update/tupdatecheck.h"

#include "engines/update/tlicrtc.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/shellopen.h"
#include "styles/appversion.h"

#include <QFrame>
#include <QFutureWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <exception>

const char *const TUpdateCheck::DownloadPage = "https://www.kavrel.com/tarnel/download";

namespace {

const QString LastCheckUpd = QStringLiteral("LastCheckUpd");
constexpr qint64 MsPerDay = 86400000;
constexpr qsizetype ShownVersionLength = 64;

} // namespace

TUpdateCheck::TUpdateCheck(QWidget *window, TFormStorage *storage, QWidget *versionTab)
    : QObject(window), m_window(window), m_storage(storage)
{
    setObjectName(QStringLiteral("LicRTC"));
    ShowTimer = new QTimer(this);
    ShowTimer->setObjectName(QStringLiteral("ShowTimer"));
    ShowTimer->setInterval(15);
    connect(ShowTimer, &QTimer::timeout, this, [this] {
        try {
            ShowTimerTimer();
        } catch (const std::exception &) {
            // Reported inside; no check in this run.
        }
    });
    ShowTimer->start();

    QWidget *tab = versionTab ? versionTab : window;
    shpUpd = new QFrame(tab);
    shpUpd->setObjectName(QStringLiteral("shpUpd"));
    shpUpd->setGeometry(42, 140, 1, 17);
    shpUpd->setAutoFillBackground(true);
    QPalette yellow = shpUpd->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 153));
    shpUpd->setPalette(yellow);
    shpUpd->hide();
    lbUpd = new QLabel(tab);
    lbUpd->setObjectName(QStringLiteral("lbUpd"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    lbUpd->setFont(tahoma);
    // Black on the light yellow whatever the skin: a dark skin's light text would vanish on it.
    // A style sheet of its own, since the skin's application style sheet outranks a palette.
    lbUpd->setStyleSheet(QStringLiteral("QLabel#lbUpd { color: #000000; background: transparent; }"));
    lbUpd->move(42, 140);
    lbUpd->setTextFormat(Qt::RichText);
    lbUpd->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lbUpd->hide();
    connect(lbUpd, &QLabel::linkActivated, this, &TUpdateCheck::lbUpdLinkClick);
}

TUpdateCheck::~TUpdateCheck()
{
    // A query still running finishes on its own; its answer no longer reaches anything.
    if (m_watcher)
        m_watcher->disconnect(this);
}

double TUpdateCheck::toDateTimeValue(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(local.date());
    return double(days) + double(local.time().msecsSinceStartOfDay()) / double(MsPerDay);
}

bool TUpdateCheck::IsCheckDue(double now, double last)
{
    // Rounded to milliseconds, so that exactly seven days never counts as more by a rounding error.
    const qint64 n = qint64(std::llround(now * double(MsPerDay)));
    const qint64 l = qint64(std::llround(last * double(MsPerDay)));
    return n - l > 7 * MsPerDay;
}

bool TUpdateCheck::isQueryRunning() const
{
    return m_watcher && m_watcher->isRunning();
}

bool TUpdateCheck::ShowTimerTimer()
{
    ShowTimer->stop();
    if (m_watcher || !m_storage)
        return false;
    const double now = toDateTimeValue(QDateTime::currentDateTime());
    const QVariant stored = m_storage->storedValue(LastCheckUpd);
    bool ok = false;
    const double last = stored.toDouble(&ok);
    if (!ok || !std::isfinite(last)) {
        DialogSeam::Message m;
        m.icon = QMessageBox::Critical;
        m.title = m_window ? m_window->windowTitle() : QString();
        m.text = QStringLiteral("'%1' is not a valid floating point value").arg(stored.toString());
        DialogSeam::showMessage(m_window, m);
        return false;
    }
    if (!IsCheckDue(now, last))
        return false;
    try {
        const QUrl endpoint = TLicRTC::defaultEndpoint();
        m_watcher = new QFutureWatcher<QString>(this);
        connect(m_watcher, &QFutureWatcher<QString>::finished, this, [this] { AnnounceUpdate(m_watcher->result()); });
        m_watcher->setFuture(QtConcurrent::run([endpoint] { return TLicRTC(endpoint).GetLatestVer(); }));
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

QString TUpdateCheck::shownVersion(const QString &cver)
{
    // The server's text is shown as it is, never as markup, and no longer than a version can be: a
    // long one would hold the window while it is laid out. Line breaks and other control
    // characters would break the one line of the link.
    QString shown = cver.left(ShownVersionLength);
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u' ';
    if (cver.size() > ShownVersionLength)
        shown += QChar(0x2026);
    return shown;
}

void TUpdateCheck::AnnounceUpdate(const QString &cver)
{
    if (m_storage)
        m_storage->setStoredValue(LastCheckUpd, toDateTimeValue(QDateTime::currentDateTime()));
    if (cver != GetAppFileVersion() && cver != QLatin1String("0.0.0.0")) {
        const QString shown = shownVersion(cver);
        lbUpd->setText(QStringLiteral("A new version (%1) is available, you can <a href=\"%2\" style=\"color: #0645AD;\">"
                                      "download it here</a>...")
                           .arg(shown.toHtmlEscaped(), QLatin1String(DownloadPage)));
        lbUpd->adjustSize();
        lbUpd->show();
        lbUpd->raise();
        shpUpd->resize(lbUpd->width() + 1, 17);
        shpUpd->show();
        lbUpd->raise();

        QMessageBox box(m_window);
        box.setObjectName(QStringLiteral("UpdDlg"));
        box.setWindowTitle(QStringLiteral("Update available!"));
        box.setIcon(QMessageBox::Information);
        box.setTextFormat(Qt::RichText);
        box.setText(QStringLiteral("<b>Update Available</b>"));
        box.setInformativeText(QStringLiteral("The version of Kavrel Tarnel! you're running is not up to date. "
                                              "Please update your Tarnel! to version %1").arg(shown));
        // The box guesses whether its second text is markup, and opens links in it: the server's
        // text would be taken for markup.
        if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
            informative->setTextFormat(Qt::PlainText);
            informative->setOpenExternalLinks(false);
        }
        QPushButton *download = box.addButton(QStringLiteral("Download the Update now!"), QMessageBox::AcceptRole);
        download->setObjectName(QStringLiteral("btnDownload"));
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(download);
        box.setEscapeButton(QMessageBox::Cancel);
        const int result = DialogSeam::execDialog(&box);
        UpdDlgButtonClicked(box.clickedButton() == download ? DownloadButton : result);
    }
    emit checkFinished(cver);
}

void TUpdateCheck::UpdDlgButtonClicked(int modalResult)
{
    if (modalResult == DownloadButton)
        ShellOpen::openUrl(QLatin1String(DownloadPage));
}

void TUpdateCheck::lbUpdLinkClick(const QString &link)
{
    ShellOpen::openUrl(link);
}
