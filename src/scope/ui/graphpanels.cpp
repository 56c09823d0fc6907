#include "scope/ui/graphpanels.h"

#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "scope/engine/scopegraphs.h"
#include "scope/ui/graphimage.h"
#include "scope/ui/xyimage.h"

namespace {

constexpr int ImageGap = 1;

// The images of one layout top to bottom, sharing the panel's height, and under them the room
// that the tallest layout needs more than this one at the design sizes, so that at the design
// size of the screens every image has its design size and each grows from there.
QWidget* MakePanel(const QString& name, QWidget* parent, std::initializer_list<TGraphImage*> images,
                   int room) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ImageGap);
    for (TGraphImage* image : images) {
        image->setParent(panel);
        layout->addWidget(image);
    }
    layout->addSpacing(room);
    panel->resize(layout->sizeHint());  // the design sizes until a layout says otherwise
    return panel;
}

// The height of a layout's images at their design sizes, gaps included.
int DesignHeight(int imageHeight, int count) {
    return count * imageHeight + (count - 1) * ImageGap;
}

}  // namespace

TGraphPanels::TGraphPanels(TScopeGraphs& graphs, QWidget* parent, TXYPlot* xy)
    : QWidget(parent), FStack(new QStackedLayout(this)) {
    FStack->setContentsMargins(0, 0, 0, 0);
    const int single = DesignHeight(graphs.Single().DesignHeight(), 1);
    const int dual = DesignHeight(graphs.Dual(0).DesignHeight(), 2);
    const int quad = DesignHeight(graphs.Quad(0).DesignHeight(), 4);
    const int tallest = std::max({single, dual, quad});
    auto image = [&graphs](TMyGraph& graph, const char* name) {
        return new TGraphImage(graphs, graph, QLatin1String(name));
    };
    FPanels[gkSingle] = MakePanel("AnalogSinglePanel", this,
                                  {image(graphs.Single(), "AnalogSingleImage")}, tallest - single);
    FPanels[gkDual] = MakePanel(
        "AnalogDualPanel", this,
        {image(graphs.Dual(0), "AnalogDual1Image"), image(graphs.Dual(1), "AnalogDual2Image")},
        tallest - dual);
    FPanels[gkQuad] = MakePanel(
        "AnalogQuadPanel", this,
        {image(graphs.Quad(0), "AnalogQuad1Image"), image(graphs.Quad(1), "AnalogQuad2Image"),
         image(graphs.Quad(2), "AnalogQuad3Image"), image(graphs.Quad(3), "AnalogQuad4Image")},
        tallest - quad);
    for (QWidget* panel : FPanels) FStack->addWidget(panel);
    if (xy) {
        FXYPanel = new QWidget(this);
        FXYPanel->setObjectName("AnalogXYPanel");
        auto* layout = new QVBoxLayout(FXYPanel);
        layout->setContentsMargins(0, 0, 0, 0);
        FXYImage = new TXYImage(graphs, *xy, FXYPanel);
        layout->addWidget(FXYImage);
        layout->addSpacing(tallest - single);
        FStack->addWidget(FXYPanel);
    }
    ShowLayout(graphs.CurrentKind());
}

void TGraphPanels::ShowLayout(TGraphKind kind) { FStack->setCurrentWidget(FPanels[kind]); }

void TGraphPanels::ShowXY() {
    if (FXYPanel) FStack->setCurrentWidget(FXYPanel);
}

bool TGraphPanels::XYShown() const { return FXYPanel && FStack->currentWidget() == FXYPanel; }

TGraphKind TGraphPanels::LayoutShown() const {
    if (XYShown()) return gkSingle;
    return static_cast<TGraphKind>(FStack->currentIndex());
}
