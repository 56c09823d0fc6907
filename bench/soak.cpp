// Endurance run of the whole program against the simulated board at 250000 baud, for the minutes
// given (30 by default). Every cycle (the seconds given by --cycle, 180 by default):
//   - acquisition in "Roll" at 50 ms/div with all six traces shown on "Function Generator",
//   - a generator "Update" every 15 s, an arbitrary wave upload and a phasor upload,
//   - the "Packets" page with "Receive Enable" ticked for the middle third of the cycle,
//   - "Stop", the stream drained and counted, then the board unplugged and plugged in again.
// Prints one line per cycle and a summary: packets streamed and handled while connected, the
// polls each reconnection took, and the program's resident memory at the start and the end.
//
//   build/bin/soak [minutes] [--cycle seconds] [--clear-list]           (offscreen)
// --clear-list clicks "Clear" on the packet list at the end of every cycle, so the memory the
// rest of the program holds can be told from the list's.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bin/soak 30               (a real X window)
#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "app/corvaneform.h"
#include "base/errorreport.h"
#include "board/packetrouter.h"
#include "generator/ui/arbdownloadbox.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/intake/analogintake.h"
#include "scope/livescope.h"
#include "streamingboard.h"
#include "windowdriver/windowdriver.h"

namespace {

long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool IsStreamPacket(const TPacket& packet) {
    return packet.Code() == Protocol::CmdAnalogInput || packet.Code() == Protocol::CmdAnalogOutput;
}

struct Totals {
    int64_t streamed = 0;
    int64_t handled = 0;
    int reconnections = 0;
    int maxReconnectPolls = 0;
    int maxLossNoticePolls = 0;
    int updates = 0;
    int uploads = 0;
    int errors = 0;
};

// The run is driven by a timer rather than a loop, because a poll of the link runs the message
// loop itself and, with the board streaming at full rate, may go on for many seconds: the steps
// below then run inside it, as a user's clicks would.
class SoakRun : public QObject {
public:
    SoakRun(TCorvaneForm& form, OstrelSimulator& sim, BoardMeter& board, QString arbFile,
            int cycleSeconds, bool clearList)
        : FForm(form),
          FSim(sim),
          FBoard(board),
          FCycleMs(cycleSeconds * 1000LL),
          FClearList(clearList) {
        QObject::connect(&form.Link().ReceiveTimer(), &QTimer::timeout, [this] { ++FPolls; });
        // Stream packets that reached the "Packets" page's list.
        form.Router().AddPageConsumer(TCorvaneForm::pgPackets, this, &SoakRun::Listed);
        form.FunctionGeneratorPanel()->ArbWaveGroupBox()->SetOpenFileDialog(
            [arbFile](QWidget*) { return arbFile; });
        FTicker.setInterval(100);
        QObject::connect(&FTicker, &QTimer::timeout, [this] { Step(); });
    }

    void SetUpScope() {
        ChooseItem(FindControl<QComboBox>(FForm, "TimebaseTimePerDivComboBox"),
                   QStringLiteral("50 ms"));
        ClickRadio(FForm, "TriggerModeRadioGroup", QStringLiteral("Roll"));
        auto* channels = FindControl<QComboBox>(FForm, "VerticalChannelComboBox");
        auto* display = FindControl<QCheckBox>(FForm, "VerticalDisplayChannelCheckBox");
        for (int i = 0; i < channels->count(); ++i) {
            ChooseItem(channels, channels->itemText(i));
            display->setChecked(true);
        }
    }

    // Runs cycles until totalMs have passed, then ends with the last cycle's replug.
    void Run(qint64 totalMs) {
        FTotalMs = totalMs;
        FWall.start();
        StartStreaming();
        FTicker.start();
        while (FPhase != Phase::Finished) QTest::qWait(100);
        FTicker.stop();
    }

    void CountError() { ++FTotals.errors; }
    const Totals& Result() const { return FTotals; }
    bool Failed() const { return FFailed; }
    int64_t ListRows() const { return FForm.PacketsPanel()->ReceivedRows().rowCount(); }

private:
    // A stream packet that reached the "Packets" page's list.
    void Listed(TReceiveResult result, const TPacket& packet) {
        if (result == rrPacket && IsStreamPacket(packet)) ++FListed;
    }

    enum class Phase { Streaming, Draining, Unplugged, Searching, Returning, Finished };

