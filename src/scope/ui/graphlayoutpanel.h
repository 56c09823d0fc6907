#pragma once

#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class TGraphPanels;
class TGraphPlacement;
class TTriggerPanel;
class TXYPlot;

// The "Graph" group: the layout ("Type": "Single", "Dual", "Quad", "XY"), "Grid On", for one
// channel the dual and quad graph it goes on ("Goes on"), and the channels of the XY display.
class TGraphLayoutPanel : public QGroupBox {
    Q_OBJECT
public:
    // screens: the graph panels whose layout is shown; trigger: its channel handler chooses
    // the marker's image after a layout change.
    // xy, when given, adds "XY" to the types, with the channels on "X" and "Y" and the "Trail" box.
    TGraphLayoutPanel(TGraphPlacement& placement, TGraphPanels& screens, TTriggerPanel& trigger,
                      QWidget* parent = nullptr, TXYPlot* xy = nullptr);

    // The "Type" item of the XY display.
    static constexpr int XYItem = 3;

    void GraphTypeRadioGroupClick();
    void AnalogInputGridCheckBoxClick();
    void GraphChannelComboBoxChange();
    void GraphDualComboBoxChange();
    void GraphQuadComboBoxChange();
    void GraphXYChannelsChange();
    void GraphTrailCheckBoxClick();

    // Renames channel item index in the channel list.
    void SetChannelName(int index, const QString& name);
    // Chooses channel index in the channel list and runs its change handler.
    void ChooseChannel(int index);

    QButtonGroup* TypeGroup() const { return FTypeGroup; }
    QCheckBox* GridCheckBox() const { return FGridCheckBox; }
    QComboBox* ChannelComboBox() const { return FChannelComboBox; }
    QComboBox* DualComboBox() const { return FDualComboBox; }
    QComboBox* QuadComboBox() const { return FQuadComboBox; }
    QComboBox* XComboBox() const { return FXComboBox; }
    QComboBox* YComboBox() const { return FYComboBox; }
    QCheckBox* TrailCheckBox() const { return FTrailCheckBox; }

private:
    TGraphPlacement& FPlacement;
    TGraphPanels& FScreens;
    TTriggerPanel& FTrigger;
    QButtonGroup* FTypeGroup;
    QCheckBox* FGridCheckBox;
    QComboBox* FChannelComboBox;
    QComboBox* FDualComboBox;
    QComboBox* FQuadComboBox;
    TXYPlot* FXY;
    QGroupBox* FGoesOnBox = nullptr;
    QGroupBox* FXYBox = nullptr;
    QComboBox* FXComboBox = nullptr;
    QComboBox* FYComboBox = nullptr;
    QCheckBox* FTrailCheckBox = nullptr;
};
