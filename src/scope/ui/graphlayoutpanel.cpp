/*
 * Turns the choices in the "Graph" group into calls on the placement, the screens, the trigger
 * panel and, when there is one, the XY plot. A new type is applied in GraphTypeRadioGroupClick,
 * which switches the screens, then the placement, then the trigger marker, and redraws last. The
 * channel list selects which channel the "Goes on" lists describe and move. The lists are
 * connected through activated, which Qt emits for a user's choice and not for an index set from
 * code, so the panel can update them without setting off their slots.
 */
#include "scope/ui/graphlayoutpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "scope/channels/analogchannel.h"
#include "scope/display/xyplot.h"
#include "scope/engine/graphplacement.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/triggerpanel.h"
#include "scope/ui/xyimage.h"
#include "widgets/textroom.h"

// xy may be null: the type group then has three buttons and the XY controls are not created, so
// methods that touch them first test FXY or FXComboBox. The objects passed in are kept and must
// outlive the panel.
TGraphLayoutPanel::TGraphLayoutPanel(TGraphPlacement& placement, TGraphPanels& screens,
                                     TTriggerPanel& trigger, QWidget* parent, TXYPlot* xy)
    : QGroupBox(tr("Graph"), parent),
      FPlacement(placement),
      FScreens(screens),
      FTrigger(trigger),
      FTypeGroup(new QButtonGroup(this)),
      FGridCheckBox(new QCheckBox(tr("Grid On"), this)),
      FChannelComboBox(new QComboBox(this)),
      FDualComboBox(new QComboBox(this)),
      FQuadComboBox(new QComboBox(this)),
      FXY(xy) {
    setObjectName("GraphGroupBox");
    auto* typeBox = new QGroupBox(tr("Type"), this);
    typeBox->setObjectName("GraphTypeRadioGroup");
    // With "XY" the four types take two columns, top to bottom, so the group keeps its height.
    auto* typeLayout = new QGridLayout(typeBox);
    // A button's position here becomes its id, which is later cast to TGraphKind, so the first
    // three must stay in the enum's order.
    const char* types[] = {"Single", "Dual", "Quad", "XY"};
    const int count = xy ? 4 : 3;
    const int rows = xy ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(tr(types[i]), typeBox);
        FTypeGroup->addButton(button, i);
        // Fills column by column. With four types and two rows, Quad (2) goes to row 0, column 1
        // and XY (3) to row 1, column 1; with three types and three rows everything stays in
        // column 0.
        typeLayout->addWidget(button, i % rows, i / rows);
    }
    // Checked before idToggled is connected, so building the panel does not switch the layout.
    FTypeGroup->button(gkSingle)->setChecked(true);

    FGridCheckBox->setObjectName("AnalogInputGridCheckBox");
    FGridCheckBox->setChecked(true);
    FChannelComboBox->setObjectName("GraphChannelComboBox");
    FChannelComboBox->setAccessibleName("GraphChannelComboBox");
    // List order is kept, so an item's index is also the channel's index in the placement. The X
    // and Y lists below rely on the same match.
    for (const TAnalogChannel* channel : placement.Channels())
        FChannelComboBox->addItem(channel->Name());
    KeepItemsWidth(*FChannelComboBox);

    auto* goesOn = new QGroupBox(tr("Goes on"), this);
    FGoesOnBox = goesOn;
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
    if (xy) {
        auto* xyBox = new QGroupBox(tr("XY"), this);
        xyBox->setObjectName("GraphXYGroupBox");
        FXComboBox = new QComboBox(xyBox);
        FXComboBox->setObjectName("GraphXComboBox");
        FYComboBox = new QComboBox(xyBox);
        FYComboBox->setObjectName("GraphYComboBox");
        for (const TAnalogChannel* channel : placement.Channels()) {
            FXComboBox->addItem(channel->Name());
            FYComboBox->addItem(channel->Name());
        }
        KeepItemsWidth(*FXComboBox);
        KeepItemsWidth(*FYComboBox);
        const auto& channels = placement.Channels();
        auto indexOf = [&channels](const TAnalogChannel* c) {
            const auto at = std::find(channels.begin(), channels.end(), c);
            // A channel in third place gives 2; one that is not in the list gives 0, so the box
            // starts on the first channel.
            return at == channels.end() ? 0 : static_cast<int>(at - channels.begin());
        };
        FXComboBox->setCurrentIndex(indexOf(xy->XChannel()));
        FYComboBox->setCurrentIndex(indexOf(xy->YChannel()));
        FTrailCheckBox = new QCheckBox(tr("Trail"), xyBox);
        FTrailCheckBox->setObjectName("GraphTrailCheckBox");
        auto* xLabel = new QLabel(tr("X"), xyBox);
        xLabel->setBuddy(FXComboBox);
        auto* yLabel = new QLabel(tr("Y"), xyBox);
        yLabel->setBuddy(FYComboBox);
        auto* xyLayout = new QGridLayout(xyBox);
        xyLayout->addWidget(xLabel, 0, 0);
        xyLayout->addWidget(FXComboBox, 1, 0);
        xyLayout->addWidget(yLabel, 0, 1);
        xyLayout->addWidget(FYComboBox, 1, 1);
        xyLayout->addWidget(FTrailCheckBox, 2, 0, 1, 2);
        layout->addWidget(xyBox);
        // In place of the "Goes on" lists, which do not apply to the XY display.
        FXYBox = xyBox;
        xyBox->setVisible(false);
        connect(FXComboBox, &QComboBox::activated, this, &TGraphLayoutPanel::GraphXYChannelsChange);
        connect(FYComboBox, &QComboBox::activated, this, &TGraphLayoutPanel::GraphXYChannelsChange);
        connect(FTrailCheckBox, &QCheckBox::toggled, this,
                &TGraphLayoutPanel::GraphTrailCheckBoxClick);
    }
    layout->addStretch(1);

    // A change of type emits this twice, once for the button released and once for the one
    // checked; acting on the checked one applies the new layout a single time.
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

