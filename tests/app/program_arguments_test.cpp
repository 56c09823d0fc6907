// The real program started with each command line: --help and --version answer on standard output
// without a display, anything else but Qt's own options is refused with one line, and with no
// arguments or Qt's options only the window opens and finds the simulated board as ever.

#include <gtest/gtest.h>
#include <signal.h>

#include "app/appversion.h"
#include "programonboard.h"

namespace {

// The end of every refusal, line break included, because standard error is compared exactly.
const QString Hint = QStringLiteral(" (try 'corvane-interface --help')\n");

// Built from the version constants, so a new release needs no change to the expected text.
QString VersionLine() {
    return QStringLiteral("corvane-interface %1.%2.%3\n")
        .arg(VersionMajor)
        .arg(VersionMinor)
        .arg(VersionRelease);
}

// One command line and what the process must do with it. An empty expected text means that nothing
// may be written, except that standardError is not compared when the window opens.
struct ArgumentCase {
    const char* name;
    QStringList arguments;
    // The platform the environment names: one that does not exist shows that no display is
    // needed, or that a -platform argument reached Qt.
    QString environmentPlatform;
    // Such a run does not end by itself: the test waits for the port to open and then stops the
    // process.
    bool opensWindow;
    int exitCode;
    QString standardOutput;  // exact, or a prefix when it ends with "..."
    QString standardError;   // exact
};

const QString NoPlatform = QStringLiteral("no-such-platform");

std::vector<ArgumentCase> Cases() {
    // The dots mark a prefix: only the first line of the help, with its line break, is compared.
    const QString usage =
        QStringLiteral("Usage: corvane-interface [--help | --version] [SETUP.corvane]\n...");
    // The rows also fix which argument wins. A bad argument beats everything, so "--help
    // --verbose" exits with 2; help beats version in either order, so "--version --help" prints
    // the usage. In PlatformArgument the environment names a platform that does not exist, so the
    // window can open only if the argument overrides it.
    return {
        {"Help", {"--help"}, NoPlatform, false, 0, usage, {}},
        {"Version", {"--version"}, NoPlatform, false, 0, VersionLine(), {}},
        {"HelpBeforeVersion", {"--version", "--help"}, NoPlatform, false, 0, usage, {}},
        {"VersionWithASetup",
         {"lab3.corvane", "--version"},
         NoPlatform,
         false,
         0,
         VersionLine(),
         {}},
        {"TwoSetups",
         {"a.corvane", "b.corvane"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: one setup file at a time, not also 'b.corvane'" + Hint},
        {"VersionAfterQtOption",
         {"-style=fusion", "--version"},
         NoPlatform,
         false,
         0,
         VersionLine(),
         {}},
        {"UnknownOption",
         {"--bogus"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: unknown option '--bogus'" + Hint},
        {"ShortHelpIsNotAnOption",
         {"-h"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: unknown option '-h'" + Hint},
        {"FileName",
         {"capture.csv"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: unexpected argument 'capture.csv'" + Hint},
        {"EmptyArgument",
         {""},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: unexpected argument ''" + Hint},
        {"BadArgumentBeatsHelp",
         {"--help", "--verbose"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: unknown option '--verbose'" + Hint},
        {"ExtraAfterVersion",
         {"--version", "now"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: unexpected argument 'now'" + Hint},
        {"QtOptionWithoutItsValue",
         {"-platform"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: option '-platform' needs a value" + Hint},
        {"JoinedValueQtDoesNotRead",
         {"-platform=offscreen"},
         NoPlatform,
         false,
         2,
         {},
         "corvane-interface: unknown option '-platform=offscreen'" + Hint},
        {"NoArguments", {}, "offscreen", true, 0, {}, {}},
        {"PlatformArgument", {"-platform", "offscreen"}, NoPlatform, true, 0, {}, {}},
        {"QtOptionsWithTwoDashes",
         {"--platform", "offscreen", "--style", "fusion", "-reverse"},
         NoPlatform,
         true,
         0,
         {},
         {}},
    };
}

class ProgramArguments : public ::testing::TestWithParam<ArgumentCase> {};

// Starts the program once per row. Rows that answer or refuse are expected to end by themselves;
// for the others the open port is the sign that the program is up.
TEST_P(ProgramArguments, AnswerOrOpenTheWindow) {
    const ArgumentCase& c = GetParam();
    ProgramOnBoard run;
    QString error;
    ASSERT_TRUE(run.Prepare(&error)) << error.toStdString();
    ASSERT_TRUE(run.Start(c.arguments, c.environmentPlatform));
    OstrelSimulator& sim = run.sim;
    QProcess& process = run.process;

    if (c.opensWindow) {
        ASSERT_TRUE(sim.WaitForPortOpen(true, 20000)) << process.readAllStandardError().data();
        // The program has to turn SIGTERM into an orderly end with code 0. Killed by the signal,
        // it would be reported as CrashExit and fail the check of the exit status.
        ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    }
    // Waits at most 20 seconds, and comes before the reads below so that they get the complete
    // output.
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode);
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    if (c.standardOutput.endsWith(QLatin1String("..."))) {
        // Cutting three characters removes the dots and leaves the prefix; the whole output is
        // shown on failure.
        EXPECT_TRUE(output.startsWith(c.standardOutput.chopped(3))) << output.toStdString();
    } else {
        EXPECT_EQ(output, c.standardOutput);
    }
    // With a window open, the text on standard error is left unchecked.
    if (!c.opensWindow) {
        EXPECT_EQ(errors, c.standardError);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ProgramArguments, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here and
                             // wants each name once, so a new row needs a unique name without
                             // spaces or dashes. The first row runs as
                             // CommandLines/ProgramArguments.AnswerOrOpenTheWindow/Help.
                             return std::string(info.param.name);
                         });

}  // namespace
