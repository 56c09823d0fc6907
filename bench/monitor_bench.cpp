// The received packet list under load: rows arriving at the fastest line speed, a list of a
// million rows held, scrolled to its end and dumped. Runs on the offscreen platform by default.
//
//   monitor_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "monitor/baudrates.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetlistview.h"
#include "monitor/ui/packetspage.h"
#include "monitor/ui/receivedpacketspanel.h"

namespace {

constexpr int MillionRows = 1'000'000;
// 250000 baud, 10 bits a byte, 5 bytes a packet, polled every 100 ms.
constexpr int PacketsPerSecondAtLimit = BaudRates.back() / 10 / 5;
constexpr int PacketsPerPoll = PacketsPerSecondAtLimit / 10;

// Blocks of 128 kB and more are mapped on their own and counted apart.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TPacket NextPacket(int i) {
    const uint8_t command = (i % 4 == 0) ? 0x51 : 0x50;
    const auto p1 = static_cast<uint8_t>(i & 3), p2 = static_cast<uint8_t>(i),
               p3 = static_cast<uint8_t>(i >> 8);
    return {command, p1, p2, p3, PacketChecksum(command, p1, p2, p3)};
}

// Where the page's sends go in this benchmark: nowhere.
struct NoBoard : TPacketSender {
    void SendPacket(uint8_t, uint8_t, uint8_t, uint8_t) override {}
    void Run(std::unique_ptr<TSendJob>) override {}
};

// A shown Packets page with "Receive Enable" checked, as on the screen.
struct ShownPage {
    NoBoard sender;
    TTxBuffer tx;
    std::unique_ptr<TPacketsPage> page;

    ShownPage() {
        page = std::make_unique<TPacketsPage>(sender, tx);
        page->ReceiveEnableCheckBox()->setChecked(true);
        page->resize(900, 640);
        page->show();
        QCoreApplication::processEvents();
    }
    TPacketListView* View() const { return page->ReceivedBox()->View(); }
    int Rows() const { return page->ReceivedRows().rowCount(); }
    // One poll's worth of packets, then the event loop paints what changed.
    void Poll(int packets) {
        const int first = Rows();
        for (int i = 0; i < packets; ++i) page->AddReceivedRow(rrPacket, NextPacket(first + i));
        QCoreApplication::processEvents();
    }
};

// The million-row page, filled once and shared by the benchmarks that need it.
ShownPage& MillionRowPage() {
    static ShownPage* shown = [] {
        auto* s = new ShownPage;
        const size_t before = HeapInUse();
        QElapsedTimer timer;
        timer.start();
        while (s->Rows() < MillionRows) s->Poll(PacketsPerPoll);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double perRow = double(HeapInUse() - before) / s->Rows();
        const double storePerRow = double(s->page->ReceivedRows().Rows().MemoryBytes()) / s->Rows();
        std::printf(
            "Filled %d rows in %.2f s (%.0f rows/s, the line's limit is %d rows/s); heap per "
            "row %.1f bytes (row store alone %.1f bytes)\n",
            s->Rows(), seconds, s->Rows() / seconds, PacketsPerSecondAtLimit, perRow, storePerRow);
        return s;
    }();
    return *shown;
}

// Time for one poll at the line's limit, on an empty list and on a list of a million rows.
void BM_PollAtLineLimit(benchmark::State& state) {
    ShownPage empty;
    ShownPage& shown = state.range(0) == 0 ? empty : MillionRowPage();
    for (auto _ : state) shown.Poll(PacketsPerPoll);
    state.SetItemsProcessed(state.iterations() * PacketsPerPoll);
    state.counters["rows"] = shown.Rows();
}
BENCHMARK(BM_PollAtLineLimit)->Arg(0)->Arg(MillionRows)->Unit(benchmark::kMillisecond);

void BM_HoldMillionRows(benchmark::State& state) {
    for (auto _ : state) {
        const size_t before = HeapInUse();
        ShownPage shown;
        while (shown.Rows() < MillionRows) shown.Poll(PacketsPerPoll);
        state.counters["heap_bytes_per_row"] = double(HeapInUse() - before) / shown.Rows();
        state.counters["store_bytes_per_row"] =
            double(shown.page->ReceivedRows().Rows().MemoryBytes()) / shown.Rows();
    }
    state.SetItemsProcessed(state.iterations() * MillionRows);
}
BENCHMARK(BM_HoldMillionRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the top of a million rows to the end, painted.
void BM_ScrollToEnd(benchmark::State& state) {
    ShownPage& shown = MillionRowPage();
    TPacketListView* view = shown.View();
    for (auto _ : state) {
        state.PauseTiming();
        view->scrollToTop();
        view->viewport()->repaint();
        state.ResumeTiming();
        view->scrollToBottom();
        view->viewport()->repaint();
    }
    state.counters["at_end"] =
        view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
}
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMillisecond);

void BM_DumpMillionRows(benchmark::State& state) {
    ShownPage& shown = MillionRowPage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dump.csv"));
    for (auto _ : state) {
        if (!shown.page->ReceivedRows().Dump(path)) state.SkipWithError("dump failed");
    }
    state.SetItemsProcessed(state.iterations() * shown.Rows());
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_DumpMillionRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
