/*
 * Builds the page's widgets and wires them to the controller, the drawing and the workbench. A
 * user's action travels as a Qt signal to the controller or straight into the drawing's options;
 * the controller's own signals come back to switch labels and buttons, move the slider and repaint
 * the images. The order of construction matters: the model objects come first because the widgets
 * take their starting values from them, and the connections come last because they need every
 * widget. The current row of the table and that of the workbench follow each other, the workbench
 * counting from 1 and the view from 0.
 */
#include "phasors/ui/phasorspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "base/numberformat.h"
#include "phasors/audio/audiosinkoutput.h"
#include "phasors/mysound.h"
#include "phasors/phasorcontroller.h"
#include "phasors/phasordrawing.h"
#include "phasors/phasorpresets.h"
#include "phasors/phasorworkbench.h"
#include "phasors/ui/phasoreditpanel.h"
#include "widgets/imageview.h"

namespace {

// The axis labels over the phasor plane: white background, placed by PlaceImageLabels. Like
// every label over an image, they let the mouse through to it.
QLabel* AxisLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A label paints no background by default; without this fill the graph's lines would run
    // through the letters and the white set below would not appear.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // No layout holds this label, so it gets its size here; PlaceImageLabels only moves it.
    label->adjustSize();
    return label;
}

// A help text over the lower left corner of an image.
QLabel* HelpLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the text colour is set: with no fill, the image stays visible between the letters.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->adjustSize();
    return label;
}

// The state is set before ConnectControls has connected the box, so setting it here calls no
// handler.
QCheckBox* CheckBox(const QString& caption, const QString& name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The gaps of the page: 8 pixels to its edges, 9 between the images.
constexpr int PageMargin = 8;
// Also used between the two columns of controls under the images.
constexpr int ColumnGap = 9;

// One byte a sample on two channels at 44100 Hz makes 88200 bytes for a second of sound.
constexpr int SoundChannels = 2;
constexpr int SoundSampleRate = 44100;
constexpr int SoundBitsPerSample = 8;

}  // namespace

// FDrawing can be built from *FWorkbench in the initialiser list because the header declares
// FWorkbench first, and members are initialised in the order of their declaration. Swapping the
// two declarations would dereference a null pointer here.
TPhasorsPage::TPhasorsPage(QWidget* parent, std::unique_ptr<TSoundOutput> soundOutput)
    : QWidget(parent),
      FWorkbench(std::make_unique<TPhasorWorkbench>()),
      FDrawing(std::make_unique<TPhasorDrawing>(*FWorkbench)) {
    setObjectName(QStringLiteral("PhasorsTab"));
    if (!soundOutput) soundOutput = std::make_unique<TAudioSinkOutput>();
    FSound = std::make_unique<TMySound>(
        TSoundFormat{SoundChannels, SoundSampleRate, SoundBitsPerSample}, std::move(soundOutput));
    // The controller takes references to the three objects, so all of them must exist by now and
    // must not be replaced while it lives.
    FController = std::make_unique<TPhasorController>(*FWorkbench, *FDrawing, *FSound);

    BuildImages();
    BuildEditPanel();
    BuildLists();
    BuildOptions();
    BuildPlayControls();
    BuildLayout();
    // Connected only after all the build steps, since connect needs the finished widgets, and
    // before StartUp, so that what the controller announces there already reaches the page.
    ConnectControls();

    // Start-up: highest harmonic 25 and "Custom Phasors" selected without change events; Clear
    // then loads the preset at step 0 and draws it, and the table shows harmonic 0.
    FHighestHarmonicComboBox->setCurrentIndex(TPhasorWorkbench::HarmonicCount - 1);
    // The combo boxes are connected through activated, which Qt emits for a user's choice but not
    // for setCurrentIndex. That is why StartUp is handed both indexes explicitly.
    FWaveformComboBox->setCurrentIndex(0);
    FController->StartUp(FWaveformComboBox->currentIndex(),
                         FHighestHarmonicComboBox->currentIndex());
    // Called directly so that the table gets its current row even if StartUp announced no change
    // of row.
    ShowGridRow(FWorkbench->PhasorGrid().Row());
}

