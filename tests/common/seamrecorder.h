#pragma once

#include "platform/ui/dialogseam.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the user at the dialog seam: keeps every message box and file request it is
// shown, answers message boxes with answer and file dialogs with openAnswer or saveAnswer
// (empty: the dialog is cancelled).
class SeamRecorder
{
public:
    QList<DialogSeam::Message> messages;
    QList<DialogSeam::FileRequest> fileRequests;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QString openAnswer;
    QString saveAnswer;

    // Installs the message and file handlers; the recorder must outlive their use.
    void install()
    {
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
            messages << m;
            return answer;
        });
        DialogSeam::setFileHandler([this](const DialogSeam::FileRequest &r, bool save) {
            fileRequests << r;
            const QString &path = save ? saveAnswer : openAnswer;
            return path.isEmpty() ? QStringList() : QStringList{path};
        });
    }

    // Forgets what was shown and restores the default answers.
    void clear()
    {
        messages.clear();
        fileRequests.clear();
        answer = QMessageBox::Ok;
        openAnswer.clear();
        saveAnswer.clear();
    }

    // The texts of the message boxes shown, in order.
    QStringList texts() const
    {
        QStringList result;
        for (const DialogSeam::Message &m : messages)
            result << m.text;
        return result;
    }
};
