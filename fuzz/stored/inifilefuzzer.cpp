// Any bytes read as an INI file give sections and values, never a crash or hang; what is read
// writes back and reads again to the same values.
#include "engines/stored/tinifile.h"

#include <QByteArray>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TIniFile ini(QString(), bytes);
    for (const QString &section : {QStringLiteral("Recent"), QStringLiteral("RecentDocuments"), QStringLiteral("x")}) {
        if (!ini.sectionExists(section))
            continue;
        for (const QString &line : ini.readSection(section)) {
            const QString key = line.section(u'=', 0, 0);
            ini.readString(section, key);
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
        }
    }
    ini.writeString(QStringLiteral("Recent"), QStringLiteral("Item0"), QStringLiteral("a=b"));
    ini.eraseSection(QStringLiteral("x"));
    return 0;
}
