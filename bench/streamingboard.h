#pragma once

// What the programs that run the whole window against the board streaming at the full line rate
// share: the simulated board with its meter, and the processor time of threads and process.

#include <time.h>

#include <atomic>
#include <cstdio>
#include <memory>

#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "windowdriver/windowdriver.h"

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The board's stream counter and the processor time of the board's own thread, read on that
// thread, so the program's share can be told from the simulator's.
class BoardMeter : public BoardFeature {
public:
    void PortOpened(BoardIo& io) override {
        FStream = io.Feature<AnalogStreamFeature>();
        FNextMs = io.NowMs();
    }
    qint64 NextTickMs() const override { return FNextMs; }
    void Tick(BoardIo&, qint64 nowMs) override {
        FBoardCpu = ThreadCpuSeconds();
        FNextMs = nowMs + 50;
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

// The simulated board at 250000 baud on a device map and with a settings file of its own.
class StreamingBoard {
public:
    StreamingBoard() : sim(folder.BoardOptions()) {}

    // Starts the board with its meter; says why not on standard error.
    bool Start() {
        if (!folder.IsValid()) return false;
        auto meter = std::make_unique<BoardMeter>();
        FMeter = meter.get();
        sim.AddFeature(std::move(meter));
        QString error;
        if (sim.Start(&error)) return true;
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return false;
    }
    BoardMeter& Meter() { return *FMeter; }

    SimulatedBoardFolder folder{"[Comms]\nBaud Rate=250000\n"};
    OstrelSimulator sim;

private:
    BoardMeter* FMeter = nullptr;
};
