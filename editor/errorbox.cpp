/*
 * Shows error messages in the application's critical message box, and runs steps so that a
 * std::exception they throw ends up in that box instead of propagating. One process-wide set
 * records every message shown. The Once variants use it to skip repeats until ForgetShownErrors
 * empties it.
 */
#include "editor/errorbox.h"

#include "platform/ui/dialogseam.h"
#include "styles/etarnelerror.h"

#include <QSet>

#include <exception>

namespace {

QSet<QString> &shownErrors()
{
    // Function-local static: one set for the whole process, made on first use.
    static QSet<QString> shown;
    return shown;
}

QString messageOf(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const ETarnelError *>(&e))
        return own->message();
    return QString::fromLocal8Bit(e.what());
}

bool runGuarded(QWidget *parent, const std::function<void()> &step, void (*show)(QWidget *, const QString &))
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        // Only std::exception and its subclasses are caught; anything else propagates to the
        // caller.
        show(parent, messageOf(e));
    }
    return false;
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Kavrel Tarnel!");
}

void ShowErrorBox(QWidget *parent, const QString &message)
{
    DialogSeam::Message m;
    m.icon = QMessageBox::Critical;
    m.title = ApplicationTitle();
    m.text = message;
    m.buttons = QMessageBox::Ok;
    m.defaultButton = QMessageBox::Ok;
    // Recorded even when shown through the plain path, so a later ShowErrorBoxOnce with the same
    // text stays silent.
    shownErrors().insert(message);
    DialogSeam::showMessage(parent, m);
}

bool RunGuarded(QWidget *parent, const std::function<void()> &step)
{
    return runGuarded(parent, step, ShowErrorBox);
}

void ShowErrorBoxOnce(QWidget *parent, const QString &message)
{
    if (!shownErrors().contains(message))
        ShowErrorBox(parent, message);
}

bool RunGuardedOnce(QWidget *parent, const std::function<void()> &step)
{
    return runGuarded(parent, step, ShowErrorBoxOnce);
}

void ForgetShownErrors()
{
    shownErrors().clear();
}
