#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The operations a math channel can compute from the board's six channels (a and b are two of
// them).
enum TMathOperation : int32_t {
    moSum = 0,        // a + b
    moDifference,     // a - b
    moProduct,        // a x b
    moQuotient,       // a / b
    moLinear,         // k x a + c
    moAbsolute,       // |a|
    moIntegral,       // integral of a since the run started, volt-seconds
    moDerivative,     // derivative of a, volts a second
    moMovingAverage,  // moving average of a over the last n samples
};
inline constexpr int MathOperationCount = 9;

// The texts of the operation list, in TMathOperation order.
QStringList MathOperationNames();
// Whether the operation reads b; k and c; n.
bool MathUsesB(TMathOperation operation);
bool MathUsesLinear(TMathOperation operation);
bool MathUsesWindow(TMathOperation operation);

// What one math channel computes: the operation on sources a and b (channel indices 0..5), its
// constants, and the result's unit; every result is multiplied by Factor, so (In 1 - In 2) with a
// factor of 1 (1 V across 1 kOhm is 1 mA) reads in "mA". A plain value, kept with the settings.
struct TMathDefinition {
    TMathOperation Operation = moDifference;
    int SourceA = 0;
    int SourceB = 1;
    double K = 1.0;
    double C = 0.0;
    int Window = 10;  // samples of the moving average, 1..MaxWindow
    QString Unit = QStringLiteral("V");
    double Factor = 1.0;

    static constexpr int SourceCount = 6;  // the board's channels
    static constexpr int MaxWindow = 1000;

    // The same definition with every value inside its range: an unknown operation or source, a
    // window outside 1..MaxWindow, a constant that is not finite take the built-in value.
    TMathDefinition Corrected() const;
    // The expression as a person reads it: "In 1 - In 2", "2 x Out 1 + 0.5", "avg(In 3, 10)".
    QString Text(const QStringList& channelNames) const;
    bool operator==(const TMathDefinition&) const = default;
};
