/*
 * Assembles the scope's screens and its settings groups into one panel and passes on what one
 * group changes in another. The groups are pages of a stacked widget, and the drop-down list and
 * the buttons both reach them through the same click methods, which end in BringToFront.
 * TControlsItem numbers the pages, the list entries and the buttons alike, so all of these must
 * stay in the same order. The constructor first builds the groups, then connects them, and last
 * runs the start-up handlers, which need both.
 */
#include "scope/ui/scopepanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

#include "scope/livescope.h"
#include "scope/ui/frameratenotice.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/mathdialog.h"
#include "scope/ui/measurepanel.h"
#include "scope/ui/referencespanel.h"
#include "scope/ui/timebasepanel.h"
#include "scope/ui/triggerpanel.h"
#include "scope/ui/valuespanel.h"
#include "scope/ui/verticalpanel.h"

namespace {

// The settings groups are 250 pixels wide at least, the buttons 80 (they share the screens'
// width); 10 pixels between the settings and the screens.
constexpr int SettingsWidth = 250;
constexpr int ButtonWidth = 80;
constexpr int ButtonGap = 4;
constexpr int ColumnGap = 10;

}  // namespace

TScopePanel::TScopePanel(TLiveScope& scope, QWidget* parent) : QGroupBox(tr("Graphs"), parent) {
    setObjectName("GraphsGroupBox");

    // The screens come first because the frame rate notice, the graph group and the measure group
    // below are given them on construction.
    FScreens = new TGraphPanels(scope.Graphs(), this, &scope.XY());
    new TFrameRateNotice(scope.FrameRate(), FScreens);
    FStack = new QStackedWidget(this);
    FStack->setMinimumWidth(SettingsWidth);
    FVerticalPanel = new TVerticalPanel(scope.Vertical(), FStack);
    // Created without a parent, since it does not become a page of the stack: AddReferenceControls
    // on the next line hands its button and its row to the vertical group.
    FReferencesPanel = new TReferencesPanel(scope.References(), scope.Vertical());
    FVerticalPanel->AddReferenceControls(FReferencesPanel->AddButton(), FReferencesPanel);
    FValuesPanel = new TValuesPanel(scope.Channels(), FStack);
    FTimebasePanel = new TTimebasePanel(scope, FStack);
    FTriggerPanel = new TTriggerPanel(scope.TriggerControl(), FStack);  // chooses channel 0
    // Needs FScreens and FTriggerPanel to exist already, as both are dereferenced here.
    FGraphPanel =
        new TGraphLayoutPanel(scope.Placement(), *FScreens, *FTriggerPanel, FStack, &scope.XY());
    FMeasurePanel = new TMeasurePanel(scope, *FScreens, FStack);
    // The order of this list gives the pages their indexes. It has to match TControlsItem, because
    // BringToFront selects a page by that number.
    for (QWidget* group :
         std::initializer_list<QWidget*>{FVerticalPanel, FValuesPanel, FTimebasePanel,
                                         FTriggerPanel, FGraphPanel, FMeasurePanel})
        FStack->addWidget(group);

    FDisplayControlsComboBox = new QComboBox(this);
    FDisplayControlsComboBox->setObjectName("DisplayControlsComboBox");
    FDisplayControlsComboBox->setAccessibleName("DisplayControlsComboBox");
    // captions, names and clicks are read with the same index i below, and i is also the
    // TControlsItem value. A new group needs an entry at the same place in each of them, in the
    // enum and in the page list above, and a higher ControlsItemCount.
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
        button->setMinimumWidth(ButtonWidth);
        connect(button, &QPushButton::clicked, this, clicks[i]);
        FButtons[i] = button;
    }
    // activated is emitted for a choice by the user, not for setCurrentIndex, so BringToFront can
    // set the list without starting this handler again.
    connect(FDisplayControlsComboBox, &QComboBox::activated, this,
            &TScopePanel::DisplayControlsComboBoxChange);
    BuildLayout();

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
    // One dialog is made here and reused for each request. Its definitions are loaded before it is
    // shown, and raise() brings it forward when it is already open behind another window.
    FMathDialog = new TMathDialog(scope, this);
    connect(FVerticalPanel, &TVerticalPanel::mathRequested, FMathDialog, [this] {
        FMathDialog->ShowDefinitions();
        FMathDialog->show();
        FMathDialog->raise();
    });
    connect(&scope.Intake(), &TAnalogIntake::valueShown, FValuesPanel, &TValuesPanel::SetValueText);

    // Start-up, in the order the scope's controls come up.
    FDisplayControlsComboBox->setCurrentIndex(ciVertical);
    // The page is set directly rather than through VerticalButtonClick, which would also move the
    // keyboard focus.
    FStack->setCurrentWidget(FVerticalPanel);
    // Setting a list's index from code does not emit activated, so the timebase and channel
    // handlers are called explicitly to apply the initial choices. The channel index is set before
    // its handler runs.
    FTimebasePanel->TimebaseTimePerDivComboBoxChange();
    FVerticalPanel->ChannelComboBox()->setCurrentIndex(0);
    FVerticalPanel->VerticalChannelComboBoxChange();
    FGraphPanel->ChooseChannel(0);
}

void TScopePanel::BuildLayout() {
    // The settings on the left with the list under them, the screens on the right with the
    // buttons under them; the screens take every extra pixel.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(ButtonGap);
    // Equal stretch factors and the Expanding policy let the buttons widen together to fill the
    // width under the screens.
    for (QPushButton* button : FButtons) {
        QSizePolicy policy = button->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        button->setSizePolicy(policy);
        buttons->addWidget(button, 1);
    }

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(ColumnGap);
    layout->addWidget(FStack, 0, 0);
    layout->addWidget(FScreens, 0, 1);
    layout->addWidget(FDisplayControlsComboBox, 1, 0);
    layout->addLayout(buttons, 1, 1);
    // Only the screens' column and row have a stretch factor, so the settings column and the
    // bottom row take no share of the extra space.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
}

// The returned widget still belongs to the stack; the caller must not delete it.
QWidget* TScopePanel::GroupInFront() const { return FStack->currentWidget(); }

void TScopePanel::FixSettingsWidth() {
    // As wide as the widest group asks to be with the texts it is built with; the texts that
    // change later have their room reserved in their groups.
    int width = SettingsWidth;
    // Hidden pages count as well. With size hints of 230, 270 and 262, the width goes from 250 to
    // 270 and stays there; if no hint exceeds 250, SettingsWidth is the result.
    for (int i = 0; i < FStack->count(); ++i)
        width = std::max(width, FStack->widget(i)->sizeHint().width());
    FStack->setFixedWidth(width);
}

// Runs the same method as the matching button, so the list and the buttons have the same effect,
// focus included. BringToFront then sets the index the list already has, which changes nothing. An
// index of -1 matches no case and leaves the page as it is.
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

// The one place where the list and the page are changed together. ciTrigger, for example, is 3 and
// selects the fourth entry and the fourth page.
void TScopePanel::BringToFront(TControlsItem item) {
    FDisplayControlsComboBox->setCurrentIndex(item);
    FStack->setCurrentIndex(item);
}

void TScopePanel::VerticalButtonClick() {
    BringToFront(ciVertical);
    // The focus is moved after the page is in front, so that the list receiving it is visible.
    FVerticalPanel->ChannelComboBox()->setFocus();
}

// Unlike the vertical, timebase and trigger methods, this one sets no focus itself; the graph and
// measure methods do the same.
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
