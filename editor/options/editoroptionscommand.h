#pragma once

#include <QList>

class QWidget;
class TSynEdit;

// The "Editor Options" command: the active document's main editor is edited in the options
// dialog; OK gives the result to every editor (each document's main editor, then its split
// editor) and writes "EditorConf.xml"; Cancel changes and writes nothing.
// Returns true when the dialog was confirmed. Errors go to the error box.
bool ExecEditorOptions(QWidget *parent, TSynEdit *source, const QList<TSynEdit *> &editors);
