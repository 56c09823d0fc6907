#pragma once

#include <QString>

#include "base/channelsettings.h"
#include "base/mathdefinition.h"

class TIniFile;

// The math channels M1 and M2 in the settings file: sections "Math 1" and "Math 2", each with the
// eight display keys of a channel section ("Name" .. "QuadIndex") and the definition's keys
// "Operation", "SourceA", "SourceB", "K", "C", "Window", "Unit", "Factor". The channel sections
// are not touched.

inline constexpr int MathSectionCount = 2;
QString MathSection(int m);  // m = 0 or 1: "Math 1", "Math 2"

// Reads the section of math channel m into definition and channel and returns true; false (nothing
// read) when the file or the section is missing. A key that is missing or not of its type keeps the
// value passed in; a definition value out of its range takes the built-in one.
bool LoadMathChannel(const TIniFile& ini, int m, TMathDefinition& definition,
                     TChannelSettings& channel);
bool LoadMathChannel(const QString& fileName, int m, TMathDefinition& definition,
                     TChannelSettings& channel);
// Writes the section of math channel m into the document.
void SaveMathChannel(TIniFile& ini, int m, const TMathDefinition& definition,
                     const TChannelSettings& channel);
