#include "platform/editorcontrol/tsyneditsearchtarget.h"

#include "engines/search/searchscope.h"
#include "engines/search/synpiecesearch.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Scintilla counts in UTF-8 bytes, the search in UTF-16 units. In valid UTF-8 both count the same
// characters, so a position is converted by walking from the nearest known point (the start, the
// end, the last position converted); prompting through a document moves forward and each walk is
// short. Only text with invalid bytes, which the decoder and the control count differently, uses
// the control's line character index.
class TSynEditSearchTarget : public TSynSearchTarget
{
public:
    explicit TSynEditSearchTarget(TSynEdit *editor) : m_ed(editor) {}
    ~TSynEditSearchTarget() override
    {
        if (m_indexed)
            m_ed->SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX,
                                QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    }

    QString text() const override
    {
        const QByteArrayView bytes = m_ed->textUtf8View();
        // A U+FEFF at the start is text here, not a mark to drop; a sequence cut short at the end is
        // an error like any other, not a wait for more.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        QString t = decoder.decode(bytes);
        m_ascii = t.size() == bytes.size();
        m_walk = !decoder.hasError();
        m_asciiKnown = true;
        m_end = {t.size(), bytes.size()};
        m_near = {0, 0};
        return t;
    }
    qsizetype selStart() const override { return toUtf16(send(QsciScintillaBase::SCI_GETSELECTIONSTART)); }
    qsizetype selEnd() const override { return toUtf16(send(QsciScintillaBase::SCI_GETSELECTIONEND)); }
    qsizetype caretPos() const override { return toUtf16(send(QsciScintillaBase::SCI_GETCURRENTPOS)); }
    void setSelection(qsizetype start, qsizetype end, qsizetype caret) override
    {
        const long anchor = toByte(caret == start ? end : start);
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETSEL, anchor, toByte(caret));
    }
    void replaceRange(qsizetype start, qsizetype end, const QString &with) override
    {
        const QByteArray utf8 = with.toUtf8();
        const long from = toByte(start);
        const long to = toByte(end);
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, from, to);
        m_ed->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (unsigned long)utf8.size(), utf8.constData());
        replaced({start, from}, {end - start, to - from}, {with.size(), utf8.size()});
    }
    void beginUndoBlock() override { m_ed->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION); }
    void endUndoBlock() override { m_ed->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION); }
    void lineColumn(qsizetype pos, int &line, int &column) const override
    {
        const long byte = toByte(pos);
        const long l = send(QsciScintillaBase::SCI_LINEFROMPOSITION, byte);
        const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, l);
        line = int(l) + 1;
        column = int(ascii() ? byte - lineStart
                             : m_ed->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, byte)) + 1;
    }
    bool isReadOnly() const override { return m_ed->isReadOnly(); }

    // In bytes: neither the whole text nor the line character index is needed.
    Span selection() const override
    {
        return {send(QsciScintillaBase::SCI_GETSELECTIONSTART), send(QsciScintillaBase::SCI_GETSELECTIONEND)};
    }
    qsizetype length() const override { return m_ed->lengthUtf8(); }
    Span textSpan(Span span) const override
    {
        const qsizetype bytes = length();
        return {toUtf16(long(std::clamp<qsizetype>(span.start, 0, bytes))),
                toUtf16(long(std::clamp<qsizetype>(span.end, 0, bytes)))};
    }

    bool findAndSelect(const TSynSearchEngine &engine, TSynSearchOptions options, const Span *keptScope) override
    {
        const qsizetype length = m_ed->lengthUtf8();
        const qsizetype selStart = send(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const qsizetype selEnd = send(QsciScintillaBase::SCI_GETSELECTIONEND);
        qsizetype from = 0;
        qsizetype to = 0;
        searchScope(length, selStart, selEnd, send(QsciScintillaBase::SCI_GETCURRENTPOS), options, keptScope, from,
                    to);
        const bool skip = skipsEmptyAtCaret(selStart, selEnd, options, keptScope);
        const TSynPieceSearch search(engine, length, [this](qsizetype start, qsizetype end) {
            return m_ed->textRangeUtf8(start, end);
        });
        qsizetype start = 0;
        qsizetype end = 0;
        const bool backward = options & ssoBackwards;
        if (!(backward ? search.findLast(from, to, start, end, skip) : search.findFirst(from, to, start, end, skip)))
            return false;
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETSEL, long(backward ? end : start), long(backward ? start : end));
        return true;
    }
    void collapseSelection(bool toStart) override
    {
        const long keep = send(toStart ? QsciScintillaBase::SCI_GETSELECTIONSTART : QsciScintillaBase::SCI_GETSELECTIONEND);
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETSEL, keep, keep);
    }

    // The kept text is copied from the document's own bytes, so nothing is converted twice.
    std::unique_ptr<Splice> splice(const QString &text, qsizetype start, qsizetype delta) override;

