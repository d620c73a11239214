#pragma once

#include <QObject>
#include <QString>

// What the export save dialog is asked with: its title and options stay, the default extension,
// filter ("Description|masks|...") and proposed file name are set before each use and kept
// until the next. The program turns it into a file request of its own dialog layer.
class TSaveDialogSettings : public QObject
{
    Q_OBJECT
public:
    explicit TSaveDialogSettings(QObject *parent = nullptr) : QObject(parent) {}

    QString Title = QStringLiteral("Export As...");
    bool OverwritePrompt = true;
    bool HideReadOnly = true;
    bool EnableSizing = true;

    QString DefaultExt;
    QString Filter;
    QString FileName;
};
