/*
 * Checks the HTML and RTF exporters, both those owned by the shared TGenDM and standalone ones fed
 * by a token-list highlighter. Each case picks an exporter, sets a highlighter and options, and
 * calls ExportAll on a list of lines. It then inspects buffer() or the file written by SaveToFile.
 * Golden cases read their inputs and references from TARNEL_TEST_DATA and write their outputs into
 * a temporary folder made once for the run. The m_dm exporters are reused from case to case, so
 * each case that uses them sets its highlighter before exporting.
 */
#include "styles/efileerror.h"
#include "styles/highlight/export/tsavedialogsettings.h"
#include "styles/highlight/export/tsynexporterhtml.h"
#include "styles/highlight/export/tsynexporterrtf.h"
#include "styles/highlight/tgendm.h"
#include "styles/highlight/tsynhighlighter.h"
#include "tokenlisthighlighter.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Set TARNEL_REGENERATE=1 to rewrite the reference files from the current output on purpose.
class ExportTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase. The exporters, the save dialog settings and the highlighters that
    // the cases share all come from it.
    std::unique_ptr<TGenDM> m_dm;
    // One folder for the whole run. QTemporaryDir removes it with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        // A missing file yields a placeholder naming its path, not an empty array. Two missing or
        // empty files therefore never compare equal, because the out and reference paths differ.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + '>');
    }
    static QStringList sampleLines(const QString &name)
    {
        // Splits only at CR LF, so the sample must be stored with CR LF breaks. A file with bare
        // LF breaks would arrive as one line containing the LFs. A final CR LF adds a trailing
        // empty line.
        return QString::fromUtf8(readFile(QStringLiteral(TARNEL_TEST_DATA "/") + name)).split(QStringLiteral("\r\n"));
    }
    TSynCustomExporter *exporter(const QString &format) const
    {
        // Any format other than "html" gets the RTF exporter, including a misspelled one.
        if (format == QLatin1String("html"))
            return m_dm->ExpHTML;
        return m_dm->ExpRTF;
    }
    // The first differing line of two outputs, for a readable failure.
    static QString firstDifference(const QByteArray &actual, const QByteArray &expected)
    {
        // Splitting at LF alone leaves any CR at the end of each piece, so a difference in
        // line-break kind still shows up as a differing line.
        const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
        for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
            const QByteArray la = a.value(i, "<end>"), le = e.value(i, "<end>");
            if (la != le)
                return QStringLiteral("line %1:\n- %2\n+ %3").arg(i + 1).arg(QString::fromUtf8(le), QString::fromUtf8(la));
        }
        // Reached only when every line matched.
        return QString();
    }

