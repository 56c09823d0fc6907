// The function generator panel, the Packets page and the Phasors page in the real window, against
// the simulated board: what the user does on them reaches the board, and what the board answers
// shows there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "generator/ui/arbdownloadbox.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "link/packet.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "phasors/phasorgridtexts.h"
#include "phasors/ui/phasorspage.h"
#include "support/closewindow.h"
#include "support/qtprinters.h"
#include "windowonboard.h"

namespace {

// Drives the real window by mouse and keyboard and checks both ends of the link: the packets that
// reach the simulated board, and the labels, lists and status panels that its answers fill.
// Helpers find controls by object name in the fixture's form and act on them as a user does; the
// waits run the event loop so that answers can arrive. Tests clear the board's record before the
// action they compare, so an exact comparison sees that action's packets alone. A fatal check in a
// helper leaves only that helper, hence the HasFatalFailure tests after Connect.
class WindowPanelsOnBoard : public WindowOnBoard {
protected:
    void ShowPage(TCorvaneForm::TPage page) {
        Find<QTabWidget>(*form, "PageControl")->setCurrentIndex(page);
    }

    // Requires a visible, enabled button, so a click that could have no effect fails here under
    // the button's name rather than later as a missing packet. The failure ends this helper, not
    // the test that called it.
    void Click(const char* name) {
        auto* button = Find<QPushButton>(*form, name);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Picks an item of a drop-down list as a user does, with the arrow keys.
    void Choose(const char* name, int index) {
        auto* box = Find<QComboBox>(*form, name);
        box->setFocus();
        // Steps one key at a time towards the index and stops when it is reached or when a press
        // moves nothing, as at an end of the list. The start value -2 equals no current index, not
        // even the -1 of a box without a choice, so the first press is not mistaken for a stuck
        // one.
        for (int before = -2; box->currentIndex() != index && box->currentIndex() != before;) {
            before = box->currentIndex();
            QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(box->currentIndex(), index) << name;
    }

    // Selecting the old text first makes the typed keys replace it. Keys, unlike setText, pass
    // through a validator and emit textEdited, so the panel sees what a user's typing would cause.
    void Type(const char* name, const QString& text) {
        auto* edit = Find<QLineEdit>(*form, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Handles events while it waits, which lets the board's answers in, and returns false when the
    // limit passes. Callers have to check the result.
    bool WaitForText(const char* name, const QString& text) {
        return QTest::qWaitFor([&] { return Text(name) == text; }, WaitLimitMs);
    }

    const TPacketRowStore& Rows() { return form->PacketsPanel()->ReceivedRows().Rows(); }

    // Compares all five bytes of a packet: command, three parameters and checksum. The explicit
    // length matters because parameters are often zero, and a copy that took the bytes as a C
    // string would end at the first of them.
    bool Listed(const QByteArray& bytes) {
        for (int i = 0; i < Rows().Count(); ++i)
            if (QByteArray(reinterpret_cast<const char*>(Rows().At(i).Bytes), 5) == bytes)
                return true;
        return false;
    }
};

TEST_F(WindowPanelsOnBoard, PanelsTakeTheirPlacesAndTheWindowHasOneBaudRateBox) {
    OpenWindow();
    TFunctionGeneratorPanel* generator = form->FunctionGeneratorPanel();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->parentWidget(), form->Page(TCorvaneForm::pgFunctionGenerator));
    // At the top of its page, whole.
    const QRect area = generator->parentWidget()->rect();
    EXPECT_TRUE(area.contains(generator->geometry()));
    EXPECT_LT(generator->geometry().top(), area.height() / 2);
    EXPECT_EQ(generator->title(), QStringLiteral("Ostrel Function Generator"));

    TPacketsPage* page = form->PacketsPanel();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), form->Page(TCorvaneForm::pgPackets));
    // Searches the whole window by object name, so a second box of that name on any page would
    // fail the count. The form's accessor must then return the very box that lies on the Packets
    // page.
    const QList<QComboBox*> baudBoxes =
        form->findChildren<QComboBox*>(QStringLiteral("BaudRateComboBox"));
    ASSERT_EQ(baudBoxes.size(), 1);
    EXPECT_EQ(baudBoxes[0], page->BaudRateComboBox());
    EXPECT_EQ(form->BaudRateComboBox(), page->BaudRateComboBox());
    EXPECT_EQ(baudBoxes[0]->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(form->findChildren<QLabel*>(QStringLiteral("BaudRateLabel")).size(), 1);

    // Shown, the page's groups lie whole inside it and apart from each other.
    ShowPage(TCorvaneForm::pgPackets);
    // The page lies at the top left of its tab, whole.
    EXPECT_EQ(page->pos(), QPoint(0, 0));
    EXPECT_TRUE(page->parentWidget()->rect().contains(page->geometry()));
    // Direct children only: a group nested in another would lie inside its parent and fail the
    // overlap check below.
    const QList<QGroupBox*> groups = page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(groups.size(), 5);
    for (QGroupBox* group : groups) {
        EXPECT_TRUE(group->isVisible()) << group->title().toStdString();
        EXPECT_TRUE(page->rect().contains(group->geometry())) << group->title().toStdString();
        for (QGroupBox* other : groups) {
            if (other == group) continue;
            EXPECT_FALSE(group->geometry().intersects(other->geometry()))
                << group->title().toStdString() << " / " << other->title().toStdString();
        }
    }

    // The download box main hands over after the window reaches the arbitrary-wave group.
    TArbDownloadBox downloadBox(form.get());
    form->SetDownloadBox(&downloadBox);
    EXPECT_EQ(form->DownloadBox(), &downloadBox);
}

// One row of the parameterized test. The name becomes the last part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct UpdateCase {
    const char* name;
    bool outputOn;  // Start clicked before Update: Update switches the output on again
};

class GeneratorUpdate : public WindowPanelsOnBoard,
                        public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(GeneratorUpdate, SendsItsPacketsAndTheBoardsReportsShowInSettings) {
    Connect();
    if (HasFatalFailure()) return;
    if (GetParam().outputOn) {
        Click("FGStartBtn");
        // Waits for the report of Start before the record is cleared. A Start packet still on its
        // way would otherwise land in the new record and break the exact comparison after Update.
        ASSERT_TRUE(WaitForText("FGOutputValueLabel", QStringLiteral("On")));
        ASSERT_TRUE(Find<QPushButton>(*form, "FGStopBtn")->isEnabled());
    }
    ForgetWhatTheBoardReceived();

    Choose("FGFunctionComboBox", 1);  // Square
    Type("FGFrequencyEdit", QStringLiteral("2.5"));
    Type("FGAmplitudeEdit", QStringLiteral("5"));
    Type("FGOffsetEdit", QStringLiteral("-5"));
    Find<QCheckBox>(*form, "FGInvertCheckBox")->setChecked(true);
    Click("FGUpdateBtn");

    // Output off comes first (parameter 6), then the settings, and output on (parameter 5) last if
    // it was on. Two-byte values go low byte first: 2.5 Hz is 0x0280 = 640 = 2.5 * 256, the
    // amplitude of 5 V is 0x4000 = 16384, and the offset of -5 V is 0xC001 = -16383 in two's
    // complement. 0xE0 is 0x60 with the acknowledge bit 0x80 added; the first packet goes without
    // it.
    std::vector<BoardPacket> expected = Packets({{0x60, 6, 0, 0},
                                                 {0xE0, 1, 1, 0},
                                                 {0xE0, 2, 0x80, 0x02},
                                                 {0xE0, 3, 0x00, 0x40},
                                                 {0xE0, 4, 0x01, 0xC0},
                                                 {0xE0, 8, 1, 0}});
    if (GetParam().outputOn) expected.push_back(BoardPacket::Make(0xE0, 5, 0, 0));
    // Waiting for the count comes first because the packets arrive while events run. The
    // comparison then covers order and content, and would also show an extra packet that had
    // already arrived.
    ASSERT_TRUE(sim->WaitForPackets(expected.size(), WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets(), expected);

    // The board's reports fill the "Settings" box.
    auto* settings = Find<QGroupBox>(*form, "FGSettingsGroupBox");
    // The loop below reads the labels without waiting, so these two waits must come before it. The
    // offset is sent after the function, frequency and amplitude, so its report is the last of
    // those four to expect.
    ASSERT_TRUE(WaitForText("FGOffsetValueLabel", QStringLiteral("-5.0 V")));
    const QString output = GetParam().outputOn ? QStringLiteral("On") : QStringLiteral("Off");
    ASSERT_TRUE(WaitForText("FGOutputValueLabel", output));
    const std::pair<const char*, QString> shown[] = {{"FGFunctionValueLabel", "Square"},
                                                     {"FGFrequencyValueLabel", "2.5 Hz"},
                                                     {"FGAmplitudeValueLabel", "5.0 V"},
                                                     {"FGOffsetValueLabel", "-5.0 V"},
                                                     {"FGOutputValueLabel", output}};
    for (const auto& [name, text] : shown) {
        auto* label = Find<QLabel>(*form, name);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(settings->isAncestorOf(label)) << name;
        EXPECT_TRUE(label->isVisible()) << name;
        EXPECT_EQ(label->text(), text) << name;
    }
    // The reports go to the "Settings" box; what the user entered has to stay as it was.
    EXPECT_EQ(Text("FGFrequencyEdit"), QStringLiteral("2.5"));
    EXPECT_TRUE(Find<QCheckBox>(*form, "FGInvertCheckBox")->isChecked());
    EXPECT_TRUE(errors.isEmpty());
}

// The generator turns each row's name into the test's suffix, so a failure reads as OutputOff or
// OutputOn instead of an index.
INSTANTIATE_TEST_SUITE_P(Output, GeneratorUpdate,
                         ::testing::Values(UpdateCase{"OutputOff", false},
                                           UpdateCase{"OutputOn", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowPanelsOnBoard, PacketsPageSendsAndListsTheBoardsAnswersWhileReceiveIsEnabled) {
    Connect();
    if (HasFatalFailure()) return;
    ShowPage(TCorvaneForm::pgPackets);
    auto* receive = Find<QCheckBox>(*form, "ReceiveEnableCheckBox");
    ASSERT_FALSE(receive->isChecked());
    ForgetWhatTheBoardReceived();

    // Not enabled: the board's answer is handled but not listed.
    Choose("AutoCommandBox", 8);  // Get version
    Click("AutoSendBtn");
    ASSERT_TRUE(sim->WaitForPackets(1, WaitLimitMs));
    // An empty list proves nothing while the version reply may still be under way. This packet
    // follows the reply on the same link, so once its time, 08:00:00, is shown, the reply has been
    // handled and the zero count means that it was left out.
    sim->SendPacket(0x0C, 8, 0, 0);  // a marker after the version reply
    ASSERT_TRUE(WaitForText("OstrelTimeLabel", QStringLiteral("08:00:00")));
    EXPECT_EQ(Rows().Count(), 0);

    receive->click();
    ASSERT_TRUE(receive->isChecked());
    // The record still holds the version request sent before; without clearing it, the wait for
    // one packet would succeed at once.
    ForgetWhatTheBoardReceived();
    Choose("AutoCommandBox", 0);
    Click("AutoSendBtn");
    ASSERT_TRUE(sim->WaitForPackets(1, WaitLimitMs));
    // The fifth byte is the XOR of the four before it: 0x04 ^ 0 ^ 0 ^ 0 = 0x04, which is why the
    // command and checksum edits show the same value.
    EXPECT_EQ(sim->ReceivedBytes(), Bytes({0x04, 0x00, 0x00, 0x00, 0x04}));
    EXPECT_EQ(Text("TxCommandEdit"), ByteDisplayText(0x04));
    EXPECT_EQ(Text("TxChecksumEdit"), ByteDisplayText(0x04));

    Choose("AutoCommandBox", 8);
    Click("AutoSendBtn");
    // With 'v' = 0x76 the checksum is 0x09 ^ 0x76 = 0x7F, then ^ 3 = 0x7C, then ^ 7 = 0x7B.
    const QByteArray version = Bytes({0x09, 'v', 3, 7, 0x09 ^ 'v' ^ 3 ^ 7});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed(version); }, WaitLimitMs));
    EXPECT_TRUE(WaitForText("RxCommandEdit", ByteDisplayText(0x09)));

    // A hand-made packet with the acknowledge request is echoed and listed; the window's
    // dispatcher hands it to the generator too, and the link's next packet is whole.
    Choose("ManCommandBox", 0x60);
    Choose("ManParameter1Box", 5);
    // The acknowledge request sets bit 0x80 of the command, so 0x60 goes out as 0xE0, and the
    // checksum becomes 0xE0 ^ 0x05 = 0xE5.
    Find<QCheckBox>(*form, "ManRequestAck")->setChecked(true);
    ForgetWhatTheBoardReceived();
    Click("ManSendBtn");
    ASSERT_TRUE(sim->WaitForPackets(1, WaitLimitMs));
    EXPECT_EQ(sim->ReceivedBytes(), Bytes({0xE0, 0x05, 0x00, 0x00, 0xE5}));
    const QByteArray echo = Bytes({0xE0, 0x05, 0x00, 0x00, 0xE5});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed(echo); }, WaitLimitMs));
    // Start was not clicked in this test, so "On" can only come from the echo having reached the
    // generator panel as well as the list.
    ASSERT_TRUE(WaitForText("FGOutputValueLabel", QStringLiteral("On")));

    ForgetWhatTheBoardReceived();
    Choose("AutoCommandBox", 0);
    Click("AutoSendBtn");
    ASSERT_TRUE(sim->WaitForPackets(1, WaitLimitMs));
    EXPECT_EQ(sim->ReceivedBytes(), Bytes({0x04, 0x00, 0x00, 0x00, 0x04}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(WindowPanelsOnBoard, ChosenLineSpeedReachesTheBoardAndIsSavedAtClose) {
    Connect();
    if (HasFatalFailure()) return;
    ShowPage(TCorvaneForm::pgPackets);
    ASSERT_EQ(sim->BaudRate(), 115200);
    Choose("BaudRateComboBox", 8);
    EXPECT_EQ(form->BaudRateComboBox()->currentText(), QStringLiteral("250000"));
    // Read without a wait: the new speed has to reach the board while the key press is being
    // handled.
    EXPECT_EQ(sim->BaudRate(), 250000);
    EXPECT_EQ(form->Link().BaudRate(), 250000);

    // The settings file is read only after the close, which is what saves the speed. The expected
    // text includes the section header, so the key must stand directly under [Comms].
    EXPECT_TRUE(CloseWindow(*form));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[Comms]\nBaud Rate=250000\n"))) << text.toStdString();
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(WindowPanelsOnBoard, PhasorsPageFeedsTheStatusBarAndTheGeneratorUploadsItsTable) {
    Connect();
    if (HasFatalFailure()) return;
    TPhasorsPage* phasors = form->PhasorsPanel();
    ASSERT_NE(phasors, nullptr);
    EXPECT_EQ(phasors->parentWidget(), form->Page(TCorvaneForm::pgPhasors));
    ShowPage(TCorvaneForm::pgPhasors);
    EXPECT_EQ(phasors->pos(), QPoint(0, 0));
    EXPECT_TRUE(phasors->parentWidget()->rect().contains(phasors->geometry()));

    // Harmonic 1 of magnitude 1: a click at the plane's right edge.
    auto* plane = Find<QWidget>(*phasors, "PhasorImage");
    ASSERT_TRUE(plane->isVisible());
    QTest::mouseMove(plane, {250, 125});
    // The page writes numbers with the system's decimal point, so the expected texts swap their
    // dots for it: "1.0000" becomes "1,0000" under a comma locale.
    const QString point = QString(QLocale::system().decimalPoint());
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Coord: 1.0000 : 0.0000").replace(".", point));
    QTest::mouseClick(plane, Qt::LeftButton, {}, {250, 125});
    EXPECT_EQ(form->StatusText(1), QStringLiteral("N: 0"));
    EXPECT_EQ(phasors->PhasorGrid().Cell(1, 2), QStringLiteral("1.0000").replace(".", point));

    // The generator's "Phasors" group shows with its waveform and sends the page's table.
    ShowPage(TCorvaneForm::pgFunctionGenerator);
    auto* group = Find<QGroupBox>(*form, "PhasorsGroupBox");
    EXPECT_FALSE(group->isVisible());
    Choose("FGFunctionComboBox", 6);
    EXPECT_TRUE(group->isVisible());
    Type("MaximumHarmonicEdit", QStringLiteral("1"));
    ForgetWhatTheBoardReceived();
    Click("PhasorUploadBtn");
    // The first packet carries the highest harmonic typed, 1. Two pairs of packets 2 and 3 follow,
    // for harmonics 0 and 1; the clicked 1.0000 travels low byte first as 0x7FFF = 32767.
    const std::vector<BoardPacket> expected = Packets({{0xE2, 1, 1, 0},
                                                       {0xE2, 2, 0, 0},
                                                       {0xE2, 3, 0, 0},
                                                       {0xE2, 2, 0xFF, 0x7F},
                                                       {0xE2, 3, 0, 0}});
    ASSERT_TRUE(sim->WaitForPackets(expected.size(), WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets(), expected);
    EXPECT_TRUE(errors.isEmpty());
}

// Status panels 1 and 2 belong to the workbench while its page is in front: leaving it brings
// back the link's last texts, those it wrote meanwhile included, and showing it again the
// workbench's.
TEST_F(WindowPanelsOnBoard, LeavingThePhasorsPageGivesStatusPanels1And2BackToTheLink) {
    Connect();
    if (HasFatalFailure()) return;
    const QString port = form->StatusText(0);
    // Checks all four panels at each step. Panels 0 and 3 are expected to stay the same
    // throughout, whoever owns 1 and 2, and the last argument tells which step failed.
    const auto expectPanels = [&](const QString& one, const QString& two, const char* when) {
        EXPECT_EQ(form->StatusText(0), port) << when;
        EXPECT_EQ(form->StatusText(1), one) << when;
        EXPECT_EQ(form->StatusText(2), two) << when;
        EXPECT_EQ(form->StatusText(3), QStringLiteral("Buffer: 0 : 0")) << when;
    };
    const QString ok = QStringLiteral("Comms status: OK");
    const QString asynchronous = QStringLiteral("Packet mode: Asynchronous");
    const QString synchronous = QStringLiteral("Packet mode: Synchronous");
    ShowPage(TCorvaneForm::pgPhasors);
    // Showing the page is not enough to take the panels over; the link's texts stay until the
    // workbench writes its own.
    expectPanels(ok, asynchronous, "before the workbench wrote");

    auto* plane = Find<QWidget>(*form->PhasorsPanel(), "PhasorImage");
    // From elsewhere: a move to where the pointer already is is no move.
    QTest::mouseMove(plane, {200, 125});
    QTest::mouseMove(plane, {250, 125});
    QTest::mouseClick(plane, Qt::LeftButton, {}, {250, 125});
    const QString coord = QStringLiteral("Coord: 1.0000 : 0.0000")
                              .replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    expectPanels(QStringLiteral("N: 0"), coord, "after a click on the plane");
    // The link's word shows on the workbench's page too: the last writer's text is shown.
    sim->SendPacket(0x0A, 2, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->StatusText(2) == synchronous; }, WaitLimitMs));
    // One pixel away and back, so that the second move is a real one and the workbench writes
    // last, over the link's "Synchronous".
    QTest::mouseMove(plane, {250, 126});
    QTest::mouseMove(plane, {250, 125});
    expectPanels(QStringLiteral("N: 0"), coord, "after the pointer moved again");

    ShowPage(TCorvaneForm::pgPackets);
    expectPanels(ok, synchronous, "on the Packets page");
    // Arrives while the workbench is hidden. It must neither replace the coordinate kept for the
    // return to the Phasors page nor be lost: the last step expects "Asynchronous" from the link.
    sim->SendPacket(0x0A, 2, 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->StatusText(2) == asynchronous; }, WaitLimitMs));
    ShowPage(TCorvaneForm::pgPhasors);
    expectPanels(QStringLiteral("N: 0"), coord, "back on the Phasors page");
    ShowPage(TCorvaneForm::pgFunctionGenerator);
    expectPanels(ok, asynchronous, "on the Function Generator page");
    EXPECT_TRUE(errors.isEmpty());
}

