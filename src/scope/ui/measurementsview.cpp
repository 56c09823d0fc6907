#include "scope/ui/measurementsview.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/readingtext.h"
#include "scope/analogchannel.h"
#include "scope/cursorreadout.h"
#include "scope/pixelmath.h"
#include "scope/scopemeasure.h"

namespace {

const char* const Captions[TMeasurementsView::ItemCount] = {"Max", "Min",  "P-p",    "Mean",
                                                            "RMS", "Freq", "Period", "Duty"};
}  // namespace

TMeasurementsView::TMeasurementsView(const std::vector<TAnalogChannel*>& channels,
                                     const TScopeMeasure& measure, QWidget* parent)
    : QWidget(parent), FChannels(channels), FMeasure(measure) {
    setObjectName("MeasurementsView");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* inside = new QWidget(scroll);
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);
    FNothingLabel = new QLabel(tr("No channel is displayed."), inside);
    column->addWidget(FNothingLabel);
    for (TBlock& block : FBlocks) {
        block = MakeBlock(inside);
        column->addWidget(block.Box);
    }
    column->addStretch(1);
    scroll->setWidget(inside);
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
    grid->addWidget(block.Name, 0, 0, 1, 4);
    for (int item = 0; item < ItemCount; ++item) {
        // Two columns of caption and value: Max | Min, P-p | Mean, RMS | Duty, Freq | Period.
        static const int Row[ItemCount] = {1, 1, 2, 2, 3, 4, 4, 3};
        static const int Column[ItemCount] = {0, 2, 0, 2, 0, 0, 2, 2};
        auto* caption = new QLabel(tr(Captions[item]), block.Box);
        auto* value = new QLabel(NoValueText, block.Box);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, Row[item], Column[item]);
        grid->addWidget(value, Row[item], Column[item] + 1);
        block.Captions[item] = caption;
        block.Values[item] = value;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return block;
}

void TMeasurementsView::ShowResults() {
    bool any = false;
    for (int slot = 0; slot < NbAnalogChannels && slot < static_cast<int>(FChannels.size());
         ++slot) {
        const TBlock& block = FBlocks[slot];
        const TAnalogChannel& channel = *FChannels[slot];
        const bool shown = FMeasure.Measured(slot);
        block.Box->setVisible(shown);
        if (!shown) continue;
        any = true;
        const TWaveMeasurement& m = FMeasure.Result(slot);
        block.Name->setText(m.Clipped ? channel.Name() + tr(" (clipped)") : channel.Name());
        const QString texts[ItemCount] = {
            VoltsText(m.Max),
            VoltsText(m.Min),
            VoltsText(m.PeakToPeak),
            VoltsText(m.Mean),
            VoltsText(m.Rms),
            HertzText(m.Frequency),
            SecondsText(m.Period),
            m.Duty ? PlainReading(*m.Duty * 100.0, QStringLiteral("%")) : NoValueText};
        QPalette palette = block.Box->palette();
        palette.setColor(QPalette::WindowText, ColorFromBgr(channel.Color()));
        block.Box->setPalette(palette);
        for (int item = 0; item < ItemCount; ++item) {
            block.Values[item]->setText(texts[item]);
            block.Values[item]->setAccessibleDescription(channel.Name() + QLatin1Char(' ') +
                                                         block.Captions[item]->text());
        }
    }
    FNothingLabel->setVisible(!any);
}