// After this body the members are destroyed in reverse order, the controller first and the
// workbench last. The child widgets go later still, in QWidget's destructor, so for a moment they
// outlive the objects they show.
TPhasorsPage::~TPhasorsPage() {
    // The animation ends and the sound stops before anything it uses goes.
    FController->StopBtnClick();
}

const TPhasorGridTexts& TPhasorsPage::PhasorGrid() const { return FWorkbench->PhasorGrid(); }

void TPhasorsPage::BuildImages() {
    FPhasorImage = new TImageView(FDrawing->PhasorImage(), QStringLiteral("PhasorImage"), this);
    FTimeImage = new TImageView(FDrawing->TimeImage(), QStringLiteral("TimeImage"), this);
    // Both open at their design sizes; a window too small for that shrinks them down to half.
    for (TImageView* view : {FPhasorImage, FTimeImage}) view->setMinimumSize(view->sizeHint() / 2);
    // Two pairs of axis labels exist from the start, one for each orientation of the plane. Only
    // the unrotated pair is shown here; RotateComplexPlaneCheckBoxClick swaps them.
    FRe0Label = AxisLabel(QStringLiteral("Re"), QStringLiteral("Re0Label"), this);
    FIm0Label = AxisLabel(QStringLiteral("Im"), QStringLiteral("Im0Label"), this);
    FRe90Label = AxisLabel(QStringLiteral("Re"), QStringLiteral("Re90Label"), this);
    FIm90Label = AxisLabel(QStringLiteral("Im"), QStringLiteral("Im90Label"), this);
    FRe90Label->hide();
    FIm90Label->hide();
    FPhasorHelpLabel = HelpLabel(QStringLiteral("Left-click to place a phasor"),
                                 QStringLiteral("PhasorHelpLabel"), this);
    FTimeHelpLabel = HelpLabel(QStringLiteral("Left-click and drag to create a waveform"),
                               QStringLiteral("TimeHelpLabel"), this);
    FTimeHelpLabel->hide();
    // A first placing only, as the page has no layout yet; the spaceChanged handlers place the
    // labels again whenever an image gets a new size.
    PlaceImageLabels();

    FTimeTrackBar = new QSlider(Qt::Horizontal, this);
    FTimeTrackBar->setObjectName(QStringLiteral("TimeTrackBar"));
    FTimeTrackBar->setAccessibleName(QStringLiteral("TimeTrackBar"));
    // One slider position for each time step, so the slider's value is handed to the controller
    // without conversion.
    FTimeTrackBar->setRange(0, TPhasorController::LastStep);
    FTimeTrackBar->setPageStep(51);
    FTimeTrackBar->setTickPosition(QSlider::NoTicks);
}

void TPhasorsPage::PlaceImageLabels() {
    // As on the design images: "Re" at the right end of the real axis and "Im" at the top of the
    // imaginary one (rotated: "Re" at the top, "Im" at the left end), just below and right of
    // each axis; the help texts over the lower left corner of each image.
    const QPoint plane = FPhasorImage->pos();
    // The height serves for both directions, which relies on the plane being square.
    const int side = static_cast<int>(FPhasorImage->ShownImageSize().height());
    // YOrigin counts device pixels and the labels are placed in logical ones, hence the division.
    // If YOrigin is 300 at a ratio of 2, origin is 150 and "Im" goes 153 pixels right of the
    // plane's left edge and 3 below its top. The same value is used across and down, again because
    // the plane is square.
    const int origin =
        static_cast<int>(FDrawing->PhasorGraph().YOrigin() / FPhasorImage->devicePixelRatioF());
    FRe0Label->move(plane + QPoint(side - 17, origin + 3));
    FIm0Label->move(plane + QPoint(origin + 3, 3));
    FRe90Label->move(plane + QPoint(origin + 3, 3));
    FIm90Label->move(plane + QPoint(3, origin + 3));
    FPhasorHelpLabel->move(plane + QPoint(4, side - 19));
    const int timeHeight = static_cast<int>(FTimeImage->ShownImageSize().height());
    FTimeHelpLabel->move(FTimeImage->pos() + QPoint(4, timeHeight - 19));
    // BuildImages calls this method before BuildEditPanel has made the panel, when the pointer is
    // still null. Later calls keep the panel in place even while it is hidden, so that showing it
    // needs no placing.
    if (FPhasorEditPanel) PlaceEditPanel();
}

