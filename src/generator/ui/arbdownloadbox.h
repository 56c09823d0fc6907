#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress box shown while an arbitrary waveform is sent to the board. It is created hidden
// when the program starts and lives until the end; an upload shows it (not modal), steps its bar
// and hides it. It has no close button and ignores Esc and close requests, so only the upload
// hides it.
class TArbDownloadBox : public QDialog {
    Q_OBJECT

public:
    explicit TArbDownloadBox(QWidget* parent = nullptr);

    // Sets the bar to 0 of maximum and shows the box centred on the screen, on top.
    void StartProgress(int maximum);
    // Advances the bar by one.
    void StepProgress();
    // Hides the box.
    void FinishProgress();

    QProgressBar* ArbDownloadProgressBar() const { return FProgressBar; }
    QLabel* ArbDownloadLabel() const { return FLabel; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* FLabel = nullptr;
    QProgressBar* FProgressBar = nullptr;
};
