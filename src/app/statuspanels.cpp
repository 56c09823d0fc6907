/*
 * Lays out four text panels, a message label and a progress bar, and decides which writer's text a
 * panel shows. Link signals connected in FollowLink go through SetWriterText, which records the
 * text under its writer and shows it if it may; SetWorkbenchInFront later replays the records of
 * the writer whose turn it is. The progress bar stands outside the layout and is moved by the
 * event filter on panel 1.
 */
#include "app/statuspanels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "board/linkdisplay.h"
#include "board/packetdispatcher.h"
#include "link/comport.h"

namespace {

constexpr std::array<int, TStatusPanels::PanelCount> PanelWidths = {110, 240, 150, 100};
const char* const DesignTexts[TStatusPanels::PanelCount] = {
    "Comms port: Auto", "Comms status: Detecting...", "Comms mode: ---", "Buffer: 0 : 0"};
// The longest text each panel shows; a panel grows beyond its width when the font needs it.
const char* const LongestTexts[TStatusPanels::PanelCount] = {
    "Comms port: ttyACM00", "Comms status: Cannot set the time outs", "Packet mode: Asynchronous",
    "Buffer: 0 : 0"};
constexpr int TextMargin = 12;
constexpr int ProgressWidth = 60;
constexpr int ProgressHeight = 16;
constexpr int PanelGap = 2;

}  // namespace

TStatusPanels::TStatusPanels(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    setAccessibleName(QStringLiteral("StatusBar"));
    // 19 pixels high, or as high as the font needs.
    const int height = std::max(int(BarHeight), fontMetrics().height() + 4);
    setFixedHeight(height);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PanelGap);
    for (int i = 0; i < PanelCount; ++i) {
        auto* panel = new QLabel(QString::fromLatin1(DesignTexts[i]), this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        // The progress bar covers the right end of the second panel; its text stays clear of it.
        const int covered = i == 1 ? ProgressWidth + PanelGap : 0;
        const int needed =
            fontMetrics().horizontalAdvance(QLatin1String(LongestTexts[i])) + TextMargin + covered;
        const int width = std::max(PanelWidths[i], needed);
        // The layout puts PanelGap after the panel, so label and gap together make up width: 108 +
        // 2 = 110 for the first panel when its text fits.
        panel->setMinimumWidth(width - PanelGap);
        layout->addWidget(panel);
        FPanels[i] = panel;
        // The starting texts count as the link's, so leaving the workbench before the link has
        // written brings them back.
        FWriterTexts[wrLink][i] = panel->text();
    }
    FMessage = new QLabel(this);
    FMessage->setObjectName(QStringLiteral("StatusMessage"));
    FMessage->setIndent(2);
    // Ignored keeps the length of the text out of the layout's sizes; the stretch of 1 below gives
    // the label what the panels leave.
    FMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(FMessage, 1);
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName(QStringLiteral("DetectingProgressBar"));
    FProgressBar->setAccessibleName(QStringLiteral("DetectingProgressBar"));
    FProgressBar->setRange(0, 250);
    FProgressBar->setValue(0);
    FProgressBar->setTextVisible(false);
    FProgressBar->setFixedSize(ProgressWidth, std::min(ProgressHeight, height - 3));
    // Installed before the first layout pass, whose resize and move events give the bar its place.
    FPanels[1]->installEventFilter(this);
}

bool TStatusPanels::eventFilter(QObject* watched, QEvent* event) {
    // The bar stays over the right end of the second panel wherever the layout puts it.
    if (watched == FPanels[1] &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // right() is the last pixel inside the panel, hence the + 1 below. In a panel 19 high a
        // bar 16 high starts (19 - 16 + 1) / 2 = 2 pixels down.
        const QRect second = FPanels[1]->geometry();
        FProgressBar->move(
            second.right() + 1 - ProgressWidth,
            second.top() + std::max(0, (second.height() - FProgressBar->height() + 1) / 2));
        FProgressBar->raise();
    }
    return QWidget::eventFilter(watched, event);
}

QString TStatusPanels::PanelText(int panel) const { return FPanels.at(panel)->text(); }

// Bypasses the writers' records, so a text set here is lost once a recorded one is shown on the
// same panel. A panel outside 0 to 3 makes at() throw.
void TStatusPanels::SetPanelText(int panel, const QString& text) {
    FPanels.at(panel)->setText(text);
}

void TStatusPanels::SetWriterText(TWriter writer, int panel, const QString& text) {
    // Recorded even when it is not shown, so that SetWorkbenchInFront can bring it out later.
    FWriterTexts[writer].at(panel) = text;
    if (writer == wrLink || FWorkbenchInFront) SetPanelText(panel, text);
}

void TStatusPanels::SetWorkbenchInFront(bool inFront) {
    // A repeated call must not replay the records: it would put the workbench's old text over a
    // link text that arrived since.
    if (inFront == FWorkbenchInFront) return;
    FWorkbenchInFront = inFront;
    const auto& shown = FWriterTexts[inFront ? wrWorkbench : wrLink];
    for (int panel = 0; panel < PanelCount; ++panel)
        if (!shown[panel].isEmpty()) SetPanelText(panel, shown[panel]);
}

void TStatusPanels::ShowMessage(const QString& text) {
    FMessage->setText(text);
    FMessage->setToolTip(text);
}

QString TStatusPanels::Message() const { return FMessage->text(); }

void TStatusPanels::ShowDetectingProgress(int position) {
    FProgressBar->setValue(position);
    FProgressBar->show();
}

void TStatusPanels::HideDetectingProgress() {
    FProgressBar->hide();
    FProgressBar->setValue(0);
}

void TStatusPanels::FollowLink(const TLinkDisplay& display, const TCOMPort& port,
                               const TPacketDispatcher& dispatcher) {
    auto linkText = [this](int panel) {
        // panel is captured by value because the returned function runs long after linkText has
        // returned.
        return [this, panel](const QString& text) { SetWriterText(wrLink, panel, text); };
    };
    connect(&display, &TLinkDisplay::commsPortTextChanged, this, linkText(0));
    connect(&port, &TCOMPort::statusShown, this, linkText(1));
    // Two senders write panel 2 and the later text stays; panel 3 gets no signal here.
    connect(&display, &TLinkDisplay::packetModeTextChanged, this, linkText(2));
    connect(&dispatcher, &TPacketDispatcher::packetModeTextChanged, this, linkText(2));
    connect(&display, &TLinkDisplay::detectingProgressShown, this,
            &TStatusPanels::ShowDetectingProgress);
    connect(&display, &TLinkDisplay::detectingProgressHidden, this,
            &TStatusPanels::HideDetectingProgress);
}
