/*
 * Collects receive results in a model and brings them in batches to the view and, while a capture
 * runs, to its file. AddReceivedRow stores a row and starts a single-shot timer; ListPendingRows
 * publishes what was stored, appends it to the capture and scrolls once. Clearing, dumping,
 * starting or ending a capture, losing the board and destruction call ListPendingRows before they
 * act, so they work on a complete list. FCapturedRows marks how far the list has been dealt with,
 * and ShowCaptureState turns the capture's state into the button's caption and the label's text.
 */
#include "monitor/ui/receivedpacketspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "monitor/packetcapture.h"
#include "monitor/parameteritemtext.h"
#include "monitor/ui/csvfiledialog.h"
#include "monitor/ui/packetlistview.h"
#include "widgets/textroom.h"

namespace {

const QString CaptureCaption = QStringLiteral("Capture...");
const QString StopCaptureCaption = QStringLiteral("Stop capture");

// "capture.csv: 15 rows written".
QString CaptureText(const QString& file, const QString& state) {
    return file + QStringLiteral(": ") + state;
}

}  // namespace

TReceivedPacketsPanel::TReceivedPacketsPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Received Packets"), parent),
      FModel(std::make_unique<TPacketListModel>()),
      FCapture(std::make_unique<TPacketCapture>()) {
    setObjectName(QStringLiteral("ReceivedGroupBox"));
    FListTimer.setSingleShot(true);
    connect(&FListTimer, &QTimer::timeout, this, &TReceivedPacketsPanel::ListPendingRows);
    auto* grid = new QGridLayout(this);

    FPacketList = new TPacketListView(this);
    // The view does not own the model; FModel does, which is why the destructor has to detach it.
    FPacketList->setModel(FModel.get());
    grid->addWidget(FPacketList, 0, 0, 1, 4);

    FReceiveEnableCheckBox = new QCheckBox(QStringLiteral("Receive Enable"), this);
    FReceiveEnableCheckBox->setObjectName(QStringLiteral("ReceiveEnableCheckBox"));
    FClearCommsBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton),
                                     QStringLiteral("&Clear"), this);
    FClearCommsBtn->setObjectName(QStringLiteral("ClearCommsBtn"));
    FDumpBtn = new QPushButton(QStringLiteral("Dump"), this);
    FDumpBtn->setObjectName(QStringLiteral("DumpBtn"));
    grid->addWidget(FReceiveEnableCheckBox, 1, 0);
    grid->addWidget(FClearCommsBtn, 1, 2);
    grid->addWidget(FDumpBtn, 1, 3);

    FPacketCommandFilterComboBox = new QComboBox(this);
    FPacketCommandFilterComboBox->setObjectName(QStringLiteral("PacketCommandFilterComboBox"));
    // Settings casts the selected index to TCommandFilter, so the order of these items must match
    // that type's values.
    FPacketCommandFilterComboBox->addItems(
        {QStringLiteral("All packets"), QStringLiteral("Analog Input"),
         QStringLiteral("Analog Output"), QStringLiteral("Control"), QStringLiteral("Wave")});
    FPacketParameter1FilterComboBox = new QComboBox(this);
    FPacketParameter1FilterComboBox->setObjectName(
        QStringLiteral("PacketParameter1FilterComboBox"));
    FPacketParameter1FilterComboBox->setAccessibleName(
        QStringLiteral("PacketParameter1FilterComboBox"));
    // This entry takes index 0, so a parameter's index in the box is one more than its place in
    // ParameterItemTexts.
    FPacketParameter1FilterComboBox->addItem(QStringLiteral("All parameters"));
    FPacketParameter1FilterComboBox->addItems(ParameterItemTexts());
    FPacketParameter1FilterComboBox->setMaxVisibleItems(16);
    auto* filterLabel = new QLabel(QStringLiteral("Filters:"), this);
    filterLabel->setObjectName(QStringLiteral("PacketFilterLabel"));
    filterLabel->setBuddy(FPacketCommandFilterComboBox);
    grid->addWidget(filterLabel, 2, 0);
    grid->addWidget(FPacketCommandFilterComboBox, 2, 1);
    grid->addWidget(FPacketParameter1FilterComboBox, 2, 2, 1, 2);

    FPacketDisplayFormatComboBox = new QComboBox(this);
    FPacketDisplayFormatComboBox->setObjectName(QStringLiteral("PacketDisplayFormatComboBox"));
    // The order must match TDisplayFormat, to which Settings casts the index.
    FPacketDisplayFormatComboBox->addItems({QStringLiteral("All"), QStringLiteral("Hex"),
                                            QStringLiteral("Decimal"), QStringLiteral("ASCII")});
    auto* formatLabel = new QLabel(QStringLiteral("Display Format"), this);
    formatLabel->setObjectName(QStringLiteral("DisplayFormatLabel"));
    formatLabel->setBuddy(FPacketDisplayFormatComboBox);
    FShowTimeCheckBox = new QCheckBox(QStringLiteral("Show time"), this);
    FShowTimeCheckBox->setObjectName(QStringLiteral("ShowTimeCheckBox"));
    FCaptureBtn = new QPushButton(CaptureCaption, this);
    FCaptureBtn->setObjectName(QStringLiteral("CaptureBtn"));
    FCaptureBtn->setCheckable(true);
    ReserveTextRoom(*FCaptureBtn, {CaptureCaption, StopCaptureCaption});
    grid->addWidget(formatLabel, 3, 0);
    grid->addWidget(FPacketDisplayFormatComboBox, 3, 1);
    grid->addWidget(FShowTimeCheckBox, 3, 2);
    grid->addWidget(FCaptureBtn, 3, 3);

    FCaptureLabel = new QLabel(this);
    FCaptureLabel->setObjectName(QStringLiteral("CaptureLabel"));
    FCaptureLabel->setAccessibleDescription(QStringLiteral("Capture"));
    FCaptureLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Its place is kept before the first capture, and no file name changes its width: a long one
    // is shortened to the room there is.
    ReserveTextRoom(*FCaptureLabel,
                    {CaptureText(QStringLiteral("capture.csv"),
                                 QStringLiteral("board disconnected, 1000000 rows kept"))});
    QSizePolicy labelPolicy = FCaptureLabel->sizePolicy();
    labelPolicy.setRetainSizeWhenHidden(true);
    FCaptureLabel->setSizePolicy(labelPolicy);
    // The label's width decides how much of the file name fits, so eventFilter watches for its
    // resizing.
    FCaptureLabel->installEventFilter(this);
    FCaptureLabel->hide();
    grid->addWidget(FCaptureLabel, 4, 0, 1, 4);

    // The list alone takes the spare height; the rows of controls keep theirs.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(FReceiveEnableCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        // Each ticking starts the clock again, so row times count from the latest one.
        if (on) FEnabledClock.start();
    });
    connect(FShowTimeCheckBox, &QCheckBox::toggled, FModel.get(), &TPacketListModel::SetShowTime);
    connect(FClearCommsBtn, &QPushButton::clicked, this,
            &TReceivedPacketsPanel::ClearCommsBtnClick);
    connect(FDumpBtn, &QPushButton::clicked, this, &TReceivedPacketsPanel::DumpBtnClick);
    // clicked is not emitted by setChecked, so ShowCaptureState can set the button without
    // starting or ending a capture.
    connect(FCaptureBtn, &QPushButton::clicked, this, &TReceivedPacketsPanel::CaptureBtnClick);
    connect(FCapture.get(), &TPacketCapture::RowsWrittenChanged, this,
            &TReceivedPacketsPanel::ShowCaptureState);
    connect(FCapture.get(), &TPacketCapture::Stopped, this, [this] {
        // Taken before the label is written, since its text contains this time.
        FCaptureEnded = QTime::currentTime();
        ShowCaptureState();
    });
}

