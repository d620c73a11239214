/*
 * Checks TTextEncoding's preambles, encode and decode for each kind, the Ansi byte table and its
 * replacement character, strict UTF-8 checking, TTextDecoder fed in two pieces split at every
 * position, and DetectEncoding's choice from a file's first bytes. Decoding a buffer whole and
 * decoding it piecewise must agree, both on the text and on whether the bytes were valid. The
 * exact Ansi checks are compiled out or skipped on Windows, where the system code page decides.
 */
#include "styles/encodingdetection.h"
#include "styles/textencoding.h"
#include "styles/ttextdecoder.h"

#include <QtTest>

// Lets the kind be a test data column.
Q_DECLARE_METATYPE(TTextEncoding::Kind)

class TextEncodingTest : public QObject
{
    Q_OBJECT
private slots:
    void preambles_data()
    {
        QTest::addColumn<TTextEncoding::Kind>("kind");
        QTest::addColumn<QByteArray>("abc");
        // Only UTF-8 with mark and the two UTF-16 kinds have a preamble; encode itself never adds
        // one.
        QTest::newRow("utf-8 without mark") << TTextEncoding::Utf8NoBom << QByteArray("abc");
        QTest::newRow("utf-8 with mark") << TTextEncoding::Utf8Bom << QByteArray("\xEF\xBB\xBF" "abc");
        QTest::newRow("utf-16 le") << TTextEncoding::Utf16LE << QByteArray("\xFF\xFE" "a\0b\0c\0", 8);
        QTest::newRow("utf-16 be") << TTextEncoding::Utf16BE << QByteArray("\xFE\xFF" "\0a\0b\0c", 8);
        QTest::newRow("ansi") << TTextEncoding::Ansi << QByteArray("abc");
    }

    // A text written as preamble + encode() reads back through decode(), mark skipped.
    void preambles()
    {
        QFETCH(TTextEncoding::Kind, kind);
        QFETCH(QByteArray, abc);
        const TTextEncoding enc(kind);
        QCOMPARE(enc.preamble() + enc.encode(u"abc"), abc);
        QString text;
        // decode skips the mark that preamble wrote, so the text is plain "abc".
        QVERIFY(enc.decode(abc, text));
        QCOMPARE(text, QStringLiteral("abc"));
        // The shared TUTF8EncodingNoBOM object also has no preamble.
        QCOMPARE(TUTF8EncodingNoBOM.preamble(), QByteArray());
    }

    void ansiRoundTripsEveryByte()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all += char(i);
        QString text;
        // Every byte decodes, and each maps to exactly one character, 256 in all.
        QVERIFY(TTextEncoding(TTextEncoding::Ansi).decode(all, text));
        QCOMPARE(text.size(), 256);
#ifndef Q_OS_WIN
        // 0x80 and 0x9F map to characters outside Latin-1, while 0x81 and 0x9D keep their own
        // values, so no byte is lost.
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0x81), QChar(0x81));
        QCOMPARE(text.at(0x9D), QChar(0x9D));
        QCOMPARE(text.at(0x9F), QChar(0x0178));
        // Encoding the 256 characters gives back every byte, so the table is one to one.
        QCOMPARE(TTextEncoding(TTextEncoding::Ansi).encode(text), all);
#endif
    }

    void ansiReplacement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("greek letter") << QStringLiteral("a\u03b1b") << QByteArray("a?b");
        // U+0080 has no byte, since byte 0x80 stands for the euro sign.
        QTest::newRow("c1 control not in the five") << QStringLiteral("\u0080") << QByteArray("?");
        // A surrogate pair counts as one character and becomes one '?', not two.
        QTest::newRow("emoji is one character") << QString::fromUcs4(U"x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("euro") << QStringLiteral("\u20ac") << QByteArray("\x80");
    }

    void ansiReplacement()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
#ifdef Q_OS_WIN
        QSKIP("the system code page decides here");
