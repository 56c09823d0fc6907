#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>

#include "scope/measure/spectrum.h"
#include "scope/measure/spectrumphasors.h"

class QComboBox;
class QLabel;
class QPushButton;
class TImageView;
class TLiveScope;
class TSampleHistory;

// "Spectrum": the magnitude spectrum of one channel, of the samples on screen or of the last
// 4096 samples of the acquisition, redrawn four times a second while shown; "Send to Phasors"
// hands the channel's first 25 harmonics to the workbench, scaled so their wave peaks at 1. With
// no tone clear of the noise there is nothing to send, and the button is disabled.
class TSpectrumWindow : public QWidget {
    Q_OBJECT
public:
    enum TSource { ssOnScreen = 0, ssLast4096 = 1 };
    static constexpr int RefreshMs = 250;

    // The scope's screen and its sample history.
    explicit TSpectrumWindow(TLiveScope& scope, QWidget* parent = nullptr);

    void Refresh();
    void SendToPhasorsBtnClick();

    QComboBox* ChannelComboBox() const { return FChannel; }
    QComboBox* SourceComboBox() const { return FSource; }
    QLabel* PeakLabel() const { return FPeak; }
    QPushButton* SendToPhasorsBtn() const { return FSend; }
    const QImage& Image() const { return FImage; }
    const TSpectrum& Spectrum() const { return FSpectrum; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

signals:
    // "Send to Phasors" with a spectrum that has a peak: harmonics 0..25 for the workbench,
    // divided by `volts`, the peak of the wave they rebuild.
    void sentToPhasors(const std::array<TPhasorEntry, 26>& entries, double volts);

private:
    // The chosen channel's samples and their rate.
    std::vector<double> Samples(double& sampleRate) const;
    void FillChannelNames();
    // The picture at the view's size in device pixels, drawn again.
    void FitImage(QSize pixels);
    void DrawPlot();

    TLiveScope& FScope;
    const TSampleHistory& FHistory;
    QComboBox* FChannel;
    QComboBox* FSource;
    QLabel* FPeak;
    QPushButton* FSend;
    QImage FImage;
    TImageView* FView;
    TSpectrum FSpectrum;
    QTimer FTimer;
};