TReceivedPacketsPanel::~TReceivedPacketsPanel() {
    // The capture ends with the window; what was listed goes to the file first.
    ListPendingRows();
    // Keeps the handlers for the capture's signals from updating widgets while the panel is being
    // destroyed.
    FCapture->blockSignals(true);
    FCapture->Stop();
    // The model goes before the view's children; detach it first.
    FPacketList->setModel(nullptr);
}

TListSettings TReceivedPacketsPanel::Settings() const {
    TListSettings settings;
    // A box without a selection has index -1, which counts as its first item here and for the
    // format. The parameter index is passed on as it is.
    settings.CommandFilter =
        static_cast<TCommandFilter>(qMax(0, FPacketCommandFilterComboBox->currentIndex()));
    settings.Parameter1FilterIndex = FPacketParameter1FilterComboBox->currentIndex();
    settings.Format =
        static_cast<TDisplayFormat>(qMax(0, FPacketDisplayFormatComboBox->currentIndex()));
    return settings;
}

void TReceivedPacketsPanel::AddReceivedRow(TReceiveResult result, const TPacket& window) {
    if (!FReceiveEnableCheckBox->isChecked()) return;
    // The time is 0 if the clock was never started. As 32-bit milliseconds it wraps after about
    // 49.7 days.
    const auto timeMs =
        static_cast<uint32_t>(FEnabledClock.isValid() ? FEnabledClock.elapsed() : 0);
    // The filters and the format are read anew for each row, as they stand when it arrives.
    FModel->AddReceivedRow(result, window, Settings(), timeMs);
    // One row down per result, applied with the batch.
    ++FPendingScrollRows;
    // Only the first row of a batch starts the timer. Restarting it for each row would let a
    // steady stream put off the listing again and again.
    if (!FBatchQueued) {
        FBatchQueued = true;
        // A row after a quiet spell shows at once; a stream reaches the view a few times a
        // second, each time one insertion and one scroll.
        const qint64 since = FSinceListed.isValid() ? FSinceListed.elapsed() : ListIntervalMs;
        // Last listed 50 ms ago, the batch waits 150 ms; 300 ms ago, or never, it waits 0 and is
        // listed when the event loop next runs.
        FListTimer.start(int(std::max<qint64>(0, ListIntervalMs - since)));
    }
}

