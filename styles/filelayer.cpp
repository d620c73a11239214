#include "styles/filelayer.h"

#include <QRandomGenerator>

namespace FileLayer {

QString randomName(const Target &target)
{
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix(6, u'x');
    for (QChar &c : suffix)
        c = QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]);
    return target.path + u'.' + suffix;
}

} // namespace FileLayer
