/*
 * Links two controls to the dispatcher in both directions. User actions pass through the panel's
 * handlers, which read the control and call the dispatcher; reports go straight from the
 * dispatcher's signals into the controls. FDispatcher is a reference, so the dispatcher must live
 * as long as the handlers can run.
 */
#include "board/ui/pellixsetuppanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "board/packetdispatcher.h"

TPellixSetupPanel::TPellixSetupPanel(TPacketDispatcher& dispatcher, QWidget* parent)
    : QGroupBox(QStringLiteral("Pellix Setup"), parent), FDispatcher(dispatcher) {
    setObjectName(QStringLiteral("PellixSetupGroupBox"));

    FATDModeLabel = new QLabel(QStringLiteral("ATD Mode"), this);
    FATDModeLabel->setObjectName(QStringLiteral("ATDModeLabel"));
    FATDModeComboBox = new QComboBox(this);
    FATDModeComboBox->setObjectName(QStringLiteral("ATDModeComboBox"));
    // The order is fixed by the dispatcher, which uses the index as its item number: 1 Calibrate,
    // 2 Normal. Item 0 is current at first, matching FATDModeItem's starting value.
    FATDModeComboBox->addItems(
        {QStringLiteral("..."), QStringLiteral("Calibrate"), QStringLiteral("Normal")});
    FATDModeLabel->setBuddy(FATDModeComboBox);

    FAutoModeCheckBox = new QCheckBox(QStringLiteral("Auto Mode"), this);
    FAutoModeCheckBox->setObjectName(QStringLiteral("AutoModeCheckBox"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(FATDModeLabel);
    layout->addWidget(FATDModeComboBox);
    layout->addSpacing(6);
    layout->addWidget(FAutoModeCheckBox);

    // Only the user's actions run the handlers; the board's reports set the controls quietly.
    connect(FAutoModeCheckBox, &QCheckBox::clicked, this,
            &TPellixSetupPanel::AutoModeCheckBoxClick);
    // activated fires for a user's choice and not for setCurrentIndex; with currentIndexChanged a
    // reported change would be sent back to the board.
    connect(FATDModeComboBox, &QComboBox::activated, this,
            &TPellixSetupPanel::ATDModeComboBoxChange);
    connect(&dispatcher, &TPacketDispatcher::autoModeChanged, FAutoModeCheckBox,
            &QCheckBox::setChecked);
    connect(&dispatcher, &TPacketDispatcher::atdModeChanged, FATDModeComboBox,
            &QComboBox::setCurrentIndex);
}

void TPellixSetupPanel::AutoModeCheckBoxClick() {
    // Qt toggles the box before it emits clicked, so this reads the new state.
    FDispatcher.AutoModeCheckBoxClick(FAutoModeCheckBox->isChecked());
}

void TPellixSetupPanel::ATDModeComboBoxChange() {
    FDispatcher.ATDModeComboBoxChange(FATDModeComboBox->currentIndex());
}
