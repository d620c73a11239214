#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One match of a file search: the folder (with a trailing separator), the name, the Windows
// attribute bits, the size in bytes and the three time stamps, in local time or UTC (to be shown
// in local time).
struct TFileDetails
{
    QString Location;
    QString Name;
    quint32 Attributes = 0;
    qint64 Size = 0;
    QDateTime CreatedTime;
    QDateTime ModifiedTime;
    QDateTime AccessedTime;
};

Q_DECLARE_METATYPE(TFileDetails)
