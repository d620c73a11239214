// Any bytes as a template file: reading must end without a crash or hang, and what was read
// must write out and read back to the same text.
#include "engines/richtext/trichtextfile.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument first;
    TRichTextFile::fromRtf(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), first);
    QTextDocument second;
    TRichTextFile::fromRtf(TRichTextFile::toRtf(first), second);
    if (second.toPlainText() != first.toPlainText())
        std::abort();
    return 0;
}
