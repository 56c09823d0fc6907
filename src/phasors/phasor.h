#pragma once

// One harmonic's phasor. The waveform gets abs(P)*cos(2*pi*k*n/256 + arg P) from harmonic k at
// time step n, with P = Re + i*Im.
struct TPhasor {
    double Re = 0.0;  // the phasor at time step 0
    double Im = 0.0;
    double RotRe = 0.0;  // the phasor rotated to the time step last drawn
    double RotIm = 0.0;
    double TipRe = 0.0;  // running sums of RotRe, RotIm over harmonics 0..k: the tip of the chain
    double TipIm = 0.0;
};
