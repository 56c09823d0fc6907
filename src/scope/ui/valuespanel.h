#pragma once

#include <QGroupBox>
#include <QTimer>
#include <cstdint>
#include <vector>

class QGridLayout;
class QLabel;
class TAnalogChannel;

// The "Values" group: for every channel its name and, below it, its latest value in the
// channel's colour. The intake writes the values; the vertical controls rename and recolour.
// Values may arrive thousands of times a second: the labels take the latest ones at most once
// per screen refresh (RepaintIntervalMs), so the screen is not repainted for every packet.
class TValuesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TValuesPanel(const std::vector<TAnalogChannel*>& channels, QWidget* parent = nullptr);

    // Adds the name and value labels of the next channel.
    void CreateValueLabels(const TAnalogChannel& channel);

    static constexpr int RepaintIntervalMs = 16;

    // The latest value text of a channel; its label shows it within RepaintIntervalMs.
    void SetValueText(int index, const QString& text);
    QString ValueText(int index) const { return FValueTexts.at(index); }
    // Shows the latest value texts at once.
    void ShowValueTexts();
    void SetChannelName(int index, const QString& name);
    void SetChannelColor(int index, uint32_t color);  // 0x00BBGGRR

    QLabel* NameLabel(int index) const { return FNameLabels.at(index); }
    QLabel* ValueLabel(int index) const { return FValueLabels.at(index); }

private:
    QGridLayout* FLayout;
    std::vector<QLabel*> FNameLabels;
    std::vector<QLabel*> FValueLabels;
    std::vector<QString> FValueTexts;
    QTimer FShowTimer;
};
