#include "scope/ui/scopepanel.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>

#include "scope/livescope.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/measurepanel.h"
#include "scope/ui/timebasepanel.h"
#include "scope/ui/triggerpanel.h"
#include "scope/ui/valuespanel.h"
#include "scope/ui/verticalpanel.h"

namespace {

// Geometry inside the group (the window lays the group out at 779 x 384).
const QRect SettingsRect(8, 24, 250, 323);
const QPoint ScreensAt(269, 25);
const QRect ComboRect(8, 352, 250, 24);
constexpr int ButtonsLeft = 268;
constexpr int ButtonsTop = 352;
constexpr int ButtonWidth = 80;
constexpr int ButtonGap = 4;
constexpr int ButtonHeight = 25;

}  // namespace

TScopePanel::TScopePanel(TLiveScope& scope, QWidget* parent) : QGroupBox(tr("Graphs"), parent) {
    setObjectName("GraphsGroupBox");
    resize(779, 384);

    FScreens = new TGraphPanels(scope.Graphs(), this);
    FScreens->move(ScreensAt);
    FScreens->resize(FScreens->sizeHint());  // every image at its design size

    FStack = new QStackedWidget(this);
    FStack->setGeometry(SettingsRect);
    FVerticalPanel = new TVerticalPanel(scope.Vertical(), FStack);
    FValuesPanel = new TValuesPanel(scope.Channels(), FStack);
    FTimebasePanel = new TTimebasePanel(scope, FStack);
    FTriggerPanel = new TTriggerPanel(scope.TriggerControl(), FStack);  // chooses channel 0
    FGraphPanel = new TGraphLayoutPanel(scope.Placement(), *FScreens, *FTriggerPanel, FStack);
    FMeasurePanel = new TMeasurePanel(scope, *FScreens, FStack);
    for (QWidget* group :
         std::initializer_list<QWidget*>{FVerticalPanel, FValuesPanel, FTimebasePanel,
                                         FTriggerPanel, FGraphPanel, FMeasurePanel})
        FStack->addWidget(group);

    FDisplayControlsComboBox = new QComboBox(this);
    FDisplayControlsComboBox->setObjectName("DisplayControlsComboBox");
    FDisplayControlsComboBox->setAccessibleName("DisplayControlsComboBox");
    FDisplayControlsComboBox->setGeometry(ComboRect);
    const char* captions[] = {"Vertical", "Values", "Timebase", "Trigger", "Graph", "Measure"};
    const char* names[] = {"VerticalButton", "ValuesButton", "TimebaseButton",
                           "TriggerButton",  "GraphButton",  "MeasureButton"};
    void (TScopePanel::*clicks[])() = {
        &TScopePanel::VerticalButtonClick, &TScopePanel::ValuesButtonClick,
        &TScopePanel::TimebaseButtonClick, &TScopePanel::TriggerButtonClick,
        &TScopePanel::GraphButtonClick,    &TScopePanel::MeasureButtonClick};
    for (int i = 0; i < ControlsItemCount; ++i) {
        FDisplayControlsComboBox->addItem(tr(captions[i]));
        auto* button = new QPushButton(tr(captions[i]), this);
        button->setObjectName(QLatin1String(names[i]));
        button->setGeometry(ButtonsLeft + i * (ButtonWidth + ButtonGap), ButtonsTop, ButtonWidth,
                            ButtonHeight);
        connect(button, &QPushButton::clicked, this, clicks[i]);
        FButtons[i] = button;
    }
    connect(FDisplayControlsComboBox, &QComboBox::activated, this,
            &TScopePanel::DisplayControlsComboBoxChange);

    // What one control changes elsewhere.
    connect(FVerticalPanel, &TVerticalPanel::channelRenamed, this,
            [this](int index, const QString& name) {
                FValuesPanel->SetChannelName(index, name);
                FTriggerPanel->SetChannelName(index, name);
                FGraphPanel->SetChannelName(index, name);
                // The "Goes on" lists follow the channel just renamed, so they always edit the
                // channel their list shows.
                FGraphPanel->ChooseChannel(index);
            });
    connect(FVerticalPanel, &TVerticalPanel::channelColorChanged, FValuesPanel,
            &TValuesPanel::SetChannelColor);
    connect(&scope.Intake(), &TAnalogIntake::valueShown, FValuesPanel, &TValuesPanel::SetValueText);

    // Start-up, in the order the scope's controls come up.
    FDisplayControlsComboBox->setCurrentIndex(ciVertical);
    FStack->setCurrentWidget(FVerticalPanel);
    FTimebasePanel->TimebaseTimePerDivComboBoxChange();
    FVerticalPanel->ChannelComboBox()->setCurrentIndex(0);
    FVerticalPanel->VerticalChannelComboBoxChange();
    FGraphPanel->ChooseChannel(0);
}

QWidget* TScopePanel::GroupInFront() const { return FStack->currentWidget(); }

void TScopePanel::DisplayControlsComboBoxChange() {
    switch (FDisplayControlsComboBox->currentIndex()) {
        case ciVertical:
            VerticalButtonClick();
            break;
        case ciValues:
            ValuesButtonClick();
            break;
        case ciTimebase:
            TimebaseButtonClick();
            break;
        case ciTrigger:
            TriggerButtonClick();
            break;
        case ciGraph:
            GraphButtonClick();
            break;
        case ciMeasure:
            MeasureButtonClick();
            break;
    }
}

void TScopePanel::BringToFront(TControlsItem item) {
    FDisplayControlsComboBox->setCurrentIndex(item);
    FStack->setCurrentIndex(item);
}

void TScopePanel::VerticalButtonClick() {
    BringToFront(ciVertical);
    FVerticalPanel->ChannelComboBox()->setFocus();
}

void TScopePanel::ValuesButtonClick() { BringToFront(ciValues); }

void TScopePanel::TimebaseButtonClick() {
    BringToFront(ciTimebase);
    FTimebasePanel->TimePerDivComboBox()->setFocus();
}

void TScopePanel::TriggerButtonClick() {
    BringToFront(ciTrigger);
    // A group box without focus of its own hands it to its first control.
    FTriggerPanel->setFocus();
}

void TScopePanel::GraphButtonClick() { BringToFront(ciGraph); }

void TScopePanel::MeasureButtonClick() { BringToFront(ciMeasure); }
