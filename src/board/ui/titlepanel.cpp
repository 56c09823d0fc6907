/*
 * Shows the title and the clock side by side in a layout, with a notice about the connection laid
 * over them by hand. Signals do the updating: the link's state decides the notice, while the
 * display and the dispatcher set the title and the clock. PlaceNotice works out where the notice
 * goes; it runs on a resize, on a change of link state and when the display sends new texts.
 */
#include "board/ui/titlepanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "board/linkdisplay.h"
#include "board/packetdispatcher.h"
#include "link/devicelink.h"
#include "widgets/readabletext.h"

namespace {

constexpr int DesignHeight = 41;
constexpr int TimeWidth = 105;
constexpr int NoticeMargin = 8;
const QColor NoticeColor(176, 0, 0);

}  // namespace

const QString TTitlePanel::NoBoardNotice = QStringLiteral("No board connected: looking for it...");
const QString TTitlePanel::BoardLostNotice =
    QStringLiteral("Board disconnected: looking for it...");

TTitlePanel::TTitlePanel(const TDeviceLink& link, const TLinkDisplay& display,
                         const TPacketDispatcher& dispatcher, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TitlePanel"));
    setMinimumHeight(DesignHeight);

    FOstrelLabel = new QLabel(QStringLiteral("Ostrel: Detecting"), this);
    FOstrelLabel->setObjectName(QStringLiteral("OstrelLabel"));
    QFont titleFont = FOstrelLabel->font();
    // The font sizes are in pixels, like DesignHeight, so the text keeps its proportion to the
    // panel's height.
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    FOstrelLabel->setFont(titleFont);
    FOstrelLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FOstrelLabel->setToolTip(QStringLiteral("The Ostrel number"));

    FTimePanel = new QWidget(this);
    FTimePanel->setObjectName(QStringLiteral("TimePanel"));
    // The minimum width is on the panel around the clock, not on the label. When
    // clockVisibleChanged hides the label, the panel keeps its place and the title does not shift.
    FTimePanel->setMinimumWidth(TimeWidth);
    FOstrelTimeLabel = new QLabel(QStringLiteral("00:00:00"), FTimePanel);
    FOstrelTimeLabel->setObjectName(QStringLiteral("OstrelTimeLabel"));
    FOstrelTimeLabel->setAccessibleDescription(QStringLiteral("Ostrel time"));
    QFont timeFont = FOstrelTimeLabel->font();
    timeFont.setPixelSize(16);
    timeFont.setBold(true);
    FOstrelTimeLabel->setFont(timeFont);
    FOstrelTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* time = new QHBoxLayout(FTimePanel);
    time->setContentsMargins(0, 0, 8, 0);
    time->addWidget(FOstrelTimeLabel);

    // The title takes what the clock leaves.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FOstrelLabel, 1);
    layout->addWidget(FTimePanel);

    // The label is added to no layout, so only PlaceNotice gives it a geometry.
    FLinkNoticeLabel = new QLabel(this);
    FLinkNoticeLabel->setObjectName(QStringLiteral("LinkNoticeLabel"));
    FLinkNoticeLabel->setAccessibleDescription(QStringLiteral("Board connection"));
    QFont noticeFont = FLinkNoticeLabel->font();
    noticeFont.setPixelSize(16);
    noticeFont.setBold(true);
    FLinkNoticeLabel->setFont(noticeFont);
    SetReadableTextColor(*FLinkNoticeLabel, NoticeColor);
    FLinkNoticeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FLinkNoticeLabel->hide();

    connect(&link, &TDeviceLink::stateChanged, this, [this](TDeviceLink::TLinkState state) {
        // lsSearching shows NoBoardNotice and lsLost shows BoardLostNotice. Other states also set
        // NoBoardNotice, but the label is hidden then, so that text is not seen.
        const bool searching = state == TDeviceLink::lsSearching || state == TDeviceLink::lsLost;
        FLinkNoticeLabel->setText(state == TDeviceLink::lsLost ? BoardLostNotice : NoBoardNotice);
        FLinkNoticeLabel->setVisible(searching);
        PlaceNotice();
    });
    // Qt lets a slot take fewer arguments than the signal sends: only the first, the title, is
    // used. The notice is placed again because the title's length sets its left edge.
    connect(&display, &TLinkDisplay::deviceInfoTextsChanged, this, [this](const QString& ostrel) {
        FOstrelLabel->setText(ostrel);
        PlaceNotice();
    });
    connect(&display, &TLinkDisplay::clockVisibleChanged, FOstrelTimeLabel, &QWidget::setVisible);
    connect(&dispatcher, &TPacketDispatcher::boardNumberChanged, FOstrelLabel,
            [label = FOstrelLabel](const QString& title) { label->setText(title); });
    connect(&dispatcher, &TPacketDispatcher::clockChanged, FOstrelTimeLabel, &QLabel::setText);
}

void TTitlePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceNotice();
}

void TTitlePanel::PlaceNotice() {
    // From the end of the title's text to the right edge; the title reads "Ostrel:" meanwhile.
    const int left = FOstrelLabel->geometry().left() +
                     FOstrelLabel->fontMetrics().horizontalAdvance(FOstrelLabel->text()) +
                     2 * NoticeMargin;
    // With the title at x = 8 and its text 200 pixels wide, left is 8 + 200 + 16 = 224; in a panel
    // 800 wide the notice gets 800 - 224 - 8 = 568 pixels. If the title leaves no room, the width
    // is 0 rather than negative.
    FLinkNoticeLabel->setGeometry(left, 0, std::max(0, width() - left - NoticeMargin), height());
    // The title, the clock's panel and the notice are siblings, so stacking order decides which is
    // in front where they overlap.
    FLinkNoticeLabel->raise();
}
