/*
 * Adds the RTF and HTML export actions to the main form and runs them. Each trigger goes through
 * RunGuarded, so a thrown exception lands in the error box. The actions are re-enabled whenever
 * the active subwindow or the active child changes. An export fills the shared save-dialog
 * settings and asks for a path. It then feeds the active editor's lines and highlighter to the
 * shared exporter from GenDM and writes that exporter's buffer.
 */
#include "editor/export/texportcommands.h"

#include "editor/commands/componentnames.h"
#include "editor/errorbox.h"
#include "editor/linetools/tlinetools.h"
#include "editor/linetools/toolcommands.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "styles/highlight/export/tsavedialogsettings.h"
#include "styles/highlight/export/tsynexporterhtml.h"
#include "styles/highlight/export/tsynexporterrtf.h"
#include "styles/filenames.h"
#include "styles/highlight/tgendm.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

TExportCommands::TExportCommands(TMForm *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("ExportCommands"));
    m_rtf = ToolAction(form, Names::actExpRTF, QStringLiteral("As RTF"), Names::Group::Export);
    m_html = ToolAction(form, Names::actExpHTML, QStringLiteral("As HTML"), Names::Group::Export);
    connect(m_rtf, &QAction::triggered, this, [this] { RunGuarded(m_form, [this] { actExpRTFExecute(); }); });
    connect(m_html, &QAction::triggered, this, [this] { RunGuarded(m_form, [this] { actExpHTMLExecute(); }); });
    connect(form->mdiArea(), &QMdiArea::subWindowActivated, this, &TExportCommands::updateActions);
    connect(form, &TMForm::activeChildChanged, this, &TExportCommands::updateActions);
    // Sets the first state; no signal has fired yet while the form is being built.
    updateActions();
}

void TExportCommands::updateActions()
{
    const bool open = m_form->ActiveChild() != nullptr;
    m_rtf->setEnabled(open);
    m_html->setEnabled(open);
}

QString TExportCommands::proposedFileName(const QString &documentFileName, const QString &ext)
{
    const QString name = documentFileName.isEmpty() ? QStringLiteral("New Text Document.txt") : documentFileName;
    // The extension starts at the last dot after the last folder separator.
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (c == u'.')
            return name.left(i) + ext;
        // Meeting a separator before any dot means the name has no extension: "docs.v2/readme"
        // becomes "docs.v2/readme.html", while "notes.txt" becomes "notes.html".
        if (IsPathDelimiter(c))
            break;
    }
    return name + ext;
}

QString TExportCommands::dialogFilter(const QString &filter)
{
    // The descriptions name their masks already ("HTML Files (*.html, *.htm)"); the dialog shows
    // them once, in the form it reads.
    return DialogSeam::openFilter(filter);
}

void TExportCommands::actExpHTMLExecute()
{
    exportAs(GenDM ? GenDM->ExpHTML : nullptr, QStringLiteral(".html"),
             QStringLiteral("HTML Files (*.html, *.htm)|*.html;*.htm|"));
}

void TExportCommands::actExpRTFExecute()
{
    exportAs(GenDM ? GenDM->ExpRTF : nullptr, QStringLiteral(".rtf"), QStringLiteral("Rich-Text Files (*.rtf)|*.rtf|"));
}

void TExportCommands::exportAs(TSynCustomExporter *exporter, const QString &ext, const QString &filter)
{
    TChildForm *child = m_form->ActiveChild();
    // GenDM may be absent; a missing exporter or dialog stops the command quietly, with no
    // message.
    if (!child || !exporter || !GenDM || !GenDM->SaveDlg)
        return;
    TSaveDialogSettings *dlg = GenDM->SaveDlg;
    // The dialog settings are shared; they are filled here, and the chosen path is kept in
    // FileName afterwards.
    dlg->DefaultExt = ext;
    dlg->Filter = filter;
    dlg->FileName = proposedFileName(child->FileName(), ext);

    DialogSeam::FileRequest request;
    request.caption = dlg->Title;
    request.directory = dlg->FileName;
    request.filter = dialogFilter(dlg->Filter);
    // The dialog wants the suffix without its dot: ".html" becomes "html".
    request.defaultSuffix = dlg->DefaultExt.mid(1);
    request.overwritePrompt = dlg->OverwritePrompt;
    const QString path = DialogSeam::getSaveFileName(m_form, request);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    dlg->FileName = path;

    exporter->setHighlighter(child->Editor->Highlighter());
    exporter->setTitle(QFileInfo(path).fileName());
    exporter->ExportAll(TLineTools::linesOf(child->Editor));
    // Without a highlighter or text the exporter stops silently and nothing is written.
    if (!exporter->buffer().isEmpty())
        exporter->SaveToFile(path);
    // The exporter is shared through GenDM, so its buffer is emptied for the next export.
    exporter->Clear();
}
