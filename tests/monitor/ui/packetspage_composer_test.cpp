/*
 * Drives the sending half of the Packets page through its own widgets and checks the bytes that
 * reach the line. A click on the preset or the manual send button ends as entries in the fixture's
 * writes, through the send hook or through the page's write signal, while the Tx boxes show the
 * bytes that went out. One-byte mode spreads a packet over five clicks, so its tests depend on the
 * order of clicks and on what sets the position back to the first byte. The last test feeds a real
 * receive window and checks how rarely the Rx boxes are rewritten.
 */
#include "link/protocol.h"
#include "monitor/autopresets.h"
#include "monitor/listbyteformat.h"
#include "pagefixture.h"

namespace {

// In the order of the bytes in a packet, so TxEdits[i] is the box for byte i; the one-byte test
// relies on this.
const char* const TxEdits[5] = {"TxCommandEdit", "TxParameter1Edit", "TxParameter2Edit",
                                "TxParameter3Edit", "TxChecksumEdit"};

TEST_F(PacketsPageTest, StartsWithPresetZeroLockedAndTheDefaultRate) {
    EXPECT_EQ(Combo("AutoCommandBox")->count(), AutoPresetCount);
    EXPECT_EQ(Combo("AutoCommandBox")->itemText(8), "0x09  Special - Get version");
    for (const char* name : {"AutoParameter1Box", "AutoParameter2Box", "AutoParameter3Box"}) {
        EXPECT_EQ(Combo(name)->currentIndex(), 0) << name;
        EXPECT_FALSE(Combo(name)->isEnabled()) << name;
        EXPECT_EQ(Combo(name)->count(), 256) << name;
    }
    EXPECT_EQ(Combo("BaudRateComboBox")->currentText(), "115200");
    for (const char* name : TxEdits) EXPECT_EQ(EditText(name), "???");
}

TEST_F(PacketsPageTest, GetVersionWithRequestAckSendsItsLetters) {
    Combo("AutoCommandBox")->setCurrentIndex(8);
    Check("AutoRequestAck")->setChecked(true);
    Click("AutoSendBtn");
    // Request ack sets bit 7 of the command, 0x09 | 0x80 = 0x89, and the checksum is the XOR of
    // the four bytes with that bit already set.
    const uint8_t command = 0x89, letter = 'v', check = Protocol::CheckVersion, end = 0x0A;
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], Bytes({command, letter, check, end, command ^ letter ^ check ^ end}));
    EXPECT_EQ(EditText("TxCommandEdit"), ByteDisplayText(command));
    EXPECT_EQ(EditText("TxParameter2Edit"), ByteDisplayText(check));
}

TEST_F(PacketsPageTest, StartupPresetSendsZeros) {
    Combo("AutoCommandBox")->setCurrentIndex(0);
    Click("AutoSendBtn");
    ASSERT_EQ(writes.size(), 1u);
    // XOR with three zeros leaves the command, so the checksum is 0x04 as well.
    EXPECT_EQ(writes[0], Bytes({0x04, 0, 0, 0, 0x04}));
}

TEST_F(PacketsPageTest, EverySpecialPresetCarriesItsOwnCheckLetter) {
    QByteArray checkLetters;
    // Indexes 3 to 9 are the seven special presets. Each check letter is collected and must not
    // have been seen before, so two presets with the same letter fail here.
    for (int index = 3; index <= 9; ++index) {
        Combo("AutoCommandBox")->setCurrentIndex(index);
        Click("AutoSendBtn");
        // Taken anew in each round, because the next click may make the vector grow and move its
        // elements.
        const QByteArray& sent = writes.back();
        ASSERT_EQ(sent.size(), 5);
        EXPECT_EQ(uint8_t(sent[0]), Protocol::CmdSpecial);
        EXPECT_EQ(uint8_t(sent[1]), AutoPresets()[index].Parameter1);
        EXPECT_EQ(uint8_t(sent[2]), Protocol::SpecialCheckLetter(uint8_t(sent[1])));
        EXPECT_TRUE(sent[2] > ' ' && sent[2] < 0x7F) << "printable";
        EXPECT_EQ(uint8_t(sent[3]), 0x0A);
        EXPECT_FALSE(checkLetters.contains(sent[2]));
        checkLetters += sent[2];
    }
    EXPECT_EQ(checkLetters.size(), 7);
}

