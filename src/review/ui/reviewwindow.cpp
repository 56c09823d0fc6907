/*
 * Reads a recording in the background and lets the user move through it, measure it and save parts
 * of it. FView holds the time range in view and FCursors the cursors; the changed signals of both
 * lead to the drawing and, through FMeasureTimer, to the measurements. The view's picture is kept
 * twice, in FViewImage without the cursors and in FShown with them. DrawView sets FMapping, which
 * the cursors and the mouse handlers then use to turn pixels into time and volts and back.
 * FRecording is null until a first file has been read.
 */
#include "review/ui/reviewwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "base/errorreport.h"
#include "base/readingtext.h"
#include "review/recording.h"
#include "review/selectionexport.h"
#include "review/ui/reviewcursorspanel.h"
#include "review/ui/reviewmeasurepanel.h"
#include "review/ui/reviewspectrumwindow.h"
#include "review/viewpart.h"
#include "scope/channels/pixelmath.h"
#include "scope/measure/cursorlayer.h"
#include "scope/measure/scopepicture.h"
#include "widgets/filedialogs.h"
#include "widgets/imageview.h"
#include "widgets/namedbutton.h"

namespace {

// Orange: a colour that no channel takes.
constexpr uint32_t CursorsColor = 0x0080FF;
// The scroll bar counts in whole numbers, so its travel is cut into this many steps whatever the
// length of the file.
constexpr int ScrollSteps = 10000;
// Each change starts the timer anew, so during a drag the measurements wait until the changes
// pause for this long.
constexpr int MeasureDelayMs = 30;

}  // namespace

