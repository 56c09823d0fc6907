#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "scope/channels/channeldefaults.h"
#include "scope/channels/mathslots.h"
#include "scope/measure/cursorreadout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TAnalogChannel;
class TScopeCursors;
class TScopeMeasure;

// The cursors' controls: each of t1, t2, V1, V2 switched on and off and set by typing (the
// mouse drags them on the graphs), the channel the voltage cursors measure, the differences
// dt, 1/dt and dV, and the value of every displayed channel at t1 and t2. Typed values follow
// the program's number entries: text that is not a number is ignored, a value beyond the
// screen is held at its edge and the entry rewritten.
class TCursorsPanel : public QWidget {
    Q_OBJECT
public:
    TCursorsPanel(const std::vector<TAnalogChannel*>& channels, TScopeCursors& cursors,
                  TScopeMeasure& measure, QWidget* parent = nullptr);

    void CursorCheckBoxClick(TCursorId id);
    void CursorEditChange(TCursorId id);
    void CursorChannelComboBoxChange();

    QCheckBox* CheckBox(TCursorId id) const { return FCheckBoxes[id]; }
    QLineEdit* Edit(TCursorId id) const { return FEdits[id]; }
    QComboBox* ChannelComboBox() const { return FChannelComboBox; }
    QLabel* DtLabel() const { return FDtLabel; }
    QLabel* InverseDtLabel() const { return FInverseDtLabel; }
    QLabel* DvLabel() const { return FDvLabel; }
    // The value of a channel at t1 (at = 0) or t2 (at = 1).
    QLabel* ValueLabel(int slot, int at) const { return FRows.at(slot).Values.at(at); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The cursors' values and readouts as they now are; an entry that already reads its
    // cursor's value keeps its text.
    void ShowCursors();
    void ShowChannelValues();

    struct TRow {
        QLabel* Name = nullptr;
        std::array<QLabel*, 2> Values{};
    };

    const std::vector<TAnalogChannel*>& FChannels;
    TScopeCursors& FCursors;
    TScopeMeasure& FMeasure;
    std::array<QCheckBox*, CursorCount> FCheckBoxes{};
    std::array<QLineEdit*, CursorCount> FEdits{};
    QComboBox* FChannelComboBox;
    QLabel* FDtLabel;
    QLabel* FInverseDtLabel;
    QLabel* FDvLabel;
    std::array<TRow, NbScopeChannels> FRows{};
};
