#include "phasorspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>

#include "imageview.h"
#include "phasordrawing.h"
#include "phasorpresets.h"
#include "phasorworkbench.h"

namespace {

// The axis labels over the phasor plane: white background, placed by their top left corner.
QLabel* AxisLabel(const QString& text, const QString& name, QPoint at, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->adjustSize();
    label->move(at);
    return label;
}

QCheckBox* CheckBox(const QString& caption, const QString& name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

}  // namespace

PhasorsPage::PhasorsPage(StatusTextFn statusText, QWidget* parent)
    : QWidget(parent),
      FWorkbench(std::make_unique<TPhasorWorkbench>()),
      FDrawing(std::make_unique<TPhasorDrawing>(*FWorkbench, std::move(statusText))) {
    setObjectName(QStringLiteral("PhasorsTab"));
    setMinimumSize(790, 424);
    BuildImages();
    BuildEditPanel();
    BuildLists();
    BuildOptions();
    ConnectOptions();

    FWorkbench->SetCommitHook([this] { TimeTrackBarChange(); });

    // Start-up: highest harmonic 25 and "Custom Phasors" selected without change events, then
    // the preset is loaded at step 0 and drawn; the table shows harmonic 0.
    FHighestHarmonicComboBox->setCurrentIndex(TPhasorWorkbench::HarmonicCount - 1);
    FWaveformComboBox->setCurrentIndex(0);
    FTimeTrackBar->setValue(0);
    WaveformComboBoxChange();
    ShowGridRow(FWorkbench->PhasorGrid().Row());
}

PhasorsPage::~PhasorsPage() = default;

const TPhasorGridTexts& PhasorsPage::PhasorGrid() const { return FWorkbench->PhasorGrid(); }

void PhasorsPage::BuildImages() {
    FPhasorImage = new TImageView(FDrawing->PhasorImage(), QStringLiteral("PhasorImage"), this);
    FPhasorImage->move(8, 8);
    FTimeImage = new TImageView(FDrawing->TimeImage(), QStringLiteral("TimeImage"), this);
    FTimeImage->move(268, 8);
    FRe0Label = AxisLabel(QStringLiteral("Re"), QStringLiteral("Re0Label"), {242, 136}, this);
    FIm0Label = AxisLabel(QStringLiteral("Im"), QStringLiteral("Im0Label"), {136, 11}, this);
    FRe90Label = AxisLabel(QStringLiteral("Re"), QStringLiteral("Re90Label"), {136, 11}, this);
    FIm90Label = AxisLabel(QStringLiteral("Im"), QStringLiteral("Im90Label"), {11, 136}, this);
    FRe90Label->hide();
    FIm90Label->hide();

    FTimeTrackBar = new QSlider(Qt::Horizontal, this);
    FTimeTrackBar->setObjectName(QStringLiteral("TimeTrackBar"));
    FTimeTrackBar->setAccessibleName(QStringLiteral("TimeTrackBar"));
    FTimeTrackBar->setRange(0, TPhasorWorkbench::TimeStepCount - 1);
    FTimeTrackBar->setPageStep(51);
    FTimeTrackBar->setTickPosition(QSlider::NoTicks);
    FTimeTrackBar->setGeometry(262, 264, 524, 24);
    connect(FTimeTrackBar, &QSlider::valueChanged, this, &PhasorsPage::TimeTrackBarChange);
}

void PhasorsPage::BuildEditPanel() {
    FPhasorEditPanel = new QFrame(this);
    FPhasorEditPanel->setObjectName(QStringLiteral("PhasorEditPanel"));
    FPhasorEditPanel->setFrameShape(QFrame::Panel);
    FPhasorEditPanel->setAutoFillBackground(true);
    FPhasorEditPanel->setGeometry(1, 8, 265, 252);

    FPhasorGridView = new QTableView(FPhasorEditPanel);
    FPhasorGridView->setObjectName(QStringLiteral("PhasorGrid"));
    FPhasorGridView->setAccessibleName(QStringLiteral("PhasorGrid"));
    FPhasorGridView->setModel(&FWorkbench->PhasorGrid());
    FPhasorGridView->verticalHeader()->hide();
    FPhasorGridView->verticalHeader()->setDefaultSectionSize(20);
    FPhasorGridView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int col = 0; col < TPhasorGridTexts::ColCount; ++col)
        FPhasorGridView->setColumnWidth(col, 75);
    FPhasorGridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FPhasorGridView->setSelectionMode(QAbstractItemView::SingleSelection);
    FPhasorGridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPhasorGridView->setShowGrid(true);
    FPhasorGridView->setGeometry(4, 4, 257, 150);
    connect(FPhasorGridView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { GridViewRowChanged(current.row()); });
    connect(&FWorkbench->PhasorGrid(), &TPhasorGridTexts::currentRowChanged, this,
            &PhasorsPage::ShowGridRow);
    FPhasorEditPanel->hide();
}

