#pragma once

#include <QGroupBox>

class TPacketDispatcher;
class QCheckBox;
class QComboBox;
class QLabel;

// "Pellix Setup": the board's ATD mode and Auto Mode. The group stays hidden; its controls show
// what the dispatcher reports, and their handlers send the settings back through it.
class TPellixSetupPanel : public QGroupBox {
    Q_OBJECT
public:
    TPellixSetupPanel(TPacketDispatcher& dispatcher, QWidget* parent);

    QComboBox* ATDModeComboBox() const { return FATDModeComboBox; }
    QCheckBox* AutoModeCheckBox() const { return FAutoModeCheckBox; }

    void AutoModeCheckBoxClick();
    void ATDModeComboBoxChange();

private:
    TPacketDispatcher& FDispatcher;
    QLabel* FATDModeLabel;
    QComboBox* FATDModeComboBox;
    QCheckBox* FAutoModeCheckBox;
};
