/*
 * Fills the stimulus, reference and response controls from a TSweepSettings and reads them back,
 * leaving the other settings alone. The reference list is where index and channel differ: its
 * first items are the input channels themselves, while the last stands for whichever output is the
 * stimulus and becomes a channel number only in Apply. Ticking a response emits responsesChanged;
 * edits of the other controls send no signal of the panel's own.
 */
#include "response/ui/sweepsignalspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "widgets/labelledrow.h"

namespace {

QDoubleSpinBox* MakeVoltsEdit(const char* name, double lowest, double value, QWidget* parent) {
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(lowest, 10.0);
    // Set before the value, as a new spin box keeps two decimals and would round 0.125 V on entry.
    edit->setDecimals(3);
    edit->setSingleStep(0.1);
    edit->setSuffix(QStringLiteral(" V"));
    edit->setValue(value);
    return edit;
}

}  // namespace

TSweepSignalsPanel::TSweepSignalsPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Signals"), parent) {
    setObjectName(QStringLiteral("SweepSignalsGroupBox"));
    FStimulus = new QComboBox(this);
    FStimulus->setObjectName(QStringLiteral("StimulusComboBox"));
    FStimulus->addItems({QStringLiteral("Out 1"), QStringLiteral("Out 2")});
    FAmplitude = MakeVoltsEdit("AmplitudeEdit", 0.0, 1.0, this);
    FOffset = MakeVoltsEdit("OffsetEdit", -10.0, 0.0, this);
    FReference = new QComboBox(this);
    FReference->setObjectName(QStringLiteral("ReferenceComboBox"));
    // An item's index is its channel, so "In 1" is 0 and "In 4" is 3; "Stimulus", added after the
    // loop, lands on 4, which is StimulusReference.
    for (int i = 1; i <= Inputs; ++i) FReference->addItem(QStringLiteral("In %1").arg(i));
    FReference->addItem(QStringLiteral("Stimulus"));
    FReference->setToolTip(
        QStringLiteral("The input wired to the stimulus, or the stimulus itself"));

    auto* grid = new QGridLayout(this);
    AddLabelledRow(*grid, 0, QStringLiteral("S&timulus"), FStimulus);
    AddLabelledRow(*grid, 1, QStringLiteral("Amp&litude"), FAmplitude);
    AddLabelledRow(*grid, 2, QStringLiteral("O&ffset"), FOffset);
    AddLabelledRow(*grid, 3, QStringLiteral("Refere&nce"), FReference);

    auto* responsesLabel = new QLabel(QStringLiteral("Responses"), this);
    auto* responses = new QHBoxLayout;
    for (int i = 0; i < Inputs; ++i) {
        // The & stands before the digit, making 1 to 4 the keyboard shortcuts of the boxes.
        FResponses[i] = new QCheckBox(QStringLiteral("In &%1").arg(i + 1), this);
        FResponses[i]->setObjectName(QStringLiteral("ResponseIn%1CheckBox").arg(i + 1));
        FResponses[i]->setAccessibleDescription(QStringLiteral("Response"));
        responses->addWidget(FResponses[i]);
        connect(FResponses[i], &QCheckBox::toggled, this, &TSweepSignalsPanel::responsesChanged);
    }
    responsesLabel->setBuddy(FResponses[0]);
    grid->addWidget(responsesLabel, 4, 0);
    grid->addLayout(responses, 4, 1);
    grid->setColumnStretch(2, 1);
    Show(TSweepSettings());
}

// Each box whose tick changes emits responsesChanged at once, so a listener can be called several
// times and see a half-updated selection before the last call.
void TSweepSignalsPanel::Show(const TSweepSettings& settings) {
    FStimulus->setCurrentIndex(settings.StimulusOutput);
    FAmplitude->setValue(settings.Amplitude);
    FOffset->setValue(settings.Offset);
    // Channels from 4 up are shown as the stimulus, whichever output they belong to; the output
    // itself is shown by FStimulus alone.
    const bool stimulus = settings.ReferenceChannel >= Inputs;
    FReference->setCurrentIndex(stimulus ? StimulusReference : settings.ReferenceChannel);
    for (int i = 0; i < Inputs; ++i)
        FResponses[i]->setChecked(std::find(settings.ResponseChannels.begin(),
                                            settings.ResponseChannels.end(),
                                            i) != settings.ResponseChannels.end());
}

void TSweepSignalsPanel::Apply(TSweepSettings& settings) const {
    settings.StimulusOutput = FStimulus->currentIndex();
    settings.Amplitude = FAmplitude->value();
    settings.Offset = FOffset->value();
    const int reference = FReference->currentIndex();
    // Reads StimulusOutput, so that has to be stored first. With "Out 2" and "Stimulus" chosen the
    // reference is OutputChannel(1); with "In 3" it is 2.
    settings.ReferenceChannel =
        reference == StimulusReference ? OutputChannel(settings.StimulusOutput) : reference;
    settings.ResponseChannels = Responses();
}

std::vector<int> TSweepSignalsPanel::Responses() const {
    std::vector<int> inputs;
    for (int i = 0; i < Inputs; ++i)
        if (FResponses[i]->isChecked()) inputs.push_back(i);
    return inputs;
}
