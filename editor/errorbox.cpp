#include "editor/errorbox.h"

#include "platform/ui/dialogseam.h"
#include "styles/etarnelerror.h"

#include <exception>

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
    DialogSeam::showMessage(parent, m);
}

bool RunGuarded(QWidget *parent, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const ETarnelError &e) {
        ShowErrorBox(parent, e.message());
    } catch (const std::exception &e) {
        ShowErrorBox(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}
