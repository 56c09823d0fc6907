#pragma once

#include <QGroupBox>
#include <array>
#include <vector>

#include "response/sweepsettings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

// "Signals": the stimulus (which output, its amplitude and offset), the reference it is compared
// with (the input wired to it, or the stimulus itself) and the inputs whose response is measured.
class TSweepSignalsPanel : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int Inputs = 4;
    // The reference list's last item: the stimulus as the generator makes it.
    static constexpr int StimulusReference = Inputs;

    explicit TSweepSignalsPanel(QWidget* parent = nullptr);

    QComboBox* StimulusComboBox() const { return FStimulus; }
    QDoubleSpinBox* AmplitudeEdit() const { return FAmplitude; }
    QDoubleSpinBox* OffsetEdit() const { return FOffset; }
    QComboBox* ReferenceComboBox() const { return FReference; }
    QCheckBox* ResponseCheckBox(int input) const { return FResponses[input]; }

    // The controls set from the stimulus and the channels of settings.
    void Show(const TSweepSettings& settings);
    // The stimulus and the channels as the controls give them, into settings.
    void Apply(TSweepSettings& settings) const;
    // The ticked inputs' channels, 0..3, lowest first.
    std::vector<int> Responses() const;

signals:
    // A response input was ticked or unticked.
    void responsesChanged();

private:
    QComboBox* FStimulus;
    QDoubleSpinBox* FAmplitude;
    QDoubleSpinBox* FOffset;
    QComboBox* FReference;
    std::array<QCheckBox*, Inputs> FResponses;
};
