/*
 * Supplies the waveform and channel names in index order; their number also decides which reported
 * indices count as known.
 */
#include "generator/wavenames.h"

QStringList WaveFunctionNames() {
    return {QStringLiteral("Sine"),     QStringLiteral("Square"), QStringLiteral("Triangle"),
            QStringLiteral("Sawtooth"), QStringLiteral("Noise"),  QStringLiteral("Arbitrary"),
            QStringLiteral("Phasors")};
}

QStringList WaveChannelNames() { return {QStringLiteral("Ch 0"), QStringLiteral("Ch 1")}; }
