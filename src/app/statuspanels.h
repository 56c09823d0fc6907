#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;
class TCOMPort;
class TLinkDisplay;
class TPacketDispatcher;

// The status bar along the bottom: four sunken text panels, 110, 240, 150 and 100 pixels wide or
// as wide as their longest text needs in the window's font, and DetectingProgressBar at the right
// end of the second panel. It is 19 pixels high unless the font needs more. What is left of its
// width on the right holds a message (StatusMessage), which takes the room it finds and never
// widens the bar.
//
// Panels 1 and 2 have two writers: the link (the port's "Comms status: " texts, the packet mode)
// and the phasor workbench ("N: ", "Coord: "). The link's texts show as they come; the
// workbench's only while its page is in front. Each writer's last texts come back with its turn:
// the link's when the workbench's page is left, the workbench's when it is shown again.
class TStatusPanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelCount = 4;
    static constexpr int BarHeight = 19;
    enum TWriter { wrLink, wrWorkbench };

    explicit TStatusPanels(QWidget* parent);

    // The link's texts from now on: the port (panel 0), the port's "Comms status: " (panel 1),
    // the packet mode (panel 2, also the board's reports of it) and the detection progress.
    void FollowLink(const TLinkDisplay& display, const TCOMPort& port,
                    const TPacketDispatcher& dispatcher);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    // A writer's text for a panel, shown when the writer's turn is (see above).
    void SetWriterText(TWriter writer, int panel, const QString& text);
    // The workbench's page came to the front or was left.
    void SetWorkbenchInFront(bool inFront);
    // The message right of the panels, its whole text also as its tool tip.
    void ShowMessage(const QString& text);
    QString Message() const;
    // DetectingProgressBar shown at position, or hidden with its position back at 0.
    void ShowDetectingProgress(int position);
    void HideDetectingProgress();
    QLabel* Panel(int panel) const { return FPanels.at(panel); }
    QProgressBar* DetectingProgressBar() const { return FProgressBar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, PanelCount> FPanels{};
    QProgressBar* FProgressBar;
    QLabel* FMessage;
    // Each writer's last text of each panel; empty where it wrote none.
    std::array<std::array<QString, PanelCount>, 2> FWriterTexts;
    bool FWorkbenchInFront = false;
};
