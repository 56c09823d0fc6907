#pragma once

#include <QGroupBox>

class QFrame;
class QLabel;
class QLineEdit;

// "Ostrel Info": the firmware version, the board number (hidden) and the usage figures.
class TOstrelInfoPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TOstrelInfoPanel(QWidget* parent);

    QLineEdit* VersionEdit() const { return FVersionEdit; }
    QLineEdit* OstrelNbEdit() const { return FOstrelNbEdit; }
    QLabel* OstrelControlUtilizationLabel() const { return FControlUtilization; }
    QLabel* OstrelPacketUtilizationLabel() const { return FPacketUtilization; }

private:
    QLabel* FVersionLabel;
    QLineEdit* FVersionEdit;
    QLabel* FOstrelNbLabel;
    QLineEdit* FOstrelNbEdit;
    QFrame* FUsagePanel;
    QLabel* FControlUtilization;
    QLabel* FPacketUtilization;
};
