/*
 * Keeps check boxes, number entries and readings in step with the cursors and the measurements,
 * which own the values. A user's change goes to TScopeCursors, and its changed signal leads to
 * ShowCursors, which refreshes boxes, entries and differences. While measuring is active the same
 * signal also asks TScopeMeasure for an update, and the updated signal from there fills in the
 * channel values through ShowChannelValues. Text the panel writes into an entry is set with that
 * entry's signals blocked, so a rounded display does not come back as a typed value.
 */
#include "scope/ui/cursorspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "base/numberformat.h"
#include "base/readingtext.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/measure/scopecursors.h"
#include "scope/measure/scopemeasure.h"
#include "widgets/pagescroller.h"
#include "widgets/readabletext.h"
#include "widgets/textroom.h"

namespace {

// Indexed by TCursorId, so both tables must keep the enum's order: index 0 gives the object name
// "CursorT1CheckBox" and the caption "t1".
const char* const Names[CursorCount] = {"T1", "T2", "V1", "V2"};
const char* const Captions[CursorCount] = {"t1", "t2", "V1", "V2"};
// The widest readings: times and frequencies of many digits, volts of two full input ranges.
const QStringList WidestSeconds = {QStringLiteral("-199.999999999999 s")};
const QStringList WidestHertz = {QStringLiteral("4.06504065040650 kHz")};
const QStringList WidestVolts = {QStringLiteral("-20.000 V")};

// The entry already says this value (to the last digits a text can carry).
bool Reads(const QLineEdit* edit, double value) {
    // Text that does not parse counts as not reading the value, so ShowCursors replaces it.
    double typed = 0.0;
    if (!ParseUserDouble(edit->text(), typed)) return false;
    // The margin grows with the value but does not fall below 1e-12: for 5000 it is 5e-9, for
    // 0.002 it stays 1e-12.
    return std::abs(typed - value) <= 1e-12 * std::max(1.0, std::abs(value));
}

// A cursor's value as its entry shows it beside the unit: volts with three decimals, seconds to
// four significant digits.
QString EntryText(TCursorId id, double value) {
    return IsTimeCursor(id) ? SignificantText(value) : FormatFixed(value, 3);
}

}  // namespace