TReviewWindow::TReviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      FOverviewImage(ViewWidth, OverviewHeight, QImage::Format_RGB32),
      FViewImage(ViewWidth, ViewHeight, QImage::Format_RGB32),
      FShown(FViewImage) {
    setObjectName(QStringLiteral("ReviewForm"));
    setWindowTitle(tr("Review"));
    FOverviewImage.fill(Qt::white);
    FViewImage.fill(Qt::white);
    // FShown was copied before the fill, and a QImage parts from its copies when written to, so it
    // has to be assigned again to get the white pixels.
    FShown = FViewImage;

    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("LoadProgressBar"));
    // In thousandths: a part of 0.25 from the loader shows as 250.
    FProgress->setRange(0, 1000);
    FProgress->setAccessibleName(tr("Reading the file"));
    FCancel = MakeNamedButton(tr("Cancel"), "CancelBtn", tr("Stop reading the file"), this);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("ReviewStatusLabel"));
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* progress = new QHBoxLayout;
    progress->addWidget(FStatus, 1);
    progress->addWidget(FProgress);
    progress->addWidget(FCancel);

    FOverview = new TImageView(FOverviewImage, QStringLiteral("OverviewImage"), this);
    FOverview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FOverview->setToolTip(tr("Drag a box to view that part"));
    FPartView = new TImageView(FShown, QStringLiteral("ReviewImage"), this);
    // The wheel reaches this window through eventFilter, while presses and drags come as the
    // view's own signals.
    FPartView->installEventFilter(this);
    // The view gives up height first, so the whole window fits a laptop's 720 rows; its drawing
    // follows the space it gets.
    FPartView->setMinimumSize(ViewWidth, ViewHeight / 2);
    FPartView->setToolTip(
        tr("Wheel (or Ctrl++ and Ctrl+-) to zoom, drag to move through the file "
           "or to move a cursor"));
    FScroll = new QScrollBar(Qt::Horizontal, this);
    FScroll->setObjectName(QStringLiteral("ReviewScrollBar"));
    FScroll->setAccessibleName(tr("Time in view"));
    FCursorsPanel = new TReviewCursorsPanel(FCursors, this);
    FMeasure = new TReviewMeasurePanel(this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(FCursorsPanel);
    tools->addWidget(FMeasure, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildButtons());
    layout->addLayout(progress);
    layout->addWidget(FOverview);
    layout->addWidget(FPartView, 1);
    layout->addWidget(FScroll);
    layout->addLayout(tools);
    // Together with what BuildButtons has added, these are the widgets that ShowLoading enables
    // and disables.
    FTools.insert(FTools.end(), {FScroll, FCursorsPanel, FMeasure});

    FMeasureTimer.setSingleShot(true);
    FMeasureTimer.setInterval(MeasureDelayMs);
    connect(&FMeasureTimer, &QTimer::timeout, this, &TReviewWindow::ShowMeasurements);
    connect(&FLoader, &TRecordingLoader::progressed, this,
            [this](double part) { FProgress->setValue(static_cast<int>(part * 1000)); });
    connect(&FLoader, &TRecordingLoader::finished, this, &TReviewWindow::LoadFinished);
    connect(FCancel, &QPushButton::clicked, this, &TReviewWindow::CancelBtnClick);
    connect(&FView, &TReviewView::changed, this, &TReviewWindow::ViewChanged);
    // Only the cursors are drawn again, over the FViewImage kept from before, so dragging one
    // doesn't paint the recording each time.
    connect(&FCursors, &TReviewCursors::changed, this, [this] {
        DrawCursors();
        FMeasureTimer.start();
    });
    connect(FCursorsPanel, &TReviewCursorsPanel::switched, this, &TReviewWindow::CursorSwitched);
    connect(FScroll, &QScrollBar::valueChanged, this, &TReviewWindow::ScrollBarMoved);
    connect(FPartView, &TImageView::mousePressed, this, &TReviewWindow::ViewPressed);
    connect(FPartView, &TImageView::mouseMoved, this, &TReviewWindow::ViewDragged);
    connect(FPartView, &TImageView::spaceChanged, this, &TReviewWindow::FitViewImage);
    connect(FOverview, &TImageView::mousePressed, this, &TReviewWindow::OverviewPressed);
    connect(FOverview, &TImageView::mouseMoved, this, &TReviewWindow::OverviewDragged);
    connect(FOverview, &TImageView::mouseReleased, this, &TReviewWindow::OverviewReleased);
    connect(FOverview, &TImageView::spaceChanged, this, &TReviewWindow::FitOverviewImage);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TReviewWindow::CopyPicture);
    // The wheel's zoom from the keyboard, around the middle of the view.
    auto* zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
    // 120 is one notch of a common wheel in Qt's units of an eighth of a degree, so a key press
    // zooms by one notch.
    connect(zoomIn, &QShortcut::activated, this, [this] { FView.Wheel(120, 0.5); });
    auto* zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
    connect(zoomOut, &QShortcut::activated, this, [this] { FView.Wheel(-120, 0.5); });
    // No recording is in yet, so this hides the progress bar and "Cancel" and leaves the tools
    // disabled.
    ShowLoading(false);
    FitScreen();
}

// Defined here, where TRecording and TReviewSpectrumWindow are complete types; the header only
// declares them, and unique_ptr can't delete an incomplete type.
TReviewWindow::~TReviewWindow() = default;

// Its natural size where the screen has room, else the screen's height less a title bar: Qt's own
// choice for a window that can shrink would be two thirds of the screen, a thin view.
void TReviewWindow::FitScreen() {
    constexpr int TitleBarRoom = 40;
    const QSize room = screen()->availableGeometry().size() - QSize(0, TitleBarRoom);
    // The minimum is applied last and so wins over the screen's limit. With 768 rows available, a
    // hint of 900 rows becomes 728, unless the minimum is higher.
    resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
}

