/*
 * Passes what the user sets in the trigger group to FControl and shows the state that FControl
 * reports back. Mode, channel and slope go from the widget to its handler and on to FControl. The
 * level edit and its up-down hold the same value in two forms, text in volts and a whole number of
 * LevelStep units, so a change of one is written to the other. The level handlers act only while
 * the level edit is enabled, and FShowingItem keeps a mode shown from code from being sent back as
 * a click.
 */
#include "scope/ui/triggerpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/numberformat.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/engine/scopegraphs.h"
#include "scope/engine/triggercontrol.h"
#include "widgets/setenabledtree.h"
#include "widgets/textroom.h"
#include "widgets/updown.h"

TTriggerPanel::TTriggerPanel(TTriggerControl& control, QWidget* parent)
    : QGroupBox(tr("Trigger"), parent),
      FControl(control),
      FModeGroupBox(new QGroupBox(tr("Mode"), this)),
      FModeGroup(new QButtonGroup(this)),
      FChannelComboBox(new QComboBox(this)),
      FSlopeComboBox(new QComboBox(this)),
      FLevelPanel(new QWidget(this)),
      FLevelLabel(new QLabel(tr("Level (V)"), FLevelPanel)),
      FLevelEdit(new QLineEdit(QStringLiteral("0"), FLevelPanel)),
      FLevelUpDown(new TUpDown(FLevelPanel)),
      FShowCheckBox(new QCheckBox(tr("Show"), FLevelPanel)) {
    setObjectName("TriggerGroupBox");
    FModeGroupBox->setObjectName("TriggerModeRadioGroup");
    auto* modeLayout = new QVBoxLayout(FModeGroupBox);
    const char* modes[] = {"Stop", "Auto", "Normal", "Single", "Roll", "Update"};
    for (int i = 0; i < 6; ++i) {
        auto* button = new QRadioButton(tr(modes[i]), FModeGroupBox);
        // The button id is the list index, and it is this id that reaches
        // FControl.ModeItemClicked, so the order of modes must match the item numbers used there
        // and in ShowModeItem.
        FModeGroup->addButton(button, i);
        modeLayout->addWidget(button);
    }
    // Checked before idToggled is connected, so this first choice is shown without being reported
    // to FControl.
    FModeGroup->button(tmAuto)->setChecked(true);

    FChannelComboBox->setObjectName("TriggerChannelComboBox");
    FChannelComboBox->setAccessibleName("TriggerChannelComboBox");
    FChannelComboBox->setToolTip(tr("Choose the trigger channel"));
    for (const TAnalogChannel* channel : FControl.Channels())
        FChannelComboBox->addItem(channel->Name());
    KeepItemsWidth(*FChannelComboBox);

    FSlopeComboBox->setObjectName("TriggerSlopeComboBox");
    FSlopeComboBox->setAccessibleName("TriggerSlopeComboBox");
    FSlopeComboBox->addItems({tr("Positive"), tr("Negative")});

    FLevelPanel->setObjectName("TriggerLevelPanel");
    FLevelEdit->setObjectName("TriggerLevelEdit");
    FLevelUpDown->setObjectName("TriggerLevelUpDown");
    FLevelUpDown->setAccessibleName("TriggerLevelUpDown");
    FLevelUpDown->SetAssociate(FLevelEdit);
    FShowCheckBox->setObjectName("TriggerShowCheckBox");
    FShowCheckBox->setChecked(true);
    FLevelLabel->setBuddy(FLevelEdit);
    auto* levelLayout = new QGridLayout(FLevelPanel);
    levelLayout->setContentsMargins(0, 0, 0, 0);
    levelLayout->addWidget(FLevelLabel, 0, 0, 1, 2);
    levelLayout->addWidget(FLevelEdit, 1, 0);
    levelLayout->addWidget(FLevelUpDown, 1, 1);
    levelLayout->addWidget(FShowCheckBox, 2, 0, 1, 2);
    levelLayout->setColumnStretch(0, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(FChannelComboBox);
    right->addWidget(FSlopeComboBox);
    right->addSpacing(8);
    right->addWidget(FLevelPanel);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FModeGroupBox, 0, Qt::AlignTop);
    layout->addLayout(right, 1);

    // A change of mode toggles two buttons, the old one off and the new one on. Only the one
    // switched on counts, otherwise one click would be handled twice.
    connect(FModeGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !FShowingItem) TriggerModeRadioGroupClick();
    });
    // QComboBox emits activated only for a choice by the user, so setCurrentIndex from code does
    // not run these handlers; the constructor calls TriggerChannelComboBoxChange itself for that
    // reason.
    connect(FChannelComboBox, &QComboBox::activated, this,
            &TTriggerPanel::TriggerChannelComboBoxChange);
    connect(FSlopeComboBox, &QComboBox::activated, this,
            &TTriggerPanel::TriggerSlopeComboBoxChange);
    connect(FLevelEdit, &QLineEdit::textChanged, this, &TTriggerPanel::TriggerLevelEditChange);
    connect(FLevelUpDown, &TUpDown::Click, this, &TTriggerPanel::TriggerLevelUpDownClick);
    connect(FShowCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        // FControl learns the new state even while the box is disabled, when
        // TriggerShowCheckBoxClick returns without touching the marker.
        FControl.SetShowChecked(checked);
        TriggerShowCheckBoxClick();
    });
    connect(&FControl, &TTriggerControl::levelPanelEnabledChanged, this,
            &TTriggerPanel::SetLevelPanelEnabled);
    connect(&FControl, &TTriggerControl::modeItemShown, this, &TTriggerPanel::ShowModeItem);

    // The box was checked before its signal was connected, so FControl has to be given the
    // starting state here.
    FControl.SetShowChecked(FShowCheckBox->isChecked());
    FChannelComboBox->setCurrentIndex(0);
    TriggerChannelComboBoxChange();
    SetLevelPanelEnabled(false);
}

