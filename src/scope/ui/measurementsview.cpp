/*
 * Shows the latest measurement results as one block of captioned values per channel slot, with a
 * line for the XY reading above them. The constructor makes the blocks for all slots once;
 * ShowResults then only fills, colours, shows or hides them, so a channel coming or going creates
 * no widgets. Captions, widest texts, grid positions and value labels are all indexed by TItem,
 * and a change to that enum must be made in each of these tables. The channel list and the measure
 * are held by reference and must outlive the view.
 */
#include "scope/ui/measurementsview.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "base/numberformat.h"
#include "base/readingtext.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/measure/cursorreadout.h"
#include "scope/measure/scopemeasure.h"
#include "widgets/pagescroller.h"
#include "widgets/readabletext.h"
#include "widgets/textroom.h"

namespace {

// In the order of TItem; translated where the labels are made.
const char* const Captions[TMeasurementsView::ItemCount] = {"Max", "Min",  "P-p",    "Mean",
                                                            "RMS", "Freq", "Period", "Duty"};
// The widest text each value shows: volts of the inputs' range and beyond (a peak-to-peak of
// two full ranges), four digits of the periods and frequencies a screen can measure (a period of
// two samples at least, a few milliseconds), a duty cycle.
const QStringList WidestVolts = {QStringLiteral("-20.000 V")};
const QStringList WidestTimes = {QStringLiteral("999.9 ms"), QStringLiteral("99.99 ms")};
const QStringList WidestHertz = {QStringLiteral("999.9 mHz"), QStringLiteral("99.99 mHz")};
// In the order of TItem as well: five values in volts, then frequency, period and duty cycle.
const QStringList WidestTexts[TMeasurementsView::ItemCount] = {
    WidestVolts, WidestVolts, WidestVolts, WidestVolts,
    WidestVolts, WidestHertz, WidestTimes, {QStringLiteral("100.0 %"), QStringLiteral("50.00 %")}};

}  // namespace

TMeasurementsView::TMeasurementsView(const std::vector<TAnalogChannel*>& channels,
                                     const TScopeMeasure& measure, QWidget* parent)
    : QWidget(parent), FChannels(channels), FMeasure(measure) {
    setObjectName("MeasurementsView");
    auto* inside = new QWidget(this);
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);
    FNothingLabel = new QLabel(tr("No channel is displayed."), inside);
    column->addWidget(FNothingLabel);
    FXYLabel = new QLabel(inside);
    FXYLabel->setObjectName("MeasureXYLabel");
    FXYLabel->setVisible(false);
    column->addWidget(FXYLabel);
    for (TBlock& block : FBlocks) {
        block = MakeBlock(inside);
        column->addWidget(block.Box);
    }
    column->addStretch(1);
    // As wide as a block with every value's widest text, shown or not.
    int widest = FNothingLabel->minimumSizeHint().width();
    for (const TBlock& block : FBlocks)
        widest = std::max(widest, block.Box->minimumSizeHint().width());
    const QMargins margins = column->contentsMargins();
    // The margins lie outside the blocks but inside this widget, so they are added: a widest block
    // of 200 pixels with margins of 4 gives a minimum of 208.
    inside->setMinimumWidth(widest + margins.left() + margins.right());
    // The blocks of six channels scroll.
    auto* scroll = new TPageScroller(inside, this);
    scroll->setObjectName("MeasurementsScroller");
    scroll->ScrollDownOnly();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Runs last because it touches both labels and the blocks, and it settles which of them are
    // visible at the start.
    ShowResults();
}

