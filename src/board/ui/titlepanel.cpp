#include "board/ui/titlepanel.h"

#include <QLabel>

#include "board/packetdispatcher.h"
#include "link/devicelink.h"

TTitlePanel::TTitlePanel(const TDeviceLink& link, const TPacketDispatcher& dispatcher,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TitlePanel"));
    resize(907, 41);

    FOstrelLabel = new QLabel(QStringLiteral("Ostrel: Detecting"), this);
    FOstrelLabel->setObjectName(QStringLiteral("OstrelLabel"));
    QFont titleFont = FOstrelLabel->font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    FOstrelLabel->setFont(titleFont);
    FOstrelLabel->setGeometry(8, 0, 600, 41);
    FOstrelLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FOstrelLabel->setToolTip(QStringLiteral("The Ostrel number"));

    FTimePanel = new QWidget(this);
    FTimePanel->setObjectName(QStringLiteral("TimePanel"));
    FTimePanel->setGeometry(907 - 105, 0, 105, 41);
    FOstrelTimeLabel = new QLabel(QStringLiteral("00:00:00"), FTimePanel);
    FOstrelTimeLabel->setObjectName(QStringLiteral("OstrelTimeLabel"));
    FOstrelTimeLabel->setAccessibleDescription(QStringLiteral("Ostrel time"));
    QFont timeFont = FOstrelTimeLabel->font();
    timeFont.setPixelSize(16);
    timeFont.setBold(true);
    FOstrelTimeLabel->setFont(timeFont);
    FOstrelTimeLabel->setGeometry(0, 0, 97, 41);
    FOstrelTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(&link, &TDeviceLink::deviceInfoTextsChanged, FOstrelLabel,
            [label = FOstrelLabel](const QString& ostrel) { label->setText(ostrel); });
    connect(&link, &TDeviceLink::clockVisibleChanged, FOstrelTimeLabel, &QWidget::setVisible);
    connect(&dispatcher, &TPacketDispatcher::boardNumberChanged, FOstrelLabel,
            [label = FOstrelLabel](const QString& title) { label->setText(title); });
    connect(&dispatcher, &TPacketDispatcher::clockChanged, FOstrelTimeLabel, &QLabel::setText);
}
