/*
 * Links a button and a label to the acquisition recorder: a click picks a file and arms the
 * recorder, and each status change returns as label text and button state. Whether a recording
 * runs is always asked of the recorder, not stored here.
 */
#include "scope/ui/recordactions.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "scope/acquisitionrecorder.h"

TRecordActions::TRecordActions(QPushButton* recordButton, QLabel* statusLabel,
                               TAcquisitionRecorder& recorder, QWidget* owner)
    : QObject(owner),
      FButton(recordButton),
      FLabel(statusLabel),
      FRecorder(recorder),
      FOwner(owner) {
    if (FButton) connect(FButton, &QPushButton::clicked, this, &TRecordActions::RecordBtnClick);
    connect(&FRecorder, &TAcquisitionRecorder::statusChanged, this, &TRecordActions::ShowStatus);
}

void TRecordActions::RecordBtnClick() {
    // This method is public, so it can be called even while the button is disabled.
    if (FRecorder.Recording()) return;
    const QString fileName = ChooseFile();
    if (fileName.isEmpty()) return;
    FRecorder.Arm(fileName);
}

void TRecordActions::ShowStatus(const QString& text) {
    if (FLabel) FLabel->setText(text);
    // Read when the status changes, so the recorder has to update Recording() before it emits the
    // signal.
    if (FButton) FButton->setEnabled(!FRecorder.Recording());
}

QString TRecordActions::ChooseFile() {
    if (FChooseFile) return FChooseFile();
    QFileDialog dialog(FOwner ? FOwner->window() : nullptr, QStringLiteral("Record To"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Comma Separated Variables (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