TEST_F(PacketsPageTest, FreePresetKeepsTheLockedValuesButEnablesThem) {
    Combo("AutoCommandBox")->setCurrentIndex(3);
    // The values preset 3 fills in; since the item index equals the byte value, they can be
    // compared with currentIndex directly.
    const int expected[3] = {'g', Protocol::CheckGetValues, 0x0A};
    const char* const boxes[3] = {"AutoParameter1Box", "AutoParameter2Box", "AutoParameter3Box"};
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Combo(boxes[i])->isEnabled());
    // Coming from preset 3 matters: the free preset only unlocks the boxes, so what they hold is
    // whatever the preset before it left there.
    Combo("AutoCommandBox")->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Combo(boxes[i])->currentIndex(), expected[i]) << boxes[i];
        EXPECT_TRUE(Combo(boxes[i])->isEnabled()) << boxes[i];
    }
    // The user's choice is sent with the free preset's command.
    Combo("AutoParameter2Box")->setCurrentIndex(0x33);
    Click("AutoSendBtn");
    EXPECT_EQ(writes.back(), Bytes({0x07, 'g', 0x33, 0x0A, 0x07 ^ 'g' ^ 0x33 ^ 0x0A}));
}

TEST_F(PacketsPageTest, ManualWaveWithRequestAckSendsE0AtOnce) {
    Combo("ManCommandBox")->setCurrentIndex(0x60);
    Combo("ManParameter1Box")->setCurrentIndex(2);
    Combo("ManParameter2Box")->setCurrentIndex(1);
    Check("ManRequestAck")->setChecked(true);
    Click("ManSendBtn");
    ASSERT_EQ(writes.size(), 1u);
    // 0x60 | 0x80 = 0xE0 and 0xE0 ^ 2 ^ 1 = 0xE3. Parameter 3 was not chosen and goes out as 0.
    EXPECT_EQ(writes[0], Bytes({0xE0, 2, 1, 0, 0xE3}));
    // One write but no call of the send hook: the packet came through WriteToPort and left the
    // transmit buffer untouched.
    EXPECT_EQ(sendPacketCalls, 0);
    EXPECT_EQ(tx.FTxCount, 0);
    EXPECT_EQ(EditText("TxChecksumEdit"), ByteDisplayText(0xE3));
}

TEST_F(PacketsPageTest, OneByteModeSendsFiveWritesOfOneByte) {
    Combo("ManCommandBox")->setCurrentIndex(0x60);
    Combo("ManParameter1Box")->setCurrentIndex(5);
    Click("ManSendBtn");  // a whole packet first, so the Tx boxes hold something
    writes.clear();
    QCheckBox* oneByte = Check("OneByteCheckBox");
    oneByte->click();
    // Entering the mode blanks the boxes that the whole packet had filled, so each later text
    // belongs to a byte sent in this mode.
    for (const char* name : TxEdits) EXPECT_EQ(EditText(name), "???");
    // The fifth byte is the checksum, 0x60 ^ 0x05 = 0x65.
    const int expected[5] = {0x60, 0x05, 0x00, 0x00, 0x65};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(oneByte->isChecked()) << "before click " << i + 1;
        Click("ManSendBtn");
        ASSERT_EQ(writes.size(), size_t(i + 1));
        EXPECT_EQ(writes[i], Bytes({expected[i]}));
        EXPECT_EQ(EditText(TxEdits[i]), ByteDisplayText(uint8_t(expected[i])));
        // The box after the one just sent must still be blank, which shows that a click fills a
        // single box; after the last byte there is no next box.
        if (i < 4) {
            EXPECT_EQ(EditText(TxEdits[i + 1]), "???");
        }
    }
    // The fifth byte completes the packet and ends the mode without a click on the box.
    EXPECT_FALSE(oneByte->isChecked());
    // Unchecked again, the next click sends a whole packet.
    Click("ManSendBtn");
    EXPECT_EQ(writes.back(), Bytes({0x60, 5, 0, 0, 0x65}));
}

TEST_F(PacketsPageTest, UncheckingOneByteModeStartsOver) {
    QCheckBox* oneByte = Check("OneByteCheckBox");
    Combo("ManCommandBox")->setCurrentIndex(0x60);
    Combo("ManParameter1Box")->setCurrentIndex(5);
    oneByte->click();
    Click("ManSendBtn");
    Click("ManSendBtn");
    // Two of five bytes are out. Unchecking and checking again drops the other three, so the next
    // click sends a command byte and not parameter 2.
    oneByte->click();
    oneByte->click();
    Combo("ManCommandBox")->setCurrentIndex(0x20);
    Combo("ManParameter1Box")->setCurrentIndex('a');
    Combo("ManParameter2Box")->setCurrentIndex(1);
    for (int i = 0; i < 5; ++i) Click("ManSendBtn");
    // Two bytes of the abandoned packet and five of the new one. The new checksum, 0x20 ^ 0x61 ^ 1
    // = 0x40, takes nothing from the first two.
    ASSERT_EQ(writes.size(), 7u);
    EXPECT_EQ(writes[0] + writes[1], Bytes({0x60, 0x05}));
    QByteArray sequence;
    for (size_t i = 2; i < writes.size(); ++i) sequence += writes[i];
    EXPECT_EQ(sequence, Bytes({0x20, 'a', 1, 0, 0x20 ^ 'a' ^ 1}));
}

