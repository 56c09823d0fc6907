#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "monitor/listbyteformat.h"

// One row of the received list, ten bytes: the five bytes of the receive window, how the row is
// shown and when it arrived. Texts are made from it when they are needed.
struct TPacketRow {
    uint8_t Bytes[5];
    uint8_t Kind;     // bits 0..1: display format at the time the row was added; bit 2: error row
    uint8_t Time[4];  // milliseconds since "Receive Enable" was ticked, low byte first

    static constexpr uint8_t ErrorFlag = 0x04;
    bool IsError() const { return Kind & ErrorFlag; }
    TDisplayFormat Format() const { return static_cast<TDisplayFormat>(Kind & 0x03); }
    uint32_t TimeMs() const {
        return Time[0] | uint32_t(Time[1]) << 8 | uint32_t(Time[2]) << 16 | uint32_t(Time[3]) << 24;
    }
    void SetTimeMs(uint32_t ms) {
        for (uint8_t& b : Time) {
            b = static_cast<uint8_t>(ms);
            ms >>= 8;
        }
    }
};
static_assert(sizeof(TPacketRow) == 10);

// Rows in fixed-size blocks: appending never moves the rows already stored, so a long list grows
// without copying and without a doubled peak.
class TPacketRowStore {
public:
    static constexpr int BlockRows = 16384;

    void Append(const TPacketRow& row);
    void Clear();
    int Count() const { return FCount; }
    const TPacketRow& At(int index) const {
        return FBlocks[static_cast<size_t>(index / BlockRows)][index % BlockRows];
    }
    // Bytes held by the store, blocks and block table included.
    size_t MemoryBytes() const;

private:
    std::vector<std::unique_ptr<TPacketRow[]>> FBlocks;
    int FCount = 0;
};
