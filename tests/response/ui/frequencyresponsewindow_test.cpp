// The "Frequency Response" window on real logic, a recorder standing in for the link: its
// controls and their labels, Run only with a board and a response to read, Run and Stop.
#include "response/ui/frequencyresponsewindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "board/linkdisplay.h"
#include "response/frequencysweep.h"
#include "response/ui/sweepsignalspanel.h"
#include "scope/livescope.h"
#include "support/packetrecorder.h"

namespace {

// The order of the members matters. The scope is built from the sender, and the window from the
// scope, the sender and the display. Members are destroyed in reverse, so the window goes before
// the objects it was given.
class FrequencyResponseWindow : public ::testing::Test {
protected:
    TPacketRecorder sender;
    TLiveScope scope{sender, nullptr};
    TLinkDisplay display;
    TFrequencyResponseWindow window{scope, sender, [] { return 115200; }, display};

    // Finds a child by its type and object name, so a control of another type counts as missing. A
    // miss is reported by name and null is returned, because an ASSERT cannot be used in a
    // function that returns a value.
    template <class T>
    T* Control(const char* name) {
        T* control = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Emits the display's own signal, so the window hears of a board coming or going without any
    // link. The tests read the buttons straight after it, so the window has to react within the
    // call.
    void BoardConnected(bool connected) { emit display.linkGroupsEnabledChanged(connected); }
};

}  // namespace

TEST_F(FrequencyResponseWindow, EveryControlHasItsLabelAsBuddy) {
    const std::pair<const char*, const char*> labelled[] = {
        {"StimulusComboBox", "S&timulus"},
        {"AmplitudeEdit", "Amp&litude"},
        {"OffsetEdit", "O&ffset"},
        {"ReferenceComboBox", "Refere&nce"},
        {"ResponseIn1CheckBox", "Responses"},
        {"StartEdit", "St&art"},
        {"StopEdit", "St&op"},
        {"PointsEdit", "&Points"},
        {"SpacingComboBox", "Spa&cing"},
        {"SettlingEdit", "S&ettling periods"},
        {"MeasuredEdit", "&Measured periods"},
    };
    // Each caption is kept as the buddy's object name and the label's text, such as
    // "StopEdit=St&op". The ampersand stays in the text, so a changed shortcut letter fails as
    // well as a changed word or a label tied to the wrong control.
    QStringList captions;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy()) captions << label->buddy()->objectName() + "=" + label->text();
    for (const auto& [name, caption] : labelled)
        EXPECT_TRUE(captions.contains(QString("%1=%2").arg(name, caption)))
            << name << " not labelled " << caption;

    const std::pair<const char*, const char*> buttons[] = {
        {"RunBtn", "&Run"},
        {"StopBtn", "&Stop"},
        {"SaveBtn", "Sa&ve..."},
        {"SavePictureBtn", "Save p&icture..."},
        {"ResponseIn2CheckBox", "In &2"},
    };
    for (const auto& [name, caption] : buttons) {
        // A missing button has already been reported by Control, so it is passed over and the
        // remaining ones are still checked.
        if (auto* button = Control<QAbstractButton>(name)) {
            EXPECT_EQ(button->text(), caption);
        }
    }
    // The defaults: Out 1 stimulates, In 1 is the reference, In 2 answers.
    EXPECT_EQ(window.Settings().StimulusOutput, 0);
    EXPECT_EQ(window.Settings().ReferenceChannel, 0);
    // Channels count from 0, so In 2 is channel 1.
    EXPECT_EQ(window.Settings().ResponseChannels, std::vector<int>{1});
}

TEST_F(FrequencyResponseWindow, RunNeedsABoardAndAResponse) {
    auto* run = Control<QPushButton>("RunBtn");
    EXPECT_FALSE(run->isEnabled()) << "no board yet";
    BoardConnected(true);
    EXPECT_TRUE(run->isEnabled());
    // In 2 is the only response ticked at the start, so clearing it leaves none. Ticking In 3
    // alone is then enough to bring Run back.
    Control<QCheckBox>("ResponseIn2CheckBox")->setChecked(false);
    EXPECT_FALSE(run->isEnabled()) << "no response ticked";
    Control<QCheckBox>("ResponseIn3CheckBox")->setChecked(true);
    EXPECT_TRUE(run->isEnabled());
    BoardConnected(false);
    EXPECT_FALSE(run->isEnabled()) << "board gone";
}

