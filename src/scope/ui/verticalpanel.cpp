/*
 * Edits one analog channel at a time through FControl. Choosing a channel loads its settings into
 * the widgets, and a change in a widget is written to FControl by that widget's handler. Some of
 * the loading runs through the same handlers, because checkboxes and edits also signal changes
 * made from code. The constructor fills the lists but loads no channel: until
 * VerticalChannelComboBoxChange has run, the widgets hold their initial contents and FPanelColor
 * is an invalid colour.
 */
#include "scope/ui/verticalpanel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "base/numberformat.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/channels/timebase.h"
#include "scope/engine/verticalcontrol.h"
#include "widgets/textroom.h"

namespace {

// Qt also takes the buddy label's text as the accessible name of a control that has none of its
// own.
QLabel* Buddy(const QString& caption, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(control);
    return label;
}

// Packs red into the lowest byte and drops alpha: red 255, green 128, blue 0 gives 0x000080FF.
uint32_t BgrFromColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

}  // namespace

TVerticalPanel::TVerticalPanel(TVerticalControl& control, QWidget* parent)
    : QGroupBox(tr("Vertical"), parent),
      FControl(control),
      FChannelComboBox(new QComboBox(this)),
      FDisplayCheckBox(new QCheckBox(tr("Display"), this)),
      FScaleComboBox(new QComboBox(this)),
      FPositionEdit(new QLineEdit(QStringLiteral("0"), this)),
      FPositionUpDown(new TUpDown(this)),
      FNameEdit(new QLineEdit(this)),
      FColorPanel(new QPushButton(this)),
      FMathButton(new QPushButton(tr("&Math..."), this)) {
    setObjectName("VerticalGroupBox");
    FChannelComboBox->setObjectName("VerticalChannelComboBox");
    FChannelComboBox->setAccessibleName("VerticalChannelComboBox");
    FChannelComboBox->setToolTip(tr("Choose the channel to change"));
    // Items stand in channel order, so the list index is used directly as the channel index in
    // ChooseChannel, SetDisplay and SetName.
    for (int i = 0; i < FControl.ChannelCount(); ++i)
        FChannelComboBox->addItem(FControl.ChannelAt(i).Name());
    KeepItemsWidth(*FChannelComboBox);
    FDisplayCheckBox->setObjectName("VerticalDisplayChannelCheckBox");
    FScaleComboBox->setObjectName("VerticalScaleComboBox");
    // The index in this list is the scale index that ChooseScale takes and ScaleIndex returns, so
    // the items must keep the order of ScaleItems.
    for (const char* item : ScaleItems) FScaleComboBox->addItem(QLatin1String(item));
    FPositionEdit->setObjectName("VerticalPositionEdit");
    FPositionUpDown->setObjectName("VerticalPositionUpDown");
    FPositionUpDown->setAccessibleName("VerticalPositionUpDown");
    FPositionUpDown->SetAssociate(FPositionEdit);
    FNameEdit->setObjectName("VerticalNameEdit");
    FColorPanel->setObjectName("VerticalColorPanel");
    FColorPanel->setAccessibleName("VerticalColorPanel");
    FColorPanel->setFixedHeight(22);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FChannelComboBox, 0, 0, 1, 2);
    // "Math..." beside "Display", so the group keeps its height.
    FDisplayRow = new QHBoxLayout;
    FDisplayRow->addWidget(FDisplayCheckBox);
    FDisplayRow->addStretch(1);
    FDisplayRow->addWidget(FMathButton);
    grid->addLayout(FDisplayRow, 1, 0, 1, 2);
    grid->addWidget(Buddy(tr("Scale (V/div)"), FScaleComboBox, this), 2, 0, 1, 2);
    grid->addWidget(FScaleComboBox, 3, 0, 1, 2);
    grid->addWidget(Buddy(tr("Position (V)"), FPositionEdit, this), 4, 0, 1, 2);
    grid->addWidget(FPositionEdit, 5, 0);
    grid->addWidget(FPositionUpDown, 5, 1);
    grid->addWidget(Buddy(tr("Name"), FNameEdit, this), 6, 0, 1, 2);
    grid->addWidget(FNameEdit, 7, 0, 1, 2);
    grid->addWidget(Buddy(tr("Color"), FColorPanel, this), 8, 0, 1, 2);
    grid->addWidget(FColorPanel, 9, 0, 1, 2);
    FMathButton->setObjectName("VerticalMathButton");
    grid->setHorizontalSpacing(0);
    grid->setColumnStretch(0, 1);
    // The empty row 10 takes the spare height, which keeps the controls together at the top.
    grid->setRowStretch(10, 1);
    connect(FMathButton, &QPushButton::clicked, this, &TVerticalPanel::mathRequested);

    connect(FChannelComboBox, &QComboBox::activated, this,
            &TVerticalPanel::VerticalChannelComboBoxChange);
    connect(FDisplayCheckBox, &QCheckBox::toggled, this,
            &TVerticalPanel::VerticalDisplayChannelCheckBoxClick);
    connect(FScaleComboBox, &QComboBox::activated, this,
            &TVerticalPanel::VerticalScaleComboBoxChange);
    connect(FPositionUpDown, &TUpDown::Click, this, &TVerticalPanel::VerticalPositionUpDownClick);
    connect(FPositionEdit, &QLineEdit::textChanged, this,
            &TVerticalPanel::VerticalPositionEditChange);
    connect(FNameEdit, &QLineEdit::textChanged, this, &TVerticalPanel::VerticalNameEditChange);
    connect(FColorPanel, &QPushButton::clicked, this, &TVerticalPanel::VerticalColorPanelClick);
}

