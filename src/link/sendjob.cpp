/*
 * Hands a job's packets to the sender one step at a time and makes sure its end is told only once.
 */
#include "link/sendjob.h"

std::optional<TOutgoingPacket> TSendJob::Step(unsigned session, TEnd& end) {
    if (!FStarted) {
        FStarted = true;
        FSession = session;
    }
    // A job first stepped with session 0, while no port is open, never ends as jeBoardLost.
    if (FSession != 0 && session != FSession) {
        end = jeBoardLost;
        return std::nullopt;
    }
    std::optional<TOutgoingPacket> packet = NextPacket();
    if (!packet) end = FError.isEmpty() ? jeComplete : jeStopped;
    return packet;
}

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
