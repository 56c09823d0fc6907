/*
 * Builds the acquisition group once, in the constructor, and then lets the link display drive it
 * through two signals. The buttons, memo and label are children of the panel, so Qt deletes them
 * with it. Button clicks are not handled here, and the object names let other code find the
 * widgets.
 */
#include "board/ui/dataacquisitionpanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "board/linkdisplay.h"
#include "widgets/setenabledtree.h"

namespace {

QPushButton* MakeButton(const QString& caption, const char* name, const QString& hint,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}

}  // namespace

TDataAcquisitionPanel::TDataAcquisitionPanel(const TLinkDisplay& display, QWidget* parent)
    : QGroupBox(QStringLiteral("Data Acquisition"), parent) {
    setObjectName(QStringLiteral("AcquisitionGroupBox"));

    FStartBtn = MakeButton(QStringLiteral("Start"), "AcquisitionStartBtn",
                           QStringLiteral("Start acquiring data"), this);
    FStopBtn = MakeButton(QStringLiteral("Stop"), "AcquisitionStopBtn",
                          QStringLiteral("Stop acquiring data"), this);
    // An explicit hide is needed: a child that was never hidden appears together with its parent.
    FStopBtn->hide();
    FSaveBtn = MakeButton(QStringLiteral("&Save"), "SaveAcquisitionBtn",
                          QStringLiteral("Save the data to a CSV file"), this);

    FAcquireMemo = new QPlainTextEdit(this);
    FAcquireMemo->setObjectName(QStringLiteral("AcquireMemo"));
    FAcquireMemo->setAccessibleName(QStringLiteral("AcquireMemo"));
    FAcquireMemo->hide();

    FRecordBtn = MakeButton(
        QStringLiteral("Record..."), "RecordBtn",
        QStringLiteral("Record every frame of the next acquisition to a CSV file"), this);
    FRecordLabel = new QLabel(this);
    FRecordLabel->setObjectName(QStringLiteral("RecordLabel"));
    FRecordLabel->setAccessibleDescription(QStringLiteral("Recording"));
    // Four lines: the recording's file name, its rows, its size and how it ended; the group
    // keeps its size whatever they say (a line too long for the panel is shortened with "...").
    FRecordLabel->setFixedHeight(4 * FRecordLabel->fontMetrics().lineSpacing());
    FRecordLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ignored makes the layout disregard the text's width, so a long file name cannot widen the
    // panel.
    FRecordLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    // Start and Stop share one place, which the hidden one keeps too; the memo, when shown,
    // covers the buttons.
    for (QPushButton* button : {FStartBtn, FStopBtn}) {
        // sizePolicy returns a copy, so the change takes effect only once it is set back on the
        // button.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(FStartBtn, 0, 0);
    layout->addWidget(FStopBtn, 0, 0);
    layout->addWidget(FSaveBtn, 1, 0);
    // Spans the two button rows. The memo was created after Start, Stop and Save, so it is stacked
    // above them; creating it earlier would put it behind the buttons.
    layout->addWidget(FAcquireMemo, 0, 0, 2, 1);
    layout->addWidget(FRecordBtn, 2, 0);
    layout->addWidget(FRecordLabel, 3, 0);

    // The panel is the context of this connection, so it ends with the panel and the lambda cannot
    // run on a deleted one. Until the first signal arrives the group keeps Qt's default, enabled.
    connect(&display, &TLinkDisplay::linkGroupsEnabledChanged, this,
            [this](bool enabled) { SetEnabledTree(this, enabled); });
    // Empties the text only; whether the memo is visible does not change.
    connect(&display, &TLinkDisplay::acquireMemoCleared, FAcquireMemo, &QPlainTextEdit::clear);
}
