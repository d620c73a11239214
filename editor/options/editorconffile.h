#pragma once

#include <QString>

class TSynEditorOptionsContainer;

// "EditorConf.xml" in the per-user data folder: the editor options every new document takes.
namespace EditorConfFile {

QString path();
// Reads the file into container; false when there is no file. A file that cannot be read or
// holds an invalid value throws (EFileError, EXmlPropertyError) and leaves container unchanged.
bool load(TSynEditorOptionsContainer &container);
// Replaces the file with container's settings; throws EFileError when it cannot be written.
void save(const TSynEditorOptionsContainer &container);

} // namespace EditorConfFile
