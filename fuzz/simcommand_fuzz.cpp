// The board simulator's side of the line: arbitrary bytes from the PC.
//
// Input: one byte choosing how many bytes each read of the line delivers (1..64, low six bits) and
// the baud rate the program set (high two bits: unknown, 9600, 115200, 250000); one byte N (low
// four bits): the program closes and opens the port again after every N reads (0: never); then
// the bytes. The bytes go through BoardReceiver to the board's features (MakeBoardFeatures); the
// board's clock moves on 3 ms with every read and the features' due ticks run, as on the
// simulator's thread. Checked:
// - the board frames the same packets at the same bytes as the program's TRxWindow does;
// - a packet with the acknowledge bit is echoed unchanged before anything else it causes;
// - every packet the board sends has a good checksum; 'P' packets carry inputs 0..3 in
//   -2048..2047 and 'Q' packets outputs 0..1 in -32767..32767;
// - the generator keeps its state inside its limits (channel, waveform, codes, at most 1000
//   arbitrary samples and 26 phasors) and its outputs stay finite within -10..10 V.

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzzcheck.h"
#include "link/packet.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardfeatures.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/boardreceiver.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/generatorfeature.h"
#include "ostrel-sim/simulatoroptions.h"

namespace {

// The board without a pty: what it sends is kept for the checks.
class FuzzBoard : public BoardIo {
public:
    explicit FuzzBoard(int baudRate) : FBaudRate(baudRate) {
        FOwned = MakeBoardFeatures();
        for (auto& feature : FOwned) {
            FFeatures.push_back(feature.get());
            feature->AddHandlers(FTable);
        }
    }

    void Send(const BoardPacket& packet) override { sent.push_back(packet); }
    void SendRaw(const QByteArray& bytes) override { raw += bytes; }
    qint64 NowMs() const override { return now; }
    bool PortOpen() const override { return true; }
    int LineBaudRate() const override { return FBaudRate; }
    const SimulatorOptions& Options() const override { return FOptions; }
    const std::vector<BoardFeature*>& Features() const override { return FFeatures; }

    const CommandTable& Table() const { return FTable; }
    void Open() {
        for (BoardFeature* feature : FFeatures) feature->PortOpened(*this);
    }
    void Close() {
        for (BoardFeature* feature : FFeatures) feature->PortClosed();
    }
    void RunDueTicks() {
        for (BoardFeature* feature : FFeatures) {
            const qint64 due = feature->NextTickMs();
            if (due >= 0 && now >= due) feature->Tick(*this, now);
        }
    }

