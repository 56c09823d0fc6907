/*
 * Fills the sweep's frequency and period controls from a TSweepSettings and reads them back. Show
 * and Apply share one convention: a PointCount above 0 is a total, 0 leaves the count to
 * PointsPerDecade, and a linear scale goes with a total. The constructor fills the controls
 * through Show before it connects changed; a later Show emits changed for each control whose value
 * it alters. The combo boxes are read by index, so their items must stay in the order of
 * TPointsKind and TSpacing.
 */
#include "response/ui/sweeprangepanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

#include "widgets/labelledrow.h"

namespace {

QDoubleSpinBox* MakeHzEdit(const char* name, double value, QWidget* parent) {
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // The range goes in before the value: a new double spin box spans 0 to 99.99 and would clamp a
    // stop of 100 Hz to 99.99.
    edit->setRange(SweepMinHz, SweepMaxHz);
    edit->setDecimals(2);
    edit->setSuffix(QStringLiteral(" Hz"));
    edit->setValue(value);
    return edit;
}

QSpinBox* MakeCountEdit(const char* name, int lowest, int highest, int value, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(lowest, highest);
    edit->setValue(value);
    return edit;
}

}  // namespace

TSweepRangePanel::TSweepRangePanel(QWidget* parent) : QGroupBox(QStringLiteral("Sweep"), parent) {
    setObjectName(QStringLiteral("SweepRangeGroupBox"));
    FStart = MakeHzEdit("StartEdit", SweepMinHz, this);
    FStop = MakeHzEdit("StopEdit", SweepMaxHz, this);
    FPoints = MakeCountEdit("PointsEdit", 1, 1000, 10, this);
    FPointsKind = new QComboBox(this);
    FPointsKind->setObjectName(QStringLiteral("PointsKindComboBox"));
    FPointsKind->addItems({QStringLiteral("per decade"), QStringLiteral("in all")});
    FPointsKind->setAccessibleName(QStringLiteral("Points counted"));
    FSpacing = new QComboBox(this);
    FSpacing->setObjectName(QStringLiteral("SpacingComboBox"));
    FSpacing->addItems({QStringLiteral("Log"), QStringLiteral("Linear")});
    FSettling = MakeCountEdit("SettlingEdit", 0, 100, 1, this);
    FMeasured = MakeCountEdit("MeasuredEdit", 1, 100, 3, this);

    auto* grid = new QGridLayout(this);
    AddLabelledRow(*grid, 0, QStringLiteral("St&art"), FStart);
    AddLabelledRow(*grid, 1, QStringLiteral("St&op"), FStop);
    AddLabelledRow(*grid, 2, QStringLiteral("&Points"), FPoints);
    grid->addWidget(FPointsKind, 2, 2);
    AddLabelledRow(*grid, 3, QStringLiteral("Spa&cing"), FSpacing);
    AddLabelledRow(*grid, 4, QStringLiteral("S&ettling periods"), FSettling);
    AddLabelledRow(*grid, 5, QStringLiteral("&Measured periods"), FMeasured);
    grid->setColumnStretch(3, 1);

    // A count in all makes sense on either scale; per decade only on the log one.
    connect(FPointsKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
        // This handler is connected before changed, so listeners told of the new kind find the
        // spacing already on Log. Moving it from Linear emits changed as well, so that one choice
        // is announced twice.
        if (kind == pkPerDecade) FSpacing->setCurrentIndex(spLog);
        FSpacing->setEnabled(kind == pkInAll);
    });
    Show(TSweepSettings());
    for (QDoubleSpinBox* edit : {FStart, FStop})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &TSweepRangePanel::changed);
    for (QSpinBox* edit : {FPoints, FSettling, FMeasured})
        connect(edit, &QSpinBox::valueChanged, this, &TSweepRangePanel::changed);
    for (QComboBox* box : {FPointsKind, FSpacing})
        connect(box, &QComboBox::currentIndexChanged, this, &TSweepRangePanel::changed);
}

void TSweepRangePanel::Show(const TSweepSettings& settings) {
    FStart->setValue(settings.StartHz);
    FStop->setValue(settings.StopHz);
    // Linear settings with a PointCount of 0 also count as a total, and are shown with the 2
    // points that std::max gives below.
    const bool inAll = settings.PointCount > 0 || !settings.Logarithmic;
    FPointsKind->setCurrentIndex(inAll ? pkInAll : pkPerDecade);
    FSpacing->setCurrentIndex(settings.Logarithmic ? spLog : spLinear);
    // Repeated here because the handler runs only when the index really changes, which it need not
    // do on this call.
    FSpacing->setEnabled(inAll);
    FPoints->setValue(inAll ? std::max(2, settings.PointCount) : settings.PointsPerDecade);
    FSettling->setValue(settings.SettlingPeriods);
    FMeasured->setValue(settings.MeasuredPeriods);
}

void TSweepRangePanel::Apply(TSweepSettings& settings) const {
    settings.StartHz = FStart->value();
    settings.StopHz = FStop->value();
    const bool inAll = FPointsKind->currentIndex() == pkInAll;
    // Per decade with 10 gives Logarithmic true, PointCount 0 and PointsPerDecade 10. In all with
    // Linear and 50 gives false and 50, and PointsPerDecade keeps what the caller had.
    settings.Logarithmic = !inAll || FSpacing->currentIndex() == spLog;
    settings.PointCount = inAll ? FPoints->value() : 0;
    if (!inAll) settings.PointsPerDecade = FPoints->value();
    settings.SettlingPeriods = FSettling->value();
    settings.MeasuredPeriods = FMeasured->value();
}
