// The receive window's framing and the transmit buffer.
//
// Input: command, parameter 1..3 of a packet, the number of bytes the port has waiting at each
// read (1..16), two bytes (little endian) saying where the packet goes in the junk, then the junk.
// The packet is assembled in a TTxBuffer and fed, wrapped in the junk, to an TRxWindow in reads of
// that size. Checked:
// - the assembled packet is the four bytes and their XOR, shown in Tx boxes 0..4 in order;
// - the window reports the same packets, bad checksums and byte counts as a plain reference
//   model of the sliding window, and every packet it reports is the stream's last five bytes;
// - the packet is found where it ends, with the same bytes, unless a packet that the junk forms
//   with its first bytes was found before (the window cannot tell that one from a real one);
// - a TTxBuffer keeps at most 1000 bytes and reports each byte it drops.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/errorreport.h"
#include "fuzzcheck.h"
#include "link/packet.h"

namespace {

struct Event {
    size_t end;  // index of the byte that completed the window
    TReceiveResult result;
    TPacket window;
};

bool SameBytes(const TPacket& a, const TPacket& b) {
    for (int i = 0; i < Protocol::PacketSize; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The sliding window written out plainly: every byte shifts in; once five bytes are in, a good
// checksum is a packet (and the count starts over), a bad one keeps the last four.
std::vector<Event> ReferenceEvents(const std::vector<uint8_t>& stream) {
    std::vector<Event> events;
    uint8_t window[5] = {};
    int count = 0;
    for (size_t i = 0; i < stream.size(); ++i) {
        for (int k = 0; k < 4; ++k) window[k] = window[k + 1];
        window[4] = stream[i];
        if (++count < 5) continue;
        const bool good = (window[0] ^ window[1] ^ window[2] ^ window[3]) == window[4];
        events.push_back({i, good ? rrPacket : rrBadChecksum,
                          TPacket{window[0], window[1], window[2], window[3], window[4]}});
        count = good ? 0 : 4;
    }
    return events;
}

void CheckTxOverflow(const TPacket& packet, int repeats) {
    int dropped = 0;
    const ErrorReporter previous = SetErrorReporter([&dropped](const QString& message) {
        FUZZ_CHECK(message == QStringLiteral("Send buffer overflow"));
        ++dropped;
    });
    TTxBuffer tx;
    for (int i = 0; i < repeats; ++i)
        tx.AssemblePacket(packet.Command, packet.Parameter1, packet.Parameter2, packet.Parameter3);
    SetErrorReporter(previous);
    const int offered = repeats * Protocol::PacketSize;
    FUZZ_CHECK(tx.FTxCount == (offered < TTxBuffer::Capacity ? offered : TTxBuffer::Capacity));
    FUZZ_CHECK(dropped == offered - tx.FTxCount);
    for (int i = 0; i < tx.FTxCount; ++i)
        FUZZ_CHECK(tx.Data()[i] == packet[i % Protocol::PacketSize]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    TPacket packet;
    packet.Command = data[0];
    packet.Parameter1 = data[1];
    packet.Parameter2 = data[2];
    packet.Parameter3 = data[3];
    packet.Checksum = PacketChecksum(data[0], data[1], data[2], data[3]);
    const size_t readSize = 1 + data[4] % 16;
    const std::vector<uint8_t> junk(data + 7, data + size);
    const size_t split = (data[5] | (data[6] << 8)) % (junk.size() + 1);

    // Assemble.
    TTxBuffer tx;
    int shown = 0;
    QObject::connect(&tx, &TTxBuffer::byteShown, [&](int position, uint8_t b) {
        FUZZ_CHECK(position == shown);
        FUZZ_CHECK(b == packet[position]);
        ++shown;
    });
    tx.AssemblePacket(packet.Command, packet.Parameter1, packet.Parameter2, packet.Parameter3);
    FUZZ_CHECK(shown == Protocol::PacketSize);
    FUZZ_CHECK(tx.FTxCount == Protocol::PacketSize);
    for (int i = 0; i < Protocol::PacketSize; ++i) FUZZ_CHECK(tx.Data()[i] == packet[i]);

    std::vector<uint8_t> stream(junk.begin(), junk.begin() + static_cast<ptrdiff_t>(split));
    stream.insert(stream.end(), tx.Data(), tx.Data() + tx.FTxCount);
    stream.insert(stream.end(), junk.begin() + static_cast<ptrdiff_t>(split), junk.end());
    const size_t packetEnd = split + Protocol::PacketSize - 1;

    // Receive, a few bytes per read as a port delivers them.
    TRxWindow rx;
    size_t next = 0;
    int expectedCount = 0;
    QObject::connect(&rx, &TRxWindow::windowChanged, [&](const TPacket& window, int rxCount) {
        FUZZ_CHECK(rxCount == expectedCount);
        FUZZ_CHECK(window.Checksum == stream[next - 1]);
    });
    std::vector<Event> events;
    while (next < stream.size()) {
        const size_t readEnd = next + readSize < stream.size() ? next + readSize : stream.size();
        for (;;) {
            const int countBefore = rx.FRxCount;
            const size_t nextBefore = next;
            const TReceiveResult result = rx.ReceivePacket([&](uint8_t& b) {
                if (next >= readEnd) return false;
                b = stream[next++];
                expectedCount = rx.FRxCount + 1;
                return true;
            });
            FUZZ_CHECK(result == rx.FRxResult);
            FUZZ_CHECK(rx.FRxCount >= 0 && rx.FRxCount < Protocol::PacketSize);
            if (result == rrNone) {
                FUZZ_CHECK(next == readEnd);
                FUZZ_CHECK(rx.FRxCount == countBefore + static_cast<int>(next - nextBefore));
                break;
            }
            FUZZ_CHECK(next > 0);
            events.push_back({next - 1, result, rx.Window()});
        }
    }

    const std::vector<Event> reference = ReferenceEvents(stream);
    FUZZ_CHECK(events.size() == reference.size());
    bool found = false;
    bool overlapped = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        FUZZ_CHECK(e.end == reference[i].end && e.result == reference[i].result);
        FUZZ_CHECK(SameBytes(e.window, reference[i].window));
        for (int k = 0; k < Protocol::PacketSize; ++k)
            FUZZ_CHECK(e.window[k] == stream[e.end + 1 - Protocol::PacketSize + k]);
        if (e.result != rrPacket) continue;
        if (e.end == packetEnd && SameBytes(e.window, packet)) found = true;
        if (e.end >= split && e.end < packetEnd) overlapped = true;
    }
    FUZZ_CHECK(found || overlapped);
    if (split == 0) FUZZ_CHECK(found);

    CheckTxOverflow(packet, 195 + data[4] / 16);
    return 0;
}