private:
    friend class TSynEditSplice;

    struct Point
    {
        qsizetype utf16 = 0;
        qsizetype byte = 0;
    };

    // A span at `at` of `removed` units and bytes now holds `added` ones; what replaces is valid UTF-8,
    // so the known points stay exact.
    void replaced(Point at, Point removed, Point added) const
    {
        m_end = {m_end.utf16 + added.utf16 - removed.utf16, m_end.byte + added.byte - removed.byte};
        m_near = {at.utf16 + added.utf16, at.byte + added.byte};
        if (m_ascii && added.utf16 != added.byte)
            m_ascii = false;
    }

    bool ascii() const
    {
        if (!m_asciiKnown)
            text();
        return m_ascii;
    }
    void ensureIndex() const
    {
        if (m_indexed)
            return;
        m_ed->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX,
                            QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
        m_indexed = true;
    }
    long send(unsigned int msg, unsigned long w = 0) const
    {
        return m_ed->SendScintilla(msg, w, long(msg == QsciScintillaBase::SCI_LINEFROMINDEXPOSITION
                                                        || msg == QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE
                                                    ? QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16
                                                    : 0));
    }
    // The known point nearest to a position, measured in UTF-16 units or in bytes.
    Point nearest(qsizetype at, qsizetype Point::*unit) const
    {
        Point best;
        for (const Point &p : {m_end, m_near}) {
            if (std::abs(p.*unit - at) < std::abs(best.*unit - at))
                best = p;
        }
        return best;
    }
    long toByte(qsizetype utf16) const
    {
        if (ascii())
            return long(utf16);
        if (m_walk) {
            const Point from = nearest(utf16, &Point::utf16);
            const long byte = utf16 == from.utf16
                                  ? long(from.byte)
                                  : m_ed->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS,
                                                        long(from.byte), long(utf16 - from.utf16));
            m_near = {utf16, byte};
            return byte;
        }
        ensureIndex();
        const long line = send(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, utf16);
        const long lineByte = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long lineUtf16 = send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line);
        return m_ed->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineByte,
                                   long(utf16 - lineUtf16));
    }
    qsizetype toUtf16(long byte) const
    {
        if (ascii())
            return byte;
        if (m_walk) {
            const Point from = nearest(byte, &Point::byte);
            const qsizetype units = m_ed->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS,
                                                        long(std::min<qsizetype>(from.byte, byte)),
                                                        long(std::max<qsizetype>(from.byte, byte)));
            const qsizetype utf16 = byte < from.byte ? from.utf16 - units : from.utf16 + units;
            m_near = {utf16, byte};
            return utf16;
        }
        ensureIndex();
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, byte);
        const long lineByte = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        return send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line)
               + m_ed->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineByte, byte);
    }

    TSynEdit *m_ed;
    mutable bool m_indexed = false;
    mutable bool m_ascii = false;
    mutable bool m_asciiKnown = false;
    mutable bool m_walk = true;
    mutable Point m_end;  // the end of the document
    mutable Point m_near; // the position converted last
};

