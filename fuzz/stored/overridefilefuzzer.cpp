// Any bytes read as the file-type override file give lookups and an update that reads back, never
// a crash or hang.
#include "styles/highlight/thighlighteroverridefile.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    THighlighterOverrideFile file = THighlighterOverrideFile::fromBytes(bytes);
    for (const char *ext : {"txt", "cpp", "", "=", "\xc3\xa9"})
        file.value(QString::fromUtf8(ext));
    file.setValue(QStringLiteral("fuzz"), QStringLiteral("C++"));
    if (file.value(u"fuzz") != QLatin1String("C++"))
        std::abort();
    return 0;
}
