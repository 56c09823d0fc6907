#pragma once

#include <QWidget>

class QLabel;
class TDeviceLink;
class TLinkDisplay;
class TPacketDispatcher;

// The title panel along the top of the window: the board's number in large bold letters at the
// left (OstrelLabel) and the board's clock at the right (OstrelTimeLabel in TimePanel). Both
// follow the link's state and the dispatcher's reports. While no board is connected a notice
// (LinkNoticeLabel) says so over the right of the panel, where the clock is then hidden; it lies
// over the panel rather than in its layout, so nothing moves when it comes and goes.
class TTitlePanel : public QWidget {
    Q_OBJECT
public:
    static const QString NoBoardNotice;    // no board found since the program started
    static const QString BoardLostNotice;  // the board went away

    TTitlePanel(const TDeviceLink& link, const TLinkDisplay& display,
                const TPacketDispatcher& dispatcher, QWidget* parent);

    QLabel* OstrelLabel() const { return FOstrelLabel; }
    QLabel* OstrelTimeLabel() const { return FOstrelTimeLabel; }
    QLabel* LinkNoticeLabel() const { return FLinkNoticeLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceNotice();

    QLabel* FOstrelLabel;
    QWidget* FTimePanel;
    QLabel* FOstrelTimeLabel;
    QLabel* FLinkNoticeLabel;
};
