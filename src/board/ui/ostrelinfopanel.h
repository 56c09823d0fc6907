#pragma once

#include <QGroupBox>

class QFrame;
class QLabel;
class QLineEdit;
class TLinkDisplay;
class TPacketDispatcher;

// "Ostrel Info": the firmware version, the board number (hidden) and the usage figures, as the
// dispatcher reports them; enabled while the link has a port open.
class TOstrelInfoPanel : public QGroupBox {
    Q_OBJECT
public:
    TOstrelInfoPanel(const TLinkDisplay& display, const TPacketDispatcher& dispatcher,
                     QWidget* parent);

    QLineEdit* VersionEdit() const { return FVersionEdit; }
    QLineEdit* OstrelNbEdit() const { return FOstrelNbEdit; }
    QLabel* OstrelControlUtilizationLabel() const { return FControlUtilization; }
    QLabel* OstrelPacketUtilizationLabel() const { return FPacketUtilization; }

private:
    void ShowDeviceInfo(const QString& boardNumber, const QString& version,
                        const QString& controlUtilization, const QString& packetUtilization);

    QLabel* FVersionLabel;
    QLineEdit* FVersionEdit;
    QLabel* FOstrelNbLabel;
    QLineEdit* FOstrelNbEdit;
    QFrame* FUsagePanel;
    QLabel* FControlUtilization;
    QLabel* FPacketUtilization;
};
