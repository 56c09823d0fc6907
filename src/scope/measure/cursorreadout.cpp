/*
 * Subtracts the values of a cursor pair once both cursors are on, and turns optional values into
 * text, with NoValueText for an empty one.
 */
#include "scope/measure/cursorreadout.h"

#include <cmath>

#include "base/readingtext.h"

TCursorReadout ReadCursors(const TCursorValue& t1, const TCursorValue& t2, const TCursorValue& v1,
                           const TCursorValue& v2) {
    TCursorReadout r;
    if (t1.On && t2.On) {
        // A t2 left of t1 keeps its sign in Dt: t1 = 3 ms and t2 = 1 ms give -2 ms, yet 500 Hz.
        r.Dt = t2.Value - t1.Value;
        // The frequency whose period spans the two cursors, whichever lies left.
        if (*r.Dt != 0.0) r.InverseDt = 1.0 / std::abs(*r.Dt);
    }
    if (v1.On && v2.On) r.Dv = v2.Value - v1.Value;
    return r;
}

QString VoltsText(std::optional<double> volts) {
    return volts ? VoltsReading(*volts) : NoValueText;
}

QString SecondsText(std::optional<double> seconds) {
    return seconds ? QuantityReading(*seconds, QStringLiteral("s")) : NoValueText;
}

QString HertzText(std::optional<double> hertz) {
    return hertz ? QuantityReading(*hertz, QStringLiteral("Hz")) : NoValueText;
}
