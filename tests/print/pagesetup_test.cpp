/*
 * Tests for the page setup dialog, the rich text reader and writer it uses for header and footer
 * parts, and the print layout that draws those parts. Before any test runs, Qt's standard
 * locations are put in test mode, form storage is pointed at a settings file in a temporary
 * folder, and the seam recorder is installed. Every modal dialog run through the seam is then
 * rejected at once. Before each test the recorded messages, the settings file and every template
 * file in the user data folder are removed, so no test sees another's stored values. Tests move
 * values through SetValues and GetValues with TSynEditPrint objects, through SaveValues and
 * RestoreValues with template files, and through TRichTextFile::toRtf and fromRtf. Several tests
 * show the dialog and so need a window system.
 */
#include "editor/pagesetup/tcolorswatch.h"
#include "editor/pagesetup/tpagesetupdlg.h"
#include "editor/print/tprintlayout.h"
#include "editor/print/tsyneditprint.h"
#include "engines/richtext/trichtextfile.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "styles/datafolders.h"
#include "styles/efileerror.h"
#include "styles/storedfile.h"
#include "tests/common/seamrecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A number as the dialog shows and reads it: with the decimal separator of the user's locale.
QString local(const QString &number)
{
    // QString::replace changes every dot, so "0.984251968503937" becomes "0,984251968503937" where
    // the decimal point is a comma.
    return QString(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QFont font(const QString &family, int points, bool bold = false, bool italic = false, bool underline = false)
{
    // Builds a font from a family and a point size; bold, italic and underline are off unless
    // asked for.
    QFont f(family);
    f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// "text|family|points|biu|#color|align" per line.
QStringList describe(const QTextDocument &doc)
{
    QStringList out;
    // Gives one line per block, so two documents compare equal only if they have the same blocks
    // in the same order.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        // A block's length counts its separator, so a length above 1 means at least one character.
        // The cursor steps past the first character so that charFormat reports that character's
        // format rather than what comes before the block.
        if (b.length() > 1)
            c.movePosition(QTextCursor::NextCharacter);
        // An empty block has no character to ask, so its block char format is used;
        // richTextRoundTrip sets one on its empty last block for this reason.
        const QTextCharFormat f = b.length() > 1 ? c.charFormat() : b.charFormat();
        const QFont ft = f.font();
        const Qt::Alignment a = b.blockFormat().alignment();
        // For example, a bold, centred 12 point line comes out as "text|DejaVu
        // Sans|12|b|#123456|c". Alignment is reduced to c, r or l, and any flag other than centre
        // or right counts as left.
        out << QStringLiteral("%1|%2|%3|%4%5%6|%7|%8")
                   .arg(b.text(), ft.family()).arg(ft.pointSizeF())
                   .arg(ft.bold() ? "b" : "").arg(ft.italic() ? "i" : "").arg(ft.underline() ? "u" : "")
                   .arg(f.foreground().color().name())
                   .arg(a & Qt::AlignHCenter ? "c" : a & Qt::AlignRight ? "r" : "l");
    }
    return out;
}

} // namespace

class PageSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt's test mode sends standard locations to test folders, so the tests do not read or
        // write the user's real locations.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Dialog storage goes to a file inside m_dir; init deletes this file before each test.
        TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        m_seam.install();
        // Any modal dialog run through the seam returns Rejected without being shown; the
        // cancelled font row of typingGoesOnAfterACommand depends on this.
        DialogSeam::setExecHandler([](QDialog *) { return int(QDialog::Rejected); });
    }
    void init()
    {
        m_seam.clear();
        // Removing the settings file and every template file makes each test start as if nothing
        // had been stored.
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        for (const QString &name : TPageSetupDlg::templateFileNames())
            QFile::remove(GetUserDataFolder() + QLatin1Char('/') + name);
    }

    void richTextRoundTrip()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat f;
        f.setFont(font(QStringLiteral("DejaVu Sans"), 12, true));
        f.setForeground(QColor(0x12, 0x34, 0x56));
        // The text mixes field names with braces and a backslash, which the writer must escape for
        // the reader to give them back as text.
        c.insertText(QStringLiteral("Page $PAGENUM$ {of} \\ $PAGECOUNT$"), f);
        QTextBlockFormat bf;
        bf.setAlignment(Qt::AlignHCenter);
        c.insertBlock(bf);
        f.setFont(font(QStringLiteral("DejaVu Serif"), 9, false, true, true));
        f.setForeground(QColor(Qt::black));
        // Umlauts, the euro sign, a CJK character and a tab check that characters outside ASCII
        // and control characters survive the round trip.
        c.insertText(QStringLiteral("Grüße € \u4e2d\tend"), f);
        bf.setAlignment(Qt::AlignRight);
        c.insertBlock(bf);
        // The third block is empty, so only its block char format can carry the serif italic
        // underlined font through the round trip.
        c.setBlockCharFormat(f);
        QTextDocument back;
        TRichTextFile::fromRtf(TRichTextFile::toRtf(doc), back);
        // Each block's text, first-character font, style flags, colour and alignment must come
        // back unchanged.
        QCOMPARE(describe(back), describe(doc));
        // The two insertBlock calls after the first block make three blocks; an extra or lost
        // paragraph break would change this count.
        QCOMPARE(back.blockCount(), 3);
    }

    void richTextBadInput_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        // Input without the RTF header is taken as plain text as it stands, field names included.
        QTest::newRow("not rich text") << QByteArray("plain $DATE$") << "plain $DATE$";
        // Groups left open at the end of input still give their text.
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1{{{abc") << "abc";
        // Extra closing braces end nothing for good: the "b" after them is still read.
        QTest::newRow("too many closings") << QByteArray("{\\rtf1 a}}}}b") << "ab";
        QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1\\uc1 x\\u8364?y}") << "x\u20acy";
        QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3?}") << QString(QChar(0xfffd));
        QTest::newRow("hex escape") << QByteArray("{\\rtf1 caf\\'e9}") << "caf\u00e9";
        // A hex escape cut off at the end of input gives nothing, and the text read before it
        // stays.
        QTest::newRow("cut escape") << QByteArray("{\\rtf1 a\\'") << "a";
        // A group opened with \* is an ignorable destination: its content, here a generator name,
        // is skipped.
        QTest::newRow("skipped destination") << QByteArray("{\\rtf1{\\*\\generator x;}ok}") << "ok";
        // A font number far beyond 32 bits and a negative font size must not stop the text from
        // being read.
        QTest::newRow("huge font index") << QByteArray("{\\rtf1\\f99999999999\\fs-5 t}") << "t";
    }
    void richTextBadInput()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QTextDocument doc;
        TRichTextFile::fromRtf(data, doc);
        QCOMPARE(doc.toPlainText(), text);
    }

    void unitChange_data()
    {
        // Unit indices, going by the row names: 0 is millimetres, 1 centimetres, 2 inches and 3
        // thousandths of an inch.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("shown");
        // 25 mm / 25.4 = 0.984251968503937 in; times 1000 this is 984.251968503937 thousandths.
        // Likewise 2.5 cm is 25 mm and 1 in is 2.54 cm.
        QTest::newRow("mm to inches") << 0 << "25" << 2 << "0.984251968503937";
        QTest::newRow("mm to thousandths") << 0 << "25" << 3 << "984.251968503937";
        QTest::newRow("cm to mm") << 1 << "2.5" << 0 << "25";
        QTest::newRow("inches to cm") << 2 << "1" << 1 << "2.54";
    }
    void unitChange()
    {
        QFETCH(int, from);
        QFETCH(QString, text);
        QFETCH(int, to);
        QFETCH(QString, shown);
        TPageSetupDlg dlg;
        TSynEditPrint print;
        // The unit is set on the print object so that SetValues has to select it in the units box.
        print.Margins().setUnitSystem(from);
        dlg.SetValues(print);
        QCOMPARE(dlg.CBUnits->currentIndex(), from);
        dlg.EditLeft->setText(local(text));
        dlg.CBUnits->setCurrentIndex(to);
        // QComboBox emits activated only on user interaction, so setCurrentIndex alone would not
        // start the conversion; the test emits it by hand.
        emit dlg.CBUnits->activated(to);
        QCOMPARE(dlg.EditLeft->text(), local(shown));
        // A valid number converts without any message.
        QVERIFY(m_seam.messages.isEmpty());
        TSynEditPrint out;
        dlg.GetValues(out);
        QCOMPARE(out.Margins().UnitSystem(), to);
        // The margin stored in millimetres must equal the typed value taken from the old unit,
        // within 1e-9, so the conversion loses nothing.
        QVERIFY(qAbs(out.Margins().valueMM(TSynEditPrintMargins::Left)
                     - TSynEditPrintMargins::toMM(text.toDouble(), from)) < 1e-9);
    }

    void unitChangeWithBadNumber()
    {
        TPageSetupDlg dlg;
        TSynEditPrint print;
        dlg.SetValues(print);
        // "abc" in the first margin edit is not a number.
        dlg.EditLeft->setText(QStringLiteral("abc"));
        dlg.EditRight->setText(QStringLiteral("10"));
        dlg.CBUnits->setCurrentIndex(1);
        emit dlg.CBUnits->activated(1);
        // Exactly one message is raised, although the right margin after it holds a valid number.
        QCOMPARE(m_seam.texts(), QStringList{QStringLiteral("Invalid number!")});
        // The failing edit and those after it show what the dialog's margins held before.
        QCOMPARE(dlg.EditLeft->text(), local(QStringLiteral("2.5")));
        // 2.5 and 1.5 are the default left and right margins, 25 mm and 15 mm, in centimetres. The
        // typed "10" is lost, and 0.05 cm is the default header and footer internal margin of 0.5
        // mm.
        QCOMPARE(dlg.EditRight->text(), local(QStringLiteral("1.5")));
        QCOMPARE(dlg.EditHFInternalMargin->text(), local(QStringLiteral("0.05")));
    }

    void badNumberWhileHiddenStillMovesTheRest()
    {
        TPageSetupDlg dlg;
        TSynEditPrint print;
        dlg.SetValues(print);
        dlg.EditLeft->setText(QStringLiteral("30"));
        // Only the top margin is bad; the left margin before it and the check boxes after it are
        // valid.
        dlg.EditTop->setText(QStringLiteral("x"));
        dlg.CBWrap->setChecked(false);
        dlg.CBHeaderBox->setChecked(true);
        TSynEditPrint out;
        dlg.GetValues(out);
        // GetValues on a dialog that is not shown reports the bad number once and goes on with the
        // other values.
        QCOMPARE(m_seam.messages.size(), 1);
        QCOMPARE(out.Margins().valueMM(TSynEditPrintMargins::Left), 30.0);
        // The bad top margin keeps the default of 25 mm, while the left margin takes the typed 30.
        QCOMPARE(out.Margins().valueMM(TSynEditPrintMargins::Top), 25.0);
        QCOMPARE(out.Wrap(), false);
        // Settings read after the failing edit are still taken, so one bad number does not drop
        // the rest.
        QVERIFY(out.Header().FrameTypes() & THeaderFooter::ftBox);
    }

    void setThenGetValues()
    {
        TSynEditPrint print;
        print.Margins().setValueMM(TSynEditPrintMargins::Gutter, 7);
        print.Margins().setMirrorMargins(true);
        print.setLineNumbersInMargin(true);
        print.setColors(false);
        print.Header().setFrameTypes(THeaderFooter::ftBox | THeaderFooter::ftShaded);
        print.Header().setLineColor(QColor(Qt::red));
        print.Footer().setMirrorPosition(true);
        // Lines 4, 4, 9 of the left part, one centred; two items on one line become two lines.
        print.Header().Add(QStringLiteral("$TITLE$"), font(QStringLiteral("DejaVu Sans"), 11, true), Qt::black, 0, 4);
        print.Header().Add(QStringLiteral("second"), font(QStringLiteral("DejaVu Serif"), 8, false, true), Qt::blue, 0, 4);
        print.Header().Add(QString(), font(QStringLiteral("DejaVu Sans"), 10), Qt::black, 0, 9);
        print.Header().Add(QStringLiteral("$PAGENUM$/$PAGECOUNT$"), font(QStringLiteral("DejaVu Sans"), 10), Qt::black, 2, 9);
        print.Footer().Add(QStringLiteral("$DATE$"), font(QStringLiteral("DejaVu Sans"), 10), Qt::black, 1, 1);
        TPageSetupDlg dlg;
        dlg.SetValues(print);
        QCOMPARE(dlg.PBHeaderLine->color(), QColor(Qt::red));
        // The shadow button shows silver although the print object never set a shade colour.
        QCOMPARE(dlg.PBHeaderShadow->color(), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(dlg.REHeaderLeft->toPlainText(), QStringLiteral("$TITLE$\nsecond\n"));
        dlg.REFooterCenter->setPlainText(QStringLiteral("typed"));
        TSynEditPrint out;
        dlg.GetValues(out);
        // The margins, with the 7 mm gutter and mirroring, must come through the dialog unchanged.
        QVERIFY(out.Margins() == print.Margins());
        // Typed text takes the default font the dialog was given.
        QCOMPARE(out.Footer().Item(0).Text, QStringLiteral("typed"));
        QCOMPARE(out.Footer().Item(0).Font.family(), print.Footer().DefaultFont().family());
        QCOMPARE(out.Footer().Item(0).Font.pixelSize(), 13);
        QCOMPARE(out.LineNumbersInMargin(), true);
        QCOMPARE(out.Colors(), false);
        QCOMPARE(out.Header().FrameTypes(), THeaderFooter::ftBox | THeaderFooter::ftShaded);
        QCOMPARE(out.Header().LineColor(), QColor(Qt::red));
        QCOMPARE(out.Footer().MirrorPosition(), true);
        // Each item is written as "text@alignment:line", then b or - and i or -, then its colour
        // name.
        QStringList items;
        for (const THeaderFooterItem &i : out.Header().Items())
            items << QStringLiteral("%1@%2:%3 %4%5 %6").arg(i.Text).arg(i.Alignment).arg(i.LineNumber)
                         .arg(i.Font.bold() ? "b" : "-").arg(i.Font.italic() ? "i" : "-").arg(i.Color.name());
        // The empty line between lines is an item; the empty right part has none.
        QCOMPARE(items, QStringList({"$TITLE$@0:1 b- #000000", "second@0:2 -i #0000ff", "@0:3 -- #000000",
                                     "$PAGENUM$/$PAGECOUNT$@2:1 -- #000000"}));
        // Two footer items: the typed centre line, then the $DATE$ line that was given alignment
        // 1.
        QCOMPARE(out.Footer().Count(), 2);
        QCOMPARE(out.Footer().Item(1).Text, QStringLiteral("$DATE$"));
        // The footer item added with alignment 1 comes back as taRightJustify and after the typed
        // centre item.
        QCOMPARE(out.Footer().Item(1).Alignment, int(THeaderFooter::taRightJustify));
    }

    // Confirming the dialog untouched gives a header and footer without items, so no page gets a
    // frame line for them.
    void emptyPartsGiveNoItems()
    {
        TSynEditPrint print;
        TPageSetupDlg dlg;
        dlg.SetValues(print);
        TSynEditPrint out;
        // The item already in out checks that GetValues replaces the header items rather than
        // adding to them.
        out.Header().Add(QStringLiteral("old"), font(QStringLiteral("DejaVu Sans"), 10), Qt::black, 0, 1);
        dlg.GetValues(out);
        QCOMPARE(out.Header().Count(), 0);
        QCOMPARE(out.Footer().Count(), 0);
        // A part holding one empty line break has two empty lines.
        dlg.REFooterRight->setPlainText(QStringLiteral("\n"));
        dlg.GetValues(out);
        QCOMPARE(out.Footer().Count(), 2);
    }

    void setValuesKeepsEveryLine_data()
    {
        QTest::addColumn<QStringList>("texts"); // items of the left header part, in order
        QTest::addColumn<QString>("plain");
        QTest::newRow("leading empty line") << QStringList{"", "Second"} << "\nSecond";
        QTest::newRow("two leading empty lines") << QStringList{"", "", "x"} << "\n\nx";
        QTest::newRow("only an empty line") << QStringList{""} << "";
        QTest::newRow("trailing empty line") << QStringList{"a", ""} << "a\n";
        QTest::newRow("inner empty line") << QStringList{"a", "", "b"} << "a\n\nb";
    }
    void setValuesKeepsEveryLine()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, plain);
        TSynEditPrint print;
        // Items get line numbers 1 to n in the order of the row's texts.
        for (int i = 0; i < texts.size(); ++i)
            print.Header().Add(texts.at(i), font(QStringLiteral("DejaVu Sans"), 10), Qt::black, 0, i + 1);
        TPageSetupDlg dlg;
        dlg.SetValues(print);
        QCOMPARE(dlg.REHeaderLeft->toPlainText(), plain);
        TSynEditPrint out;
        dlg.GetValues(out);
        QStringList back;
        for (const THeaderFooterItem &i : out.Header().Items())
            back << i.Text;
        // A lone empty item leaves an empty part, which has no lines.
        QCOMPARE(back, plain.isEmpty() ? QStringList() : texts);
    }

    // The centre and right parts stay centred and right-aligned after SetValues cleared them:
    // what is typed there is aligned so and saved so.
    void partsKeepTheirAlignment_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QByteArray>("control");
        QTest::newRow("header centre") << "REHeaderCenter" << int(Qt::AlignHCenter) << QByteArray("\\qc");
        QTest::newRow("header right") << "REHeaderRight" << int(Qt::AlignRight) << QByteArray("\\qr");
        QTest::newRow("footer centre") << "REFooterCenter" << int(Qt::AlignHCenter) << QByteArray("\\qc");
        QTest::newRow("footer right") << "REFooterRight" << int(Qt::AlignRight) << QByteArray("\\qr");
    }
    void partsKeepTheirAlignment()
    {
        QFETCH(QString, part);
        QFETCH(int, alignment);
        QFETCH(QByteArray, control);
        TPageSetupDlg dlg;
        // The edit is looked up by its object name, which each row gives.
        auto *edit = dlg.findChild<QTextEdit *>(part);
        QVERIFY(edit);
        // The old text checks that SetValues clears the part before anything is typed.
        edit->setPlainText(QStringLiteral("old"));
        TSynEditPrint print;
        dlg.SetValues(print);
        QVERIFY(edit->toPlainText().isEmpty());
        edit->setFocus();
        // Real key clicks go through the edit's current char and block formats, which is where a
        // lost alignment would show.
        QTest::keyClicks(edit, QStringLiteral("Typed"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("Typed"));
        // Only the horizontal bits of the alignment are compared, so vertical flags do not matter.
        QCOMPARE(int(edit->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
        // The written RTF must carry \qc or \qr, so the alignment is saved as well as shown.
        QVERIFY(TRichTextFile::toRtf(*edit->document()).contains(control));
    }

    // Templates written on Windows: \'hh is a byte of the document's code page (\ansicpg, else
    // Windows-1252) or of the font's character set; \uN keeps its fallback count.
    void richTextCodePages_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        QTest::newRow("Windows-1252 punctuation")
                << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                              "\\f0 \\'80 \\'96 \\'93x\\'94\\'85}")
                << QStringLiteral("\u20ac \u2013 \u201cx\u201d\u2026");
        // With no \ansicpg the bytes are read in Windows-1252.
        QTest::newRow("no code page: Windows-1252") << QByteArray("{\\rtf1 \\'80\\'99}") << QStringLiteral("\u20ac\u2122");
        QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                     << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
        // The same byte \'cf is read in the font's character set: charset 204 under \f1, and the
        // document's code page under \f0.
        QTest::newRow("font character set")
                << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                              "{\\f1\\fnil\\fcharset204 Arial Cyr;}}\\f1 \\'cf\\f0 \\'cf}")
                << QStringLiteral("\u041f\u00cf");
        // The fonts are found by their numbers 5 and 2, not by their place in the table.
        QTest::newRow("font numbers out of order")
                << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset161 Greek;}{\\f2\\fcharset0 Plain;}}"
                              "\\f5 \\'e1\\f2 \\'e1}")
                << QStringLiteral("\u03b1\u00e1");
        // In a double-byte code page, two \' escapes in a row make a single character.
        QTest::newRow("double-byte code page") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}")
                                               << QStringLiteral("\u3042\u3044");
        QTest::newRow("unicode with a code page fallback")
                << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\uc1\\u8364\\'88x}") << QStringLiteral("\u20acx");
        QTest::newRow("two-byte fallback") << QByteArray("{\\rtf1\\ansi\\ansicpg936\\uc2\\u20320\\'c4\\'e3y}")
                                           << QStringLiteral("\u4f60y");
        QTest::newRow("fallback count restored after the group")
                << QByteArray("{\\rtf1\\uc1{\\uc2\\u233??}\\u233?z}") << QStringLiteral("\u00e9\u00e9z");
    }
    void richTextCodePages()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QTextDocument doc;
        TRichTextFile::fromRtf(data, doc);
        QCOMPARE(doc.toPlainText(), text);
        // Written back and read again, nothing changes.
        QTextDocument again;
        // Writing the document back and reading it again must not depend on the input's code page.
        TRichTextFile::fromRtf(TRichTextFile::toRtf(doc), again);
        QCOMPARE(again.toPlainText(), text);
        QCOMPARE(describe(again), describe(doc));
    }

    // A template as large as a template may be, with a font table of hundreds of thousands of
    // fonts and as many font changes: each change finds its font at once (a search through the
    // table for every change would take minutes).
    void richTextHugeFontTable()
    {
        // 400000 font entries with numbers 0 to 399999, all named "F".
        const int fonts = 400000;
        QByteArray rtf("{\\rtf1\\ansi{\\fonttbl");
        for (int i = 0; i < fonts; ++i)
            rtf += "{\\f" + QByteArray::number(i) + " F;}";
        rtf += "}";
        // The padding refers to font 99999999, which is not in the table, until the data is 64
        // bytes short of the template limit. Each lookup of it must fail fast.
        while (rtf.size() < StoredFile::TemplateLimit - 64)
            rtf += "\\f99999999";
        // 399999 is the last number in the table, so finding it by a walk from the start would be
        // slowest.
        rtf += "\\f399999 end}";
        QTextDocument doc;
        TRichTextFile::fromRtf(rtf, doc);
        QCOMPARE(doc.toPlainText(), QStringLiteral("end"));
        // The first character's font family shows that the last table entry was found.
        QCOMPARE(doc.begin().begin().fragment().charFormat().font().family(), QStringLiteral("F"));
    }

    // A long paragraph of many short runs read straight into a document, as every caller of the
    // reader gets it: each run is added in the reader's one edit block (outside one, every
    // insertion measured the whole paragraph again, and this took minutes).
    void richTextManyRunsInOneParagraph()
    {
        QByteArray rtf("{\\rtf1\\ansi ");
        int runs = 0;
        // Runs are added until the data reaches 2000000 bytes. Even runs add "x" and switch bold
        // off, odd runs add "é" and switch bold on, so each run is one character.
        for (; rtf.size() < 2000000; ++runs)
            rtf += runs % 2 ? "\\'e9\\b " : "x\\b0 ";
        rtf += "}";
        QTextDocument doc;
        TRichTextFile::fromRtf(rtf, doc);
        QString expected;
        for (int i = 0; i < runs; ++i)
            expected += i % 2 ? u'\u00e9' : u'x';
        QCOMPARE(doc.toPlainText(), expected);
        // No \par is written, so the whole text must stay in one paragraph.
        QCOMPARE(doc.blockCount(), 1);
    }

    void richTextFontNameInCodePage()
    {
        QTextDocument doc;
        // The font name is made of \' escapes under fcharset204, while the document's code page is
        // 1252.
        TRichTextFile::fromRtf("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}"
                               "\\f0 t}", doc);
        QCOMPARE(doc.toPlainText(), QStringLiteral("t"));
        QTextCursor c(doc.begin());
        c.movePosition(QTextCursor::NextCharacter);
        // The expected family shows that the name was read in the font's character set, not in the
        // document's code page.
        QCOMPARE(c.charFormat().font().family(), QStringLiteral("\u0410\u0440\u0438\u0430\u043b"));
    }

    // The top 60 mm of page 1 at dpi.
    static QImage headerImage(const TSynEditPrint &print, int dpi)
    {
        TPrintLayout layout;
        // An A4 page of 210 by 297 mm.
        layout.configure(print, QSizeF(210, 297));
        // At 200 dpi the image is 210 * 200 / 25.4 ≈ 1653.5, so 1654 pixels wide, and 60 mm gives
        // 472 pixels high.
        QImage page(qRound(210 * dpi / 25.4), qRound(60 * dpi / 25.4), QImage::Format_RGB32);
        // The resolution is stored as dots per metre: 200 / 0.0254 ≈ 7874. This lets the layout
        // map millimetres onto the image.
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        // Pages are numbered from 1 here.
        layout.paintPage(painter, 1);
        return page;
    }

    // Text typed into the dialog prints where its part says: a right-aligned line ends at the
    // header's right text edge and a centred one is centred, inside the shaded frame, on paper
    // as on the measuring page.
    void typedHeaderOnPaper_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("text");
        QTest::newRow("right") << "REHeaderRight" << "$DATE$ $TIME$";
        QTest::newRow("centre") << "REHeaderCenter" << "A centred title of the page";
        QTest::newRow("left") << "REHeaderLeft" << "Left $PAGENUM$";
    }
    void typedHeaderOnPaper()
    {
        QFETCH(QString, part);
        QFETCH(QString, text);
        TSynEditPrint print;
        print.setLines({QStringLiteral("body")});
        // A fixed date and time make $DATE$ and $TIME$ print the same text on every run, so the
        // two images can match pixel for pixel.
        print.setFixedDateTime(QDateTime(QDate(2024, 12, 30), QTime(23, 58)));
        print.Header().setFrameTypes(THeaderFooter::ftBox | THeaderFooter::ftShaded);
        // A default font unlike the application's, so that a family taken from elsewhere shows.
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPixelSize(13);
        print.Header().setDefaultFont(serif);
        TPageSetupDlg dlg;
        dlg.SetValues(print);
        auto *edit = dlg.findChild<QTextEdit *>(part);
        edit->setFocus();
        QTest::keyClicks(edit, text);
        // GetValues writes back into the same print object, replacing its header items with the
        // one typed line.
        dlg.GetValues(print);
        // A single typed line in one part gives exactly one header item.
        QCOMPARE(print.Header().Count(), 1);
        // The font the line is drawn with is the default font, not only by its name.
        QCOMPARE(QFontInfo(print.Header().Item(0).Font).family(), QFontInfo(serif).family());

        const int dpi = 200;
        const double px = dpi / 25.4;
        const QImage page = headerImage(print, dpi);
        // The same line given with the default font prints alike, pixel for pixel.
        TSynEditPrint given;
        given.setLines(print.Lines());
        given.setFixedDateTime(print.fixedDateTime());
        given.Header().setFrameTypes(print.Header().FrameTypes());
        given.Header().Add(text, serif, Qt::black, print.Header().Item(0).Alignment, 1);
        QVERIFY(page == headerImage(given, dpi));
        // The ink of the text: pixels darker than the silver shading, inside the frame's band.
        const double left = (25 + 2) * px, right = (210 - 15 - 2) * px;
        int minX = page.width(), maxX = -1;
        // Rows from 15.3 to 19 mm cover the header text band. Columns start and stop 3 pixels
        // inside the margins, which leaves out the frame's own lines.
        for (int y = qRound(15.3 * px); y < qRound(19 * px); ++y)
            for (int x = qRound(25 * px) + 3; x < qRound((210 - 15) * px) - 3; ++x)
                if (page.pixelColor(x, y).lightness() < 120) {
                    minX = qMin(minX, x);
                    maxX = qMax(maxX, x);
                }
        // At least one dark pixel must be found, or no text was printed in the band.
        QVERIFY(maxX >= 0);
        // 0.6 mm is about 4.7 pixels at 200 dpi.
        const double tolerance = 0.6 * px; // a glyph's side bearing
        if (part.endsWith(QLatin1String("Right"))) {
            // The rightmost ink must lie within one tolerance to the left of the right text edge,
            // and not beyond that edge.
            QVERIFY2(maxX <= right && maxX > right - tolerance, qPrintable(QStringLiteral("%1 %2").arg(maxX).arg(right)));
        } else if (part.endsWith(QLatin1String("Left"))) {
            QVERIFY2(minX >= left && minX < left + tolerance, qPrintable(QStringLiteral("%1 %2").arg(minX).arg(left)));
        } else {
            // For centred text, the middle of the ink must lie within the tolerance of the middle
            // between the two text edges.
            const double centre = (minX + maxX) / 2.0;
            QVERIFY2(qAbs(centre - (left + right) / 2) < tolerance,
                     qPrintable(QStringLiteral("%1 %2").arg(centre).arg((left + right) / 2)));
        }
    }

    void storageAndTemplates()
    {
        const QString folder = GetUserDataFolder();
        {
            TPageSetupDlg dlg;
            TSynEditPrint print;
            // The margins are stored in inches (unit 2), so restoring must bring that unit back.
            print.Margins().setUnitSystem(2);
            dlg.SetValues(print);
            dlg.CBFooterShadow->setChecked(true);
            dlg.PBFooterLine->setColor(QColor(0x10, 0x20, 0x30));
            dlg.REHeaderCenter->setPlainText(QStringLiteral("Top $PAGENUM$"));
            // A part holding only spaces, a line break and a tab counts as blank.
            dlg.REFooterLeft->setPlainText(QStringLiteral(" \n\t "));
            // A template left by earlier use, for a part that is empty in this dialog.
            QFile old(folder + QStringLiteral("/fr.tpl"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("{\\rtf1 kept}");
            old.close();
            // The dialog goes out of scope after saving, so the checks that follow read only from
            // storage.
            dlg.SaveValues();
        }
        QVERIFY(QFile::exists(folder + QStringLiteral("/hc.tpl")));
        // The empty left header part writes no hl.tpl.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/hl.tpl")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/fl.tpl"))); // blank parts write nothing
        TPageSetupDlg dlg;
        // A new dialog without SetValues shows nothing until it restores.
        QVERIFY(dlg.EditLeft->text().isEmpty());
        dlg.REHeaderLeft->setPlainText(QStringLiteral("typed"));
        dlg.RestoreValues();
        QCOMPARE(dlg.CBUnits->currentIndex(), 2);
        // The stored left margin of 25 mm comes back shown in inches.
        QCOMPARE(dlg.EditLeft->text(), local(QStringLiteral("0.984251968503937")));
        QVERIFY(dlg.CBFooterShadow->isChecked());
        QCOMPARE(dlg.PBFooterLine->color(), QColor(0x10, 0x20, 0x30));
        QCOMPARE(dlg.REHeaderCenter->toPlainText(), QStringLiteral("Top $PAGENUM$"));
        TSynEditPrint read;
        dlg.GetValues(read);
        QCOMPARE(read.Header().Item(1).Text, QStringLiteral("Top $PAGENUM$"));
        QCOMPARE(read.Header().Item(1).Font.family(), read.Header().DefaultFont().family()); // the font went with it
        // SaveValues did not overwrite fr.tpl for the empty right footer, so restoring reads the
        // "kept" text written before.
        QCOMPARE(dlg.REFooterRight->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(dlg.REHeaderLeft->toPlainText(), QStringLiteral("typed")); // no file: unchanged
        // A unit change after restoring converts from the restored unit.
        dlg.CBUnits->setCurrentIndex(0);
        emit dlg.CBUnits->activated(0);
        // 0.984251968503937 in converts back to exactly 25 mm.
        QCOMPARE(dlg.EditLeft->text(), QStringLiteral("25"));
    }

    // The dialog's storage restores at its first showing and stores on Cancel as well.
    void cancelStoresTheShownValues()
    {
        {
            TPageSetupDlg dlg;
            TSynEditPrint print;
            dlg.SetValues(print);
            dlg.show();
            // Showing the dialog restores its storage.
            QVERIFY(dlg.Stg->isRestored());
            QCOMPARE(dlg.EditLeft->text(), QStringLiteral("25")); // nothing stored: SetValues stays
            dlg.EditLeft->setText(QStringLiteral("33"));
            // Rejecting the dialog stores the edited 33.
            dlg.reject();
        }
        TPageSetupDlg again;
        TSynEditPrint print;
        again.SetValues(print);
        again.show();
        // At the second dialog's first showing, the stored 33 replaces the 25 that SetValues put
        // there.
        QCOMPARE(again.EditLeft->text(), QStringLiteral("33"));
        again.reject();
    }

    void unreadableTemplateRaises_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "pipe";
#endif
    }
    void unreadableTemplateRaises()
    {
        QFETCH(QString, kind);
        const QString folder = GetUserDataFolder();
        const QString file = folder + QStringLiteral("/hl.tpl");
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(folder).mkpath(QStringLiteral("hl.tpl")));
#ifdef Q_OS_UNIX
        else
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
        TPageSetupDlg dlg;
        // RestoreValues raises EFileError instead of skipping a template it cannot read.
        QVERIFY_THROWS_EXCEPTION(EFileError, dlg.RestoreValues());
        // Each kind is removed here, since the folder and the pipe each need their own call.
        QDir(file).removeRecursively();
        QFile::remove(file);
    }

    // A large template of many formatting runs arrives whole, every run with its own format, and
    // can be restored again into the same dialog.
    void templateOfManyRuns()
    {
        const QString file = GetUserDataFolder() + QStringLiteral("/hc.tpl");
        // A font table, a colour table with one red entry, and a centred paragraph.
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}{\\colortbl;\\red200\\green0\\blue0;}\\pard\\qc ";
        constexpr int runs = 5000;
        for (int i = 0; i < runs; ++i)
            rtf += QByteArray(i % 2 ? "\\b\\cf1 " : "\\b0\\cf0 ") + QByteArray::number(i % 10);
        rtf += "\\par}";
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(rtf);
        out.close();
        TPageSetupDlg dlg;
        // The second round restores into the same dialog again and must give the same single
        // block, not text added to the first.
        for (int round = 0; round < 2; ++round) {
            dlg.RestoreValues();
            const QTextBlock block = dlg.REHeaderCenter->document()->firstBlock();
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            int fragments = 0;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                // Neighbouring runs differ in format, so every fragment holds exactly one
                // character.
                QCOMPARE(f.length(), 1);
                QCOMPARE(f.charFormat().fontWeight() == QFont::Bold, fragments % 2 == 1);
                ++fragments;
            }
            QCOMPARE(fragments, runs);
            // The block's length minus its separator equals the number of runs, so no character
            // was lost.
            QCOMPARE(block.length() - 1, runs);
        }
        QFile::remove(file);
    }

    void commandsOnTheCaretLine()
    {
        TPageSetupDlg dlg;
        dlg.REHeaderLeft->setPlainText(QStringLiteral("one\ntwo"));
        // enterEditor makes this edit the target of the dialog's commands.
        dlg.enterEditor(dlg.REHeaderLeft);
        QTextCursor c = dlg.REHeaderLeft->textCursor();
        // In "one\ntwo", "t" sits at position 4, so positions 5 to 6 select the "w" of the second
        // line.
        c.setPosition(5);
        c.setPosition(6, QTextCursor::KeepAnchor);
        dlg.REHeaderLeft->setTextCursor(c);
        // For position 5 both coordinates are 1: the second line counted from zero, and its second
        // character.
        QCOMPARE(dlg.CharPos, QPoint(1, 1));
        dlg.command(QStringLiteral("BoldCmd"))->setEnabled(true);
        // Bold is made available by hand because the dialog is not shown.
        dlg.command(QStringLiteral("BoldCmd"))->trigger();
        TSynEditPrint out;
        dlg.GetValues(out);
        QCOMPARE(out.Header().Item(0).Font.bold(), false);
        // Bold acts on the whole caret line: the second line's item turns bold, though only one
        // letter was selected, and the first stays plain.
        QCOMPARE(out.Header().Item(1).Font.bold(), true);
        // The cursor is left at 5 without a selection.
        QCOMPARE(dlg.REHeaderLeft->textCursor().position(), 5);
        QVERIFY(!dlg.REHeaderLeft->textCursor().hasSelection());
        // Reading the parts moved the command target; entering the edit brings it back.
        dlg.enterEditor(dlg.REHeaderLeft);
        QVERIFY(!dlg.command(QStringLiteral("BoldCmd"))->isEnabled()); // the edit has no focus
        dlg.command(QStringLiteral("BoldCmd"))->setEnabled(true);
        // Triggering bold again on the same line turns it off.
        dlg.command(QStringLiteral("BoldCmd"))->trigger();
        dlg.GetValues(out);
        QCOMPARE(out.Header().Item(1).Font.bold(), false);
        // A field replaces the selection.
        c.setPosition(0);
        c.setPosition(3, QTextCursor::KeepAnchor);
        dlg.REHeaderLeft->setTextCursor(c);
        dlg.enterEditor(dlg.REHeaderLeft);
        dlg.command(QStringLiteral("PageNumCmd"))->setEnabled(true);
        dlg.command(QStringLiteral("PageNumCmd"))->trigger();
        // The field text replaces the selected word and leaves the second line as it was.
        QCOMPARE(dlg.REHeaderLeft->toPlainText(), QStringLiteral("$PAGENUM$\ntwo"));
    }

    void commandsFollowTheFocus()
    {
        TPageSetupDlg dlg;
        TSynEditPrint print;
        dlg.SetValues(print);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QAction *bold = dlg.command(QStringLiteral("BoldCmd"));
        QVERIFY(!bold->isEnabled()); // the first page is shown, no rich edit has the focus
        QCOMPARE(dlg.PageControl->currentIndex(), 0);
        // The second page holds the footer edits; the footer edit can take focus only once its
        // page is current.
        dlg.PageControl->setCurrentIndex(1);
        dlg.REFooterCenter->setFocus();
        // Focus in a rich edit makes it the command target and enables the commands.
        QVERIFY(bold->isEnabled());
        QCOMPARE(dlg.Editor, dlg.REFooterCenter);
        dlg.CBHeaderLine->setFocus(); // not bound: nothing changes
        QVERIFY(dlg.CBHeaderLine->hasFocus());
        QVERIFY(bold->isEnabled());
        dlg.CBFooterLine->setFocus();
        // Focus on the footer line box disables the commands, unlike the header line box.
        QVERIFY(!bold->isEnabled());
        // A bad number while the dialog is on screen moves the focus to its edit.
        dlg.PageControl->setCurrentIndex(0);
        dlg.EditTop->setText(QStringLiteral("abc"));
        dlg.CBUnits->setCurrentIndex(1);
        emit dlg.CBUnits->activated(1);
        // With the dialog on screen, the bad number sends the focus to its edit, besides raising
        // one message.
        QVERIFY(dlg.EditTop->hasFocus());
        QCOMPARE(m_seam.messages.size(), 1);
        dlg.hide();
    }

    // Every margin shows whole, in every unit: showing its end scrolls nothing out of view.
    void marginsShowEveryDigit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("mm") << 0;
        QTest::newRow("cm") << 1;
        // 0.05 cm is 0.5 mm, and 0.5 / 25.4 gives the row's 0.0196850393700787 inches.
        QTest::newRow("inches, as 0.0196850393700787") << 2;
        QTest::newRow("thousandths of inches") << 3;
    }
    void marginsShowEveryDigit()
    {
        QFETCH(int, unit);
        TPageSetupDlg dlg;
        TSynEditPrint print;
        print.Margins().setUnitSystem(unit);
        dlg.SetValues(print);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.CBUnits->setFocus(); // no caret blinks in the margins
        for (QLineEdit *e : {dlg.EditLeft, dlg.EditRight, dlg.EditTop, dlg.EditBottom, dlg.EditGutter, dlg.EditHeader,
                             dlg.EditFooter, dlg.EditHFInternalMargin, dlg.EditLeftHFTextIndent,
                             dlg.EditRightHFTextIndent}) {
            // Images taken with the caret at the start and at the end must be equal, which holds
            // only if the edit never scrolls, so every digit fits.
            e->home(false);
            const QImage start = e->grab().toImage();
            e->end(false);
            QVERIFY2(e->grab().toImage() == start, qPrintable(e->objectName() + QLatin1Char(' ') + e->text()));
        }
        dlg.hide();
    }

    // The toolbar's commands leave the focus in the edit they act on: typing goes on there.
    void typingGoesOnAfterACommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("page number") << "PageNumCmd" << "a$PAGENUM$b";
        QTest::newRow("page count") << "PagesCmd" << "a$PAGECOUNT$b";
        QTest::newRow("time") << "TimeCmd" << "a$TIME$b";
        QTest::newRow("date") << "DateCmd" << "a$DATE$b";
        QTest::newRow("title") << "TitleCmd" << "a$TITLE$b";
        QTest::newRow("bold") << "BoldCmd" << "ab";
        QTest::newRow("font, cancelled") << "FontCmd" << "ab";
    }
    void typingGoesOnAfterACommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        TPageSetupDlg dlg;
        TSynEditPrint print;
        dlg.SetValues(print);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.PageControl->setCurrentIndex(1);
        // A real click on the viewport gives the edit focus the way a user would.
        QTest::mouseClick(dlg.REFooterCenter->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), dlg.REFooterCenter);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
        auto *bar = dlg.findChild<QToolBar *>(QStringLiteral("ToolBar1"));
        QVERIFY(bar);
        // The button the toolbar made for the command is clicked, so the click itself could take
        // the focus away from the edit.
        QWidget *button = bar->widgetForAction(dlg.command(command));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // "b" goes to whatever has the focus now, so it reaches the edit only if the command gave
        // the focus back.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
        // Field commands put their text between "a" and "b". Bold and the cancelled font dialog
        // add nothing.
        QCOMPARE(dlg.REFooterCenter->toPlainText(), text);
        dlg.hide();
    }

private:
    // Holds the settings file; QTemporaryDir deletes the folder when the test object is destroyed.
    QTemporaryDir m_dir;
    // Records the messages that tests check through messages and texts(); init clears them before
    // each test.
    SeamRecorder m_seam;
};

// Creates the application and runs every private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(PageSetupTest)
#include "pagesetup_test.moc"
