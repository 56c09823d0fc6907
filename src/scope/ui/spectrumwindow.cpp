/*
 * Analyses the samples of one channel, draws their spectrum and passes the harmonics on as
 * phasors. Refresh is the main path: Samples collects values and their rate, the analyser turns
 * them into FSpectrum, and DrawPlot paints that into FImage. A timer repeats this while the window
 * is shown. FSpectrum is kept between refreshes so that a resize can repaint without analysing
 * again, whereas sending analyses anew with more harmonics.
 */
#include "scope/ui/spectrumwindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/readingtext.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/livescope.h"
#include "scope/measure/spectrumpainter.h"
#include "scope/record/samplehistory.h"
#include "widgets/imageview.h"

namespace {

// The harmonics measured for the picture; "Send to Phasors" measures all 25.
constexpr int ShownHarmonics = TSpectrumPainter::HarmonicLabels;

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent. The image size given here
// is only a starting size, replaced by FitImage once the view reports another.
TSpectrumWindow::TSpectrumWindow(TLiveScope& scope, QWidget* parent)
    : QWidget(parent, Qt::Window),
      FScope(scope),
      FHistory(scope.History()),
      FImage(561, 321, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("SpectrumForm"));
    setWindowTitle(QStringLiteral("Spectrum"));

    auto* channelLabel = new QLabel(QStringLiteral("&Channel"), this);
    FChannel = new QComboBox(this);
    FChannel->setObjectName(QStringLiteral("SpectrumChannelComboBox"));
    channelLabel->setBuddy(FChannel);
    auto* sourceLabel = new QLabel(QStringLiteral("S&amples"), this);
    FSource = new QComboBox(this);
    FSource->setObjectName(QStringLiteral("SpectrumSourceComboBox"));
    FSource->addItems({QStringLiteral("On screen"), QStringLiteral("Last 4096")});
    sourceLabel->setBuddy(FSource);
    FSend = new QPushButton(QStringLiteral("Send to &Phasors"), this);
    FSend->setObjectName(QStringLiteral("SendToPhasorsBtn"));
    FSend->setToolTip(QStringLiteral("The first 25 harmonics become the workbench's phasors"));