void TPhasorsPage::PlaceEditPanel() {
    // Over the plane and a little beyond it, as tall as the plane unless the editor needs more.
    const QRect plane = FPhasorImage->geometry();
    // The hint comes from the panel's layout, which adds up the least sizes of the table and the
    // edit group with their margins.
    const QSize least = FPhasorEditPanel->minimumSizeHint();
    // QRect::right() is the last pixel inside, left + width - 1. With a plane at x 8 that is 300
    // wide, right() is 307, left becomes 1 and the width 307 + 8 - 1 = 314: the panel covers x 1
    // to 314, which is 7 pixels beyond the plane on each side. The limit of 0 keeps the panel from
    // starting outside the page.
    const int left = std::max(0, plane.left() - 7);
    FPhasorEditPanel->setGeometry(left, plane.top(),
                                  std::max(plane.right() + 8 - left, least.width()),
                                  std::max(plane.height() + 1, least.height()));
}

void TPhasorsPage::BuildEditPanel() {
    // The panel is a child of the page but is never added to its layout; it floats over the plane
    // at the geometry PlaceEditPanel gives it.
    FPhasorEditPanel = new QFrame(this);
    FPhasorEditPanel->setObjectName(QStringLiteral("PhasorEditPanel"));
    FPhasorEditPanel->setFrameShape(QFrame::Panel);
    // Without a fill the plane would show through the gaps around the table and the edits.
    FPhasorEditPanel->setAutoFillBackground(true);

    FPhasorGridView = new QTableView(FPhasorEditPanel);
    FPhasorGridView->setObjectName(QStringLiteral("PhasorGrid"));
    FPhasorGridView->setAccessibleName(QStringLiteral("PhasorGrid"));
    // The model belongs to the workbench, and the view only refers to it. ConnectControls depends
    // on this call having been made, because setModel gives the view a new selection model.
    FPhasorGridView->setModel(&FWorkbench->PhasorGrid());
    FPhasorGridView->verticalHeader()->hide();
    FPhasorGridView->verticalHeader()->setDefaultSectionSize(20);
    FPhasorGridView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 75 pixels a column, or what its heading needs in a larger font.
    const QHeaderView* header = FPhasorGridView->horizontalHeader();
    // Room for the style's margin on both sides of a heading, and 4 pixels more. With a margin of
    // 4 that is 12, so a heading 60 pixels wide stays at the 75 minimum, while one of 70 gets a
    // column of 82.
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    for (int col = 0; col < TPhasorGridTexts::ColCount; ++col) {
        const QString heading =
            FPhasorGridView->model()->headerData(col, Qt::Horizontal).toString();
        FPhasorGridView->setColumnWidth(
            col, std::max(75, header->fontMetrics().horizontalAdvance(heading) + headerMargins));
    }
    FPhasorGridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FPhasorGridView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing can be typed into the table itself; values are entered in the edit group below it.
    FPhasorGridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPhasorGridView->setShowGrid(true);
    // Room for the heading and two rows. The 20 is the row height set above, so the two must
    // change together; the result also enters the least height that PlaceEditPanel respects.
    FPhasorGridView->setMinimumHeight(FPhasorGridView->horizontalHeader()->sizeHint().height() +
                                      2 * 20);

    FEditPhasorGroup = new TPhasorEditPanel(*FWorkbench, FPhasorEditPanel);
    auto* layout = new QVBoxLayout(FPhasorEditPanel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // The table takes all spare height, and the edit group keeps its own.
    layout->addWidget(FPhasorGridView, 1);
    layout->addWidget(FEditPhasorGroup);
    // Hidden explicitly, so that showing the page does not show the panel with it.
    FPhasorEditPanel->hide();
}

void TPhasorsPage::BuildLists() {
    FWaveformLabel = new QLabel(QStringLiteral("Waveform:"), this);
    FWaveformComboBox = new QComboBox(this);
    FWaveformComboBox->setObjectName(QStringLiteral("WaveformComboBox"));
    // "Custom Phasors" must stay item 0: the constructor and LoadMeasuredPhasors select it by that
    // index.
    FWaveformComboBox->addItems(PresetItemTexts());
    FWaveformLabel->setBuddy(FWaveformComboBox);

    FHighestHarmonicLabel = new QLabel(QStringLiteral("Highest harmonic:"), this);
    FHighestHarmonicComboBox = new QComboBox(this);
    FHighestHarmonicComboBox->setObjectName(QStringLiteral("HighestHarmonicComboBox"));
    // Each item's index equals its harmonic number, from 0 to HarmonicCount - 1, so the handlers
    // can use the index as the harmonic.
    for (int k = 0; k < TPhasorWorkbench::HarmonicCount; ++k)
        FHighestHarmonicComboBox->addItem(QString::number(k));
    FHighestHarmonicLabel->setBuddy(FHighestHarmonicComboBox);

    FEditPhasorsBtn =
        Button(QStringLiteral("Show &Editor"), QStringLiteral("EditPhasorsBtn"), this);
    // Wide enough for "Hide &Editor" as well.
    FEditPhasorsBtn->setMinimumWidth(FEditPhasorsBtn->sizeHint().width() +
                                     fontMetrics().horizontalAdvance(QStringLiteral("Hide")) -
                                     fontMetrics().horizontalAdvance(QStringLiteral("Show")));
    FClearBtn = Button(QStringLiteral("&Clear"), QStringLiteral("ClearBtn"), this);
    FMeasuredScaleLabel = new QLabel(this);
    FMeasuredScaleLabel->setObjectName(QStringLiteral("MeasuredScaleLabel"));
    // The sample text reserves room for two digits before the point. BuildLayout makes the layout
    // ignore the label's own wish for width, so a longer text would be cut off instead of widening
    // the column.
    FMeasuredScaleLabel->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("scaled by 1 / 88.88 V")));
    FMeasuredScaleLabel->hide();
}