// Applies the checked type to the parts that depend on it. For XY the placement is put in the
// single layout while the screens show the XY display.
void TGraphLayoutPanel::GraphTypeRadioGroupClick() {
    const int item = FTypeGroup->checkedId();
    // checkedId() is -1 when no button is checked, and the XY item counts as valid when there is a
    // plot to show.
    if (item < gkSingle || item > (FXY ? XYItem : gkQuad)) return;
    // The XY display reads the channels as the single screen maps them.
    const bool xy = item == XYItem;
    const auto kind = xy ? gkSingle : static_cast<TGraphKind>(item);
    // The XY box and the pair of channel list and "Goes on" box replace each other, so one set of
    // controls is visible at a time.
    if (FXY) {
        FXY->SetShown(xy);
        FXYBox->setVisible(xy);
        FChannelComboBox->setVisible(!xy);
        FGoesOnBox->setVisible(!xy);
    }
    if (xy)
        FScreens.ShowXY();
    else
        FScreens.ShowLayout(kind);
    // Must come before the trigger call, which looks for the marker's image in the layout set
    // here.
    FPlacement.ShowLayout(kind);
    FTrigger.TriggerChannelComboBoxChange();  // the marker's image in the new layout; redraws
    FPlacement.Redraw();
}

void TGraphLayoutPanel::AnalogInputGridCheckBoxClick() {
    FPlacement.SetGrid(FGridCheckBox->isChecked());
    if (FXY) FXY->SetGrid(FGridCheckBox->isChecked());
}

// Choosing a channel moves nothing: the two lists are set to where it already lies, and setting
// them from code does not call their slots.
void TGraphLayoutPanel::GraphChannelComboBoxChange() {
    FPlacement.ChooseChannel(FChannelComboBox->currentIndex());
    FDualComboBox->setCurrentIndex(FPlacement.Channel().DualIndex());
    FQuadComboBox->setCurrentIndex(FPlacement.Channel().QuadIndex());
}

// Moves the channel last passed to the placement's ChooseChannel, which is why
// GraphChannelComboBoxChange has to run whenever the channel list changes.
void TGraphLayoutPanel::GraphDualComboBoxChange() {
    FPlacement.MoveToDual(FDualComboBox->currentIndex());
}

void TGraphLayoutPanel::GraphQuadComboBoxChange() {
    FPlacement.MoveToQuad(FQuadComboBox->currentIndex());
}

// Takes both lists together, as SetChannels needs the pair, whichever of them was changed. An
// index of -1, from a list with no selection, or one past the channels leaves the plot as it was.
void TGraphLayoutPanel::GraphXYChannelsChange() {
    if (!FXY) return;
    const auto& channels = FPlacement.Channels();
    const int x = FXComboBox->currentIndex();
    const int y = FYComboBox->currentIndex();
    if (x < 0 || y < 0 || x >= static_cast<int>(channels.size()) ||
        y >= static_cast<int>(channels.size()))
        return;
    FXY->SetChannels(channels[x], channels[y]);
    // The image is tested because the screens may have none.
    if (TXYImage* image = FScreens.XYImage()) image->Refresh();
}

void TGraphLayoutPanel::GraphTrailCheckBoxClick() {
    if (!FXY) return;
    FXY->SetTrail(FTrailCheckBox->isChecked());
    if (TXYImage* image = FScreens.XYImage()) image->Refresh();
}

// index is the channel's place in the list. The X and Y lists are created together, so testing one
// of them covers both.
void TGraphLayoutPanel::SetChannelName(int index, const QString& name) {
    FChannelComboBox->setItemText(index, name);
    if (FXComboBox) {
        FXComboBox->setItemText(index, name);
        FYComboBox->setItemText(index, name);
    }
}

// Selects a channel from code. The slot is called by hand because setCurrentIndex does not emit
// activated, and without it the placement and the "Goes on" lists would stay on the previous
// channel.
void TGraphLayoutPanel::ChooseChannel(int index) {
    FChannelComboBox->setCurrentIndex(index);
    GraphChannelComboBoxChange();
}
