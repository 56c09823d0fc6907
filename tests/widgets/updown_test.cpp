/*
 * Drives a TUpDown through its setters and through simulated clicks and key presses. The fixture
 * gives each test a range of -2 to 2, an associated line edit and a list of the Click signals, so
 * position and reported buttons can be checked together.
 */
#include "widgets/updown.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class UpDownTest : public testing::Test {
protected:
    UpDownTest() {
        UpDown.SetRange(-2, 2);
        UpDown.SetAssociate(&Edit);
        QObject::connect(&UpDown, &TUpDown::Click, [this](TUDBtnType b) { Clicks.push_back(b); });
    }
    // Declared before UpDown and so destroyed after it: the associate outlives the control.
    QLineEdit Edit;
    TUpDown UpDown;
    std::vector<TUDBtnType> Clicks;
};

TEST_F(UpDownTest, PositionStaysWithinLimitsAndSettingItIsSilent) {
    UpDown.SetPosition(5);
    EXPECT_EQ(UpDown.Position(), 2);
    UpDown.SetPosition(-9);
    EXPECT_EQ(UpDown.Position(), -2);
    UpDown.SetPosition(1);
    // Lowering Max below the position pulls the position down with it, from 1 to 0, without a
    // Click.
    UpDown.SetMax(0);
    EXPECT_EQ(UpDown.Position(), 0);
    EXPECT_EQ(UpDown.Max(), 0);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(UpDownTest, ArrowsStepByOneAndStopAtTheLimits) {
    UpDown.SetPosition(1);
    QTest::mouseClick(UpDown.UpButton(), Qt::LeftButton);
    EXPECT_EQ(UpDown.Position(), 2);
    QTest::mouseClick(UpDown.UpButton(), Qt::LeftButton);  // at Max: no step
    EXPECT_EQ(UpDown.Position(), 2);
    QTest::mouseClick(UpDown.DownButton(), Qt::LeftButton);
    EXPECT_EQ(UpDown.Position(), 1);
    // Three clicks leave two entries, because the one made at Max is not reported.
    EXPECT_EQ(Clicks, (std::vector<TUDBtnType>{btNext, btPrev}));
}

TEST_F(UpDownTest, ArrowKeysInTheAssociateStepAndNeverTouchItsText) {
    Edit.setText(QStringLiteral("typed"));
    // The position starts at 0, so two presses reach -2.
    QTest::keyClick(&Edit, Qt::Key_Down);
    QTest::keyClick(&Edit, Qt::Key_Down);
    QTest::keyClick(&Edit, Qt::Key_Down);  // at Min: no step
    EXPECT_EQ(UpDown.Position(), -2);
    EXPECT_EQ(Clicks, (std::vector<TUDBtnType>{btPrev, btPrev}));
    EXPECT_EQ(Edit.text(), QStringLiteral("typed"));
}

TEST_F(UpDownTest, TagIsTheOwnersGuard) {
    EXPECT_EQ(UpDown.Tag(), 0);
    UpDown.SetTag(1);
    EXPECT_EQ(UpDown.Tag(), 1);
}

}  // namespace
