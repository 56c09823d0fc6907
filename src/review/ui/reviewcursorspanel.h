#pragma once

#include <QGroupBox>
#include <array>

#include "scope/measure/cursorreadout.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TReviewCursors;

// The "Cursors" group of the review window: t1, t2, V1 and V2, each a box that switches it on and
// an entry with its seconds or volts, and the readouts dt, 1/dt and dV.
class TReviewCursorsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TReviewCursorsPanel(TReviewCursors& cursors, QWidget* parent = nullptr);

    QCheckBox* CheckBox(TCursorId id) const { return FBoxes[id]; }
    QLineEdit* Edit(TCursorId id) const { return FEdits[id]; }
    QLabel* DtLabel() const { return FDt; }
    QLabel* InverseDtLabel() const { return FInverseDt; }
    QLabel* DvLabel() const { return FDv; }

signals:
    // A cursor's box was ticked or cleared: the window places it in the part in view.
    void switched(TCursorId id, bool on);

private:
    void ShowCursors();
    void EditDone(TCursorId id);

    TReviewCursors& FCursors;
    std::array<QCheckBox*, CursorCount> FBoxes{};
    std::array<QLineEdit*, CursorCount> FEdits{};
    QLabel* FDt;
    QLabel* FInverseDt;
    QLabel* FDv;
};
