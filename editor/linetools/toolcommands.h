#pragma once

#include <QString>

class QAction;
class TMForm;

enum class ToolButton { Large, Small, None };

// The main window's action of that name, made with a button of the given kind in the ribbon
// group of that caption when no other part of the program has made it; never two actions of one
// name.
QAction *ToolAction(TMForm *form, const QString &name, const QString &caption, const QString &group,
                    ToolButton button = ToolButton::Large);
// True when a ribbon button of the main window shows the action.
bool HasToolButton(TMForm *form, QAction *action);

// Registers the export, line-tool and hash commands with every main window made from now on.
void InstallToolCommands();
// Binds them to one main window (what the registration does for each window).
void AttachToolCommands(TMForm *form);
