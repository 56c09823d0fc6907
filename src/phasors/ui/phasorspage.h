#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableView;
class TImageView;
class TPhasorDrawing;
class TPhasorGridTexts;
class TPhasorWorkbench;

// The "Phasors" page: the Fourier workbench with the phasor plane and the time plot, the
// waveform presets, the highest harmonic, the time step and the drawing options. It owns the
// workbench model and its drawing; the main window places it in its "Phasors" tab and gives it
// the status bar through a hook (panel 1 gets "N: " and the time step).
class PhasorsPage : public QWidget {
    Q_OBJECT

public:
    using StatusTextFn = std::function<void(int panel, const QString& text)>;

    explicit PhasorsPage(StatusTextFn statusText, QWidget* parent = nullptr);
    ~PhasorsPage() override;

    TPhasorWorkbench& Workbench() { return *FWorkbench; }
    // The phasor table whose magnitude and angle texts the phasor upload sends.
    const TPhasorGridTexts& PhasorGrid() const;
    TPhasorDrawing& Drawing() { return *FDrawing; }

    // Redraws both images at the track bar's time step.
    void TimeTrackBarChange();
    void WaveformComboBoxChange();
    void HighestHarmonicComboBoxChange();
    void RotateComplexPlaneCheckBoxClick();
    void ConjugateCheckBoxClick();
    void EditPhasorsBtnClick();
    // Clears the phasors and the time values before a preset is loaded.
    void ResetWorkbench();

private:
    void BuildImages();
    void BuildEditPanel();
    void BuildLists();
    void BuildOptions();
    void ConnectOptions();
    void GridViewRowChanged(int viewRow);
    void ShowGridRow(int row);

    std::unique_ptr<TPhasorWorkbench> FWorkbench;
    std::unique_ptr<TPhasorDrawing> FDrawing;

    // Controls, owned by the page as their parent.
    TImageView* FPhasorImage = nullptr;
    TImageView* FTimeImage = nullptr;
    QLabel* FRe0Label = nullptr;
    QLabel* FIm0Label = nullptr;
    QLabel* FRe90Label = nullptr;
    QLabel* FIm90Label = nullptr;
    QFrame* FPhasorEditPanel = nullptr;
    QTableView* FPhasorGridView = nullptr;
    QSlider* FTimeTrackBar = nullptr;
    QComboBox* FWaveformComboBox = nullptr;
    QComboBox* FHighestHarmonicComboBox = nullptr;
    QPushButton* FEditPhasorsBtn = nullptr;
    QGroupBox* FPhasorOptionsGroup = nullptr;
    QCheckBox* FRealValueCheckBox = nullptr;
    QCheckBox* FRotateComplexPlaneCheckBox = nullptr;
    QCheckBox* FTraceCheckBox = nullptr;
    QCheckBox* FConjugateCheckBox = nullptr;
    QGroupBox* FTimeOptionsGroup = nullptr;
    QCheckBox* FTimeGridCheckBox = nullptr;
    QCheckBox* FIdealWaveCheckBox = nullptr;
};