// The channel list, the cursors and the measurements are kept by reference and must outlive the
// panel. Value rows are made here once, for the channels then in the list, so the list must keep
// its length while the panel lives.
TCursorsPanel::TCursorsPanel(const std::vector<TAnalogChannel*>& channels, TScopeCursors& cursors,
                             TScopeMeasure& measure, QWidget* parent)
    : QWidget(parent),
      FChannels(channels),
      FCursors(cursors),
      FMeasure(measure),
      FChannelComboBox(new QComboBox(this)),
      FDtLabel(new QLabel(this)),
      FInverseDtLabel(new QLabel(this)),
      FDvLabel(new QLabel(this)) {
    setObjectName("CursorsPanel");
    auto* inside = new QWidget(this);
    auto* grid = new QGridLayout(inside);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    // The helper captures the constructor's locals by reference and so must not be called after it
    // returns; the slots it connects copy id for that reason.
    auto addCursor = [&](TCursorId id, int row) {
        auto* box = new QCheckBox(QLatin1String(Captions[id]), this);
        box->setObjectName(QStringLiteral("Cursor%1CheckBox").arg(QLatin1String(Names[id])));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Cursor%1Edit").arg(QLatin1String(Names[id])));
        edit->setAccessibleName(QLatin1String(Captions[id]) +
                                (IsTimeCursor(id) ? tr(" (s)") : tr(" (V)")));
        // Adding a widget to the grid makes it a child of inside, the widget the grid lays out,
        // although it was created with the panel as parent. That is why it scrolls with the rest.
        grid->addWidget(box, row, 0);
        grid->addWidget(edit, row, 1, 1, 2);
        grid->addWidget(new QLabel(IsTimeCursor(id) ? tr("s") : tr("V"), this), row, 3);
        // toggled, not clicked: a screen reader's toggle action changes the box without a click.
        connect(box, &QCheckBox::toggled, this, [this, id] { CursorCheckBoxClick(id); });
        connect(edit, &QLineEdit::textChanged, this, [this, id] { CursorEditChange(id); });
        FCheckBoxes[id] = box;
        FEdits[id] = edit;
    };
    auto addReadout = [&](QLabel* label, const char* name, const QString& caption,
                          const QStringList& widest, int row, int column) {
        label->setObjectName(QLatin1String(name));
        label->setAccessibleDescription(caption);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ReserveTextRoom(*label, widest);
        grid->addWidget(new QLabel(caption, this), row, column);
        // The reading has the row's width beside its caption.
        grid->addWidget(label, row, column + 1, 1, 3);
    };

    addCursor(cuT1, 0);
    addCursor(cuT2, 1);
    addReadout(FDtLabel, "CursorDtLabel", tr("dt"), WidestSeconds, 2, 0);
    addReadout(FInverseDtLabel, "CursorInverseDtLabel", tr("1/dt"), WidestHertz, 3, 0);
    auto* channelLabel = new QLabel(tr("C&hannel"), this);
    channelLabel->setBuddy(FChannelComboBox);
    FChannelComboBox->setObjectName("CursorChannelComboBox");
    FChannelComboBox->setToolTip(tr("The channel the voltage cursors measure"));
    // Items are added in list order, so an item's index is the channel's index in FChannels.
    for (const TAnalogChannel* channel : FChannels) FChannelComboBox->addItem(channel->Name());
    KeepItemsWidth(*FChannelComboBox);
    FChannelComboBox->setCurrentIndex(FCursors.ChannelIndex());
    grid->addWidget(channelLabel, 4, 0);
    grid->addWidget(FChannelComboBox, 4, 1, 1, 3);
    connect(FChannelComboBox, &QComboBox::activated, this,
            &TCursorsPanel::CursorChannelComboBoxChange);
    addCursor(cuV1, 5);
    addCursor(cuV2, 6);
    addReadout(FDvLabel, "CursorDvLabel", tr("dV"), WidestVolts, 7, 0);

    // Every displayed channel's value at t1 and t2.
    // Their headings hold the columns' width for the values, shown or not.
    for (int at = 0; at < 2; ++at) {
        auto* heading = new QLabel(at == 0 ? tr("At t1") : tr("At t2"), this);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ReserveTextRoom(*heading, WidestVolts + QStringList{heading->text()});
        grid->addWidget(heading, 8, 1 + at);
    }
    // Rows are limited both by the array and by the list; ShowChannelValues has to use the same
    // limit, because the labels of a slot left out here stay null.
    for (int slot = 0; slot < NbScopeChannels && slot < static_cast<int>(FChannels.size());
         ++slot) {
        TRow& row = FRows[slot];
        row.Name = new QLabel(this);
        ReserveTextRoom(*row.Name, {FChannels[slot]->Name()});
        grid->addWidget(row.Name, 9 + slot, 0);
        for (int at = 0; at < 2; ++at) {
            row.Values[at] = new QLabel(NoValueText, this);
            row.Values[at]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ReserveTextRoom(*row.Values[at], WidestVolts);
            grid->addWidget(row.Values[at], 9 + slot, 1 + at);
        }
    }
    // The row after the last possible channel row takes the spare height, which keeps the rows
    // above it packed at the top.
    grid->setRowStretch(9 + NbScopeChannels, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Six channels' values scroll; the panel's width holds every reading's widest text.
    auto* scroll = new TPageScroller(inside, this);
    scroll->setObjectName("CursorsScroller");
    scroll->ScrollDownOnly();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(&FCursors, &TScopeCursors::changed, this, [this] {
        ShowCursors();
        // The values at the time cursors follow a cursor at once.
        if (FMeasure.Active()) FMeasure.Update();
    });
    connect(&FMeasure, &TScopeMeasure::updated, this, &TCursorsPanel::ShowChannelValues);
    // The signals report later changes, so the first state is filled in by hand.
    ShowCursors();
    ShowChannelValues();
}

// Brings names and the chosen channel up to date before the panel appears. Setting the index from
// code does not emit activated, so nothing is sent back to the cursors.
void TCursorsPanel::showEvent(QShowEvent* event) {
    // Names may have changed in the "Vertical" group meanwhile.
    for (int i = 0; i < FChannelComboBox->count() && i < static_cast<int>(FChannels.size()); ++i)
        FChannelComboBox->setItemText(i, FChannels[i]->Name());
    FChannelComboBox->setCurrentIndex(FCursors.ChannelIndex());
    ShowCursors();
    QWidget::showEvent(event);
}

void TCursorsPanel::CursorCheckBoxClick(TCursorId id) {
    FCursors.SetOn(id, FCheckBoxes[id]->isChecked());
}

// Runs on each change of the text, so the cursor moves while the user is still typing.
void TCursorsPanel::CursorEditChange(TCursorId id) {
    QLineEdit* edit = FEdits[id];
    double value = 0.0;
    // A number that is not finite is ignored like text that is not a number: the cursor stays and
    // the entry keeps what was typed.
    if (!ParseUserDouble(edit->text(), value) || !std::isfinite(value)) return;
    const double taken = FCursors.SetValue(id, value);
    // SetValue returns the value it really took. If 50 is typed for V1 and 10 comes back, the
    // entry is rewritten as "10.000"; an accepted value leaves the text, and the user's place in
    // it, alone. The blocker keeps the rewrite from calling this method again.
    if (taken != value) {
        const QSignalBlocker blocker(edit);
        edit->setText(EntryText(id, taken));
    }
}

void TCursorsPanel::CursorChannelComboBoxChange() {
    FCursors.SetChannelIndex(FChannelComboBox->currentIndex());
}

void TCursorsPanel::ShowCursors() {
    for (int i = 0; i < CursorCount; ++i) {
        const auto id = static_cast<TCursorId>(i);
        // setChecked emits toggled when the state differs; CursorCheckBoxClick then sets the state
        // the cursor already has, so the exchange ends there.
        FCheckBoxes[id]->setChecked(FCursors.On(id));
        // During typing the entry already reads the new value, so "0.50" is not turned into
        // "0.500" under the user's hands.
        if (!Reads(FEdits[id], FCursors.Value(id))) {
            // Without the blocker the rounded text would be parsed as input: a cursor dragged to
            // 1.23456 V would show "1.235" and then jump to 1.235 V.
            const QSignalBlocker blocker(FEdits[id]);
            FEdits[id]->setText(EntryText(id, FCursors.Value(id)));
        }
    }
    const TCursorReadout readout = FCursors.Readout();
    FDtLabel->setText(SecondsText(readout.Dt));
    FInverseDtLabel->setText(HertzText(readout.InverseDt));
    FDvLabel->setText(VoltsText(readout.Dv));
}

// The slot number picks the same channel in FRows, FChannels and FMeasure, so the three must agree
// in order. Name, colour and text are set for hidden rows too, so a row is up to date when it is
// shown.
void TCursorsPanel::ShowChannelValues() {
    for (int slot = 0; slot < NbScopeChannels && slot < static_cast<int>(FChannels.size());
         ++slot) {
        const TRow& row = FRows[slot];
        const TAnalogChannel& channel = *FChannels[slot];
        const bool shown = FMeasure.Measured(slot);
        row.Name->setVisible(shown);
        const QColor color = ColorFromBgr(channel.Color());
        row.Name->setText(channel.Name());
        SetReadableTextColor(*row.Name, color);
        for (int at = 0; at < 2; ++at) {
            QLabel* label = row.Values[at];
            label->setVisible(shown);
            SetReadableTextColor(*label, color);
            // A time cursor that is switched off has no reading, whatever ValueAtCursor returns
            // for it.
            const bool on = FCursors.On(at == 0 ? cuT1 : cuT2);
            // A math channel's value there may be no number (a quotient by 0).
            const double value = FMeasure.ValueAtCursor(slot, at);
            label->setText(on && std::isfinite(value) ? VoltsText(value) : NoValueText);
            label->setAccessibleDescription(channel.Name() +
                                            (at == 0 ? tr(" at t1") : tr(" at t2")));
        }
    }
}
