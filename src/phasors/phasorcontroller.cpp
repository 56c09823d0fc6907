/*
 * Turns the user's mouse, button and combo box events into changes of the phasor model, then has
 * the images redrawn and tells the page through signals. Edits go to the workbench first; a commit
 * there comes back as a signal that rebuilds the sound and redraws, while other edits redraw
 * directly. The time step is shared by the track bar, the animation and the drawing, and stays
 * within 0..511. Whether sound plays depends on the running timer, so the timer is started or
 * stopped before the sound is asked for.
 */
#include "phasors/phasorcontroller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/polarmath.h"
#include "phasors/mysound.h"
#include "phasors/phasordrawing.h"
#include "phasors/phasorpresets.h"
#include "phasors/phasorsound.h"
#include "phasors/phasortexts.h"
#include "phasors/phasorworkbench.h"

namespace {

constexpr int WaveformCustomPhasors = 0;
constexpr int WaveformCustomTime = 1;
constexpr int StatusCoordPanel = 2;

// A pointer coordinate in the status bar: 4 decimals, at most 7 significant digits.
QString CoordText(double value) { return FormatFixedDigits(value, 7, 4); }

}  // namespace

TPhasorController::TPhasorController(TPhasorWorkbench& workbench, TPhasorDrawing& drawing,
                                     TMySound& sound, QObject* parent)
    : QObject(parent), FWorkbench(workbench), FDrawingImages(drawing), FSound(sound) {
    // The timer only prompts; how many steps a tick advances comes from FClock, so a late tick can
    // catch up.
    FSimulationTimer.setInterval(SimulationIntervalMs);
    FSimulationTimer.setTimerType(Qt::PreciseTimer);
    connect(&FSimulationTimer, &QTimer::timeout, this, &TPhasorController::SimulationTimerTimer);
    connect(&FWorkbench, &TPhasorWorkbench::committed, this, &TPhasorController::CommitDone);
    connect(&FWorkbench, &TPhasorWorkbench::inputModeRequested, this,
            &TPhasorController::SetInputMode);
}

void TPhasorController::SetClock(TStepClock::NowFn now) {
    FClock = TStepClock(SimulationIntervalMs, std::move(now));
}

void TPhasorController::StartUp(int waveformIndex, int highestHarmonic) {
    SetInputMode(imPlacePhasors);
    FIdleInputMode = imPlacePhasors;
    FDrawing = false;
    FSound.SetFrames(SoundFramesPerPeriod);
    // 128 is the zero level of unsigned 8-bit samples. The fill has to follow SetFrames, which
    // allocates the buffer.
    std::fill_n(FSound.Data(), FSound.DataLength(), uint8_t{128});
    FWorkbench.SetHighestHarmonic(highestHarmonic);
    FWaveformIndex = waveformIndex;
    ClearBtnClick();
}

void TPhasorController::SetInputMode(int mode) {
    FInputMode = mode;
    // A mode outside the enum is stored all the same, but the help labels then stay as they were.
    if (mode >= imNone && mode <= imDrawWave)
        emit helpLabelsShown(mode == imPlacePhasors, mode == imDrawWave);
}

void TPhasorController::ResetWorkbench() {
    FSimulationTimer.stop();
    SetInputMode(imNone);
    FIdleInputMode = imNone;
    emit playBtnShown(true);
    FWorkbench.ClearPhasors();
    FWorkbench.ClearTimeValues();
    FSound.Play(false);
}

void TPhasorController::WaveformComboBoxChange(int index) {
    FWaveformIndex = index;
    ResetWorkbench();
    LoadPreset(FWorkbench, index);
    // ResetWorkbench has set the idle mode to imNone, and only the two custom waveforms get one
    // back. StopBtnClick later makes it the current mode.
    if (index == WaveformCustomPhasors) FIdleInputMode = imPlacePhasors;
    if (index == WaveformCustomTime) FIdleInputMode = imDrawWave;
    FWorkbench.SelectFirstPhasorRow();
    Redraw();
}

