#include "monitor/ui/packetbytespanel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "widgets/readonlyfield.h"

namespace {

const char* const FieldNames[5] = {"Command", "Parameter1", "Parameter2", "Parameter3", "Checksum"};
const char* const FieldCaptions[5] = {"Command", "Parameter 1", "Parameter 2", "Parameter 3",
                                      "Checksum"};

}  // namespace

TPacketBytesPanel::TPacketBytesPanel(const QString& title, const QString& prefix,
                                     bool withByteCount, QWidget* parent)
    : QGroupBox(title, parent) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        // Matches the initial Unknown in FShown, so the first byte shown is written even when it
        // is 0.
        auto* edit = new QLineEdit(QStringLiteral("???"), this);
        const QString name = prefix + QLatin1String(FieldNames[i]) + QStringLiteral("Edit");
        edit->setObjectName(name);
        edit->setAccessibleName(name);
        edit->setToolTip(QLatin1String(FieldCaptions[i]));
        MakeReadOnlyField(*edit);
        layout->addWidget(edit);
        FEdits[static_cast<size_t>(i)] = edit;
    }
    if (withByteCount) {
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(QStringLiteral("Bytes In Packet:"), this);
        // Matches the initial FShownCount; without the byte count the label stays null, which
        // ShowWindow checks.
        FBytesInPacketLabel = new QLabel(QStringLiteral("0"), this);
        FBytesInPacketLabel->setObjectName(QStringLiteral("BytesInPacketLabel"));
        FBytesInPacketLabel->setAccessibleDescription(QStringLiteral("Bytes In Packet"));
        row->addWidget(caption);
        row->addWidget(FBytesInPacketLabel, 1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
}

void TPacketBytesPanel::ShowByte(int position, uint8_t b) {
    if (position < 0 || position >= 5) return;
    int& shown = FShown[static_cast<size_t>(position)];
    // The byte is compared as an int, so 0xFF is 255 and is never taken for Unknown, which is -1.
    if (shown == b) return;
    shown = b;
    FEdits[static_cast<size_t>(position)]->setText(ByteDisplayText(b));
}

void TPacketBytesPanel::ShowWindow(const TPacket& window, int rxCount) {
    for (int i = 0; i < 5; ++i) ShowByte(i, window[i]);
    if (FBytesInPacketLabel && rxCount != FShownCount) {
        FShownCount = rxCount;
        FBytesInPacketLabel->setText(QString::number(rxCount));
    }
}

// Leaves the byte count as it was. Resetting FShown makes the next ShowByte write its text even if
// the byte is the same as before.
void TPacketBytesPanel::ShowUnknown() {
    for (size_t i = 0; i < FEdits.size(); ++i) {
        if (FShown[i] == Unknown) continue;
        FShown[i] = Unknown;
        FEdits[i]->setText(QStringLiteral("???"));
    }
}
