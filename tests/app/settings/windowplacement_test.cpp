#include "app/settings/windowplacement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/settings/settingsfile.h"
#include "base/inifile.h"

namespace {

// The file is closed, and so flushed, when it goes out of scope, which lets the caller load the
// returned path at once. The directory must outlive the use of that path.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("corvane-interface.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

TEST(WindowPlacement, SavedWithTheOtherSettingsAndReadBack) {
    QTemporaryDir dir;
    // An unrelated key is there first, to show that saving keeps other sections.
    const QString path = WriteFile(dir, "[Extra]\nKept=1\n");
    const TWindowPlacement placement{QRect(40, 30, 1200, 800), true};
    ASSERT_TRUE(SaveSettings(path, 115200, {}, placement));
    EXPECT_EQ(LoadWindowPlacement(path), placement);

    TIniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("Extra", "Kept", ""), "1");
    EXPECT_EQ(ini.ReadString("Window", "Left", ""), "40");
    EXPECT_EQ(ini.ReadString("Window", "Maximized", ""), "1");
}

TEST(WindowPlacement, BadSectionsAreIgnored) {
    const char* const bad[] = {
        "",                                                                    // no section
        "[Window]\nLeft=1\nTop=2\nWidth=900\nHeight=700\n",                    // key missing
        "[Window]\nLeft=x\nTop=2\nWidth=900\nHeight=700\nMaximized=0\n",       // not a number
        "[Window]\nLeft=1\nTop=2\nWidth=0\nHeight=700\nMaximized=0\n",         // no width
        "[Window]\nLeft=1\nTop=2\nWidth=900\nHeight=-5\nMaximized=0\n",        // negative height
        "[Window]\nLeft=1\nTop=2\nWidth=99999999\nHeight=700\nMaximized=0\n",  // absurd size
        "[Window]\nLeft=2147483647\nTop=2\nWidth=900\nHeight=700\nMaximized=0\n",
    };
    for (const char* text : bad) {
        QTemporaryDir dir;
        EXPECT_FALSE(LoadWindowPlacement(WriteFile(dir, text))) << text;
    }
    QTemporaryDir dir;
    EXPECT_FALSE(LoadWindowPlacement(dir.filePath(QStringLiteral("missing.ini"))));
}

TEST(WindowPlacement, FittedToTheScreensThereAreNow) {
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
    struct Case {
        QRect stored;
        std::optional<QRect> expected;
    };
    const Case cases[] = {
        {QRect(100, 50, 907, 697), QRect(100, 50, 907, 697)},      // as it was
        {QRect(2000, 100, 907, 697), QRect(2000, 100, 907, 697)},  // on the second screen
        {QRect(1800, 100, 907, 697), QRect(1920, 100, 907, 697)},  // across both: the one with more
        {QRect(4000, 100, 907, 697), std::nullopt},                // its screen is gone
        {QRect(100, -400, 907, 697), std::nullopt},                // title bar above all screens
        {QRect(-850, 10, 907, 697), QRect(0, 10, 907, 697)},       // barely on: moved in
        {QRect(-880, 10, 907, 697), std::nullopt},                 // too little of it to grab
        {QRect(10, 10, 3000, 2000), QRect(0, 0, 1920, 1040)},      // bigger than the screen
        {QRect(100, 900, 907, 697), QRect(100, 343, 907, 697)},    // hanging off the bottom
    };
    for (const Case& c : cases) {
        const auto fitted = PlacementOnScreens({c.stored, true}, screens);
        ASSERT_EQ(fitted.has_value(), c.expected.has_value())
            << c.stored.x() << "," << c.stored.y();
        if (fitted) {
            EXPECT_EQ(fitted->geometry, *c.expected) << c.stored.x() << "," << c.stored.y();
            EXPECT_TRUE(fitted->maximized);
        }
    }
    EXPECT_FALSE(PlacementOnScreens({QRect(0, 0, 907, 697), false}, {}));
}

// Where the window opens: at the size it wants where the screen's free area has room for it with
// a window manager's frame, centred there; smaller where it has not, but never below its least
// size, and then from the area's top left corner.
TEST(WindowPlacement, OpensInsideTheFreeAreaOfItsScreen) {
    const QSize wanted(1171, 723), least(748, 359);
    struct Case {
        QRect available;
        QSize size;
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1048), wanted},            // a desktop with a panel below
        {QRect(0, 32, 1366, 736), QSize(1171, 692)},  // a laptop with a panel above
        {QRect(0, 0, 960, 524), QSize(952, 480)},     // 1920 x 1080 at scale factor 2
        {QRect(1920, 0, 1280, 1024), wanted},         // a second screen
        {QRect(0, 0, 700, 380), least},               // smaller than the window can be
    };
    for (const Case& c : cases) {
        const QRect opened = OpeningGeometry(wanted, least, c.available);
        EXPECT_EQ(opened.size(), c.size) << c.available.width() << " x " << c.available.height();
        const QRect frame = opened.marginsAdded(WindowFrameAllowance);
        if (frame.width() <= c.available.width() && frame.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(frame)) << c.available.width();
            EXPECT_LE(std::abs(frame.center().x() - c.available.center().x()), 1);
            EXPECT_LE(std::abs(frame.center().y() - c.available.center().y()), 1);
        } else {
            EXPECT_EQ(frame.topLeft(), c.available.topLeft());
        }
    }
}

}  // namespace
