#pragma once

#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TTriggerControl;
class TUpDown;

// The "Trigger" group: mode list, trigger channel and slope, and the level panel (level edit
// with its up-down, "Show"). Built on the trigger logic, whose signals it shows; at construction
// it chooses channel 0 as the trigger channel and disables the level panel.
class TTriggerPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TTriggerPanel(TTriggerControl& control, QWidget* parent = nullptr);

    void TriggerModeRadioGroupClick();
    void TriggerChannelComboBoxChange();
    void TriggerSlopeComboBoxChange();
    void TriggerLevelEditChange();
    void TriggerLevelUpDownClick();
    void TriggerShowCheckBoxClick();

    // Renames channel item index in the channel list, keeping the list's selection.
    void SetChannelName(int index, const QString& name);

    // Enables or disables the level panel and every control in it.
    void SetLevelPanelEnabled(bool enabled);
    // Shows a mode list item as chosen, without running the list's handler.
    void ShowModeItem(int item);

private:
    TTriggerControl& FControl;
    QGroupBox* FModeGroupBox;
    QButtonGroup* FModeGroup;
    QComboBox* FChannelComboBox;
    QComboBox* FSlopeComboBox;
    QWidget* FLevelPanel;
    QLabel* FLevelLabel;
    QLineEdit* FLevelEdit;
    TUpDown* FLevelUpDown;
    QCheckBox* FShowCheckBox;
    bool FShowingItem = false;
};
