/*
 * Checks how the program reads, mends, saves and places its settings file. Most tests use a
 * fixture that owns a temporary folder and a path in it: they write a file there, load it as the
 * window does, save, and compare the text or the reloaded values. An error recorder stands in for
 * the reporter during saves, so a test can count the messages. Tables of cases cover odd values,
 * file locations and unusual files, and one test runs this program again under other locales. The
 * last test exercises the ini class on text in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/settings/builtinchannels.h"
#include "app/settings/settingsfile.h"
#include "base/errorreport.h"
#include "base/inifile.h"
#include "support/faultysavetarget.h"
#include "support/textfiles.h"

namespace {

// Collects error messages instead of showing boxes.
struct ErrorRecorder {
    QStringList messages;
    // The reporter in force before this one, put back by the destructor so that later tests don't
    // call into a dead recorder.
    ErrorReporter previous;
    ErrorRecorder() {
        // The lambda holds this object's address, so a recorder must stay where it was built; a
        // copy would leave messages going to the first one.
        previous = SetErrorReporter([this](const QString& m) { messages << m; });
    }
    // Recorders that overlap must end in reverse order of their making, as local variables do, or
    // the wrong reporter is put back.
    ~ErrorRecorder() { SetErrorReporter(previous); }
};

class SettingsFile : public ::testing::Test {
protected:
    // Made anew for each test and removed with its contents when the fixture is destroyed, so no
    // test sees another's file.
    QTemporaryDir dir;
    QString path;
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // path in a folder that doesn't exist.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("corvane-interface.ini"));
    }

    // What the window does at start-up for channel n (1..6): the loader, else the built-in record.
    TChannelSettings LoadChannel(int n) {
        // Channels count from 1 and the records from 0, so channel 5 takes record 4, "Out 1".
        const TChannelSettings& builtIn = BuiltInChannelRecords()[n - 1];
        TChannelSettings channel;
        // The whole record is replaced on failure, because the loader may already have changed it:
        // with a file but no section it sets the name to "Ch n".
        if (!LoadChannelDefaults(channel, path, n, builtIn)) channel = builtIn;
        return channel;
    }
};

// The exact text of a first save: one blank line between sections, none at the end, and colours in
// decimal, so 32768 is 0x008000. Key order counts too, as the test compares the text whole.
const char* const NewFileText =
    "[Programmer]\n"
    "S19FileName=\n"
    "FirmwareFileName=\n"
    "\n"
    "[Comms]\n"
    "Baud Rate=115200\n"
    "\n"
    "[Channel 1]\nName=In 1\nDisplay=1\nScale=2\nScaleIndex=9\nPosition=0\nColor=32768\n"
    "DualIndex=0\nQuadIndex=0\n"
    "\n"
    "[Channel 2]\nName=In 2\nDisplay=0\nScale=2\nScaleIndex=9\nPosition=0\nColor=16711680\n"
    "DualIndex=0\nQuadIndex=1\n"
    "\n"
    "[Channel 3]\nName=In 3\nDisplay=0\nScale=2\nScaleIndex=9\nPosition=0\nColor=16711935\n"
    "DualIndex=0\nQuadIndex=2\n"
    "\n"
    "[Channel 4]\nName=In 4\nDisplay=0\nScale=2\nScaleIndex=9\nPosition=0\nColor=65535\n"
    "DualIndex=0\nQuadIndex=2\n"
    "\n"
    "[Channel 5]\nName=Out 1\nDisplay=1\nScale=2\nScaleIndex=9\nPosition=0\nColor=255\n"
    "DualIndex=1\nQuadIndex=3\n"
    "\n"
    "[Channel 6]\nName=Out 2\nDisplay=0\nScale=2\nScaleIndex=9\nPosition=0\nColor=16776960\n"
    "DualIndex=1\nQuadIndex=3\n";

// Without a file the loader refuses and leaves its output alone, even the name. That differs from
// a file that lacks the section, where the name is set before the loader returns false.
TEST_F(SettingsFile, NoFileGivesBuiltInsAndTheFirstSaveWritesEverySection) {
    TChannelSettings untouched;
    untouched.FName = QStringLiteral("unchanged");
    for (int n = 1; n <= ChannelCount; ++n) {
        TChannelSettings channel = untouched;
        EXPECT_FALSE(LoadChannelDefaults(channel, path, n, BuiltInChannelRecords()[n - 1]));
        EXPECT_EQ(channel.FName, QStringLiteral("unchanged")) << "nothing is read without a file";
    }
    QStringList names;
    for (int n = 1; n <= ChannelCount; ++n) names << LoadChannel(n).FName;
    EXPECT_EQ(names, QStringList({"In 1", "In 2", "In 3", "In 4", "Out 1", "Out 2"}));
    EXPECT_EQ(LoadBaudRate(path), 115200);
    // This has to come before the save below, which creates the file.
    EXPECT_FALSE(QFileInfo::exists(path)) << "loading creates no file";

    ErrorRecorder errors;
    ASSERT_TRUE(SaveSettings(path, 115200, BuiltInChannelRecords()));
    EXPECT_EQ(ReadText(path), QString::fromLatin1(NewFileText));
    EXPECT_TRUE(errors.messages.isEmpty());
}

// Shows the two levels of fallback. In a section that exists, a missing key takes the key's own
// default; the built-in record comes in for a whole missing section, or where the key's default
// can't be used.
TEST_F(SettingsFile, OnlyChannelTwoNamedProbe) {
    WriteText(path, QStringLiteral("[Channel 2]\nName=Probe\n"));
    TChannelSettings probe;
    ASSERT_TRUE(LoadChannelDefaults(probe, path, 2, BuiltInChannelRecords()[1]));
    EXPECT_EQ(probe.FName, QStringLiteral("Probe"));
    EXPECT_FALSE(probe.FDisplay);
    // The key's default is 255, though the built-in colour of channel 2 is 16711680.
    EXPECT_EQ(probe.FColor, 255u);
    EXPECT_EQ(probe.FScaleIndex, 0);
    EXPECT_EQ(probe.FDualIndex, 0);
    EXPECT_EQ(probe.FQuadIndex, 0);
    EXPECT_EQ(probe.FPosition, 0.0);
    // The key default of 0 would divide by zero; the channel keeps its built-in scale.
    EXPECT_EQ(probe.FScale, 2.0);

    // These channels have no section although the file exists, so the loader returns false and the
    // built-in values come from LoadChannel.
    for (int n : {1, 3, 4, 5, 6}) {
        const TChannelSettings& builtIn = BuiltInChannelRecords()[n - 1];
        TChannelSettings other;
        EXPECT_FALSE(LoadChannelDefaults(other, path, n, builtIn));
        EXPECT_EQ(other.FName, QStringLiteral("Ch %1").arg(n))
            << "the loader names it; the caller replaces it";
        const TChannelSettings loaded = LoadChannel(n);
        EXPECT_EQ(loaded.FName, builtIn.FName);
        EXPECT_EQ(loaded.FColor, builtIn.FColor);
        EXPECT_EQ(loaded.FDisplay, builtIn.FDisplay);
    }
}

TEST_F(SettingsFile, SectionWithoutNameIsNamedByItsNumber) {
    WriteText(path, QStringLiteral("[Channel 3]\nDisplay=1\n"));
    TChannelSettings channel;
    // One key is enough for the section to count as present. The missing name becomes "Ch 3", not
    // the built-in "In 3".
    ASSERT_TRUE(LoadChannelDefaults(channel, path, 3, BuiltInChannelRecords()[2]));
    EXPECT_EQ(channel.FName, QStringLiteral("Ch 3"));
    EXPECT_TRUE(channel.FDisplay);
}

struct KeyCase {
    const char* line;  // one line of section "[Channel 1]"
    // Expected fields, compared as text so a table can hold them all.
    const char* field;
    // Written as FieldText prints it: numbers as QString::number gives them, flags as "true" or
    // "false".
    const char* expected;
};

// Turns one field into text so that a single comparison serves all rows of the tables. A field
// text that matches none of the tests below gives the channel's name, which is how the "Name" rows
// work.
QString FieldText(const TChannelSettings& c, const QString& field) {
    if (field == "Display") return c.FDisplay ? "true" : "false";
    // Six significant digits in the shorter of the plain and exponent forms, so 1e308 in the file
    // is expected as "1e+308".
    if (field == "Scale") return QString::number(c.FScale);
    if (field == "ScaleIndex") return QString::number(c.FScaleIndex);
    if (field == "Position") return QString::number(c.FPosition);
    if (field == "Color") return QString::number(c.FColor);
    if (field == "DualIndex") return QString::number(c.FDualIndex);
    if (field == "QuadIndex") return QString::number(c.FQuadIndex);
    return c.FName;
}

// Takes the temporary folder and LoadChannel from the fixture and the row from the parameter
// interface, so each row runs on a file of its own.
class ChannelKeyTable : public SettingsFile, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ChannelKeyTable, ReadsOrMendsTheValue) {
    // Built-in record of channel 1: Display on, Scale 2, ScaleIndex 9, Color 0x008000, Dual 0, Quad
    // 0.
    WriteText(path, QStringLiteral("[Channel 1]\n%1\n").arg(GetParam().line));
    TChannelSettings channel;
    // Loading succeeds even when the value is unusable, since the section is there; a bad value
    // costs that one field, not the channel.
    ASSERT_TRUE(LoadChannelDefaults(channel, path, 1, BuiltInChannelRecords()[0]));
    EXPECT_EQ(FieldText(channel, GetParam().field), QString::fromLatin1(GetParam().expected));
}

// Two kinds of bad value part here. Text that is no number gives the key's default: ScaleIndex=x
// gives 0 and Color=red gives 255. A number out of range gives the built-in value: ScaleIndex=11
// gives 9 and Color=16777216, one above the largest colour, gives 32768. Scale ends at 2 both
// ways, because its key default of 0 is itself out of range.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChannelKeyTable,
    ::testing::Values(
        KeyCase{"Display=2", "Display", "true"}, KeyCase{"Display=yes", "Display", "false"},
        KeyCase{"Display=0", "Display", "false"}, KeyCase{"Display=-1", "Display", "true"},
        KeyCase{"Name=  Probe A  ", "Name", "Probe A"}, KeyCase{"Scale=0.5", "Scale", "0.5"},
        KeyCase{"Scale=0", "Scale", "2"}, KeyCase{"Scale=-1", "Scale", "2"},
        KeyCase{"Scale=wide", "Scale", "2"}, KeyCase{"Scale=inf", "Scale", "2"},
        KeyCase{"ScaleIndex=10", "ScaleIndex", "10"}, KeyCase{"ScaleIndex=11", "ScaleIndex", "9"},
        KeyCase{"ScaleIndex=-1", "ScaleIndex", "9"}, KeyCase{"ScaleIndex=x", "ScaleIndex", "0"},
        KeyCase{"Position=-1.25", "Position", "-1.25"}, KeyCase{"Position=nan", "Position", "0"},
        KeyCase{"Color=16777215", "Color", "16777215"}, KeyCase{"Color=16777216", "Color", "32768"},
        KeyCase{"Color=-1", "Color", "32768"}, KeyCase{"Color=red", "Color", "255"},
        KeyCase{"DualIndex=1", "DualIndex", "1"}, KeyCase{"DualIndex=2", "DualIndex", "0"},
        KeyCase{"QuadIndex=3", "QuadIndex", "3"}, KeyCase{"QuadIndex=4", "QuadIndex", "0"},
        KeyCase{"quadindex=2", "QuadIndex", "2"}));

// Values a hand-edited file may hold, read as the table's defaults or the built-in values.
INSTANTIATE_TEST_SUITE_P(
    OddValues, ChannelKeyTable,
    ::testing::Values(
        KeyCase{"Name=", "Name", ""}, KeyCase{"Display=", "Display", "false"},
        KeyCase{"Display=0x1", "Display", "false"}, KeyCase{"Display=1e3", "Display", "false"},
        KeyCase{"Scale=1e308", "Scale", "1e+308"}, KeyCase{"Scale=-1e308", "Scale", "2"},
        KeyCase{"Scale=NaN", "Scale", "2"}, KeyCase{"Scale=1e999", "Scale", "2"},
        KeyCase{"Scale=", "Scale", "2"}, KeyCase{"Position=1e308", "Position", "1e+308"},
        KeyCase{"Position=-inf", "Position", "0"}, KeyCase{"Position=0x10", "Position", "0"},
        KeyCase{"ScaleIndex=99999999999999999999", "ScaleIndex", "0"},
        KeyCase{"ScaleIndex=2147483648", "ScaleIndex", "0"},
        KeyCase{"ScaleIndex=-2147483648", "ScaleIndex", "9"}, KeyCase{"Color=0xFF", "Color", "255"},
        KeyCase{"Color=1e3", "Color", "255"}, KeyCase{"Color=", "Color", "255"},
        KeyCase{"DualIndex=-0", "DualIndex", "0"}, KeyCase{"QuadIndex=+3", "QuadIndex", "3"},
        KeyCase{"QuadIndex=3.0", "QuadIndex", "0"}));

struct BaudCase {
    // The whole text of the file, headers and line ends included, so that rows can vary those as
    // well.
    const char* file;
    int rate;
    // What BaudRateItemAfterLoad must return for the rate that was read: in these rows 2 for 9600,
    // 5 for 38400 and 6 for the others.
    int itemAfterLoad;
};

class BaudRateTable : public SettingsFile, public ::testing::WithParamInterface<BaudCase> {};

TEST_P(BaudRateTable, ReadsTheLineSpeed) {
    WriteText(path, QString::fromLatin1(GetParam().file));
    const int rate = LoadBaudRate(path);
    EXPECT_EQ(rate, GetParam().rate);
    // The item follows from the mended rate, not from the file's text: "fast" reads as 115200 and
    // so gives 6.
    EXPECT_EQ(BaudRateItemAfterLoad(rate), GetParam().itemAfterLoad);
}

// A positive rate is kept even when it shares item 6 with others, as 2400 and 250000 do. Zero,
// text and a key in another section give 115200. Names match without regard to case, and spaces
// round the equals sign are dropped.
INSTANTIATE_TEST_SUITE_P(Rates, BaudRateTable,
                         ::testing::Values(BaudCase{"[Comms]\nBaud Rate=38400\n", 38400, 5},
                                           BaudCase{"[Comms]\nBaud Rate=9600\n", 9600, 2},
                                           BaudCase{"[Comms]\nBaud Rate=2400\n", 2400, 6},
                                           BaudCase{"[Comms]\nBaud Rate=250000\n", 250000, 6},
                                           BaudCase{"[Comms]\nBaud Rate=fast\n", 115200, 6},
                                           BaudCase{"[Comms]\nBaud Rate=0\n", 115200, 6},
                                           BaudCase{"[Comms]\r\nbaud rate = 38400\r\n", 38400, 5},
                                           BaudCase{"[Other]\nBaud Rate=38400\n", 115200, 6}));

// The value has to be a plain whole number, so 38400.0 and 0x9600 give the default. The first of
// two equal keys or sections counts, even if that first section is empty: "[Comms]\n[Comms]\nBaud
// Rate=38400" gives 115200. A header without its closing bracket opens no section.
INSTANTIATE_TEST_SUITE_P(
    OddRates, BaudRateTable,
    ::testing::Values(BaudCase{"[Comms]\nBaud Rate=-9600\n", 115200, 6},
                      BaudCase{"[Comms]\nBaud Rate=1e308\n", 115200, 6},
                      BaudCase{"[Comms]\nBaud Rate=NaN\n", 115200, 6},
                      BaudCase{"[Comms]\nBaud Rate=0x9600\n", 115200, 6},
                      BaudCase{"[Comms]\nBaud Rate=\n", 115200, 6},
                      BaudCase{"[Comms]\nBaud Rate=38400.0\n", 115200, 6},
                      BaudCase{"[Comms]\nBaud Rate=99999999999\n", 115200, 6},
                      BaudCase{"[Comms]\nBaud Rate=9600\nBaud Rate=38400\n", 9600, 2},
                      BaudCase{"[Comms]\nBaud Rate=9600\n[comms]\nBaud Rate=38400\n", 9600, 2},
                      BaudCase{"[Comms]\n[Comms]\nBaud Rate=38400\n", 115200, 6},
                      BaudCase{"[Comms\nBaud Rate=38400\n", 115200, 6},
                      BaudCase{"[Comms]\r\nBaud Rate=9600\r\n", 9600, 2}));

// A save edits the file in place. Known keys change on their own lines, with their spelling kept;
// missing keys go to the end of their section; missing sections go to the end of the file.
TEST_F(SettingsFile, SaveKeepsUnknownSectionsKeysCommentsAndLineEnds) {
    const QString before = QStringLiteral(
        "; written by hand\r\n"
        "[Comms]\r\n"
        "Port Hint=ttyACM0\r\n"
        "baud rate=9600\r\n"
        "\r\n"
        "# the lab's own notes\r\n"
        "[Lab]\r\n"
        "Bench=3\r\n"
        "\r\n"
        "[Channel 2]\r\n"
        "Name=Probe\r\n"
        "Probe Factor=10\r\n"
        "\r\n");
    WriteText(path, before);
    // Two channels are passed, so no sections for channels 3 to 6 may appear in the result.
    std::vector<TChannelSettings> channels(BuiltInChannelRecords().begin(),
                                           BuiltInChannelRecords().begin() + 2);
    channels[1].FName = QStringLiteral("Probe B");
    channels[1].FPosition = -0.5;

    ErrorRecorder errors;
    ASSERT_TRUE(SaveSettings(path, 38400, channels));

    // "baud rate" keeps its small letters, and the keys missing from [Channel 2] follow "Probe
    // Factor" but come before the blank line. The new lines end in \r\n like the old ones. The
    // text already ended with a blank line, so none is added before [Programmer].
    const QString after = QStringLiteral(
        "; written by hand\r\n"
        "[Comms]\r\n"
        "Port Hint=ttyACM0\r\n"
        "baud rate=38400\r\n"
        "\r\n"
        "# the lab's own notes\r\n"
        "[Lab]\r\n"
        "Bench=3\r\n"
        "\r\n"
        "[Channel 2]\r\n"
        "Name=Probe B\r\n"
        "Probe Factor=10\r\n"
        "Display=0\r\nScale=2\r\nScaleIndex=9\r\nPosition=-0.5\r\nColor=16711680\r\n"
        "DualIndex=0\r\nQuadIndex=1\r\n"
        "\r\n"
        "[Programmer]\r\n"
        "S19FileName=\r\n"
        "FirmwareFileName=\r\n"
        "\r\n"
        "[Channel 1]\r\n"
        "Name=In 1\r\nDisplay=1\r\nScale=2\r\nScaleIndex=9\r\nPosition=0\r\nColor=32768\r\n"
        "DualIndex=0\r\nQuadIndex=0\r\n");
    EXPECT_EQ(ReadText(path), after);
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(SettingsFile, SavedChannelsLoadBackUnchanged) {
    std::vector<TChannelSettings> channels = BuiltInChannelRecords();
    // The value holds an equals sign, so the reader must split the line at the first one.
    channels[3].FName = QStringLiteral("Thermo = couple");
    channels[3].FScale = 0.005;
    channels[3].FScaleIndex = 1;
    // Fifteen significant digits, compared exactly below; a save with fewer digits would fail.
    channels[3].FPosition = 0.123456789012345;
    channels[3].FColor = 0xABCDEF;
    channels[3].FDisplay = true;
    channels[3].FDualIndex = 1;
    channels[3].FQuadIndex = 3;
    ErrorRecorder errors;
    // 250000 has no item of its own in the baud table above, yet it must be saved as it is and not
    // as the rate of some item.
    ASSERT_TRUE(SaveSettings(path, 250000, channels));
    for (int n = 1; n <= ChannelCount; ++n) {
        const TChannelSettings loaded = LoadChannel(n);
        const TChannelSettings& saved = channels[n - 1];
        EXPECT_EQ(loaded.FName, saved.FName);
        EXPECT_EQ(loaded.FDisplay, saved.FDisplay);
        EXPECT_EQ(loaded.FScale, saved.FScale);
        EXPECT_EQ(loaded.FScaleIndex, saved.FScaleIndex);
        EXPECT_EQ(loaded.FPosition, saved.FPosition);
        EXPECT_EQ(loaded.FColor, saved.FColor);
        EXPECT_EQ(loaded.FDualIndex, saved.FDualIndex);
        EXPECT_EQ(loaded.FQuadIndex, saved.FQuadIndex);
    }
    EXPECT_EQ(LoadBaudRate(path), 250000);
}

// Values whose 15-digit text rounds past the largest double, found by fuzzing the reader.
TEST_F(SettingsFile, ExtremeNumbersLoadBackAfterASave) {
    // Both are written with 17 significant digits. Rounded to 15 they become 1.79769313486232e308,
    // above the largest double, which would read back as infinity; the scale would then be mended
    // to 2.
    for (const char* text : {"1.7976931348623157e308", "1.7976931348623155e308"}) {
        // Both %1 marks take the same text, so the position is the scale's negative and the lower
        // end of the range is tried too.
        WriteText(path, QStringLiteral("[Channel 1]\nScale=%1\nPosition=-%1\n").arg(text));
        const TChannelSettings loaded = LoadChannel(1);
        // Shows that the reader took the number itself. Had it fallen back to 2, the comparisons
        // after the save would hold without testing anything.
        ASSERT_EQ(loaded.FScale, std::strtod(text, nullptr)) << text;
        ErrorRecorder errors;
        ASSERT_TRUE(SaveSettings(path, 115200, {loaded}));
        const TChannelSettings again = LoadChannel(1);
        EXPECT_EQ(again.FScale, loaded.FScale) << text;
        EXPECT_EQ(again.FPosition, loaded.FPosition) << text;
    }
}

// Qt reads the user's locale once per process, so this runs in a child of the test below, with
// LC_ALL set to a locale whose own number texts Qt cannot read back.
TEST_F(SettingsFile, NumbersSavedInTheUsersLocaleLoadBack) {
    // In an ordinary run the variable is unset and the test skips; the parent test sets it
    // together with the locale.
    if (qEnvironmentVariableIsEmpty("CORVANE_LOCALE_CHILD"))
        GTEST_SKIP() << "runs in a child process with a locale";
    std::vector<TChannelSettings> channels(BuiltInChannelRecords().begin(),
                                           BuiltInChannelRecords().begin() + 3);
    // Each row is a channel's scale and position. The scales are positive, as others would be
    // mended to 2; the minus signs are in the positions and the exponents. The ends of the range
    // are the largest double and the smallest one above zero.
    const double values[3][2] = {{1e-05, -0.125},
                                 {1.7976931348623157e308, -123456789012345.0},
                                 {4.94065645841247e-324, -1e-05}};
    for (size_t i = 0; i < channels.size(); ++i) {
        channels[i].FScale = values[i][0];
        channels[i].FPosition = values[i][1];
    }
    ErrorRecorder errors;
    ASSERT_TRUE(SaveSettings(path, 115200, channels));
    for (int n = 1; n <= 3; ++n) {
        const TChannelSettings loaded = LoadChannel(n);
        // The file's text goes into the failure message, since the digits and signs that were
        // written are what explains a mismatch.
        EXPECT_EQ(loaded.FScale, channels[n - 1].FScale) << ReadText(path).toStdString();
        EXPECT_EQ(loaded.FPosition, channels[n - 1].FPosition) << ReadText(path).toStdString();
    }
}

// Runs the test above once per locale, each time in a new process, because a locale set here would
// come too late for Qt.
TEST(SettingsFileLocales, NumbersLoadBackInLocalesWithTheirOwnDigitsAndSigns) {
    for (const char* locale : {"ar_EG.UTF-8", "fa_IR.UTF-8", "he_IL.UTF-8", "de_DE.UTF-8"}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        // Lets the child's test run instead of skipping.
        environment.insert(QStringLiteral("CORVANE_LOCALE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        // Puts standard error into the same stream, so that one read gets the child's whole report
        // for the checks and messages below.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The link names the running program itself, so the child is this same test binary
        // wherever it was built. The filter keeps it from running this test again and starting
        // children of its own.
        child.start(
            QStringLiteral("/proc/self/exe"),
            {QStringLiteral("--gtest_filter=SettingsFile.NumbersSavedInTheUsersLocaleLoadBack")});
        // False as well when the child couldn't be started; the exit code and output would then
        // mean nothing, so the test stops here.
        ASSERT_TRUE(child.waitForFinished(60000)) << locale;
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << locale << "\n" << output.toStdString();
        // Exit code 0 isn't enough: a skipped test, or a filter that matches no test, ends with 0
        // too. This line shows that one test really ran and passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << locale << "\n"
                                                            << output.toStdString();
    }
}

TEST_F(SettingsFile, SaveIntoAFolderThatCannotBeCreatedReportsOnceAndNamesTheFile) {
    const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
    WriteText(blocker, QStringLiteral("a file where the folder should be\n"));
    // A path that leads through a plain file can't be created by any user, root included, so the
    // failure doesn't depend on permissions.
    const QString unreachable = blocker + QStringLiteral("/corvane-interface.ini");

    ErrorRecorder errors;
    EXPECT_FALSE(SaveSettings(unreachable, 115200, BuiltInChannelRecords()));
    // Fatal, because the next line reads the first message and there has to be one.
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages[0].contains(unreachable)) << errors.messages[0].toStdString();
    EXPECT_EQ(ReadText(blocker), QStringLiteral("a file where the folder should be\n"));
}

TEST_F(SettingsFile, FileThatCannotBeReadIsNotOverwritten) {
    // A folder in place of the file: it exists, cannot be read as a file and must survive.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("corvane-interface.ini")));
    ErrorRecorder errors;
    // The save reads what is there before it writes. If that can't be read, its content would be
    // lost, so the save must refuse and report once.
    EXPECT_FALSE(SaveSettings(path, 115200, BuiltInChannelRecords()));
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Loading has no such duty: what can't be read gives the default rate.
    EXPECT_EQ(LoadBaudRate(path), 115200);
}

// The settings file takes the program's name with the extension replaced, so "Tool.exe" gives
// "Tool.ini". Neither program exists on disk here; the folder that can be written decides.
TEST_F(SettingsFile, FileLiesBesideTheProgramWhenItsFolderCanBeWritten) {
    const QString exe = dir.filePath(QStringLiteral("corvane-interface"));
    EXPECT_EQ(SettingsFileName(exe, QStringLiteral("/config")),
              dir.filePath(QStringLiteral("corvane-interface.ini")));
    EXPECT_EQ(SettingsFileName(dir.filePath(QStringLiteral("Tool.exe")), QStringLiteral("/config")),
              dir.filePath(QStringLiteral("Tool.ini")));
}

TEST_F(SettingsFile, FileMovesToTheConfigFolderWhenTheProgramFolderCannotBeWritten) {
    // A program folder that cannot hold files: a path through a plain file (works for any user)
    // and, where the user is not root, a folder without write permission.
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    WriteText(blocker, QStringLiteral("x"));
    QStringList programs = {blocker + QStringLiteral("/bin/corvane-interface")};
    // Root may write to a folder whatever its permission bits say, so for root this second case
    // would prove nothing.
    if (geteuid() != 0) {
        const QString locked = dir.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkpath(locked));
        // Read and enter, but no write permission for the owner.
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        programs << locked + QStringLiteral("/corvane-interface");
    }
    const QString config = dir.filePath(QStringLiteral("config/Corvane Interface"));
    for (const QString& program : programs) {
        const QString file = SettingsFileName(program, config);
        EXPECT_EQ(file, config + QStringLiteral("/corvane-interface.ini")) << program.toStdString();
        ErrorRecorder errors;
        // The folder and its parent "config" are both missing on the first round, so the save has
        // to create two levels.
        EXPECT_TRUE(SaveSettings(file, 9600, BuiltInChannelRecords()))
            << "the config folder is created";
        EXPECT_EQ(LoadBaudRate(file), 9600);
        EXPECT_TRUE(errors.messages.isEmpty());
    }
}

// Where the settings of a program laid out on disk go: a folder tree of real files and the
// program's path in it.
struct LocationCase {
    // Also names the test, once the generator at the table's end has dropped all but letters and
    // digits.
    const char* layout;   // what is on disk
    const char* files;    // files to create, separated by ';' ("dir/" creates a folder)
    const char* program;  // the program's path
    // Kept apart from the next field, so that a failure shows whether the detection or the choice
    // of folder went wrong.
    bool installed;       // IsInstalledProgram
    bool inConfigFolder;  // otherwise beside the program
};

// A program counts as installed when share/applications beside its own folder holds a desktop
// entry of its name, as a file. For opt/ci/bin/corvane-interface that is
// opt/ci/share/applications/corvane-interface.desktop. The other rows each break one part of this:
// no entry, another name, a folder in its place, or the wrong level.
const LocationCase LocationCases[] = {
    {"build tree", "build/bin/corvane-interface", "build/bin/corvane-interface", false, false},
    {"installed under a prefix",
     "opt/ci/bin/corvane-interface;opt/ci/share/applications/corvane-interface.desktop",
     "opt/ci/bin/corvane-interface", true, true},
    {"installed under a user's .local",
     ".local/bin/corvane-interface;.local/share/applications/corvane-interface.desktop;"
     ".local/share/applications/other.desktop",
     ".local/bin/corvane-interface", true, true},
    {"another program's entry only",
     "usr/bin/corvane-interface;usr/share/applications/ostrel-sim.desktop",
     "usr/bin/corvane-interface", false, false},
    {"entry name is a folder",
     "usr/bin/corvane-interface;usr/share/applications/corvane-interface.desktop/",
     "usr/bin/corvane-interface", false, false},
    {"entry beside the program, not under share",
     "bin/corvane-interface;bin/share/applications/corvane-interface.desktop",
     "bin/corvane-interface", false, false},
    {"entry one level too high",
     "a/b/bin/corvane-interface;a/share/applications/corvane-interface.desktop",
     "a/b/bin/corvane-interface", false, false},
};

// googletest finds this by the argument's type and prints the layout in failure messages; without
// it the struct would appear as raw bytes.
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.layout; }

class SettingsLocation : public ::testing::TestWithParam<LocationCase> {};

// Builds the layout in a folder of its own, asks where the settings go, then saves and looks where
// the file really landed.
TEST_P(SettingsLocation, InstalledProgramsKeepTheirSettingsInTheConfigFolder) {
    const LocationCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const QString& file : QString::fromLatin1(c.files).split(QLatin1Char(';'))) {
        const QString path = root.filePath(file);
        // The slash has to be tested on the table's text, which marks a folder with it.
        if (file.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(path));
            continue;
        }
        // The files lie several folders deep, and opening a file for writing doesn't create its
        // parents.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The content plays no part; the detection rests on which files exist and where.
        WriteText(path, QStringLiteral("x"));
    }
    const QString program = root.filePath(QString::fromLatin1(c.program));
    const QString config = root.filePath(QStringLiteral("home/.config/Corvane Interface"));
    EXPECT_EQ(IsInstalledProgram(program), c.installed);

    const QString file = SettingsFileName(program, config);
    // Worked out from the program's path alone, so that it is known, and can be checked for
    // absence, when the config folder is expected.
    const QString beside =
        QFileInfo(program).absolutePath() + QStringLiteral("/corvane-interface.ini");
    EXPECT_EQ(file, c.inConfigFolder ? config + QStringLiteral("/corvane-interface.ini") : beside);

    // The first save creates the configuration folder; nothing is left beside the program.
    ErrorRecorder errors;
    ASSERT_TRUE(SaveSettings(file, 38400, BuiltInChannelRecords()));
    EXPECT_TRUE(errors.messages.isEmpty());
    EXPECT_EQ(LoadBaudRate(file), 38400);
    // Exactly one of the two places may have been used. The config folder didn't exist before the
    // save, so its presence shows that the save went there.
    EXPECT_EQ(QFileInfo::exists(beside), !c.inConfigFolder);
    EXPECT_EQ(QFileInfo::exists(config), c.inConfigFolder);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SettingsLocation, ::testing::ValuesIn(LocationCases),
                         [](const ::testing::TestParamInfo<LocationCase>& info) {
                             std::string name;
                             // Test names may hold only letters and digits here, so "build tree"
                             // becomes "buildtree". The cast matters because isalnum is undefined
                             // for negative values, which a plain char can have.
                             for (const char* p = info.param.layout; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(SettingsFile, SaveOverAFileOfOddValuesKeepsEveryLineItDoesNotWrite) {
    // 20000 characters on one line, which the save must carry over without cutting or wrapping it.
    const QString longLine = QStringLiteral("Long=") + QString(20000, QLatin1Char('x'));
    WriteText(path, QStringLiteral("; odd values, by hand\n"
                                   "[Comms]\n"
                                   "Baud Rate=-9600\n"
                                   "Baud Rate=38400\n"
                                   "no equals sign here\n"
                                   "=no key\n"
                                   "[Channel 1]\n"
                                   "Name=\n"
                                   "Display=0x1\n"
                                   "Scale=1e308\n"
                                   "ScaleIndex=99999999999999999999\n"
                                   "Position=NaN\n"
                                   "Color=0xFF\n"
                                   "[channel 1]\n"
                                   "Name=Second\n"
                                   "[Channel 2]\n"
                                   "Scale=-1e308\n"
                                   "Position=1e308\n"
                                   "Color=1e3\n"
                                   "[Notes]\n") +
                        longLine + QStringLiteral("\n"));
    std::vector<TChannelSettings> channels;
    // The values are mended while loading, so the save below writes the mended ones over the odd
    // text.
    for (int n = 1; n <= ChannelCount; ++n) channels.push_back(LoadChannel(n));
    const int rate = LoadBaudRate(path);
    // The first rate line counts and is unusable. The second, 38400, is not tried in its place.
    EXPECT_EQ(rate, 115200);
    // An empty name that is present is kept as empty; channel 2 has no Name key at all and so gets
    // "Ch 2".
    EXPECT_EQ(channels[0].FName, QString());
    EXPECT_EQ(channels[1].FName, QStringLiteral("Ch 2"));

    ErrorRecorder errors;
    ASSERT_TRUE(SaveSettings(path, rate, channels));
    EXPECT_TRUE(errors.messages.isEmpty());
    QString builtIns;
    // Channels 3 to 6 have no section in the file, so they load as built in and are added as new
    // sections at the end.
    for (int n = 3; n <= ChannelCount; ++n) {
        const TChannelSettings& c = BuiltInChannelRecords()[n - 1];
        builtIns += QStringLiteral(
                        "\n[Channel %1]\nName=%2\nDisplay=%3\nScale=2\nScaleIndex=9\nPosition=0\n"
                        "Color=%4\nDualIndex=%5\nQuadIndex=%6\n")
                        .arg(n)
                        .arg(c.FName)
                        .arg(c.FDisplay ? 1 : 0)
                        .arg(c.FColor)
                        .arg(c.FDualIndex)
                        .arg(c.FQuadIndex);
    }
    // Duplicates stay: the second "Baud Rate" and the second [channel 1] are left alone, as are
    // the lines with no equals sign or no key. Scale=1e308 comes back as 1e+308 because the number
    // is written anew. In [Channel 2] the keys that were present change in place, and the missing
    // ones follow Color in the order they are written.
    EXPECT_EQ(ReadText(path),
              QStringLiteral("; odd values, by hand\n"
                             "[Comms]\n"
                             "Baud Rate=115200\n"
                             "Baud Rate=38400\n"
                             "no equals sign here\n"
                             "=no key\n"
                             "[Channel 1]\n"
                             "Name=\n"
                             "Display=0\n"
                             "Scale=1e+308\n"
                             "ScaleIndex=0\n"
                             "Position=0\n"
                             "Color=255\n"
                             "DualIndex=0\n"
                             "QuadIndex=0\n"
                             "[channel 1]\n"
                             "Name=Second\n"
                             "[Channel 2]\n"
                             "Scale=2\n"
                             "Position=1e+308\n"
                             "Color=255\n"
                             "Name=Ch 2\n"
                             "Display=0\n"
                             "ScaleIndex=0\n"
                             "DualIndex=0\n"
                             "QuadIndex=0\n"
                             "[Notes]\n") +
                  longLine + QStringLiteral("\n\n[Programmer]\nS19FileName=\nFirmwareFileName=\n") +
                  builtIns);
    // What was saved reads back as saved.
    for (int n = 1; n <= ChannelCount; ++n)
        EXPECT_EQ(LoadChannel(n).FName, channels[n - 1].FName) << n;
    EXPECT_EQ(LoadBaudRate(path), 115200);
}

// --- Files that are no settings file of ours, in its place ---

// What identifies a file on disk: a save through QSaveFile gives it a new inode.
struct FileIdentity {
    // Stays false, with zeros in the other fields, when there is nothing at the path, so two
    // missing files compare equal.
    bool exists = false;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    timespec modified{};
    // Inode and time work together: a replaced file has a new inode, and one rewritten in place
    // has a new time even if its size is the same.
    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && inode == o.inode && mode == o.mode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileIdentity IdentityOf(const QString& path) {
    // The word struct is needed, since stat is also the name of the function called below.
    struct stat st {};
    FileIdentity id;
    // The system call takes bytes, so the name is turned into the file system's encoding first.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return id;
    id.exists = true;
    id.inode = st.st_ino;
    id.mode = st.st_mode;
    id.size = st.st_size;
    id.modified = st.st_mtim;
    return id;
}

// How the test makes the file: with the given bytes, with a size but no data, or as a named pipe.
enum class FileKind { Bytes, Sparse, Fifo };

struct UnusualFileCase {
    // Becomes the test's name unchanged, so it holds letters and digits only.
    const char* name;
    FileKind kind;
    QByteArray bytes;  // the file's content (Bytes), or its size in decimal (Sparse)
    // What loading gives: the line speed and channel 1's name.
    int rate;
    // UTF-8 text, whatever encoding the file itself is in.
    const char* channel1;
    // Empty: the save is refused with one message and the file stays as it was. Otherwise the
    // saved file begins with these bytes (and reads back as saved).
    QByteArray savedStart;
};

class UnusualFileTable : public SettingsFile,
                         public ::testing::WithParamInterface<UnusualFileCase> {};

// Loading and saving are tried on the same file. The row decides between two endings: the save is
// refused and the file is untouched, or it succeeds and the old bytes are still there up to what
// was changed.
TEST_P(UnusualFileTable, LoadsWhatItCanAndSavesWithoutLosingAByte) {
    const UnusualFileCase& c = GetParam();
    switch (c.kind) {
        // The braces matter: the file is closed at the end of the block, which puts its bytes on
        // disk before anything reads it.
        case FileKind::Bytes: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
            break;
        }
        case FileKind::Sparse: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Setting the size alone leaves a hole, so four gigabytes take almost no disk space or
            // time.
            ASSERT_TRUE(file.resize(c.bytes.toLongLong()));
            break;
        }
        case FileKind::Fifo:
            // A plain open of a pipe for reading waits for a writer, and none comes here, so
            // loading and saving have to return without such a wait.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
    }
    // Taken before the loads, so that a change made by loading would be noticed as well.
    const FileIdentity before = IdentityOf(path);

    EXPECT_EQ(LoadBaudRate(path), c.rate);
    EXPECT_EQ(LoadChannel(1).FName, QString::fromUtf8(c.channel1));
    for (int n = 2; n <= ChannelCount; ++n)
        EXPECT_EQ(LoadChannel(n).FName, BuiltInChannelRecords()[n - 1].FName) << n;

    // Loaded before the save, because the test later compares the saved file with these values.
    std::vector<TChannelSettings> channels;
    for (int n = 1; n <= ChannelCount; ++n) channels.push_back(LoadChannel(n));
    ErrorRecorder errors;
    const bool saved = SaveSettings(path, 38400, channels);
    // Null, not merely empty, marks a refusal. The "Empty" row gives QByteArray(""), which isn't
    // null, so there the save must succeed, and the start check holds for whatever is written.
    if (c.savedStart.isNull()) {
        EXPECT_FALSE(saved);
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages[0].contains(path)) << errors.messages[0].toStdString();
        EXPECT_TRUE(IdentityOf(path) == before) << "the file was left as it was";
        // The System flag makes the listing include the named pipe, and Hidden shows temporary
        // files with a leading dot. A count of 1 is the file itself.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 1)
            << "no file is left beside it";
        return;
    }
    ASSERT_TRUE(saved);
    EXPECT_TRUE(errors.messages.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    // Shown in hex because the bytes may not be printable, and cut to 200 because some rows are
    // megabytes long.
    EXPECT_TRUE(after.startsWith(c.savedStart)) << after.left(200).toHex(' ').toStdString();
    EXPECT_EQ(LoadBaudRate(path), 38400);
    for (int n = 1; n <= ChannelCount; ++n)
        EXPECT_EQ(LoadChannel(n).FName, channels[n - 1].FName) << n;
}

// Bytes that form no valid text, with things that look like headers but aren't: "[Comms]" doesn't
// start its line, and "[Channel 1" has no closing bracket. So the loads must find no section.
QByteArray Garbage() {
    // Sized by the array, as the leading zero byte ends it for strlen.
    static constexpr char bytes[] =
        "\0\x01\xFF\xFE garbage\n\x80\x81\x82[Comms]\n\xC3\x28 half a letter\n"
        "[Channel 1\nName=\xF0\x9F\n\x7F\x1B[0m\r\n";
    // The size less one leaves out the closing zero that the compiler adds. The last newline lets
    // the saved sections start on a line of their own, with all these bytes before them.
    return QByteArray(bytes, sizeof bytes - 1) + QByteArray(300, '\0') + '\n';
}

// Begins with a valid rate of 9600, yet the table expects 115200: a file over the limit is refused
// whole, not read as far as it goes. The filler is one comment line of 50 << 20, or 52428800,
// bytes.
QByteArray HugeFile() {
    return QByteArray("[Comms]\nBaud Rate=9600\n;") + QByteArray(50 << 20, 'x') + '\n';
}

QByteArray OneByteTooBig() {
    QByteArray bytes("[Comms]\nBaud Rate=9600\n;");
    // The text so far has 24 bytes. The filler brings it to exactly MaxFileBytes, and the newline
    // makes it one more.
    bytes += QByteArray(TIniFile::MaxFileBytes - bytes.size(), 'x') + '\n';
    return bytes;
}

// A byte order mark and the line ends are kept. One byte that isn't UTF-8, as in "Latin1Name",
// makes the whole file read as 8-bit text, and it is written back as such. The row of empty lines
// stays 4096 bytes under the limit, which leaves room for the sections the save adds.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusualFileTable,
    ::testing::Values(
        UnusualFileCase{"Empty", FileKind::Bytes, QByteArray(""), 115200, "In 1", QByteArray("")},
        UnusualFileCase{"BinaryGarbage", FileKind::Bytes, Garbage(), 115200, "In 1", Garbage()},
        UnusualFileCase{"ByteOrderMark", FileKind::Bytes,
                        QByteArray("\xEF\xBB\xBF[Comms]\r\nBaud Rate=9600\r\n"), 9600, "In 1",
                        QByteArray("\xEF\xBB\xBF[Comms]\r\nBaud Rate=38400\r\n")},
        UnusualFileCase{"Latin1Name", FileKind::Bytes,
                        QByteArray("[Other]\nNote=caf\xE9\n[Channel 1]\nName=Sonde \xE9\n"), 115200,
                        "Sonde \xC3\xA9",
                        QByteArray("[Other]\nNote=caf\xE9\n[Channel 1]\nName=Sonde \xE9\n")},
        // An 8-bit file whose only byte that is not UTF-8 the save replaces: written as 8-bit, it
        // would read back as UTF-8, other letters than it holds.
        UnusualFileCase{
            "Latin1ThatWouldReadBackAsUtf8", FileKind::Bytes,
            QByteArray("[Comms]\nBaud Rate=9\xB8\n[Channel 1]\nName=\xC3\xA9t\xC3\xA9\n"), 115200,
            "\xC3\x83\xC2\xA9t\xC3\x83\xC2\xA9", QByteArray("[Comms]\nBaud Rate=38400\n")},
        UnusualFileCase{"Utf8Name", FileKind::Bytes,
                        QByteArray("[Channel 1]\nName=Sonde \xC3\xA9\n"), 115200, "Sonde \xC3\xA9",
                        QByteArray("[Channel 1]\nName=Sonde \xC3\xA9\n")},
        UnusualFileCase{"EmptyLinesUpToTheLimit", FileKind::Bytes,
                        QByteArray(TIniFile::MaxFileBytes - 4096, '\n'), 115200, "In 1",
                        QByteArray(TIniFile::MaxFileBytes - 4096, '\n')},
        UnusualFileCase{"FiftyMegabytes", FileKind::Bytes, HugeFile(), 115200, "In 1",
                        QByteArray()},
        UnusualFileCase{"OneByteTooBig", FileKind::Bytes, OneByteTooBig(), 115200, "In 1",
                        QByteArray()},
        UnusualFileCase{"SparseFourGigabytes", FileKind::Sparse, QByteArray("4294967296"), 115200,
                        "In 1", QByteArray()},
        UnusualFileCase{"NamedPipe", FileKind::Fifo, QByteArray(), 115200, "In 1", QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no need of the fixture's folder, as the faulty target supplies its own path and file.
class SaveFaultTable : public ::testing::TestWithParam<TSaveFault> {};

TEST_P(SaveFaultTable, FailedSaveReportsOnceNamingTheFileAndKeepsTheEarlierOne) {
    const QByteArray earlier("; mine\n[Comms]\nBaud Rate=9600\n");
    TFaultySaveTarget target(GetParam(), QStringLiteral("corvane-interface.ini"), earlier);
    // Some faults can't be set up on every machine; the target then gives a reason, and the test
    // skips instead of failing.
    if (!target.SkipReason().isEmpty()) GTEST_SKIP() << target.SkipReason().toStdString();
    ErrorRecorder errors;
    EXPECT_FALSE(SaveSettings(target.Path(), 38400, BuiltInChannelRecords()));
    ASSERT_EQ(errors.messages.size(), 1);
    // The message has to hold the full path, so that the user can tell which file wasn't saved.
    EXPECT_TRUE(errors.messages[0].contains(target.Path())) << errors.messages[0].toStdString();
    EXPECT_TRUE(target.Intact());
}

// The names come from what googletest prints for each fault.
INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTable,
                         ::testing::Values(TSaveFault::FullDisk, TSaveFault::ReadOnlyFile,
                                           TSaveFault::NamedPipe),
                         ::testing::PrintToStringParamName());

// Works on text alone through SetText and Text, so the rules for placing lines show without any
// saving or loading.
TEST(IniFile, KeysAreAddedAtTheEndOfTheirSectionAndFirstDuplicatesWin) {
    TIniFile ini(QStringLiteral("unused.ini"));
    ini.SetText(QStringLiteral("[A]\nk=1\n\n[b]\nK = first\nk=second\n\n\n[C]\n"));
    // Section and key match without regard to case, so "B" and "k" find "K = first" under [b], and
    // the first of the two keys is taken.
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("k"), QString()),
              QStringLiteral("first"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("c")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("C"), QStringLiteral("k")));
    // The new key goes after k=1 and before the blank line, which keeps the gap between the
    // sections.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("2"));
    // Changes the first duplicate only. The line keeps its capital K but loses the spaces round
    // the equals sign.
    ini.WriteString(QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("third"));
    ini.WriteFloat(QStringLiteral("C"), QStringLiteral("f"), 0.25);
    // There is no section D, so it is added at the end after a blank line, and true is written as
    // 1.
    ini.WriteBool(QStringLiteral("D"), QStringLiteral("on"), true);
    EXPECT_EQ(ini.Text(),
              QStringLiteral("[A]\nk=1\nnew=2\n\n[b]\nK=third\nk=second\n\n\n[C]\nf=0.25\n\n"
                             "[D]\non=1\n"));
}

}  // namespace
