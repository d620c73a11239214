#pragma once

#include <QObject>
#include <QString>

class QAction;
class TMForm;
class TSynCustomExporter;

// Export as HTML and export as RTF: the whole text of the active document's main editor, in the
// colours of its highlighter, to a file chosen in the export save dialog. Both are enabled
// exactly while a document is open.
class TExportCommands : public QObject
{
    Q_OBJECT
public:
    explicit TExportCommands(TMForm *form);

    void actExpHTMLExecute();
    void actExpRTFExecute();
    void updateActions();

    // The document's file name with its extension replaced by ext (".html"), or ext appended
    // when it has none; for an unnamed document "New Text Document" with ext.
    static QString proposedFileName(const QString &documentFileName, const QString &ext);
    // "Description|masks|..." as the file dialog's "Description (masks);;..." filter list.
    static QString dialogFilter(const QString &filter);

private:
    void exportAs(TSynCustomExporter *exporter, const QString &ext, const QString &filter);

    TMForm *m_form;
    QAction *m_html = nullptr;
    QAction *m_rtf = nullptr;
};
