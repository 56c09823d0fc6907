/*
 * Turns the arguments into one answer: open the window, print a text and end, or refuse. A single
 * pass over the list sorts each argument as one of the program's own two options, a setup file or
 * an option of Qt, which is looked up in a fixed table. The first argument that fits none of these
 * ends the pass with a refusal, so a bad argument wins over --help wherever it stands. Nothing is
 * printed here; the texts and the exit code go back to the caller.
 */
#include "app/commandline.h"

#include <array>

#include "app/appversion.h"
#include "link/devicemapfolder.h"

namespace {

const QString ProgramName = QStringLiteral("corvane-interface");

// The options the application object takes from the command line itself, as Qt names them.
// A value follows as the next argument; the style options also take it as -style=value.
enum class TValue { None, Next, NextOrJoined };
struct TQtOption {
    const char* name;
    TValue value;
};
// The count must match the rows: more rows do not compile, and fewer would leave entries with a
// null name at the end.
constexpr std::array<TQtOption, 19> QtOptions{{
    {"platform", TValue::Next},
    {"platformpluginpath", TValue::Next},
    {"platformtheme", TValue::Next},
    {"plugin", TValue::Next},
    {"qwindowgeometry", TValue::Next},
    {"geometry", TValue::Next},
    {"qwindowtitle", TValue::Next},
    {"title", TValue::Next},
    {"qwindowicon", TValue::Next},
    {"icon", TValue::Next},
    {"session", TValue::Next},
    {"display", TValue::Next},
    {"style", TValue::NextOrJoined},
    {"stylesheet", TValue::NextOrJoined},
    {"reverse", TValue::None},
    {"widgetcount", TValue::None},
    {"nograb", TValue::None},
    {"dograb", TValue::None},
    {"sync", TValue::None},
}};

// The match is exact and case-sensitive, on the name without dashes or value; null means Qt has no
// such option here.
const TQtOption* FindQtOption(const QString& name) {
    for (const TQtOption& option : QtOptions)
        if (name == QLatin1String(option.name)) return &option;
    return nullptr;
}

QString HelpText() {
    return QStringLiteral(
               "Usage: %1 [--help | --version] [SETUP.corvane]\n"
               "\n"
               "Corvane Interface, the desktop program for the Ostrel instrument board: a\n"
               "two-channel function generator, a six-channel oscilloscope, a bench for the\n"
               "board's serial packets and a Fourier-series workbench.\n"
               "\n"
               "With no arguments it opens its window and looks for the board: a USB board\n"
               "(/dev/ttyACM*) or a device registered in its runtime device map,\n"
               "%2, such as the board simulator ostrel-sim.\n"
               "\n"
               "With a lab setup file (SETUP.corvane) it opens that setup at start.\n"
               "\n"
               "Options:\n"
               "  --help     show this text and exit\n"
               "  --version  show the version and exit\n"
               "\n"
               "Qt's own options (-platform, -style, -session, ...) are passed to Qt.\n"
               "See also: man %1, man ostrel-sim.\n")
        .arg(ProgramName, DefaultDeviceMapFolder());
}

// Both texts go in through one arg call, so a "%1" typed by the user is printed as typed.
TCommandLineAnswer Refuse(const QString& why) {
    TCommandLineAnswer answer;
    answer.run = false;
    answer.exitCode = 2;
    answer.standardError = QStringLiteral("%1: %2 (try '%1 --help')\n").arg(ProgramName, why);
    return answer;
}

}  // namespace

TCommandLineAnswer ReadCommandLine(const QStringList& arguments) {
    bool help = false;
    bool version = false;
    QString setupFile;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help")) {
            help = true;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            version = true;
            continue;
        }
        // A leading dash keeps "-x.corvane" out of here; it is then read as an option and refused
        // as unknown.
        if (argument.endsWith(QLatin1String(".corvane")) &&
            !argument.startsWith(QLatin1Char('-'))) {
            if (!setupFile.isEmpty())
                return Refuse(
                    QStringLiteral("one setup file at a time, not also '%1'").arg(argument));
            setupFile = argument;
            continue;
        }
        // An empty argument and a lone "-" stop here; "--" gets past, but its empty name is then
        // refused as unknown.
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            return Refuse(QStringLiteral("unexpected argument '%1'").arg(argument));
        // Qt reads its options with one dash or two.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const TQtOption* option = FindQtOption(name.section(QLatin1Char('='), 0, 0));
        const bool joined = name.contains(QLatin1Char('='));
        // "-style=fusion" passes, while "-platform=xcb" is refused because that option takes its
        // value only as the next argument.
        if (!option || (joined && option->value != TValue::NextOrJoined))
            return Refuse(QStringLiteral("unknown option '%1'").arg(argument));
        // The increment runs only for a separate value and skips it, so in "-platform --help" the
        // second word is a value and shows no help. With "-platform" last, i reaches the size and
        // the option is refused.
        if (option->value != TValue::None && !joined && ++i == arguments.size())
            return Refuse(QStringLiteral("option '%1' needs a value").arg(argument));
    }
    TCommandLineAnswer answer;
    answer.setupFile = setupFile;
    // With both options given, the help text wins; the exit code stays 0.
    if (help || version) {
        answer.run = false;
        answer.standardOutput = help ? HelpText()
                                     : QStringLiteral("%1 %2.%3.%4\n")
                                           .arg(ProgramName)
                                           .arg(VersionMajor)
                                           .arg(VersionMinor)
                                           .arg(VersionRelease);
    }
    return answer;
}
