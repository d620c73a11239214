#include "tests/highlighters/goldenfixtures.h"

#include "platform/lexer/tsynlexeradapter.h"
#include "styles/highlight/languages/highlighterfactory.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

using B = QsciScintillaBase;

long sci(QsciScintilla &ed, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return ed.SendScintilla(msg, w, l);
}

// Every byte's style, then every line's state: what the editor shows and carries.
QList<long> stylesAndStates(QsciScintilla &ed)
{
    QList<long> all;
    const long length = sci(ed, B::SCI_GETLENGTH);
    for (long p = 0; p < length; ++p)
        all << sci(ed, B::SCI_GETSTYLEAT, p);
    const long lines = sci(ed, B::SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line)
        all << sci(ed, B::SCI_GETLINESTATE, line);
    return all;
}

} // namespace

// Editing restyles from the changed line on, trusting the states stored for the lines before it
// and stopping where they settle: after any edits the styles must be those of a fresh editor, also
// when two views of one document take turns editing and styling, and when edits go by unheard.
class EditRestyleTest : public QObject
{
    Q_OBJECT
private slots:
    void editsMatchFreshStyling_data();
    void editsMatchFreshStyling();
};

void EditRestyleTest::editsMatchFreshStyling_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("views");
    QTest::addColumn<bool>("unheardEdits");
    for (const GoldenFixture &f : ListGoldenFixtures()) {
        const QByteArray input = f.input.toUtf8();
        QTest::newRow(input.constData()) << f.className << f.input << 1 << false;
        QTest::addRow("%s, two views", input.constData()) << f.className << f.input << 2 << false;
        QTest::addRow("%s, unheard edits", input.constData()) << f.className << f.input << 2 << true;
    }
}

void EditRestyleTest::editsMatchFreshStyling()
{
    QFETCH(QString, className);
    QFETCH(QString, input);
    QFETCH(int, views);
    QFETCH(bool, unheardEdits);
    std::unique_ptr<TSynCustomHighlighter> h(CreateHighlighter(className, nullptr));
    QVERIFY(h);
    QFile in(GoldenDataDir() + QStringLiteral("/input/") + input);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.fileName()));
    const QByteArray text = in.readAll();

    QsciScintilla edited;
    edited.setLexer(new TSynLexerAdapter(h.get(), &edited));
    edited.SendScintilla(B::SCI_SETTEXT, 0UL, text.constData());
    sci(edited, B::SCI_COLOURISE, 0, -1);
    // A second view of the same document, with an adapter of its own.
    QsciScintilla other;
    if (views == 2) {
        other.setDocument(edited.document());
        other.setLexer(new TSynLexerAdapter(h.get(), &other));
    }
    QsciScintilla *view[] = {&edited, views == 2 ? &other : &edited};

    // Pieces that open, close or nest what runs over lines in one language or another.
    static const char *pieces[] = {"\"", "'", "`", "${", "}", "#{", "{", "/*", "*/", "//", "#", "\\", "\n",
                                   "<<EOF\n", "EOF\n", "R\"x(", ")x\"", "R\"y(", ")y\"", "s{", "q,", "q(", ")", "/[/]/", "=pod\n",
                                   "=cut\n", "\"\"\"", "<!--", "-->", "<script>", "<?php ", "?>", " ",
                                   "$", "\\begin{verbatim}\n", "\\end{verbatim}\n", "<!DOCTYPE a [\n", "]>"};
    auto sameAsFresh = [&] {
        sci(edited, B::SCI_COLOURISE, 0, -1);
        QByteArray bytes(sci(edited, B::SCI_GETLENGTH) + 1, '\0');
        edited.SendScintilla(B::SCI_GETTEXT, bytes.size(), bytes.data());
        QsciScintilla fresh;
        fresh.setLexer(new TSynLexerAdapter(h.get(), &fresh));
        fresh.SendScintilla(B::SCI_SETTEXT, 0UL, bytes.constData());
        sci(fresh, B::SCI_COLOURISE, 0, -1);
        return stylesAndStates(edited) == stylesAndStates(fresh);
    };
    QRandomGenerator rng(quint32(qHash(input)));
    for (int round = 1; round <= 300; ++round) {
        QsciScintilla &ed = views == 2 ? *view[rng.bounded(2)] : edited;
        const bool unheard = unheardEdits && rng.bounded(5) == 0;
        const long mask = sci(ed, B::SCI_GETMODEVENTMASK);
        if (unheard)
            for (QsciScintilla *v : view)
                sci(*v, B::SCI_SETMODEVENTMASK, 0);
        const long length = sci(ed, B::SCI_GETLENGTH);
        const long at = long(rng.bounded(quint32(length + 1)));
        if (rng.bounded(3) == 0 && length > 0) {
            const long count = qMin(long(rng.bounded(8u)) + 1, length - at);
            sci(ed, B::SCI_DELETERANGE, at, count);
        } else {
            ed.SendScintilla(B::SCI_INSERTTEXT, at, pieces[rng.bounded(int(std::size(pieces)))]);
        }
        if (unheard)
            for (QsciScintilla *v : view)
                sci(*v, B::SCI_SETMODEVENTMASK, mask);
        // A view styles what it shows: some way past the edit, sometimes all of it.
        const long upTo = rng.bounded(4) == 0 ? -1 : long(rng.bounded(quint32(sci(ed, B::SCI_GETLENGTH) + 1)));
        sci(views == 2 ? *view[rng.bounded(2)] : edited, B::SCI_COLOURISE, 0, upTo);
        if (round % 20 == 0)
            QVERIFY2(sameAsFresh(), qPrintable(QStringLiteral("after %1 edits").arg(round)));
    }
}

QTEST_MAIN(EditRestyleTest)
#include "editrestyle_test.moc"
