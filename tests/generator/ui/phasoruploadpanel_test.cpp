// The "Phasors" group of the generator panel on the offscreen platform.

#include "generator/ui/phasoruploadpanel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "generator/ui/functiongeneratorpanel.h"
#include "support/errorrecorder.h"
#include "support/packetrecorder.h"

namespace {

using Packets = std::vector<TSentPacket>;

// Shows one panel whose packets go to a recorder and whose table cells come from two vectors. A
// test sets cells, types a maximum, presses Upload and compares the packets. Panel is declared
// last because its constructor takes Recorder and a callback into the vectors, so those are built
// before it and destroyed after it.
class PhasorGroupTest : public testing::Test {
protected:
    PhasorGroupTest() : Panel(Recorder, [this](int col, int row) { return Cell(col, row); }) {
        for (int k = 0; k <= 25; ++k) {
            Magnitudes.push_back(QStringLiteral("0.0"));
            Angles.push_back(QStringLiteral("0.0"));
        }
        Panel.show();
    }
    // Row 1 is harmonic 0, so Cell(1, 2) gives the magnitude of harmonic 1 and row 26 is harmonic
    // 25. Column 1 is the magnitude and other columns the angle; a row outside the table gives a
    // null string.
    QString Cell(int col, int row) {
        if (row < 1 || row > 26) return {};
        return col == 1 ? Magnitudes[size_t(row - 1)] : Angles[size_t(row - 1)];
    }
    template <class T>
    T* Find(const char* name) {
        T* control = Panel.findChild<T*>(QString::fromLatin1(name));
        // A fatal assertion needs a function returning void, so a missing control is reported by
        // name and the null pointer still goes back to the caller.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Edit() { return Find<QLineEdit>("MaximumHarmonicEdit"); }
    TUpDown* UpDown() { return Find<TUpDown>("MaximumHarmonicUpDown"); }
    void Type(const QString& text) {
        // Selecting first makes the keys replace the old text. No Enter or focus change follows,
        // so the checks see what the panel does while the text is typed.
        Edit()->selectAll();
        QTest::keyClicks(Edit(), text);
    }
    void Upload() { QTest::mouseClick(Find<QPushButton>("PhasorUploadBtn"), Qt::LeftButton); }

    std::vector<QString> Magnitudes;
    std::vector<QString> Angles;
    TPacketRecorder Recorder{1};
    unsigned& Session = Recorder.Session;  // the link's connection number
    TErrorRecorder Errors;
    TPhasorUploadPanel Panel;
};

}  // namespace

TEST_F(PhasorGroupTest, ControlsAsAtStart) {
    EXPECT_EQ(Panel.title(), QStringLiteral("Phasors"));
    EXPECT_EQ(Panel.objectName(), QStringLiteral("PhasorsGroupBox"));
    auto* label = Find<QLabel>("PhasorsMaximumHarmonicLabel");
    EXPECT_EQ(label->text(), QStringLiteral("Maximum Harmonic"));
    EXPECT_EQ(label->buddy(), Edit());
    EXPECT_EQ(Edit()->text(), QStringLiteral("25"));
    EXPECT_EQ(UpDown()->Min(), 1);
    EXPECT_EQ(UpDown()->Max(), 25);
    EXPECT_EQ(UpDown()->Position(), 25);
    // The stored maximum is separate from the text: it is still 0 while the edit already shows 25.
    EXPECT_EQ(Panel.MaxHarmonic(), 0.0);
    const QString hint = QStringLiteral("Select a maximum harmonic number to download.");
    for (QWidget* w : std::initializer_list<QWidget*>{label, Edit(), UpDown()})
        EXPECT_EQ(w->toolTip(), hint);
    EXPECT_EQ(Find<QPushButton>("PhasorUploadBtn")->text(), QStringLiteral("Upload"));
    EXPECT_FALSE(UpDown()->accessibleName().isEmpty());
    EXPECT_TRUE(Recorder.Packets.empty());
}

TEST_F(PhasorGroupTest, EntryIsLimitedAndKeepsItsLastNumber) {
    // (typed, shown, stored, spinner position)
    const std::tuple<const char*, const char*, double, int> cases[] = {
        {"40", "25", 25, 25}, {"0", "1", 1, 1},       {"7", "7", 7, 7},
        {"abc", "abc", 7, 7}, {"2.5", "2.5", 2.5, 3}, {"-3", "1", 1, 1},
    };
    // The cases share one panel and build on each other: "abc" keeps the 7 stored by the case
    // before it. Numbers outside 1 to 25 are replaced by the nearer limit, and 2.5 is stored
    // exactly while the spinner rounds to 3.
    for (const auto& [typed, shown, stored, position] : cases) {
        Type(QString::fromLatin1(typed));
        EXPECT_EQ(Edit()->text(), QString::fromLatin1(shown)) << typed;
        EXPECT_EQ(Panel.MaxHarmonic(), stored) << typed;
        EXPECT_EQ(UpDown()->Position(), position) << typed;
    }
    EXPECT_TRUE(Recorder.Packets.empty());
}

TEST_F(PhasorGroupTest, SpinnerStepsWriteWholeNumbers) {
    QTest::mouseClick(UpDown()->UpButton(), Qt::LeftButton);  // at its maximum already
    EXPECT_EQ(Edit()->text(), QStringLiteral("25"));
    QTest::mouseClick(UpDown()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), QStringLiteral("24"));
    EXPECT_EQ(Panel.MaxHarmonic(), 24);
    Type(QStringLiteral("2.5"));
    QTest::mouseClick(UpDown()->DownButton(), Qt::LeftButton);  // from position 3
    EXPECT_EQ(Edit()->text(), QStringLiteral("2"));
    EXPECT_EQ(UpDown()->Position(), 2);
}

