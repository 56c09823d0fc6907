#pragma once

#include <cstdint>
#include <functional>

// What a panel needs to talk to the board: the link's SendPacket, which sends one packet and
// returns after the settle delay.
using SendPacketFn = std::function<void(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3)>;

// Which connection to the board the packets go to: a number that changes whenever the port is
// lost or another one opens, 0 while none is open. SendPacket reports nothing, so a task of many
// packets (an upload) notes the number at its start and knows the board it was talking to has gone
// when the number changes, even if a new connection opened meanwhile.
using LinkSessionFn = std::function<unsigned()>;
