#pragma once

class TMForm;

// Hooks find in files into the main window: the "Find in Files" command opens the window with
// the active document's file name when it has one, and found files open through the main window.
class TFindFilesCommand
{
public:
    // Registers attach() as an extension of every main window created afterwards.
    static void install();
    static void attach(TMForm *form);
};
