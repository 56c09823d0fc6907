#include "link/sendjob.h"

void TSendJob::CountSent() { emit packetSent(++FSent); }

void TSendJob::Finish(TEnd end) {
    if (FFinished) return;
    FFinished = true;
    emit finished(end);
}

std::optional<TOutgoingPacket> TPacketListJob::NextPacket() {
    if (FNext >= FPackets.size()) return std::nullopt;
    return FPackets[FNext++];
}
