// Any bytes read as "LastSession.open" give lines without line breaks, never a crash or hang.
#include "engines/stored/lastsession.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &line : LastSession::parse(bytes)) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            std::abort();
    }
    return 0;
}
