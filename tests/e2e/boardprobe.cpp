/*
 * Hooks one handler onto each probed code; on every such packet it copies the board's state into
 * FState. The board's thread writes that copy and the test thread reads it, both under FMutex.
 */
#include "boardprobe.h"

#include <QTest>
#include <chrono>

#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/generatorfeature.h"
#include "ostrel-sim/packetmodefeature.h"

void BoardProbe::AddHandlers(CommandTable& table) {
    for (uint8_t code : FCodes)
        table.On(code, [this](BoardIo& io, const BoardPacket&) { Take(io); });
}

BoardState BoardProbe::State() const {
    std::lock_guard lock(FMutex);
    return FState;
}

bool BoardProbe::WaitFor(const std::function<bool(const BoardState&)>& done, int timeoutMs) const {
    // The program writes its queued packets from the event loop of this thread.
    return QTest::qWaitFor(
        [&] {
            // The lock is held while done runs, so done must use the state it is given: calling
            // State() from it would lock the same mutex twice.
            std::lock_guard lock(FMutex);
            return done(FState);
        },
        timeoutMs);
}

void BoardProbe::Take(BoardIo& io) {
    {
        std::lock_guard lock(FMutex);
        ++FState.packetsSeen;
        // A board without this feature still counts the packet; the channel fields keep their
        // earlier values.
        if (const auto* generator = io.Feature<GeneratorFeature>()) {
            for (int i = 0; i < GeneratorFeature::ChannelCount; ++i)
                FState.channels[static_cast<size_t>(i)] = generator->Channel(i);
            FState.selectedChannel = generator->SelectedChannel();
        }
        if (const auto* packetMode = io.Feature<PacketModeFeature>())
            FState.synchronous = packetMode->Synchronous();
    }
}
