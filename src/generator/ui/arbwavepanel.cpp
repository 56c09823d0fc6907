/*
 * Lets the user pick a sample file and sends its contents to the board, one upload at a time. The
 * chosen path is kept in FArbFileName; each upload reads that file afresh, wraps the samples in a
 * TArbWaveJob and gives the job to the sender. The job's signals then step the progress box and
 * finally reach UploadEnded, which undoes what the start of the upload set up.
 */
#include "generator/ui/arbwavepanel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "base/errorreport.h"
#include "generator/arbwavefile.h"
#include "generator/arbwaveupload.h"
#include "generator/ui/arbdownloadbox.h"
#include "generator/uploadend.h"
#include "widgets/filedialogs.h"

TArbWavePanel::TArbWavePanel(TPacketSender& sender, QWidget* parent)
    : QGroupBox(QStringLiteral("Arbitrary Wave"), parent), FSender(sender) {
    setObjectName(QStringLiteral("ArbWaveGroupBox"));

    ArbWaveFileBtn = new QPushButton(QStringLiteral("File..."), this);
    ArbWaveFileBtn->setObjectName(QStringLiteral("ArbWaveFileBtn"));
    ArbWaveFileEdit = new QLineEdit(this);
    ArbWaveFileEdit->setObjectName(QStringLiteral("ArbWaveFileEdit"));
    ArbWaveFileEdit->setAccessibleName(QStringLiteral("ArbWaveFileEdit"));
    ArbWaveUpdloadBtn = new QPushButton(QStringLiteral("Upload"), this);
    ArbWaveUpdloadBtn->setObjectName(QStringLiteral("ArbWaveUpdloadBtn"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ArbWaveFileBtn);
    layout->addWidget(ArbWaveFileEdit, 1);
    layout->addWidget(ArbWaveUpdloadBtn);

    // FArbFileName is read when the dialog runs, not here, so each dialog starts from the latest
    // choice.
    FOpenFileDialog = [this](QWidget* owner) { return RunArbWaveOpenDialog(owner, FArbFileName); };
    connect(ArbWaveFileBtn, &QPushButton::clicked, this, &TArbWavePanel::ArbWaveFileBtnClick);
    connect(ArbWaveUpdloadBtn, &QPushButton::clicked, this, &TArbWavePanel::ArbWaveUpdloadBtnClick);
}

void TArbWavePanel::SetArbDownloadBox(TArbDownloadBox* box) { FDownloadBox = box; }

void TArbWavePanel::ArbWaveFileBtnClick() {
    // SetOpenFileDialog can store an empty function, and calling one would throw.
    if (!FOpenFileDialog || FUploading) return;
    const QString path = FOpenFileDialog(this);
    if (path.isEmpty()) return;
    ArbWaveFileEdit->setText(path);
    FArbFileName = path;
}

void TArbWavePanel::ArbWaveUpdloadBtnClick() {
    if (FUploading) return;
    const TArbWaveFile file = ReadArbWaveFile(FArbFileName);
    // A file that was not read leaves here before the box or the buttons are touched, so there is
    // nothing to undo.
    if (file.Status != afOk) {
        ReportError(file.Message);
        return;
    }

    // The progress box follows the job: one step for each sample the board has been sent.
    auto job = std::make_unique<TArbWaveJob>(file.Samples);
    // The QPointer turns null if the box is destroyed during the upload, so every use tests it
    // first.
    const QPointer<TArbDownloadBox> box = FDownloadBox;
    if (box) box->StartProgress(static_cast<int>(file.Samples.size()));
    connect(job.get(), &TSendJob::packetSent, this, [box](int sent) {
        // The first packet is the count, not a sample. Three samples make sent run from 1 to 4 and
        // step the bar at 2, 3 and 4, which matches the maximum of 3.
        if (box && sent > 1) box->StepProgress();
    });
    // Taken before the move below empties job. It is used only in answer to the job's own finished
    // signal.
    const TSendJob* running = job.get();
    connect(job.get(), &TSendJob::finished, this,
            [this, running](TSendJob::TEnd end) { UploadEnded(*running, end); });
    // Must come before Run: if the job ended inside that call, UploadEnded would clear the flag
    // first and the buttons would then stay disabled.
    SetUploading(true);
    FSender.Run(std::move(job));
}

void TArbWavePanel::UploadEnded(const TSendJob& job, TSendJob::TEnd end) {
    // The box is gone and the buttons are back before an error is reported, so neither depends on
    // the report being dismissed.
    if (FDownloadBox) FDownloadBox->FinishProgress();
    SetUploading(false);
    const QString message = UploadEndMessage(job, end);
    if (!message.isEmpty()) ReportError(message);
}

void TArbWavePanel::SetUploading(bool uploading) {
    FUploading = uploading;
    ArbWaveFileBtn->setEnabled(!uploading);
    ArbWaveUpdloadBtn->setEnabled(!uploading);
}

std::unique_ptr<QFileDialog> MakeArbWaveOpenDialog(QWidget* parent, const QString& previousPath) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({QStringLiteral("CSV file (*.csv)"), QStringLiteral("All files (*)")});
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // After "/data/a.csv" the dialog opens in "/data".
    dialog->setDirectory(previousPath.isEmpty() ? StartFolder()
                                                : QFileInfo(previousPath).absolutePath());
    return dialog;
}

QString RunArbWaveOpenDialog(QWidget* parent, const QString& previousPath) {
    // The unique_ptr deletes the dialog on return; otherwise it would live as long as its parent.
    const std::unique_ptr<QFileDialog> dialog = MakeArbWaveOpenDialog(parent, previousPath);
    return RunFileDialog(*dialog);
}
