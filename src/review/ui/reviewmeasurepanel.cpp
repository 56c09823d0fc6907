/*
 * Lays out a grid of readings, a row for each channel of a recording and a column for each item,
 * and fills it for a part of that recording. SetRecording builds the rows and ShowPart only writes
 * their texts, so SetRecording has to come first, with the recording the part is taken from.
 * Before that there are no rows and ShowPart does nothing.
 */
#include "review/ui/reviewmeasurepanel.h"

#include <QGridLayout>
#include <QLabel>
#include <cmath>

#include "base/readingtext.h"
#include "review/recording.h"
#include "review/reviewcursors.h"
#include "review/viewpart.h"
#include "scope/channels/pixelmath.h"
#include "widgets/readabletext.h"

namespace {

const char* const Captions[TReviewMeasurePanel::ItemCount] = {
    "Max", "Min", "P-p", "Mean", "RMS", "Freq", "Period", "Duty", "at t1", "at t2"};

}  // namespace

TReviewMeasurePanel::TReviewMeasurePanel(QWidget* parent)
    : QGroupBox(tr("Measure"), parent), FGrid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("ReviewMeasureGroupBox"));
    FGrid->setHorizontalSpacing(10);
    // The captions take row 0 from column 1 on; column 0 is for the channel names, so channel c
    // and item i meet at row c + 1, column i + 1.
    for (int item = 0; item < ItemCount; ++item)
        FGrid->addWidget(new QLabel(tr(Captions[item]), this), 0, item + 1, Qt::AlignRight);
}

void TReviewMeasurePanel::SetRecording(const TRecording& recording) {
    // Deleting a label also takes it out of the grid, so the rows can be filled again while the
    // captions in row 0 stay. The lists are cleared right after, as their pointers no longer lead
    // to anything.
    for (QLabel* label : FNames) delete label;
    for (const std::vector<QLabel*>& row : FValues)
        for (QLabel* label : row) delete label;
    FNames.clear();
    FValues.clear();
    for (size_t c = 0; c < recording.Channels.size(); ++c) {
        const TRecordingChannel& channel = recording.Channels[c];
        auto* name = new QLabel(channel.Name, this);
        SetReadableTextColor(*name, ColorFromBgr(channel.Color));
        FGrid->addWidget(name, static_cast<int>(c) + 1, 0);
        FNames.push_back(name);
        std::vector<QLabel*> row;
        for (int item = 0; item < ItemCount; ++item) {
            auto* value = new QLabel(NoValueText, this);
            value->setObjectName(QStringLiteral("Measure%1_%2").arg(c).arg(item));
            value->setAccessibleDescription(channel.Name + QLatin1Char(' ') + tr(Captions[item]));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FGrid->addWidget(value, static_cast<int>(c) + 1, item + 1);
            row.push_back(value);
        }
        FValues.push_back(row);
    }
}

void TReviewMeasurePanel::ShowPart(const TViewPart& part, const TReviewCursors& cursors) {
    for (size_t c = 0; c < FValues.size(); ++c) {
        const int channel = static_cast<int>(c);
        const TWaveMeasurement m = part.Measure(channel);
        const bool any = m.Count > 0;
        auto volts = [any](double v) { return any ? VoltsText(v) : NoValueText; };
        auto atCursor = [&](TCursorId id) {
            // A cursor that is off becomes NaN, so it ends at NoValueText just as a NaN from
            // ValueAt does.
            const double value = cursors.On(id) ? part.ValueAt(channel, cursors.Value(id)) : NAN;
            return std::isnan(value) ? NoValueText : VoltsText(value);
        };
        // The order must match Captions, as the index alone ties a text to its column. Duty is a
        // fraction and is shown in percent, 0.25 as 25; it may be absent and is tested before it
        // is read.
        const QString texts[ItemCount] = {
            volts(m.Max),
            volts(m.Min),
            volts(m.PeakToPeak),
            volts(m.Mean),
            volts(m.Rms),
            HertzText(m.Frequency),
            SecondsText(m.Period),
            m.Duty ? PlainReading(*m.Duty * 100.0, QStringLiteral("%")) : NoValueText,
            atCursor(cuT1),
            atCursor(cuT2)};
        for (int item = 0; item < ItemCount; ++item) FValues[c][item]->setText(texts[item]);
    }
}