QWidget* TReviewWindow::BuildButtons() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* fit = MakeNamedButton(tr("&Fit"), "FitBtn", tr("View the whole file"), bar);
    auto* channelLabel = new QLabel(tr("C&hannel"), bar);
    FChannel = new QComboBox(bar);
    FChannel->setObjectName(QStringLiteral("ReviewChannelComboBox"));
    // Empty when first shown: it widens to the names of each file opened.
    FChannel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FChannel->setToolTip(
        tr("The channel the voltage cursors, the spectrum and the reference take"));
    channelLabel->setBuddy(FChannel);
    auto* spectrum = MakeNamedButton(tr("&Spectrum..."), "SpectrumBtn",
                                     tr("The spectrum of the channel in view"), bar);
    auto* picture =
        MakeNamedButton(tr("Save p&icture..."), "SavePictureBtn",
                        tr("The view and its legend as a PNG file (Ctrl+C copies it)"), bar);
    auto* exportBtn = MakeNamedButton(tr("&Export selection..."), "ExportSelectionBtn",
                                      tr("The rows in view as a CSV file"), bar);
    auto* reference =
        MakeNamedButton(tr("Add as &reference"), "AddReferenceBtn",
                        tr("The channel in view as a reference trace on the scope"), bar);
    for (QWidget* w : {static_cast<QWidget*>(fit), static_cast<QWidget*>(channelLabel),
                       static_cast<QWidget*>(FChannel)})
        row->addWidget(w);
    row->addStretch(1);
    for (QPushButton* button : {spectrum, picture, exportBtn, reference}) row->addWidget(button);
    connect(fit, &QPushButton::clicked, this, &TReviewWindow::FitBtnClick);
    connect(spectrum, &QPushButton::clicked, this, &TReviewWindow::SpectrumBtnClick);
    connect(picture, &QPushButton::clicked, this, &TReviewWindow::SavePictureBtnClick);
    connect(exportBtn, &QPushButton::clicked, this, &TReviewWindow::ExportBtnClick);
    connect(reference, &QPushButton::clicked, this, &TReviewWindow::AddReferenceBtnClick);
    // activated comes only from a choice by the user, so the clear and addItem calls in
    // LoadFinished don't start the timer.
    connect(FChannel, &QComboBox::activated, this, [this] { FMeasureTimer.start(); });
    FTools.insert(FTools.end(), {fit, FChannel, spectrum, picture, exportBtn, reference});
    return bar;
}

void TReviewWindow::SetFileChooser(std::function<QString(const QString&)> choose) {
    FChooseFile = std::move(choose);
}

// --- Reading ---

void TReviewWindow::Open(const QString& fileName) {
    setWindowTitle(tr("Review - %1").arg(QFileInfo(fileName).fileName()));
    FStatus->setText(tr("Reading %1...").arg(QFileInfo(fileName).fileName()));
    FProgress->setValue(0);
    // An earlier recording stays in place while the new file is read. Its tools are disabled, but
    // the overview and the view aren't in FTools, so it can still be zoomed and moved.
    ShowLoading(true);
    FLoader.Start(fileName);
}

// Asks the loader to stop and changes nothing in the window; the status and the tools follow in
// LoadFinished.
void TReviewWindow::CancelBtnClick() { FLoader.Cancel(); }

void TReviewWindow::ShowLoading(bool loading) {
    FProgress->setVisible(loading);
    FCancel->setVisible(loading);
    // FRecording counts too: after a first reading that fails the tools stay off, while after a
    // later one they come back for the recording still held.
    for (QWidget* tool : FTools) tool->setEnabled(!loading && FRecording);
}

