/*
 * Lets the user set up a sweep, run it and read it as a Bode plot, a CSV file or a picture. FSweep
 * holds the measured points and signals each new one, the progress and the end; the window answers
 * by redrawing and by updating its buttons. FPicture is the plot alone, which is saved and copied,
 * while FImage is the same plot with the cursor lines, for the view. DrawPlot repaints the first
 * and then calls DrawCursor, which makes the second from it, so a change to the plot goes through
 * DrawPlot.
 */
#include "response/ui/frequencyresponsewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "base/errorreport.h"
#include "base/numberformat.h"
#include "base/readingtext.h"
#include "board/linkdisplay.h"
#include "response/frequencysweep.h"
#include "response/sweepcsv.h"
#include "response/ui/sweeprangepanel.h"
#include "response/ui/sweepsignalspanel.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/livescope.h"
#include "scope/measure/scopepicture.h"
#include "widgets/filedialogs.h"
#include "widgets/imageview.h"
#include "widgets/namedbutton.h"
#include "widgets/textroom.h"

namespace {

// A marked value has no usable numbers, so the word for its mark takes their place.
QString ValueText(const TResponseValue& value) {
    if (!value.Measured()) return MarkWord(value.Mark);
    return FormatFixed(value.GainDb, 2) + QStringLiteral(" dB, ") +
           FormatFixed(value.PhaseDegrees, 1) + QStringLiteral("°");
}

}  // namespace

TFrequencyResponseWindow::TFrequencyResponseWindow(TLiveScope& scope, TPacketSender& sender,
                                                   std::function<int()> baudRate,
                                                   const TLinkDisplay& display, QWidget* parent)
    : QWidget(parent, Qt::Window),
      FScope(scope),
      FSweep(std::make_unique<TFrequencySweep>(sender, scope, std::move(baudRate))),
      FPicture(641, 441, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("FrequencyResponseForm"));
    setWindowTitle(QStringLiteral("Frequency Response"));
    // BuildControls hands FImage to the view, so it gets its size and format first.
    FImage = FPicture;
    // The controls must exist before the first DrawPlot, which reads the range from FRange and
    // updates FView.
    BuildControls();
    DrawPlot();

    connect(&display, &TLinkDisplay::linkGroupsEnabledChanged, this, [this](bool connected) {
        // Kept in a field because ShowControlsState also runs when no link signal has come, as at
        // the end of a sweep.
        FBoardConnected = connected;
        ShowControlsState();
    });
    connect(FSweep.get(), &TFrequencySweep::pointMeasured, this,
            &TFrequencyResponseWindow::PointMeasured);
    connect(FSweep.get(), &TFrequencySweep::progressChanged, this,
            &TFrequencyResponseWindow::ShowProgress);
    connect(FSweep.get(), &TFrequencySweep::finished, this,
            &TFrequencyResponseWindow::SweepFinished);
    connect(FRunBtn, &QPushButton::clicked, this, &TFrequencyResponseWindow::RunBtnClick);
    connect(FStopBtn, &QPushButton::clicked, this, &TFrequencyResponseWindow::StopBtnClick);
    connect(FSaveBtn, &QPushButton::clicked, this, &TFrequencyResponseWindow::SaveBtnClick);
    connect(FSavePictureBtn, &QPushButton::clicked, this,
            &TFrequencyResponseWindow::SavePictureBtnClick);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TFrequencyResponseWindow::CopyPicture);
    connect(FView, &TImageView::spaceChanged, this, &TFrequencyResponseWindow::FitImage);
    connect(FView, &TImageView::mouseMoved, this, &TFrequencyResponseWindow::MoveCursor);
    // Before a sweep this moves the frequency axis to the chosen range. Once there are points,
    // Scale goes by the swept range and the axis stays.
    connect(FRange, &TSweepRangePanel::changed, this, &TFrequencyResponseWindow::DrawPlot);
    // Run needs at least one response channel, so the buttons follow the selection.
    connect(FSignals, &TSweepSignalsPanel::responsesChanged, this,
            &TFrequencyResponseWindow::ShowControlsState);
    ShowControlsState();
}

