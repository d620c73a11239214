#pragma once

#include <QString>

#include <optional>

// What the enabled states of the commands depend on: whether a document is open and what its
// main and current editors report.
struct TCommandState
{
    bool documentOpen = false;
    bool mainModified = false;  // the active document's main editor is modified
    bool canPaste = false;      // of the current editor
    bool selAvail = false;
    bool canUndo = false;
    bool canRedo = false;
};

// The enabling rules of the main window's commands, toggles and syntax box as a pure function.
class TCommandEnabling
{
public:
    // The enabled state of a component by name; nothing for a name whose state another part of
    // the program decides (export, line tools, printing) or that is unknown.
    static std::optional<bool> enabled(const QString &name, const TCommandState &state);
    // True for the commands without an Update handler: always enabled.
    static bool isAlwaysEnabled(const QString &name);
};
