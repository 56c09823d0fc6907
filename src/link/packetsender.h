#pragma once

#include <cstdint>
#include <functional>

// What a panel needs to talk to the board: the link's SendPacket, which sends one packet and
// returns after the settle delay.
using SendPacketFn = std::function<void(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3)>;