void PhasorsPage::BuildLists() {
    auto* waveformLabel = new QLabel(QStringLiteral("Waveform:"), this);
    waveformLabel->move(8, 268);
    FWaveformComboBox = new QComboBox(this);
    FWaveformComboBox->setObjectName(QStringLiteral("WaveformComboBox"));
    FWaveformComboBox->addItems(PresetItemTexts());
    FWaveformComboBox->setGeometry(8, 284, 130, 24);
    waveformLabel->setBuddy(FWaveformComboBox);
    connect(FWaveformComboBox, &QComboBox::activated, this, &PhasorsPage::WaveformComboBoxChange);

    auto* highestLabel = new QLabel(QStringLiteral("Highest harmonic:"), this);
    highestLabel->move(146, 268);
    FHighestHarmonicComboBox = new QComboBox(this);
    FHighestHarmonicComboBox->setObjectName(QStringLiteral("HighestHarmonicComboBox"));
    for (int k = 0; k < TPhasorWorkbench::HarmonicCount; ++k)
        FHighestHarmonicComboBox->addItem(QString::number(k));
    FHighestHarmonicComboBox->setGeometry(146, 284, 100, 24);
    highestLabel->setBuddy(FHighestHarmonicComboBox);
    connect(FHighestHarmonicComboBox, &QComboBox::activated, this,
            &PhasorsPage::HighestHarmonicComboBoxChange);

    FEditPhasorsBtn = new QPushButton(QStringLiteral("Show &Editor"), this);
    FEditPhasorsBtn->setObjectName(QStringLiteral("EditPhasorsBtn"));
    FEditPhasorsBtn->setGeometry(8, 318, 100, 26);
    connect(FEditPhasorsBtn, &QPushButton::clicked, this, &PhasorsPage::EditPhasorsBtnClick);
}

void PhasorsPage::BuildOptions() {
    const TPhasorDrawOptions& initial = FDrawing->Options();
    FPhasorOptionsGroup = new QGroupBox(QStringLiteral("Phasor Options"), this);
    FPhasorOptionsGroup->setGeometry(268, 296, 240, 120);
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
    FTimeOptionsGroup->setGeometry(516, 296, 150, 120);
    FTimeGridCheckBox = CheckBox(QStringLiteral("&Grid On"), QStringLiteral("TimeGridCheckBox"),
                                 initial.TimeGrid, FTimeOptionsGroup);
    FIdealWaveCheckBox = CheckBox(QStringLiteral("Ideal Wave"), QStringLiteral("IdealWaveCheckBox"),
                                  initial.IdealWave, FTimeOptionsGroup);
    auto* timeLayout = new QVBoxLayout(FTimeOptionsGroup);
    timeLayout->addWidget(FTimeGridCheckBox);
    timeLayout->addWidget(FIdealWaveCheckBox);
    timeLayout->addStretch();
}

void PhasorsPage::ConnectOptions() {
    // "Show Real Value", "Grid On" and "Ideal Wave" take effect at the next redraw.
    connect(FRealValueCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { FDrawing->Options().RealValue = on; });
    connect(FTimeGridCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { FDrawing->Options().TimeGrid = on; });
    connect(FIdealWaveCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { FDrawing->Options().IdealWave = on; });
    connect(FTraceCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        FDrawing->Options().Trace = on;
        TimeTrackBarChange();
    });
    connect(FRotateComplexPlaneCheckBox, &QCheckBox::toggled, this,
            &PhasorsPage::RotateComplexPlaneCheckBoxClick);
    connect(FConjugateCheckBox, &QCheckBox::toggled, this, &PhasorsPage::ConjugateCheckBoxClick);
}

void PhasorsPage::TimeTrackBarChange() {
    FDrawing->TimeTrackBarChange(FTimeTrackBar->value());
    FPhasorImage->update();
    FTimeImage->update();
}

void PhasorsPage::ResetWorkbench() {
    FWorkbench->ClearPhasors();
    FWorkbench->ClearTimeValues();
}

void PhasorsPage::WaveformComboBoxChange() {
    ResetWorkbench();
    LoadPreset(*FWorkbench, FWaveformComboBox->currentIndex());
    FWorkbench->SelectFirstPhasorRow();
    TimeTrackBarChange();
}

void PhasorsPage::HighestHarmonicComboBoxChange() {
    FWorkbench->SetHighestHarmonic(FHighestHarmonicComboBox->currentIndex());
    TimeTrackBarChange();
}

void PhasorsPage::RotateComplexPlaneCheckBoxClick() {
    const bool rotated = FRotateComplexPlaneCheckBox->isChecked();
    FRe0Label->setVisible(!rotated);
    FIm0Label->setVisible(!rotated);
    FRe90Label->setVisible(rotated);
    FIm90Label->setVisible(rotated);
    FDrawing->Options().RotatePlane = rotated;
    TimeTrackBarChange();
}

void PhasorsPage::ConjugateCheckBoxClick() {
    // The records of harmonics 1..25 hold half the amplitude while conjugates are shown; the
    // texts and the waveform stay as they are.
    const bool conjugate = FConjugateCheckBox->isChecked();
    FWorkbench->SetConjugate(conjugate);
    FWorkbench->ScaleHarmonics(conjugate ? 0.5 : 2.0);
    TimeTrackBarChange();
}

void PhasorsPage::EditPhasorsBtnClick() {
    if (FPhasorEditPanel->isVisible()) {
        FEditPhasorsBtn->setText(QStringLiteral("Show &Editor"));
        FPhasorEditPanel->hide();
    } else {
        FEditPhasorsBtn->setText(QStringLiteral("Hide &Editor"));
        FPhasorEditPanel->show();
        FPhasorEditPanel->raise();
        FWorkbench->SelectFirstPhasorRow();
    }
}

void PhasorsPage::GridViewRowChanged(int viewRow) {
    if (viewRow >= 0) FWorkbench->SelectGridRow(viewRow + 1);
}

void PhasorsPage::ShowGridRow(int row) {
    const QModelIndex cell = FWorkbench->PhasorGrid().index(row - 1, 1);
    if (FPhasorGridView->currentIndex().row() == cell.row()) return;
    FPhasorGridView->selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
