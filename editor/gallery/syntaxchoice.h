#pragma once

#include <QString>

class TSynEdit;

// cbSyntaxPropertiesValidate: the syntax box's value put on the active document's two editors.
// A friendly language name (any letter case) gives both editors that highlighter and, for a
// document with a file name, records it for the file's extension; any other text (the empty
// one included) leaves both editors without highlighter and stores nothing.
// overrideFile: empty for the user's own override file. Errors of the store are thrown.
void ApplySyntaxChoice(const QString &name, TSynEdit *editor, TSynEdit *splitEditor, const QString &fileName,
                       const QString &overrideFile = QString());
