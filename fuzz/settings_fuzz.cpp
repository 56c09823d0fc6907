// The settings file reader: arbitrary bytes as the settings file.
//
// The file is read as the program reads it at start-up (LoadBaudRate, LoadChannelDefaults of the
// six channels, else their built-in records), saved as the program saves it on exit
// (SaveSettings) and read again. Checked:
// - every value loaded is one the display can use: a positive baud rate, a finite positive scale,
//   a finite position, indices inside their lists, a colour of at most 24 bits;
// - the save succeeds and reports nothing;
// - the values read back are the values saved (numbers to the 15 significant digits written), and
//   a second save and read changes nothing more;
// - every key the save does not write reads the same before and after, and every comment line
//   is still there.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/settings/builtinchannels.h"
#include "base/inifile.h"
#include "app/settings/settingsfile.h"
#include "base/errorreport.h"
#include "fuzzcheck.h"
#include "scratchfolder.h"

namespace {

const QString& SettingsPath() {
    static QTemporaryDir dir(ScratchFolder());
    static const QString path = dir.filePath(QStringLiteral("corvane-interface.ini"));
    FUZZ_CHECK(dir.isValid());
    return path;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The keys the save writes, by section.
bool WrittenBySave(const QString& section, const QString& key) {
    static const QStringList channelKeys = {"Name",     "Display", "Scale",     "ScaleIndex",
                                            "Position", "Color",   "DualIndex", "QuadIndex"};
    if (SameName(section, QStringLiteral("Programmer")))
        return SameName(key, QStringLiteral("S19FileName")) ||
               SameName(key, QStringLiteral("FirmwareFileName"));
    if (SameName(section, QStringLiteral("Comms")))
        return SameName(key, QStringLiteral("Baud Rate"));
    for (int n = 1; n <= ChannelCount; ++n)
        if (SameName(section, QStringLiteral("Channel %1").arg(n)))
            return channelKeys.contains(key, Qt::CaseInsensitive);
    return false;
}

// Every (section, key) of the document: "[name]" lines open sections, "key=value" lines below
// them are keys; comments start with ';' or '#'.
std::vector<std::pair<QString, QString>> Keys(const QString& text) {
    std::vector<std::pair<QString, QString>> keys;
    QString section;
    bool inSection = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const int close = trimmed.indexOf(QLatin1Char(']'));
            if (close >= 0) {
                section = trimmed.mid(1, close - 1).trimmed();
                inSection = true;
            }
            continue;
        }
        if (!inSection || trimmed.startsWith(QLatin1Char(';')) ||
            trimmed.startsWith(QLatin1Char('#')))
            continue;
        const int eq = trimmed.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = trimmed.left(eq).trimmed();
        if (!key.isEmpty()) keys.emplace_back(section, key);
    }
    return keys;
}

QStringList Comments(const QString& text) {
    QStringList comments;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            comments << trimmed;
    }
    return comments;
}

QString DocumentText(const QString& path) {
    TIniFile ini(path);
    FUZZ_CHECK(ini.Load());
    return ini.Text();
}

struct Loaded {
    int baudRate = 0;
    std::vector<TChannelSettings> channels;
};

// What the window does at start-up.
Loaded Load(const QString& path) {
    Loaded loaded;
    loaded.baudRate = LoadBaudRate(path);
    FUZZ_CHECK(loaded.baudRate > 0);
    for (int n = 1; n <= ChannelCount; ++n) {
        const TChannelSettings& builtIn = BuiltInChannelRecords()[static_cast<size_t>(n - 1)];
        TChannelSettings channel;
        if (!LoadChannelDefaults(channel, path, n, builtIn)) channel = builtIn;
        FUZZ_CHECK(std::isfinite(channel.FScale) && channel.FScale > 0.0);
        FUZZ_CHECK(channel.FScaleIndex >= 0 && channel.FScaleIndex < ScaleItemCount);
        FUZZ_CHECK(std::isfinite(channel.FPosition));
        FUZZ_CHECK(channel.FColor <= 0xFFFFFFu);
        FUZZ_CHECK(channel.FDualIndex >= 0 && channel.FDualIndex < DualGraphCount);
        FUZZ_CHECK(channel.FQuadIndex >= 0 && channel.FQuadIndex < QuadGraphCount);
        FUZZ_CHECK(!channel.FName.contains(QLatin1Char('\n')));
        loaded.channels.push_back(channel);
    }
    return loaded;
}

void Save(const QString& path, const Loaded& loaded) {
    QStringList errors;
    const ErrorReporter previous =
        SetErrorReporter([&errors](const QString& message) { errors << message; });
    const bool saved = SaveSettings(path, loaded.baudRate, loaded.channels);
    SetErrorReporter(previous);
    FUZZ_CHECK(saved);
    FUZZ_CHECK(errors.isEmpty());
}

// Equal to the 15 significant digits that the file keeps.
bool CloseEnough(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-14 * std::fmax(std::fabs(a), std::fabs(b));
}

void CheckSame(const Loaded& a, const Loaded& b, bool exact) {
    FUZZ_CHECK(a.baudRate == b.baudRate);
    for (size_t i = 0; i < a.channels.size(); ++i) {
        const TChannelSettings& x = a.channels[i];
        const TChannelSettings& y = b.channels[i];
        FUZZ_CHECK(x.FName == y.FName);
        FUZZ_CHECK(x.FDisplay == y.FDisplay);
        FUZZ_CHECK(exact ? x.FScale == y.FScale : CloseEnough(x.FScale, y.FScale));
        FUZZ_CHECK(exact ? x.FPosition == y.FPosition : CloseEnough(x.FPosition, y.FPosition));
        FUZZ_CHECK(x.FScaleIndex == y.FScaleIndex);
        FUZZ_CHECK(x.FColor == y.FColor);
        FUZZ_CHECK(x.FDualIndex == y.FDualIndex);
        FUZZ_CHECK(x.FQuadIndex == y.FQuadIndex);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = SettingsPath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }

    const QString before = DocumentText(path);
    TIniFile original(path);
    FUZZ_CHECK(original.Load());

    const Loaded first = Load(path);
    Save(path, first);
    const Loaded second = Load(path);
    CheckSame(first, second, false);
    Save(path, second);
    CheckSame(second, Load(path), true);

    TIniFile saved(path);
    FUZZ_CHECK(saved.Load());
    for (const auto& [section, key] : Keys(before)) {
        if (WrittenBySave(section, key)) continue;
        FUZZ_CHECK(saved.ReadString(section, key, QStringLiteral("<missing>")) ==
                   original.ReadString(section, key, QStringLiteral("<missing>")));
    }
    QStringList savedComments = Comments(saved.Text());
    for (const QString& comment : Comments(before)) FUZZ_CHECK(savedComments.removeOne(comment));
    return 0;
}
