#include "packetrowstore.h"

void PacketRowStore::Append(const PacketRow& row) {
    if (static_cast<size_t>(FCount) == FBlocks.size() * BlockRows)
        FBlocks.push_back(std::make_unique_for_overwrite<PacketRow[]>(BlockRows));
    FBlocks[static_cast<size_t>(FCount / BlockRows)][FCount % BlockRows] = row;
    ++FCount;
}

void PacketRowStore::Clear() {
    FBlocks.clear();
    FBlocks.shrink_to_fit();
    FCount = 0;
}

size_t PacketRowStore::MemoryBytes() const {
    return sizeof(*this) + FBlocks.capacity() * sizeof(FBlocks[0]) +
           FBlocks.size() * BlockRows * sizeof(PacketRow);
}
