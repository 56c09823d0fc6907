#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "link/packetsender.h"

// Sends arbitrary samples: (0xE1, 1, count) then (0xE1, 2, sample) for each sample in order.
// After each sample packet sent(n) is called with the number sent so far; when it answers false
// the upload ends there. Returns true when every sample was sent.
bool SendArbWave(const SendPacketFn& send, const std::vector<int16_t>& samples,
                 const std::function<bool(int sent)>& sent);
