/*
 * Connects a button and a status label to the acquisition recorder: a click asks for a file and
 * arms the recorder with it, and each status change updates the label and the button. Button and
 * label may each be null, in which case that part is skipped.
 */
#include "scope/ui/recordactions.h"

#include <QLabel>
#include <QPushButton>

#include "scope/record/acquisitionrecorder.h"
#include "widgets/filedialogs.h"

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
    // Checked here too, as the handler can be called without the button, whose disabled state
    // depends on the last status change.
    if (FRecorder.Recording()) return;
    const QString fileName = ChooseFile();
    if (fileName.isEmpty()) return;
    FRecorder.Arm(fileName);
}

void TRecordActions::ShowStatus(const QString& text) {
    if (FLabel) {
        // Each line within the label's width; the whole text in its tooltip.
        QStringList lines = text.split(QLatin1Char('\n'));
        // Lines are elided one by one to keep the line breaks. The label's width is read now, so a
        // later resize takes effect only at the next status.
        for (QString& line : lines)
            line = FLabel->fontMetrics().elidedText(line, Qt::ElideMiddle, FLabel->width());
        FLabel->setText(lines.join(QLatin1Char('\n')));
        FLabel->setToolTip(text);
        FLabel->setAccessibleName(text);
    }
    if (FButton) FButton->setEnabled(!FRecorder.Recording());
}

QString TRecordActions::ChooseFile() {
    if (FChooseFile) return FChooseFile();
    return ChooseSaveFile(
        FOwner ? FOwner->window() : nullptr,
        {QStringLiteral("Record To"), QStringLiteral("Comma Separated Variables (*.csv)"),
         QStringLiteral("csv"), QStringLiteral("recording")});
}