// Destroying the unique_ptr needs the complete TFrequencySweep, which is included here.
TFrequencyResponseWindow::~TFrequencyResponseWindow() = default;

// Each widget gets this window as its parent, which deletes it, so the plain pointers need no
// cleanup.
void TFrequencyResponseWindow::BuildControls() {
    FSignals = new TSweepSignalsPanel(this);
    FRange = new TSweepRangePanel(this);
    FRunBtn =
        MakeNamedButton(QStringLiteral("&Run"), "RunBtn", QStringLiteral("Sweep the range"), this);
    FStopBtn = MakeNamedButton(QStringLiteral("&Stop"), "StopBtn",
                               QStringLiteral("End the sweep, keeping the points measured"), this);
    FSaveBtn = MakeNamedButton(QStringLiteral("Sa&ve..."), "SaveBtn",
                               QStringLiteral("Save the points to a CSV file"), this);
    FSavePictureBtn =
        MakeNamedButton(QStringLiteral("Save p&icture..."), "SavePictureBtn",
                        QStringLiteral("Save the plot as a PNG picture (Ctrl+C copies it)"), this);
    FProgress = new QLabel(this);
    FProgress->setObjectName(QStringLiteral("SweepProgressLabel"));
    FProgress->setAccessibleName(QStringLiteral("Progress"));
    ReserveTextRoom(*FProgress, {QStringLiteral("Point 1000 of 1000, about 99999 s left")});
    // What ends a sweep early may take a few lines within that width; they are kept free.
    FProgress->setWordWrap(true);
    FProgress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FProgress->setMinimumHeight(3 * FProgress->fontMetrics().lineSpacing());
    FCursor = new QLabel(this);
    FCursor->setObjectName(QStringLiteral("BodeCursorLabel"));
    FCursor->setAccessibleName(QStringLiteral("Cursor"));
    FCursor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The plot's width is the reading's: it never widens the window.
    FCursor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FView = new TImageView(FImage, QStringLiteral("BodeImage"), this);
    // A click on the plot takes the focus from an edit field, which would otherwise use Ctrl+C for
    // its own text.
    FView->setFocusPolicy(Qt::ClickFocus);

    auto* buttons = new QGridLayout;
    buttons->addWidget(FRunBtn, 0, 0);
    buttons->addWidget(FStopBtn, 0, 1);
    buttons->addWidget(FSaveBtn, 1, 0);
    buttons->addWidget(FSavePictureBtn, 1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(FSignals);
    left->addWidget(FRange);
    left->addLayout(buttons);
    left->addWidget(FProgress);
    left->addStretch();
    auto* right = new QVBoxLayout;
    // The view takes the spare height and, through the outer layout, the spare width; FitImage
    // then makes the picture follow.
    right->addWidget(FView, 1);
    right->addWidget(FCursor);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

// Works out the state of the controls afresh from the link, the sweep and the selection, so it has
// to be called after a change to any of them. The picture button is left alone, as there is a plot
// to save even before a sweep.
void TFrequencyResponseWindow::ShowControlsState() {
    const bool running = FSweep->Running();
    FRunBtn->setEnabled(FBoardConnected && !running && !FSignals->Responses().empty());
    FStopBtn->setEnabled(running);
    FSignals->setEnabled(!running);
    FRange->setEnabled(!running);
    FSaveBtn->setEnabled(!running && !FSweep->Points().empty());
}

// Each panel fills in its own part; fields that neither sets keep the defaults of TSweepSettings.
TSweepSettings TFrequencyResponseWindow::Settings() const {
    TSweepSettings settings;
    FSignals->Apply(settings);
    FRange->Apply(settings);
    return settings;
}

void TFrequencyResponseWindow::RunBtnClick() {
    const TSweepSettings settings = Settings();
    // When the sweep does not start, the traces, the cursor's reading and the plot stay as they
    // were.
    if (!FSweep->Run(settings)) return;
    FTraces.clear();
    const std::vector<TAnalogChannel*>& channels = FScope.Channels();
    // Response keeps the position in ResponseChannels even when a channel is skipped, because the
    // points' Responses are indexed by it. With six channels, {1, 9, 2} gives two traces, with
    // Response 0 and 2. Names and colours are taken now, so a later change to a channel does not
    // alter the traces of this sweep.
    for (size_t r = 0; r < settings.ResponseChannels.size(); ++r) {
        const int c = settings.ResponseChannels[r];
        if (c < 0 || c >= static_cast<int>(channels.size())) continue;
        FTraces.push_back(
            {channels[c]->Name(), ColorFromBgr(channels[c]->Color()), static_cast<int>(r)});
    }
    FCursor->clear();
    ShowControlsState();
    DrawPlot();
}

void TFrequencyResponseWindow::StopBtnClick() { FSweep->Stop(); }

void TFrequencyResponseWindow::closeEvent(QCloseEvent* event) {
    // Closing a window by default only hides it, so without this the sweep would go on unseen.
    FSweep->Stop();
    QWidget::closeEvent(event);
}

void TFrequencyResponseWindow::PointMeasured() {
    DrawPlot();
    // The new point may be nearer to a resting cursor than the one shown, so the reading is worked
    // out again. MoveCursor does not use y, hence the 0.
    if (FCursorX >= 0) MoveCursor(QPoint(FCursorX, 0));
}

void TFrequencyResponseWindow::ShowProgress(int done, int total, double secondsLeft) {
    // done counts finished points, so the one under way is done + 1: with 4 of 21 done the text
    // says point 5. At the end that would give 22 of 21, and SweepFinished writes the closing text
    // instead.
    if (done >= total) return;
    FProgress->setText(QStringLiteral("Point %1 of %2, about %3 s left")
                           .arg(done + 1)
                           .arg(total)
                           .arg(std::lround(secondsLeft)));
}

void TFrequencyResponseWindow::SweepFinished(const QString& message) {
    const int done = static_cast<int>(FSweep->Points().size());
    const int total = static_cast<int>(FSweep->Plans().size());
    // A message from the sweep goes before the counts. Without one, fewer points than planned
    // means that it was stopped, for example after 7 of 21.
    if (!message.isEmpty())
        FProgress->setText(message);
    else if (done < total)
        FProgress->setText(QStringLiteral("Stopped after %1 of %2 points").arg(done).arg(total));
    else
        FProgress->setText(QStringLiteral("%1 points measured").arg(done));
    ShowControlsState();
    DrawPlot();
}

// Built anew on each call, because the axes depend on the points, the range and the picture's
// size, and each of these can change between calls.
TBodeScale TFrequencyResponseWindow::Scale() const {
    // The plot keeps the range it was swept over; before a sweep it shows the range chosen.
    const std::vector<TSweepPoint>& points = FSweep->Points();
    if (!points.empty())
        return TBodeScale(FPicture.size(), FSweep->Settings().StartHz, FSweep->Settings().StopHz,
                          points);
    return TBodeScale(FPicture.size(), FRange->StartEdit()->value(), FRange->StopEdit()->value(),
                      points);
}

void TFrequencyResponseWindow::FitImage(QSize pixels) {
    // An empty size would give an image that cannot be painted on, and an unchanged one needs no
    // redraw.
    if (pixels.isEmpty() || pixels == FPicture.size()) return;
    // The new image's pixels are not initialised; DrawPlot covers them all, starting with the
    // background.
    FPicture = QImage(pixels, QImage::Format_RGB32);
    DrawPlot();
}

void TFrequencyResponseWindow::DrawPlot() {
    TBodePainter::Draw(FPicture, Scale(), FSweep->Points(), FTraces);
    DrawCursor();
}

void TFrequencyResponseWindow::DrawCursor() {
    // Starting from the plain plot removes the cursor lines of the last call. QImage shares its
    // data until one copy is written to, so painting on FImage leaves FPicture as it is.
    FImage = FPicture;
    const TBodeScale scale = Scale();
    // An FCursorX of -1 lies left of the plot, so no line is drawn.
    if (FCursorX >= scale.GainPlot().left() && FCursorX <= scale.GainPlot().right()) {
        QPainter p(&FImage);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(FCursorX, scale.GainPlot().top()),
                   QPointF(FCursorX, scale.GainPlot().bottom()));
        p.drawLine(QPointF(FCursorX, scale.PhasePlot().top()),
                   QPointF(FCursorX, scale.PhasePlot().bottom()));
    }
    FView->update();
}

void TFrequencyResponseWindow::MoveCursor(QPoint pixel) {
    const TBodeScale scale = Scale();
    const QRectF& plot = scale.GainPlot();
    // Both plots have the same left and right edges, so testing the gain plot serves for both. The
    // height of the mouse does not matter.
    FCursorX = pixel.x() >= plot.left() && pixel.x() <= plot.right() ? pixel.x() : -1;
    DrawCursor();
    const std::vector<TSweepPoint>& points = FSweep->Points();
    // With no points yet the cursor lines still follow the mouse, but there is nothing to read.
    if (FCursorX < 0 || points.empty()) {
        FCursor->clear();
        return;
    }
    // The sweep point nearest the cursor on the log axis.
    const double hz = scale.HzAt(FCursorX);
    // The logarithm of the ratio is the distance as seen on the axis. With points at 1 and 10 Hz
    // and the cursor at 4 Hz, the distances are ln 4 = 1.39 and ln 2.5 = 0.92, so 10 Hz is chosen,
    // though 1 Hz is closer in hertz.
    auto distance = [hz](const TSweepPoint& point) {
        return std::abs(std::log(point.FrequencyHz / hz));
    };
    // The list is not empty here, so index 0 is valid. On a tie the earlier point stays.
    size_t nearest = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (distance(points[i]) < distance(points[nearest])) nearest = i;
    const TSweepPoint& point = points[nearest];
    QString text = QuantityReading(point.FrequencyHz, QStringLiteral("Hz"));
    for (const TBodeTrace& trace : FTraces)
        if (trace.Response < static_cast<int>(point.Responses.size()))
            text += QStringLiteral("; ") + trace.Name + QStringLiteral(": ") +
                    ValueText(point.Responses[trace.Response]);
    FCursor->setText(text);
}

void TFrequencyResponseWindow::SetFileChooser(std::function<QString(const QString&)> choose) {
    FChooseFile = std::move(choose);
}

QString TFrequencyResponseWindow::ChooseFile(const QString& title, const QString& filter,
                                             const QString& suffix) {
    // A chooser that has been set replaces the dialog. It is given only the suffix, and an empty
    // answer makes the callers save nothing.
    if (FChooseFile) return FChooseFile(suffix);
    return ChooseSaveFile(this, {title, filter, suffix, QStringLiteral("response")});
}

void TFrequencyResponseWindow::SaveBtnClick() {
    if (FSweep->Points().empty()) return;
    const QString fileName =
        ChooseFile(tr("Save the sweep"), tr("CSV file (*.csv)"), QStringLiteral("csv"));
    if (fileName.isEmpty()) return;
    QStringList names;
    // The names of all the scope's channels in index order, not just those swept, since the
    // settings refer to channels by index.
    for (const TAnalogChannel* channel : FScope.Channels()) names << channel->Name();
    // QSaveFile writes to a temporary file, and commit puts it in place of the target, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(fileName);
    // The steps run in order and stop at the first that fails, so one report covers opening,
    // writing and committing.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(SweepCsv(FSweep->Settings(), FSweep->Points(), names)) < 0 || !file.commit())
        ReportError(QStringLiteral("Could not save the sweep to \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

void TFrequencyResponseWindow::SavePictureBtnClick() {
    const QString fileName =
        ChooseFile(tr("Save picture"), tr("PNG picture (*.png)"), QStringLiteral("png"));
    if (fileName.isEmpty()) return;
    // FPicture goes to the file at its current pixel size, which follows the window.
    SaveScopePicture(FPicture, fileName);
}

// Takes the plot without the cursor lines, as the saved picture does, and works during a sweep
// too.
void TFrequencyResponseWindow::CopyPicture() { QApplication::clipboard()->setImage(FPicture); }
