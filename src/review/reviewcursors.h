#pragma once

#include <QObject>
#include <array>

#include "scope/measure/cursorreadout.h"

// The review's cursors: t1 and t2 in the file's seconds, V1 and V2 in volts, each on or off. A
// cursor switched on for the first time lies at a quarter (t1, V2) or three quarters (t2, V1) of
// the part in view.
class TReviewCursors : public QObject {
    Q_OBJECT
public:
    explicit TReviewCursors(QObject* parent = nullptr) : QObject(parent) {}

    bool On(TCursorId id) const { return FOn[id]; }
    double Value(TCursorId id) const { return FValue[id]; }
    bool AnyOn() const { return FOn[0] || FOn[1] || FOn[2] || FOn[3]; }
    // low and high: the times (time cursor) or volts (voltage cursor) at the view's edges.
    void SetOn(TCursorId id, bool on, double low, double high);
    void SetValue(TCursorId id, double value);
    // All off and placed afresh when next switched on: for a new recording.
    void Reset();
    TCursorReadout Readout() const;

signals:
    void changed();

private:
    std::array<bool, CursorCount> FOn{};
    std::array<bool, CursorCount> FPlaced{};
    std::array<double, CursorCount> FValue{};
};
