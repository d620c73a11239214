/*
 * Runs the options dialog on a copy of the source editor's settings and, on OK, pushes that copy
 * to the given editors before saving it as the default file.
 */
#include "editor/options/editoroptionscommand.h"

#include "editor/options/editorconffile.h"
#include "editor/options/teditoroptionsdialog.h"
#include "editor/options/tsyneditoroptionscontainer.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "styles/etarnelerror.h"

#include <QCoreApplication>

bool ExecEditorOptions(QWidget *parent, TSynEdit *source, const QList<TSynEdit *> &editors)
{
    if (!source)
        return false;
    TSynEditorOptionsContainer container;
    container.Assign(source);
    TEditorOptionsDialog dialog(parent);
    if (!dialog.Execute(&container))
        return false;
    for (TSynEdit *editor : editors)
        container.AssignTo(editor);
    // By now the editors already hold the new settings, so a failed save is only reported and the
    // result stays true.
    try {
        EditorConfFile::save(container);
    } catch (const ETarnelError &e) {
        DialogSeam::Message m;
        m.icon = QMessageBox::Critical;
        m.title = QCoreApplication::applicationName();
        m.text = e.message();
        DialogSeam::showMessage(parent, m);
    }
    return true;
}
