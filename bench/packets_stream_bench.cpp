// The whole program against the simulated board streaming at the full 250000-baud rate (5000
// packets a second), with either page in front:
//   packets  the "Packets" page, "Receive Enable" ticked, "All" format: every packet is listed;
//   fg       the "Function Generator" page, the scope rolling six traces at 50 ms/div.
// Prints the packets the board streamed, how many were listed (or taken by the scope), how many
// were lost, the processor time of the program's thread per second of stream and the heap the
// list grew by per listed row.
//
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bin/packets_stream_bench [seconds] [packets|fg]
#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>

#include "app/corvaneform.h"
#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "fullratewindow.h"
#include "scope/intake/analogintake.h"
#include "scope/livescope.h"
#include "streamingboard.h"
#include "windowdriver/windowdriver.h"

namespace {

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const bool onPackets = argc <= 2 || QByteArray(argv[2]) != "fg";

    StreamingBoard streaming;
    if (!streaming.Start()) return 2;
    SimulatedBoardFolder& folder = streaming.folder;
    OstrelSimulator& sim = streaming.sim;
    BoardMeter* board = &streaming.Meter();

    TCorvaneForm form(folder.WindowSetup());
    form.show();
    if (!QTest::qWaitFor([&] { return form.Link().DeviceReady(); }, 15000)) return 3;
    std::printf("line: %d baud, page: %s\n", sim.BaudRate(),
                onPackets ? "Packets" : "Function Generator");

    RollSixTracesAtFullRate(form);
    auto* pages = FindControl<QTabWidget>(form, "PageControl");
    if (onPackets) {
        pages->setCurrentIndex(TCorvaneForm::pgPackets);
        FindControl<QCheckBox>(form, "ReceiveEnableCheckBox")->setChecked(true);
    }
    QTest::qWait(500);

    const TPacketRowStore& rows = form.PacketsPanel()->ReceivedRows().Rows();
    const int rowsBefore = rows.Count();
    TLiveScope& scope = form.LiveScope();
    const int64_t acceptedBefore = scope.Intake().PacketsAccepted();
    const int64_t streamedBefore = board->Streamed();
    const size_t heapBefore = HeapInUse();
    const double guiBefore = ThreadCpuSeconds();
    const double processBefore = ProcessCpuSeconds();
    const double boardBefore = board->BoardCpu();
    QElapsedTimer wall;
    wall.start();
    // The end is measured from a timer: a poll that cannot keep up with the line runs the event
    // loop itself and would never hand control back to a wait here.
    double streamSeconds = 0, gui = 0, process = 0, boardCpu = 0;
    size_t heapAfter = 0;
    int64_t streamedAtEnd = 0;
    int rowsAtEnd = 0;
    int64_t handledAtEnd = 0;
    bool ended = false;
    QTimer::singleShot(seconds * 1000, &form, [&] {
        streamSeconds = wall.elapsed() / 1000.0;
        gui = ThreadCpuSeconds() - guiBefore;
        process = ProcessCpuSeconds() - processBefore;
        boardCpu = board->BoardCpu() - boardBefore;
        heapAfter = HeapInUse();
        streamedAtEnd = board->Streamed() - streamedBefore;
        rowsAtEnd = rows.Count() - rowsBefore;
        handledAtEnd = ListedStreamPackets(rows, rowsBefore) + scope.Intake().PacketsAccepted() -
                       acceptedBefore;
        // Stop on the scope's page: what is still on the line goes to the scope.
        pages->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
        FindControl<QPushButton>(form, "AcquisitionStopBtn")->click();
        ended = true;
    });
    FindControl<QPushButton>(form, "AcquisitionStartBtn")->click();
    if (!QTest::qWaitFor([&] { return ended; }, (seconds + 600) * 1000)) return 4;
    auto handled = [&] {
        return ListedStreamPackets(rows, rowsBefore) + scope.Intake().PacketsAccepted() -
               acceptedBefore;
    };
    if (!QTest::qWaitFor([&] { return handled() == board->Streamed() - streamedBefore; }, 3000))
        std::printf("the program did not catch up within 3 s of Stop\n");
    const int64_t streamed = board->Streamed() - streamedBefore;
    const int64_t listed = ListedStreamPackets(rows, rowsBefore);
    const int64_t lost = streamed - handled();

    std::printf("stream: %.1f s, %lld packets sent (%.0f/s), %lld %s, %lld lost\n", streamSeconds,
                static_cast<long long>(streamed), streamedAtEnd / streamSeconds,
                static_cast<long long>(onPackets ? listed : handled()),
                onPackets ? "listed" : "taken by the scope", static_cast<long long>(lost));
    // A program that falls behind the line takes less processor time than it needs; the packets
    // it had not yet handled when the stream's time was up tell.
    std::printf("behind the line at the end of the stream: %lld packets\n",
                static_cast<long long>(streamedAtEnd - handledAtEnd));
    std::printf("program thread: %.3f s CPU per second of stream (%.1f%% of one core)\n",
                gui / streamSeconds, gui * 100 / streamSeconds);
    std::printf("whole process without the simulator's thread: %.3f s per second\n",
                (process - boardCpu) / streamSeconds);
    if (rowsAtEnd > 0)
        std::printf("heap: %d rows listed, %.1f bytes per row (list and view)\n", rowsAtEnd,
                    (double(heapAfter) - double(heapBefore)) / rowsAtEnd);
    form.close();
    return lost == 0 ? 0 : 1;
}
