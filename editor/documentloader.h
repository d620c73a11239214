#pragma once

#include "engines/documents/documentcapacity.h"
#include "engines/documents/documentreader.h"

#include <QString>

#include <functional>

class QWidget;
class TSynEdit;

// Reads a file into a document's editor. What the editor control or the machine's memory cannot
// hold is refused before anything is read; a large file shows a progress with a Stop button, the
// program staying painted meanwhile; and the loading stops when the control's limit or the
// memory is reached on the way.
class DocumentLoader
{
public:
    struct Outcome
    {
        // When the file was not read in full, error says why; a refused file reads as not opened.
        DocumentReader::Result read;
        // Stopped by the user: the text read so far stays.
        bool stopped = false;
    };
    // prepare runs once the editor has been emptied, before the text comes. parent is the window
    // that the progress belongs to.
    static Outcome load(TSynEdit *editor, const QString &fileName, QWidget *parent,
                        const std::function<void()> &prepare);

    // How loading goes; tests change it.
    struct Settings
    {
        qint64 progressFrom = qint64(16) << 20; // files from this size show the progress
        qsizetype pieceSize = 4 << 20;
        // The capacity for an editor; by default the control's limit and the machine's free memory.
        std::function<DocumentCapacity(const TSynEdit *editor)> capacity;
    };
    static Settings &settings();
};