// Esc closes an open list or menu and does nothing more; only an Esc that reaches the window
// presses Stop.
TEST_F(WindowPanelsOnBoard, EscClosesAnOpenListOrMenuAndStopsTheOutputOnlyFromTheWindow) {
    Connect();
    if (HasFatalFailure()) return;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Click("FGStartBtn");
    ASSERT_TRUE(WaitForText("FGOutputValueLabel", QStringLiteral("On")));
    ForgetWhatTheBoardReceived();
    int assembled = 0;
    // Counts packets at their source: position 0 is a packet's first byte, so each packet adds
    // one. The zero checks below can then be made at once, with no waiting for a packet that
    // should not come.
    QObject::connect(&form->Link().Tx(), &TTxBuffer::byteShown, form.get(),
                     [&assembled](int position, uint8_t) { assembled += position == 0; });

    auto* function = Find<QComboBox>(*form, "FGFunctionComboBox");
    auto* file = Find<QMenu>(*form, "MFile");
    const std::function<void()> openers[] = {
        [function] {
            function->setFocus();
            function->showPopup();
        },
        [this, file] { form->menuBar()->setActiveAction(file->menuAction()); },
    };
    for (const auto& open : openers) {
        open();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; },
                                    WaitLimitMs));
        QWidget* popup = QApplication::activePopupWidget();
        // Through the window system, as a key press comes: to the popup, which holds the keyboard.
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(popup->isVisible()) << popup->metaObject()->className();
        EXPECT_EQ(assembled, 0) << popup->metaObject()->className();
        // No popup may be left over, or the next opener's wait would be met by the old one.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(Find<QPushButton>(*form, "FGStopBtn")->isEnabled());
    }
    EXPECT_EQ(function->currentText(), QStringLiteral("Sine")) << "the list kept its choice";

    // With nothing open, Esc reaches the window: Stop.
    auto* edit = Find<QLineEdit>(*form, "FGFrequencyEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(assembled, 1);
    // front() needs a non-empty record, so the wait is fatal on failure. Start's packet was
    // cleared earlier, which leaves Stop's as the first.
    ASSERT_TRUE(sim->WaitForPackets(1, WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets().front(), BoardPacket::Make(0xE0, 6, 0, 0));
    EXPECT_FALSE(Find<QPushButton>(*form, "FGStopBtn")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(*form, "FGStartBtn")->isEnabled());
}

}  // namespace
