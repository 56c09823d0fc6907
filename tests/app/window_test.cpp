/*
 * Runs the main window with an empty device map, so that no board answers, and checks what a user
 * would see and what ends up on disk. A test prepares the settings file, builds a TCorvaneForm on
 * it, shows the form, and then looks up child widgets by object name or hands packets straight to
 * the form's dispatcher. The order matters: the settings are read when the form is first
 * activated, so the file has to be written before show(), and closing the form writes it back.
 * Messages meant for the user are collected in a list by a reporter that the fixture installs,
 * which lets a test require exactly one message or none.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <cmath>

#include "app/aboutbox.h"
#include "app/corvaneform.h"
#include "app/settings/builtinchannels.h"
#include "app/settings/settingsfile.h"
#include "base/errorreport.h"
#include "link/devicelink.h"
#include "response/ui/frequencyresponsewindow.h"
#include "review/recording.h"
#include "review/ui/reviewwindow.h"
#include "scope/channels/analogchannel.h"
#include "scope/livescope.h"
#include "scope/reference/referencetraces.h"
#include "scope/ui/dataacquisitionpanel.h"
#include "support/closewindow.h"
#include "support/devicemapfixture.h"
#include "support/recordingfile.h"
#include "support/textfiles.h"

namespace {

// Looks through the whole tree of descendants for this type and object name. A miss is recorded
// with EXPECT and returns null, because ASSERT cannot be used in a function that returns a value.
template <class T>
T* Find(const QWidget& root, const char* name) {
    T* child = root.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The fifth byte is the XOR of the other four: for 0x0B, 1, 0x34, 0x12 it goes 0x0A, 0x3E, 0x2C.
// The cast is needed because ^ works in int, and the braces refuse a narrowing conversion.
TPacket Packet(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
    return TPacket{c, p1, p2, p3, static_cast<uint8_t>(c ^ p1 ^ p2 ^ p3)};
}

// Gives a test its own folder, settings path and error list. The form itself is a local of the
// test body, so it is destroyed before TearDown, while the collecting reporter is still installed.
class MainWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    DeviceMapFixture deviceMap;  // empty: no board is found
    // Read by MakeForm, so a test that wants another path must change it before that call.
    QString ini;
    QStringList errors;
    ErrorReporter previousReporter;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("corvane-interface.ini"));
        // The reporter holds a pointer to this fixture, so TearDown has to put the previous one
        // back before the fixture is destroyed.
        previousReporter = SetErrorReporter([this](const QString& m) { errors << m; });
    }
    void TearDown() override { SetErrorReporter(previousReporter); }

    // Builds the form without showing it, which leaves a test free to look at the state before the
    // first activation.
    std::unique_ptr<TCorvaneForm> MakeForm() {
        TCorvaneFormSetup setup;
        setup.iniFileName = ini;
        setup.deviceMap = deviceMap.MakeMap();
        return std::make_unique<TCorvaneForm>(std::move(setup));
    }
};

// The form is not shown here, so both titles must be in place as soon as it is constructed.
TEST_F(MainWindow, CaptionAndApplicationTitleCarryTheVersion) {
    auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvane Interface V1.5.0"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(),
              QStringLiteral("Corvane Interface V1.5.0"));
}

TEST_F(MainWindow, LayoutHasItsPanelsPagesAndStatusBar) {
    auto form = MakeForm();
    form->show();
    // The design size, or larger where the font needs it (window_fit_tests tell which).
    const QSize client = form->centralWidget()->size();
    EXPECT_GE(client.width(), 907);
    EXPECT_GE(client.height(), 697);
    const int statusTop = client.height() - 19;  // the status bar along the bottom

    auto* pages = Find<QTabWidget>(*form, "PageControl");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Function Generator"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Packets"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Phasors"));
    EXPECT_EQ(pages->currentIndex(), 0);

    const QStringList statusTexts = {"Comms port: Auto", "Comms status: Detecting...",
                                     "Comms mode: ---", "Buffer: 0 : 0"};
    // Panels side by side from the left edge, at least 110, 240, 150 and 100 pixels wide, each
    // wide enough for its longest text; the progress bar over the right end of the second.
    const int minimumWidths[4] = {110, 240, 150, 100};
    // Texts to measure with the panel's own font, so the check follows whatever font the platform
    // supplies instead of a fixed pixel width.
    const QStringList longest = {"Comms port: ttyACM10", "Comms status: Cannot set the time outs",
                                 "Packet mode: Asynchronous", "Buffer: 0 : 0"};
    auto* progress = Find<QProgressBar>(*form, "DetectingProgressBar");
    int left = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->StatusText(i), statusTexts[i]);
        auto* panel = Find<QLabel>(*form, qPrintable(QStringLiteral("StatusPanel%1").arg(i)));
        // A widget's own position is relative to its parent. Mapping to the central widget puts
        // panels, progress bar and statusTop in one coordinate system.
        const QRect onClient(panel->mapTo(form->centralWidget(), QPoint(0, 0)), panel->size());
        EXPECT_EQ(onClient.topLeft(), QPoint(left, statusTop));
        EXPECT_EQ(onClient.height(), 19);
        // The 2 pixel gap after a panel counts towards its nominal width, so a label 108 pixels
        // wide satisfies the minimum of 110.
        EXPECT_GE(onClient.width() + 2, minimumWidths[i]);
        // The progress bar hides the right end of panel 1, so that panel's text has to fit in what
        // the bar leaves free.
        const int covered = i == 1 ? progress->width() : 0;
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(longest[i]),
                  panel->contentsRect().width() - covered)
            << longest[i].toStdString();
        // Expected left edge of the next panel: after a first panel 108 pixels wide it is 0 + 108
        // + 2 = 110.
        left += onClient.width() + 2;
        if (i == 1) {
            const QRect bar(progress->mapTo(form->centralWidget(), QPoint(0, 0)), progress->size());
            EXPECT_EQ(bar.size(), QSize(60, 16));
            EXPECT_EQ(bar.top(), statusTop + 2);
            // QRect::right() is left + width - 1 for both rectangles, so equality means that their
            // last pixel columns coincide.
            EXPECT_EQ(bar.right(), onClient.right());
        }
    }
    // By now left includes the gap after the last panel, so the whole row must fit inside the
    // client width.
    EXPECT_LE(left, client.width());
    EXPECT_EQ(progress->maximum(), 250);
    EXPECT_TRUE(progress->isVisible());

    EXPECT_EQ(Find<QLabel>(*form, "OstrelLabel")->text(), QStringLiteral("Ostrel: Detecting"));
    EXPECT_EQ(Find<QLabel>(*form, "OstrelLabel")->toolTip(), QStringLiteral("The Ostrel number"));
    EXPECT_EQ(Find<QLabel>(*form, "OstrelTimeLabel")->text(), QStringLiteral("00:00:00"));
    // isVisible() is also false for a child of a hidden window. The check means something because
    // the form was shown above.
    EXPECT_FALSE(Find<QGroupBox>(*form, "PellixSetupGroupBox")->isVisible());
    EXPECT_EQ(Find<QComboBox>(*form, "ATDModeComboBox")->currentText(), QStringLiteral("..."));
    EXPECT_FALSE(Find<QLineEdit>(*form, "OstrelNbEdit")->isVisible());
    EXPECT_EQ(Find<QLineEdit>(*form, "VersionEdit")->toolTip(),
              QStringLiteral("The Pellix version number"));
    EXPECT_TRUE(Find<QLineEdit>(*form, "VersionEdit")->isReadOnly());
    EXPECT_EQ(Find<QPushButton>(*form, "SaveAcquisitionBtn")->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(Find<QPushButton>(*form, "AcquisitionStopBtn")->isVisible());
    EXPECT_FALSE(Find<QPlainTextEdit>(*form, "AcquireMemo")->isVisible());
    EXPECT_EQ(Find<QComboBox>(*form, "BaudRateComboBox")->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(Find<QComboBox>(*form, "BaudRateComboBox")->count(), 9);

    // Flattens the menu bar into one list, each menu title followed by its items. Separators are
    // actions without text and give the empty strings; the Open Recent entry is listed but not
    // descended into.
    QStringList menus;
    for (QAction* menu : form->menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions()) menus << item->text();
    }
    EXPECT_EQ(menus, QStringList({"&File", "Open Re&cording...", "", "&Open Setup...",
                                  "Open &Recent", "&Save Setup...", "Setup &Notes...",
                                  "&Unlock Setup", "", "E&xit", "&View", "&Spectrum...",
                                  "&Frequency Response...", "&Help", "&About..."}));
}

TEST_F(MainWindow, FileOpenRecordingShowsTheFileInAReviewWindow) {
    auto form = MakeForm();
    form->show();
    auto* item = form->menuBar()->findChild<QAction*>(QStringLiteral("MFileOpenRecording"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("recording.csv"));
    // A value is row * 0.01 + channel, so the two columns differ by 1 at every row and a mix-up of
    // channels would show in the numbers.
    ASSERT_TRUE(WriteRecording(file, {"In 1", "In 2"}, 100, 0.01,
                               [](int row, int channel) { return row * 0.01 + channel; }));
    TReviewWindow* window = form->OpenRecording(file);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The window comes back before its recording is there, and Recording() is null until then. The
    // wait keeps the event loop running for up to 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->Recording() != nullptr; }, 10000));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Review - recording.csv"));
    EXPECT_EQ(window->Recording()->Rows(), 100);
    // "Add as reference" lays the part in view over the live scope.
    window->AddReferenceBtnClick();
    const TReferenceTraces& references = form->LiveScope().References();
    // ASSERT, because At(0) below needs an entry to exist.
    ASSERT_EQ(references.Count(), 1);
    EXPECT_EQ(references.At(0).Trace.Volts.size(), 100u);
    // Row 99 of channel 0 holds 99 * 0.01 + 0 = 0.99; channel 1 would have given 1.99.
    EXPECT_FLOAT_EQ(references.At(0).Trace.Volts[99], 0.99f);

    // A file it cannot read: its one message, and no empty window left behind.
    QFile empty(files.filePath(QStringLiteral("empty.csv")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The window goes away by itself when the file is refused. QPointer turns null at that moment,
    // where a plain pointer would be left dangling.
    QPointer<TReviewWindow> refused = form->OpenRecording(empty.fileName());
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.isNull(); }, 10000));
    // Comparing the whole list also shows that opening the good recording above reported nothing.
    EXPECT_EQ(errors, QStringList{"Cannot read empty.csv, line 1: the file is empty"});
}

TEST_F(MainWindow, ViewFrequencyResponseOpensItsWindowWithRunOffUntilABoardIsFound) {
    auto form = MakeForm();
    form->show();
    auto* item = form->menuBar()->findChild<QAction*>(QStringLiteral("MViewFrequencyResponse"));
    ASSERT_NE(item, nullptr);
    TFrequencyResponseWindow* window = form->FrequencyResponseWindow();
    ASSERT_NE(window, nullptr);
    // The form owns up to this window before it is asked for, but hidden; the menu item merely
    // shows it.
    EXPECT_FALSE(window->isVisible());
    item->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Frequency Response"));
    EXPECT_FALSE(window->RunBtn()->isEnabled());
}

TEST_F(MainWindow, VerticalGroupIsInFrontOfTheFourThatShareItsPlace) {
    auto form = MakeForm();
    form->show();
    auto* graphs = Find<QGroupBox>(*form, "GraphsGroupBox");
    auto* generator = Find<QGroupBox>(*form, "OstrelFGGroupBox");
    // "Graphs" lies under "Ostrel Function Generator", both whole on their page.
    EXPECT_EQ(graphs->parentWidget(), generator->parentWidget());
    // QRect::bottom() is the last row inside the rectangle, so a strictly greater top means that
    // the two groups share no row of pixels.
    EXPECT_GT(graphs->geometry().top(), generator->geometry().bottom());
    EXPECT_TRUE(graphs->parentWidget()->rect().contains(graphs->geometry()));
    // "Vertical" is in front, left of the screens.
    auto* vertical = Find<QGroupBox>(*form, "VerticalGroupBox");
    // mapTo needs graphs to be an ancestor of vertical, so this line also relies on the group
    // lying somewhere inside "Graphs".
    const QRect place(vertical->mapTo(graphs, QPoint(0, 0)), vertical->size());
    EXPECT_TRUE(graphs->rect().contains(place));
    // childAt returns the topmost visible child at the point, which may be a control inside
    // "Vertical" and not the group itself. Hence the isAncestorOf alternative below.
    QWidget* hit = graphs->childAt(place.center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == vertical || vertical->isAncestorOf(hit));
    auto* screen = Find<QWidget>(*form, "AnalogSingleImage");
    EXPECT_LT(place.right(), screen->mapTo(graphs, QPoint(0, 0)).x());
}

TEST_F(MainWindow, BoardPacketsFillTheTitleInfoPanelAndStatusBar) {
    auto form = MakeForm();
    form->show();
    TPacketDispatcher& dispatcher = form->Dispatcher();
    // The board number travels low byte first: 0x34, 0x12 is 0x1234 = 4660. Version 3, 7 reads
    // 3.07, and the even value 2 in the 0x31 packet selects Calibrate.
    for (TPacket p : {Packet(0x09, 'v', 3, 7), Packet(0x0B, 1, 0x34, 0x12), Packet(0x0C, 7, 5, 9),
                      Packet(0x31, 0, 2, 0)}) {
        dispatcher.DispatchPacket(p);
    }
    EXPECT_EQ(Find<QLineEdit>(*form, "VersionEdit")->text(), QStringLiteral("3.07"));
    EXPECT_EQ(Find<QLabel>(*form, "OstrelLabel")->text(), QStringLiteral("Ostrel: 4660"));
    EXPECT_EQ(Find<QLineEdit>(*form, "OstrelNbEdit")->text(), QStringLiteral("4660"));
    EXPECT_EQ(Find<QLabel>(*form, "OstrelTimeLabel")->text(), QStringLiteral("07:05:09"));
    EXPECT_EQ(Find<QComboBox>(*form, "ATDModeComboBox")->currentText(),
              QStringLiteral("Calibrate"));

    auto* start = Find<QPushButton>(*form, "AcquisitionStartBtn");
    auto* stop = Find<QPushButton>(*form, "AcquisitionStopBtn");
    auto* save = Find<QPushButton>(*form, "SaveAcquisitionBtn");
    // Sub code 1 with value 1 reports that acquisition runs: Stop takes the place of Start, and
    // Save is disabled until the value 0 packet below ends the run.
    TPacket sync = Packet(0x0A, 1, 1, 0);
    dispatcher.DispatchPacket(sync);
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Packet mode: Synchronous"));
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(form->LiveScope().Acquisition().Acquiring());
    TPacket async = Packet(0x0A, 1, 0, 0);
    dispatcher.DispatchPacket(async);
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Packet mode: Asynchronous"));
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(stop->isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(form->LiveScope().Acquisition().Acquiring());
}

TEST_F(MainWindow, FirstActivationLoadsTheSettingsAndLaterOnesDoNot) {
    WriteText(ini, QStringLiteral("[Comms]\nBaud Rate=38400\n"));
    auto form = MakeForm();
    EXPECT_FALSE(form->Activated());
    // Before the first activation the link still has the built-in rate, although the file already
    // says 38400.
    EXPECT_EQ(form->Link().BaudRate(), 115200);
    form->show();
    EXPECT_TRUE(form->Activated());
    EXPECT_EQ(form->Link().BaudRate(), 38400);
    EXPECT_EQ(Find<QComboBox>(*form, "BaudRateComboBox")->currentText(), QStringLiteral("38400"));

    // A third value makes a second load visible: the rate would turn to 9600 if the later
    // activation read the file again.
    WriteText(ini, QStringLiteral("[Comms]\nBaud Rate=9600\n"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    // Sending the events directly avoids depending on a window manager to move the focus.
    // sendEvent returns after delivery, so events on the stack are fine.
    QApplication::sendEvent(form.get(), &deactivate);
    QApplication::sendEvent(form.get(), &activate);
    EXPECT_EQ(form->Link().BaudRate(), 38400);
}

TEST_F(MainWindow, ExitWritesTheSettingsFile) {
    // A file with a comment and a single key, to see that saving keeps the user's lines in place
    // and adds what is absent.
    WriteText(ini, QStringLiteral("; kept\n[Channel 2]\nName=Probe\n"));
    auto form = MakeForm();
    form->show();
    form->findChild<QAction*>(QStringLiteral("MFileExit"))->trigger();
    // Waits with the event loop running, since the window need not be hidden yet when trigger()
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 10000));
    EXPECT_TRUE(form->Closing());
    const QString text = ReadText(ini);
    // The Display key is added within the existing section, right behind the user's Name line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("; kept\n[Channel 2]\nName=Probe\nDisplay=0\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Comms]\nBaud Rate=115200\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Channel 6]\nName=Out 2\n")));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindow, FailedSaveShowsOneMessageAndTheWindowStillCloses) {
    // A plain file stands where the path needs a folder, so the settings file cannot be created.
    // Unlike a read-only folder, this also holds when the tests run as root.
    WriteText(dir.filePath(QStringLiteral("blocker")), QStringLiteral("x"));
    ini = dir.filePath(QStringLiteral("blocker/corvane-interface.ini"));
    auto form = MakeForm();
    form->show();
    EXPECT_TRUE(CloseWindow(*form));
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(ini));
}

// Feeds values that parse as numbers but make no sense, or barely do, together with a line that is
// no key and a foreign section. The window must open and paint, and saving must replace the bad
// values without losing the rest.
TEST_F(MainWindow, OddSettingsValuesOpenTheWindowAndCloseKeepsTheUsersLines) {
    WriteText(ini, QStringLiteral("; by hand\n"
                                  "[Comms]\nBaud Rate=-1\n"
                                  "[Channel 1]\nName=\nScale=1e308\nPosition=1e308\nDisplay=1\n"
                                  "[Channel 2]\nScale=-0\nPosition=-1e308\nDisplay=7\n"
                                  "no key here\n"
                                  "[Lab]\nBench=3\n"));
    auto form = MakeForm();
    form->show();
    EXPECT_EQ(form->Link().BaudRate(), 115200);
    const std::vector<TAnalogChannel*>& channels = form->LiveScope().Channels();
    // An empty Name is a valid choice and stays empty, whereas channel 2 has no Name key and gets
    // "Ch 2".
    EXPECT_EQ(channels[0]->Name(), QString());
    EXPECT_EQ(channels[1]->Name(), QStringLiteral("Ch 2"));
    // A scale of -0 is not taken over; 2.0 is used in its place. The position -1e308 is huge but
    // finite, and is kept as it is.
    EXPECT_EQ(channels[1]->Scale(), 2.0);
    EXPECT_EQ(channels[1]->Position(), -1e308);
    // grab() renders the window, so the extreme scale and position pass through the painting code
    // as well.
    EXPECT_FALSE(form->grab().isNull());

    EXPECT_TRUE(CloseWindow(*form));
    EXPECT_TRUE(errors.isEmpty());
    const QString text = ReadText(ini);
    // The first fragment spans several lines on purpose: the rate is corrected from -1 to 115200
    // where it stood, with the user's comment before it and the empty name after it.
    for (const char* kept : {"; by hand\n[Comms]\nBaud Rate=115200\n[Channel 1]\nName=\n",
                             "no key here\n", "[Lab]\nBench=3\n", "[Channel 6]\nName=Out 2\n"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(kept))) << kept;
    // Well formed: every channel reads back whole.
    for (int n = 1; n <= ChannelCount; ++n) {
        TChannelSettings channel;
        // Channels are numbered from 1 in the file, while the built-in records are indexed from 0.
        EXPECT_TRUE(LoadChannelDefaults(channel, ini, n, BuiltInChannelRecords()[n - 1])) << n;
        EXPECT_TRUE(std::isfinite(channel.FPosition)) << n;
    }
    EXPECT_EQ(LoadBaudRate(ini), 115200);
}

TEST_F(MainWindow, SettingsFileTooBigToBeOneIsNeitherReadNorOverwritten) {
    {
        // The block closes the file before the form is built, so that the form finds it complete
        // on disk.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The head is valid on purpose: had the file been read, the rate would be 9600 and the
        // first channel would be called Big. The closing semicolon starts a comment line that the
        // filler then continues.
        file.write("[Comms]\nBaud Rate=9600\n[Channel 1]\nName=Big\n;");
        // The shift must be done in 64 bits, because 8 << 30 is 8589934592 and does not fit an
        // int.
        ASSERT_TRUE(file.resize(qint64(8) << 30));  // 8 GiB, sparse
    }
    auto form = MakeForm();
    form->show();
    EXPECT_EQ(form->Link().BaudRate(), 115200);
    EXPECT_EQ(form->LiveScope().Channels()[0]->Name(), QStringLiteral("In 1"));
    EXPECT_TRUE(errors.isEmpty()) << "starting says nothing; the built-in values are used";

    EXPECT_TRUE(CloseWindow(*form));
    EXPECT_FALSE(form->isVisible());
    // Closing tries to save and reports once that it did not, naming the file; the window closes
    // all the same.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(ini)) << errors[0].toStdString();
    QFile file(ini);
    EXPECT_EQ(file.size(), qint64(8) << 30);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 44 bytes are the four lines of the head, 8 + 15 + 12 + 9, without the semicolon.
    EXPECT_EQ(file.read(44), QByteArray("[Comms]\nBaud Rate=9600\n[Channel 1]\nName=Big\n"));
}

TEST_F(MainWindow, HelpAboutShowsTheAboutBoxModally) {
    auto form = MakeForm();
    // The box is a child of the form but lives on the stack. Declared after the form, it is
    // destroyed first and leaves the form's list of children, so the form does not delete it
    // again.
    TAboutBox about(form.get());
    form->SetAboutBox(&about);
    form->show();
    bool shownModal = false;
    // Must be queued before the trigger below, which does not return while the modal box is open.
    // The timer fires inside the box's own event loop, notes its state and clicks OK; without it
    // the test would hang.
    QTimer::singleShot(0, &about, [&] {
        shownModal = about.isVisible() && about.isModal();
        about.AboutOKBtn()->click();
    });
    form->findChild<QAction*>(QStringLiteral("MHelpAbout"))->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(620, 349));
    // The name is split over two labels, so it is joined here before comparing.
    EXPECT_EQ(about.AboutName()->text() + QLatin1Char(' ') + about.AboutName2()->text(),
              QStringLiteral("Corvane Interface"));
    EXPECT_EQ(about.AboutVersion()->text(), QStringLiteral("Version 1.5.0"));
    EXPECT_TRUE(about.AboutNotice()->text().endsWith(
        QStringLiteral("\nFree software: GNU General Public License, version 3 or later. There is "
                       "NO WARRANTY.")))
        << about.AboutNotice()->text().toStdString();
}

}  // namespace
