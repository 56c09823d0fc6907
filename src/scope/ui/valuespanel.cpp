#include "scope/ui/valuespanel.h"

#include <QLabel>

#include "scope/analogchannel.h"
#include "scope/pixelmath.h"

TValuesPanel::TValuesPanel(const std::vector<TAnalogChannel*>& channels, QWidget* parent)
    : QGroupBox(tr("Values"), parent) {
    setObjectName("ValuesGroupBox");
    setToolTip(tr("Current channel values"));
    FShowTimer.setSingleShot(true);
    FShowTimer.setInterval(RepaintIntervalMs);
    connect(&FShowTimer, &QTimer::timeout, this, &TValuesPanel::ShowValueTexts);
    for (const TAnalogChannel* channel : channels) CreateValueLabels(*channel);
}

void TValuesPanel::CreateValueLabels(const TAnalogChannel& channel) {
    const int c = static_cast<int>(FNameLabels.size()) + 1;
    auto* name = new QLabel(channel.Name(), this);
    name->move(8, 32 * c - 16);
    name->adjustSize();

    auto* value = new QLabel(QStringLiteral("0"), this);
    value->setGeometry(16, 32 * c, 64, 16);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont valueFont = font();
    valueFont.setFamily("MS Sans Serif");
    valueFont.setPointSize(12);
    valueFont.setBold(true);
    value->setFont(valueFont);
    value->setAccessibleDescription(channel.Name());
    FNameLabels.push_back(name);
    FValueLabels.push_back(value);
    FValueTexts.push_back(value->text());
    SetChannelColor(c - 1, channel.Color());
}

void TValuesPanel::SetValueText(int index, const QString& text) {
    FValueTexts.at(index) = text;
    if (!FShowTimer.isActive()) FShowTimer.start();
}

void TValuesPanel::ShowValueTexts() {
    FShowTimer.stop();
    for (size_t i = 0; i < FValueLabels.size(); ++i) FValueLabels[i]->setText(FValueTexts[i]);
}

void TValuesPanel::SetChannelName(int index, const QString& name) {
    NameLabel(index)->setText(name);
    NameLabel(index)->adjustSize();
    ValueLabel(index)->setAccessibleDescription(name);
}

void TValuesPanel::SetChannelColor(int index, uint32_t color) {
    QPalette palette = ValueLabel(index)->palette();
    palette.setColor(QPalette::WindowText, ColorFromBgr(color));
    ValueLabel(index)->setPalette(palette);
}