void TPhasorController::LoadMeasuredPhasors(
    const std::array<std::pair<double, double>, 26>& phasors) {
    // Loading the custom preset first clears the old phasors and time values, so the entries below
    // start from an empty model.
    WaveformComboBoxChange(WaveformCustomPhasors);
    for (int k = 0; k < static_cast<int>(phasors.size()); ++k) {
        const TRect xy = ToRect(phasors[k].first, phasors[k].second);
        FWorkbench.SetCurrentHarmonic(k);
        FWorkbench.EnterPhasor(xy.X, xy.Y);
    }
    // This is 26, one past the last harmonic, so PhasorImageMouseDown ignores further presses
    // until another harmonic is chosen.
    FWorkbench.SetCurrentHarmonic(static_cast<int>(phasors.size()));
    FWorkbench.SelectFirstPhasorRow();
    Redraw();
}

void TPhasorController::HighestHarmonicComboBoxChange(int index) {
    FWorkbench.SetHighestHarmonic(index);
    // The new samples reach the output only through Play, which copies them into a fresh image;
    // with no animation running the call just stops the sound.
    BuildSound();
    FSound.Play(SoundWanted());
    Redraw();
}

void TPhasorController::ConjugateCheckBoxClick(bool checked) {
    // The records of harmonics 1..25 hold half the amplitude while conjugates are shown; the
    // texts, the waveform and the sound stay as they are.
    FWorkbench.SetConjugate(checked);
    // Call this once per change of the box: a harmonic of 4 becomes 2 when checked and 4 again
    // when unchecked, but a repeated call with the same state would scale it again.
    FWorkbench.ScaleHarmonics(checked ? 0.5 : 2.0);
    Redraw();
}

void TPhasorController::ClearBtnClick() {
    StopBtnClick();
    SetPosition(0);
    // Only the two custom waveforms are emptied by reloading; any other preset keeps its phasors
    // and is just stopped and taken back to step 0.
    if (FWaveformIndex == WaveformCustomPhasors || FWaveformIndex == WaveformCustomTime)
        WaveformComboBoxChange(FWaveformIndex);
}

void TPhasorController::PhasorImageMouseMove(QPoint pixel) {
    const QPointF value = FDrawingImages.PhasorGraph().PixelToValue(pixel.x(), pixel.y());
    emit statusTextChanged(StatusCoordPanel, QStringLiteral("Coord: ") + CoordText(value.x()) +
                                                 QStringLiteral(" : ") + CoordText(value.y()));
}

void TPhasorController::PhasorImageMouseDown(QPoint pixel) {
    if (FInputMode != imPlacePhasors) return;
    if (FWorkbench.CurrentHarmonic() > FWorkbench.HighestHarmonic()) return;
    const QPointF value = FDrawingImages.PhasorGraph().PixelToValue(pixel.x(), pixel.y());

    // From the tip of the chain's end, as last drawn, to the pointer.
    const TPhasor& end = FWorkbench.Phasor(FWorkbench.ChainEnd());
    double re = 0;
    double im = 0;
    if (FDrawingImages.Options().RotatePlane) {
        // On the rotated plane the real axis points up and the imaginary axis left. With the tip
        // at zero, a press at (-2, 3) gives re = 3 and im = 2.
        re = value.y() - end.TipRe;
        im = -value.x() - end.TipIm;
    } else {
        re = value.x() - end.TipRe;
        im = value.y() - end.TipIm;
    }
    // The editor shows the one-sided amplitude; the commit halves it again.
    if (FWorkbench.Conjugate() && FWorkbench.CurrentHarmonic() > 0) {
        // Harmonic 0 has no conjugate partner, so it is left undoubled.
        re *= 2;
        im *= 2;
    }
    FWorkbench.EnterPhasor(re, im);
    RebuildCustomIdealWave();
    // The next press measures from the tip of the phasor just stored.
    FWorkbench.SetChainEnd(FWorkbench.StoredPhasor());
    FWorkbench.SetCurrentHarmonic(FWorkbench.CurrentHarmonic() + 1);
    StopBtnClick();
    SetPosition(0);
    // SetPosition does nothing when the step is already 0, so the redraw is asked for separately.
    Redraw();
}