#endif
        QCOMPARE(TTextEncoding(TTextEncoding::Ansi).encode(text), bytes);
    }

    void utf8Rejects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("plain") << true;
        QTest::newRow("e acute") << QByteArray("caf\xC3\xA9") << true;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("lone E9") << QByteArray("caf\xE9!") << false;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above 10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("cut at end") << QByteArray("ab\xE2\x82") << false;
        QTest::newRow("stray continuation") << QByteArray("a\x80") << false;
    }

    // Whole and piecewise decoding agree, for every split point.
    void utf8Rejects()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QString whole;
        // On invalid bytes decode returns false and leaves the output empty, never a partial text.
        QCOMPARE(TTextEncoding(TTextEncoding::Utf8NoBom).decode(bytes, whole), valid);
        if (valid)
            QCOMPARE(whole, QString::fromUtf8(bytes));
        else
            QVERIFY(whole.isEmpty());
        // split runs from 0 to the full size, so an empty first or last piece is fed too.
        for (int split = 0; split <= bytes.size(); ++split) {
            TTextDecoder dec(TTextEncoding::Utf8NoBom);
            QString out;
            // && stops at the first failing step; an incomplete sequence at the end, as in "cut at
            // end", can only be reported by finish.
            const bool ok = dec.feed(QByteArrayView(bytes).first(split), out)
                && dec.feed(QByteArrayView(bytes).sliced(split), out) && dec.finish(out);
            QCOMPARE(ok, valid);
            if (valid)
                QCOMPARE(out, whole);
        }
    }

    void piecewisePreamble_data()
    {
        QTest::addColumn<TTextEncoding::Kind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Only the first mark is skipped; the second stays in the text as U+FEFF.
        QTest::newRow("utf-8 mark skipped once") << TTextEncoding::Utf8Bom << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx")
                                                 << QStringLiteral("\ufeffx");
        QTest::newRow("utf-8 with mark, none present") << TTextEncoding::Utf8Bom << QByteArray("xy") << QStringLiteral("xy");
        // The pair D83D DE00 in little-endian order; a split between or inside its units must
        // still yield the single character.
        QTest::newRow("utf-16 le surrogates") << TTextEncoding::Utf16LE << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6)
                                              << QString::fromUcs4(U"\U0001F600");
        // A lone last byte is not an error: it becomes U+FFFD and finish still returns true.
        QTest::newRow("utf-16 be odd byte") << TTextEncoding::Utf16BE << QByteArray("\xFE\xFF\0a\0", 5)
                                            << QStringLiteral("a\ufffd");
        // Under Ansi, bytes that begin like a UTF-8 mark are plain characters and are not held
        // back as a possible mark.
        QTest::newRow("ansi starting like a mark") << TTextEncoding::Ansi << QByteArray("\xEF\xBB")
                                                   << QStringLiteral("\u00ef\u00bb");
    }

    void piecewisePreamble()
    {
        QFETCH(TTextEncoding::Kind, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        for (int split = 0; split <= bytes.size(); ++split) {
            TTextDecoder dec(kind);
            QString out;
            // Each row must succeed at every split, from an empty first piece to an empty second
            // one.
            QVERIFY(dec.feed(QByteArrayView(bytes).first(split), out));
            QVERIFY(dec.feed(QByteArrayView(bytes).sliced(split), out));
            QVERIFY(dec.finish(out));
            QCOMPARE(out, text);
        }
    }

    void detection_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<TTextEncoding::Kind>("kind");
        // With no byte above 0x7F the choice is Ansi.
        QTest::newRow("empty") << QByteArray() << TTextEncoding::Ansi;
        QTest::newRow("plain ascii") << QByteArray("hello\r\n") << TTextEncoding::Ansi;
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF") << TTextEncoding::Utf8Bom;
        // A well-formed multi-byte sequence makes the choice Utf8NoBom.
        QTest::newRow("C3 A9") << QByteArray("caf\xC3\xA9") << TTextEncoding::Utf8NoBom;
        // The extra A9 is a continuation byte with no lead, right after the first sequence, and it
        // turns the choice to Ansi.
        QTest::newRow("C3 A9 A9") << QByteArray("\xC3\xA9\xA9") << TTextEncoding::Ansi;
        // The lone E9 later does not change the choice, unlike the stray byte in the row above.
        QTest::newRow("C3 A9 then lone E9 later") << QByteArray("\xC3\xA9 x \xE9") << TTextEncoding::Utf8NoBom;
        QTest::newRow("C1 lead") << QByteArray("\xC1\x81") << TTextEncoding::Ansi;
        QTest::newRow("E0 A0 80") << QByteArray("\xE0\xA0\x80") << TTextEncoding::Utf8NoBom;
        // After E0 the next byte must be A0 or above, else the sequence is overlong.
        QTest::newRow("E0 9F 80 overlong") << QByteArray("\xE0\x9F\x80") << TTextEncoding::Ansi;
        QTest::newRow("E0 A0 80 80") << QByteArray("\xE0\xA0\x80\x80") << TTextEncoding::Ansi;
        QTest::newRow("E1 80 80") << QByteArray("\xE1\x80\x80z") << TTextEncoding::Utf8NoBom;
        QTest::newRow("ED 9F BF") << QByteArray("\xED\x9F\xBF") << TTextEncoding::Utf8NoBom;
        // ED followed by A0 or above would encode a surrogate, which UTF-8 excludes.
        QTest::newRow("ED A0 80 surrogate") << QByteArray("\xED\xA0\x80") << TTextEncoding::Ansi;
        QTest::newRow("F0 90 80 80") << QByteArray("\xF0\x90\x80\x80") << TTextEncoding::Utf8NoBom;
        QTest::newRow("F0 8F overlong") << QByteArray("\xF0\x8F\x80\x80") << TTextEncoding::Ansi;
        QTest::newRow("F3 80 80 80") << QByteArray("\xF3\x80\x80\x80") << TTextEncoding::Utf8NoBom;
        QTest::newRow("F4 8F BF BF") << QByteArray("\xF4\x8F\xBF\xBF") << TTextEncoding::Utf8NoBom;
        // F4 90 would lie above U+10FFFF, and F5 can never start a sequence.
        QTest::newRow("F4 90 above range") << QByteArray("\xF4\x90\x80\x80") << TTextEncoding::Ansi;
        QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << TTextEncoding::Ansi;
        QTest::newRow("cut by end") << QByteArray("ab\xE2\x82") << TTextEncoding::Ansi;
        QTest::newRow("utf-16 le") << QByteArray("\xFF\xFEh\0", 4) << TTextEncoding::Utf16LE;
        QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0h", 4) << TTextEncoding::Utf16BE;
        // Only the first 16384 bytes are examined: the C3 at offset 16384 is past the limit, so
        // only ASCII is seen.
        QTest::newRow("first high byte after 16384") << QByteArray(16384, 'a') + "\xC3\xA9" << TTextEncoding::Ansi;
        // C3 at offset 16383 is the last byte examined and its A9 lies outside, and a sequence cut
        // by the limit counts like one cut by the end.
        QTest::newRow("sequence cut at 16384") << QByteArray(16383, 'a') + "\xC3\xA9" << TTextEncoding::Ansi;
        // C3 A9 at offsets 16382 and 16383 lies wholly inside the examined bytes.
        QTest::newRow("sequence ends at 16384") << QByteArray(16382, 'a') + "\xC3\xA9" << TTextEncoding::Utf8NoBom;
    }

    void detection()
    {
        QFETCH(QByteArray, head);
        QFETCH(TTextEncoding::Kind, kind);
        QCOMPARE(DetectEncoding(head), kind);
    }
};

QTEST_GUILESS_MAIN(TextEncodingTest)
#include "textencoding_test.moc"