private slots:
    void initTestCase()
    {
        // Test mode points writable standard locations at test-only folders, so settings written
        // during the run stay out of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Built only after test mode is on, so anything it reads or writes through standard
        // locations uses the test folders.
        m_dm = std::make_unique<TGenDM>();
    }

    void moduleSettings_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("filter");
        QTest::newRow("html") << "html" << "HTML Documents (*.htm;*.html)|*.htm;*.html";
        QTest::newRow("rtf") << "rtf" << "Rich Text Format Documents (*.rtf)|*.rtf";
    }
    void moduleSettings()
    {
        QFETCH(QString, format);
        QFETCH(QString, filter);
        const TSynCustomExporter *e = exporter(format);
        QVERIFY(e);
        QCOMPARE(e->FontName(), QStringLiteral("Courier New"));
        QCOMPARE(e->FontHeight(), -13);
        QCOMPARE(e->fontPointSize(), 10);
        QCOMPARE(e->FontColor(), clWindowText);
        QCOMPARE(e->Color(), clWindow);
        QCOMPARE(e->UseBackground(), false);
        QCOMPARE(e->DefaultFilter(), filter);
        // The save dialog settings are shared, so both rows expect the same title.
        QCOMPARE(m_dm->SaveDlg->Title, QStringLiteral("Export As..."));
    }

    void golden_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("input");
        QTest::newRow("C++ as html") << "html" << "SynCpp" << "sample.cpp";
        QTest::newRow("C++ as rtf") << "rtf" << "SynCpp" << "sample.cpp";
    }
    void golden()
    {
        QFETCH(QString, format);
        QFETCH(QString, component);
        QFETCH(QString, input);
        TSynCustomExporter *e = exporter(format);
        // Looks the highlighter up by its component name, e.g. "SynCpp".
        e->setHighlighter(m_dm->highlighterByComponent(component));
        // The title equals the reference file's name, so a regenerated reference and a later
        // comparison carry the same title text.
        e->setTitle(input + u'.' + format);
        e->ExportAll(sampleLines(input));
        const QString out = m_dir.filePath(input + u'.' + format);
        e->SaveToFile(out);
        const QString reference = QStringLiteral(TARNEL_TEST_DATA "/") + input + u'.' + format;
        // With the variable set to a nonzero number, the reference is replaced by this run's
        // output before the comparison, which then passes. The old file is removed first because
        // QFile::copy does not overwrite an existing file.
        if (qEnvironmentVariableIntValue("TARNEL_REGENERATE")) {
            QFile::remove(reference);
            QVERIFY(QFile::copy(out, reference));
        }
        const QByteArray actual = readFile(out), expected = readFile(reference);
        // On failure, the message shows the first differing line rather than the whole output.
        QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
    }

    void silentStop_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("highlighter");
        QTest::addColumn<QStringList>("lines");
        // Each format gets all three rows.
        for (const char *f : {"html", "rtf"}) {
            QTest::addRow("%s no highlighter", f) << f << false << QStringList{"int x;"};
            QTest::addRow("%s no line", f) << f << true << QStringList{};
            QTest::addRow("%s one empty line", f) << f << true << QStringList{""};
        }
    }
    void silentStop()
    {
        QFETCH(QString, format);
        QFETCH(bool, highlighter);
        QFETCH(QStringList, lines);
        TSynCustomExporter *e = exporter(format);
        // A real export first fills the buffer. Without it, the final check could not tell a
        // cleared buffer from one that was never filled.
        e->setHighlighter(m_dm->SynCpp);
        e->ExportAll({QStringLiteral("int y;")});
        QVERIFY(!e->buffer().isEmpty());
        // No highlighter, no lines, and a single empty line must each leave the buffer empty
        // rather than holding the previous output.
        e->setHighlighter(highlighter ? m_dm->SynCpp : nullptr);
        e->ExportAll(lines);
        QCOMPARE(e->buffer(), QByteArray());
    }

    // Tokens that overlap, leave gaps or reach past the line still write every character once.
    void faultyTokens_data()
    {
        // A trailing odd value is ignored, because the loop below needs both members of a pair.
        QTest::addColumn<QList<int>>("spans"); // start, length pairs
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("rtf");
        // Tokens at 0..2 and 4..6 leave "cd" as unstyled text in between.
        QTest::newRow("gap") << QList<int>{0, 2, 4, 2} << QByteArray("<span class=\"s1\">ab</span>cd<span class=\"s1\">ef</span>")
                             << QByteArray("{\\cf3\\b ab}cd{\\cf3\\b ef}");
        // The first token covers 0..3 and the second starts at 1 and runs past the end, yet the
        // six characters come out once, in a single span.
        QTest::newRow("overlap and past the end") << QList<int>{0, 3, 1, 100} << QByteArray("<span class=\"s1\">abcdef</span>")
                                                   << QByteArray("{\\cf3\\b abcdef}");
        // Neither a negative start nor a zero length produces a styled span.
        QTest::newRow("negative and empty") << QList<int>{-5, 2, 2, 0} << QByteArray("abcdef") << QByteArray("abcdef");
        QTest::newRow("none") << QList<int>{} << QByteArray("abcdef") << QByteArray("abcdef");
    }
    void faultyTokens()
    {
        QFETCH(QList<int>, spans);
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, rtf);
        TTokenListHighlighter h;
        for (qsizetype i = 0; i + 1 < spans.size(); i += 2)
            h.m_tokens.append({spans[i], spans[i + 1], h.key});
        TSynExporterHTML eh;
        eh.setHighlighter(&h);
        eh.ExportAll({QStringLiteral("abcdef")});
        // The HTML body is expected right after "<pre>" and CR LF.
        QVERIFY2(eh.buffer().contains("<pre>\r\n" + html + "</pre>"), eh.buffer().constData());
        TSynExporterRTF er;
        er.setHighlighter(&h);
        er.ExportAll({QStringLiteral("abcdef")});
        // The RTF body is expected after the default colour "\cf1 ", followed by CR LF and the
        // closing brace.
        QVERIFY2(er.buffer().contains("\\cf1 \r\n" + rtf + "\r\n}"), er.buffer().constData());
    }

    void rtfEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("braces and backslash") << "{a\\b}" << QByteArray("\\{a\\\\b\\}");
        // A tab becomes the \tab control word, followed by a space to end the word.
        QTest::newRow("tab") << "a\tb" << QByteArray("a\\tab b");
        QTest::newRow("latin-1") << QString::fromUtf8("é") << QByteArray("\\u233?");
        QTest::newRow("above U+7FFF") << QString(QChar(0xFF21)) << QByteArray("\\u-223?");
        // Each of the two UTF-16 units is written on its own, both above 32767 and so both
        // negative.
        QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\\u-10179?\\u-8704?");
        // Other control characters become \' with two hex digits.
        QTest::newRow("control") << QString(QChar(0x01)) << QByteArray("\\'01");
    }
    void rtfEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QCOMPARE(TSynExporterRTF::escaped(text), rtf);
    }

    void htmlEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("markup characters") << "<a & \"b\">" << "&lt;a &amp; &quot;b&quot;&gt;";
        QTest::newRow("tab kept") << "a\tb" << "a\tb";
        // A form feed is kept as a numeric reference, while the other controls in the rows below
        // are dropped.
        QTest::newRow("form feed as a reference") << "a\fb" << "a&#12;b";
        // Only the escape character goes; the "[1m" after it stays as text.
        QTest::newRow("escape dropped") << "\x1b[1mbold" << "[1mbold";
        QTest::newRow("other C0 controls dropped") << QString::fromLatin1("a\x01\x08\x0b\x0e\x1f\x7f" "b") << "ab";
        QTest::newRow("C1 controls dropped") << QStringLiteral("a\u0080\u0085\u009fb") << "ab";
        QTest::newRow("NUL dropped") << QString(QChar(0)) + u'x' << "x";
        QTest::newRow("noncharacters dropped") << QStringLiteral("a\ufffe\uffff\ufdd0b") << "ab";
        // The no-break space and other non-ASCII characters stay literal rather than becoming
        // references.
        QTest::newRow("letters beyond ASCII kept") << QStringLiteral("\u00e9\u20ac\u00a0") << QStringLiteral("\u00e9\u20ac\u00a0");
    }
    void htmlEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(TSynExporterHTML::escaped(text), html);
    }

    // A whole page of a text with controls holds no byte HTML forbids.
    void htmlPageWithoutControls()
    {
        TSynExporterHTML e;
        e.setHighlighter(m_dm->SynCpp);
        // The title carries an escape character too, so escaping of the page title is checked as
        // well as the body.
        e.setTitle(QStringLiteral("a\x1b.html"));
        e.ExportAll({QStringLiteral("int a;\f"), QStringLiteral("\x1b[0m // \x01"), QStringLiteral("}")});
        const QByteArray page = e.buffer();
        // Any byte below 0x20 other than CR, LF or tab fails, and the failure message gives its
        // value.
        for (const char c : page)
            QVERIFY2(uchar(c) >= 0x20 || c == '\r' || c == '\n' || c == '\t', qPrintable(QString::number(uchar(c))));
        // The form feed in the first line survives as its reference.
        QVERIFY(page.contains("&#12;"));
        // The text after the dropped escape character survives.
        QVERIFY(page.contains("0m"));
    }

    void looks_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<bool>("useBackground");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("html without backgrounds")
            << false << false << QByteArray(".s1 { color: #0000FF; font-weight: bold; text-decoration: underline line-through; }");
        QTest::newRow("html with backgrounds")
            << false << true
            << QByteArray(".s1 { color: #0000FF; background-color: #FF0000; font-weight: bold; text-decoration: underline line-through; }");
        QTest::newRow("rtf without backgrounds") << true << false << QByteArray("{\\cf3\\b\\ul\\strike x}");
        // \highlight4 appears only when backgrounds are on.
        QTest::newRow("rtf with backgrounds") << true << true << QByteArray("{\\cf3\\highlight4\\b\\ul\\strike x}");
    }
    void looks()
    {
        QFETCH(bool, rtf);
        QFETCH(bool, useBackground);
        QFETCH(QByteArray, expected);
        TTokenListHighlighter h;
        h.key->setBackground(clRed);
        // All three styles at once, so every style word in the expected output is checked
        // together.
        h.key->setStyle(fsBold | fsUnderline | fsStrikeOut);
        h.m_tokens = {{0, 1, h.key}};
        std::unique_ptr<TSynCustomExporter> e;
        if (rtf)
            e = std::make_unique<TSynExporterRTF>();
        else
            e = std::make_unique<TSynExporterHTML>();
        e->setHighlighter(&h);
        e->setUseBackground(useBackground);
        e->ExportAll({QStringLiteral("x")});
        QVERIFY2(e->buffer().contains(expected), e->buffer().constData());
        if (rtf && useBackground)
            QVERIFY(e->buffer().contains("\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"));
    }

    void saveToUncreatableFile()
    {
        TSynExporterHTML e;
        e.setHighlighter(m_dm->SynCpp);
        e.ExportAll({QStringLiteral("int x;")});
        // The folders in this path do not exist, so the file cannot be created.
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/out.html"));
        try {
            e.SaveToFile(path);
            QFAIL("no error");
        } catch (const EFileError &err) {
            // Only the start of the message is fixed: the native form of the path in quotes, then
            // ". ".
            QVERIFY2(err.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(path))),
                     qPrintable(err.message()));
        }
        // A failed save leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }

    void saveOverwrites()
    {
        const QString path = m_dir.filePath(QStringLiteral("over.rtf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The old content is longer than the export. A save that did not truncate would leave
        // trailing x's, and the comparison would fail.
        f.write(QByteArray(5000, 'x'));
        f.close();
        TSynExporterRTF e;
        e.setHighlighter(m_dm->SynCpp);
        e.ExportAll({QStringLiteral("int x;")});
        e.SaveToFile(path);
        QCOMPARE(readFile(path), e.buffer());
    }
};

// Runs with a core application and no GUI, which is enough for the exporters and the data module.
QTEST_GUILESS_MAIN(ExportTest)
#include "export_test.moc"
