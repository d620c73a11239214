#pragma once

class TMForm;

// Gives every main window created afterwards its links to the maker's pages and its update
// check at start-up. A headless run (offscreen or minimal platform) checks only when
// TARNEL_UPDATE_URL names a server.
class TUpdateCheckInstaller
{
public:
    static void install();
    static void attach(TMForm *form);
};
