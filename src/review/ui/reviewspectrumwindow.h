#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "scope/measure/spectrum.h"

class QLabel;
class TImageView;

// "Spectrum" of a recording: the magnitude spectrum of one channel's samples in view, drawn as
// the scope's spectrum is. At most MaxSamples samples, the first in view, are analysed.
class TReviewSpectrumWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr size_t MaxSamples = 1 << 16;

    explicit TReviewSpectrumWindow(QWidget* parent = nullptr);

    // color: 0x00BBGGRR.
    void ShowSamples(const QString& channel, uint32_t color, std::vector<double> samples,
                     double sampleRate);

    const TSpectrum& Spectrum() const { return FSpectrum; }
    QLabel* PeakLabel() const { return FPeak; }

private:
    void FitImage(QSize pixels);
    void DrawPlot();

    QImage FImage;
    TImageView* FView;
    QLabel* FPeak;
    TSpectrum FSpectrum;
    uint32_t FColor = 0;
};