void TPhasorsPage::BuildOptions() {
    // Every box starts from the state its owner already holds: the drawing's options, the
    // workbench for the conjugate setting, the controller for repeat and sound. Page and model
    // therefore agree before the first click, and a changed default needs no change here.
    const TPhasorDrawOptions& initial = FDrawing->Options();
    FPhasorOptionsGroup = new QGroupBox(QStringLiteral("Phasor Options"), this);
    FRealValueCheckBox =
        CheckBox(QStringLiteral("Show Real &Value"), QStringLiteral("RealValueCheckBox"),
                 initial.RealValue, FPhasorOptionsGroup);
    FRotateComplexPlaneCheckBox = CheckBox(QStringLiteral("&Rotate Complex Plane 90°"),
                                           QStringLiteral("RotateComplexPlaneCheckBox"),
                                           initial.RotatePlane, FPhasorOptionsGroup);
    FTraceCheckBox = CheckBox(QStringLiteral("Leave Phasor &Trace"),
                              QStringLiteral("TraceCheckBox"), initial.Trace, FPhasorOptionsGroup);
    FConjugateCheckBox =
        CheckBox(QStringLiteral("Use Conjugate Phasors"), QStringLiteral("ConjugateCheckBox"),
                 FWorkbench->Conjugate(), FPhasorOptionsGroup);
    auto* phasorLayout = new QVBoxLayout(FPhasorOptionsGroup);
    for (QCheckBox* box :
         {FRealValueCheckBox, FRotateComplexPlaneCheckBox, FTraceCheckBox, FConjugateCheckBox})
        phasorLayout->addWidget(box);

    FTimeOptionsGroup = new QGroupBox(QStringLiteral("Time Options"), this);
    FTimeGridCheckBox = CheckBox(QStringLiteral("&Grid On"), QStringLiteral("TimeGridCheckBox"),
                                 initial.TimeGrid, FTimeOptionsGroup);
    FIdealWaveCheckBox = CheckBox(QStringLiteral("Ideal Wave"), QStringLiteral("IdealWaveCheckBox"),
                                  initial.IdealWave, FTimeOptionsGroup);
    FRepeatPlayCheckBox = CheckBox(QStringLiteral("Repeat"), QStringLiteral("RepeatPlayCheckBox"),
                                   FController->Repeat(), FTimeOptionsGroup);
    FSoundCheckBox = CheckBox(QStringLiteral("Sound On"), QStringLiteral("SoundCheckBox"),
                              FController->SoundOn(), FTimeOptionsGroup);
    auto* timeLayout = new QVBoxLayout(FTimeOptionsGroup);
    for (QCheckBox* box :
         {FTimeGridCheckBox, FIdealWaveCheckBox, FRepeatPlayCheckBox, FSoundCheckBox})
        timeLayout->addWidget(box);
}

