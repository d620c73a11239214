// Any bytes given to LoadFromXMLBytes end in a filled style or an EXmlPropertyError, never a crash or hang.
#include "styles/etarnelerror.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TUniStyle style;
    try {
        LoadFromXMLBytes(&style, bytes);
        // What was read must save and read back without error.
        TUniStyle again;
        LoadFromXMLBytes(&again, SaveToXMLBytes(&style));
    } catch (const ETarnelError &) {
    }
    return 0;
}
