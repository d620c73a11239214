#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One match of a file search: the folder (with a trailing separator), the name, the Windows
// attribute bits, the size in bytes and the three time stamps, in local time or UTC (to be shown
// in local time); whether it is a link whose target is gone, which has no size at all; and whether
// its path holds a name that is not valid in the system's file-name encoding (UTF-8), which is shown
// with replacement characters and so cannot be handed to a program.
struct TFileDetails
{
    QString Location;
    QString Name;
    quint32 Attributes = 0;
    qint64 Size = 0;
    QDateTime CreatedTime;
    QDateTime ModifiedTime;
    QDateTime AccessedTime;
    bool BrokenLink = false;
    bool NameNotValid = false;
};

Q_DECLARE_METATYPE(TFileDetails)
