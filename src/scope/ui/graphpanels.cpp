#include "scope/ui/graphpanels.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "scope/scopegraphs.h"
#include "scope/ui/graphimage.h"

namespace {

QWidget* MakePanel(const QString& name, QWidget* parent,
                   std::initializer_list<TGraphImage*> images) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (TGraphImage* image : images) {
        image->setParent(panel);
        layout->addWidget(image);
    }
    layout->addStretch(1);
    return panel;
}

}  // namespace

TGraphPanels::TGraphPanels(TScopeGraphs& graphs, QWidget* parent)
    : QWidget(parent), FStack(new QStackedLayout(this)) {
    FStack->setContentsMargins(0, 0, 0, 0);
    FPanels[gkSingle] = MakePanel("AnalogSinglePanel", this,
                                  {new TGraphImage(graphs.Single(), "AnalogSingleImage")});
    FPanels[gkDual] = MakePanel("AnalogDualPanel", this,
                                {new TGraphImage(graphs.Dual(0), "AnalogDual1Image"),
                                 new TGraphImage(graphs.Dual(1), "AnalogDual2Image")});
    FPanels[gkQuad] = MakePanel("AnalogQuadPanel", this,
                                {new TGraphImage(graphs.Quad(0), "AnalogQuad1Image"),
                                 new TGraphImage(graphs.Quad(1), "AnalogQuad2Image"),
                                 new TGraphImage(graphs.Quad(2), "AnalogQuad3Image"),
                                 new TGraphImage(graphs.Quad(3), "AnalogQuad4Image")});
    for (QWidget* panel : FPanels) FStack->addWidget(panel);
    ShowLayout(graphs.CurrentKind());
}

void TGraphPanels::ShowLayout(TGraphKind kind) { FStack->setCurrentWidget(FPanels[kind]); }

TGraphKind TGraphPanels::LayoutShown() const {
    return static_cast<TGraphKind>(FStack->currentIndex());
}