void TPhasorController::RebuildCustomIdealWave() {
    // The sum of the phasors as the commit's redraw left them rotated, one period.
    constexpr double Pi = std::numbers::pi;
    const int highest = FWorkbench.HighestHarmonic();
    const bool conjugate = FWorkbench.Conjugate();
    TPolar polar[TPhasorWorkbench::HarmonicCount];
    for (int k = 0; k <= highest; ++k) {
        const TPhasor& p = FWorkbench.Phasor(k);
        polar[k] = ToPolar(p.RotRe, p.RotIm);
        // With conjugates shown the records hold half the amplitude; doubling restores the full
        // cosine.
        if (conjugate && k >= 1) polar[k].Magnitude *= 2;
    }
    auto& ideal = FWorkbench.IdealWave();
    constexpr int Period = TPhasorWorkbench::StepsPerPeriod;
    for (int i = 0; i < Period; ++i) {
        double sum = 0;
        for (int k = 0; k <= highest; ++k)
            sum +=
                polar[k].Magnitude * std::cos(2 * Pi * i * k / Period + polar[k].Angle * Pi / 180);
        ideal[i] = sum;
    }
    FWorkbench.CopyFirstPeriod();
}

void TPhasorController::TimeImageMouseDown(QPoint pixel) {
    if (FInputMode != imDrawWave) return;
    FDrawing = true;
    FLastMouseX = pixel.x();
    FLastMouseY = pixel.y();
    // A segment of no length writes the one sample under the pointer, so a press without a drag
    // still counts.
    DrawWaveSegment(pixel.x(), pixel.y(), pixel.x(), pixel.y());
}

void TPhasorController::TimeImageMouseMove(QPoint pixel) {
    const QPointF value = FDrawingImages.TimeGraph().PixelToValue(pixel.x(), pixel.y());
    // The time step under the pointer: its column on the plot at the design size.
    const int step = TMyPhasorGraph::RoundToPixel(value.x());
    emit statusTextChanged(StatusCoordPanel, QStringLiteral("Coord: ") + QString::number(step) +
                                                 QStringLiteral(" : ") + CoordText(value.y()));
    if (!FDrawing) return;
    DrawWaveSegment(FLastMouseX, FLastMouseY, pixel.x(), pixel.y());
    FLastMouseX = pixel.x();
    FLastMouseY = pixel.y();
    // The second period must repeat the edited first one before the plot is drawn. The harmonics
    // are analysed only on release.
    FWorkbench.CopyFirstPeriod();
    FDrawingImages.TimeGraph().DrawBackground(FDrawingImages.Options().TimeGrid);
    FDrawingImages.DrawTimeView(FPosition);
    emit imagesChanged();
}

void TPhasorController::TimeImageMouseUp(QPoint) {
    // Cleared before the mode is checked, so a stroke ends even if the mode changed during the
    // drag.
    FDrawing = false;
    if (FInputMode != imDrawWave) return;
    FWorkbench.AnalyseDrawnWave();
    Redraw();
}

void TPhasorController::PhasorImageResized(QSize pixels) {
    if (FDrawingImages.SetPhasorImageSpace(pixels)) Redraw();
}

void TPhasorController::TimeImageResized(QSize pixels) {
    if (FDrawingImages.SetTimeImageSpace(pixels)) Redraw();
}

