/*
 * Passes the buttons' clicks to the scope's acquisition log and recorder, and shows the state
 * these report back through signals. A click on Start or Stop does not swap the buttons itself;
 * that waits for acquiringChanged, so the panel shows what the scope is doing and not what was
 * asked. Likewise Record arms the recorder with a file, and statusChanged later brings the text
 * and the button's state. Both file buttons ask for a name first and do nothing when it comes back
 * empty.
 */
#include "scope/ui/dataacquisitionpanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "board/linkdisplay.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "widgets/filedialogs.h"
#include "widgets/namedbutton.h"
#include "widgets/setenabledtree.h"

// The scope is kept by reference and must outlive the panel; the display is used here for its
// signals and not kept. BuildControls has to run first, since it creates the widgets that the
// connections name.
TDataAcquisitionPanel::TDataAcquisitionPanel(TLiveScope& scope, const TLinkDisplay& display,
                                             QWidget* parent)
    : QGroupBox(QStringLiteral("Data Acquisition"), parent), FScope(scope) {
    setObjectName(QStringLiteral("AcquisitionGroupBox"));
    BuildControls();

    connect(&display, &TLinkDisplay::linkGroupsEnabledChanged, this,
            [this](bool enabled) { SetEnabledTree(this, enabled); });
    connect(&display, &TLinkDisplay::acquireMemoCleared, FAcquireMemo, &QPlainTextEdit::clear);
    connect(&FScope.Acquisition(), &TAcquisitionState::acquiringChanged, this,
            &TDataAcquisitionPanel::ShowAcquisition);
    connect(&FScope.Recorder(), &TAcquisitionRecorder::statusChanged, this,
            &TDataAcquisitionPanel::ShowRecordStatus);
    connect(FStartBtn, &QPushButton::clicked, this,
            &TDataAcquisitionPanel::AcquisitionStartBtnClick);
    connect(FStopBtn, &QPushButton::clicked, this, &TDataAcquisitionPanel::AcquisitionStopBtnClick);
    connect(FSaveBtn, &QPushButton::clicked, this, &TDataAcquisitionPanel::SaveAcquisitionBtnClick);
    connect(FRecordBtn, &QPushButton::clicked, this, &TDataAcquisitionPanel::RecordBtnClick);
}

void TDataAcquisitionPanel::BuildControls() {
    FStartBtn = MakeNamedButton(QStringLiteral("Start"), "AcquisitionStartBtn",
                                QStringLiteral("Start acquiring data"), this);
    FStopBtn = MakeNamedButton(QStringLiteral("Stop"), "AcquisitionStopBtn",
                               QStringLiteral("Stop acquiring data"), this);
    // Matches the stopped state that ShowAcquisition(false) gives, so the panel starts with Start
    // alone in the shared place.
    FStopBtn->hide();
    FSaveBtn = MakeNamedButton(QStringLiteral("&Save"), "SaveAcquisitionBtn",
                               QStringLiteral("Save the data to a CSV file"), this);

    // Created after the buttons because later siblings are stacked above earlier ones, which lets
    // the memo cover them.
    FAcquireMemo = new QPlainTextEdit(this);
    FAcquireMemo->setObjectName(QStringLiteral("AcquireMemo"));
    FAcquireMemo->setAccessibleName(QStringLiteral("AcquireMemo"));
    FAcquireMemo->hide();

    FRecordBtn = MakeNamedButton(
        QStringLiteral("Record..."), "RecordBtn",
        QStringLiteral("Record every frame of the next acquisition to a CSV file"), this);
    FRecordLabel = new QLabel(this);
    FRecordLabel->setObjectName(QStringLiteral("RecordLabel"));
    FRecordLabel->setAccessibleDescription(QStringLiteral("Recording"));
    // Four lines: the recording's file name, its rows, its size and how it ended; the group
    // keeps its size whatever they say (a line too long for the panel is shortened with "...").
    FRecordLabel->setFixedHeight(4 * FRecordLabel->fontMetrics().lineSpacing());
    FRecordLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the width ignored, a long file name does not widen the panel. ShowRecordStatus relies
    // on this: it shortens lines to the label's width, which must not itself depend on the text.
    FRecordLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    // Start and Stop share one place, which the hidden one keeps too; the memo, when shown,
    // covers the buttons.
    for (QPushButton* button : {FStartBtn, FStopBtn}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(FStartBtn, 0, 0);
    layout->addWidget(FStopBtn, 0, 0);
    layout->addWidget(FSaveBtn, 1, 0);
    layout->addWidget(FAcquireMemo, 0, 0, 2, 1);
    layout->addWidget(FRecordBtn, 2, 0);
    layout->addWidget(FRecordLabel, 3, 0);
}

void TDataAcquisitionPanel::AcquisitionStartBtnClick() { FScope.Log().Start(); }

void TDataAcquisitionPanel::AcquisitionStopBtnClick() { FScope.Log().Stop(); }

// A chooser set through SetSaveFileChooser takes the place of the dialog; both return an empty
// name for a cancelled choice.
void TDataAcquisitionPanel::SaveAcquisitionBtnClick() {
    const QString fileName =
        FChooseSave ? FChooseSave()
                    : ChooseSaveFile(window(), {QStringLiteral("Save As"),
                                                QStringLiteral("Comma Separated Variables (*.csv)"),
                                                QStringLiteral("csv"), QStringLiteral("scope")});
    if (fileName.isEmpty()) return;
    FScope.Log().SaveCsv(fileName);
}

void TDataAcquisitionPanel::RecordBtnClick() {
    TAcquisitionRecorder& recorder = FScope.Recorder();
    // Checked before the dialog opens, so the user is not asked for a file while one is being
    // written. The disabled button does not cover direct calls of this public method.
    if (recorder.Recording()) return;
    const QString fileName =
        FChooseRecord
            ? FChooseRecord()
            : ChooseSaveFile(window(), {QStringLiteral("Record To"),
                                        QStringLiteral("Comma Separated Variables (*.csv)"),
                                        QStringLiteral("csv"), QStringLiteral("recording")});
    if (fileName.isEmpty()) return;
    recorder.Arm(fileName);
}

// Exactly one of Start and Stop is visible after this, as they lie in the same grid cell.
void TDataAcquisitionPanel::ShowAcquisition(bool acquiring) {
    FStartBtn->setVisible(!acquiring);
    FStopBtn->setVisible(acquiring);
    FSaveBtn->setEnabled(!acquiring);
}

void TDataAcquisitionPanel::ShowRecordStatus(const QString& text) {
    // Each line within the label's width; the whole text in its tooltip.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Lines are shortened one by one because elidedText works on a single line. Cutting in the
    // middle keeps both ends, so a long file name still shows its beginning and its extension.
    for (QString& line : lines)
        line = FRecordLabel->fontMetrics().elidedText(line, Qt::ElideMiddle, FRecordLabel->width());
    FRecordLabel->setText(lines.join(QLatin1Char('\n')));
    FRecordLabel->setToolTip(text);
    FRecordLabel->setAccessibleName(text);
    // The state is asked for here and not carried by the signal, so the recorder must have updated
    // Recording() before it emits statusChanged.
    FRecordBtn->setEnabled(!FScope.Recorder().Recording());
}
