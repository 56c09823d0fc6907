/*
 * Shows the four cursors of a TReviewCursors object as rows of check box, entry and unit, with
 * three readouts below them, and passes the user's input back. The cursors object holds the state:
 * its changed signal makes ShowCursors refill the widgets. A typed value goes straight to it
 * through EditDone, while a tick is only sent on as switched, because the receiver knows the range
 * in which to place the cursor. The panel keeps a reference to the cursors and doesn't own them.
 */
#include "review/ui/reviewcursorspanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <tuple>

#include "base/numberformat.h"
#include "review/reviewcursors.h"
#include "widgets/textroom.h"

namespace {

// Both tables are indexed by TCursorId, so their order must follow its values. These go into
// object names such as CursorT1Edit; Captions is what the user reads.
const char* const Names[CursorCount] = {"T1", "T2", "V1", "V2"};
const char* const Captions[CursorCount] = {"t1", "t2", "V1", "V2"};

}  // namespace

TReviewCursorsPanel::TReviewCursorsPanel(TReviewCursors& cursors, QWidget* parent)
    : QGroupBox(tr("Cursors"), parent),
      FCursors(cursors),
      FDt(new QLabel(this)),
      FInverseDt(new QLabel(this)),
      FDv(new QLabel(this)) {
    setObjectName(QStringLiteral("ReviewCursorsGroupBox"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < CursorCount; ++i) {
        const auto id = static_cast<TCursorId>(i);
        auto* box = new QCheckBox(QLatin1String(Captions[id]), this);
        box->setObjectName(QStringLiteral("Cursor%1CheckBox").arg(QLatin1String(Names[id])));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Cursor%1Edit").arg(QLatin1String(Names[id])));
        edit->setAccessibleName(QLatin1String(Captions[id]) +
                                (IsTimeCursor(id) ? tr(" (s)") : tr(" (V)")));
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("-9999.99999999999")) + 12);
        grid->addWidget(box, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(new QLabel(IsTimeCursor(id) ? tr("s") : tr("V"), this), i, 2);
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) { emit switched(id, on); });
        // editingFinished comes on Enter and when the entry loses the focus, so EditDone can also
        // run on a text that nobody changed.
        connect(edit, &QLineEdit::editingFinished, this, [this, id] { EditDone(id); });
        FBoxes[id] = box;
        FEdits[id] = edit;
    }
    const std::tuple<QLabel*, const char*, QString> readouts[] = {
        {FDt, "CursorDtLabel", tr("dt")},
        {FInverseDt, "CursorInverseDtLabel", tr("1/dt")},
        {FDv, "CursorDvLabel", tr("dV")}};
    // The readouts continue the grid below the last cursor, each label spanning the entry and unit
    // columns.
    int row = CursorCount;
    for (const auto& [label, name, caption] : readouts) {
        label->setObjectName(QLatin1String(name));
        label->setAccessibleDescription(caption);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ReserveTextRoom(*label, {QStringLiteral("4.06504065040650 kHz")});
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(label, row++, 1, 1, 2);
    }
    connect(&FCursors, &TReviewCursors::changed, this, &TReviewCursorsPanel::ShowCursors);
    ShowCursors();
}

void TReviewCursorsPanel::ShowCursors() {
    for (int i = 0; i < CursorCount; ++i) {
        const auto id = static_cast<TCursorId>(i);
        // Without the blocker setChecked would emit toggled, which goes out as switched and would
        // have the cursor placed anew.
        const QSignalBlocker blocker(FBoxes[id]);
        FBoxes[id]->setChecked(FCursors.On(id));
        FEdits[id]->setEnabled(FCursors.On(id));
        // An entry with the focus may be half typed, so a change from elsewhere doesn't overwrite
        // it; EditDone sets its text at the end.
        if (!FEdits[id]->hasFocus())
            FEdits[id]->setText(FCursors.On(id) ? FormatGeneral(FCursors.Value(id)) : QString());
    }
    const TCursorReadout readout = FCursors.Readout();
    FDt->setText(SecondsText(readout.Dt));
    FInverseDt->setText(HertzText(readout.InverseDt));
    FDv->setText(VoltsText(readout.Dv));
}

void TReviewCursorsPanel::EditDone(TCursorId id) {
    double value = 0.0;
    if (ParseUserDouble(FEdits[id]->text(), value)) FCursors.SetValue(id, value);
    // Puts back the value held when the text didn't parse, and rewrites a good one in the usual
    // format. ShowCursors can't do it, as the entry still has the focus after Enter.
    FEdits[id]->setText(FormatGeneral(FCursors.Value(id)));
}
