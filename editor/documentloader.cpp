#include "editor/documentloader.h"

#include "editor/errorbox.h"
#include "engines/documents/freememory.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

namespace {

DocumentCapacity measured(const TSynEdit *editor)
{
    if (const auto &custom = DocumentLoader::settings().capacity)
        return custom(editor);
    return DocumentCapacity{editor->textCapacity(), FreeMemory()};
}

std::unique_ptr<QProgressDialog> makeProgress(QWidget *parent, const QString &fileName, qint64 size)
{
    auto progress = std::make_unique<QProgressDialog>(parent ? parent->window() : nullptr);
    progress->setObjectName(QStringLiteral("LoadProgress"));
    progress->setWindowTitle(ApplicationTitle());
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setLabelText(QStringLiteral("Opening \"%1\" (%2)...").arg(QFileInfo(fileName).fileName(), FormatBytes(size)));
    progress->setCancelButtonText(QStringLiteral("Stop"));
    progress->setRange(0, 1000);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    progress->show();
    // The window behind it and the progress are drawn before the first piece is read.
    QApplication::processEvents();
    return progress;
}

} // namespace

DocumentLoader::Settings &DocumentLoader::settings()
{
    static Settings s;
    return s;
}

DocumentLoader::Outcome DocumentLoader::load(TSynEdit *editor, const QString &fileName, QWidget *parent,
                                             const std::function<void()> &prepare)
{
    Outcome outcome;
    const QFileInfo info(fileName);
    const qint64 size = info.isFile() ? info.size() : 0;
    const QString refusal = measured(editor).refusal(size);
    std::unique_ptr<QProgressDialog> progress;
    if (refusal.isEmpty() && size >= settings().progressFrom)
        progress = makeProgress(parent, fileName, size);
    // A little room beyond the file's size: ANSI text grows where it holds bytes beyond ASCII, and
    // running out of room would make the control copy the whole text and its styles at once.
    const bool room = editor->beginLoad(refusal.isEmpty() ? size + size / 64 : 0) && refusal.isEmpty();
    if (prepare)
        prepare();
    if (!room) {
        editor->endLoad();
        outcome.read.exists = true;
        outcome.read.size = size;
        outcome.read.error = refusal.isEmpty() ? QStringLiteral("There is not enough memory for its %1 of text.")
                                                     .arg(FormatBytes(size))
                                               : refusal;
        return outcome;
    }

    const QPointer<QProgressDialog> shown = progress.get();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    QString shortage;
    qint64 text = 0;
    outcome.read = DocumentReader::read(
        fileName,
        [&](QByteArrayView piece, qint64 bytesRead) {
            text += piece.size();
            shortage = measured(editor).shortage(text);
            // A piece adds at most one line for each of its bytes.
            if (shortage.isEmpty() && editor->lineCount() + piece.size() > TSynEdit::lineCapacity())
                shortage = QStringLiteral("It has more lines than the %L1 the editor can hold.")
                               .arg(TSynEdit::lineCapacity());
            if (shortage.isEmpty() && !editor->appendTextPiece(piece))
                shortage = QStringLiteral("There is not enough memory for its text beyond %1.").arg(FormatBytes(text));
            if (!shortage.isEmpty())
                return false;
            // Some twenty times a second the progress moves and the program answers.
            if (shown && sinceEvents.elapsed() >= 50) {
                shown->setValue(size > 0 ? int(qMin<qint64>(1000, bytesRead * 1000 / size)) : 1000);
                QApplication::processEvents();
                sinceEvents.restart();
            }
            return !(shown && shown->wasCanceled());
        },
        settings().pieceSize);
    if (!shortage.isEmpty()) {
        // A part of the text would pass for the whole.
        editor->setText(QString());
        outcome.read.opened = false;
        outcome.read.stopped = false;
        outcome.read.faithful = false;
        outcome.read.error = shortage;
    }
    outcome.stopped = outcome.read.stopped;
    editor->endLoad();
    return outcome;
}
