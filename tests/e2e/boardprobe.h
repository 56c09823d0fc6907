#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/generatorchannel.h"

// What the tests read of the simulated board's state.
struct BoardState {
    int packetsSeen = 0;  // packets of the probed codes handled so far
    std::array<GeneratorChannel, 2> channels;
    int selectedChannel = 0;
    bool synchronous = false;
};

// Lets a test on its own thread look at the simulated board. Added to the simulator before it
// starts, it runs after the board's own handlers of the probed codes, copies the state on the
// board's thread, and wakes the test waiting for a state it expects.
class BoardProbe : public BoardFeature {
public:
    explicit BoardProbe(std::vector<uint8_t> codes) : FCodes(std::move(codes)) {}

    void AddHandlers(CommandTable& table) override;

    // The latest copy.
    BoardState State() const;
    // Lets the event loop run until done(state) holds, at most timeoutMs; returns whether it
    // holds.
    bool WaitFor(const std::function<bool(const BoardState&)>& done, int timeoutMs) const;

private:
    void Take(BoardIo& io);

    std::vector<uint8_t> FCodes;
    mutable std::mutex FMutex;
    BoardState FState;
};
