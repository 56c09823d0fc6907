#pragma once

#include <QByteArray>
#include <cstdint>
#include <ostream>
#include <vector>

#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/simulatoroptions.h"

// The board's side of the line without a pty: features get their packets straight from the test
// and what they send is kept. Runs on the test's thread.
class FakeBoardIo : public BoardIo {
public:
    explicit FakeBoardIo(std::vector<BoardFeature*> features) : FFeatures(std::move(features)) {
        for (BoardFeature* feature : FFeatures) feature->AddHandlers(FTable);
    }

    void Send(const BoardPacket& packet) override { sent.push_back(packet); }
    void SendRaw(const QByteArray& bytes) override { raw += bytes; }
    qint64 NowMs() const override { return nowMs; }
    bool PortOpen() const override { return true; }
    const SimulatorOptions& Options() const override { return options; }
    const std::vector<BoardFeature*>& Features() const override { return FFeatures; }

    // One packet from the PC, handled as the board handles it.
    void Receive(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
        FTable.Handle(*this, BoardPacket::Make(command, p1, p2, p3));
    }
    void Open() {
        for (BoardFeature* feature : FFeatures) feature->PortOpened(*this);
    }
    void Close() {
        for (BoardFeature* feature : FFeatures) feature->PortClosed();
    }

    SimulatorOptions options;
    qint64 nowMs = 0;
    std::vector<BoardPacket> sent;
    QByteArray raw;

private:
    std::vector<BoardFeature*> FFeatures;
    CommandTable FTable;
};

inline void PrintTo(const BoardPacket& p, std::ostream* os) {
    *os << "{" << int(p.Command) << ", " << int(p.Parameter1) << ", " << int(p.Parameter2) << ", "
        << int(p.Parameter3) << "}";
}
