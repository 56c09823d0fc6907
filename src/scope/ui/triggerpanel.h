#pragma once

#include <QGroupBox>

#include "scope/triggercontrol.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TUpDown;

// The "Trigger" group: mode list, trigger channel and slope, and the level panel (level edit
// with its up-down, "Show"). Built on the trigger logic, whose view it is; at construction it
// chooses channel 0 as the trigger channel and disables the level panel.
class TTriggerPanel : public QGroupBox, public TTriggerView {
    Q_OBJECT
public:
    explicit TTriggerPanel(TTriggerControl& control, QWidget* parent = nullptr);
    ~TTriggerPanel() override;

    void TriggerModeRadioGroupClick();
    void TriggerChannelComboBoxChange();
    void TriggerSlopeComboBoxChange();
    void TriggerLevelEditChange();
    void TriggerLevelUpDownClick();
    void TriggerShowCheckBoxClick();

    // Renames channel item index in the channel list, keeping the list's selection.
    void SetChannelName(int index, const QString& name);

    void SetLevelPanelEnabled(bool enabled) override;
    bool ShowChecked() const override;
    void ShowModeItem(int item) override;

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
