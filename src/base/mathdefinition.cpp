/*
 * Names the math operations, tells which inputs each one reads, and checks and spells out a
 * channel's definition. The operation list and the tests both follow the numeric order of
 * TMathOperation, so a new operation has to fit in all of them. Corrected returns a repaired copy
 * and Text only reads, so neither changes the definition it is called on. Text formats numbers
 * with the user's decimal separator, which makes it a display text.
 */
#include "base/mathdefinition.h"

#include <cmath>

#include "base/numberformat.h"

QStringList MathOperationNames() {
    return {QStringLiteral("a + b"),
            QStringLiteral("a - b"),
            QStringLiteral("a x b"),
            QStringLiteral("a / b"),
            QStringLiteral("k x a + c"),
            QStringLiteral("|a|"),
            QStringLiteral("integral of a"),
            QStringLiteral("derivative of a"),
            QStringLiteral("moving average of a over n samples")};
}

// Relies on the enum order: sum, difference, product and quotient are values 0 to 3. An operation
// on two sources placed after moQuotient would be missed here.
bool MathUsesB(TMathOperation operation) { return operation <= moQuotient; }
bool MathUsesLinear(TMathOperation operation) { return operation == moLinear; }
bool MathUsesWindow(TMathOperation operation) { return operation == moMovingAverage; }

TMathDefinition TMathDefinition::Corrected() const {
    const TMathDefinition builtIn;
    TMathDefinition d = *this;
    // Each field is checked alone, so one bad value costs only itself: a Window of 0 becomes 10
    // while a K of 2.5 stays.
    if (d.Operation < 0 || d.Operation >= MathOperationCount) d.Operation = builtIn.Operation;
    if (d.SourceA < 0 || d.SourceA >= SourceCount) d.SourceA = builtIn.SourceA;
    if (d.SourceB < 0 || d.SourceB >= SourceCount) d.SourceB = builtIn.SourceB;
    if (!std::isfinite(d.K)) d.K = builtIn.K;
    if (!std::isfinite(d.C)) d.C = builtIn.C;
    if (!std::isfinite(d.Factor)) d.Factor = builtIn.Factor;
    if (d.Window < 1 || d.Window > MaxWindow) d.Window = builtIn.Window;
    return d;
}

QString TMathDefinition::Text(const QStringList& names) const {
    // An index outside the list gives "?", so a short name list or an uncorrected source never
    // reads past the end.
    auto name = [&names](int i) {
        return i >= 0 && i < names.size() ? names[i] : QStringLiteral("?");
    };
    const QString a = name(SourceA);
    const QString b = name(SourceB);
    QString text;
    switch (Operation) {
        case moSum:
            text = a + " + " + b;
            break;
        case moDifference:
            text = a + " - " + b;
            break;
        case moProduct:
            text = a + " x " + b;
            break;
        case moQuotient:
            text = a + " / " + b;
            break;
        case moLinear:
            text = FormatGeneral(K) + " x " + a + " + " + FormatGeneral(C);
            break;
        case moAbsolute:
            text = "|" + a + "|";
            break;
        case moIntegral:
            text = "integral(" + a + ")";
            break;
        case moDerivative:
            text = "d/dt(" + a + ")";
            break;
        case moMovingAverage:
            text = QStringLiteral("avg(%1, %2)").arg(a).arg(Window);
            break;
    }
    // The factor applies to the whole result, hence the parentheses: a factor of 1000 gives "1000
    // x (In 1 - In 2)".
    if (Factor != 1.0) text = FormatGeneral(Factor) + " x (" + text + ")";
    return text;
}