    void Step() {
        if (FBusy) return;  // a step that sends runs the message loop, and so this timer
        FBusy = true;
        const qint64 t = FPhaseClock.elapsed();
        switch (FPhase) {
            case Phase::Streaming:
                StepStreaming(t);
                break;
            case Phase::Draining:
                StepDraining(t);
                break;
            case Phase::Unplugged:
                StepUnplugged(t);
                break;
            case Phase::Searching:
                StepSearching(t);
                break;
            case Phase::Returning:
                StepReturning(t);
                break;
            case Phase::Finished:
                break;
        }
        FBusy = false;
    }

    void Enter(Phase phase) {
        FPhase = phase;
        FPhaseClock.start();
    }

    void StartStreaming() {
        ++FCycle;
        FStreamedBefore = FBoard.Streamed();
        FHandledBefore = Handled();
        FRowsBefore = ListRows();
        FNextUpdateMs = 15000;
        FUploaded = false;
        Pages()->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
        // "Stop" unticks "Receive Enable".
        FindControl<QCheckBox>(FForm, "ReceiveEnableCheckBox")->setChecked(true);
        Click("AcquisitionStartBtn");
        Enter(Phase::Streaming);
    }

    void StepStreaming(qint64 t) {
        const bool onPackets = t >= FCycleMs / 3 && t < 2 * FCycleMs / 3;
        Pages()->setCurrentIndex(onPackets ? TCorvaneForm::pgPackets
                                           : TCorvaneForm::pgFunctionGenerator);
        if (t >= FNextUpdateMs && !onPackets) {
            Update();
            FNextUpdateMs += 15000;
        }
        if (!FUploaded && t >= 2 * FCycleMs / 3 + 5000) {
            Upload();
            FUploaded = true;
        }
        if (t >= FCycleMs) {
            Pages()->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
            Click("AcquisitionStopBtn");
            Enter(Phase::Draining);
        }
    }

    void StepDraining(qint64 t) {
        const int64_t streamed = FBoard.Streamed() - FStreamedBefore;
        const int64_t handled = Handled() - FHandledBefore;
        if (handled != streamed && t < 3000) return;
        if (handled != streamed) std::printf("  the stream did not drain within 3 s of Stop\n");
        FTotals.streamed += streamed;
        FTotals.handled += handled;
        const int64_t rowsAdded = ListRows() - FRowsBefore;
        if (FClearList) {
            Click("ClearCommsBtn");
            malloc_trim(0);
        }
        std::printf("cycle %d: %lld streamed, %lld handled, %lld lost; list +%lld rows; %ld KiB\n",
                    FCycle, static_cast<long long>(streamed), static_cast<long long>(handled),
                    static_cast<long long>(streamed - handled), static_cast<long long>(rowsAdded),
                    ResidentKiB());
        std::fflush(stdout);
        FPollsAtVanish = FPolls;
        FSim.Vanish();
        Enter(Phase::Unplugged);
    }

    // Waits for the program to notice, then leaves the board away for 3 s.
    void StepUnplugged(qint64 t) {
        if (FForm.Link().DeviceReady()) {
            if (t > 5000) Fail("the lost board was not noticed within 5 s");
            return;
        }
        if (FLossNoticePolls < 0) FLossNoticePolls = FPolls - FPollsAtVanish;
        if (t < 3000) return;
        QString error;
        if (!FSim.ComeBack(&error)) return Fail("the simulator could not come back: " + error);
        FPollsAtReturn = FPolls;
        Enter(Phase::Searching);
    }

    void StepSearching(qint64 t) {
        if (!FForm.Link().DeviceReady()) {
            if (t > 5000) Fail("the board was not found again within 5 s");
            return;
        }
        const int polls = FPolls - FPollsAtReturn;
        ++FTotals.reconnections;
        FTotals.maxReconnectPolls = std::max(FTotals.maxReconnectPolls, polls);
        FTotals.maxLossNoticePolls = std::max(FTotals.maxLossNoticePolls, FLossNoticePolls);
        std::printf("  replugged: loss noticed after %d polls, found again after %d polls\n",
                    FLossNoticePolls, polls);
        FLossNoticePolls = -1;
        Enter(Phase::Returning);
    }

    // Lets the board's announcement and first reports settle. The board starts with its own
    // sample period, so the timebase is chosen again, as a user would.
    void StepReturning(qint64 t) {
        if (t < 500) return;
        if (FWall.elapsed() >= FTotalMs) return Enter(Phase::Finished);
        auto* timebase = FindControl<QComboBox>(FForm, "TimebaseTimePerDivComboBox");
        ChooseItem(timebase, QStringLiteral("0.1 s"));
        ChooseItem(timebase, QStringLiteral("50 ms"));
        StartStreaming();
    }

    void Fail(const QString& why) {
        std::printf("  %s\n", qPrintable(why));
        FFailed = true;
        Enter(Phase::Finished);
    }