void TPhasorsPage::BuildPlayControls() {
    FPlayBtn = Button(QStringLiteral("&Play"), QStringLiteral("PlayBtn"), this);
    FStopBtn = Button(QStringLiteral("&Stop"), QStringLiteral("StopBtn"), this);
    // The page opens with the animation stopped; from then on ShowPlayBtn decides which of the two
    // buttons is seen.
    FStopBtn->hide();
}

void TPhasorsPage::BuildLayout() {
    // The plane and the time plot side by side take every extra pixel, the plot twice as much as
    // the plane (their stretches are their design widths, so that at the page's design size each
    // has its design size); the lists and buttons go under the plane, the time step and the
    // options under the plot.
    auto* images = new QHBoxLayout;
    images->setSpacing(ColumnGap);
    images->addWidget(FPhasorImage, FPhasorImage->sizeHint().width());
    images->addWidget(FTimeImage, FTimeImage->sizeHint().width());

    auto* lists = new QGridLayout;
    lists->setVerticalSpacing(2);
    lists->addWidget(FWaveformLabel, 0, 0);
    lists->addWidget(FWaveformComboBox, 1, 0);
    lists->addWidget(FHighestHarmonicLabel, 0, 1);
    lists->addWidget(FHighestHarmonicComboBox, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FEditPhasorsBtn);
    buttons->addWidget(FClearBtn);
    buttons->addStretch(1);
    // The scale of a measured wave under the buttons: its place is kept while it is hidden, and
    // its text, never wider than its minimum, moves nothing.
    QSizePolicy scalePolicy = FMeasuredScaleLabel->sizePolicy();
    scalePolicy.setRetainSizeWhenHidden(true);
    scalePolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    FMeasuredScaleLabel->setSizePolicy(scalePolicy);
    auto* left = new QVBoxLayout;
    left->addLayout(lists);
    left->addLayout(buttons);
    left->addWidget(FMeasuredScaleLabel);
    // The stretch takes the spare height, which keeps the lists and buttons together at the top.
    left->addStretch(1);

    // "&Play" and "&Stop" share one place; the one shown is the one in front.
    for (QPushButton* button : {FPlayBtn, FStopBtn}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);  // the hidden one keeps the place too
        button->setSizePolicy(policy);
    }
    auto* play = new QGridLayout;
    play->addWidget(FPlayBtn, 0, 0);
    play->addWidget(FStopBtn, 0, 0);
    // The empty second row takes the spare height, so the buttons stay at the top, level with the
    // option groups.
    play->setRowStretch(1, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(FPhasorOptionsGroup);
    options->addWidget(FTimeOptionsGroup);
    options->addLayout(play);
    options->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(FTimeTrackBar);
    right->addLayout(options);
    right->addStretch(1);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(ColumnGap);
    controls->addLayout(left);
    // Spare width goes to the right column, and so to the slider; the left one keeps the width its
    // lists and buttons need.
    controls->addLayout(right, 1);

    // Created with the page as parent, this becomes the page's own layout. The labels over the
    // images and the editor panel stay out of it, because a layout would not let them overlap the
    // images.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    page->setSpacing(4);
    // The images alone have a stretch, so a taller window enlarges them and leaves the controls as
    // they are.
    page->addLayout(images, 1);
    page->addLayout(controls);
}

