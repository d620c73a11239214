#pragma once

class TBackstageHandler;
class TMForm;
class TRecentDocumentsController;

// Gives the main window its recent lists ("RecentDocuments.ini" of the per-user data folder, read
// at creation and written when the window goes), feeds them with the files the documents report,
// and fills the Open and Save As tabs of its backstage view.
class TRecentInstaller
{
public:
    // Registers attach() as an extension of the main window (once).
    static void install();
    static void attach(TMForm *form);

    static TRecentDocumentsController *controller(const TMForm *form);
    static TBackstageHandler *handler(const TMForm *form);
};
