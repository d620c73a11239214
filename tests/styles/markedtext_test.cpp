/*
 * Checks that DecodeMarkedText picks the encoding from a leading byte-order mark and that
 * EncodeMarkedText writes text back with the mark of the requested encoding. Bytes without a mark
 * are always read as Ansi, even when they are valid UTF-8. Each encode row is decoded again, so
 * encoding and decoding must agree, including when an Ansi text falls back to UTF-8 with a mark.
 */
#include "styles/markedtext.h"

#include <QtTest>

class MarkedTextTest : public QObject
{
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        // The mark is stripped and never part of the text; the rest, 61 C3 A4, decodes to "a" and
        // U+00E4.
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF" "a\xC3\xA4") << QString::fromUtf8("a\xC3\xA4")
                                    << int(TTextEncoding::Utf8Bom);
        QTest::newRow("utf-8 mark, invalid byte replaced") << QByteArray("\xEF\xBB\xBF" "a\xFF" "b")
                                                           << QStringLiteral("a\uFFFDb") << int(TTextEncoding::Utf8Bom);
        QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE" "a\0\xE4\0", 6) << QStringLiteral("a\u00E4")
                                   << int(TTextEncoding::Utf16LE);
        QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0a\0\xE4", 6) << QStringLiteral("a\u00E4")
                                   << int(TTextEncoding::Utf16BE);
        // Under Ansi each byte becomes one character: E4 gives U+00E4 and 80 gives U+20AC.
        QTest::newRow("no mark is ansi") << QByteArray("a\xE4\x80") << QStringLiteral("a\u00E4\u20AC")
                                         << int(TTextEncoding::Ansi);
        QTest::newRow("utf-8 without mark is ansi") << QByteArray("\xC3\xA4") << QStringLiteral("\u00C3\u00A4")
                                                    << int(TTextEncoding::Ansi);
        QTest::newRow("only the mark") << QByteArray("\xEF\xBB\xBF") << QString() << int(TTextEncoding::Utf8Bom);
        QTest::newRow("empty") << QByteArray() << QString() << int(TTextEncoding::Ansi);
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, kind);
        // Starts at a kind that no row expects, so each row proves the out parameter is written.
        TTextEncoding::Kind found = TTextEncoding::Utf8NoBom;
        QCOMPARE(DecodeMarkedText(bytes, &found), text);
        QCOMPARE(int(found), kind);
        // Called without the out pointer, the same text comes back, so the pointer is optional.
        QCOMPARE(DecodeMarkedText(bytes), text);
    }

    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ansi") << QStringLiteral("a\u00E4\u20AC") << int(TTextEncoding::Ansi) << QByteArray("a\xE4\x80");
        // U+0416 has no Ansi byte, so the whole text is written as UTF-8 with a mark instead of
        // losing the character.
        QTest::newRow("ansi lacking a character becomes utf-8 with mark")
            << QStringLiteral("a\u0416") << int(TTextEncoding::Ansi) << QByteArray("\xEF\xBB\xBF" "a\xD0\x96");
        QTest::newRow("ansi lacking a surrogate pair becomes utf-8 with mark")
            << QString::fromUtf8("\xF0\x9F\x98\x80") << int(TTextEncoding::Ansi)
            << QByteArray("\xEF\xBB\xBF\xF0\x9F\x98\x80");
        QTest::newRow("utf-8 mark") << QStringLiteral("\u00E4") << int(TTextEncoding::Utf8Bom)
                                    << QByteArray("\xEF\xBB\xBF\xC3\xA4");
        QTest::newRow("utf-16 le") << QStringLiteral("a\u0416") << int(TTextEncoding::Utf16LE)
                                   << QByteArray("\xFF\xFE" "a\0\x16\x04", 6);
        QTest::newRow("utf-16 be") << QStringLiteral("a") << int(TTextEncoding::Utf16BE) << QByteArray("\xFE\xFF\0a", 4);
        QTest::newRow("empty ansi") << QString() << int(TTextEncoding::Ansi) << QByteArray();
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeMarkedText(text, TTextEncoding::Kind(kind)), bytes);
        // Decoding picks the kind from the mark, so even the fallback rows read back as the
        // original text.
        QCOMPARE(DecodeMarkedText(bytes), text);
    }
};

QTEST_GUILESS_MAIN(MarkedTextTest)
#include "markedtext_test.moc"