void TVerticalPanel::AddReferenceControls(QWidget* besideDisplay, QWidget* below) {
    // The cast relies on the constructor having installed a QGridLayout as the group's layout.
    auto* grid = static_cast<QGridLayout*>(layout());
    FDisplayRow->addWidget(besideDisplay);
    grid->addWidget(below, 10, 0, 1, 2);
    // Row 10 now holds a widget, so the spare height moves on to row 11. A second call would put
    // its widget into the same row 10.
    grid->setRowStretch(10, 0);
    grid->setRowStretch(11, 1);
}

void TVerticalPanel::VerticalChannelComboBoxChange() {
    // Must come first: the setters below run handlers that write to the current channel, which by
    // then has to be the new one.
    FControl.ChooseChannel(FChannelComboBox->currentIndex());
    const TAnalogChannel& channel = FControl.Channel();
    FScaleComboBox->setCurrentIndex(channel.ScaleIndex());
    ShowPanelColor(ColorFromBgr(channel.Color()));
    FDisplayCheckBox->setChecked(channel.Display());
    // When the text differs from the one shown before, this runs VerticalNameEditChange, so
    // channelRenamed is emitted with the channel's unchanged name.
    FNameEdit->setText(channel.Name());
    // setCurrentIndex does not emit activated, so the scale handler is called by hand to set the
    // up-down's range for this channel.
    VerticalScaleComboBoxChange();
    FPositionUpDown->SetPosition(FControl.PositionInSteps());
    FPositionEdit->setText(FormatGeneral(FControl.Channel().Position()));
}

void TVerticalPanel::VerticalDisplayChannelCheckBoxClick() {
    FControl.SetDisplay(FChannelComboBox->currentIndex(), FDisplayCheckBox->isChecked());
}

void TVerticalPanel::VerticalScaleComboBoxChange() {
    FControl.ChooseScale(FScaleComboBox->currentIndex());
    // The range goes before the position, which is held inside it: with a range still at 0 to 100,
    // a position of 150 would end up as 100.
    FPositionUpDown->SetRange(FControl.PositionMinimum(), FControl.PositionMaximum());
    FPositionUpDown->SetPosition(FControl.PositionInSteps());
}

// The position reaches ApplyPosition by way of the edit's handler, which WritePositionText runs in
// either case.
void TVerticalPanel::VerticalPositionUpDownClick() {
    FControl.SetPositionFromSteps(FPositionUpDown->Position());
    WritePositionText(FormatGeneral(FControl.Channel().Position()));
}

void TVerticalPanel::VerticalPositionEditChange() {
    double position = 0;
    // Unfinished or non-finite input is left in the edit, and the channel keeps its last position.
    if (!ParseUserDouble(FPositionEdit->text(), position) || !std::isfinite(position)) return;
    const bool limited = FControl.EnterPosition(position);
    // Volts to whole steps: with a PositionStep of 0.5, an entry of 1.0 becomes position 2.
    FPositionUpDown->SetPosition(PixelRound(position / FControl.PositionStep()));
    // If this changes the text, the handler runs again inside this call with the limited position,
    // and ApplyPosition below then follows once more.
    if (limited) FPositionEdit->setText(FormatGeneral(FControl.Channel().Position()));
    FControl.ApplyPosition();
}

void TVerticalPanel::VerticalColorPanelClick() {
    // The dialog opens on the channel's own colour, so a small change is a small step.
    QColor color = FPanelColor;
    if (!ChooseColor(color)) return;
    ShowPanelColor(color);
    FControl.SetColor(BgrFromColor(color));
    // The colour is read back from the channel, so listeners get the value it now holds.
    emit channelColorChanged(FControl.ChannelIndex(), FControl.Channel().Color());
}

// Runs for every change of the text, so listeners see each intermediate name while the user types,
// an empty one included.
void TVerticalPanel::VerticalNameEditChange() {
    const QString name = FNameEdit->text();
    const int i = FChannelComboBox->currentIndex();
    // Without a selected channel there is nothing to rename.
    if (i < 0) return;
    FChannelComboBox->setItemText(i, name);
    FControl.SetName(i, name);
    FChannelComboBox->setCurrentIndex(i);
    emit channelRenamed(i, name);
}

void TVerticalPanel::ShowPanelColor(const QColor& color) {
    // Kept beside the style sheet because ChooseColor starts from it and ColorPanelColor returns
    // it.
    FPanelColor = color;
    FColorPanel->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }")
            .arg(color.name()));
}

bool TVerticalPanel::ChooseColor(QColor& color) {
    if (FChooseColor) return FChooseColor(color);
    const QColor chosen = QColorDialog::getColor(color, window(), tr("Color"));
    // A cancelled dialog returns an invalid colour; color is then left as it was.
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
}

void TVerticalPanel::WritePositionText(const QString& text) {
    // QLineEdit emits no textChanged when the text stays the same, so the handler is called
    // directly; otherwise the position set by the up-down would not be applied.
    if (FPositionEdit->text() == text)
        VerticalPositionEditChange();
    else
        FPositionEdit->setText(text);
}
