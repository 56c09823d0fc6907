#pragma once

#include <QString>
#include <optional>

// The four cursors of the scope: two time cursors and two voltage cursors.
enum TCursorId { cuT1 = 0, cuT2, cuV1, cuV2 };
inline constexpr int CursorCount = 4;

inline bool IsTimeCursor(TCursorId id) { return id == cuT1 || id == cuT2; }

// One cursor as the readout sees it: switched on or off, and its seconds or volts.
struct TCursorValue {
    bool On = false;
    double Value = 0.0;
};

// The differences the cursors read: t2 - t1 and its inverse (the frequency of a period between
// the two), V2 - V1. Each is empty while one of its two cursors is off; the inverse also when
// the two time cursors coincide.
struct TCursorReadout {
    std::optional<double> Dt;
    std::optional<double> InverseDt;
    std::optional<double> Dv;
};

TCursorReadout ReadCursors(const TCursorValue& t1, const TCursorValue& t2, const TCursorValue& v1,
                           const TCursorValue& v2);

// The texts of the readouts and measurements in the readings' format (base/readingtext.h): volts
// with three decimals ("-9.000 V"), seconds and hertz to four significant digits with an SI
// prefix ("500.0 ms", "2.000 Hz"), "---" for an empty value.
inline const QString NoValueText = QStringLiteral("---");
QString VoltsText(std::optional<double> volts);
QString SecondsText(std::optional<double> seconds);
QString HertzText(std::optional<double> hertz);