TEST_F(FrequencyResponseWindow, RunStartsTheSweepAndStopEndsIt) {
    BoardConnected(true);
    auto* run = Control<QPushButton>("RunBtn");
    auto* stop = Control<QPushButton>("StopBtn");
    EXPECT_FALSE(stop->isEnabled());
    run->click();
    EXPECT_TRUE(window.Sweep().Running());
    EXPECT_FALSE(run->isEnabled());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(Control<QWidget>("SweepRangeGroupBox")->isEnabled());
    EXPECT_FALSE(sender.Packets.empty()) << "the generator is set";
    // The total is taken while the sweep runs and used again for the message after Stop, which
    // must still name the planned number of points.
    const int total = static_cast<int>(window.Sweep().Plans().size());
    EXPECT_TRUE(window.ProgressLabel()->text().startsWith(
        QStringLiteral("Point 1 of %1, about ").arg(total)))
        << window.ProgressLabel()->text().toStdString();
    ASSERT_EQ(window.Traces().size(), 1u);
    EXPECT_EQ(window.Traces()[0].Name, QStringLiteral("In 2"));

    // No events are processed between Run and this click, so Stop comes while the first point is
    // still under way and 0 points are reported.
    stop->click();
    EXPECT_FALSE(window.Sweep().Running());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(window.ProgressLabel()->text(),
              QStringLiteral("Stopped after 0 of %1 points").arg(total));

    // Closing the window ends a sweep as Stop does.
    window.show();
    run->click();
    // This has to be an ASSERT: had the second run not started, the checks after close() would
    // pass without testing anything.
    ASSERT_TRUE(window.Sweep().Running());
    window.close();
    EXPECT_FALSE(window.Sweep().Running());
    EXPECT_TRUE(run->isEnabled());
}

TEST_F(FrequencyResponseWindow, SavesThePictureAsShownWithoutTheCursor) {
    QTemporaryDir dir;
    const QString file = dir.filePath("plot.png");
    // Takes the place of the file dialog, which would wait for a user. The lambda holds the local
    // file name by reference, so it may only be called while this test body runs, although the
    // window lives on until the fixture is destroyed.
    window.SetFileChooser([&](const QString& suffix) {
        EXPECT_EQ(suffix, QStringLiteral("png"));
        return file;
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.MoveCursor(QPoint(200, 100));
    window.SavePictureBtnClick();
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    // QImage compares the format as well as the pixels, and a PNG need not load in the format it
    // was drawn in, so the loaded image is converted first.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window.Picture());
}

TEST_F(FrequencyResponseWindow, ThePointsAreCountedPerDecadeOrInAll) {
    struct Case {
        int kind;     // "per decade", "in all"
        int spacing;  // "Log", "Linear"
        int points;
        bool logarithmic;
        int perDecade;  // read for "per decade" only
        int count;
    };
    // The one number in PointsEdit goes to a different setting by its kind: 7 per decade gives
    // PointsPerDecade 7 and PointCount 0, while 15 in all gives PointCount 15.
    const Case cases[] = {
        {0, 0, 7, true, 7, 0},
        {1, 0, 15, true, 10, 15},
        {1, 1, 12, false, 10, 12},
    };
    auto* kind = Control<QComboBox>("PointsKindComboBox");
    auto* spacing = Control<QComboBox>("SpacingComboBox");
    // The cases share one window, so each starts from the controls as the case before left them.
    for (const Case& c : cases) {
        kind->setCurrentIndex(c.kind);
        spacing->setCurrentIndex(c.spacing);
        Control<QSpinBox>("PointsEdit")->setValue(c.points);
        const TSweepSettings settings = window.Settings();
        EXPECT_EQ(settings.Logarithmic, c.logarithmic) << c.kind << c.spacing;
        EXPECT_EQ(settings.PointCount, c.count) << c.kind << c.spacing;
        if (c.kind == 0) {
            EXPECT_EQ(settings.PointsPerDecade, c.perDecade);
        }
        // Per decade is a log sweep's count: the spacing is not offered then.
        EXPECT_EQ(spacing->isEnabled(), c.kind == 1);
    }
}

TEST_F(FrequencyResponseWindow, ABoardLostDuringASweepIsToldWithoutTheWindowGrowing) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize opened = window.size();
    BoardConnected(true);
    window.RunBtn()->click();
    ASSERT_TRUE(window.Sweep().Running());
    // The sweep hears of the loss first and the display reports the board gone after it. The
    // message about the lost board must outlast that second step.
    window.Sweep().LinkStateChanged(TDeviceLink::lsLost);
    BoardConnected(false);
    EXPECT_FALSE(window.Sweep().Running());
    EXPECT_TRUE(window.ProgressLabel()->text().startsWith(QStringLiteral("The board was lost")))
        << window.ProgressLabel()->text().toStdString();
    EXPECT_FALSE(window.RunBtn()->isEnabled());
    // Layout changes arrive as events. Without this call the window would still have its old size
    // and the comparison below would prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(window.size(), opened);
    // expandedTo takes the larger width and the larger height, so the result equals the opened
    // size only if the minimum size fits into it both ways.
    EXPECT_EQ(window.minimumSizeHint().expandedTo(opened), opened) << "nothing asks for more room";
}

TEST_F(FrequencyResponseWindow, CtrlCOnThePlotCopiesThePicture) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = Control<QWidget>("BodeImage");
    // An image left on the clipboard from before must not pass for the copied one.
    QApplication::clipboard()->clear();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), window.Picture());
}