    FImage.fill(Qt::white);
    FView = new TImageView(FImage, QStringLiteral("SpectrumImage"), this);
    FPeak = new QLabel(this);
    FPeak->setObjectName(QStringLiteral("SpectrumPeakLabel"));
    FPeak->setAccessibleDescription(QStringLiteral("Peak"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(channelLabel);
    controls->addWidget(FChannel);
    controls->addWidget(sourceLabel);
    controls->addWidget(FSource);
    controls->addStretch();
    controls->addWidget(FSend);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(FView, 1);
    layout->addWidget(FPeak);

    FillChannelNames();
    // Only the interval is set here; showEvent starts the timer.
    FTimer.setInterval(RefreshMs);
    connect(&FTimer, &QTimer::timeout, this, &TSpectrumWindow::Refresh);
    connect(FChannel, &QComboBox::activated, this, &TSpectrumWindow::Refresh);
    connect(FSource, &QComboBox::activated, this, &TSpectrumWindow::Refresh);
    connect(FSend, &QPushButton::clicked, this, &TSpectrumWindow::SendToPhasorsBtnClick);
    // The plot is drawn at the size it is shown, so it fills a window made larger.
    connect(FView, &TImageView::spaceChanged, this, &TSpectrumWindow::FitImage);
}

// An empty size is ignored, since it would give an image that cannot be painted on. A new QImage
// has uninitialised pixels, so it is drawn at once, from the spectrum of the last refresh.
void TSpectrumWindow::FitImage(QSize pixels) {
    if (pixels.isEmpty() || pixels == FImage.size()) return;
    FImage = QImage(pixels, QImage::Format_RGB32);
    DrawPlot();
}

void TSpectrumWindow::DrawPlot() {
    const int c = FChannel->currentIndex();
    // With no valid channel chosen the index is -1 or out of range, and the plot falls back to
    // black.
    const QColor color = c >= 0 && c < static_cast<int>(FScope.Channels().size())
                             ? ColorFromBgr(FScope.Channels()[c]->Color())
                             : QColor(Qt::black);
    TSpectrumPainter::Draw(FImage, FSpectrum, color);
    FView->update();
}

// Rereads the names while keeping the chosen position, which must be saved before clear() resets
// it. On the first call the index is -1 and becomes 0. No activated signal follows, so the caller
// has to refresh the plot.
void TSpectrumWindow::FillChannelNames() {
    const int chosen = std::max(0, FChannel->currentIndex());
    FChannel->clear();
    for (const TAnalogChannel* channel : FScope.Channels()) FChannel->addItem(channel->Name());
    FChannel->setCurrentIndex(chosen);
}

// Without a valid channel the result is empty and sampleRate is not touched, so callers set it to
// 0 beforehand.
std::vector<double> TSpectrumWindow::Samples(double& sampleRate) const {
    const int c = FChannel->currentIndex();
    if (c < 0 || c >= static_cast<int>(FScope.Channels().size())) return {};
    // Where the frames fall short of the timebase, each stands for more time than its period.
    const TFrameRate& rate = FScope.FrameRate();
    if (FSource->currentIndex() == ssLast4096) {
        // A history without a sample period yet gives a rate of 0, which avoids the division and
        // which Refresh treats as unknown. If frames arrive every 2 ms where the timebase asks for
        // 1 ms, the rate is 1 / 0.002 = 500 Sa/s, not 1000.
        sampleRate =
            FHistory.SamplePeriod() > 0 ? 1.0 / rate.FramePeriod(FHistory.SamplePeriod()) : 0.0;
        return FHistory.Last(c);
    }
    const TAnalogChannel& channel = *FScope.Channels()[c];
    sampleRate = 1.0 / rate.FramePeriod(channel.SamplePeriod());
    std::vector<double> values(channel.NbPoints());
    // The position is taken off so that shifting the trace on screen does not count as a constant
    // part of the signal: a displayed 3.5 at position 2 enters as 1.5.
    for (int i = 0; i < channel.NbPoints(); ++i)
        values[i] = channel.DisplayedValue(i) - channel.Position();
    return values;
}

void TSpectrumWindow::Refresh() {
    double rate = 0.0;
    const std::vector<double> samples = Samples(rate);
    FSpectrum = TSpectrumAnalyser::Analyse(samples, rate, ShownHarmonics);
    DrawPlot();
    const QString perSecond = QStringLiteral("Sa/s");
    // The two-argument arg() fills %1 and %2 together; each later arg() fills the lowest number
    // left, %3 and then %4. Without a peak, the rate is mentioned only if it is known.
    if (FSpectrum.HasPeak)
        FPeak->setText(QStringLiteral("Peak: %1, %2 (%3 samples at %4)")
                           .arg(QuantityReading(FSpectrum.Peak.Hz, QStringLiteral("Hz")),
                                PlainReading(FSpectrum.Peak.Dbv, QStringLiteral("dBV")))
                           .arg(samples.size())
                           .arg(QuantityReading(rate, perSecond)));
    else if (rate > 0.0)
        FPeak->setText(QStringLiteral("Peak: no tone (%1 samples at %2)")
                           .arg(samples.size())
                           .arg(QuantityReading(rate, perSecond)));
    else
        FPeak->setText(QStringLiteral("Peak: no tone (%1 samples)").arg(samples.size()));
    FSend->setEnabled(FSpectrum.HasPeak);
}

void TSpectrumWindow::SendToPhasorsBtnClick() {
    double rate = 0.0;
    const std::vector<double> samples = Samples(rate);  // sets rate: before it is passed on
    // FSpectrum is not reused, because it holds only ShownHarmonics harmonics. The samples may
    // also have changed since the last refresh, so the peak is checked again although the button
    // was enabled.
    const TSpectrum full = TSpectrumAnalyser::Analyse(samples, rate, 25);
    if (!full.HasPeak) return;
    std::array<TPhasorEntry, 26> entries = SpectrumPhasors(full);
    // Scales the entries in place, so it has to come before the signal. For a wave that peaks at
    // 5, volts is 5 and a harmonic of amplitude 2 is sent as 0.4.
    const double volts = ScaleToUnitPeak(entries);
    emit sentToPhasors(entries, volts);
}

// Names are filled in again because channels may have been renamed while the window was hidden.
// The direct Refresh fills the plot immediately instead of after the first timer interval.
void TSpectrumWindow::showEvent(QShowEvent* event) {
    FillChannelNames();
    Refresh();
    FTimer.start();
    QWidget::showEvent(event);
}

// Stopping the timer spares the analysis while nobody sees the result.
void TSpectrumWindow::hideEvent(QHideEvent* event) {
    FTimer.stop();
    QWidget::hideEvent(event);
}
