#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "response/sweepsettings.h"
#include "response/ui/bodepainter.h"

class QLabel;
class QPushButton;
class TFrequencySweep;
class TImageView;
class TLinkDisplay;
class TLiveScope;
class TPacketSender;
class TSweepRangePanel;
class TSweepSignalsPanel;

// "Frequency Response": the generator sweeps a sine over a range of frequencies while the inputs
// answer; the gain and phase of each response input against the reference make a Bode plot,
// read with a cursor that follows the mouse. "Run" is offered while a board is connected and no
// sweep runs; "Stop" (or closing the window) ends the sweep and keeps its points. "Save..." writes
// the points as CSV, "Save picture..." and Ctrl+C the plot as shown.
class TFrequencyResponseWindow : public QWidget {
    Q_OBJECT
public:
    // The sweep runs on the scope and sends through sender; baudRate reads the line's rate at
    // each Run. Run is offered while display tells that a board is connected.
    TFrequencyResponseWindow(TLiveScope& scope, TPacketSender& sender,
                             std::function<int()> baudRate, const TLinkDisplay& display,
                             QWidget* parent = nullptr);
    ~TFrequencyResponseWindow() override;

    void RunBtnClick();
    void StopBtnClick();
    void SaveBtnClick();
    void SavePictureBtnClick();
    void CopyPicture();
    // The cursor at a pixel of the plot.
    void MoveCursor(QPoint pixel);

    // The settings the controls give.
    TSweepSettings Settings() const;
    TFrequencySweep& Sweep() { return *FSweep; }

    // What the file dialogs return instead of asking the user (tests).
    void SetFileChooser(std::function<QString(const QString& suffix)> choose);

    TSweepSignalsPanel* SignalsPanel() const { return FSignals; }
    TSweepRangePanel* RangePanel() const { return FRange; }
    QPushButton* RunBtn() const { return FRunBtn; }
    QPushButton* StopBtn() const { return FStopBtn; }
    QPushButton* SaveBtn() const { return FSaveBtn; }
    QPushButton* SavePictureBtn() const { return FSavePictureBtn; }
    QLabel* ProgressLabel() const { return FProgress; }
    QLabel* CursorLabel() const { return FCursor; }
    // The plot without the cursor, as saved and copied.
    const QImage& Picture() const { return FPicture; }
    // One trace per response channel of the last sweep.
    const std::vector<TBodeTrace>& Traces() const { return FTraces; }

protected:
    // A sweep no one sees is ended, its points kept.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ShowControlsState();
    void PointMeasured();
    void ShowProgress(int done, int total, double secondsLeft);
    void SweepFinished(const QString& message);
    void FitImage(QSize pixels);
    void DrawPlot();
    // The shown image: the picture with the cursor's line.
    void DrawCursor();
    TBodeScale Scale() const;
    QString ChooseFile(const QString& title, const QString& filter, const QString& suffix);

    TLiveScope& FScope;
    std::unique_ptr<TFrequencySweep> FSweep;
    TSweepSignalsPanel* FSignals;
    TSweepRangePanel* FRange;
    QPushButton* FRunBtn;
    QPushButton* FStopBtn;
    QPushButton* FSaveBtn;
    QPushButton* FSavePictureBtn;
    QLabel* FProgress;
    QLabel* FCursor;
    TImageView* FView;
    QImage FPicture;
    QImage FImage;
    std::vector<TBodeTrace> FTraces;
    int FCursorX = -1;
    bool FBoardConnected = false;
    std::function<QString(const QString&)> FChooseFile;
};
