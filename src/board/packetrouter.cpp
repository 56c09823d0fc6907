/*
 * Keeps one handler list for each command code, sorted by tier when handlers register, so Route
 * only has to walk a list from front to back.
 */
#include "board/packetrouter.h"

#include <algorithm>

#include "link/protocol.h"

void TPacketRouter::Add(uint8_t code, TTier tier, int page, THandler handler) {
    std::vector<TEntry>& entries = FByCode.at(code & Protocol::CommandMask);
    // After every entry of the same tier or a lower one: taps first, then in registration order.
    const auto place = std::find_if(entries.begin(), entries.end(),
                                    [tier](const TEntry& e) { return e.Tier > tier; });
    entries.insert(place, {tier, page, std::move(handler)});
}

void TPacketRouter::AddForAllCodes(TTier tier, int page, const THandler& handler) {
    for (size_t code = 0; code < FByCode.size(); ++code) Add(uint8_t(code), tier, page, handler);
}

void TPacketRouter::Route(TReceiveResult result, const TPacket& packet) {
    // A packet with a bad checksum may have a damaged command byte, so it is not looked up by
    // code.
    if (result == rrBadChecksum) {
        for (const TBadChecksumEntry& entry : FBadChecksum)
            if (entry.Page == FPageInFront) entry.Handler(result, packet);
        return;
    }
    if (result != rrPacket) return;
    // A handler that registered another one could reallocate the list being walked. The page is
    // compared entry by entry, so a handler that changes it affects those after it.
    for (const TEntry& entry : FByCode[packet.Command & Protocol::CommandMask])
        if (entry.Tier != tPage || entry.Page == FPageInFront) entry.Handler(packet);
}
