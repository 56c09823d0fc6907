#include "scope/ui/graphlayoutpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "scope/channels/analogchannel.h"
#include "scope/engine/graphplacement.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/triggerpanel.h"
#include "widgets/textroom.h"

TGraphLayoutPanel::TGraphLayoutPanel(TGraphPlacement& placement, TGraphPanels& screens,
                                     TTriggerPanel& trigger, QWidget* parent)
    : QGroupBox(tr("Graph"), parent),
      FPlacement(placement),
      FScreens(screens),
      FTrigger(trigger),
      FTypeGroup(new QButtonGroup(this)),
      FGridCheckBox(new QCheckBox(tr("Grid On"), this)),
      FChannelComboBox(new QComboBox(this)),
      FDualComboBox(new QComboBox(this)),
      FQuadComboBox(new QComboBox(this)) {
    setObjectName("GraphGroupBox");
    auto* typeBox = new QGroupBox(tr("Type"), this);
    typeBox->setObjectName("GraphTypeRadioGroup");
    auto* typeLayout = new QVBoxLayout(typeBox);
    const char* types[] = {"Single", "Dual", "Quad"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(tr(types[i]), typeBox);
        FTypeGroup->addButton(button, i);
        typeLayout->addWidget(button);
    }
    FTypeGroup->button(gkSingle)->setChecked(true);

    FGridCheckBox->setObjectName("AnalogInputGridCheckBox");
    FGridCheckBox->setChecked(true);
    FChannelComboBox->setObjectName("GraphChannelComboBox");
    FChannelComboBox->setAccessibleName("GraphChannelComboBox");
    for (const TAnalogChannel* channel : placement.Channels())
        FChannelComboBox->addItem(channel->Name());
    KeepItemsWidth(*FChannelComboBox);

    auto* goesOn = new QGroupBox(tr("Goes on"), this);
    goesOn->setObjectName("GraphGoesOnGroupBox");
    FDualComboBox->setObjectName("GraphDualComboBox");
    FDualComboBox->addItems({tr("Top"), tr("Bottom")});
    FQuadComboBox->setObjectName("GraphQuadComboBox");
    FQuadComboBox->addItems({tr("First"), tr("Second"), tr("Third"), tr("Fourth")});
    auto* dualLabel = new QLabel(tr("Dual"), goesOn);
    dualLabel->setBuddy(FDualComboBox);
    auto* quadLabel = new QLabel(tr("Quad"), goesOn);
    quadLabel->setBuddy(FQuadComboBox);
    auto* goesOnLayout = new QGridLayout(goesOn);
    goesOnLayout->addWidget(dualLabel, 0, 0);
    goesOnLayout->addWidget(FDualComboBox, 1, 0);
    goesOnLayout->addWidget(quadLabel, 0, 1);
    goesOnLayout->addWidget(FQuadComboBox, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addWidget(FGridCheckBox);
    layout->addSpacing(8);
    layout->addWidget(FChannelComboBox);
    layout->addWidget(goesOn);
    layout->addStretch(1);

    connect(FTypeGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) GraphTypeRadioGroupClick();
    });
    connect(FGridCheckBox, &QCheckBox::toggled, this,
            &TGraphLayoutPanel::AnalogInputGridCheckBoxClick);
    connect(FChannelComboBox, &QComboBox::activated, this,
            &TGraphLayoutPanel::GraphChannelComboBoxChange);
    connect(FDualComboBox, &QComboBox::activated, this,
            &TGraphLayoutPanel::GraphDualComboBoxChange);
    connect(FQuadComboBox, &QComboBox::activated, this,
            &TGraphLayoutPanel::GraphQuadComboBoxChange);
}

void TGraphLayoutPanel::GraphTypeRadioGroupClick() {
    const int item = FTypeGroup->checkedId();
    if (item < gkSingle || item > gkQuad) return;
    const auto kind = static_cast<TGraphKind>(item);
    FScreens.ShowLayout(kind);
    FPlacement.ShowLayout(kind);
    FTrigger.TriggerChannelComboBoxChange();  // the marker's image in the new layout; redraws
    FPlacement.Redraw();
}

void TGraphLayoutPanel::AnalogInputGridCheckBoxClick() {
    FPlacement.SetGrid(FGridCheckBox->isChecked());
}

void TGraphLayoutPanel::GraphChannelComboBoxChange() {
    FPlacement.ChooseChannel(FChannelComboBox->currentIndex());
    FDualComboBox->setCurrentIndex(FPlacement.Channel().DualIndex());
    FQuadComboBox->setCurrentIndex(FPlacement.Channel().QuadIndex());
}

void TGraphLayoutPanel::GraphDualComboBoxChange() {
    FPlacement.MoveToDual(FDualComboBox->currentIndex());
}

void TGraphLayoutPanel::GraphQuadComboBoxChange() {
    FPlacement.MoveToQuad(FQuadComboBox->currentIndex());
}

void TGraphLayoutPanel::SetChannelName(int index, const QString& name) {
    FChannelComboBox->setItemText(index, name);
}

void TGraphLayoutPanel::ChooseChannel(int index) {
    FChannelComboBox->setCurrentIndex(index);
    GraphChannelComboBoxChange();
}
