#pragma once

#include <QString>

// A circuit the simulated board puts between Out 1 and In 2, as `--circuit` names it:
// "lowpass:R=10k,C=1u" (H = 1/(1+sRC)), "highpass:R=10k,C=1u" (H = sRC/(1+sRC)) or
// "lowpass2:f0=15.9,Q=2" (H = w0^2/(s^2 + s w0/Q + w0^2), w0 = 2 pi f0). Values are plain numbers
// with at most one SI suffix: p n u m k M.
struct Circuit {
    enum Kind { LowPass, HighPass, LowPass2 };

    Kind kind = LowPass;
    double resistanceOhms = 0.0;  // LowPass, HighPass
    double capacitanceFarads = 0.0;
    double cornerHz = 0.0;  // LowPass2: f0
    double quality = 0.0;   // LowPass2: Q

    // The forms a circuit takes, for help and error texts.
    static QString Syntax();
    // Reads a circuit; false with a one-line reason in *error when the text is not one.
    static bool Parse(const QString& text, Circuit* circuit, QString* error);
};
