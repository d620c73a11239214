// Find next (F3) through the document's search in a UTF-8 document of growing size, against the
// control's own search from the caret on the same document in the same run.

#include "platform/editorcontrol/tsynedit.h"
#include "platform/editorcontrol/tsyneditsearchtarget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

QByteArray makeDocument(qint64 bytes)
{
    // A match every 40 lines or so, in text with accented letters.
    QByteArray text;
    text.reserve(bytes + 100);
    for (int i = 0; text.size() < bytes; ++i) {
        text += "caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 line " + QByteArray::number(i);
        text += i % 40 == 7 ? " needle here\n" : " hay only\n";
    }
    return text;
}

// Microseconds per call of press, over presses calls; -1 when a press fails.
template<class Press>
double usPerPress(int presses, Press press)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < presses; ++i) {
        if (!press())
            return -1;
    }
    return t.nsecsElapsed() / 1e3 / presses;
}

// Presses F3 from the top until the press count is reached.
double oursPerPress(TSynEdit &editor, int presses)
{
    editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
    return usPerPress(presses, [&] {
        return SearchReplace(&editor, QStringLiteral("needle"), QString(), 0, false).count == 1;
    });
}

double controlPerPress(TSynEdit &editor, int presses)
{
    editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    return usPerPress(presses, [&] {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                             editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), length);
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, 0UL);
        const long at = editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, 6UL, "needle");
        if (at < 0)
            return false;
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, at, at + 6);
        return true;
    });
}

// Find previous with a regular expression from the middle of one long line, where every anchored
// try of .* runs on to the line's end; milliseconds per press.
double oursPreviousOnLongLine(TSynEdit &editor, int presses)
{
    const long middle = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2;
    return usPerPress(presses, [&] {
        editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, middle);
        SearchReplace(&editor, QStringLiteral(".*"), QString(), ssoBackwards, true);
        return true;
    }) / 1e3;
}

// The control's own backward search over the same half line, for a text that is not there.
double controlPreviousOnLongLine(TSynEdit &editor, int presses)
{
    const long middle = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2;
    return usPerPress(presses, [&] {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, middle, 0L);
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, 0UL);
        editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, 6UL, "needle");
        return true;
    }) / 1e3;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const int mb : {1, 100}) {
        TSynEdit editor;
        const QByteArray doc = makeDocument(qint64(mb) << 20);
        editor.beginLoad(doc.size());
        editor.appendTextPiece(doc);
        editor.endLoad();
        const int presses = 200;
        const double ours = oursPerPress(editor, presses);
        const double ref = controlPerPress(editor, presses);
        std::printf("find next, %d MB UTF-8: %.2f us (ratio %.2f x reference \"control's search from the caret\": %.2f us)\n",
                    mb, ours, ours / ref, ref);
    }
    {
        TSynEdit editor;
        QByteArray line;
        for (int i = 0; line.size() < 200000; ++i)
            line += "word" + QByteArray::number(i) + ' ';
        line += '\n';
        editor.beginLoad(line.size());
        editor.appendTextPiece(line);
        editor.endLoad();
        const double ours = oursPreviousOnLongLine(editor, 5);
        const double ref = controlPreviousOnLongLine(editor, 5);
        std::printf("find previous .*, middle of a 200 KB line: %.2f ms (ratio %.2f x reference \"control's backward search\": %.3f ms)\n",
                    ours, ours / ref, ref);
    }
    return 0;
}
