#pragma once

// Adds the program's parts to every main window made from now on (styles, find in files, the
// update check, the line tools, printing, recent documents), in the order their ribbon items
// appear. Runs once; later calls do nothing.
void InstallProgramExtensions();
