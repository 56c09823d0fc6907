#pragma once

#include <atomic>
#include <cstdint>

#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"

// Lets a test read how many analog packets the simulated board has streamed. Added to the
// simulator before it starts; it finds the board's stream when a program opens the port.
class StreamProbe : public BoardFeature {
public:
    void PortOpened(BoardIo& io) override { FStream = io.Feature<AnalogStreamFeature>(); }

    // 'P' and 'Q' packets sent so far; -1 before the port was first opened.
    int64_t PacketsSent() const {
        const AnalogStreamFeature* stream = FStream.load();
        return stream ? stream->PacketsSent() : -1;
    }

    // The board's sample period in milliseconds; 0 before the port was first opened.
    int PeriodMs() const {
        const AnalogStreamFeature* stream = FStream.load();
        return stream ? stream->PeriodMs() : 0;
    }

private:
    std::atomic<const AnalogStreamFeature*> FStream{nullptr};
};