void TReviewWindow::LoadFinished() {
    TRecordingRead read = FLoader.Take();
    // Has to be noted before the recording is moved out below, which leaves this pointer null.
    const bool ok = read.Recording != nullptr;
    if (read.Cancelled) {
        FStatus->setText(tr("Reading cancelled"));
    } else if (!read.Recording) {
        FStatus->setText(read.Error);
        ReportError(read.Error);
    } else {
        // Only a successful reading gets here, so a cancelled or failed one leaves the earlier
        // recording, its view and its cursors as they were.
        FRecording = std::move(read.Recording);
        FCursors.Reset();
        const TRecording& r = *FRecording;
        // The first item added to an empty combo box becomes the current one, so channel 0 is
        // chosen. A recording without channels leaves the index at -1, which the channel tools
        // check for.
        FChannel->clear();
        for (const TRecordingChannel& channel : r.Channels) FChannel->addItem(channel.Name);
        // The rows have to match the new channels before ShowMeasurements fills them below.
        FMeasure->SetRecording(r);
        FStatus->setText(tr("%1: %2 rows of %3 channels, %4 to %5")
                             .arg(QFileInfo(r.FileName).fileName())
                             .arg(r.Rows())
                             .arg(r.Channels.size())
                             .arg(QuantityReading(r.FirstTime(), QStringLiteral("s")),
                                  QuantityReading(r.LastTime(), QStringLiteral("s"))));
        FView.SetFile(r.FirstTime(), r.LastTime(), r.SamplePeriod());
        // Called directly, so that the new file is drawn whether or not SetFile signals a change;
        // it may span the same times as the one before.
        ViewChanged();
        // Measured at once instead of after the timer, so the figures are in place when loaded is
        // emitted.
        ShowMeasurements();
    }
    ShowLoading(false);
    emit loaded(ok);
}

void TReviewWindow::closeEvent(QCloseEvent* event) {
    // Stops a reading still under way. A recording already in is kept, so the window can be shown
    // again with it.
    FLoader.Cancel();
    QWidget::closeEvent(event);
}

// --- Drawing ---

void TReviewWindow::ViewChanged() {
    if (!FRecording) return;
    DrawView();
    DrawOverview();
    ShowScrollBar();
    FMeasureTimer.start();
}

void TReviewWindow::DrawOverview() {
    // FitOverviewImage gets here without a recording too, when the window is first laid out; the
    // strip then stays white.
    if (!FRecording) return;
    ReviewPainter::DrawOverview(FOverviewImage, *FRecording, FView.Start(), FView.End());
    FOverview->update();
}

// Needs a recording and doesn't check for one: its callers ViewChanged and FitViewImage do.
void TReviewWindow::DrawView() {
    // Depends on both the picture's size and the range in view, so it is made anew whenever either
    // changes, and before the cursors, which are placed with it.
    FMapping =
        ReviewPainter::ViewMapping(*FRecording, FViewImage.size(), FView.Start(), FView.End());
    ReviewPainter::DrawView(FViewImage, *FRecording, FMapping);
    DrawCursors();
}

void TReviewWindow::DrawCursors() {
    // Starting from the picture without cursors wipes the marks drawn last time. The two share
    // their pixels until the painter below writes to FShown, which then gets its own, so
    // FViewImage stays unmarked.
    FShown = FViewImage;
    if (FRecording && FCursors.AnyOn()) {
        const QRect plot = FMapping.Plot;
        const QImage under = FViewImage.copy(plot);
        std::vector<TCursorMark> marks;
        for (int i = 0; i < CursorCount; ++i) {
            const auto id = static_cast<TCursorId>(i);
            if (!FCursors.On(id)) continue;
            // X and Y count from the corner of the picture, but the marks count from the corner of
            // the plot, as do the copy in under and the translated painter. With the plot's left
            // edge at 50, a cursor at X = 180 gets 130.
            const double at = IsTimeCursor(id) ? FMapping.X(FCursors.Value(id)) - plot.left()
                                               : FMapping.Y(FCursors.Value(id)) - plot.top();
            marks.push_back({id, PixelRound(at)});
        }
        QPainter painter(&FShown);
        painter.translate(plot.topLeft());
        PaintCursorMarks(painter, under, marks, CursorsColor, ReviewPainter::BackColor);
    }
    FPartView->update();
}

void TReviewWindow::ShowMeasurements() {
    if (!FRecording) return;
    FMeasure->ShowPart(TViewPart(*FRecording, FView.Start(), FView.End()), FCursors);
}

