#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <array>
#include <utility>

#include "phasors/stepclock.h"

class TMySound;
class TPhasorDrawing;
class TPhasorWorkbench;

// The workbench's reactions to the user: the presets and the highest harmonic, phasors placed
// with the mouse on the plane and a period drawn with the mouse on the time plot, clearing, and
// the animation with its sound. It changes the model through the workbench, draws through the
// drawing and tells the page the rest through its signals; the page forwards its controls'
// events here.
class TPhasorController : public QObject {
    Q_OBJECT
public:
    // Input modes: what a mouse press on the images does.
    enum TInputMode { imNone = 0, imPlacePhasors = 1, imDrawWave = 2 };
    static constexpr int LastStep = 511;
    static constexpr int SimulationIntervalMs = 10;

    TPhasorController(TPhasorWorkbench& workbench, TPhasorDrawing& drawing, TMySound& sound,
                      QObject* parent = nullptr);

    // The workbench at start-up: place-phasors mode, the silent sound of 100 frames, and Clear,
    // which loads the preset `waveformIndex` (the page selects "Custom Phasors") and draws it.
    void StartUp(int waveformIndex, int highestHarmonic);

    // Editing and drawing.
    void SetInputMode(int mode);
    void ResetWorkbench();
    void WaveformComboBoxChange(int index);
    void HighestHarmonicComboBoxChange(int index);
    void ConjugateCheckBoxClick(bool checked);
    void ClearBtnClick();
    // "Custom Phasors" with harmonics 0..25 entered as (magnitude, degrees), as the analysis of
    // a drawn wave enters them.
    void LoadMeasuredPhasors(const std::array<std::pair<double, double>, 26>& phasors);
    void PhasorImageMouseDown(QPoint pixel);
    void PhasorImageMouseMove(QPoint pixel);
    void TimeImageMouseDown(QPoint pixel);
    void TimeImageMouseMove(QPoint pixel);
    void TimeImageMouseUp(QPoint pixel);
    // The images shown in spaces of another size, in pixels: drawn again at that size.
    void PhasorImageResized(QSize pixels);
    void TimeImageResized(QSize pixels);
    // Writes the straight line between two pixels of the time plot into the ideal wave's first
    // period, one sample per time step; steps outside 0..511 are left out.
    void DrawWaveSegment(int c1, int r1, int c2, int r2);

    // The time step: TimeTrackBar moved to n (by the user or by the program) redraws at n; while
    // playing, the animation goes on from there.
    void TimeTrackBarChange(int n);
    int Position() const { return FPosition; }

    // Animation and sound.
    void PlayBtnClick();
    void StopBtnClick();
    void SimulationTimerTimer();
    void RepeatPlayCheckBoxClick(bool checked) { FRepeat = checked; }
    void SoundCheckBoxClick(bool checked);
    void BuildSound();
    // The argument of every Play that does not stop: the animation runs and "Sound On" is checked.
    bool SoundWanted() const;

    int InputMode() const { return FInputMode; }
    int IdleInputMode() const { return FIdleInputMode; }
    bool DrawingWave() const { return FDrawing; }
    int WaveformIndex() const { return FWaveformIndex; }
    bool Repeat() const { return FRepeat; }
    bool SoundOn() const { return FSoundOn; }
    bool Playing() const { return FSimulationTimer.isActive(); }
    QTimer& SimulationTimer() { return FSimulationTimer; }
    // The clock that paces the animation; tests give it a clock of their own.
    TStepClock& Clock() { return FClock; }
    void SetClock(TStepClock::NowFn now);

signals:
    // PhasorHelpLabel "Left-click to place a phasor" and TimeHelpLabel "Left-click and drag to
    // create a waveform".
    void helpLabelsShown(bool phasorHelp, bool timeHelp);
    // PlayBtn in front (true) or StopBtn (false).
    void playBtnShown(bool play);
    // TimeTrackBar moved to step n, without running its change handler.
    void timeStepShown(int n);
    // Something was drawn on the images: show them again.
    void imagesChanged();
    // A status bar text: panel 2 gets the pointer's coordinates.
    void statusTextChanged(int panel, const QString& text);

private:
    // TimeTrackBar.Position = n: moves the bar, and redraws when the step changed.
    void SetPosition(int n);
    void Redraw();
    void CommitDone();
    void RebuildCustomIdealWave();
    void WriteWaveSample(int i, double v);

    TPhasorWorkbench& FWorkbench;
    TPhasorDrawing& FDrawingImages;
    TMySound& FSound;

    int FInputMode = imPlacePhasors;
    int FIdleInputMode = imPlacePhasors;
    bool FDrawing = false;
    int FLastMouseX = 0;
    int FLastMouseY = 0;
    int FPosition = 0;
    int FWaveformIndex = 0;
    bool FRepeat = true;
    bool FSoundOn = false;
    QTimer FSimulationTimer;
    TStepClock FClock{SimulationIntervalMs};
};
