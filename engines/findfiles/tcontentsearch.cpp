#include "engines/findfiles/tcontentsearch.h"

#include "engines/findfiles/regularfile.h"
#include "styles/ansicodepage.h"
#include "styles/encodingdetection.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

constexpr qint64 PieceSize = 1 << 20;
constexpr qint64 HeadSize = 16384;
// Files from this size on are read by several threads, each taking one range.
constexpr qint64 SplitSize = 64 << 20;
constexpr qint64 Around = 4; // bytes of a character before or after a match

std::atomic<TContentSearch::ReadHook> readHook = nullptr;

class FileSource : public TContentSearch::Source
{
public:
    explicit FileSource(const RegularFile &file) : m_file(file) {}
    qint64 readAt(char *data, qint64 len, qint64 offset) const override { return m_file.readAt(data, len, offset); }

private:
    const RegularFile &m_file;
};

class BytesSource : public TContentSearch::Source
{
public:
    explicit BytesSource(const QByteArray &bytes) : m_bytes(bytes) {}
    qint64 readAt(char *data, qint64 len, qint64 offset) const override
    {
        const qint64 n = qBound<qint64>(0, m_bytes.size() - offset, len);
        std::copy_n(m_bytes.constData() + offset, n, data);
        return n;
    }

private:
    const QByteArray &m_bytes;
};

TextEncoding detect(const char *head, qint64 size, qint64 &skip, bool utf8Test)
{
    const auto *b = reinterpret_cast<const uchar *>(head);
    skip = 0;
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        skip = 2;
        return TextEncoding::Utf16LE;
    }
    if (size >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        skip = 2;
        return TextEncoding::Utf16BE;
    }
    if (!utf8Test) {
        skip = size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
        return skip ? TextEncoding::Utf8 : TextEncoding::Ansi;
    }
    bool bom = false;
    if (IsUtf8Text(QByteArrayView(head, size), &bom)) {
        skip = bom ? 3 : 0;
        return TextEncoding::Utf8;
    }
    return TextEncoding::Ansi;
}

// The length of bytes[0, len) without the start of a UTF-8 character that the end cuts off.
// Qt's decoder, carrying such a start from one call to the next, drops the byte after it when
// the sequence proves broken; a piece decoded whole up to a character's start decodes as the
// text does at once.
qsizetype utf8Whole(const char *bytes, qsizetype len)
{
    for (qsizetype j = len - 1; j >= 0 && j >= len - 3; --j) {
        const auto b = uchar(bytes[j]);
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return len - j < need ? j : len;
    }
    return len;
}

using Result = TContentSearch::Result;

// Matches starting in [from, to), the text starting at lo; pieces of the given size.
Result searchRange(const TContentSearch::Source &src, const BytePhrase &phrase, qint64 lo, qint64 from, qint64 to,
                   qint64 piece, const std::atomic_bool *stop, const std::atomic_bool *cancel)
{
    thread_local std::vector<char> buffer;
    const qint64 m = phrase.size();
    const qint64 around = phrase.wholeWord() ? Around : 0;
    for (qint64 pos = from; pos < to; pos += piece) {
        if ((stop && *stop) || (cancel && *cancel))
            return Result::NotFound;
        const qint64 begin = qMax(lo, pos - around);
        const qint64 starts = qMin(piece, to - pos); // match starts looked at in this piece
        const qint64 len = (pos - begin) + starts + m - 1 + around;
        if (qint64(buffer.size()) < len)
            buffer.resize(size_t(len));
        const qint64 got = src.readAt(buffer.data(), len, begin);
        if (got < 0)
            return Result::Unreadable;
        const auto *data = reinterpret_cast<const uchar *>(buffer.data());
        const qint64 first = pos - begin;
        const qint64 end = qMin(got, first + starts + m - 1);
        for (qint64 at = first;;) {
            const qint64 p = phrase.find(data, at, end);
            if (p < 0)
                break;
            if (!phrase.wholeWord() || phrase.standsAlone(data, p, 0, got))
                return Result::Found;
            at = p + 1;
        }
        // At the end of the text once no match can start beyond this piece.
        if (got < len && begin + got < pos + starts + m)
            return Result::NotFound;
    }
    return Result::NotFound;
}

} // namespace

TContentSearch::TContentSearch(const QString &phrase, bool caseSensitive, bool wholeWord)
    : m_phrase(phrase), m_cs(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive), m_wholeWord(wholeWord),
      m_utf8(BytePhrase::forUtf8(phrase, caseSensitive, wholeWord)),
      m_ansi(BytePhrase::forAnsi(phrase, caseSensitive, wholeWord))
{
    // An ASCII phrase is the same bytes in UTF-8 and in a code page of one byte a character; only
    // the characters around a whole word tell the two apart, and only when they are not ASCII.
    bool ascii = true;
    for (QChar c : phrase)
        ascii = ascii && c.unicode() < 0x80;
    m_utf8Test = !ascii || !m_ansi.usable();
    m_utf8TestAtMatch = !m_utf8Test && wholeWord;
    if (!m_utf8.usable() && !phrase.isEmpty()) {
        m_utf8Part = BytePhrase::forUtf8(asciiPart(phrase), caseSensitive, false);
        for (const QString &form : caseForms(phrase))
            m_utf8Forms.push_back(BytePhrase::forUtf8(form, true, false));
    }
}

