#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class TLiveScope;
struct TTimebaseTexts;

// The "Timebase" group: the time-per-division list and what it gives (samples, rate, period,
// total time), AutoRollLabel, which says when "Auto" or "Normal" runs as a rolling display, and
// FrameRateWarningLabel, which says when fewer frames arrive than the timebase asks.
class TTimebasePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TTimebasePanel(TLiveScope& scope, QWidget* parent = nullptr);

    void TimebaseTimePerDivComboBoxChange();

    QComboBox* TimePerDivComboBox() const { return FTimePerDivComboBox; }
    QLabel* NbSamplesLabel() const { return FNbSamplesLabel; }
    QLabel* SampleRateLabel() const { return FSampleRateLabel; }
    QLabel* SamplePeriodLabel() const { return FSamplePeriodLabel; }
    QLabel* TotalTimeLabel() const { return FTotalTimeLabel; }
    QLabel* AutoRollLabel() const { return FAutoRollLabel; }
    QLabel* FrameRateWarningLabel() const { return FFrameRateWarningLabel; }

private:
    void ShowTexts(const TTimebaseTexts& texts);
    void ShowFrameRate();

    TLiveScope& FScope;
    QComboBox* FTimePerDivComboBox;
    QLabel* FNbSamplesLabel;
    QLabel* FSampleRateLabel;
    QLabel* FSamplePeriodLabel;
    QLabel* FTotalTimeLabel;
    QLabel* FAutoRollLabel;
    QLabel* FFrameRateWarningLabel;
};
