#pragma once

#include <QString>

// The file a name leads to when it is opened: on Windows a shell link (".lnk", any letter case)
// becomes its target in short (8.3) form; elsewhere a symbolic link is followed to its final
// target. Any other name comes back unchanged. A link that cannot be resolved gives an empty name.
QString ResolveShellLink(const QString &fileName);
