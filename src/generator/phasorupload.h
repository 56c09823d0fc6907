#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "link/sendjob.h"

// The phasor upload: the magnitude and angle texts of the workbench's phasor table sent to the
// board's phasor memory as 0x62 packets.

inline constexpr double MagnitudeFullScale = 32767;
inline constexpr int PhasorMaxHarmonicLimit = 25;

// Magnitude code: magnitude x 32767 + 0.5 truncated toward zero, its low 16 bits
// (1.0 -> 0x7FFF, 0.5 -> 0x4000).
uint16_t PhasorMagnitudeCode(double magnitude);
// Angle code: a negative angle gets 360 added, then angle x 1000 / 360 + 0.5 truncated toward
// zero, its low 16 bits (-90 -> 750, 180 and -180 -> 500, 359.9 -> 1000).
uint16_t PhasorAngleCode(double angle);

// One text of the phasor table: column 1 the magnitude, column 2 the angle; row r = 1..26 holds
// harmonic r - 1.
using PhasorGridCellFn = std::function<QString(int col, int row)>;

// Sends (0xE2, 1, N, 0), then for each harmonic k = 0..N the magnitude (0xE2, 2, low, high) and
// the angle (0xE2, 3, low, high) of table row k + 1, each row read only when the upload gets
// there. A cell that is not a number stops the upload (jeStopped) before that harmonic's packets,
// with an Error() that names it; the packets sent stay sent.
class TPhasorUploadJob : public TSendJob {
    Q_OBJECT
public:
    TPhasorUploadJob(int maxHarmonic, PhasorGridCellFn cell)
        : FMaxHarmonic(maxHarmonic), FCell(std::move(cell)) {}
    std::optional<TOutgoingPacket> NextPacket() override;

private:
    int FMaxHarmonic;
    PhasorGridCellFn FCell;
    int FNext = 0;                   // packets handed out so far
    TOutgoingPacket FAnglePacket{};  // the angle of the harmonic whose magnitude went last
};
