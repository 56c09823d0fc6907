#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>

// The places in the main window where the panels of the generator, scope, packet monitor and
// phasor workbench go. Until a panel is installed its place holds a captioned, empty group box (or
// a framed area for a graph image) of the panel's size, so the window shows its whole layout.
enum class TPanelSlot {
    // Page 0 "Function Generator"
    FunctionGeneratorPage,    // the whole page
    OstrelFunctionGenerator,  // "Ostrel Function Generator"
    FGEntry,                  //   "Entry"
    FGSettings,               //   "Settings"
    ArbitraryWave,            //   "Arbitrary Wave" (hidden)
    PhasorUpload,             //   "Phasors" (hidden)
    Graphs,                   // "Graphs"
    Values,                   //   "Values"    \.
    Trigger,                  //   "Trigger"    |
    Graph,                    //   "Graph"      | one place, "Vertical" in front
    Timebase,                 //   "Timebase"   |
    Vertical,                 //   "Vertical"  /
    AnalogGraphs,             //   the graph images (AnalogSinglePanel and its dual and quad twins)
    // Page 1 "Packets"
    TPacketsPage,  // the whole page (the window installs the packet monitor here)
    // Page 2 "Phasors"
    TPhasorsPage,
    PhasorImage,    // the complex plane, 251 x 251 at (8, 8)
    TimeImage,      // the time plot, 512 x 251 at (268, 8)
    PhasorOptions,  // "Phasor Options"
    TimeOptions,    // "Time Options"
    EditPhasor,     // "Edit Phasor" (hidden, over the plane)
};

inline constexpr int PanelSlotCount = static_cast<int>(TPanelSlot::EditPhasor) + 1;

// Builds and keeps the placeholders; the window hands panels to it.
class TPanelSlots {
public:
    // Creates every placeholder on the three page widgets.
    explicit TPanelSlots(const std::array<QWidget*, 3>& pages);

    // The placeholder of a slot, or nullptr once a panel (of the slot or of a slot around it)
    // has replaced it.
    QWidget* Placeholder(TPanelSlot slot) const;
    // The slot's rectangle in its parent's coordinates.
    static QRect Geometry(TPanelSlot slot);
    static QString ObjectName(TPanelSlot slot);
    static QString Caption(TPanelSlot slot);

    // Puts panel where the slot's placeholder is: same parent, rectangle, stacking and visibility;
    // the placeholder and the placeholders inside it are deleted. The parent widget owns the panel.
    QWidget* Install(TPanelSlot slot, std::unique_ptr<QWidget> panel);

private:
    std::array<QPointer<QWidget>, PanelSlotCount> FPlaceholders;
};
