#pragma once

#include <QWidget>
#include <array>

#include "scope/display/graphkind.h"

class QStackedLayout;
class TGraphImage;
class TScopeGraphs;

// The scope screens of the "Graphs" group: AnalogSinglePanel (AnalogSingleImage),
// AnalogDualPanel (AnalogDual1Image over AnalogDual2Image) and AnalogQuadPanel
// (AnalogQuad1Image .. AnalogQuad4Image, top to bottom) in one place, one shown at a time. At
// its size hint every image has its design size; given more room, the images share it.
class TGraphPanels : public QWidget {
    Q_OBJECT
public:
    explicit TGraphPanels(TScopeGraphs& graphs, QWidget* parent = nullptr);

    // Shows the panel of a layout (the graphs' current layout is chosen separately).
    void ShowLayout(TGraphKind kind);
    TGraphKind LayoutShown() const;

    QWidget* SinglePanel() const { return FPanels[gkSingle]; }
    QWidget* DualPanel() const { return FPanels[gkDual]; }
    QWidget* QuadPanel() const { return FPanels[gkQuad]; }

private:
    QStackedLayout* FStack;
    std::array<QWidget*, 3> FPanels{};
};
