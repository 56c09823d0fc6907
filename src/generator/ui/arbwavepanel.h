#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "link/packetsender.h"
#include "link/sendjob.h"

class QFileDialog;
class QLineEdit;
class QPushButton;
class TArbDownloadBox;

// Asks the user for a file to open; returns its path, or an empty text when cancelled.
using OpenFileDialogFn = std::function<QString(QWidget* parent)>;

// The "Arbitrary Wave" group: choose a text file of samples and send them to the board's
// arbitrary waveform memory (0x61 packets), with the progress box showing.
class TArbWavePanel : public QGroupBox {
    Q_OBJECT

public:
    explicit TArbWavePanel(TPacketSender& sender, QWidget* parent = nullptr);

    // The progress box; it is not owned. Without one the upload runs without progress.
    void SetArbDownloadBox(TArbDownloadBox* box);
    // Replaces the file-open dialog (tests, or a main window that keeps its own dialog).
    void SetOpenFileDialog(OpenFileDialogFn dialog) { FOpenFileDialog = std::move(dialog); }

    const QString& ArbFileName() const { return FArbFileName; }
    bool Uploading() const { return FUploading; }

private:
    void ArbWaveFileBtnClick();
    void ArbWaveUpdloadBtnClick();
    void SetUploading(bool uploading);
    void UploadEnded(const TSendJob& job, TSendJob::TEnd end);

    TPacketSender& FSender;
    QString FArbFileName;
    bool FUploading = false;
    OpenFileDialogFn FOpenFileDialog;
    QPointer<TArbDownloadBox> FDownloadBox;

    QPushButton* ArbWaveFileBtn = nullptr;
    QLineEdit* ArbWaveFileEdit = nullptr;
    QPushButton* ArbWaveUpdloadBtn = nullptr;
};

// The open dialog of "File...": a text file of samples, CSV first; it starts in the folder of
// the previous file when there is one.
std::unique_ptr<QFileDialog> MakeArbWaveOpenDialog(QWidget* parent, const QString& previousPath);

// Runs that dialog modally; the default OpenFileDialogFn.
QString RunArbWaveOpenDialog(QWidget* parent, const QString& previousPath);
