#pragma once

#include <QLabel>

class TFrameRate;

// The warning over the scope's graphs while fewer frames arrive than the timebase asks: a strip
// along the top of the screens, over the traces and not in any layout, so nothing moves when it
// comes or goes. Clicks and drags pass through it to the graphs (the cursors).
class TFrameRateNotice : public QLabel {
    Q_OBJECT
public:
    // screens: the widget it lies over, which owns it.
    TFrameRateNotice(const TFrameRate& rate, QWidget* screens);

    void ShowRate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToScreens();

    const TFrameRate& FRate;
};
