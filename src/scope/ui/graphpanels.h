#pragma once

#include <QWidget>
#include <array>

#include "scope/display/graphkind.h"

class QStackedLayout;
class TGraphImage;
class TScopeGraphs;
class TXYImage;
class TXYPlot;

// The scope screens of the "Graphs" group: AnalogSinglePanel (AnalogSingleImage),
// AnalogDualPanel (AnalogDual1Image over AnalogDual2Image) and AnalogQuadPanel
// (AnalogQuad1Image .. AnalogQuad4Image, top to bottom) in one place, one shown at a time. At
// its size hint every image has its design size; given more room, the images share it.
class TGraphPanels : public QWidget {
    Q_OBJECT
public:
    // xy, when given, adds the XY display (AnalogXYPanel) in the same place.
    explicit TGraphPanels(TScopeGraphs& graphs, QWidget* parent = nullptr, TXYPlot* xy = nullptr);

    // Shows the panel of a layout (the graphs' current layout is chosen separately).
    void ShowLayout(TGraphKind kind);
    // The layout shown; the single one while the XY display shows (its channels keep the single
    // screen's mapping).
    TGraphKind LayoutShown() const;
    // Shows the XY display instead of the layouts.
    void ShowXY();
    bool XYShown() const;
    TXYImage* XYImage() const { return FXYImage; }

    QWidget* SinglePanel() const { return FPanels[gkSingle]; }
    QWidget* DualPanel() const { return FPanels[gkDual]; }
    QWidget* QuadPanel() const { return FPanels[gkQuad]; }

private:
    QStackedLayout* FStack;
    std::array<QWidget*, 3> FPanels{};
    QWidget* FXYPanel = nullptr;
    TXYImage* FXYImage = nullptr;
};