void TTriggerPanel::TriggerModeRadioGroupClick() {
    FControl.ModeItemClicked(FModeGroup->checkedId());
}

void TTriggerPanel::TriggerChannelComboBoxChange() {
    FControl.ChooseChannel(FChannelComboBox->currentIndex());
    FLevelUpDown->SetPosition(FControl.LevelPosition());
    FLevelUpDown->SetRange(FControl.LevelMinimum(), FControl.LevelMaximum());
    FControl.Graphs().RedrawGraphs();
}

// The item index is the slope value: 0 for Positive, 1 for Negative.
void TTriggerPanel::TriggerSlopeComboBoxChange() {
    FControl.Trigger().SetSlope(FSlopeComboBox->currentIndex());
}

void TTriggerPanel::TriggerLevelEditChange() {
    if (!FLevelEdit->isEnabled()) return;
    double level = 0;
    // Text that is no finite number yet, such as a lone "-" during typing, leaves the last level
    // in force.
    if (!ParseUserDouble(FLevelEdit->text(), level) || !std::isfinite(level)) return;
    const bool limited = FControl.EnterLevel(level);
    // The up-down counts in steps: with a LevelStep of 0.5, a level of 1.0 becomes position 2.
    FLevelUpDown->SetPosition(PixelRound(level / FControl.LevelStep()));
    // Writing the limited level into the edit emits textChanged, so this handler runs again,
    // nested, before the outer call goes on to ApplyLevel.
    if (limited) FLevelEdit->setText(FormatGeneral(FControl.TriggerLevel()));
    FControl.ApplyLevel();
    FControl.Graphs().RedrawGraphs();
}

// The new text does the rest: when it differs from the old one, textChanged runs
// TriggerLevelEditChange, which applies the level and redraws the graphs.
void TTriggerPanel::TriggerLevelUpDownClick() {
    if (!FLevelEdit->isEnabled()) return;
    FControl.SetLevelFromPosition(FLevelUpDown->Position());
    FLevelEdit->setText(FormatGeneral(FControl.TriggerLevel()));
}

void TTriggerPanel::TriggerShowCheckBoxClick() {
    if (!FShowCheckBox->isEnabled()) return;
    FControl.Trigger().SetShowMarker(FShowCheckBox->isChecked());
    FControl.Graphs().RedrawGraphs();
}

void TTriggerPanel::SetChannelName(int index, const QString& name) {
    const int selected = FChannelComboBox->currentIndex();
    FChannelComboBox->setItemText(index, name);
    FChannelComboBox->setCurrentIndex(selected);
}

void TTriggerPanel::SetLevelPanelEnabled(bool enabled) { SetEnabledTree(FLevelPanel, enabled); }

void TTriggerPanel::ShowModeItem(int item) {
    QAbstractButton* button = FModeGroup->button(item);
    // An id without a button is ignored, and the mode shown stays.
    if (!button) return;
    // setChecked emits idToggled before it returns, so the flag needs to be set only around this
    // one call.
    FShowingItem = true;
    button->setChecked(true);
    FShowingItem = false;
}
