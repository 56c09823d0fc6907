#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "scope/channels/channeldefaults.h"
#include "scope/channels/mathslots.h"

class QLabel;
class TAnalogChannel;
class TScopeMeasure;

// The automatic measurements of every displayed channel, one block per channel in its colour:
// maximum, minimum, peak-to-peak, mean, RMS, frequency, period and duty cycle. Volts show with
// three decimals; frequency and period in the general format to four significant digits (a
// screen of 500 samples measures a period no finer), "---" when the screen holds no whole period.
class TMeasurementsView : public QWidget {
    Q_OBJECT
public:
    enum TItem { miMax = 0, miMin, miPeakToPeak, miMean, miRms, miFrequency, miPeriod, miDuty };
    static constexpr int ItemCount = 8;

    TMeasurementsView(const std::vector<TAnalogChannel*>& channels, const TScopeMeasure& measure,
                      QWidget* parent = nullptr);

    // Shows the measure's latest results.
    void ShowResults();
    // The unit a channel's values read in (a math channel's own); without it, every channel reads
    // in volts.
    void SetUnitOf(std::function<QString(int slot)> unitOf) { FUnitOf = std::move(unitOf); }

    QLabel* ValueLabel(int slot, TItem item) const { return FBlocks.at(slot).Values.at(item); }
    QLabel* NameLabel(int slot) const { return FBlocks.at(slot).Name; }
    // The block of a channel is shown while the channel is displayed.
    QWidget* Block(int slot) const { return FBlocks.at(slot).Box; }
    // What the XY figure reads, shown while the XY display is: "XY: phase 90.0° (X:Y = 1:1)".
    QLabel* XYLabel() const { return FXYLabel; }

private:
    struct TBlock {
        QWidget* Box = nullptr;
        QLabel* Name = nullptr;
        std::array<QLabel*, ItemCount> Captions{};
        std::array<QLabel*, ItemCount> Values{};
    };
    TBlock MakeBlock(QWidget* parent);
    void ShowXYReading();

    const std::vector<TAnalogChannel*>& FChannels;
    const TScopeMeasure& FMeasure;
    std::array<TBlock, NbScopeChannels> FBlocks{};
    QLabel* FNothingLabel;
    QLabel* FXYLabel;
    std::function<QString(int slot)> FUnitOf;
};
