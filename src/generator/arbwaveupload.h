#pragma once

#include <cstdint>
#include <vector>

#include "link/sendjob.h"

// Sends arbitrary samples: (0xE1, 1, count) then (0xE1, 2, sample) for each sample in order.
// packetSent(n) counts the count packet too: n - 1 samples have gone.
class TArbWaveJob : public TSendJob {
    Q_OBJECT
public:
    explicit TArbWaveJob(std::vector<int16_t> samples) : FSamples(std::move(samples)) {}
    std::optional<TOutgoingPacket> NextPacket() override;

private:
    std::vector<int16_t> FSamples;
    size_t FNext = 0;  // packets handed out so far
};