void TPhasorController::DrawWaveSegment(int c1, int r1, int c2, int r2) {
    const TMyPhasorGraph& graph = FDrawingImages.TimeGraph();
    const QPointF left = c2 > c1 ? graph.PixelToValue(c1, r1) : graph.PixelToValue(c2, r2);
    const QPointF right = c2 > c1 ? graph.PixelToValue(c2, r2) : graph.PixelToValue(c1, r1);
    const double xa = left.x();
    const double ya = left.y();
    const double xb = right.x();
    const double yb = right.y();
    int i = static_cast<int>(std::trunc(xa));
    // Also keeps the slope below from dividing by zero.
    if (xb == xa) {
        WriteWaveSample(i, yb);
        return;
    }
    const double slope = (yb - ya) / (xb - xa);
    // Steps outside 0..511 are not written, so the loop need not visit them.
    i = std::max(i, 0);
    const double last = std::min(xb, double(TPhasorWorkbench::TimeStepCount - 1));
    // Starting at the truncated step can extend the line slightly to the left: from (10.6, 0) to
    // (13.6, 3) the slope is 1, and steps 10 to 13 get -0.6, 0.4, 1.4 and 2.4.
    for (; i <= last; ++i) WriteWaveSample(i, (i - xa) * slope + ya);
}

void TPhasorController::WriteWaveSample(int i, double v) {
    // Drawing over the second period edits the first.
    constexpr int Period = TPhasorWorkbench::StepsPerPeriod;
    if (i < 0 || i >= TPhasorWorkbench::TimeStepCount) return;
    // With 256 steps to a period, step 300 writes sample 44.
    FWorkbench.IdealWave()[i % Period] = v;
}

void TPhasorController::TimeTrackBarChange(int n) {
    n = std::clamp(n, 0, LastStep);
    // Moved by hand while playing: the animation goes on from the new step.
    if (n != FPosition && FSimulationTimer.isActive()) FClock.Restart();
    FPosition = n;
    FDrawingImages.TimeTrackBarChange(n);
    emit imagesChanged();
}

void TPhasorController::SetPosition(int n) {
    n = std::clamp(n, 0, LastStep);
    if (n == FPosition) return;
    emit timeStepShown(n);
    FPosition = n;
    Redraw();
}

void TPhasorController::Redraw() {
    FDrawingImages.TimeTrackBarChange(FPosition);
    emit imagesChanged();
}

void TPhasorController::PlayBtnClick() {
    if (FPosition == LastStep) SetPosition(0);
    emit playBtnShown(false);
    SetInputMode(imNone);
    // Restarted so that the time spent stopped does not count as steps due.
    FClock.Restart();
    FSimulationTimer.start();
    // Must follow the timer's start, since SoundWanted is false while the timer is inactive.
    FSound.Play(SoundWanted());
}

void TPhasorController::StopBtnClick() {
    emit playBtnShown(true);
    SetInputMode(FIdleInputMode);
    FSimulationTimer.stop();
    FSound.Play(false);
}

void TPhasorController::SimulationTimerTimer() {
    if (!FSimulationTimer.isActive()) return;  // a tick that was on its way when it stopped
    const int steps = FClock.StepsDue();
    int n = FPosition;
    // Several due steps are walked through but drawn once. From 510 with 3 due, repeating ends at
    // step 1; without repeat it shows 511 and stops.
    for (int s = 0; s < steps; ++s) {
        if (n < LastStep) {
            ++n;
        } else if (FRepeat) {
            n = 0;
        } else {
            SetPosition(n);
            StopBtnClick();
            return;
        }
    }
    SetPosition(n);
}

void TPhasorController::SoundCheckBoxClick(bool checked) {
    FSoundOn = checked;
    FSound.Play(SoundWanted());
}

void TPhasorController::BuildSound() { ::BuildSound(FWorkbench, FSound); }

bool TPhasorController::SoundWanted() const { return FSimulationTimer.isActive() && FSoundOn; }

void TPhasorController::CommitDone() {
    BuildSound();
    FSound.Play(SoundWanted());
    Redraw();
}