void TReviewWindow::FitViewImage(QSize pixels) {
    if (pixels.isEmpty() || pixels == FViewImage.size()) return;
    // The pixels of a new QImage are undefined, so it is filled even when there is no recording to
    // draw.
    FViewImage = QImage(pixels, QImage::Format_RGB32);
    FViewImage.fill(Qt::white);
    FShown = FViewImage;
    if (FRecording) DrawView();
}

void TReviewWindow::FitOverviewImage(QSize pixels) {
    if (pixels.isEmpty() || pixels == FOverviewImage.size()) return;
    FOverviewImage = QImage(pixels, QImage::Format_RGB32);
    FOverviewImage.fill(Qt::white);
    DrawOverview();
}

// --- Zoom and scroll ---

void TReviewWindow::FitBtnClick() { FView.Fit(); }

// Sets the bar from the view. The free span is the time the view can travel: with 2 s of a 10 s
// file in view, starting 2 s in, it is 8 s, the page step is 2000 and the value 2 / 8 * 10000 =
// 2500. With the whole file in view the range is 0 to 0 and the bar can't move.
void TReviewWindow::ShowScrollBar() {
    const double fileSpan = FView.FileEnd() - FView.FileStart();
    const double free = fileSpan - FView.Span();
    // Without the blocker, changing the value would call ScrollBarMoved, which would shift the
    // view to the nearest whole step and away from where it was put.
    const QSignalBlocker blocker(FScroll);
    FScroll->setRange(0, free > 0.0 ? ScrollSteps : 0);
    // In a deep zoom the share would be cut to 0, so the page step, like the single step, is at
    // least 1.
    FScroll->setPageStep(
        fileSpan > 0.0 ? std::max(1, static_cast<int>(ScrollSteps * FView.Span() / fileSpan)) : 1);
    FScroll->setSingleStep(std::max(1, FScroll->pageStep() / 10));
    FScroll->setValue(free > 0.0 ? static_cast<int>(std::lround(
                                       (FView.Start() - FView.FileStart()) / free * ScrollSteps))
                                 : 0);
}

// The inverse of ShowScrollBar: the value 2500 with a free span of 8 s starts the view 2 s into
// the file.
void TReviewWindow::ScrollBarMoved(int value) {
    const double free = FView.FileEnd() - FView.FileStart() - FView.Span();
    FView.ScrollTo(FView.FileStart() + free * value / ScrollSteps);
}

bool TReviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FPartView && event->type() == QEvent::Wheel && FRecording) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Wheel events count in logical pixels while the mapping counts in the picture's device
        // pixels: at a ratio of 1.5, position 200 is column 300.
        const double x = wheel->position().x() * FPartView->devicePixelRatioF();
        // Where the mouse is across the plot, 0 at its first column and 1 at its last, hence the
        // width less one. With the left edge at 50 and a width of 701, column 400 gives 350 / 700
        // = 0.5. Beside the plot the result lies outside 0 to 1. The lower limit of 1 avoids a
        // division by zero.
        const double fraction = (x - FMapping.Plot.left()) / std::max(1, FMapping.Plot.width() - 1);
        FView.Wheel(wheel->angleDelta().y(), fraction);
        // Handled here, so the event doesn't go on to the view itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Decides what the coming drag moves: the nearest cursor within CursorGrip, or the view itself if
// FDragCursor stays -1. A time cursor is measured across and a voltage cursor up and down, as each
// is a line over the plot.
void TReviewWindow::ViewPressed(QPoint pixel) {
    FDragFrom = pixel;
    FDragStart = FView.Start();
    FDragCursor = -1;
    // One more than the grip, so that a distance of exactly CursorGrip still passes the strict
    // comparison below. That comparison also lets the first of two equally near cursors win.
    int nearest = CursorGrip + 1;
    for (int i = 0; i < CursorCount; ++i) {
        const auto id = static_cast<TCursorId>(i);
        if (!FCursors.On(id)) continue;
        const double at = IsTimeCursor(id) ? FMapping.X(FCursors.Value(id)) - pixel.x()
                                           : FMapping.Y(FCursors.Value(id)) - pixel.y();
        const int distance = static_cast<int>(std::abs(at));
        if (distance < nearest) {
            nearest = distance;
            FDragCursor = i;
        }
    }
}

