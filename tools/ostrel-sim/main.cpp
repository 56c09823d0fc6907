// ostrel-sim: a simulated Ostrel board on a pty, for trying Corvane Interface without hardware.

#include <pthread.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "link/devicemapfolder.h"
#include "ostrel-sim/circuit.h"
#include "ostrel-sim/ostrelsimulator.h"

namespace {

// The simulator also gets this function as its logger, so it runs on the board's thread as well as
// on the main one.
void Print(const QString& line) {
    std::fprintf(stderr, "ostrel-sim: %s\n", qPrintable(line));
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The signals that end the simulator are taken by sigwait below, never by a handler, so the
    // registration is always removed on the way out. Blocked before any thread starts.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    // A new thread inherits the signal mask of its creator, so the board's thread has these
    // signals blocked too. Otherwise a signal delivered there would take its default action and
    // end the process before Stop could run.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ostrel-sim"));

    QCommandLineParser parser;
    const QString description = QStringLiteral(
        "Plays an Ostrel board for Corvane Interface. It creates a pseudo-terminal, registers it "
        "in the runtime device map (%1) so that Corvane Interface finds and opens it like a USB "
        "board, announces itself when the program opens the port (start-up, board number, "
        "version, Auto Mode, ATD mode, packet mode), sends its clock once a second and sends "
        "back every packet that asks for an acknowledgement. It runs until Ctrl-C or SIGTERM and "
        "removes its registration when it ends.");
    parser.setApplicationDescription(description.arg(DefaultDeviceMapFolder()));
    parser.addHelpOption();
    QCommandLineOption numberOption(QStringLiteral("number"),
                                    QStringLiteral("Board number to report (default 1)."),
                                    QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption folderOption(QStringLiteral("folder"),
                                    QStringLiteral("Register in this folder instead."),
                                    QStringLiteral("path"));
    QCommandLineOption circuitOption(
        QStringLiteral("circuit"),
        QStringLiteral("Put a circuit between Out 1 and In 2 (In 1 stays Out 1 wired back): %1; "
                       "values take p n u m k M, e.g. lowpass:R=10k,C=1u.")
            .arg(Circuit::Syntax()),
        QStringLiteral("circuit"));
    parser.addOption(numberOption);
    parser.addOption(folderOption);
    parser.addOption(circuitOption);
    // process ends the program itself for --help and for unknown options, so the code below only
    // sees a command line that parsed.
    parser.process(app);

    SimulatorOptions options;
    bool numberOk = false;
    const uint number = parser.value(numberOption).toUInt(&numberOk);
    // toUInt accepts 32-bit values, so the upper limit is checked here: 70000 parses, but the cast
    // below would turn it into 4464. Text such as "abc" or "-1" clears numberOk instead. Bad
    // arguments exit with 2, a failed start with 1.
    if (!numberOk || number > 0xFFFF) {
        Print(QStringLiteral("--number takes a whole number from 0 to 65535"));
        return 2;
    }
    options.boardNumber = uint16_t(number);
    // Empty when the option is not given, which makes Start use DefaultDeviceMapFolder().
    options.runtimeFolder = parser.value(folderOption);
    if (parser.isSet(circuitOption)) {
        // Parsed into a local first, so options.circuit stays unset without the option and is
        // never filled from text that failed to parse.
        Circuit circuit;
        QString error;
        if (!Circuit::Parse(parser.value(circuitOption), &circuit, &error)) {
            Print(QStringLiteral("--circuit %1").arg(error));
            return 2;
        }
        options.circuit = circuit;
    }

    OstrelSimulator simulator(options);
    simulator.SetLogger(Print);
    QString error;
    if (!simulator.Start(&error)) {
        Print(error);
        return 1;
    }
    Print(QStringLiteral("board %1 on %2, registered as %3")
              .arg(options.boardNumber)
              .arg(simulator.SlavePath(), simulator.RegistrationFile()));
    if (options.circuit)
        Print(QStringLiteral("circuit %1 between Out 1 and In 2").arg(parser.value(circuitOption)));

    int received = 0;
    // The main thread has nothing else to do and sleeps here. A blocked signal stays pending, so a
    // Ctrl-C pressed while Start was still working is picked up now rather than lost.
    sigwait(&endSignals, &received);
    // Returns after the board's thread has ended and the registration is gone, so "stopped" is
    // true when printed. The destructor's own Stop then finds nothing to do.
    simulator.Stop();
    Print(QStringLiteral("stopped"));
    return 0;
}