// Copies the kept runs from the document's UTF-8, walked from the splice's start in UTF-16 units.
class TSynEditSplice : public TSynSearchTarget::Splice
{
public:
    TSynEditSplice(const TSynEditSearchTarget &target, qsizetype start, qsizetype delta)
        : m_target(target), m_start(start + delta), m_cursor(start)
    {
        m_startByte = target.toByte(m_start);
        m_byte = m_startByte;
        m_bytes = target.m_ed->textUtf8View();
        m_out.reserve(m_bytes.size() - m_startByte);
    }
    void keepTo(qsizetype to) override
    {
        const qsizetype from = m_byte;
        m_units += to - m_cursor;
        walk(to);
        m_out.append(m_bytes.sliced(from, m_byte - from));
    }
    void dropTo(qsizetype to) override { walk(to); }
    void insert(QStringView replacement) override
    {
        m_units += replacement.size();
        if (replacement.isEmpty())
            return;
        // A replacement without groups is the same every time: encoded once.
        if (m_first.isNull()) {
            m_first = replacement.toString();
            m_firstUtf8 = m_first.toUtf8();
        }
        if (replacement == m_first) {
            m_out.append(m_firstUtf8);
            return;
        }
        const qsizetype at = m_out.size();
        m_out.resize(at + m_encoder.requiredSpace(replacement.size()));
        char *end = m_encoder.appendToBuffer(m_out.data() + at, replacement);
        m_out.resize(end - m_out.constData());
    }
    qsizetype apply() override
    {
        TSynEdit *ed = m_target.m_ed;
        const TSynEdit::WrapPause pause(ed);
        ed->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, long(m_startByte), long(m_byte));
        ed->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (unsigned long)m_out.size(), m_out.constData());
        m_target.replaced({m_start, m_startByte}, {m_walked, m_byte - m_startByte}, {m_units, m_out.size()});
        return m_units;
    }

private:
    // Moves to the UTF-16 position `to` of the original text; valid UTF-8 has a character at every step.
    void walk(qsizetype to)
    {
        qsizetype units = to - m_cursor;
        m_walked += units;
        m_cursor = to;
        const uchar *p = reinterpret_cast<const uchar *>(m_bytes.data());
        const qsizetype end = m_bytes.size();
        qsizetype b = m_byte;
        while (units > 0 && b < end) {
            if (units >= 8 && b + 8 <= end) {
                quint64 word;
                std::memcpy(&word, p + b, 8);
                if (!(word & 0x8080808080808080ull)) {
                    b += 8;
                    units -= 8;
                    continue;
                }
            }
            const uchar c = p[b];
            b += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            units -= c < 0xF0 ? 1 : 2;
        }
        m_byte = std::min(b, end);
    }

    const TSynEditSearchTarget &m_target;
    qsizetype m_start;  // in the document, UTF-16 units
    qsizetype m_cursor; // in the original text, UTF-16 units
    qsizetype m_startByte = 0;
    qsizetype m_byte = 0;   // the document's byte at m_cursor
    qsizetype m_walked = 0; // UTF-16 units of the document replaced
    qsizetype m_units = 0;  // UTF-16 units of the new text
    QByteArrayView m_bytes;
    QByteArray m_out;
    QString m_first;
    QByteArray m_firstUtf8;
    QStringEncoder m_encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

std::unique_ptr<TSynSearchTarget::Splice> TSynEditSearchTarget::splice(const QString &text, qsizetype start,
                                                                       qsizetype delta)
{
    if (!ascii() && !m_walk)
        return TSynSearchTarget::splice(text, start, delta);
    return std::make_unique<TSynEditSplice>(*this, start, delta);
}

} // namespace

std::unique_ptr<TSynSearchTarget> CreateSearchTarget(TSynEdit *editor)
{
    return std::make_unique<TSynEditSearchTarget>(editor);
}

TSynSearchResult SearchReplace(TSynEdit *editor, const QString &ASearch, const QString &AReplace,
                               TSynSearchOptions options, bool regex, const TSynReplacePrompt &prompt)
{
    if (!editor)
        return {};
    TSynEditSearchTarget target(editor);
    return SearchReplace(target, ASearch, AReplace, options, regex, prompt);
}
