/*
 * Drives the packet page's list of received packets through its widgets and checks what a user
 * gets back: row texts, filters, display formats, scrolling, dump files and captures. Tests feed
 * rows in with AddReceivedRow, and the list may take them up later from the event loop. The
 * fixture's Rows, Count and Shown therefore wait for pending rows before they read the model, and
 * a check that bypasses them has to wait itself. File choosers are replaced by lambdas that return
 * a path, so dumps and captures run without a dialog, except in the test of the dialogs
 * themselves. Files are compared byte for byte or by counting their "\r\n" row ends.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

#include "monitor/listbyteformat.h"
#include "monitor/packetcapture.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetlistview.h"
#include "monitor/ui/receivedpacketspanel.h"
#include "pagefixture.h"
#include "support/faultysavetarget.h"

namespace {

// Fills in the fifth byte with PacketChecksum, so a test names just the command and parameters.
// Rows for rrBadChecksum are spelled out as five bytes instead.
TPacket Packet(uint8_t command, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0) {
    return {command, p1, p2, p3, PacketChecksum(command, p1, p2, p3)};
}

// Ticks the receive box up front, because rows that arrive while it is unticked are dropped. Rows,
// Count and Shown build on each other and all begin with WaitListed, so an expectation on them
// cannot run ahead of the list.
class ReceivedListTest : public PacketsPageTest {
protected:
    ReceivedListTest() { page->ReceiveEnableCheckBox()->setChecked(true); }

    // Lets the event loop run until the rows added are listed (at once after a quiet spell,
    // else within ListIntervalMs).
    void WaitListed() {
        // A timeout after 5 s is a non-fatal failure: the test goes on and reads whatever has been
        // listed by then.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page->ReceivedBox()->RowsPending(); }, 5000));
        // One more pass handles events still posted once the rows are in, before a test looks at
        // positions or scroll bars.
        QCoreApplication::processEvents();
    }
    // The list as the view has it.
    const TPacketListModel& Rows() {
        // The returned reference is to the live model, so rows added later show through it, but
        // only a new call waits for them.
        WaitListed();
        return page->ReceivedRows();
    }
    int Count() { return Rows().rowCount(); }
    // The texts of a row as the list shows them to the user.
    QStringList Shown(int row) {
        // Index 0 is the raw caption and index 1 the command byte. With "Show time" ticked the
        // time takes index 0 and the others move up by one.
        QStringList texts;
        for (int c = 0; c < Rows().columnCount(); ++c)
            texts << Rows().index(row, c).data(Qt::DisplayRole).toString();
        return texts;
    }
    // Both arguments are positions in the combo boxes, not byte values: parameter item 2, for
    // example, stands for the value 1.
    void SelectFilter(int command, int parameter1) {
        Combo("PacketCommandFilterComboBox")->setCurrentIndex(command);
        Combo("PacketParameter1FilterComboBox")->setCurrentIndex(parameter1);
    }
    // "capture.csv: ended 14:05:31, 15 rows", at any time.
    static QRegularExpression EndedText(const QString& file, int64_t rows) {
        // The file name is escaped so that its dot matches just a dot. Group 1 captures the time,
        // which lets a test compare it with the clock.
        return QRegularExpression(QStringLiteral("^%1: ended (\\d\\d:\\d\\d:\\d\\d), %2 rows$")
                                      .arg(QRegularExpression::escape(file))
                                      .arg(rows));
    }
    // Opens without text translation, so "\r\n" reaches the comparison unchanged. A file that
    // cannot be opened yields an empty array, and the expectation keeps that from passing as an
    // empty file.
    QByteArray ReadFile(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
};

// Three rows go in and one stays: the second fails on its parameter (0 instead of 1) and the third
// on its command ('Q' instead of 'P').
TEST_F(ReceivedListTest, AnalogInputWithParameterItemOne) {
    SelectFilter(1, 2);
    EXPECT_EQ(Combo("PacketCommandFilterComboBox")->currentText(), "Analog Input");
    EXPECT_EQ(Combo("PacketParameter1FilterComboBox")->currentText(), "    1    1   SOH");
    page->AddReceivedRow(rrPacket, Packet('P', 1, 0x10, 0x02));
    page->AddReceivedRow(rrPacket, Packet('P', 0, 0x10, 0x02));
    page->AddReceivedRow(rrPacket, Packet('Q', 1, 0x10, 0x02));
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Shown(0)[1], FormatListByte('P', dfAll));
    EXPECT_EQ(Shown(0)[2], FormatListByte(1, dfAll));
}

// Parameter item 100 matches neither 2 nor 5, yet both 0x60 rows are listed: under this command
// filter the parameter choice does not narrow the list.
TEST_F(ReceivedListTest, WaveListsPlainWaveButNotTheAckReply) {
    SelectFilter(4, 100);
    page->AddReceivedRow(rrPacket, Packet(0x60, 2, 10));
    page->AddReceivedRow(rrPacket, Packet(0xE0, 2, 10));
    page->AddReceivedRow(rrPacket, Packet(0x60, 5));
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Shown(1)[2], FormatListByte(5, dfAll));
    // Widening the filter does not bring back the 0xE0 row turned away before. The count goes from
    // 2 to 3 through the new row alone, as a row is judged when it arrives.
    SelectFilter(0, 0);
    page->AddReceivedRow(rrPacket, Packet(0xE0, 2, 10));
    EXPECT_EQ(Count(), 3);
}

// The list is not cleared between rounds, so round n finds its row at index n and a count of n +
// 1. The parameter item 9 matches nothing in these bytes and must not matter either.
TEST_F(ReceivedListTest, BadChecksumAddsAnErrorRowUnderEveryFilter) {
    for (int filter = 0; filter < 5; ++filter) {
        SelectFilter(filter, 9);
        page->AddReceivedRow(rrBadChecksum, {0x55, 0x60, 0x02, 0x00, 0x01});
        ASSERT_EQ(Count(), filter + 1);
        // Just the first byte, 0x55 or 'U', is shown, and in hex alone although the format is
        // still the default. The other four cells stay empty.
        EXPECT_EQ(Shown(filter), (QStringList{"Error: U", " 0x55", "", "", "", ""}));
    }
}

// One case of the format test: the combo box position, the item text expected there, and how the
// bytes 0x41 and 0x0A must read. The two differ in kind, a printable letter and a line feed, so
// "All" gives the first as hex, decimal and character but the second as hex alone.
struct ShownFormat {
    int Index;
    const char* Item;
    QString Text41;
    QString Text0A;
};

// Adds the parameter to the list fixture, so each format runs as its own test with a fresh page.
class DisplayFormatTest : public ReceivedListTest,
                          public ::testing::WithParamInterface<ShownFormat> {};

// The bytes alternate, 0x41 then 0x0A, so a letter is checked both as command and as parameter.
TEST_P(DisplayFormatTest, ShowsBothBytesInTheChosenFormat) {
    const ShownFormat& f = GetParam();
    Combo("PacketDisplayFormatComboBox")->setCurrentIndex(f.Index);
    EXPECT_EQ(Combo("PacketDisplayFormatComboBox")->currentText(), f.Item);
    page->AddReceivedRow(rrPacket, Packet(0x41, 0x0A, 0x41, 0x0A));
    // A later choice does not touch the row already listed.
    Combo("PacketDisplayFormatComboBox")->setCurrentIndex((f.Index + 1) % 4);
    // The format was changed before this first wait, so the row must have taken its format when it
    // was added, even if it was listed later. The modulo takes the last format, 3, on to 0.
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Shown(0)[1], f.Text41);
    EXPECT_EQ(Shown(0)[2], f.Text0A);
    EXPECT_EQ(Shown(0)[3], f.Text41);
    // On screen, the line feed of "ASCII" is drawn as a visible stand-in.
    auto* delegate =
        qobject_cast<QStyledItemDelegate*>(page->ReceivedBox()->View()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QString drawn = delegate->displayText(Shown(0)[2], QLocale());
    EXPECT_EQ(drawn.size(), f.Text0A.size());
    EXPECT_FALSE(drawn.contains(QChar(10)));
}

INSTANTIATE_TEST_SUITE_P(Formats, DisplayFormatTest,
                         ::testing::Values(ShownFormat{0, "All", " 0x41 65 'A'", " 0x0A"},
                                           ShownFormat{1, "Hex", " 0x41", " 0x0A"},
                                           ShownFormat{2, "Decimal", "65", "10"},
                                           ShownFormat{3, "ASCII", " 'A'",
                                                       QStringLiteral(" '") + QChar(10) + "'"}));

// The caption is the bytes as characters, whatever the display format, with the checksum last as a
// character of its own.
TEST_F(ReceivedListTest, RawCaptionHoldsTheFiveBytes) {
    page->AddReceivedRow(rrPacket, Packet('P', '1', 'x', 'y'));
    EXPECT_EQ(Shown(0)[0], QStringLiteral("P1xy") + QChar(PacketChecksum('P', '1', 'x', 'y')));
}

// Each row keeps the format it was added with, and the raw caption column is left out. The error
// row has one filled and four empty fields, hence four commas. Nothing waits between the last row
// and the click, so the dump must include rows that are still pending.
TEST_F(ReceivedListTest, DumpWritesTheListedRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("packets.csv");
    page->SetDumpFileChooser([&] { return path; });
    page->AddReceivedRow(rrBadChecksum, {0x55, 0x60, 0x02, 0x00, 0x01});
    Combo("PacketDisplayFormatComboBox")->setCurrentIndex(1);
    page->AddReceivedRow(rrPacket, {0x60, 0x02, 0x00, 0x01, 0x63});
    Click("DumpBtn");
    EXPECT_EQ(ReadFile(path), QByteArray(" 0x55,,,,\r\n 0x60, 0x02, 0x00, 0x01, 0x63\r\n"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Count(), 2);
}

// Existence is checked apart from the contents, since an empty list must still create the file.
TEST_F(ReceivedListTest, DumpOfAnEmptyListCreatesAnEmptyFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.csv");
    page->SetDumpFileChooser([&] { return path; });
    Click("DumpBtn");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ReadFile(path), QByteArray());
}

TEST_F(ReceivedListTest, DumpCancelledOrFailedLeavesTheListAndReportsOnlyFailures) {
    QTemporaryDir dir;
    QString path;
    // The lambda holds path by reference: the first click gets the empty name, which means
    // cancelled, and the second gets the path assigned in between.
    page->SetDumpFileChooser([&] { return path; });
    page->AddReceivedRow(rrPacket, Packet(0x60, 1));
    Click("DumpBtn");  // cancelled: empty name
    EXPECT_TRUE(errors.isEmpty());
    // The folder is never created, so opening the file for writing fails.
    path = dir.filePath("no-such-folder/packets.csv");
    Click("DumpBtn");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Count(), 1);
}

// Error rows are held back by the box just as packets are. Of six rows offered, the two before it
// is unticked and the one after it is ticked again are listed.
TEST_F(ReceivedListTest, UncheckingReceiveEnableStopsNewRowsAndKeepsOldOnes) {
    page->AddReceivedRow(rrPacket, Packet(0x60, 1));
    page->AddReceivedRow(rrBadChecksum, {0x55, 1, 2, 3, 4});
    page->ReceiveEnableCheckBox()->click();
    EXPECT_FALSE(page->ReceiveEnableCheckBox()->isChecked());
    page->AddReceivedRow(rrPacket, Packet(0x60, 2));
    page->AddReceivedRow(rrBadChecksum, {0x55, 1, 2, 3, 4});
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Shown(0)[2], FormatListByte(1, dfAll));
    page->ReceiveEnableCheckBox()->click();
    page->AddReceivedRow(rrPacket, Packet(0x60, 3));
    EXPECT_EQ(Count(), 3);
}

// The new row reads "7" and not the "All" form, which shows that clearing leaves the decimal
// format chosen.
TEST_F(ReceivedListTest, ClearEmptiesTheListOnly) {
    Combo("PacketDisplayFormatComboBox")->setCurrentIndex(2);
    for (int i = 0; i < 10; ++i) page->AddReceivedRow(rrPacket, Packet(0x60, uint8_t(i)));
    Click("ClearCommsBtn");
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(page->ReceiveEnableCheckBox()->isChecked());
    page->AddReceivedRow(rrPacket, Packet(0x60, 7));
    EXPECT_EQ(Shown(0)[2], "7");
}

TEST_F(ReceivedListTest, NewestRowsComeIntoView) {
    TPacketListView* view = page->ReceivedBox()->View();
    // visualRect gives an invalid rectangle for a row without a place in the view, so validity is
    // checked before containment. The whole cell has to lie inside the viewport, not just a part
    // of it.
    const auto lastRowVisible = [&] {
        const QRect cell = view->visualRect(Rows().index(Count() - 1, 0));
        return cell.isValid() && view->viewport()->rect().contains(cell);
    };
    for (int i = 0; i < 500; ++i) page->AddReceivedRow(rrPacket, Packet(0x60, uint8_t(i)));
    WaitListed();
    EXPECT_TRUE(lastRowVisible());
    // One result moves a list the user scrolled back by one row, filtered out or not.
    view->verticalScrollBar()->setValue(0);
    // Command filter 1 turns the 0x60 packet away, so no row is added, and still the scroll bar
    // has to go from 0 to 1.
    SelectFilter(1, 0);
    page->AddReceivedRow(rrPacket, Packet(0x60, 1));
    WaitListed();
    EXPECT_EQ(view->verticalScrollBar()->value(), 1);
    EXPECT_FALSE(lastRowVisible());
}

// "Show time", beside "Display Format", puts each row's arrival time first, on screen and in the
// dump; unticked, the list and the dump are as without it.
TEST_F(ReceivedListTest, ShowTimeAddsTheArrivalTimeFirstOnScreenAndInTheDump) {
    QCheckBox* showTime = Check("ShowTimeCheckBox");
    EXPECT_EQ(showTime->text(), "Show time");
    EXPECT_FALSE(showTime->isChecked());
    QWidget* formatLabel = Find<QWidget>("DisplayFormatLabel");
    // Compares the vertical centres with 4 pixels of tolerance, since a check box and a label on
    // one line may differ in height.
    EXPECT_NEAR(showTime->geometry().center().y(), formatLabel->geometry().center().y(), 4);

    QTemporaryDir dir;
    const QString plainPath = dir.filePath("plain.csv"), timedPath = dir.filePath("timed.csv");
    QString path;
    // The lambda reads path at each dump, so assigning path picks the file for the next click.
    page->SetDumpFileChooser([&] { return path; });
    page->AddReceivedRow(rrPacket, Packet(0x60, 2, 0, 1));
    page->AddReceivedRow(rrBadChecksum, {0x55, 1, 2, 3, 4});
    const QStringList plainRow = Shown(0);
    path = plainPath;
    Click("DumpBtn");

    showTime->click();
    // Both rows were added while the box was unticked, so their arrival times must be kept even
    // when they are not shown.
    ASSERT_EQ(Rows().columnCount(), TPacketListModel::ColumnCount + 1);
    EXPECT_EQ(Rows().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Time (ms)");
    EXPECT_EQ(Shown(0).mid(1), plainRow);
    bool digits = false;
    const qulonglong first = Shown(0)[0].toULongLong(&digits);
    EXPECT_TRUE(digits) << Shown(0)[0].toStdString();
    // Rows are in order of arrival, so times may be equal but must not go back.
    EXPECT_LE(first, Shown(1)[0].toULongLong());
    TPacketListView* view = page->ReceivedBox()->View();
    EXPECT_GE(view->columnWidth(0), view->fontMetrics().horizontalAdvance("Time (ms)"));
    path = timedPath;
    Click("DumpBtn");
    const QList<QByteArray> plain = ReadFile(plainPath).split('\n');
    const QList<QByteArray> timed = ReadFile(timedPath).split('\n');
    ASSERT_EQ(timed.size(), plain.size());
    // Splitting at '\n' leaves the '\r' on each piece and an empty piece after the last row end.
    // Two rows give three pieces, and the condition i + 1 < size skips the third. Each timed line
    // has to be the time, a comma and the plain line.
    for (qsizetype i = 0; i + 1 < timed.size(); ++i)
        EXPECT_EQ(timed[i], Shown(int(i))[0].toLatin1() + ',' + plain[i]) << i;

    showTime->click();
    EXPECT_EQ(Rows().columnCount(), TPacketListModel::ColumnCount);
    EXPECT_EQ(Shown(0), plainRow);
    Click("DumpBtn");
    // path still names the timed file, so this dump goes over the longer one and must leave
    // nothing of it behind.
    EXPECT_EQ(ReadFile(timedPath), ReadFile(plainPath));
}

// A capture runs until the disk is full: it stops with one message naming the file, the button
// pops out, and the file keeps the whole rows written before, as "Dump" writes them.
TEST_F(ReceivedListTest, ACaptureIntoAFullDiskStopsWithOneMessageAndKeepsWhatWasWritten) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Declared after dir, so it is destroyed before the folder that holds its mount point is
    // removed.
    TSmallTmpfs disk(folder, 128);
    // Where the small disk cannot be mounted the test is skipped, not failed.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason().toStdString();
    const QString path = QDir(folder).filePath("capture.csv");
    page->ReceivedBox()->SetCaptureFileChooser([&] { return path; });
    QPushButton* capture = Find<QPushButton>("CaptureBtn");
    Click("CaptureBtn");
    ASSERT_TRUE(capture->isChecked());
    // Polls of 500 rows until the capture gives up (some 30 bytes a row, a 128 kB disk).
    for (int poll = 0; poll < 100 && capture->isChecked(); ++poll) {
        // The parameters vary with poll and i, so neighbouring rows differ and a lost or repeated
        // row shows up in the comparison below. 100 polls would give 50,000 rows, about 1.5 MB, so
        // the limit on polls ends the loop only if the capture never gives up.
        for (int i = 0; i < 500; ++i)
            page->AddReceivedRow(rrPacket, Packet('P', uint8_t(i & 3), uint8_t(poll), uint8_t(i)));
        WaitListed();
    }
    EXPECT_FALSE(capture->isChecked());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
    const int64_t written = page->ReceivedBox()->Capture().RowsWritten();
    EXPECT_GT(written, 0);
    EXPECT_TRUE(
        EndedText("capture.csv", written).match(Find<QLabel>("CaptureLabel")->text()).hasMatch())
        << Find<QLabel>("CaptureLabel")->text().toStdString();

    const QString dumpPath = dir.filePath("dump.csv");
    page->SetDumpFileChooser([&] { return dumpPath; });
    Click("DumpBtn");
    const QByteArray dump = ReadFile(dumpPath);
    qsizetype end = 0;
    // Finds where the first written rows end in the dump. Each step looks for the next "\r\n" and
    // moves two bytes past it: in "ab\r\ncd\r\n", end goes 0, 4, 8.
    for (int64_t line = 0; line < written; ++line) end = dump.indexOf("\r\n", end) + 2;
    // The capture file has to equal that prefix exactly, so a row cut short by the full disk may
    // not stay in it. Comparing inside EXPECT_TRUE keeps a failure from printing both arrays.
    EXPECT_TRUE(ReadFile(path) == dump.left(end));
    EXPECT_GT(Count(), written);

    // The list goes on without the capture, and without more messages.
    page->AddReceivedRow(rrPacket, Packet(0x60, 1));
    // Count was at least written + 1 above, so one more row makes it at least written + 2.
    EXPECT_GT(Count(), written + 1);
    EXPECT_EQ(errors.size(), 1);
}

// "Capture..." reads "Stop capture" while it captures; the label says where the capture writes,
// the rows written, and once it has ended when that was. Neither the button, the label nor the
// list changes its place or size for it, and a file name too long for the label is shortened in
// its middle, the label reading the whole text to a screen reader.
TEST_F(ReceivedListTest, TheCaptureButtonSaysStopWhileCapturingAndTheLabelWhenItEnded) {
    QTemporaryDir dir;
    QString path = dir.filePath("capture.txt");
    page->ReceivedBox()->SetCaptureFileChooser([&] { return path; });
    QPushButton* button = Find<QPushButton>("CaptureBtn");
    QLabel* label = Find<QLabel>("CaptureLabel");
    QWidget* list = page->ReceivedBox()->View();
    QApplication::processEvents();
    // The rectangles are relative to each widget's parent. The label is included while it is
    // hidden, so it must hold its space before it is first shown.
    const auto places = [&] {
        return QList<QRect>{button->geometry(), label->geometry(), list->geometry()};
    };
    const QList<QRect> before = places();
    EXPECT_EQ(button->text(), "Capture...");
    EXPECT_FALSE(label->isVisible());

    Click("CaptureBtn");
    EXPECT_EQ(button->text(), "Stop capture");
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "capture.txt: 0 rows written");
    for (int i = 0; i < 15; ++i) page->AddReceivedRow(rrPacket, Packet('P', 1, uint8_t(i)));
    QApplication::processEvents();
    EXPECT_EQ(places(), before);

    // The label shows whole seconds.
    const QTime notBefore = QTime::currentTime().addMSecs(-1000);
    Click("CaptureBtn");
    const QTime notAfter = QTime::currentTime();
    EXPECT_EQ(button->text(), "Capture...");
    EXPECT_FALSE(button->isChecked());
    const QRegularExpressionMatch ended = EndedText("capture.txt", 15).match(label->text());
    ASSERT_TRUE(ended.hasMatch()) << label->text().toStdString();
    const QTime at = QTime::fromString(ended.captured(1), QStringLiteral("HH:mm:ss"));
    // QTime wraps to zero at midnight. The start then compares greater than the end and the range
    // check means nothing, so it is left out.
    if (notBefore < notAfter) {  // not across midnight
        EXPECT_GE(at, notBefore) << ended.captured(1).toStdString();
        EXPECT_LE(at, notAfter) << ended.captured(1).toStdString();
    }
    // Each row ends in one "\r\n", so the count is the number of rows. The test made no explicit
    // wait for them before stopping, so stopping must also write those still pending.
    EXPECT_EQ(ReadFile(path).count("\r\n"), 15);
    QApplication::processEvents();
    EXPECT_EQ(places(), before);

    // A name of 124 characters cannot fit the label. The chooser returns the new path because it
    // holds path by reference.
    path = dir.filePath(QString(120, QLatin1Char('n')) + QStringLiteral(".csv"));
    Click("CaptureBtn");
    QApplication::processEvents();
    const QString whole = QFileInfo(path).fileName() + QStringLiteral(": 0 rows written");
    EXPECT_TRUE(label->text().endsWith(QStringLiteral(".csv: 0 rows written")))
        << label->text().toStdString();
    // The ellipsis character must appear while the extension and row count survive at the end, so
    // the cut falls within the name.
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    // Measures the shortened text in the label's own font against the room inside its margins.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(label->accessibleName(), whole);
    EXPECT_EQ(label->toolTip(), QDir::toNativeSeparators(path));
    EXPECT_EQ(places(), before);
    Click("CaptureBtn");
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(errors.isEmpty());
}

// The save dialogs of "Dump" and "Capture..." suggest a name with the date and time, each its own.
TEST_F(ReceivedListTest, DumpAndCaptureSuggestTheirOwnNames) {
    // No chooser is set in this test, so the buttons open their real dialogs.
    const struct {
        const char* button;
        const char* title;
        const char* stem;
    } cases[] = {{"DumpBtn", "Save As", "packets"}, {"CaptureBtn", "Capture As", "capture"}};
    for (const auto& c : cases) {
        QString title, suggested;
        QTimer answer;
        answer.setInterval(10);
        // The click does not return while its modal dialog is open, so the dialog is answered from
        // this timer, which runs in the dialog's event loop. Ticks before the dialog is up find no
        // active modal widget and leave it to the next one, 10 ms later.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            title = dialog->windowTitle();
            suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            // Closes the dialog as cancelled, which lets Click return. Title and name are read
            // first, while the dialog is still there.
            dialog->reject();
        });
        answer.start();
        Click(c.button);
        answer.stop();
        EXPECT_EQ(title, c.title);
        // The name has to be the stem, a date as four, two and two digits, and the time as six
        // digits without separators.
        EXPECT_TRUE(
            QRegularExpression(
                QStringLiteral("^%1-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.csv$").arg(QLatin1String(c.stem)))
                .match(suggested)
                .hasMatch())
            << c.button << ": " << suggested.toStdString();
    }
    EXPECT_FALSE(page->ReceivedBox()->Capture().Active()) << "cancelled";
    EXPECT_EQ(Find<QPushButton>("CaptureBtn")->text(), "Capture...");
}

// The board went away during a capture: every row listed so far, those of the last poll too,
// reaches the file, the capture ends, and its label and the words for the status bar say why.
TEST_F(ReceivedListTest, ACaptureThatTheBoardsLossEndsSaysSoWithTheRowsKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("capture.csv");
    page->ReceivedBox()->SetCaptureFileChooser([&] { return path; });
    EXPECT_TRUE(page->EndCaptureForLostBoard().isEmpty()) << "no capture runs";
    Click("CaptureBtn");
    for (int i = 0; i < 300; ++i) page->AddReceivedRow(rrPacket, Packet('P', 1, uint8_t(i)));
    QCoreApplication::processEvents();
    // The event loop does not run between these five rows and the call below, so they can still be
    // waiting to be listed. The expected 305 is the 300 rows before plus these 5, so ending the
    // capture has to take them in first.
    for (int i = 0; i < 5; ++i) page->AddReceivedRow(rrPacket, Packet('Q', 0, uint8_t(i)));

    EXPECT_EQ(page->EndCaptureForLostBoard(),
              QStringLiteral("Capture ended, board disconnected: capture.csv, 305 rows kept"));
    EXPECT_FALSE(Find<QPushButton>("CaptureBtn")->isChecked());
    EXPECT_FALSE(page->ReceivedBox()->Capture().Active());
    EXPECT_EQ(Find<QLabel>("CaptureLabel")->text(),
              QStringLiteral("capture.csv: board disconnected, 305 rows kept"));
    EXPECT_EQ(ReadFile(path).count("\r\n"), 305);
    // An empty text means there is nothing to report, both before a capture has run and after one
    // has ended.
    EXPECT_TRUE(page->EndCaptureForLostBoard().isEmpty()) << "it has ended already";
    EXPECT_TRUE(errors.isEmpty());

    // The next capture counts afresh.
    Click("CaptureBtn");
    // The chooser returns the same path again, and the label has to drop the earlier 305 rows and
    // the reason for the end.
    EXPECT_EQ(Find<QLabel>("CaptureLabel")->text(), QStringLiteral("capture.csv: 0 rows written"));
    Click("CaptureBtn");
}

}  // namespace

// The list keeps its size when "Show time" adds or removes its column. Every column holds its
// heading and its widest text whole: at the page's design size the columns share the list's
// width, the time column included; on a narrower page the list scrolls sideways instead.
TEST_F(ReceivedListTest, ShowTimeChangesNoSizeAndEveryColumnStaysWhole) {
    TPacketListView* view = page->ReceivedBox()->View();
    QCheckBox* showTime = Check("ShowTimeCheckBox");
    // Chosen for width: three-digit values and the wide letter W, with an error caption in the
    // second row, so that the columns are tested with long texts.
    page->AddReceivedRow(rrPacket, Packet(0xFF, 255, 'W', 'W'));
    page->AddReceivedRow(rrBadChecksum, {'W', 1, 2, 3, 4});
    const int wide = page->sizeHint().width();
    const int narrow = page->minimumSizeHint().width();
    // If both widths were equal, the sideways scrolling would never be tried.
    ASSERT_LT(narrow, wide);
    for (const int width : {wide, narrow}) {
        page->resize(width, 640);
        QApplication::processEvents();
        const QRect before = view->geometry();
        // Ticked first, then unticked, so each width starts and ends without the time column, and
        // before is measured in that state.
        for (const bool time : {true, false}) {
            showTime->setChecked(time);
            QApplication::processEvents();
            EXPECT_EQ(view->geometry(), before) << width << " " << time;
            const QHeaderView* header = view->horizontalHeader();
            int columns = 0;
            for (int c = 0; c < header->count(); ++c) {
                columns += header->sectionSize(c);
                const QString heading =
                    Rows().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                // Strictly greater, because a section exactly as wide as its text would leave no
                // room around it.
                EXPECT_GT(header->sectionSize(c), header->fontMetrics().horizontalAdvance(heading))
                    << c;
                for (int row = 0; row < Count(); ++row)
                    EXPECT_GT(header->sectionSize(c),
                              view->fontMetrics().horizontalAdvance(Shown(row)[c]))
                        << c << " " << row;
            }
            if (width == wide) {
                // The sections must add up to the viewport's width exactly: less would leave a gap
                // at the right, more would need the scroll bar.
                EXPECT_EQ(columns, view->viewport()->width()) << time;
                EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << time;
            } else {
                // Too narrow for its columns (the time's included): it scrolls to them.
                if (time) {
                    // With the time column, the narrow page has to be too small for its columns.
                    // Without it they may or may not fit, so the scroll bar is asked for just when
                    // their sum is larger than the viewport.
                    EXPECT_GT(columns, view->viewport()->width());
                }
                if (columns > view->viewport()->width()) {
                    EXPECT_TRUE(view->horizontalScrollBar()->isVisible()) << time;
                }
            }
        }
    }
}
