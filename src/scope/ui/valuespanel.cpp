#include "scope/ui/valuespanel.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "widgets/readabletext.h"
#include "widgets/textroom.h"

TValuesPanel::TValuesPanel(const std::vector<TAnalogChannel*>& channels, QWidget* parent)
    : QGroupBox(tr("Values"), parent) {
    setObjectName("ValuesGroupBox");
    setToolTip(tr("Current channel values"));
    FShowTimer.setSingleShot(true);
    FShowTimer.setInterval(RepaintIntervalMs);
    connect(&FShowTimer, &QTimer::timeout, this, &TValuesPanel::ShowValueTexts);
    // Each name over its value, the value indented a little; what is left of the group stays
    // under the last value.
    FLayout = new QGridLayout(this);
    FLayout->setVerticalSpacing(0);
    FLayout->setColumnMinimumWidth(0, 8);
    FLayout->setColumnStretch(2, 1);
    FLayout->setAlignment(Qt::AlignTop);
    for (const TAnalogChannel* channel : channels) CreateValueLabels(*channel);
}

void TValuesPanel::CreateValueLabels(const TAnalogChannel& channel) {
    const int c = static_cast<int>(FNameLabels.size()) + 1;
    auto* name = new QLabel(channel.Name(), this);
    // A renamed channel keeps the group's width; a long name is cut at its edge.
    ReserveTextRoom(*name, {channel.Name()});
    auto* value = new QLabel(QStringLiteral("0"), this);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont valueFont = font();
    valueFont.setFamily("MS Sans Serif");
    valueFont.setPointSize(12);
    valueFont.setBold(true);
    value->setFont(valueFont);
    // Room for the widest value a count can give, so the group does not move as values change.
    value->setMinimumWidth(
        std::max(64, value->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000")) + 4));
    FLayout->addWidget(name, 2 * c - 2, 0, 1, 3);
    FLayout->addWidget(value, 2 * c - 1, 1);
    value->setAccessibleDescription(channel.Name());
    FNameLabels.push_back(name);
    FValueLabels.push_back(value);
    FValueTexts.push_back(value->text());
    SetChannelColor(c - 1, channel.Color());
}

void TValuesPanel::SetValueText(int index, const QString& text) {
    FValueTexts.at(index) = text;
    // A running timer is not restarted, or a steady stream of texts would keep putting the update
    // off. Texts for one channel at 0, 5 and 10 ms lead to one update at about 16 ms, with the
    // third text.
    if (!FShowTimer.isActive()) FShowTimer.start();
}

void TValuesPanel::ShowValueTexts() {
    // A direct call also cancels the pending update, which has nothing left to show; the next
    // SetValueText starts a new interval.
    FShowTimer.stop();
    for (size_t i = 0; i < FValueLabels.size(); ++i) FValueLabels[i]->setText(FValueTexts[i]);
}

void TValuesPanel::SetChannelName(int index, const QString& name) {
    NameLabel(index)->setText(name);
    ValueLabel(index)->setAccessibleDescription(name);
}

void TValuesPanel::SetChannelColor(int index, uint32_t color) {
    SetReadableTextColor(*ValueLabel(index), ColorFromBgr(color));
}
