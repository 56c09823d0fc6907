/*
 * Lets the user keep, show, hide and remove reference traces through one drop-down list, a check
 * box and two buttons. The handlers only ask the shared TReferenceTraces for a change; the list
 * itself is refilled by ShowReferences when that object signals changed, so additions made
 * elsewhere appear too. List positions serve directly as reference indexes, which holds because
 * ShowReferences rebuilds the list in the order of the references.
 */
#include "scope/ui/referencespanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "base/errorreport.h"
#include "scope/engine/verticalcontrol.h"
#include "scope/reference/referencetraces.h"

TReferencesPanel::TReferencesPanel(TReferenceTraces& references, const TVerticalControl& vertical,
                                   QWidget* parent)
    : QWidget(parent),
      FReferences(references),
      FVertical(vertical),
      FAddButton(new QPushButton(tr("Add as reference"), this)),
      FReferenceComboBox(new QComboBox(this)),
      FDisplayCheckBox(new QCheckBox(tr("Display"), this)),
      FRemoveButton(new QPushButton(tr("Remove"), this)) {
    setObjectName("ReferencesPanel");
    FAddButton->setObjectName("AddReferenceBtn");
    FAddButton->setToolTip(tr("Keep what the channel chosen above shows now as a reference"));
    FReferenceComboBox->setObjectName("ReferenceComboBox");
    FReferenceComboBox->setAccessibleName("ReferenceComboBox");
    FReferenceComboBox->setToolTip(tr("References: choose one to show, hide or remove"));
    FReferenceComboBox->setPlaceholderText(tr("References"));
    FReferenceComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the size policy above, the width is reckoned from eight characters rather than from the
    // longest name, so a long reference name does not widen the group.
    FReferenceComboBox->setMinimumContentsLength(8);
    FDisplayCheckBox->setObjectName("ReferenceDisplayCheckBox");
    // Beside the channel's own "Display" box, so a screen reader says whose it is.
    FDisplayCheckBox->setAccessibleName(tr("Display reference"));
    FRemoveButton->setObjectName("ReferenceRemoveBtn");
    FRemoveButton->setAccessibleName(tr("Remove reference"));

    // FAddButton is left out of this row: the owner of the panel fetches it through AddButton()
    // and places it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(FReferenceComboBox, 1);
    row->addWidget(FDisplayCheckBox);
    row->addWidget(FRemoveButton);

    // clicked and activated report user actions only. The setChecked and setCurrentIndex calls
    // made while refreshing therefore do not come back as commands to FReferences.
    connect(FAddButton, &QPushButton::clicked, this, &TReferencesPanel::AddReferenceBtnClick);
    connect(FReferenceComboBox, &QComboBox::activated, this,
            &TReferencesPanel::ReferenceComboBoxChange);
    connect(FDisplayCheckBox, &QCheckBox::clicked, this,
            &TReferencesPanel::ReferenceDisplayCheckBoxClick);
    connect(FRemoveButton, &QPushButton::clicked, this, &TReferencesPanel::ReferenceRemoveBtnClick);
    connect(&FReferences, &TReferenceTraces::changed, this, &TReferencesPanel::ShowReferences);
    ShowReferences();
}

void TReferencesPanel::AddReferenceBtnClick() {
    QString error;
    if (!FReferences.AddFromScreen(FVertical.ChannelIndex(), error)) ReportError(error);
}

void TReferencesPanel::AddReference(const TReferenceTrace& trace) {
    QString error;
    if (!FReferences.Add(trace, error)) ReportError(error);
}

// Matches the box and the button to the chosen entry. With nothing chosen the index is -1: both
// are disabled, and the && keeps At() from being called with it.
void TReferencesPanel::ReferenceComboBoxChange() {
    const int i = FReferenceComboBox->currentIndex();
    const bool any = i >= 0 && i < FReferences.Count();
    FDisplayCheckBox->setEnabled(any);
    FRemoveButton->setEnabled(any);
    FDisplayCheckBox->setChecked(any && FReferences.At(i).Display);
}

void TReferencesPanel::ReferenceDisplayCheckBoxClick() {
    FReferences.SetDisplay(FReferenceComboBox->currentIndex(), FDisplayCheckBox->isChecked());
}

void TReferencesPanel::ReferenceRemoveBtnClick() {
    FReferences.Remove(FReferenceComboBox->currentIndex());
}

// The index is read before clear(), which resets it. A count above FListed means an addition, so
// the last entry is chosen. Otherwise the position is kept: with three references and index 2
// chosen, removing that one leaves min(2, 1) = 1, and removing the only one gives -1, no choice.
void TReferencesPanel::ShowReferences() {
    int chosen = FReferenceComboBox->currentIndex();
    if (FReferences.Count() > FListed) chosen = FReferences.Count() - 1;
    FListed = FReferences.Count();
    FReferenceComboBox->clear();
    for (int i = 0; i < FReferences.Count(); ++i)
        FReferenceComboBox->addItem(FReferences.At(i).Trace.Name);
    FReferenceComboBox->setCurrentIndex(std::min(chosen, FReferences.Count() - 1));
    FReferenceComboBox->setEnabled(FReferences.Count() > 0);
    // setCurrentIndex does not emit activated, so the box and the button are brought up to date by
    // hand.
    ReferenceComboBoxChange();
}