void TReceivedPacketsPanel::ListPendingRows() {
    // The buttons also call this directly, so a timer still running for the same batch must not
    // fire again.
    FListTimer.stop();
    FBatchQueued = false;
    FSinceListed.start();
    // The rows have to be published before they are counted, captured and scrolled to.
    FModel->PublishRows();
    const int count = FModel->Rows().Count();
    // If 40 rows were dealt with and 15 came since, this passes 40 and 55, and the next batch
    // begins at 55.
    if (FCapture->Active()) FCapture->Append(FModel->Rows(), FCapturedRows, count);
    // Moves on without a capture too, so that one started later begins with the rows that follow.
    FCapturedRows = count;
    // The count includes results the filters kept out; the scroll bar stops at its end.
    if (FPendingScrollRows > 0) FPacketList->ScrollDownRows(FPendingScrollRows);
    FPendingScrollRows = 0;
}

void TReceivedPacketsPanel::ClearCommsBtnClick() {
    // A running capture gets the waiting rows before the list is emptied.
    ListPendingRows();
    FModel->Clear();
    // The list begins at row 0 again; an old mark of 55 would point past the new rows.
    FCapturedRows = 0;
}

void TReceivedPacketsPanel::DumpBtnClick() {
    ListPendingRows();
    const QString fileName =
        FChooseDumpFile ? FChooseDumpFile() : ChooseCsvFile(window(), QStringLiteral("Save As"));
    if (fileName.isEmpty()) return;
    FModel->Dump(fileName);
}

