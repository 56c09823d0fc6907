// Where the keyboard's focus goes in the real window: to the first control a user changes on the
// page in front, at start and whenever a page is shown, and never to a field that only shows a
// value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "support/qtprinters.h"
#include "windowonboard.h"

namespace {

class WindowFocus : public WindowOnBoard {
protected:
    QTabWidget* Pages() { return Find<QTabWidget>(*form, "PageControl"); }

    void Activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    // The focus lies on a control that takes keys: enabled, shown, not a read-only field.
    static void ExpectFocusOnAControl(const char* when) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << when;
        EXPECT_TRUE(focus->isEnabled() && focus->isVisible()) << when;
        auto* edit = qobject_cast<QLineEdit*>(focus);
        EXPECT_FALSE(edit && edit->isReadOnly()) << when << ": " << FocusName().toStdString();
    }
};

// Without a board the generator's controls are disabled: the focus starts on the page's next
// control that takes it, and goes to "Function" once the board is there.
TEST_F(WindowFocus, StartsOnTheFunctionListOnceTheBoardIsThere) {
    OpenWindow();
    Activate();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().State() == TDeviceLink::lsSearching; },
                                WaitLimitMs));
    ASSERT_FALSE(Find<QWidget>(*form, "FGFunctionComboBox")->isEnabled());
    ExpectFocusOnAControl("with no board");
    EXPECT_TRUE(
        form->Page(TCorvaneForm::pgFunctionGenerator)->isAncestorOf(QApplication::focusWidget()))
        << FocusName().toStdString();
    EXPECT_NE(FocusName(), QStringLiteral("FGFunctionComboBox"));

    StartBoard();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().DeviceReady(); }, WaitLimitMs));
    EXPECT_EQ(FocusName(), QStringLiteral("FGFunctionComboBox"));
}

// Each page shown, by a click on its tab or by the program, starts at its first control; going from
// tab to tab with the arrow keys keeps the focus on the tabs.
TEST_F(WindowFocus, EachPageShownStartsAtItsFirstControl) {
    Connect();
    if (HasFatalFailure()) return;
    Activate();
    if (HasFatalFailure()) return;
    EXPECT_EQ(FocusName(), QStringLiteral("FGFunctionComboBox"));
    const struct {
        TCorvaneForm::TPage page;
        const char* first;
    } pages[] = {{TCorvaneForm::pgPackets, "BaudRateComboBox"},
                 {TCorvaneForm::pgPhasors, "WaveformComboBox"},
                 {TCorvaneForm::pgFunctionGenerator, "FGFunctionComboBox"}};
    for (const auto& shown : pages) {
        Find<QLineEdit>(*form, "FGFrequencyEdit")->setFocus();
        QTest::mouseClick(Pages()->tabBar(), Qt::LeftButton, {},
                          Pages()->tabBar()->tabRect(shown.page).center());
        ASSERT_EQ(Pages()->currentIndex(), shown.page);
        EXPECT_EQ(FocusName(), QLatin1String(shown.first)) << "clicked";
    }
    // As the spectrum's "Send to Phasors" brings its page to the front.
    for (const auto& shown : pages) {
        Pages()->setCurrentIndex(shown.page);
        EXPECT_EQ(FocusName(), QLatin1String(shown.first)) << "brought to the front";
    }

    Pages()->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Pages()->tabBar(), Qt::Key_Right);
    EXPECT_EQ(Pages()->currentIndex(), TCorvaneForm::pgPackets);
    EXPECT_EQ(QApplication::focusWidget(), Pages()->tabBar());
}

// The fields that only show a value take no focus from Tab or a click; after "Play" and "Stop"
// the focus is on the button that took the pressed one's place.
TEST_F(WindowFocus, NeverOnAReadOnlyFieldNotAfterPlayNorAfterStop) {
    Connect();
    if (HasFatalFailure()) return;
    Activate();
    if (HasFatalFailure()) return;
    int fields = 0;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly()) continue;
        ++fields;
        EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus) << edit->objectName().toStdString();
    }
    EXPECT_GE(fields, 12) << "Version, the board's number, the two packets' ten bytes";
    auto* version = Find<QLineEdit>(*form, "VersionEdit");
    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_EQ(FocusName(), QStringLiteral("FGFunctionComboBox"));

    Pages()->setCurrentIndex(TCorvaneForm::pgPhasors);
    auto* play = Find<QPushButton>(*form, "PlayBtn");
    auto* stop = Find<QPushButton>(*form, "StopBtn");
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(stop->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), stop) << FocusName().toStdString();
    QTest::keyClick(stop, Qt::Key_Space);
    ASSERT_TRUE(play->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), play) << FocusName().toStdString();
    QTest::keyClick(play, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), stop) << FocusName().toStdString();
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), play) << FocusName().toStdString();
    ExpectFocusOnAControl("after Stop");
}

}  // namespace
