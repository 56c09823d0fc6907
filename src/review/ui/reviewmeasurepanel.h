#pragma once

#include <QGroupBox>
#include <vector>

class QGridLayout;
class QLabel;
class TRecording;
class TReviewCursors;
struct TViewPart;

// The "Measure" group of the review window: for every channel of the recording, over the part in
// view, its maximum, minimum, peak-to-peak, mean, RMS, frequency, period and duty cycle, and its
// values at the time cursors t1 and t2 while they are on.
class TReviewMeasurePanel : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int ItemCount = 10;

    explicit TReviewMeasurePanel(QWidget* parent = nullptr);

    // One row per channel of the recording.
    void SetRecording(const TRecording& recording);
    void ShowPart(const TViewPart& part, const TReviewCursors& cursors);

    QLabel* ValueLabel(int channel, int item) const { return FValues.at(channel).at(item); }

private:
    QGridLayout* FGrid;
    std::vector<QLabel*> FNames;
    std::vector<std::vector<QLabel*>> FValues;
};
