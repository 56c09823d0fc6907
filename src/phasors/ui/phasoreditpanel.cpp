/*
 * Keeps three line edits and the texts held by the workbench in step. The workbench's
 * editTextsChanged fills the edits; typing sends all three texts back, and the button sends them
 * once more before it commits them.
 */
#include "phasors/ui/phasoreditpanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "phasors/phasorworkbench.h"

namespace {

QLineEdit* Edit(const QString& name, const QString& label, QGridLayout* layout, int column,
                QWidget* parent) {
    auto* caption = new QLabel(label, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    caption->setBuddy(edit);
    layout->addWidget(caption, 0, column);
    layout->addWidget(edit, 1, column);
    return edit;
}

}  // namespace

TPhasorEditPanel::TPhasorEditPanel(TPhasorWorkbench& workbench, QWidget* parent)
    : QGroupBox(QStringLiteral("Edit Phasor"), parent), FWorkbench(workbench) {
    setObjectName(QStringLiteral("EditPhasorGroupBox"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setVerticalSpacing(2);
    FHarmonicEdit =
        Edit(QStringLiteral("HarmonicEdit"), QStringLiteral("Harmonic"), layout, 0, this);
    FMagnitudeEdit =
        Edit(QStringLiteral("MagnitudeEdit"), QStringLiteral("Magnitude"), layout, 1, this);
    FAngleEdit = Edit(QStringLiteral("AngleEdit"), QStringLiteral("Angle (°)"), layout, 2, this);
    // The user cannot type here, so this edit needs no textEdited connection below.
    FHarmonicEdit->setEnabled(false);
    FPhasorUpdateBtn = new QPushButton(QStringLiteral("&Update"), this);
    FPhasorUpdateBtn->setObjectName(QStringLiteral("PhasorUpdateBtn"));
    layout->addWidget(FPhasorUpdateBtn, 2, 2);

    // The signal tells only of later changes, so the present texts are fetched once.
    ShowEditTexts();
    connect(&FWorkbench, &TPhasorWorkbench::editTextsChanged, this,
            &TPhasorEditPanel::ShowEditTexts);
    // textEdited comes from typing only, not from setText, so ShowEditTexts does not call
    // EditsChanged in turn.
    for (QLineEdit* edit : {FMagnitudeEdit, FAngleEdit})
        connect(edit, &QLineEdit::textEdited, this, &TPhasorEditPanel::EditsChanged);
    connect(FPhasorUpdateBtn, &QPushButton::clicked, this, &TPhasorEditPanel::PhasorUpdateBtnClick);
}

void TPhasorEditPanel::PhasorUpdateBtnClick() {
    // Texts set through the edit accessors by setText have not reached the workbench yet, so they
    // are sent before the commit.
    EditsChanged();
    FWorkbench.CommitPhasorEdit();
}

void TPhasorEditPanel::ShowEditTexts() {
    const TPhasorWorkbench::TEditTexts& texts = FWorkbench.EditTexts();
    FHarmonicEdit->setText(texts.Harmonic);
    FMagnitudeEdit->setText(texts.Magnitude);
    FAngleEdit->setText(texts.Angle);
}

void TPhasorEditPanel::EditsChanged() {
    FWorkbench.SetEditTexts({FHarmonicEdit->text(), FMagnitudeEdit->text(), FAngleEdit->text()});
}
