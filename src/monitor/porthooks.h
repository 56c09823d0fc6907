#pragma once

#include <cstdint>
#include <functional>

// What the packet monitor needs from the open port besides SendPacket: writing raw bytes (does
// nothing while no port is open) and changing the line speed (the link keeps the rate for the next
// connection and applies it to an open port).
using WritePortFn = std::function<void(const uint8_t* data, int count)>;
using SetBaudRateFn = std::function<void(int baudRate)>;
