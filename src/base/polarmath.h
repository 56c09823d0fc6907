#pragma once

// Conversions between rectangular and polar phasors, angles in degrees.

struct TPolar {
    double Magnitude = 0.0;
    double Angle = 0.0;  // degrees, -180 < Angle <= 180
};

struct TRect {
    double X = 0.0;
    double Y = 0.0;
};

// Magnitude and angle of (x, y). A magnitude below 0.000001 has angle 0.
TPolar ToPolar(double x, double y);

// (x, y) of a magnitude and an angle in degrees.
TRect ToRect(double magnitude, double angle);

// sin(pi*x)/(pi*x), 1 at x = 0.
double Sinc(double x);
