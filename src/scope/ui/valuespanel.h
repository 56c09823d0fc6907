#pragma once

#include <QGroupBox>
#include <cstdint>
#include <vector>

class QLabel;
class TAnalogChannel;

// The "Values" group: for every channel its name and, below it, its latest value in the
// channel's colour. The intake writes the values; the vertical controls rename and recolour.
class TValuesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TValuesPanel(const std::vector<TAnalogChannel*>& channels, QWidget* parent = nullptr);

    // Adds the name and value labels of the next channel.
    void CreateValueLabels(const TAnalogChannel& channel);

    void SetValueText(int index, const QString& text);
    void SetChannelName(int index, const QString& name);
    void SetChannelColor(int index, uint32_t color);  // 0x00BBGGRR

    QLabel* NameLabel(int index) const { return FNameLabels.at(index); }
    QLabel* ValueLabel(int index) const { return FValueLabels.at(index); }

private:
    std::vector<QLabel*> FNameLabels;
    std::vector<QLabel*> FValueLabels;
};
