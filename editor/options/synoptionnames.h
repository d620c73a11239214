#pragma once

#include <QString>
#include <QStringList>

// What the options dialog shows instead of stored identifiers: a caption and a one-line hint per
// editor option (in bit order, as SynEditorOptionNames), a name per editor command and the text
// of a stored shortcut value.
const QStringList &SynEditorOptionCaptions();
const QStringList &SynEditorOptionHints();
// The editor component's own description of a command ("Move down one line" for 2300).
QString SynCommandName(int command);
// "Ctrl+Shift+Z" for 0x605A, in the platform's spelling; empty for 0 and for values with no key.
QString SynShortCutText(int shortCut);
