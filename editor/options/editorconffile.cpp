#include "editor/options/editorconffile.h"

#include "editor/options/tsyneditoroptionscontainer.h"
#include "styles/datafolders.h"
#include "styles/xmlproperties.h"

#include <QFileInfo>

namespace EditorConfFile {

QString path()
{
    return GetUserDataFolder() + QStringLiteral("/EditorConf.xml");
}

bool load(TSynEditorOptionsContainer &container)
{
    const QString file = path();
    if (!QFileInfo::exists(file))
        return false;
    // Read into a fresh container so that a bad value never leaves half the settings applied.
    TSynEditorOptionsContainer fresh;
    LoadFromXMLFile(&fresh, file);
    container.copyFrom(fresh);
    return true;
}

void save(const TSynEditorOptionsContainer &container)
{
    SaveToXMLFile(&container, path());
}

} // namespace EditorConfFile
