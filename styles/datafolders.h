#pragma once

#include <QString>

// The two folders both programs keep their files in, each created (with its parents) at every call
// and returned without a trailing separator. The bases can be redirected with the environment
// variables TARNEL_USER_DATA_DIR and TARNEL_COMMON_DATA_DIR; "kavrel/Tarnel!" is always appended.

// Per-user folder: editor options, last used style, last session, recent documents, page templates.
QString GetUserDataFolder();
// All-users folder: the style files "*.ustyle".
QString GetCommonDataFolder();