TEST_F(PacketsPageTest, AutomaticSendEndsOneByteMode) {
    QCheckBox* oneByte = Check("OneByteCheckBox");
    Combo("ManCommandBox")->setCurrentIndex(0x61);
    oneByte->click();
    Click("ManSendBtn");
    Click("AutoSendBtn");
    EXPECT_FALSE(oneByte->isChecked());
    oneByte->click();
    Click("ManSendBtn");
    ASSERT_EQ(writes.size(), 3u);
    // The writes are the lone command, the automatic packet, then a command again: the automatic
    // send also put the position back to the first byte.
    EXPECT_EQ(writes[2], Bytes({0x61}));
}

TEST_F(PacketsPageTest, ChoosingARateChangesTheLineSpeed) {
    QComboBox* box = Combo("BaudRateComboBox");
    box->setFocus();
    // From 115200 each key press steps one rate down the list, so both 128000 and 250000 are
    // reported, not just the one where the selection ends.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "250000");
    EXPECT_EQ(baudRates, (std::vector<int>{128000, 250000}));
    // A selection made by code changes nothing on the line.
    page->SelectBaudRateItem(38400);
    EXPECT_EQ(box->currentText(), "38400");
    // A rate that is not in the list clears the selection instead of keeping the old one.
    page->SelectBaudRateItem(12345);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(baudRates.size(), 2u);
}

// The receive window changes with every byte; the boxes follow it once per frame, with the newest
// window, and an edit whose byte is the same is not written again.
TEST_F(PacketsPageTest, ReceivedPacketBoxShowsTheNewestWindowOncePerFrame) {
    EXPECT_EQ(EditText("RxCommandEdit"), "???");
    EXPECT_EQ(Find<QLabel>("BytesInPacketLabel")->text(), "0");
    const char* const names[5] = {"RxCommandEdit", "RxParameter1Edit", "RxParameter2Edit",
                                  "RxParameter3Edit", "RxChecksumEdit"};
    std::vector<int> writesPerEdit(5, 0);
    for (int i = 0; i < 5; ++i)
        QObject::connect(Find<QLineEdit>(names[i]), &QLineEdit::textChanged,
                         [&writesPerEdit, i] { ++writesPerEdit[size_t(i)]; });

    TRxWindow rx;
    QObject::connect(&rx, &TRxWindow::windowChanged, page.get(), &TPacketsPage::ShowRxWindow);
    // With the stray byte and 1000 packets of five, the stream is 5001 bytes long.
    QByteArray stream = Bytes({0x99});  // a stray byte first: bad checksums until in step
    for (int i = 0; i < 1000; ++i) {
        // The counter is split low byte first: the last packet has i = 999 = 0x03E7, so its first
        // parameter is 0xE7 and its second is 3.
        const uint8_t p1 = uint8_t(i), p2 = uint8_t(i >> 8);
        stream += Bytes({'P', p1, p2, 1, PacketChecksum('P', p1, p2, 1)});
    }
    int next = 0;
    // Returns false at the end of the stream, which lets drain finish. The position is kept, so
    // bytes appended later are read from where the last drain stopped.
    const auto read = [&](uint8_t& b) {
        if (next >= stream.size()) return false;
        b = uint8_t(stream[next++]);
        return true;
    };
    const auto drain = [&] {
        while (rx.ReceivePacket(read) != rrNone) {
        }
    };
    drain();
    EXPECT_EQ(EditText("RxCommandEdit"), "???") << "nothing is written before the frame";
    // A copy, since the window moves on when more bytes are drained.
    const TPacket newest = rx.Window();
    EXPECT_EQ(newest.Parameter1, uint8_t(999));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return EditText("RxChecksumEdit") == ByteDisplayText(newest.Checksum); }));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(EditText(names[i]), ByteDisplayText(newest[i])) << names[i];
        EXPECT_EQ(writesPerEdit[size_t(i)], 1) << names[i];
    }
    EXPECT_EQ(Find<QLabel>("BytesInPacketLabel")->text(), "5");

    // One more packet that differs from the last in its first parameter and checksum only.
    stream += Bytes({'P', 7, 3, 1, PacketChecksum('P', 7, 3, 1)});
    drain();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return EditText("RxParameter1Edit") == ByteDisplayText(7); }));
    // Counts per box in packet order: command, 3 and 1 are as in packet 999, so only the first
    // parameter (0xE7 to 7) and the checksum were written a second time.
    EXPECT_EQ(writesPerEdit, (std::vector<int>{1, 2, 1, 1, 2}));
    EXPECT_EQ(EditText("RxChecksumEdit"), ByteDisplayText(PacketChecksum('P', 7, 3, 1)));
}

}  // namespace
