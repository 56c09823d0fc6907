#pragma once

#include <QGroupBox>
#include <array>
#include <cstdint>

#include "link/packet.h"

class QLabel;
class QLineEdit;

// A "Transmitted Packet" or "Received Packet" box: five read-only edits, one per packet byte
// (<prefix>CommandEdit .. <prefix>ChecksumEdit), and for received packets BytesInPacketLabel.
class TPacketBytesPanel : public QGroupBox {
    Q_OBJECT
public:
    TPacketBytesPanel(const QString& title, const QString& prefix, bool withByteCount,
                      QWidget* parent = nullptr);

    // Shows ByteDisplayText of b in the edit of `position` (0 command .. 4 checksum). An edit
    // that already shows it is left alone, so it is not repainted.
    void ShowByte(int position, uint8_t b);
    // Shows the five bytes of the window and the number of bytes received into it; only what
    // changed is written.
    void ShowWindow(const TPacket& window, int rxCount);
    // Shows "???" in all five edits.
    void ShowUnknown();

    QLineEdit* Edit(int position) const { return FEdits.at(static_cast<size_t>(position)); }
    QLabel* BytesInPacketLabel() const { return FBytesInPacketLabel; }

private:
    static constexpr int Unknown = -1;  // "???"

    std::array<QLineEdit*, 5> FEdits{};
    std::array<int, 5> FShown{Unknown, Unknown, Unknown, Unknown, Unknown};
    QLabel* FBytesInPacketLabel = nullptr;
    int FShownCount = 0;
};
