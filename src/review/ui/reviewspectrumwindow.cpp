/*
 * Analyses a run of samples from one channel and shows the spectrum as a plot with a line of text
 * for its peak. ShowSamples keeps the spectrum and the colour, so FitImage can draw the plot again
 * at a new size without the samples. Both end in DrawPlot.
 */
#include "review/ui/reviewspectrumwindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "base/readingtext.h"
#include "scope/channels/pixelmath.h"
#include "scope/measure/spectrumpainter.h"
#include "widgets/imageview.h"

TReviewSpectrumWindow::TReviewSpectrumWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), FImage(561, 321, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("ReviewSpectrumForm"));
    setWindowTitle(tr("Spectrum"));
    FImage.fill(Qt::white);
    FView = new TImageView(FImage, QStringLiteral("ReviewSpectrumImage"), this);
    FPeak = new QLabel(this);
    FPeak->setObjectName(QStringLiteral("ReviewSpectrumPeakLabel"));
    FPeak->setAccessibleDescription(tr("Peak"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FView, 1);
    layout->addWidget(FPeak);
    connect(FView, &TImageView::spaceChanged, this, &TReviewSpectrumWindow::FitImage);
}

void TReviewSpectrumWindow::ShowSamples(const QString& channel, uint32_t color,
                                        std::vector<double> samples, double sampleRate) {
    // Drops what lies beyond the first 65536 samples. The text below counts them after this cut,
    // so it tells how many were analysed, not how many were passed in.
    if (samples.size() > MaxSamples) samples.resize(MaxSamples);
    FColor = color;
    FSpectrum = TSpectrumAnalyser::Analyse(samples, sampleRate, TSpectrumPainter::HarmonicLabels);
    setWindowTitle(tr("Spectrum of %1").arg(channel));
    const QString counted = tr("%1 samples at %2")
                                .arg(samples.size())
                                .arg(QuantityReading(sampleRate, QStringLiteral("Sa/s")));
    FPeak->setText(FSpectrum.HasPeak
                       ? tr("Peak: %1, %2 (%3)")
                             .arg(QuantityReading(FSpectrum.Peak.Hz, QStringLiteral("Hz")),
                                  PlainReading(FSpectrum.Peak.Dbv, QStringLiteral("dBV")), counted)
                       : tr("Peak: no tone (%1)").arg(counted));
    DrawPlot();
}

void TReviewSpectrumWindow::FitImage(QSize pixels) {
    // An empty size would give a null image that can't be painted on, and an unchanged one needs
    // no new drawing.
    if (pixels.isEmpty() || pixels == FImage.size()) return;
    FImage = QImage(pixels, QImage::Format_RGB32);
    DrawPlot();
}

void TReviewSpectrumWindow::DrawPlot() {
    TSpectrumPainter::Draw(FImage, FSpectrum, ColorFromBgr(FColor));
    FView->update();
}
