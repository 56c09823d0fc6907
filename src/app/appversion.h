#pragma once

#include <QString>

// The program's version, three numbers: 1.5.0.
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 5;
inline constexpr int VersionRelease = 0;

// The three numbers in the general number format, joined with ".".
QString VersionText();
