#pragma once

#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class TGraphPanels;
class TGraphPlacement;
class TTriggerPanel;

// The "Graph" group: the layout ("Type": "Single", "Dual", "Quad"), "Grid On", and for one
// channel the dual and quad graph it goes on ("Goes on").
class TGraphLayoutPanel : public QGroupBox {
    Q_OBJECT
public:
    // screens: the graph panels whose layout is shown; trigger: its channel handler chooses
    // the marker's image after a layout change.
    TGraphLayoutPanel(TGraphPlacement& placement, TGraphPanels& screens, TTriggerPanel& trigger,
                      QWidget* parent = nullptr);

    void GraphTypeRadioGroupClick();
    void AnalogInputGridCheckBoxClick();
    void GraphChannelComboBoxChange();
    void GraphDualComboBoxChange();
    void GraphQuadComboBoxChange();

    // Renames channel item index in the channel list.
    void SetChannelName(int index, const QString& name);
    // Chooses channel index in the channel list and runs its change handler.
    void ChooseChannel(int index);

    QButtonGroup* TypeGroup() const { return FTypeGroup; }
    QCheckBox* GridCheckBox() const { return FGridCheckBox; }
    QComboBox* ChannelComboBox() const { return FChannelComboBox; }
    QComboBox* DualComboBox() const { return FDualComboBox; }
    QComboBox* QuadComboBox() const { return FQuadComboBox; }

private:
    TGraphPlacement& FPlacement;
    TGraphPanels& FScreens;
    TTriggerPanel& FTrigger;
    QButtonGroup* FTypeGroup;
    QCheckBox* FGridCheckBox;
    QComboBox* FChannelComboBox;
    QComboBox* FDualComboBox;
    QComboBox* FQuadComboBox;
};
