/*
 * Holds the parts of the file layer that are the same on every platform: the texts of its own
 * error codes, the rule for following links in folders others may write, and random names for new
 * files beside a target.
 */
#include "styles/filelayer.h"

#include <QRandomGenerator>

namespace FileLayer {

QString errorString(int error)
{
    switch (error) {
    case kNotRegularError: return QStringLiteral("It is not a regular file.");
    case kForeignLinkError:
        return QStringLiteral("It is reached through a symbolic link that another user made in a folder that others "
                              "can write, which is not followed.");
    }
    return qt_error_string(error);
}

bool mayFollowLink(uint folderMode, uint folderOwner, uint linkOwner, uint follower)
{
    constexpr uint kWritableByOthers = 0020 | 0002; // group and others may write
    // Example: a link made by another user in a root-owned 0777 folder is refused, while in a 0755
    // folder it is followed.
    return (folderMode & kWritableByOthers) == 0 || linkOwner == follower || linkOwner == folderOwner;
}

QString randomName(const Target &target)
{
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix(6, u'x');
    for (QChar &c : suffix)
        c = QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]);
    return target.path + u'.' + suffix;
}

} // namespace FileLayer