namespace {

// Every character that folds to another one, with the one it folds to; made once.
const std::vector<std::pair<char32_t, char32_t>> &foldings()
{
    static const std::vector<std::pair<char32_t, char32_t>> all = [] {
        std::vector<std::pair<char32_t, char32_t>> v;
        for (char32_t c = 0; c <= 0x10FFFF; ++c)
            if (!QChar::isSurrogate(c) && QChar::toCaseFolded(c) != c)
                v.emplace_back(c, QChar::toCaseFolded(c));
        return v;
    }();
    return all;
}

} // namespace

QString TContentSearch::asciiPart(const QString &phrase)
{
    // ASCII letters that a character beyond ASCII folds to (the Kelvin sign to k, the long s to
    // s): their bytes need not be in the text where the phrase is, without regard to case.
    static const std::array<bool, 128> foldTarget = [] {
        std::array<bool, 128> t{};
        for (const auto &[from, to] : foldings())
            if (from >= 0x80 && to < 0x80)
                t[to] = true;
        return t;
    }();
    QString best;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= phrase.size(); ++i) {
        const char16_t c = i < phrase.size() ? phrase[i].unicode() : 0x80;
        if (c < 0x80 && !foldTarget[QChar(c).toCaseFolded().unicode()])
            continue;
        if (i - start > best.size())
            best = phrase.mid(start, i - start);
        start = i + 1;
    }
    return best.size() >= 2 ? best : QString();
}

QStringList TContentSearch::caseForms(const QString &phrase)
{
    qsizetype i = 0;
    while (i < phrase.size() && phrase[i].unicode() < 0x80)
        ++i;
    if (i == phrase.size() || phrase[i].isSurrogate())
        return {}; // no help from a character beyond the basic plane
    const char32_t folded = phrase[i].toCaseFolded().unicode();
    std::vector<char32_t> chars{folded};
    for (const auto &[from, to] : foldings())
        if (to == folded)
            chars.push_back(from);
    std::sort(chars.begin(), chars.end());
    QStringList forms;
    for (char32_t c : chars)
        forms << QString::fromUcs4(&c, 1);
    return forms;
}

bool TContentSearch::isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

void TContentSearch::setReadHook(ReadHook hook)
{
    readHook = hook;
}

TContentSearch::Result TContentSearch::searchFile(const FolderHandle &folder, const FileLayer::NativePath &name,
                                                  const std::atomic_bool *cancel) const
{
    if (const ReadHook hook = readHook)
        hook(folder.path() + FileLayer::fromNativePath(name));
    RegularFile file;
    if (!file.open(folder, name))
        return Result::Unreadable;
    return search(FileSource(file), file.size(), PieceSize, cancel);
}

TContentSearch::Result TContentSearch::searchBytes(const QByteArray &bytes, qsizetype pieceSize) const
{
    return search(BytesSource(bytes), bytes.size(), pieceSize > 0 ? pieceSize : qMax<qsizetype>(1, bytes.size()),
                  nullptr);
}

