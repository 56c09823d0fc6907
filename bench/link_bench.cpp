// The receive path: bytes through ReceivePacket and the router, with the Rx boxes, the page
// consumers and the dispatcher doing the work the window gives them.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "base/conversions.h"
#include "board/packetrouter.h"
#include "link/devicelink.h"
#include "link/packet.h"
#include "link/protocol.h"

namespace {

// One pass is 50000 bytes: 1428 whole rounds of seven packets, then four more inputs.
constexpr int StreamPackets = 10000;
constexpr int PageFunctionGenerator = 0;
constexpr int PagePackets = 1;
constexpr int PagePhasors = 2;

// What the board streams: four 'P' inputs and two 'Q' outputs per sample, a clock now and then,
// all with the acknowledge bit clear.
QByteArray MakeStream() {
    QByteArray stream;
    int sample = 0;
    // Every packet carries its matching checksum, so the stream holds no deliberate errors.
    auto add = [&](uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
        const char bytes[5] = {char(c), char(p1), char(p2), char(p3),
                               char(PacketChecksum(c, p1, p2, p3))};
        stream.append(bytes, 5);
    };
    for (int n = 0; n < StreamPackets; ++n) {
        const int slot = n % 7;
        // The mask keeps the ramp within 12 bits: sample 110 gives 4070 and sample 111 gives 4107,
        // which becomes 11. The low byte travels in Parameter2 and the high byte in Parameter3.
        const uint16_t value = uint16_t((sample * 37) & 0x0FFF);
        if (slot < 4)
            add(Protocol::CmdAnalogInput, uint8_t(slot), uint8_t(value), uint8_t(value >> 8));
        else if (slot < 6)
            add(Protocol::CmdAnalogOutput, uint8_t(slot - 4), uint8_t(value), uint8_t(value >> 8));
        else
            add(Protocol::CmdClock, 12, uint8_t(sample / 60 % 60), uint8_t(sample % 60));
        // Advancing only after the clock gives all seven packets of a round the same sample. The
        // last clock, at sample 1427, therefore reads 12:23:47.
        if (slot == 6) ++sample;
    }
    return stream;
}

// The window's side of the receive path, without widgets, behind the router.
struct Consumers : QObject {
    std::array<QString, 5> rxBoxes;
    QString bytesInPacket;
    std::array<std::array<double, 4096>, 6> rings{};
    // Total writes per ring, not positions; Intake masks them on use.
    std::array<int, 6> heads{};
    QStringList rows;
    int rowCount = 0;
    QString clockText;
    QString packetModeText;

    void Attach(TDeviceLink& link, TPacketRouter& router) {
        // With no receiver object given, this connection lasts as long as the link, so the link
        // must receive nothing once this object is gone.
        QObject::connect(&link.Rx(), &TRxWindow::windowChanged,
                         [this](const TPacket& window, int rxCount) {
                             for (int i = 0; i < 5; ++i) rxBoxes[i] = ByteDisplayText(window[i]);
                             bytesInPacket = QString::number(rxCount);
                         });
        // Intake and Row are tied to one page number each, while Dispatch is registered by command
        // code alone.
        router.AddPageConsumer(PageFunctionGenerator, this, &Consumers::Intake);
        router.AddPageConsumer(PagePackets, this, &Consumers::Row);
        router.AddConsumer({Protocol::CmdClock, Protocol::CmdPacketMode}, this,
                           &Consumers::Dispatch);
    }
    void Intake(const TPacket& p) {
        if (p.Code() != Protocol::CmdAnalogInput && p.Code() != Protocol::CmdAnalogOutput) return;
        // Inputs use rings 0 to 3 and outputs start at 4, so output 1 lands in ring 5.
        const int channel = (p.Code() == Protocol::CmdAnalogInput ? 0 : 4) + (p.Parameter1 & 3) % 6;
        const double volts = p.Code() == Protocol::CmdAnalogInput
                                 ? InputMinVolts + p.Value16() * InputVoltsPerCount
                                 : p.SignedValue16() / OutputCountsPerVolt;
        // The modulo keeps the index inside the six rings even for an output number the stream
        // never sends: 3 would give 7, hence ring 1. The mask relies on the ring length being a
        // power of two; the 4097th write goes back to slot 0.
        rings[channel % 6][heads[channel % 6]++ & 4095] = volts;
    }
    void Row(TReceiveResult result, const TPacket& p) {
        QString row = result == rrPacket ? QStringLiteral("OK") : QStringLiteral("Bad");
        for (int i = 0; i < 5; ++i) row += QLatin1Char(',') + QString::number(p[i], 16);
        // Dropping the oldest row first caps the list at 1000, while rowCount goes on counting.
        if (rows.size() >= 1000) rows.removeFirst();
        rows.append(row);
        ++rowCount;
    }
    // Attach registers this for two codes only, so the else branch means packet mode. MakeStream
    // sends none of those.
    void Dispatch(const TPacket& p) {
        if (p.Code() == Protocol::CmdClock)
            clockText = QStringLiteral("%1:%2:%3")
                            .arg(p.Parameter1, 2, 10, QLatin1Char('0'))
                            .arg(p.Parameter2, 2, 10, QLatin1Char('0'))
                            .arg(p.Parameter3, 2, 10, QLatin1Char('0'));
        else
            packetModeText = p.Parameter2 ? QStringLiteral("Packet mode: Synchronous")
                                          : QStringLiteral("Packet mode: Asynchronous");
    }
};

// Building the stream, link and router stays outside the timed loop. Without hooks the consumers
// exist but are not attached, which leaves the cost of receiving and routing alone.
void ReceiveAndRoute(benchmark::State& state, int page, bool withHooks) {
    const QByteArray stream = MakeStream();
    TDeviceLink link;
    TPacketRouter router;
    router.SetPageInFront(page);
    Consumers consumers;
    if (withHooks) consumers.Attach(link, router);
    int next = 0;
    // Captures next by reference, so resetting next replays the same bytes; false reports that the
    // stream is used up.
    const std::function<bool(uint8_t&)> readByte = [&](uint8_t& b) {
        if (next >= stream.size()) return false;
        b = uint8_t(stream[next++]);
        return true;
    };
    int64_t packets = 0;
    for (auto _ : state) {
        // Without this rewind, every iteration after the first would find no bytes to read.
        next = 0;
        TReceiveResult result;
        // Any result other than rrNone is routed and counted, errors included.
        while ((result = link.Rx().ReceivePacket(readByte)) != rrNone) {
            router.Route(result, link.Rx().Window());
            ++packets;
        }
    }
    benchmark::DoNotOptimize(consumers.rowCount);
    // The count covers all iterations. The rate counter below divides by elapsed time: 10000
    // packets in 2 ms give 2 / 0.002, or 1000 times the line's limit.
    state.SetItemsProcessed(packets);
    // The line at 250000 baud carries at most 5000 packets per second.
    state.counters["times_line_limit"] =
        benchmark::Counter(double(packets) / 5000.0, benchmark::Counter::kIsRate);
}

void BM_ReceiveRoute_FunctionGeneratorPage(benchmark::State& state) {
    ReceiveAndRoute(state, PageFunctionGenerator, true);
}
void BM_ReceiveRoute_PacketsPage(benchmark::State& state) {
    ReceiveAndRoute(state, PagePackets, true);
}
void BM_ReceiveRoute_NoHooks(benchmark::State& state) {
    ReceiveAndRoute(state, PagePhasors, false);
}

// The reported time is for one whole stream, not for one packet.
BENCHMARK(BM_ReceiveRoute_FunctionGeneratorPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveRoute_PacketsPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveRoute_NoHooks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
