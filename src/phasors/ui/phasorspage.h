#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <utility>

#include "phasors/mysound.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableView;
class TImageView;
class TPhasorController;
class TPhasorDrawing;
class TPhasorEditPanel;
class TPhasorGridTexts;
class TPhasorWorkbench;

// The "Phasors" page: the Fourier workbench with the phasor plane and the time plot, the
// waveform presets, the highest harmonic, the phasor editor, the time step with "&Play" and
// "&Stop", and the drawing, animation and sound options. It owns the workbench model, its
// drawing, its sound and the controller that reacts to the user; the main window places it in
// its "Phasors" tab and shows its status texts in the status bar (panel 1 gets "N: " and the
// time step, panel 2 "Coord: " and the pointer's coordinates).
class TPhasorsPage : public QWidget {
    Q_OBJECT

public:
    // Without a sound output the page plays through the default audio output (Qt Multimedia).
    explicit TPhasorsPage(QWidget* parent = nullptr,
                          std::unique_ptr<TSoundOutput> soundOutput = nullptr);
    ~TPhasorsPage() override;

    TPhasorWorkbench& Workbench() { return *FWorkbench; }
    // The phasor table whose magnitude and angle texts the phasor upload sends.
    const TPhasorGridTexts& PhasorGrid() const;
    TPhasorDrawing& Drawing() { return *FDrawing; }
    TPhasorController& Controller() { return *FController; }
    // "Custom Phasors" chosen, with harmonics 0..25 as (magnitude, degrees): a measured wave
    // divided by `volts`, which the page shows ("scaled by 1 / 5.00 V") until a preset is
    // chosen or the page cleared.
    void LoadMeasuredPhasors(const std::array<std::pair<double, double>, 26>& phasors,
                             double volts);
    TMySound& Sound() { return *FSound; }
    // "Waveform:", the control a user changes first on the page.
    QComboBox* WaveformComboBox() const { return FWaveformComboBox; }

    // Event handlers of the page's own controls.
    void RotateComplexPlaneCheckBoxClick();
    void EditPhasorsBtnClick();

signals:
    // A text for a status bar panel. What the page says while it is built reaches no one.
    void statusTextChanged(int panel, const QString& text);

private:
    void BuildImages();
    // The axis and help labels over the images, where the images are.
    void PlaceImageLabels();
    // The editor over the plane, which it hides while shown.
    void PlaceEditPanel();
    void BuildEditPanel();
    void BuildLists();
    void BuildOptions();
    void BuildPlayControls();
    void BuildLayout();
    void ConnectControls();
    void GridViewRowChanged(int viewRow);
    void ShowGridRow(int row);

    // What the controller shows on the page besides the two images.
    void ShowHelpLabels(bool phasorHelp, bool timeHelp);
    void ShowPlayBtn(bool play);
    void ShowTimeStep(int n);
    void ImagesChanged();

    std::unique_ptr<TPhasorWorkbench> FWorkbench;
    std::unique_ptr<TPhasorDrawing> FDrawing;
    std::unique_ptr<TMySound> FSound;
    // Declared last: it refers to the three above and goes first.
    std::unique_ptr<TPhasorController> FController;

    // Controls, owned by the page as their parent.
    TImageView* FPhasorImage = nullptr;
    TImageView* FTimeImage = nullptr;
    QLabel* FRe0Label = nullptr;
    QLabel* FIm0Label = nullptr;
    QLabel* FRe90Label = nullptr;
    QLabel* FIm90Label = nullptr;
    QLabel* FPhasorHelpLabel = nullptr;
    QLabel* FTimeHelpLabel = nullptr;
    QFrame* FPhasorEditPanel = nullptr;
    QTableView* FPhasorGridView = nullptr;
    TPhasorEditPanel* FEditPhasorGroup = nullptr;
    QSlider* FTimeTrackBar = nullptr;
    QLabel* FWaveformLabel = nullptr;
    QComboBox* FWaveformComboBox = nullptr;
    QLabel* FHighestHarmonicLabel = nullptr;
    QComboBox* FHighestHarmonicComboBox = nullptr;
    QPushButton* FEditPhasorsBtn = nullptr;
    QPushButton* FPlayBtn = nullptr;
    QPushButton* FStopBtn = nullptr;
    QPushButton* FClearBtn = nullptr;
    QLabel* FMeasuredScaleLabel = nullptr;
    QGroupBox* FPhasorOptionsGroup = nullptr;
    QCheckBox* FRealValueCheckBox = nullptr;
    QCheckBox* FRotateComplexPlaneCheckBox = nullptr;
    QCheckBox* FTraceCheckBox = nullptr;
    QCheckBox* FConjugateCheckBox = nullptr;
    QGroupBox* FTimeOptionsGroup = nullptr;
    QCheckBox* FTimeGridCheckBox = nullptr;
    QCheckBox* FIdealWaveCheckBox = nullptr;
    QCheckBox* FRepeatPlayCheckBox = nullptr;
    QCheckBox* FSoundCheckBox = nullptr;
};
