/*
 * Moves one math channel between memory and its section of the settings document. Loading hands
 * the caller's present values to the reader as defaults, so an incomplete section changes just the
 * keys it holds. The loader that takes a file name opens the document and passes it to the other
 * one. Saving shares WriteChannelKeys with the scope channels, so the display key names read here
 * must stay equal to those written there.
 */
#include "app/settings/mathsettings.h"

#include "app/settings/settingsfile.h"
#include "base/inifile.h"

QString MathSection(int m) { return QStringLiteral("Math %1").arg(m + 1); }

bool LoadMathChannel(const TIniFile& ini, int m, TMathDefinition& d, TChannelSettings& c) {
    const QString s = MathSection(m);
    if (!ini.SectionExists(s)) return false;
    c.FName = ini.ReadString(s, QStringLiteral("Name"), c.FName);
    c.FDisplay = ini.ReadBool(s, QStringLiteral("Display"), c.FDisplay);
    c.FScale = ini.ReadFloat(s, QStringLiteral("Scale"), c.FScale);
    c.FScaleIndex = ini.ReadInteger(s, QStringLiteral("ScaleIndex"), c.FScaleIndex);
    c.FPosition = ini.ReadFloat(s, QStringLiteral("Position"), c.FPosition);
    const int color = ini.ReadInteger(s, QStringLiteral("Color"), static_cast<int>(c.FColor));
    // Tested while still signed: -1 or 16777216 leaves the caller's colour in place, where a cast
    // first would turn -1 into a huge value.
    if (color >= 0 && color <= 0xFFFFFF) c.FColor = static_cast<uint32_t>(color);
    c.FDualIndex = ini.ReadInteger(s, QStringLiteral("DualIndex"), c.FDualIndex);
    c.FQuadIndex = ini.ReadInteger(s, QStringLiteral("QuadIndex"), c.FQuadIndex);
    d.Operation =
        static_cast<TMathOperation>(ini.ReadInteger(s, QStringLiteral("Operation"), d.Operation));
    d.SourceA = ini.ReadInteger(s, QStringLiteral("SourceA"), d.SourceA);
    d.SourceB = ini.ReadInteger(s, QStringLiteral("SourceB"), d.SourceB);
    d.K = ini.ReadFloat(s, QStringLiteral("K"), d.K);
    d.C = ini.ReadFloat(s, QStringLiteral("C"), d.C);
    d.Window = ini.ReadInteger(s, QStringLiteral("Window"), d.Window);
    d.Unit = ini.ReadString(s, QStringLiteral("Unit"), d.Unit);
    d.Factor = ini.ReadFloat(s, QStringLiteral("Factor"), d.Factor);
    // Comes after the last key, so the whole definition is corrected at once, including an
    // operation number cast above without a range test.
    d = d.Corrected();
    return true;
}

bool LoadMathChannel(const QString& fileName, int m, TMathDefinition& d, TChannelSettings& c) {
    TIniFile ini(fileName);
    // Leaves before d and c are touched, so the caller's values survive an unreadable file.
    if (!ini.FileExists() || !ini.Load()) return false;
    return LoadMathChannel(ini, m, d, c);
}

// Changes the document in memory; nothing reaches the disk until the caller saves it.
void SaveMathChannel(TIniFile& ini, int m, const TMathDefinition& d, const TChannelSettings& c) {
    const QString s = MathSection(m);
    WriteChannelKeys(ini, s, c);
    ini.WriteInteger(s, QStringLiteral("Operation"), d.Operation);
    ini.WriteInteger(s, QStringLiteral("SourceA"), d.SourceA);
    ini.WriteInteger(s, QStringLiteral("SourceB"), d.SourceB);
    ini.WriteFloat(s, QStringLiteral("K"), d.K);
    ini.WriteFloat(s, QStringLiteral("C"), d.C);
    ini.WriteInteger(s, QStringLiteral("Window"), d.Window);
    ini.WriteString(s, QStringLiteral("Unit"), d.Unit);
    ini.WriteFloat(s, QStringLiteral("Factor"), d.Factor);
}
