#include "statuspanels.h"

#include <QLabel>
#include <QProgressBar>

namespace {

constexpr std::array<int, TStatusPanels::PanelCount> PanelWidths = {110, 240, 150, 100};
const char* const DesignTexts[TStatusPanels::PanelCount] = {
    "Comms port: Auto", "Comms status: Detecting...", "Comms mode: ---", "Buffer: 0 : 0"};

}  // namespace

TStatusPanels::TStatusPanels(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    setAccessibleName(QStringLiteral("StatusBar"));
    int left = 0;
    for (int i = 0; i < PanelCount; ++i) {
        auto* panel = new QLabel(QString::fromLatin1(DesignTexts[i]), this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        panel->setGeometry(left, 0, PanelWidths[i] - 2, BarHeight);
        left += PanelWidths[i];
        FPanels[i] = panel;
    }
    // Over the right end of the second panel (110 + 240 = 350 minus 2 and its 60 pixels).
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName(QStringLiteral("DetectingProgressBar"));
    FProgressBar->setAccessibleName(QStringLiteral("DetectingProgressBar"));
    FProgressBar->setRange(0, 250);
    FProgressBar->setValue(0);
    FProgressBar->setTextVisible(false);
    FProgressBar->setGeometry(288, 2, 60, 16);
}

QString TStatusPanels::PanelText(int panel) const { return FPanels.at(panel)->text(); }

void TStatusPanels::SetPanelText(int panel, const QString& text) {
    FPanels.at(panel)->setText(text);
}