    int64_t Handled() const { return FForm.LiveScope().Intake().PacketsAccepted() + FListed; }
    QTabWidget* Pages() { return FindControl<QTabWidget>(FForm, "PageControl"); }
    void Click(const char* name) { FindControl<QPushButton>(FForm, name)->click(); }

    void Update() {
        auto* frequency = FindControl<QLineEdit>(FForm, "FGFrequencyEdit");
        frequency->setText(QString::number(3 + (FTotals.updates + FCycle) % 5));
        Click("FGUpdateBtn");
        ++FTotals.updates;
    }

    void Upload() {
        Click("ArbWaveFileBtn");
        Click("ArbWaveUpdloadBtn");
        Click("PhasorUploadBtn");
        FTotals.uploads += 2;
    }

    TCorvaneForm& FForm;
    OstrelSimulator& FSim;
    BoardMeter& FBoard;
    const qint64 FCycleMs;
    const bool FClearList;
    QTimer FTicker;
    QElapsedTimer FWall;
    QElapsedTimer FPhaseClock;
    qint64 FTotalMs = 0;
    Phase FPhase = Phase::Streaming;
    bool FBusy = false;
    bool FFailed = false;
    Totals FTotals;
    int FCycle = 0;
    int FPolls = 0;
    int FPollsAtVanish = 0;
    int FPollsAtReturn = 0;
    int FLossNoticePolls = -1;
    int64_t FListed = 0;
    int64_t FStreamedBefore = 0;
    int64_t FHandledBefore = 0;
    int64_t FRowsBefore = 0;
    qint64 FNextUpdateMs = 0;
    bool FUploaded = false;
};

QString WriteArbFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return {};
    QTextStream out(&file);
    for (int i = 0; i < 200; ++i) out << (i * 311) % 65536 - 32768 << '\n';
    return path;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int minutes = 30;
    int cycleSeconds = 180;
    bool clearList = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--cycle") && i + 1 < args.size())
            cycleSeconds = std::max(20, args[++i].toInt());
        else if (args[i] == QLatin1String("--clear-list"))
            clearList = true;
        else
            minutes = std::max(1, args[i].toInt());
    }

    StreamingBoard streaming;
    if (!streaming.Start()) return 2;
    SimulatedBoardFolder& folder = streaming.folder;
    OstrelSimulator& sim = streaming.sim;
    BoardMeter* board = &streaming.Meter();
    const QString arbFile = WriteArbFile(folder.FilePath(QStringLiteral("wave.csv")));

    TCorvaneForm form(folder.WindowSetup());
    TArbDownloadBox downloadBox(&form);
    form.SetDownloadBox(&downloadBox);
    SoakRun run(form, sim, *board, arbFile, cycleSeconds, clearList);
    SetErrorReporter([&run](const QString& message) {
        run.CountError();
        std::printf("  error box: %s\n", qPrintable(message));
    });
    form.show();
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) return 3;
    run.SetUpScope();
    QTest::qWait(1000);
    const long startKiB = ResidentKiB();
    std::printf("soak: %d min, cycles of %d s, line %d baud, %ld KiB at the start\n", minutes,
                cycleSeconds, sim.BaudRate(), startKiB);
    std::fflush(stdout);

    QElapsedTimer wall;
    wall.start();
    run.Run(minutes * 60000LL);
    const long endKiB = ResidentKiB();
    const Totals& t = run.Result();
    std::printf("\n%.1f min: %lld stream packets sent, %lld handled, %lld lost while connected\n",
                wall.elapsed() / 60000.0, static_cast<long long>(t.streamed),
                static_cast<long long>(t.handled), static_cast<long long>(t.streamed - t.handled));
    std::printf(
        "%d reconnections, each found again within %d polls; loss noticed within %d "
        "polls\n",
        t.reconnections, t.maxReconnectPolls, t.maxLossNoticePolls);
    std::printf("%d generator updates, %d uploads, %d error boxes\n", t.updates, t.uploads,
                t.errors);
    std::printf(
        "resident memory: %ld KiB at the start, %ld KiB at the end; the packet list holds "
        "%lld rows\n",
        startKiB, endKiB, static_cast<long long>(run.ListRows()));
    // What the packet list held, given back: the rest is what the program kept.
    FindControl<QPushButton>(form, "ClearCommsBtn")->click();
    malloc_trim(0);
    std::printf("after \"Clear\" on the packet list: %ld KiB\n", ResidentKiB());
    form.close();
    const bool clean =
        !run.Failed() && t.streamed == t.handled && t.maxReconnectPolls <= 2 && t.errors == 0;
    return clean ? 0 : 1;
}
