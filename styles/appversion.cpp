#include "styles/appversion.h"

QString GetAppFileVersion()
{
    return QStringLiteral(TARNEL_VERSION);
}