TContentSearch::Result TContentSearch::search(const Source &src, qint64 size, qint64 piece,
                                              const std::atomic_bool *cancel) const
{
    if (m_phrase.isEmpty())
        return Result::Found;
    // Most files are small: the first read takes all of them, and the search stays in it.
    thread_local std::vector<char> first;
    const qint64 want = piece >= PieceSize ? PieceSize : HeadSize;
    if (qint64(first.size()) < want)
        first.resize(size_t(want));
    const qint64 got = src.readAt(first.data(), want, 0);
    if (got < 0)
        return Result::Unreadable;
    qint64 skip = 0;
    TextEncoding encoding = detect(first.data(), qMin(got, HeadSize), skip, m_utf8Test);
    // Without a mark, taken as ANSI until the encoding matters.
    bool undecided = m_utf8TestAtMatch && encoding == TextEncoding::Ansi;
    const BytePhrase *bytes = encoding == TextEncoding::Utf8 ? &m_utf8 : encoding == TextEncoding::Ansi ? &m_ansi : nullptr;
    auto decide = [&] {
        encoding = detect(first.data(), qMin(got, HeadSize), skip, true);
        bytes = encoding == TextEncoding::Utf8 ? &m_utf8 : &m_ansi;
        undecided = false;
    };
    if (bytes && bytes->impossible())
        return Result::NotFound;
    if (!bytes || !bytes->usable()) {
        // Only a UTF-8 file that holds one form of the phrase's first letter beyond ASCII, and its
        // ASCII part, can hold the phrase: the others need not be decoded.
        if (encoding == TextEncoding::Utf8) {
            auto holds = [&](const BytePhrase &part) {
                if (got < want && piece >= PieceSize)
                    return part.find(reinterpret_cast<const uchar *>(first.data()), skip, got) >= 0 ? Result::Found
                                                                                                    : Result::NotFound;
                return searchRange(src, part, skip, skip, std::numeric_limits<qint64>::max(), piece, nullptr, cancel);
            };
            Result some = m_utf8Forms.empty() ? Result::Found : Result::NotFound;
            for (size_t i = 0; i < m_utf8Forms.size() && some == Result::NotFound; ++i)
                some = holds(m_utf8Forms[i]);
            if (some == Result::Found && m_utf8Part.usable())
                some = holds(m_utf8Part);
            if (some != Result::Found)
                return some;
        }
        return searchText(src, encoding, skip, piece, cancel);
    }
    if (got < want && piece >= PieceSize) {
        const auto *data = reinterpret_cast<const uchar *>(first.data());
        for (qint64 at = skip;;) {
            const qint64 p = bytes->find(data, at, got);
            if (p < 0)
                return Result::NotFound;
            if (undecided && !bytes->asciiAround(data, p, skip, got))
                decide();
            if (!bytes->wholeWord() || bytes->standsAlone(data, p, skip, got))
                return Result::Found;
            at = p + 1;
        }
    }
    if (undecided)
        decide();

    const unsigned threads = qBound(1u, std::thread::hardware_concurrency(), 8u);
    if (size < SplitSize || threads < 2)
        return searchRange(src, *bytes, skip, skip, std::numeric_limits<qint64>::max(), piece, nullptr, cancel);

    // One range a thread; the first to find the phrase stops the others.
    std::atomic_bool stop = false;
    std::atomic<int> found = 0, unreadable = 0;
    const qint64 span = (size - skip + threads - 1) / threads;
    auto work = [&](unsigned k) {
        const qint64 from = skip + span * k;
        const qint64 to = k + 1 == threads ? std::numeric_limits<qint64>::max() : from + span;
        const Result r = searchRange(src, *bytes, skip, from, to, piece, &stop, cancel);
        if (r == Result::Found)
            ++found;
        else if (r == Result::Unreadable)
            ++unreadable;
        if (r != Result::NotFound)
            stop = true;
    };
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < threads; ++k)
        helpers.emplace_back(work, k);
    work(0);
    for (std::thread &t : helpers)
        t.join();
    if (unreadable)
        return Result::Unreadable;
    return found ? Result::Found : Result::NotFound;
}

TContentSearch::Result TContentSearch::searchText(const Source &src, TextEncoding encoding, qint64 skip, qint64 piece,
                                                  const std::atomic_bool *cancel) const
{
    const qsizetype n = m_phrase.size();
    // UTF-8 is decoded a whole character at a time (see utf8Whole), so each call stands alone; the
    // mark was skipped already, and one in the text is a character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    if (encoding == TextEncoding::Utf16LE)
        decoder = QStringDecoder(QStringDecoder::Utf16LE);
    else if (encoding == TextEncoding::Utf16BE)
        decoder = QStringDecoder(QStringDecoder::Utf16BE);

    QString buf;
    bool bufAtStart = true;
    qsizetype held = 0; // the start of a UTF-8 character cut off by the end of the last piece
    QByteArray bytes(piece + 3, Qt::Uninitialized);
    for (qint64 pos = skip;; pos += piece) {
        if (cancel && *cancel)
            return Result::NotFound;
        const qint64 got = src.readAt(bytes.data() + held, piece, pos);
        if (got < 0)
            return Result::Unreadable;
        const bool eof = got < piece;
        const QByteArrayView chunk(bytes.constData(), held + got);
        if (encoding == TextEncoding::Ansi) {
            TAnsiCodePage::decode(chunk, buf);
        } else if (encoding == TextEncoding::Utf8) {
            const qsizetype whole = eof ? chunk.size() : utf8Whole(chunk.data(), chunk.size());
            buf += decoder.decode(chunk.first(whole));
            held = chunk.size() - whole;
            std::memmove(bytes.data(), bytes.constData() + whole, size_t(held));
        } else {
            buf += decoder.decode(chunk);
        }

        qsizetype from = 0;
        for (;;) {
            const qsizetype i = buf.indexOf(m_phrase, from, m_cs);
            if (i < 0)
                break;
            from = i + 1;
            const qsizetype end = i + n;
            if (!m_wholeWord)
                return Result::Found;
            if (!eof && end >= buf.size())
                break; // the next piece decides
            if (i == 0 && !bufAtStart)
                continue; // looked at with the previous piece
            const bool before = i == 0 || !isWordChar(buf[i - 1]);
            const bool after = end >= buf.size() || !isWordChar(buf[end]);
            if (before && after)
                return Result::Found;
        }
        if (eof)
            return Result::NotFound;
        // Keep enough to see a phrase that straddles two pieces, with the character before it.
        const qsizetype keep = n + 1;
        if (buf.size() > keep) {
            buf = buf.right(keep);
            bufAtStart = false;
        }
    }
}
