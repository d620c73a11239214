#pragma once

#include "styles/txmlnode.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A forgiving XML reader for property files. It decodes the bytes (byte-order mark, else the
// declared encoding, else UTF-8) and builds the element tree; the first syntax error ends the
// parse silently, and what was read before it (open elements and the attributes completed so
// far included) stays in the tree as if the file ended there.
class TXmlParser
{
public:
    // The document's first element, or null when the text holds none.
    static std::unique_ptr<TXmlNode> parse(const QByteArray &bytes);
    static QString decode(const QByteArray &bytes);

    // Deeper nesting counts as a syntax error.
    static constexpr int kMaxDepth = 1024;

private:
    explicit TXmlParser(const QString &text) : m_text(text) {}
    void run();
    bool parseStartTag();
    bool parseEndTag();
    bool skipPast(QStringView terminator);
    bool skipDoctype();
    bool readName(QString &name);
    bool readReference(QString &out);
    void skipBlanks();
    bool atEnd() const { return m_pos >= m_text.size(); }

    const QString m_text;
    qsizetype m_pos = 0;
    std::unique_ptr<TXmlNode> m_root;
    std::vector<TXmlNode *> m_open;
    bool m_rootClosed = false;
};
