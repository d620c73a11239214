#pragma once

#include <QString>

// The program's file version, major.minor.release.build ("1.0.16.56").
QString GetAppFileVersion();
