/*
 * Offers the time-per-division choice and shows what follows from it. A choice goes to TLiveScope
 * as a list index, and nothing is computed here: the resulting texts return through the
 * textsChanged signal, the rolling caption through the trigger control and the warning through the
 * frame rate object. The constructor selects the initial entry without applying it, so the owner
 * must call TimebaseTimePerDivComboBoxChange once after construction.
 */
#include "scope/ui/timebasepanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "scope/engine/triggercontrol.h"
#include "scope/livescope.h"

namespace {

// A null name marks a fixed caption. Labels whose text changes get a name, which also becomes
// their accessible description. The parent owns the label.
QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    if (name) {
        label->setObjectName(QLatin1String(name));
        label->setAccessibleDescription(QLatin1String(name));
    }
    return label;
}

}  // namespace

TTimebasePanel::TTimebasePanel(TLiveScope& scope, QWidget* parent)
    : QGroupBox(tr("Timebase"), parent),
      FScope(scope),
      FTimePerDivComboBox(new QComboBox(this)),
      FNbSamplesLabel(MakeLabel(QStringLiteral("---"), "NbSamplesLabel", this)),
      FSampleRateLabel(MakeLabel(QStringLiteral("---"), "SampleRateLabel", this)),
      FSamplePeriodLabel(MakeLabel(QStringLiteral("---"), "SamplePeriodLabel", this)),
      FTotalTimeLabel(MakeLabel(QStringLiteral("---"), "TotalTimeLabel", this)),
      FAutoRollLabel(MakeLabel(QString(), "AutoRollLabel", this)),
      FFrameRateWarningLabel(MakeLabel(QString(), "FrameRateWarningLabel", this)) {
    setObjectName("TimebaseGroupBox");
    auto* timeLabel = MakeLabel(tr("Time /div"), nullptr, this);
    timeLabel->setBuddy(FTimePerDivComboBox);
    FTimePerDivComboBox->setObjectName("TimebaseTimePerDivComboBox");
    // The position in TimePerDivItems is what ChangeTimebase receives, so the entries must keep
    // that order.
    for (const char* item : TimePerDivItems) FTimePerDivComboBox->addItem(QLatin1String(item));
    FTimePerDivComboBox->setMaxVisibleItems(10);
    FTimePerDivComboBox->setCurrentIndex(TLiveScope::InitialTimePerDivItem);
    FTotalTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = FAutoRollLabel->font();
    bold.setBold(true);
    FAutoRollLabel->setFont(bold);

    auto* grid = new QGridLayout;
    grid->addWidget(FNbSamplesLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(MakeLabel(tr("samples at"), nullptr, this), 0, 1);
    grid->addWidget(FSampleRateLabel, 0, 2);
    grid->addWidget(FSamplePeriodLabel, 1, 2);
    grid->addWidget(MakeLabel(tr("for"), nullptr, this), 2, 1);
    grid->addWidget(FTotalTimeLabel, 2, 2);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(timeLabel);
    layout->addWidget(FTimePerDivComboBox);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(FAutoRollLabel);
    // The warning wraps within the group's width; the group does not grow for it.
    FFrameRateWarningLabel->setWordWrap(true);
    // Ignored leaves the text's width out of the group's size hint. TScopePanel::FixSettingsWidth
    // takes the widest hint, so a long warning would otherwise widen the settings column.
    FFrameRateWarningLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addSpacing(12);
    layout->addWidget(FFrameRateWarningLabel);
    // Takes the spare height, which keeps the controls together at the top.
    layout->addStretch(1);

    connect(&FScope.Timebase(), &TScopeTimebase::textsChanged, this, &TTimebasePanel::ShowTexts);
    // The caption goes straight from the signal to the label. The label is blank until the first
    // signal after this connection.
    connect(&FScope.TriggerControl(), &TTriggerControl::autoRollCaptionChanged, FAutoRollLabel,
            &QLabel::setText);
    connect(FTimePerDivComboBox, &QComboBox::activated, this,
            &TTimebasePanel::TimebaseTimePerDivComboBoxChange);
    connect(&FScope.FrameRate(), &TFrameRate::changed, this, &TTimebasePanel::ShowFrameRate);
}

// The changed signal serves only as a notice; the text is fetched here. An empty text clears the
// warning.
void TTimebasePanel::ShowFrameRate() {
    FFrameRateWarningLabel->setText(FScope.FrameRate().WarningText());
}

// Also called directly at start-up, because setting the list's index from code does not emit
// activated.
void TTimebasePanel::TimebaseTimePerDivComboBoxChange() {
    FScope.ChangeTimebase(FTimePerDivComboBox->currentIndex());
}

// The texts arrive ready to show and replace the "---" placeholders.
void TTimebasePanel::ShowTexts(const TTimebaseTexts& texts) {
    FNbSamplesLabel->setText(texts.NbSamples);
    FSampleRateLabel->setText(texts.SampleRate);
    FSamplePeriodLabel->setText(texts.SamplePeriod);
    FTotalTimeLabel->setText(texts.TotalTime);
}