void TReceivedPacketsPanel::CaptureBtnClick() {
    if (FCapture->Active()) {
        // Rows are appended only while the capture is active, so the last ones must be listed
        // before Stop.
        ListPendingRows();
        FCapture->Stop();
    } else {
        const QString fileName =
            FChooseCaptureFile
                ? FChooseCaptureFile()
                : ChooseCsvFile(window(), QStringLiteral("Capture As"), QStringLiteral("capture"));
        // Rows listed before the capture starts stay out of it.
        ListPendingRows();
        if (!fileName.isEmpty()) {
            // Without this, a capture ended by the button would still be labelled as cut off by an
            // earlier disconnection.
            FCaptureLost = false;
            FCapture->Start(fileName, FModel->ShowTime());
        }
    }
    // Needed after a cancelled dialog as well: the click has already checked the button, and this
    // unchecks it.
    ShowCaptureState();
}

QString TReceivedPacketsPanel::EndCaptureForLostBoard() {
    if (!FCapture->Active()) return {};
    ListPendingRows();
    // Set before Stop, because the handler of Stopped writes the label and reads this flag.
    FCaptureLost = true;
    FCapture->Stop();
    ShowCaptureState();
    // The file name and the row count are read after Stop, so the capture has to keep both until
    // the next start.
    return QStringLiteral("Capture ended, board disconnected: %1, %2 rows kept")
        .arg(QFileInfo(FCapture->FileName()).fileName())
        .arg(FCapture->RowsWritten());
}

void TReceivedPacketsPanel::ShowCaptureState() {
    const bool active = FCapture->Active();
    FCaptureBtn->setChecked(active);
    FCaptureBtn->setText(active ? StopCaptureCaption : CaptureCaption);
    // Before the first capture there is no file to name, and the label stays hidden.
    if (FCapture->FileName().isEmpty()) return;
    const int64_t rows = FCapture->RowsWritten();
    // For 15 rows the text is "15 rows written" while running, then "board disconnected, 15 rows
    // kept" or, for example, "ended 14:05:09, 15 rows".
    if (active)
        FCaptureState = QStringLiteral("%1 rows written").arg(rows);
    else if (FCaptureLost)
        FCaptureState = QStringLiteral("board disconnected, %1 rows kept").arg(rows);
    else
        FCaptureState = QStringLiteral("ended %1, %2 rows")
                            .arg(FCaptureEnded.toString(QStringLiteral("HH:mm:ss")))
                            .arg(rows);
    ShowCaptureLabel();
    // The label shows only the file's name, possibly shortened; the tooltip has the whole path.
    FCaptureLabel->setToolTip(QDir::toNativeSeparators(FCapture->FileName()));
    FCaptureLabel->show();
}

void TReceivedPacketsPanel::ShowCaptureLabel() {
    // The label can be resized before any capture has given it a text.
    if (FCaptureState.isEmpty()) return;
    // The file's name is shortened, in its middle, to what the rest of the text leaves of the
    // label's width.
    const QString file = QFileInfo(FCapture->FileName()).fileName();
    const QString whole = CaptureText(file, FCaptureState);
    const QFontMetrics metrics = FCaptureLabel->fontMetrics();
    // With 300 pixels inside the label, no indent or margin, and 180 for the text after the name,
    // the name gets 120. A negative result counts as 0 below.
    const int room = FCaptureLabel->contentsRect().width() - FCaptureLabel->indent() -
                     2 * FCaptureLabel->margin() -
                     metrics.horizontalAdvance(CaptureText(QString(), FCaptureState));
    const QString shown =
        CaptureText(metrics.elidedText(file, Qt::ElideMiddle, std::max(room, 0)), FCaptureState);
    // Setting a text can cause a new layout and another resize, which leads back here; skipping an
    // unchanged text ends that circle.
    if (FCaptureLabel->text() != shown) FCaptureLabel->setText(shown);
    // Assistive tools read the full name even when the visible one is shortened.
    FCaptureLabel->setAccessibleName(whole);
}

bool TReceivedPacketsPanel::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; it goes on to the base class and the label still handles it.
    if (watched == FCaptureLabel && event->type() == QEvent::Resize) ShowCaptureLabel();
    return QGroupBox::eventFilter(watched, event);
}
