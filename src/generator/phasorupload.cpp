/*
 * Uploads magnitude and angle codes for harmonics 0 to maxHarmonic, read as text from a grid.
 * SendPhasors sends the highest harmonic first, then two packets per harmonic, and asks goOn, if
 * given, after each packet. A refusal by goOn and an unreadable cell both end the upload early,
 * but just the cell sets Error.
 */
#include "generator/phasorupload.h"

#include <cmath>

#include "base/numberformat.h"
#include "generator/waveconversions.h"
#include "link/protocol.h"

namespace {

constexpr uint8_t PhasorAck = Protocol::CmdPhasors | Protocol::AckRequestBit;  // 0xE2
constexpr int MagnitudeColumn = 1;
constexpr int AngleColumn = 2;

// The low 16 bits of a whole number held in a double, for any finite value.
uint16_t Low16(double whole) {
    // fmod keeps the sign, so -1 becomes 65535 after the shift. Casting an out-of-range double
    // directly would be undefined.
    double low = std::fmod(whole, 65536.0);
    if (low < 0) low += 65536.0;
    return static_cast<uint16_t>(low);
}

bool ParseCell(const QString& text, double& value) {
    // Texts such as "inf" or "nan" can parse as doubles, so they are turned down here.
    return ParseUserDouble(text, value) && std::isfinite(value);
}

QString NotANumber(const QString& what, int harmonic, const QString& text) {
    return QStringLiteral(
               "The %1 of harmonic %2 in the phasor table, '%3', is not a number. "
               "The upload stopped at that harmonic.")
        .arg(what)
        .arg(harmonic)
        .arg(text);
}

}  // namespace

uint16_t PhasorMagnitudeCode(double magnitude) {
    return Low16(std::trunc(magnitude * MagnitudeFullScale + 0.5));
}

uint16_t PhasorAngleCode(double angle) {
    // One turn brings -90 to 270, whose code is 270 * 1000 / 360 = 750.
    if (angle < 0) angle += 360;
    return Low16(std::trunc(angle * 1000 / 360 + 0.5));
}

TPhasorUploadResult SendPhasors(const SendPacketFn& send, int maxHarmonic,
                                const PhasorGridCellFn& cell, const std::function<bool()>& goOn) {
    TPhasorUploadResult result;
    send(PhasorAck, Protocol::PhasorMaxHarmonic, static_cast<uint8_t>(maxHarmonic), 0);
    if (goOn && !goOn()) return result;
    for (int k = 0; k <= maxHarmonic; ++k) {
        // Harmonic k stands in grid row k + 1, so harmonic 0 is read from row 1.
        const QString magnitudeText = cell(MagnitudeColumn, k + 1);
        const QString angleText = cell(AngleColumn, k + 1);
        double magnitude = 0;
        double angle = 0;
        // Both cells are parsed before either is sent, so a bad text does not leave its harmonic
        // half uploaded; earlier harmonics have already gone out.
        if (!ParseCell(magnitudeText, magnitude)) {
            result.Error = NotANumber(QStringLiteral("magnitude"), k, magnitudeText);
            return result;
        }
        if (!ParseCell(angleText, angle)) {
            result.Error = NotANumber(QStringLiteral("angle"), k, angleText);
            return result;
        }
        const uint16_t magnitudeCode = PhasorMagnitudeCode(magnitude);
        const uint16_t angleCode = PhasorAngleCode(angle);
        send(PhasorAck, Protocol::PhasorMagnitude, LowByte(magnitudeCode), HighByte(magnitudeCode));
        if (goOn && !goOn()) return result;
        send(PhasorAck, Protocol::PhasorAngle, LowByte(angleCode), HighByte(angleCode));
        if (goOn && !goOn()) return result;
    }
    result.Complete = true;
    return result;
}
