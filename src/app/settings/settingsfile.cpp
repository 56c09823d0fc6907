/*
 * Chooses where the settings file lies and moves the line speed and channel settings between it
 * and memory. Loading replaces unusable values with built-in ones, so callers need no range checks
 * on scale, colour or indices. Saving to a file name runs in three steps: OpenForSave reads the
 * existing document, the writers change their keys in it, and Commit puts it back. Both ends
 * report their own failures, so callers pass on false without a second message.
 */
#include "app/settings/settingsfile.h"

#include <QDir>
#include <QFileInfo>

#include "base/errorreport.h"
#include "base/inifile.h"

namespace {

const QString CommsSection = QStringLiteral("Comms");
const QString BaudRateKey = QStringLiteral("Baud Rate");
const QString ProgrammerSection = QStringLiteral("Programmer");

QString ChannelSection(int n) { return QStringLiteral("Channel %1").arg(n); }

// The upper bound is exclusive: with a count of 11, index 10 is kept, while 11 and -1 give
// builtIn.
int IndexInRange(int value, int count, int builtIn) {
    return value >= 0 && value < count ? value : builtIn;
}

void ReportSaveFailure(const QString& fileName, const QString& reason) {
    ReportError(QStringLiteral("The settings could not be saved to %1.\n%2")
                    .arg(QDir::toNativeSeparators(fileName), reason));
}

// Loads the file for a change. A file that exists but cannot be read is not overwritten.
bool OpenForSave(TIniFile& ini) {
    const QString folder = QFileInfo(ini.FileName()).absolutePath();
    if (!QDir().mkpath(folder)) {
        ReportSaveFailure(ini.FileName(), QStringLiteral("The folder %1 cannot be created.")
                                              .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    // The old content has to be in the document before the first write; saving without it would
    // lose the keys and sections that other code owns.
    if (!ini.Load()) {
        ReportSaveFailure(ini.FileName(), ini.ErrorString());
        return false;
    }
    return true;
}

bool Commit(TIniFile& ini) {
    if (ini.Save()) return true;
    ReportSaveFailure(ini.FileName(), ini.ErrorString());
    return false;
}

}  // namespace

bool IsInstalledProgram(const QString& exePath) {
    const QDir programFolder = QFileInfo(exePath).absoluteDir();
    // For /opt/demo/bin/prog this tests /opt/demo/bin/../share/applications; a folder bearing the
    // entry's name does not count.
    const QFileInfo entry(programFolder.filePath(QStringLiteral("../share/applications/") +
                                                 QLatin1String(DesktopEntryName)));
    return entry.isFile();
}

QString SettingsFileName(const QString& exePath, const QString& configDir) {
    const QFileInfo exe(exePath);
    // Only the last suffix is dropped: "scope.exe" gives "scope.ini", and "scope.v2.exe" gives
    // "scope.v2.ini".
    const QString name = exe.completeBaseName() + QStringLiteral(".ini");
    const QFileInfo folder(exe.absolutePath());
    // The installed test is needed besides the write test: an administrator may be able to write
    // to the program folder, yet the settings still belong in configDir.
    if (!IsInstalledProgram(exePath) && folder.isDir() && folder.isWritable())
        return QDir(exe.absolutePath()).filePath(name);
    return QDir(configDir).filePath(name);
}

bool LoadChannelDefaults(TChannelSettings& channel, const QString& fileName, int n,
                         const TChannelSettings& builtIn) {
    TIniFile ini(fileName);
    if (!ini.FileExists()) return false;
    ini.Load();
    const QString section = ChannelSection(n);
    // Read ahead of the section test so that the name is set even when the function then returns
    // false.
    channel.FName = ini.ReadString(section, QStringLiteral("Name"), QStringLiteral("Ch %1").arg(n));
    if (!ini.SectionExists(section)) return false;

    channel.FDisplay = ini.ReadBool(section, QStringLiteral("Display"), false);
    const double scale = ini.ReadFloat(section, QStringLiteral("Scale"), 0.0);
    // A missing or zero Scale arrives here as 0.0 and so ends as the built-in scale; a NaN fails
    // the comparison too.
    channel.FScale = scale > 0.0 ? scale : builtIn.FScale;
    channel.FScaleIndex = IndexInRange(ini.ReadInteger(section, QStringLiteral("ScaleIndex"), 0),
                                       ScaleItemCount, builtIn.FScaleIndex);
    channel.FPosition = ini.ReadFloat(section, QStringLiteral("Position"), 0.0);
    const int color = ini.ReadInteger(section, QStringLiteral("Color"), 255);
    // A missing key gives 255, which passes; 16777216 is one past 24 bits and gives the built-in
    // colour.
    channel.FColor =
        color >= 0 && color <= 0xFFFFFF ? static_cast<uint32_t>(color) : builtIn.FColor;
    channel.FDualIndex = IndexInRange(ini.ReadInteger(section, QStringLiteral("DualIndex"), 0),
                                      DualGraphCount, builtIn.FDualIndex);
    channel.FQuadIndex = IndexInRange(ini.ReadInteger(section, QStringLiteral("QuadIndex"), 0),
                                      QuadGraphCount, builtIn.FQuadIndex);
    return true;
}

void SaveChannelDefaults(TIniFile& ini, const TChannelSettings& channel, int n) {
    WriteChannelKeys(ini, ChannelSection(n), channel);
}

// The key names are the file format: LoadChannelDefaults and LoadMathChannel read the same ones,
// so a rename here must be made in both.
void WriteChannelKeys(TIniFile& ini, const QString& section, const TChannelSettings& channel) {
    ini.WriteString(section, QStringLiteral("Name"), channel.FName);
    ini.WriteBool(section, QStringLiteral("Display"), channel.FDisplay);
    ini.WriteFloat(section, QStringLiteral("Scale"), channel.FScale);
    ini.WriteInteger(section, QStringLiteral("ScaleIndex"), channel.FScaleIndex);
    ini.WriteFloat(section, QStringLiteral("Position"), channel.FPosition);
    ini.WriteInteger(section, QStringLiteral("Color"), static_cast<int>(channel.FColor));
    ini.WriteInteger(section, QStringLiteral("DualIndex"), channel.FDualIndex);
    ini.WriteInteger(section, QStringLiteral("QuadIndex"), channel.FQuadIndex);
}

bool SaveChannelDefaults(const TChannelSettings& channel, const QString& fileName, int n) {
    TIniFile ini(fileName);
    if (!OpenForSave(ini)) return false;
    SaveChannelDefaults(ini, channel, n);
    return Commit(ini);
}

int LoadBaudRate(const QString& fileName) {
    TIniFile ini(fileName);
    ini.Load();
    const int rate = ini.ReadInteger(CommsSection, BaudRateKey, DefaultBaudRate);
    // A stored 0 or -9600 is present and readable, so the read default does not catch it; this
    // test does.
    return rate > 0 ? rate : DefaultBaudRate;
}

// The results are positions in the box's list and must change with it; 57600, for example, gives 6
// here.
int BaudRateItemAfterLoad(int baudRate) {
    if (baudRate == 9600) return 2;
    if (baudRate == 38400) return 5;
    return 6;
}

bool SaveSettings(const QString& fileName, int baudRate,
                  const std::vector<TChannelSettings>& channels,
                  const std::optional<TWindowPlacement>& window,
                  const std::function<void(TIniFile&)>& writeMore) {
    TIniFile ini(fileName);
    if (!OpenForSave(ini)) return false;
    ini.WriteString(ProgrammerSection, QStringLiteral("S19FileName"), QString());
    ini.WriteString(ProgrammerSection, QStringLiteral("FirmwareFileName"), QString());
    ini.WriteInteger(CommsSection, BaudRateKey, baudRate);
    // Index 0 goes to "Channel 1". A shorter list leaves the later sections as they were in the
    // file.
    for (size_t i = 0; i < channels.size(); ++i)
        SaveChannelDefaults(ini, channels[i], static_cast<int>(i) + 1);
    if (window) SaveWindowPlacement(ini, *window);
    // Has to run before Commit, so that the extra sections share the one save and its single error
    // message.
    if (writeMore) writeMore(ini);
    return Commit(ini);
}
