/*
 * Grows the row list by whole blocks and gives all of its memory back when cleared.
 */
#include "monitor/packetrowstore.h"

void TPacketRowStore::Append(const TPacketRow& row) {
    // True when every block is full, and also for the empty store (0 == 0). Row 16384 opens block
    // 1 at offset 0.
    if (static_cast<size_t>(FCount) == FBlocks.size() * BlockRows)
        FBlocks.push_back(std::make_unique_for_overwrite<TPacketRow[]>(BlockRows));
    FBlocks[static_cast<size_t>(FCount / BlockRows)][FCount % BlockRows] = row;
    ++FCount;
}

void TPacketRowStore::Clear() {
    FBlocks.clear();
    FBlocks.shrink_to_fit();
    FCount = 0;
}

size_t TPacketRowStore::MemoryBytes() const {
    return sizeof(*this) + FBlocks.capacity() * sizeof(FBlocks[0]) +
           FBlocks.size() * BlockRows * sizeof(TPacketRow);
}
