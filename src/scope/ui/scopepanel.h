#pragma once

#include <QGroupBox>
#include <array>

class QComboBox;
class QPushButton;
class QStackedWidget;
class TGraphLayoutPanel;
class TGraphPanels;
class TMathDialog;
class TMeasurePanel;
class TReferencesPanel;
class TLiveScope;
class TTimebasePanel;
class TTriggerPanel;
class TValuesPanel;
class TVerticalPanel;

// The "Graphs" group: the scope screens (single, dual, quad) on the right and, on the left, one
// of the six settings groups at a time ("Vertical", "Values", "Timebase", "Trigger", "Graph",
// "Measure"), chosen with DisplayControlsComboBox or the six buttons under the screens. Building it
// runs the scope controls' start-up: trigger channel 0, timebase "0.5 s", vertical channel 0 and
// graph channel 0.
class TScopePanel : public QGroupBox {
    Q_OBJECT
public:
    // The settings groups in the order of DisplayControlsComboBox and of the buttons.
    enum TControlsItem { ciVertical = 0, ciValues, ciTimebase, ciTrigger, ciGraph, ciMeasure };
    static constexpr int ControlsItemCount = 6;

    explicit TScopePanel(TLiveScope& scope, QWidget* parent = nullptr);

    void DisplayControlsComboBoxChange();
    void VerticalButtonClick();
    void ValuesButtonClick();
    void TimebaseButtonClick();
    void TriggerButtonClick();
    void GraphButtonClick();
    void MeasureButtonClick();

    TVerticalPanel& Vertical() const { return *FVerticalPanel; }
    TValuesPanel& Values() const { return *FValuesPanel; }
    TTimebasePanel& Timebase() const { return *FTimebasePanel; }
    TTriggerPanel& Trigger() const { return *FTriggerPanel; }
    TGraphLayoutPanel& Graph() const { return *FGraphPanel; }
    TMeasurePanel& Measure() const { return *FMeasurePanel; }
    // The references' controls, in the "Vertical" group.
    TReferencesPanel& References() const { return *FReferencesPanel; }
    TGraphPanels& Screens() const { return *FScreens; }
    // "Math channels", opened by "Math..." of the "Vertical" group.
    TMathDialog& MathDialog() const { return *FMathDialog; }
    QComboBox* DisplayControlsComboBox() const { return FDisplayControlsComboBox; }
    QPushButton* Button(TControlsItem item) const { return FButtons[item]; }
    // The settings group in front.
    QWidget* GroupInFront() const;
    // Gives the settings groups' place the width it keeps from then on, so that the screens keep
    // theirs whichever group is in front and whatever it shows. Called once the groups' margins
    // are final.
    void FixSettingsWidth();

private:
    void BuildLayout();
    void BringToFront(TControlsItem item);

    QStackedWidget* FStack;
    TGraphPanels* FScreens;
    TVerticalPanel* FVerticalPanel;
    TValuesPanel* FValuesPanel;
    TTimebasePanel* FTimebasePanel;
    TTriggerPanel* FTriggerPanel;
    TGraphLayoutPanel* FGraphPanel;
    TMeasurePanel* FMeasurePanel;
    TReferencesPanel* FReferencesPanel;
    TMathDialog* FMathDialog;
    QComboBox* FDisplayControlsComboBox;
    std::array<QPushButton*, ControlsItemCount> FButtons{};
};