TEST_F(PhasorGroupTest, UploadSendsHarmonicsUpToTheTruncatedMaximum) {
    Magnitudes[0] = QStringLiteral("0.2500");
    Angles[1] = QStringLiteral("-180.0");
    Angles[2] = QStringLiteral("180.0");
    Type(QStringLiteral("2.5"));
    Upload();
    // The maximum 2.5 is truncated to 2, which is sent first; harmonics 0, 1 and 2 follow with a
    // magnitude (2) and an angle (3) each, 1 + 2 * 3 = 7 packets. No packet carries a harmonic
    // number, so the order alone tells them apart. Angles -180.0 and 180.0 give the same two
    // bytes.
    EXPECT_EQ(Recorder.Packets, (Packets{{0xE2, 1, 2, 0},
                                         {0xE2, 2, 0x00, 0x20},
                                         {0xE2, 3, 0, 0},
                                         {0xE2, 2, 0, 0},
                                         {0xE2, 3, 0xF4, 0x01},
                                         {0xE2, 2, 0, 0},
                                         {0xE2, 3, 0xF4, 0x01}}));
    EXPECT_TRUE(Errors.Messages.isEmpty());

    // A text that is not a number uploads with the last accepted value.
    Recorder.Packets.clear();
    Type(QStringLiteral("x"));
    Upload();
    EXPECT_EQ(Recorder.Packets.size(), 1u + 2 * 3);
    EXPECT_EQ(Recorder.Packets.front(), (TSentPacket{0xE2, 1, 2, 0}));
}

TEST_F(PhasorGroupTest, UploadIsDisabledWhileItRuns) {
    Type(QStringLiteral("3"));
    auto* button = Find<QPushButton>("PhasorUploadBtn");
    std::vector<bool> enabled;
    // Runs for each packet sent. The second press calls the handler directly, because a disabled
    // button ignores mouse clicks. Harmonics 0 to 3 make 9 packets, and a second upload would add
    // to them.
    Recorder.OnSend = [&] {
        enabled.push_back(button->isEnabled());
        // A second press while the packets settle starts nothing.
        if (enabled.size() == 2) Panel.PhasorUploadBtnClick();
    };
    Upload();
    EXPECT_EQ(Recorder.Packets.size(), 1u + 2 * 4);
    EXPECT_EQ(enabled, std::vector<bool>(9, false));
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(PhasorGroupTest, ACellThatIsNotANumberShowsAnError) {
    // Cells are read as the upload reaches them, so the count and both packets of harmonic 0 are
    // out before this text stops it.
    Magnitudes[1] = QStringLiteral("0,2x");
    Type(QStringLiteral("3"));
    Upload();
    ASSERT_EQ(Errors.Messages.size(), 1);
    EXPECT_EQ(Errors.Messages.front(),
              QStringLiteral("The magnitude of harmonic 1 in the phasor table, '0,2x', is not a "
                             "number. The upload stopped at that harmonic."));
    EXPECT_EQ(Recorder.Packets.size(), 3u);  // the count and harmonic 0 stay sent
    EXPECT_TRUE(Find<QPushButton>("PhasorUploadBtn")->isEnabled());
}

TEST_F(PhasorGroupTest, UploadEndsWhenTheBoardGoesAndTheUserIsTold) {
    // The board goes while the 4th packet settles: gone, or gone and back as a new connection.
    for (unsigned after : {0u, 2u}) {
        Recorder.Packets.clear();
        Errors.Messages.clear();
        Session = 1;
        Recorder.OnSend = [&] {
            // The fourth packet is the magnitude of harmonic 1. Value 2 shows that the number is
            // compared with the one at the start, not just tested for 0.
            if (Recorder.Packets.size() == 4) Session = after;
        };
        Type(QStringLiteral("3"));
        Upload();
        EXPECT_EQ(Recorder.Packets.size(), 4u) << after;
        EXPECT_EQ(Errors.Messages,
                  QStringList{"The upload was interrupted: the board was disconnected."});
        EXPECT_TRUE(Find<QPushButton>("PhasorUploadBtn")->isEnabled());
        EXPECT_FALSE(Panel.Uploading());
    }
    // With no board at the start, the upload runs through as before.
    Recorder.OnSend = nullptr;  // it refers to the loop's variable, gone by now
    Recorder.Packets.clear();
    Errors.Messages.clear();
    // The number is 0 at the start and stays so, which is no change; the 3 typed last gives all 9
    // packets.
    Session = 0;
    Upload();
    EXPECT_EQ(Recorder.Packets.size(), 9u);
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST(PhasorGroupInPanel, ShowsWhilePhasorsIsChosen) {
    TPacketRecorder recorder;
    TFunctionGeneratorPanel generator(recorder);
    TPhasorUploadPanel* group = generator.PhasorsGroupBox();
    generator.show();
    EXPECT_EQ(group->parentWidget()->parentWidget(), &generator);
    // isVisible() is also false under a hidden parent, so the panel is shown before this means
    // anything.
    EXPECT_FALSE(group->isVisible());
    auto* function = generator.findChild<QComboBox*>(QStringLiteral("FGFunctionComboBox"));
    function->setCurrentIndex(6);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it.
    emit function->activated(6);
    EXPECT_TRUE(group->isVisible());
}
