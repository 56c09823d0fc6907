/*
 * Keeps for each cursor whether it is on, whether it has a place and its value, and emits changed
 * only when a switch or a value really differs.
 */
#include "review/reviewcursors.h"

void TReviewCursors::SetOn(TCursorId id, bool on, double low, double high) {
    if (on && !FPlaced[id]) {
        const bool firstQuarter = id == cuT1 || id == cuV2;
        FValue[id] = low + (high - low) * (firstQuarter ? 0.25 : 0.75);
        FPlaced[id] = true;
    }
    if (FOn[id] == on) return;
    FOn[id] = on;
    emit changed();
}

void TReviewCursors::SetValue(TCursorId id, double value) {
    // Set even if the value stays the same, so that SetOn will not move the cursor later.
    FPlaced[id] = true;
    if (FValue[id] == value) return;
    FValue[id] = value;
    emit changed();
}

TCursorReadout TReviewCursors::Readout() const {
    auto value = [this](TCursorId id) { return TCursorValue{FOn[id], FValue[id]}; };
    return ReadCursors(value(cuT1), value(cuT2), value(cuV1), value(cuV2));
}

void TReviewCursors::Reset() {
    FPlaced = {};
    if (!AnyOn()) return;
    FOn = {};
    emit changed();
}
