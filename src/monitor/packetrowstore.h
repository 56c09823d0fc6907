#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "monitor/listbyteformat.h"

// One row of the received list, twelve bytes: the five bytes of the receive window, how the row
// is shown and when it arrived. Texts are made from it when they are needed.
struct TPacketRow {
    uint8_t Bytes[5];
    uint8_t Kind;     // bits 0..1: display format at the time the row was added; bit 2: error row
    uint32_t TimeMs;  // milliseconds since "Receive Enable" was ticked

    static constexpr uint8_t ErrorFlag = 0x04;
    bool IsError() const { return Kind & ErrorFlag; }
    TDisplayFormat Format() const { return static_cast<TDisplayFormat>(Kind & 0x03); }
};
static_assert(sizeof(TPacketRow) == 12);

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