void TReviewWindow::ViewDragged(QPoint pixel) {
    if (!FRecording) return;
    if (FDragCursor >= 0) {
        const auto id = static_cast<TCursorId>(FDragCursor);
        // Setting the value is enough: the changed signal of FCursors redraws the marks, refills
        // the panel and starts the measurements.
        FCursors.SetValue(
            id, IsTimeCursor(id) ? FMapping.TimeAt(pixel.x()) : FMapping.VoltsAt(pixel.y()));
        return;
    }
    // The time from one column to the next: 2 s over a plot 701 columns wide is 2 / 700 s.
    // Dragging 70 columns to the right then starts the view 0.2 s earlier, so the trace follows
    // the mouse.
    const double perPixel = FView.Span() / std::max(1, FMapping.Plot.width() - 1);
    // Counted from where the press began and not from the last move, so rounding and limits met on
    // the way don't add up.
    FView.ScrollTo(FDragStart - (pixel.x() - FDragFrom.x()) * perPixel);
}

// The file's time at a column of the overview, its first column being the start and its last the
// end. With 801 columns and a file from 0 to 10 s, column 400 is 5 s. A column beyond the strip
// gives a time outside the file.
double TReviewWindow::OverviewTime(int x) const {
    const double fraction = static_cast<double>(x) / std::max(1, FOverviewImage.width() - 1);
    return FView.FileStart() + fraction * (FView.FileEnd() - FView.FileStart());
}

// Without a recording this stays -1, which makes the drag and release handlers do nothing.
void TReviewWindow::OverviewPressed(QPoint pixel) { FBoxFrom = FRecording ? pixel.x() : -1; }

void TReviewWindow::OverviewDragged(QPoint pixel) {
    if (FBoxFrom < 0) return;
    // The box is painted into the overview's own picture, so the strip is drawn again first to
    // wipe the box of the previous move.
    DrawOverview();
    QPainter painter(&FOverviewImage);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // The box may be dragged to the left as well, so the two columns are put in order.
    painter.drawRect(QRect(QPoint(std::min(FBoxFrom, pixel.x()), 0),
                           QPoint(std::max(FBoxFrom, pixel.x()), FOverviewImage.height() - 1)));
    FOverview->update();
}

// A box shows its part; a click without a box centres the view where it fell.
void TReviewWindow::OverviewReleased(QPoint pixel) {
    if (FBoxFrom < 0) return;
    const int from = FBoxFrom;
    FBoxFrom = -1;
    // Fewer than 3 columns count as a click: from 100 to 102 centres the view, from 100 to 103
    // shows the box.
    if (std::abs(pixel.x() - from) >= 3)
        FView.SetRange(OverviewTime(from), OverviewTime(pixel.x()));
    else
        FView.ScrollTo(OverviewTime(pixel.x()) - FView.Span() / 2);
    // Drawn in any case, since the range may come out unchanged and the dashed box would then stay
    // in the picture.
    DrawOverview();
}

// --- The tools ---

void TReviewWindow::CursorSwitched(TCursorId id, bool on) {
    if (!FRecording) return;
    // SetOn gets the limits of what is in view, in seconds for t1 and t2 and in volts for V1 and
    // V2. The volts come from FMapping, which is filled once a recording has been drawn.
    if (IsTimeCursor(id))
        FCursors.SetOn(id, on, FView.Start(), FView.End());
    else
        FCursors.SetOn(id, on, FMapping.Low, FMapping.High);
}

