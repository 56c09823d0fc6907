#pragma once

#include <QWidget>

class QLabel;
class TDeviceLink;
class TPacketDispatcher;

// The title panel along the top of the window: the board's number in large bold letters at the
// left (OstrelLabel) and the board's clock at the right (OstrelTimeLabel in TimePanel). Both
// follow the link's state and the dispatcher's reports.
class TTitlePanel : public QWidget {
    Q_OBJECT
public:
    TTitlePanel(const TDeviceLink& link, const TPacketDispatcher& dispatcher, QWidget* parent);

    QLabel* OstrelLabel() const { return FOstrelLabel; }
    QLabel* OstrelTimeLabel() const { return FOstrelTimeLabel; }

private:
    QLabel* FOstrelLabel;
    QWidget* FTimePanel;
    QLabel* FOstrelTimeLabel;
};
