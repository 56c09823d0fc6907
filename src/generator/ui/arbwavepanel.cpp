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
#include "generator/uploadwatch.h"
#include "widgets/filedialogs.h"

TArbWavePanel::TArbWavePanel(SendPacketFn sendPacket, LinkSessionFn linkSession, QWidget* parent)
    : QGroupBox(QStringLiteral("Arbitrary Wave"), parent),
      FSendPacket(std::move(sendPacket)),
      FLinkSession(std::move(linkSession)) {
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

    FOpenFileDialog = [this](QWidget* owner) { return RunArbWaveOpenDialog(owner, FArbFileName); };
    connect(ArbWaveFileBtn, &QPushButton::clicked, this, &TArbWavePanel::ArbWaveFileBtnClick);
    connect(ArbWaveUpdloadBtn, &QPushButton::clicked, this, &TArbWavePanel::ArbWaveUpdloadBtnClick);
}

void TArbWavePanel::SetArbDownloadBox(TArbDownloadBox* box) { FDownloadBox = box; }

void TArbWavePanel::ArbWaveFileBtnClick() {
    if (!FOpenFileDialog || FUploading) return;
    const QString path = FOpenFileDialog(this);
    if (path.isEmpty()) return;
    ArbWaveFileEdit->setText(path);
    FArbFileName = path;
}

void TArbWavePanel::ArbWaveUpdloadBtnClick() {
    if (FUploading) return;
    const TArbWaveFile file = ReadArbWaveFile(FArbFileName);
    if (file.Status != afOk) {
        ReportError(file.Message);
        return;
    }

    // Every packet pumps events while it settles, so the panel or the box may be gone when it
    // returns, or the board may have been unplugged; the upload then ends at that packet.
    const QPointer<TArbWavePanel> self(this);
    const QPointer<TArbDownloadBox> box = FDownloadBox;
    const SendPacketFn send = FSendPacket;
    const TUploadWatch watch(FLinkSession);
    SetUploading(true);
    if (box) box->StartProgress(static_cast<int>(file.Samples.size()));
    SendArbWave(send, file.Samples, [&self, &box, &watch](int) {
        if (box) box->StepProgress();
        return !self.isNull() && !watch.Interrupted();
    });
    if (box) box->FinishProgress();
    if (!self) return;
    SetUploading(false);
    if (watch.Interrupted()) ReportError(TUploadWatch::InterruptedMessage());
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
    dialog->setDirectory(previousPath.isEmpty() ? StartFolder()
                                                : QFileInfo(previousPath).absolutePath());
    return dialog;
}

QString RunArbWaveOpenDialog(QWidget* parent, const QString& previousPath) {
    const std::unique_ptr<QFileDialog> dialog = MakeArbWaveOpenDialog(parent, previousPath);
    return RunFileDialog(*dialog);
}
