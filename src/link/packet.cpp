/*
 * Builds outgoing five-byte packets and recovers incoming ones from a byte stream that carries no
 * frame marks. Sending keeps a running XOR as bytes are appended, so the fifth byte is ready once
 * the first four are in. Receiving shifts each byte through a window and takes it as a packet when
 * the fifth byte equals the XOR of the other four. Both directions emit signals as they go, so
 * displays follow byte by byte.
 */
#include "link/packet.h"

#include "base/errorreport.h"

// Index 4 and every index outside 0..3 give the checksum, so a wrong index never reads outside the
// packet.
uint8_t TPacket::operator[](int i) const {
    switch (i) {
        case 0:
            return Command;
        case 1:
            return Parameter1;
        case 2:
            return Parameter2;
        case 3:
            return Parameter3;
        default:
            return Checksum;
    }
}

uint8_t PacketChecksum(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    return Protocol::Checksum(command, p1, p2, p3);
}

namespace {

QString MakeByteDisplayText(uint8_t b) {
    // The case is raised before " 0x" is added, so the x stays small: 10 gives " 0x0A 10 " and
    // then the character.
    const QString hex = QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral(" 0x") + hex + QLatin1Char(' ') + QString::number(b) +
           QStringLiteral("  '") + QChar(char16_t(b)) + QLatin1Char('\'');
}

}  // namespace

// The texts are made once: the Rx boxes show five of them for every byte received.
QString ByteDisplayText(uint8_t b) {
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> made;
        for (int i = 0; i < 256; ++i) made[i] = MakeByteDisplayText(static_cast<uint8_t>(i));
        return made;
    }();
    return texts[b];
}

void TTxBuffer::PushTxByte(uint8_t b) {
    if (FTxCount >= Capacity) {
        ReportError(QStringLiteral("Send buffer overflow"));
        return;
    }
    FTxBuffer[FTxCount++] = b;
    FTxChecksum ^= b;
}

void TTxBuffer::AssemblePacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    // The buffer may still hold earlier packets, but the checksum must cover this one alone.
    FTxChecksum = 0;
    const uint8_t bytes[4] = {command, p1, p2, p3};
    for (int i = 0; i < 4; ++i) {
        ShowByte(i, bytes[i]);
        PushTxByte(bytes[i]);
    }
    // Shown before it is pushed, because pushing XORs the checksum with itself and clears
    // FTxChecksum.
    ShowByte(4, FTxChecksum);
    PushTxByte(FTxChecksum);
}

TReceiveResult TRxWindow::ReceivePacket(const std::function<bool(uint8_t&)>& readByte) {
    uint8_t n = 0;
    // The count is tested first, so no byte is taken from the stream once the window is full.
    // FRxCount outlives the call, so a packet that arrives in pieces is resumed.
    while (FRxCount < Protocol::PacketSize && readByte(n)) {
        FRxWindow.Command = FRxWindow.Parameter1;
        FRxWindow.Parameter1 = FRxWindow.Parameter2;
        FRxWindow.Parameter2 = FRxWindow.Parameter3;
        FRxWindow.Parameter3 = FRxWindow.Checksum;
        FRxWindow.Checksum = n;
        ++FRxCount;
        emit windowChanged(FRxWindow, FRxCount);
    }
    if (FRxCount != Protocol::PacketSize) {
        FRxResult = rrNone;
    } else if (PacketChecksum(FRxWindow.Command, FRxWindow.Parameter1, FRxWindow.Parameter2,
                              FRxWindow.Parameter3) == FRxWindow.Checksum) {
        FRxCount = 0;
        FRxResult = rrPacket;
    } else {
        // Keeps the last four bytes, so one more byte tests the next alignment. For 00 04 00 00 00
        // 04 the first window ends in 00 but its XOR is 04; the next byte makes 04 00 00 00 04,
        // which matches.
        FRxCount = Protocol::PacketSize - 1;
        FRxResult = rrBadChecksum;
    }
    return FRxResult;
}