void TPhasorsPage::ConnectControls() {
    TPhasorController* c = FController.get();
    // valueChanged is emitted for changes made by the program too, which is why ShowTimeStep
    // blocks the slider's signals.
    connect(FTimeTrackBar, &QSlider::valueChanged, this, [c](int n) { c->TimeTrackBarChange(n); });
    // activated also fires when the user picks the item already shown, so a preset can be loaded
    // again after its phasors were edited. The scale text is hidden because it describes only a
    // measured wave.
    connect(FWaveformComboBox, &QComboBox::activated, this, [this, c](int index) {
        FMeasuredScaleLabel->hide();
        c->WaveformComboBoxChange(index);
    });
    connect(FHighestHarmonicComboBox, &QComboBox::activated, this,
            [c](int index) { c->HighestHarmonicComboBoxChange(index); });
    connect(FEditPhasorsBtn, &QPushButton::clicked, this, &TPhasorsPage::EditPhasorsBtnClick);
    connect(FClearBtn, &QPushButton::clicked, this, [this, c] {
        FMeasuredScaleLabel->hide();
        c->ClearBtnClick();
    });
    connect(FPlayBtn, &QPushButton::clicked, this, [c] { c->PlayBtnClick(); });
    connect(FStopBtn, &QPushButton::clicked, this, [c] { c->StopBtnClick(); });

    // The controller handles the new size first; PlaceImageLabels then reads the drawing's origin
    // and the view's size, and in the other order it could place the labels by the old origin.
    connect(FPhasorImage, &TImageView::spaceChanged, this, [this, c](QSize pixels) {
        c->PhasorImageResized(pixels);
        PlaceImageLabels();
    });
    connect(FTimeImage, &TImageView::spaceChanged, this, [this, c](QSize pixels) {
        c->TimeImageResized(pixels);
        PlaceImageLabels();
    });
    connect(FPhasorImage, &TImageView::mousePressed, c, &TPhasorController::PhasorImageMouseDown);
    connect(FPhasorImage, &TImageView::mouseMoved, c, &TPhasorController::PhasorImageMouseMove);
    connect(FTimeImage, &TImageView::mousePressed, c, &TPhasorController::TimeImageMouseDown);
    connect(FTimeImage, &TImageView::mouseMoved, c, &TPhasorController::TimeImageMouseMove);
    connect(FTimeImage, &TImageView::mouseReleased, c, &TPhasorController::TimeImageMouseUp);

    connect(c, &TPhasorController::helpLabelsShown, this, &TPhasorsPage::ShowHelpLabels);
    connect(c, &TPhasorController::playBtnShown, this, &TPhasorsPage::ShowPlayBtn);
    connect(c, &TPhasorController::timeStepShown, this, &TPhasorsPage::ShowTimeStep);
    connect(c, &TPhasorController::imagesChanged, this, &TPhasorsPage::ImagesChanged);
    // Signals connected to a signal: the texts of the controller and of the drawing leave through
    // the page's own, so a listener needs to know only the page.
    connect(c, &TPhasorController::statusTextChanged, this, &TPhasorsPage::statusTextChanged);
    connect(FDrawing.get(), &TPhasorDrawing::statusTextChanged, this,
            &TPhasorsPage::statusTextChanged);

    // The two connections from here form a circle: a row chosen in the view goes to the workbench,
    // and a row changed there comes back to the view. ShowGridRow ends it by doing nothing when
    // the view is already on that row.
    connect(FPhasorGridView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { GridViewRowChanged(current.row()); });
    connect(&FWorkbench->PhasorGrid(), &TPhasorGridTexts::currentRowChanged, this,
            &TPhasorsPage::ShowGridRow);

    // "Show Real Value", "Grid On" and "Ideal Wave" take effect at the next redraw.
    connect(FRealValueCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { FDrawing->Options().RealValue = on; });
    connect(FTimeGridCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { FDrawing->Options().TimeGrid = on; });
    connect(FIdealWaveCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { FDrawing->Options().IdealWave = on; });
    // Unlike the three options above, this one asks the controller for the current step again at
    // once, after the option is stored.
    connect(FTraceCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        FDrawing->Options().Trace = on;
        FController->TimeTrackBarChange(FController->Position());
    });
    connect(FRotateComplexPlaneCheckBox, &QCheckBox::toggled, this,
            &TPhasorsPage::RotateComplexPlaneCheckBoxClick);
    connect(FConjugateCheckBox, &QCheckBox::toggled, this,
            [c](bool on) { c->ConjugateCheckBoxClick(on); });
    connect(FRepeatPlayCheckBox, &QCheckBox::toggled, this,
            [c](bool on) { c->RepeatPlayCheckBoxClick(on); });
    connect(FSoundCheckBox, &QCheckBox::toggled, this, [c](bool on) { c->SoundCheckBoxClick(on); });
}