    std::vector<BoardPacket> sent;
    QByteArray raw;
    qint64 now = 0;

private:
    int FBaudRate;
    SimulatorOptions FOptions;
    std::vector<std::unique_ptr<BoardFeature>> FOwned;
    std::vector<BoardFeature*> FFeatures;
    CommandTable FTable;
};

void CheckSent(const std::vector<BoardPacket>& sent) {
    for (const BoardPacket& p : sent) {
        FUZZ_CHECK(p.Checksum ==
                   Protocol::Checksum(p.Command, p.Parameter1, p.Parameter2, p.Parameter3));
        const auto value = static_cast<int16_t>(p.Value16());
        if (p.Command == Protocol::CmdAnalogInput)
            FUZZ_CHECK(p.Parameter1 < 4 && value >= -2048 && value <= 2047);
        if (p.Command == Protocol::CmdAnalogOutput)
            FUZZ_CHECK(p.Parameter1 < 2 && value >= -32767 && value <= 32767);
    }
}

void CheckGenerator(const GeneratorFeature& generator, qint64 nowMs) {
    FUZZ_CHECK(generator.SelectedChannel() >= 0 &&
               generator.SelectedChannel() < GeneratorFeature::ChannelCount);
    for (int c = 0; c < GeneratorFeature::ChannelCount; ++c) {
        const GeneratorChannel& ch = generator.Channel(c);
        FUZZ_CHECK(ch.Function < GeneratorChannel::FunctionCount);
        FUZZ_CHECK(ch.FrequencyCode <= GeneratorChannel::MaxFrequencyCode);
        FUZZ_CHECK(ch.AmplitudeCode >= 0);
        FUZZ_CHECK(ch.OffsetCode >= -GeneratorChannel::MaxVoltsCode);
        FUZZ_CHECK(ch.ArbExpected >= 0 && ch.ArbExpected <= GeneratorChannel::MaxArbSamples);
        FUZZ_CHECK(ch.ArbSamples.size() <= static_cast<size_t>(ch.ArbExpected));
        FUZZ_CHECK(ch.Phasors.size() <= static_cast<size_t>(GeneratorChannel::MaxHarmonic + 1));
        FUZZ_CHECK(ch.PhasorMagnitudesReceived >= 0 &&
                   static_cast<size_t>(ch.PhasorMagnitudesReceived) <= ch.Phasors.size());
        FUZZ_CHECK(ch.PhasorAnglesReceived >= 0 &&
                   static_cast<size_t>(ch.PhasorAnglesReceived) <= ch.Phasors.size());
        for (const double t : {0.0, nowMs / 1000.0, 0.0123}) {
            const double volts = generator.OutputVolts(c, t);
            FUZZ_CHECK(std::isfinite(volts) && volts >= -10.0 && volts <= 10.0);
            const int16_t counts = generator.OutputCounts(c, t);
            FUZZ_CHECK(counts >= -32767 && counts <= 32767);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const int baudRates[4] = {0, 9600, 115200, 250000};
    const size_t readSize = 1 + (data[0] & 63);
    const size_t reopenEvery = data[1] & 15;
    FuzzBoard board(baudRates[data[0] >> 6]);
    BoardReceiver receiver(board.Table());
    const auto* generator = board.Feature<GeneratorFeature>();
    FUZZ_CHECK(generator != nullptr);
    board.Open();
    CheckSent(board.sent);
    board.sent.clear();

    // The program's framing of the same bytes, one at a time.
    TRxWindow pcWindow;
    const auto pcFrames = [&pcWindow](uint8_t b) {
        bool given = false;
        return pcWindow.ReceivePacket([&](uint8_t& out) {
            if (given) return false;
            out = b;
            given = true;
            return true;
        }) == rrPacket;
    };

    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const size_t count = size - 2;
    size_t reads = 0;
    for (size_t start = 0; start < count; start += readSize) {
        if (reopenEvery > 0 && ++reads % reopenEvery == 0) {
            board.Close();
            CheckGenerator(*generator, board.now);
            receiver.Reset();
            // A new connection starts with an empty window, as a new port does.
            pcWindow.Window() = TPacket();
            pcWindow.FRxCount = 0;
            pcWindow.FRxResult = rrNone;
            board.Open();
            CheckSent(board.sent);
            board.sent.clear();
        }
        const size_t n = start + readSize <= count ? readSize : count - start;
        const std::vector<BoardPacket> framed = receiver.Frame(bytes + start, n);

        std::vector<BoardPacket> expected;
        for (size_t i = start; i < start + n; ++i)
            if (pcFrames(static_cast<uint8_t>(bytes[i]))) {
                const TPacket& w = pcWindow.Window();
                expected.push_back(
                    {w.Command, w.Parameter1, w.Parameter2, w.Parameter3, w.Checksum});
            }
        FUZZ_CHECK(framed == expected);

        for (const BoardPacket& p : framed) {
            const size_t before = board.sent.size();
            receiver.Carry(board, p);
            if (p.AckRequested()) FUZZ_CHECK(board.sent.size() > before && board.sent[before] == p);
            CheckGenerator(*generator, board.now);
        }
        board.now += 3;
        board.RunDueTicks();
        CheckSent(board.sent);
        board.sent.clear();
        FUZZ_CHECK(board.raw.isEmpty());
    }
    board.Close();
    CheckGenerator(*generator, board.now);
    return 0;
}
