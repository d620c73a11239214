#pragma once

class TMForm;

// Puts the print page into the main window's backstage view, creates the page setup dialog
// for the run and connects the preview commands.
class TPrintInstaller
{
public:
    // Registers attach() as an extension of the main window (once).
    static void install();
    static void attach(TMForm *form);
};
