/*
 * Checks that math channels survive a trip through the settings file and that its other sections
 * stay as they were. Each test works on an ini file in a temporary folder. SaveSettings writes the
 * ordinary sections, then runs a callback that adds the math sections, and LoadMathChannel reads
 * one back by index. The index counts from 0 and the section names from 1, so index 0 is [Math 1].
 */
#include "app/settings/mathsettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/settings/builtinchannels.h"
#include "base/inifile.h"
#include "app/settings/settingsfile.h"
#include "support/textfiles.h"

namespace {

// K, C and Window keep the type's defaults, which the saved text below shows as K=1, C=0 and
// Window=10.
TMathDefinition Power() {
    TMathDefinition d;
    d.Operation = moProduct;
    d.SourceA = 0;
    d.SourceB = 4;
    d.Unit = QStringLiteral("mW");
    d.Factor = 0.25;
    return d;
}

TChannelSettings Shown(const QString& name) {
    TChannelSettings c;
    c.FName = name;
    c.FDisplay = true;
    c.FScale = 0.5;
    c.FScaleIndex = 7;
    c.FPosition = -1.5;
    // The file holds colours in decimal, so this is saved as Color=1193046.
    c.FColor = 0x123456;
    c.FDualIndex = 0;
    c.FQuadIndex = 2;
    return c;
}

}  // namespace

// The math channels go in sections of their own, after the sections the file always had, which
// keep every line they had.
TEST(MathSettings, SectionsOfTheirOwnLoadBackAndLeaveTheChannelSectionsAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("corvane-interface.ini");
    ASSERT_TRUE(SaveSettings(path, 115200, BuiltInChannelRecords()));
    // The second save passes the same rate and channels, so this text must come back as an
    // unbroken prefix.
    const QString before = ReadText(path);

    TMathDefinition average;
    average.Operation = moMovingAverage;
    average.SourceA = 3;
    average.Window = 25;
    average.Unit = QString();
    ASSERT_TRUE(
        SaveSettings(path, 115200, BuiltInChannelRecords(), std::nullopt, [&](TIniFile& ini) {
            SaveMathChannel(ini, 0, Power(), Shown("Power"));
            SaveMathChannel(ini, 1, average, Shown("Smooth"));
        }));
    const QString after = ReadText(path);
    EXPECT_TRUE(after.startsWith(before)) << after.toStdString();
    EXPECT_TRUE(
        after.contains("[Math 1]\nName=Power\nDisplay=1\nScale=0.5\nScaleIndex=7\n"
                       "Position=-1.5\nColor=1193046\nDualIndex=0\nQuadIndex=2\n"
                       "Operation=2\nSourceA=0\nSourceB=4\nK=1\nC=0\nWindow=10\n"
                       "Unit=mW\nFactor=0.25\n"))
        << after.toStdString();

    TMathDefinition d;
    TChannelSettings c;
    ASSERT_TRUE(LoadMathChannel(path, 0, d, c));
    EXPECT_EQ(d, Power());
    EXPECT_EQ(c.FName, "Power");
    EXPECT_EQ(c.FScale, 0.5);
    EXPECT_EQ(c.FColor, 0x123456u);
    EXPECT_EQ(c.FQuadIndex, 2);
    ASSERT_TRUE(LoadMathChannel(path, 1, d, c));
    EXPECT_EQ(d, average);
    EXPECT_EQ(c.FName, "Smooth");
}

TEST(MathSettings, MissingSectionsReadNothingAndOddValuesAreMended) {
    QTemporaryDir dir;
    const QString path = dir.filePath("corvane-interface.ini");
    TMathDefinition d = Power();
    TChannelSettings c = Shown("kept");
    EXPECT_FALSE(LoadMathChannel(path, 0, d, c)) << "no file";
    WriteText(path,
              "[Channel 1]\nName=In 1\n[Math 2]\nOperation=99\nSourceA=7\nWindow=0\n"
              "Unit=mA\nK=x\n");
    EXPECT_FALSE(LoadMathChannel(path, 0, d, c)) << "no section";
    // A failed load must leave both outputs as they were, so the caller's values stand.
    EXPECT_EQ(d, Power());
    EXPECT_EQ(c.FName, "kept");
    TMathDefinition e;
    ASSERT_TRUE(LoadMathChannel(path, 1, e, c));
    // Operation 99, source 7 and window 0 are out of range and K=x is no number, so each falls
    // back by itself, while the valid Unit is still read.
    EXPECT_EQ(e.Operation, moDifference);
    EXPECT_EQ(e.SourceA, 0);
    EXPECT_EQ(e.Window, 10);
    EXPECT_EQ(e.K, 1.0);
    EXPECT_EQ(e.Unit, "mA");
}
