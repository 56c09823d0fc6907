/*
 * Ties three buttons to the acquisition log and shows on them whether an acquisition is running. A
 * click only calls the log; the buttons change their look in ShowAcquisition, which runs on the
 * state's acquiringChanged signal, so Start and Stop swap when the state changes and not because
 * of the click itself. A button left null in the struct is skipped throughout.
 */
#include "scope/ui/acquisitionactions.h"

#include <QFileDialog>
#include <QPushButton>

#include "scope/acquisitionlog.h"
#include "scope/acquisitionstate.h"

TAcquisitionActions::TAcquisitionActions(TAcquisitionButtons buttons, TAcquisitionLog& log,
                                         const TAcquisitionState& acquisition, QWidget* owner)
    : QObject(owner), FButtons(buttons), FLog(log), FOwner(owner) {
    connect(&acquisition, &TAcquisitionState::acquiringChanged, this,
            &TAcquisitionActions::ShowAcquisition);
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

QString TAcquisitionActions::ChooseFile() {
    if (FChooseFile) return FChooseFile();
    QFileDialog dialog(FOwner ? FOwner->window() : nullptr, QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Comma Separated Variables (*.csv)"));
    // Added when the typed name has no suffix: "run1" is saved as "run1.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Off, so the dialog still asks before an existing file is chosen for replacement.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
