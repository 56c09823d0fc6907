// One run of the whole program against the simulated board streaming at 250000 baud: the main
// window rolling at 50 ms/div with all six traces shown, for a minute (or the seconds given as
// the first argument) at the window's design size, then as long again with the window resized to
// 1600 x 1000. Prints, for each size side by side, the packets the board streamed and the packets
// the scope's intake handled, and the processor time of the program's thread per second of
// stream.
//
//   build/bin/scope_stream_bench [seconds] [values|nobytes|measure] (offscreen)
//   xvfb-run -a -s "-screen 0 1920x1200x24" env QT_QPA_PLATFORM=xcb build/bin/scope_stream_bench
//                                                                 (a real X window)
#include <time.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <string>

#include "app/corvaneform.h"
#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "fullratewindow.h"
#include "scope/display/mygraph.h"
#include "scope/intake/analogintake.h"
#include "scope/livescope.h"
#include "streamingboard.h"
#include "windowdriver/windowdriver.h"

namespace {

struct PhaseResult {
    QSize window;
    QSize image;  // AnalogSingleImage, in pixels
    double seconds = 0;
    int64_t streamed = 0;
    int64_t handled = 0;
    double gui = 0;      // processor time of the program's thread
    double process = 0;  // of the whole process, the simulator's thread left out
    double board = 0;    // of the simulator's thread
};

// The whole screen of 1600 x 1000, as maximised without a window manager: the window's layouts
// give the scope's screens the extra room.
void ResizeWindow(TCorvaneForm& form, QSize size) {
    form.move(0, 0);
    form.resize(size);
    QTest::qWait(500);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    // "values": the "Values" group in front, its six labels following every packet.
    // "measure": the "Measure" group in front, its "Cursors" tab with the four cursors on.
    // "nobytes": the Packets page's "Received Packet" boxes do not follow every byte, to tell
    // their share from the scope's.
    const QByteArray option = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool showValues = option == "values";
    const bool noByteBoxes = option == "nobytes";
    const bool showMeasure = option == "measure";

    StreamingBoard streaming;
    if (!streaming.Start()) return 2;
    SimulatedBoardFolder& folder = streaming.folder;
    OstrelSimulator& sim = streaming.sim;
    BoardMeter* board = &streaming.Meter();

    TCorvaneForm form(folder.WindowSetup());
    form.show();
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) return 3;
    std::printf("line: %d baud\n", sim.BaudRate());

    RollSixTracesAtFullRate(form);

    if (showValues) FindControl<QPushButton>(form, "ValuesButton")->click();
    if (showMeasure) {
        FindControl<QPushButton>(form, "MeasureButton")->click();
        FindControl<QTabWidget>(form, "MeasureTabs")->setCurrentIndex(1);
        for (const char* name :
             {"CursorT1CheckBox", "CursorT2CheckBox", "CursorV1CheckBox", "CursorV2CheckBox"})
            FindControl<QCheckBox>(form, name)->click();
    }
    if (noByteBoxes)
        QObject::disconnect(&form.Link().Rx(), &TRxWindow::windowChanged, nullptr, nullptr);

    TLiveScope& scope = form.LiveScope();
    auto runPhase = [&]() {
        PhaseResult r;
        r.window = form.size();
        r.image = QSize(scope.Graphs().Single().Width(), scope.Graphs().Single().Height());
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
        r.seconds = wall.elapsed() / 1000.0;
        r.gui = ThreadCpuSeconds() - guiBefore;
        r.board = board->BoardCpu() - boardBefore;
        r.process = ProcessCpuSeconds() - processBefore - r.board;
        // What was on the line when Stop went out arrives within a poll or two.
        const bool drained = QTest::qWaitFor(
            [&] {
                return scope.Intake().PacketsAccepted() - acceptedBefore ==
                       board->Streamed() - streamedBefore;
            },
            3000);
        if (!drained) std::printf("the intake did not catch up within 3 s of Stop\n");
        r.streamed = board->Streamed() - streamedBefore;
        r.handled = scope.Intake().PacketsAccepted() - acceptedBefore;
        return r;
    };

    const PhaseResult design = runPhase();
    ResizeWindow(form, QSize(1600, 1000));
    const PhaseResult big = runPhase();

    auto row = [](const char* what, const PhaseResult& a, const PhaseResult& b, auto value) {
        std::printf("%-44s %20s %20s\n", what, value(a).c_str(), value(b).c_str());
    };
    auto text = [](const char* format, auto... args) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, args...);
        return std::string(buffer);
    };
    row("", design, big, [](const PhaseResult& r) {
        return std::string(r.window == QSize(1600, 1000) ? "1600 x 1000" : "design size");
    });
    row("window", design, big,
        [&](const PhaseResult& r) { return text("%d x %d", r.window.width(), r.window.height()); });
    row("AnalogSingleImage", design, big,
        [&](const PhaseResult& r) { return text("%d x %d", r.image.width(), r.image.height()); });
    row("stream, s", design, big, [&](const PhaseResult& r) { return text("%.1f", r.seconds); });
    row("packets streamed", design, big, [&](const PhaseResult& r) {
        return text("%lld (%.0f frames/s)", static_cast<long long>(r.streamed),
                    r.streamed / 6.0 / r.seconds);
    });
    row("packets handled", design, big,
        [&](const PhaseResult& r) { return text("%lld", static_cast<long long>(r.handled)); });
    row("packets lost", design, big, [&](const PhaseResult& r) {
        return text("%lld", static_cast<long long>(r.streamed - r.handled));
    });
    row("program thread, ms CPU per s of stream", design, big, [&](const PhaseResult& r) {
        return text("%.1f (%.1f%%)", r.gui * 1000 / r.seconds, r.gui * 100 / r.seconds);
    });
    row("process without the simulator, ms per s", design, big, [&](const PhaseResult& r) {
        return text("%.1f (%.1f%%)", r.process * 1000 / r.seconds, r.process * 100 / r.seconds);
    });
    row("simulator thread, ms per s", design, big,
        [&](const PhaseResult& r) { return text("%.1f", r.board * 1000 / r.seconds); });
    form.close();
    return design.streamed == design.handled && big.streamed == big.handled ? 0 : 1;
}
