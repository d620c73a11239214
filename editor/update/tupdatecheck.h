#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

template <typename T>
class QFutureWatcher;
class QFrame;
class QLabel;
class QTimer;
class QWidget;
class TFormStorage;

// The update check of a main window: shortly after start-up, when more than seven days have passed
// since "LastCheckUpd" of the window's form storage, one background task asks the update server
// for the latest version; back on the window's thread the time is stored and a version that
// differs from the program's own is announced in a dialog and by a link on the Version tab.
class TUpdateCheck : public QObject
{
    Q_OBJECT
public:
    // window: the main window (owner); storage: its form storage; versionTab: the page that shows
    // the link. The timer starts at once and fires once.
    TUpdateCheck(QWidget *window, TFormStorage *storage, QWidget *versionTab);
    ~TUpdateCheck() override;

    // Days since 30 December 1899 in local time, as "LastCheckUpd" keeps them.
    static double toDateTimeValue(const QDateTime &time);
    // Strictly more than seven days since the last check; compared to the millisecond.
    static bool IsCheckDue(double now, double last);

    // The timer's tick: starts the check when due. Returns whether a query was started.
    bool ShowTimerTimer();
    // The server's answer as the announcement shows it: plain text on one line, cut after 64
    // characters with an ellipsis.
    static QString shownVersion(const QString &cver);
    // The completion: stores the time and announces cver when it is news.
    void AnnounceUpdate(const QString &cver);
    void UpdDlgButtonClicked(int modalResult);
    void lbUpdLinkClick(const QString &link);

    QLabel *updateLink() const { return lbUpd; }
    QFrame *updateHighlight() const { return shpUpd; }
    bool isQueryRunning() const;

    static const char *const DownloadPage;
    static constexpr int DownloadButton = 101;

signals:
    // The completion has run with this answer.
    void checkFinished(const QString &cver);

private:
    QPointer<QWidget> m_window;
    QPointer<TFormStorage> m_storage;
    QTimer *ShowTimer = nullptr;
    QLabel *lbUpd = nullptr;
    QFrame *shpUpd = nullptr;
    QFutureWatcher<QString> *m_watcher = nullptr;
};
