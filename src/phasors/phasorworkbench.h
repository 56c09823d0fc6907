#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "base/fft.h"
#include "phasors/phasor.h"
#include "phasors/phasorgridtexts.h"

// The numbers of the Fourier workbench: the phasors of harmonics 0..25, the single path through
// which every phasor is entered (the editor texts and the phasor table), the rotation of the
// phasors in time, the reconstructed and ideal waveforms, and the analysis of a drawn period.
//
// It draws nothing itself; after each commit it says so (committed), and the controller rebuilds
// the sound and redraws.
class TPhasorWorkbench : public QObject {
    Q_OBJECT
public:
    static constexpr int HarmonicCount = 26;    // harmonics 0..25
    static constexpr int StepsPerPeriod = 256;  // time steps of one period
    static constexpr int TimeStepCount = 512;   // time steps shown: two periods

    using TimeArray = std::array<double, TimeStepCount>;

    // The texts of the editor fields HarmonicEdit, MagnitudeEdit and AngleEdit.
    struct TEditTexts {
        QString Harmonic = QStringLiteral("0");
        QString Magnitude = QStringLiteral("0.0");
        QString Angle = QStringLiteral("0.0");
    };

    explicit TPhasorWorkbench(QObject* parent = nullptr);

    // The records, index = harmonic number.
    const TPhasor& Phasor(int harmonic) const { return FPhasorList[harmonic]; }
    const std::array<TPhasor, HarmonicCount>& Phasors() const { return FPhasorList; }

    int HighestHarmonic() const { return FHighestHarmonic; }
    void SetHighestHarmonic(int harmonic);  // limited to 0..25; records above it are kept
    int CurrentHarmonic() const { return FCurrentHarmonic; }
    void SetCurrentHarmonic(int harmonic) { FCurrentHarmonic = harmonic; }
    int StoredPhasor() const { return FStoredPhasor; }  // harmonic last written by StorePhasor
    int ChainEnd() const { return FChainEnd; }          // harmonic whose tip starts the next
    void SetChainEnd(int harmonic) { FChainEnd = harmonic; }  // phasor placed with the mouse

    // "Use Conjugate Phasors": the records of harmonics 1..25 hold half the shown amplitude.
    bool Conjugate() const { return FConjugate; }
    void SetConjugate(bool conjugate) { FConjugate = conjugate; }

    TimeArray& TimeValues() { return FTimeValues; }
    const TimeArray& TimeValues() const { return FTimeValues; }
    TimeArray& IdealWave() { return FIdealWave; }
    const TimeArray& IdealWave() const { return FIdealWave; }

    TPhasorGridTexts& PhasorGrid() { return *FGrid; }
    const TPhasorGridTexts& PhasorGrid() const { return *FGrid; }
    const TEditTexts& EditTexts() const { return FEditTexts; }
    // The user's typing: changes the texts without announcing them (editTextsChanged).
    void SetEditTexts(const TEditTexts& texts) { FEditTexts = texts; }
    const TFFT& FFT() const { return FFFT; }

    // Writes (x, y) into harmonic CurrentHarmonic(): Re = RotRe = x, Im = RotIm = y, the tip from
    // the previous harmonic's tip. Ignored when CurrentHarmonic() is not 0..25.
    void StorePhasor(double x, double y);
    // Shows (x, y) in the editor texts at row CurrentHarmonic() + 1 and commits them.
    void EnterPhasor(double x, double y);
    // The commit of the editor texts into the table's current row and the records. Returns false
    // when a text is not a number (the error is reported and nothing is stored).
    bool CommitPhasorEdit();

    // Rotates harmonics 0..HighestHarmonic() to time step n and rebuilds their tips.
    void RotatePhasors(int n);
    // The waveform value of the phasors as last rotated: the real part of the chain's tip, with
    // conjugate phasors every harmonic above 0 counted twice.
    double WaveValue() const;
    // RotatePhasors(n), then WaveValue().
    double WaveValueAt(int n);

    void ClearPhasors();
    void ClearTimeValues();
    void CopyFirstPeriod();
    void ScaleHarmonics(double factor);  // harmonics 1..25, all six fields; texts unchanged

    // The period IdealWave()[0..255] through the FFT into harmonics 0..25.
    void AnalyseDrawnWave();

    // The grid's select-cell handler: copies the target row's texts into the editor texts.
    void PhasorGridSelectCell(int col, int row);
    // Makes grid row `row` current, running the select-cell handler first.
    void SelectGridRow(int row);
    // Row 1 (harmonic 0) current and its texts in the editor, even when it already was current.
    void SelectFirstPhasorRow();

    // Used by the presets.
    void RequestInputMode(int mode);

signals:
    // After every successful commit: the sound is rebuilt and the page redrawn.
    void committed();
    // The "Custom Phasors" (1) and "Custom Time" (2) presets ask for an input mode.
    void inputModeRequested(int mode);
    // The program rewrote the editor texts, for the editor to show them.
    void editTextsChanged();

private:
    void ShowEditTexts();

    std::array<TPhasor, HarmonicCount> FPhasorList{};
    int FHighestHarmonic = HarmonicCount - 1;
    int FCurrentHarmonic = 0;
    int FStoredPhasor = 0;
    int FChainEnd = 0;
    bool FConjugate = false;
    TimeArray FTimeValues{};
    TimeArray FIdealWave{};
    TFFT FFFT{StepsPerPeriod};
    std::unique_ptr<TPhasorGridTexts> FGrid;
    TEditTexts FEditTexts;
};