TMeasurementsView::TBlock TMeasurementsView::MakeBlock(QWidget* parent) {
    TBlock block;
    block.Box = new QWidget(parent);
    auto* grid = new QGridLayout(block.Box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    block.Name = new QLabel(block.Box);
    QFont bold = block.Name->font();
    bold.setBold(true);
    block.Name->setFont(bold);
    // ShowResults may append the clipped mark to the name, so room is asked for the name and the
    // mark together.
    ReserveTextRoom(*block.Name, {QStringLiteral("Out 2") + tr(" (clipped)")});
    grid->addWidget(block.Name, 0, 0, 1, 4);
    for (int item = 0; item < ItemCount; ++item) {
        // Two columns of caption and value: Max | Min, P-p | Mean, RMS | Duty, Freq | Period.
        static const int Row[ItemCount] = {1, 1, 2, 2, 3, 4, 4, 3};
        // The caption goes in this column and its value in the next. Duty, item 7, has row 3 and
        // column 2, so its value is in column 3.
        static const int Column[ItemCount] = {0, 2, 0, 2, 0, 0, 2, 2};
        auto* caption = new QLabel(tr(Captions[item]), block.Box);
        auto* value = new QLabel(NoValueText, block.Box);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ReserveTextRoom(*value, WidestTexts[item]);
        grid->addWidget(caption, Row[item], Column[item]);
        grid->addWidget(value, Row[item], Column[item] + 1);
        block.Captions[item] = caption;
        block.Values[item] = value;
    }
    // Spare width goes to the two value columns, which keeps the captions narrow.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return block;
}

void TMeasurementsView::ShowResults() {
    bool any = false;
    // Bounded by both the number of blocks and the length of the channel list, so a shorter list
    // is never read past its end.
    for (int slot = 0; slot < NbScopeChannels && slot < static_cast<int>(FChannels.size());
         ++slot) {
        const TBlock& block = FBlocks[slot];
        const TAnalogChannel& channel = *FChannels[slot];
        const bool shown = FMeasure.Measured(slot);
        block.Box->setVisible(shown);
        // A hidden block keeps its old texts; they are written again on the first pass in which
        // the channel is measured.
        if (!shown) continue;
        any = true;
        const TWaveMeasurement& m = FMeasure.Result(slot);
        block.Name->setText(m.Clipped ? channel.Name() + tr(" (clipped)") : channel.Name());
        // Without a unit function every slot reads in volts. The function is asked on each pass,
        // so a changed unit appears with the next results.
        const QString unit = FUnitOf ? FUnitOf(slot) : QStringLiteral("V");
        auto valueText = [&unit, &m](double v) {
            if (m.Count == 0) return NoValueText;  // no value was a number
            if (unit == QStringLiteral("V")) return VoltsText(v);
            // An empty unit gets no trailing space; a number reading 1.235 with unit A becomes
            // "1.235 A".
            return unit.isEmpty() ? FormatFixed(v, 3) : FormatFixed(v, 3) + QLatin1Char(' ') + unit;
        };
        // In the order of TItem. Frequency and period bypass valueText, since their units do not
        // depend on the channel's. Duty is an optional fraction: 0.25 is shown as 25 %, and an
        // absent one as no value.
        const QString texts[ItemCount] = {
            valueText(m.Max),
            valueText(m.Min),
            valueText(m.PeakToPeak),
            valueText(m.Mean),
            valueText(m.Rms),
            HertzText(m.Frequency),
            SecondsText(m.Period),
            m.Duty ? PlainReading(*m.Duty * 100.0, QStringLiteral("%")) : NoValueText};
        // Set on each pass, so a changed channel colour is picked up with the next results.
        SetReadableTextColor(*block.Box, ColorFromBgr(channel.Color()));
        for (int item = 0; item < ItemCount; ++item) {
            block.Values[item]->setText(texts[item]);
            // The value label holds only a number and its unit, so the channel and caption are
            // given to assistive tools here.
            block.Values[item]->setAccessibleDescription(channel.Name() + QLatin1Char(' ') +
                                                         block.Captions[item]->text());
        }
    }
    // The notice and the channel blocks exclude each other; the XY line is decided separately and
    // can appear beside either.
    FNothingLabel->setVisible(!any);
    ShowXYReading();
}

void TMeasurementsView::ShowXYReading() {
    FXYLabel->setVisible(FMeasure.XYRead());
    if (!FMeasure.XYRead()) return;
    const TXYReading& r = FMeasure.XYReading();
    // A RatioX of 0 or less means there is no ratio to show and gives dashes; 1 and 2 give "X:Y =
    // 1:2".
    const QString ratio =
        r.RatioX > 0 ? QStringLiteral("X:Y = %1:%2").arg(r.RatioX).arg(r.RatioY) : tr("X:Y = ---");
    // The phase is optional and independent of the ratio, so either can be shown without the
    // other; without a phase only the ratio part is written.
    if (r.PhaseDegrees)
        FXYLabel->setText(tr("XY: phase %1° (%2)").arg(FormatFixed(*r.PhaseDegrees, 1), ratio));
    else
        FXYLabel->setText(tr("XY: %1").arg(ratio));
}
