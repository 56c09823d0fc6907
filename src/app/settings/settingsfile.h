#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/settings/windowplacement.h"
#include "base/channelsettings.h"

class TIniFile;

// The program's settings file: the line speed in "Comms", two empty "Programmer" keys, and the
// display settings of the six scope channels in "Channel 1" .. "Channel 6".

inline constexpr int DefaultBaudRate = 115200;
inline constexpr int ChannelCount = 6;
// Sizes of the lists that the stored channel indices select from.
inline constexpr int ScaleItemCount = 11;
inline constexpr int DualGraphCount = 2;
inline constexpr int QuadGraphCount = 4;

// The desktop entry that an installation puts in <prefix>/share/applications while the program
// goes to <prefix>/bin.
inline constexpr char DesktopEntryName[] = "corvane-interface.desktop";

// True when the program at exePath is an installed copy: <its folder>/../share/applications holds
// the file DesktopEntryName. Only the files on disk count, so an installation under any prefix is
// recognised, and a program run from the build folder is not.
bool IsInstalledProgram(const QString& exePath);

// The settings file of the program at exePath, named after it with ".ini" for its extension.
// An installed program keeps it in configDir (the per-user configuration folder). Any other copy
// keeps it beside itself when its folder can be written, otherwise in configDir as well.
QString SettingsFileName(const QString& exePath, const QString& configDir);

// Reads the section of channel n (1..6) into channel and returns true. Returns false when the
// file does not exist (nothing read) or has no such section (only FName set, to "Ch " + n); the
// caller then takes its whole built-in record. A key that is missing or not of its type takes its
// default (Display false, Scale 0, ScaleIndex 0, Position 0, Color 255, DualIndex 0, QuadIndex 0);
// a value the display cannot use (a scale of 0 or below, an index outside its list, a colour
// beyond 24 bits) takes the value of builtIn instead.
bool LoadChannelDefaults(TChannelSettings& channel, const QString& fileName, int n,
                         const TChannelSettings& builtIn);

// Writes the eight values of channel n into the document, in the order Name, Display, Scale,
// ScaleIndex, Position, Color, DualIndex, QuadIndex.
void SaveChannelDefaults(TIniFile& ini, const TChannelSettings& channel, int n);
// The same eight keys in that order, into any section.
void WriteChannelKeys(TIniFile& ini, const QString& section, const TChannelSettings& channel);
// The same on the file: reads it, writes the section and saves. A failure is reported (see
// SaveSettings) and returns false.
bool SaveChannelDefaults(const TChannelSettings& channel, const QString& fileName, int n);

// "Baud Rate" of "Comms"; 115200 when the file, the key or a usable (positive) value is missing.
int LoadBaudRate(const QString& fileName);
// The BaudRateComboBox item selected after loading: "9600" (2) for 9600, "38400" (5) for 38400,
// otherwise "115200" (6). The item of any other rate is selected once a port is open.
int BaudRateItemAfterLoad(int baudRate);

// Writes "Programmer" (S19FileName, FirmwareFileName, both empty), "Comms" (Baud Rate), one
// section per channel, numbered from 1, and "Window" when a placement is given, in one save. Keys
// and sections it does not write keep their lines. A failure shows one error message naming the
// file and returns false; the file is then unchanged. writeMore, when given, writes further
// sections (the math channels) into the same save.
bool SaveSettings(const QString& fileName, int baudRate,
                  const std::vector<TChannelSettings>& channels,
                  const std::optional<TWindowPlacement>& window = std::nullopt,
                  const std::function<void(TIniFile&)>& writeMore = nullptr);
