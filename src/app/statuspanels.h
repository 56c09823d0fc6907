#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;

// The status bar along the bottom: four sunken text panels, 110, 240, 150 and 100 pixels wide or
// as wide as their longest text needs in the window's font, and DetectingProgressBar at the right
// end of the second panel. It is 19 pixels high unless the font needs more. What is left of its
// width on the right holds a message (StatusMessage), which takes the room it finds and never
// widens the bar.
class TStatusPanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelCount = 4;
    static constexpr int BarHeight = 19;

    explicit TStatusPanels(QWidget* parent);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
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
};
