// One run of the whole program against the simulated board streaming at 250000 baud: the main
// window rolling at 50 ms/div with all six traces shown, for a minute (or the seconds given as
// the first argument). Prints the packets the board streamed and the packets the scope's intake
// handled, and the processor time of the program's thread per second of stream.
//
//   build/bin/scope_stream_bench [seconds] [values|nobytes]      (offscreen)
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bin/scope_stream_bench   (a real X window)
#include <time.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <cstdio>

#include "app/corvaneform.h"
#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/analogintake.h"
#include "scope/livescope.h"
#include "windowdriver/windowdriver.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Reads the board's stream counter and the processor time of the board's own thread, on that
// thread, so the program's share can be told from the simulator's.
class BoardMeter : public BoardFeature {
public:
    void PortOpened(BoardIo& io) override {
        FStream = io.Feature<AnalogStreamFeature>();
        FNextMs = io.NowMs();
    }
    qint64 NextTickMs() const override { return FNextMs; }
    void Tick(BoardIo& io, qint64 nowMs) override {
        FBoardCpu = ThreadCpuSeconds();
        FNextMs = nowMs + 50;
        (void)io;
    }
    int64_t Streamed() const {
        const AnalogStreamFeature* stream = FStream.load();
        return stream ? stream->PacketsSent() : 0;
    }
    double BoardCpu() const { return FBoardCpu.load(); }

private:
    std::atomic<const AnalogStreamFeature*> FStream{nullptr};
    std::atomic<double> FBoardCpu{0.0};
    qint64 FNextMs = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    // "values": the "Values" group in front, its six labels following every packet.
    // "nobytes": the Packets page's "Received Packet" boxes do not follow every byte, to tell
    // their share from the scope's.
    const QByteArray option = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool showValues = option == "values";
    const bool noByteBoxes = option == "nobytes";

    SimulatedBoardFolder folder("[Comms]\nBaud Rate=250000\n");
    if (!folder.IsValid()) return 2;
    OstrelSimulator sim(folder.BoardOptions());
    auto meter = std::make_unique<BoardMeter>();
    BoardMeter* board = meter.get();
    sim.AddFeature(std::move(meter));
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 2;
    }

    TCorvaneForm form(folder.WindowSetup());
    form.show();
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) return 3;
    std::printf("line: %d baud\n", sim.BaudRate());

    // A 5 Hz sine of 5 V on output 1, 50 ms/div, "Roll", every trace displayed.
    const SendPacketFn send = form.SendPacketFunction();
    SendWaveChannel(send, 0);
    TWaveSettings sine;
    sine.Frequency = 5.0;
    sine.Amplitude = 5.0;
    SendWaveUpdate(send, sine, [] { return true; });
    ChooseItem(FindControl<QComboBox>(form, "TimebaseTimePerDivComboBox"), "50 ms");
    ClickRadio(form, "TriggerModeRadioGroup", QStringLiteral("Roll"));
    auto* channels = FindControl<QComboBox>(form, "VerticalChannelComboBox");
    auto* display = FindControl<QCheckBox>(form, "VerticalDisplayChannelCheckBox");
    for (int i = 0; i < channels->count(); ++i) {
        ChooseItem(channels, channels->itemText(i));
        display->setChecked(true);
    }

    if (showValues) FindControl<QPushButton>(form, "ValuesButton")->click();
    if (noByteBoxes)
        QObject::disconnect(&form.Link().Rx(), &TRxWindow::windowChanged, nullptr, nullptr);

    TLiveScope& scope = form.LiveScope();
    const int64_t acceptedBefore = scope.Intake().PacketsAccepted();
    const int64_t streamedBefore = board->Streamed();
    const double guiBefore = ThreadCpuSeconds();
    const double processBefore = ProcessCpuSeconds();
    const double boardBefore = board->BoardCpu();
    QElapsedTimer wall;
    wall.start();
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    QTest::qWait(seconds * 1000);
    FindControl<QPushButton>(form, "AcquisitionStopBtn")->click();
    const double streamSeconds = wall.elapsed() / 1000.0;
    const double gui = ThreadCpuSeconds() - guiBefore;
    const double process = ProcessCpuSeconds() - processBefore;
    const double boardCpu = board->BoardCpu() - boardBefore;
    // What was on the line when Stop went out arrives within a poll or two.
    const bool drained = QTest::qWaitFor(
        [&] {
            return scope.Intake().PacketsAccepted() - acceptedBefore ==
                   board->Streamed() - streamedBefore;
        },
        3000);
    if (!drained) std::printf("the intake did not catch up within 3 s of Stop\n");
    const int64_t streamed = board->Streamed() - streamedBefore;
    const int64_t accepted = scope.Intake().PacketsAccepted() - acceptedBefore;

    std::printf("stream: %.1f s, %lld packets streamed (%.0f frames/s), %lld handled, %lld lost\n",
                streamSeconds, static_cast<long long>(streamed), streamed / 6.0 / streamSeconds,
                static_cast<long long>(accepted), static_cast<long long>(streamed - accepted));
    std::printf(
        "program thread: %.3f s processor time, %.1f ms per second of stream (%.1f%% of one "
        "core)\n",
        gui, gui * 1000 / streamSeconds, gui * 100 / streamSeconds);
    std::printf("whole process without the simulator's thread: %.1f ms per second (%.1f%%)\n",
                (process - boardCpu) * 1000 / streamSeconds,
                (process - boardCpu) * 100 / streamSeconds);
    std::printf("simulator thread: %.1f ms per second\n", boardCpu * 1000 / streamSeconds);
    form.close();
    return streamed == accepted ? 0 : 1;
}