void TReviewWindow::SpectrumBtnClick() {
    if (!FRecording) return;
    const int channel = FChannel->currentIndex();
    if (channel < 0) return;
    // Made at the first use and reused afterwards with new samples. The unique_ptr deletes it
    // before QWidget's destructor goes through the children, so having a parent as well doesn't
    // delete it twice.
    if (!FSpectrum) FSpectrum = std::make_unique<TReviewSpectrumWindow>(this);
    const TViewPart part(*FRecording, FView.Start(), FView.End());
    const double period = part.SamplePeriod();
    // A period of zero is passed on as a rate of 0 instead of being divided by.
    FSpectrum->ShowSamples(FRecording->Channels[channel].Name, FRecording->Channels[channel].Color,
                           part.Values(channel), period > 0.0 ? 1.0 / period : 0.0);
    FSpectrum->show();
    FSpectrum->raise();
}

QImage TReviewWindow::Picture() const {
    std::vector<TLegendLine> legend;
    if (FRecording) {
        const TViewPart part(*FRecording, FView.Start(), FView.End());
        // The time after "taken" is when this picture is composed, not when the recording was
        // made.
        legend.push_back({tr("%1, %2 to %3 (%4 rows), taken %5")
                              .arg(QFileInfo(FRecording->FileName).fileName(),
                                   QuantityReading(FView.Start(), QStringLiteral("s")),
                                   QuantityReading(FView.End(), QStringLiteral("s")))
                              .arg(part.Rows())
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODate))});
        for (const TRecordingChannel& channel : FRecording->Channels)
            legend.push_back({channel.Name, true, channel.Color});
        const TCursorReadout readout = FCursors.Readout();
        // One cursor of a pair is enough to bring its line into the legend.
        if (FCursors.On(cuT1) || FCursors.On(cuT2))
            legend.push_back({tr("dt = %1, 1/dt = %2")
                                  .arg(SecondsText(readout.Dt), HertzText(readout.InverseDt))});
        if (FCursors.On(cuV1) || FCursors.On(cuV2))
            legend.push_back({tr("dV = %1").arg(VoltsText(readout.Dv))});
    }
    // FShown and not FViewImage, so the cursors are in the picture. Without a recording it is
    // composed with an empty legend.
    return ReviewPainter::ComposePicture(FShown, legend);
}

void TReviewWindow::SavePictureBtnClick() {
    const QString fileName = ChooseFile(tr("Save picture"), tr("PNG picture (*.png)"),
                                        QStringLiteral("png"), QStringLiteral("review"));
    // An empty name means that no file was chosen, and nothing is saved.
    if (!fileName.isEmpty()) SaveScopePicture(Picture(), fileName);
}

void TReviewWindow::CopyPicture() { QApplication::clipboard()->setImage(Picture()); }

void TReviewWindow::ExportBtnClick() {
    if (!FRecording) return;
    const QString fileName = ChooseFile(tr("Export selection"), tr("CSV file (*.csv)"),
                                        QStringLiteral("csv"), QStringLiteral("selection"));
    if (fileName.isEmpty()) return;
    const TViewPart part(*FRecording, FView.Start(), FView.End());
    // The row limits come from a TViewPart over the same range as the measurements use, so the
    // file follows the part in view.
    SelectionExport::Save(*FRecording, part.First, part.Last, fileName);
}

void TReviewWindow::AddReferenceBtnClick() {
    const int channel = FChannel->currentIndex();
    if (!FRecording || channel < 0) return;
    const TViewPart part(*FRecording, FView.Start(), FView.End());
    // A part can hold no rows, for instance in a zoom between two samples; there is then nothing
    // to make a trace of and no signal is sent.
    if (part.Rows() > 0) emit referenceAdded(part.Reference(channel));
}

QString TReviewWindow::ChooseFile(const QString& title, const QString& filter,
                                  const QString& suffix, const QString& stem) {
    // A chooser that has been set replaces the dialog altogether and is given only the suffix.
    if (FChooseFile) return FChooseFile(suffix);
    return ChooseSaveFile(this, {title, filter, suffix, stem});
}
