/*
 * Passes clicks on the acquisition buttons to the log and sets the buttons' look from the
 * acquisition state. A click on Start or Stop does not touch the buttons itself; they change when
 * acquiringChanged reaches ShowAcquisition. Saving asks for a file name first.
 */
#include "scope/ui/acquisitionactions.h"

#include <QPushButton>

#include "scope/intake/acquisitionstate.h"
#include "scope/record/acquisitionlog.h"
#include "widgets/filedialogs.h"

TAcquisitionActions::TAcquisitionActions(TAcquisitionButtons buttons, TAcquisitionLog& log,
                                         const TAcquisitionState& acquisition, QWidget* owner)
    : QObject(owner), FButtons(buttons), FLog(log), FOwner(owner) {
    // The constructor does not call ShowAcquisition, so the buttons keep the look the window gave
    // them until the first signal.
    connect(&acquisition, &TAcquisitionState::acquiringChanged, this,
            &TAcquisitionActions::ShowAcquisition);
    // Each button may be null, here and in ShowAcquisition; the others still work.
    if (FButtons.Start)
        connect(FButtons.Start, &QPushButton::clicked, this,
                &TAcquisitionActions::AcquisitionStartBtnClick);
    if (FButtons.Stop)
        connect(FButtons.Stop, &QPushButton::clicked, this,
                &TAcquisitionActions::AcquisitionStopBtnClick);
    if (FButtons.Save)
        connect(FButtons.Save, &QPushButton::clicked, this,
                &TAcquisitionActions::SaveAcquisitionBtnClick);
}

void TAcquisitionActions::AcquisitionStartBtnClick() { FLog.Start(); }

void TAcquisitionActions::AcquisitionStopBtnClick() { FLog.Stop(); }

void TAcquisitionActions::SaveAcquisitionBtnClick() {
    const QString fileName = ChooseFile();
    // An empty name means the choice was cancelled, and nothing is written.
    if (fileName.isEmpty()) return;
    FLog.SaveCsv(fileName);
}

void TAcquisitionActions::ShowAcquisition(bool acquiring) {
    if (FButtons.Start) FButtons.Start->setVisible(!acquiring);
    if (FButtons.Stop) FButtons.Stop->setVisible(acquiring);
    if (FButtons.Save) FButtons.Save->setEnabled(!acquiring);
}

// A chooser that has been set takes precedence, so no dialog opens.
QString TAcquisitionActions::ChooseFile() {
    if (FChooseFile) return FChooseFile();
    return ChooseSaveFile(
        FOwner ? FOwner->window() : nullptr,
        {QStringLiteral("Save As"), QStringLiteral("Comma Separated Variables (*.csv)"),
         QStringLiteral("csv"), QStringLiteral("scope")});
}
