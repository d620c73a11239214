#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Header and footer template files: a rich edit's whole content as Rich Text, one paragraph per
// line, each run with its font, size, bold, italic, underline and colour, and the paragraph's
// alignment. The reader takes the common subset of Rich Text that word processors write.
class TRichTextFile
{
public:
    static QByteArray toRtf(const QTextDocument &document);
    // Replaces the document's content. Text that is not Rich Text is taken as plain text.
    static void fromRtf(const QByteArray &data, QTextDocument &document);

    // Both raise EFileError when the file cannot be read or written.
    static void load(const QString &fileName, QTextDocument &document);
    static void save(const QString &fileName, const QTextDocument &document);
};
