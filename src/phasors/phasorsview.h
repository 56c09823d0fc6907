#pragma once

#include <QString>

// What the workbench's controller shows on the "Phasors" page besides the two images.
class TPhasorsView {
public:
    virtual ~TPhasorsView() = default;
    // PhasorHelpLabel "Left-click to place a phasor" and TimeHelpLabel "Left-click and drag to
    // create a waveform".
    virtual void ShowHelpLabels(bool phasorHelp, bool timeHelp) = 0;
    // PlayBtn in front (true) or StopBtn (false).
    virtual void ShowPlayBtn(bool play) = 0;
    // Moves TimeTrackBar to step n without running its change handler.
    virtual void ShowTimeStep(int n) = 0;
    // Something was drawn on the images: show them again.
    virtual void ImagesChanged() = 0;
    // A status bar panel: 2 gets the pointer's coordinates.
    virtual void StatusText(int panel, const QString& text) = 0;
};