// The magnitudes are passed on as they come; volts is used only for the text, so the caller must
// have divided by it already.
void TPhasorsPage::LoadMeasuredPhasors(const std::array<std::pair<double, double>, 26>& phasors,
                                       double volts) {
    // This does not emit activated, so the handler that would load the preset and hide the scale
    // text does not run.
    FWaveformComboBox->setCurrentIndex(0);
    FController->LoadMeasuredPhasors(phasors);
    FMeasuredScaleLabel->setText(QStringLiteral("scaled by 1 / %1 V").arg(FormatFixed(volts, 2)));
    FMeasuredScaleLabel->show();
}

void TPhasorsPage::RotateComplexPlaneCheckBoxClick() {
    // The state is read from the box and not taken from the signal, so the method can also be
    // called directly.
    const bool rotated = FRotateComplexPlaneCheckBox->isChecked();
    FRe0Label->setVisible(!rotated);
    FIm0Label->setVisible(!rotated);
    FRe90Label->setVisible(rotated);
    FIm90Label->setVisible(rotated);
    // Stored before the controller is asked for the current step again, so that this step is
    // already shown with the new orientation.
    FDrawing->Options().RotatePlane = rotated;
    FController->TimeTrackBarChange(FController->Position());
}

void TPhasorsPage::EditPhasorsBtnClick() {
    if (FPhasorEditPanel->isVisible()) {
        // The caption names what the next click will do, so it changes together with the panel.
        FEditPhasorsBtn->setText(QStringLiteral("Show &Editor"));
        FPhasorEditPanel->hide();
    } else {
        FEditPhasorsBtn->setText(QStringLiteral("Hide &Editor"));
        FPhasorEditPanel->show();
        // Siblings created later, such as the lists, lie above the panel by default and would
        // cover it where it reaches beyond the plane.
        FPhasorEditPanel->raise();
        FWorkbench->SelectFirstPhasorRow();
    }
}

void TPhasorsPage::GridViewRowChanged(int viewRow) {
    // The row is -1 when the view loses its current row, for instance after a reset of the model,
    // and the workbench then keeps its own. Otherwise view row 3 is the workbench's row 4.
    if (viewRow >= 0) FWorkbench->SelectGridRow(viewRow + 1);
}

void TPhasorsPage::ShowGridRow(int row) {
    // The inverse of GridViewRowChanged: the workbench's row 1 is the view's row 0.
    const QModelIndex cell = FWorkbench->PhasorGrid().index(row - 1, 1);
    if (FPhasorGridView->currentIndex().row() == cell.row()) return;
    // The selection model knows nothing of the view's whole-row behaviour, so the flags must say
    // it; without them the current cell would move but the highlighted row would not.
    FPhasorGridView->selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TPhasorsPage::ShowHelpLabels(bool phasorHelp, bool timeHelp) {
    FPhasorHelpLabel->setVisible(phasorHelp);
    FTimeHelpLabel->setVisible(timeHelp);
}

void TPhasorsPage::ShowPlayBtn(bool play) {
    QPushButton* shown = play ? FPlayBtn : FStopBtn;
    QPushButton* hidden = play ? FStopBtn : FPlayBtn;
    // The one shown takes the focus of the one it replaces, which would otherwise pass it on
    // along the window's focus chain.
    shown->show();
    shown->raise();
    // Must come before hide(), which takes the focus away and would make hasFocus() false. If the
    // focus is on some other control, it stays there.
    if (hidden->hasFocus()) shown->setFocus(Qt::OtherFocusReason);
    hidden->hide();
}

void TPhasorsPage::ShowTimeStep(int n) {
    // Without the blocker, setValue would emit valueChanged and send the controller the step it
    // has just announced. The slider still redraws itself, since that does not depend on its
    // signals.
    const QSignalBlocker blocker(FTimeTrackBar);
    FTimeTrackBar->setValue(n);
}

void TPhasorsPage::ImagesChanged() {
    // update() only schedules a repaint, so several changes before the next pass of the event loop
    // cost one paint per image.
    FPhasorImage->update();
    FTimeImage->update();
}
