/*
 * Turns the texts of the phasor table into 16-bit codes and hands them out as packets, one per
 * call. The call's number decides the packet: call 0 sends the highest harmonic, an odd call a
 * magnitude, and an even call the angle that the odd call before it left in FAnglePacket. Since
 * the odd call checks both cells, a bad angle also holds back its magnitude.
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
    // The reduction comes first because converting a double outside the range of uint16_t is
    // undefined. fmod keeps the sign, so -1 stays -1 and becomes 65535, the two's complement code.
    double low = std::fmod(whole, 65536.0);
    if (low < 0) low += 65536.0;
    return static_cast<uint16_t>(low);
}

bool ParseCell(const QString& text, double& value) {
    // Infinities and NaN are refused here because Low16 needs a finite value.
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
    // For -0.5 the sum is -16383.5 + 0.5 = -16383, which Low16 turns into 49153 (0xC001).
    return Low16(std::trunc(magnitude * MagnitudeFullScale + 0.5));
}

uint16_t PhasorAngleCode(double angle) {
    if (angle < 0) angle += 360;
    return Low16(std::trunc(angle * 1000 / 360 + 0.5));
}

std::optional<TOutgoingPacket> TPhasorUploadJob::NextPacket() {
    const int index = FNext++;
    if (index == 0)
        return TOutgoingPacket{PhasorAck, Protocol::PhasorMaxHarmonic,
                               static_cast<uint8_t>(FMaxHarmonic), 0};
    // Relies on the caller asking no more after an empty result, so that an angle always follows
    // its own magnitude.
    if (index % 2 == 0) return FAnglePacket;
    // Calls 1 and 2 belong to harmonic 0, calls 3 and 4 to harmonic 1. With FMaxHarmonic at 25 the
    // last angle is call 52; call 53 gives k = 26 and ends the job.
    const int k = (index - 1) / 2;
    if (k > FMaxHarmonic) return std::nullopt;
    const QString magnitudeText = FCell(MagnitudeColumn, k + 1);
    const QString angleText = FCell(AngleColumn, k + 1);
    double magnitude = 0;
    double angle = 0;
    if (!ParseCell(magnitudeText, magnitude)) {
        SetError(NotANumber(QStringLiteral("magnitude"), k, magnitudeText));
        return std::nullopt;
    }
    if (!ParseCell(angleText, angle)) {
        SetError(NotANumber(QStringLiteral("angle"), k, angleText));
        return std::nullopt;
    }
    const uint16_t magnitudeCode = PhasorMagnitudeCode(magnitude);
    const uint16_t angleCode = PhasorAngleCode(angle);
    FAnglePacket = {PhasorAck, Protocol::PhasorAngle, LowByte(angleCode), HighByte(angleCode)};
    return TOutgoingPacket{PhasorAck, Protocol::PhasorMagnitude, LowByte(magnitudeCode),
                           HighByte(magnitudeCode)};
}
