/*
 * Lays out a title that stretches beside a clock with a minimum width, then lets signals fill
 * them. The title has two writers, the link's deviceInfoTextsChanged and the dispatcher's
 * boardNumberChanged, and shows the text of whichever came last. The clock's text comes from the
 * dispatcher, but its visibility from the link.
 */
#include "board/ui/titlepanel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "board/packetdispatcher.h"
#include "link/devicelink.h"

namespace {

constexpr int DesignHeight = 41;
constexpr int TimeWidth = 105;

}  // namespace

TTitlePanel::TTitlePanel(const TDeviceLink& link, const TPacketDispatcher& dispatcher,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TitlePanel"));
    setMinimumHeight(DesignHeight);

    FOstrelLabel = new QLabel(QStringLiteral("Ostrel: Detecting"), this);
    FOstrelLabel->setObjectName(QStringLiteral("OstrelLabel"));
    // The copy starts from the label's current font, so size and weight change while the family
    // stays.
    QFont titleFont = FOstrelLabel->font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    FOstrelLabel->setFont(titleFont);
    FOstrelLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FOstrelLabel->setToolTip(QStringLiteral("The Ostrel number"));

    FTimePanel = new QWidget(this);
    FTimePanel->setObjectName(QStringLiteral("TimePanel"));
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

    // Qt lets a slot take fewer arguments than the signal sends, so the lambda names just the
    // first text.
    connect(&link, &TDeviceLink::deviceInfoTextsChanged, FOstrelLabel,
            [label = FOstrelLabel](const QString& ostrel) { label->setText(ostrel); });
    // The label is hidden, not FTimePanel, whose minimum width holds the clock's place beside the
    // title. Clock texts that arrive meanwhile are still stored in the label.
    connect(&link, &TDeviceLink::clockVisibleChanged, FOstrelTimeLabel, &QWidget::setVisible);
    connect(&dispatcher, &TPacketDispatcher::boardNumberChanged, FOstrelLabel,
            [label = FOstrelLabel](const QString& title) { label->setText(title); });
    connect(&dispatcher, &TPacketDispatcher::clockChanged, FOstrelTimeLabel, &QLabel::setText);
}
