// The "Measure" group on the real panels: measurements, cursors dragged with the mouse, and the
// picture saved or copied.
#include "scope/ui/measurepanel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/livescope.h"
#include "scope/measure/scopecursors.h"
#include "scope/measure/scopemeasure.h"
#include "scope/measure/scopepicture.h"
#include "scope/ui/cursorspanel.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/measurementsview.h"
#include "scope/ui/scopepanel.h"
#include "support/errorrecorder.h"
#include "support/faultysavetarget.h"
#include "support/sentpackets.h"

namespace {

constexpr int N = 501;
constexpr QRgb Background = 0xFFC0C0C0;

// The "Graphs" group at start-up (0.5 s/div, single layout) with a screen of samples: a 5 V sine
// at 2 Hz on "In 1" and a 3 V square at 1 Hz on "Out 1", the trigger's marker shown.
struct Bench {
    TSentPackets sent;
    TLiveScope scope{sent, nullptr};
    TScopePanel controls{scope};
    TMeasurePanel& measure = controls.Measure();
    TCursorsPanel& cursorControls = measure.CursorControls();
    TScopeCursors& cursors = measure.Cursors();
    TErrorRecorder errors;
    const QDateTime taken{QDate(2024, 5, 6), QTime(14, 3, 12)};

    Bench() {
        for (int i = 0; i < N; ++i) {
            const double t = i * 0.01;
            scope.Channel(0).SetSample(i, 5 * std::sin(2 * std::numbers::pi * 2 * t));
            scope.Channel(4).SetSample(i, std::fmod(t, 1.0) < 0.5 ? 3.0 : -3.0);
        }
        scope.Trigger().SetLevel(1.0);
        scope.Trigger().SetShowMarker(true);
        Redraw();
        measure.SetClock([this] { return taken; });
        controls.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&controls));
    }
    void Redraw() {
        scope.Graphs().FramePoints(N - 1);
        scope.Graphs().RedrawGraphs();
    }
    void ShowMeasure(int tab) {
        QTest::mouseClick(controls.Button(TScopePanel::ciMeasure), Qt::LeftButton);
        measure.Tabs()->setCurrentIndex(tab);
    }
    void Tick(TCursorId id) { QTest::mouseClick(cursorControls.CheckBox(id), Qt::LeftButton); }
    QWidget* Image() const { return controls.findChild<QWidget*>("AnalogSingleImage"); }
    QWidget* Overlay() const { return controls.findChild<QWidget*>("AnalogSingleImageCursors"); }
    QImage Screen() const {
        QApplication::processEvents();
        return Image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QString Text(int slot, TMeasurementsView::TItem item) const {
        return measure.Measurements().ValueLabel(slot, item)->text();
    }
};

}  // namespace

TEST(MeasureGroup, EveryDisplayedChannelInItsColour) {
    Bench b;
    b.ShowMeasure(0);
    EXPECT_EQ(b.controls.GroupInFront()->objectName(), "MeasureGroupBox");
    EXPECT_EQ(b.controls.GroupInFront()->property("title").toString(), "Measure");
    EXPECT_EQ(b.measure.Tabs()->tabText(0), "Measurements");
    EXPECT_EQ(b.measure.Tabs()->tabText(1), "Cursors");
    ASSERT_TRUE(b.measure.Measure().Active());
    using V = TMeasurementsView;
    struct Row {
        int slot;
        const char *max, *min, *pp, *mean, *rms, *hertz, *period, *duty;
    };
    // The sine's samples peak at 4.990 V (every 0.01 s); 501 samples hold ten periods.
    const Row rows[] = {
        {0, "4.990 V", "-4.990 V", "9.980 V", "0.000 V", "3.532 V", "2.000 Hz", "500.0 ms",
         "50.00 %"},
        {4, "3.000 V", "-3.000 V", "6.000 V", "-0.000 V", "3.000 V", "1.000 Hz", "1.000 s",
         "50.00 %"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slot);
        EXPECT_TRUE(b.measure.Measurements().Block(row.slot)->isVisible());
        EXPECT_EQ(b.Text(row.slot, V::miMax), row.max);
        EXPECT_EQ(b.Text(row.slot, V::miMin), row.min);
        EXPECT_EQ(b.Text(row.slot, V::miPeakToPeak), row.pp);
        EXPECT_EQ(b.Text(row.slot, V::miRms), row.rms);
        EXPECT_EQ(b.Text(row.slot, V::miFrequency), row.hertz);
        EXPECT_EQ(b.Text(row.slot, V::miPeriod), row.period);
        EXPECT_EQ(b.Text(row.slot, V::miDuty), row.duty);
        const QLabel* value = b.measure.Measurements().ValueLabel(row.slot, V::miMax);
        EXPECT_EQ(value->palette().color(QPalette::WindowText).rgb(),
                  RgbFromBgr(b.scope.Channel(row.slot).Color()));
    }
    for (int slot : {1, 2, 3, 5}) EXPECT_FALSE(b.measure.Measurements().Block(slot)->isVisible());

    // A flat line has no period; the measurements follow the next redraw of the screen.
    for (int i = 0; i < N; ++i) b.scope.Channel(4).SetSample(i, 1.25);
    b.scope.Channel(0).SetDisplay(false);
    b.Redraw();
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.Text(4, V::miMax) == "1.250 V"; }, 5000))
        << b.Text(4, V::miMax).toStdString() << b.measure.Measure().Active() << " "
        << b.measure.Measure().Result(4).Max << " " << b.scope.Graphs().Redraws();
    EXPECT_EQ(b.Text(4, V::miFrequency), "---");
    EXPECT_EQ(b.Text(4, V::miPeriod), "---");
    EXPECT_EQ(b.Text(4, V::miDuty), "---");
    EXPECT_FALSE(b.measure.Measurements().Block(0)->isVisible());

    // Without a redraw nothing is measured again, and a hidden group measures nothing.
    int updates = 0;
    QObject::connect(&b.measure.Measure(), &TScopeMeasure::updated, [&updates] { ++updates; });
    QTest::qWait(3 * TScopeMeasure::UpdateIntervalMs);
    EXPECT_EQ(updates, 0);
    QTest::mouseClick(b.controls.Button(TScopePanel::ciValues), Qt::LeftButton);
    EXPECT_FALSE(b.measure.Measure().Active());
}

TEST(MeasureGroup, DraggingACursorWithTheMouseMovesItsReadouts) {
    Bench b;
    b.ShowMeasure(1);
    b.Tick(cuT1);
    b.Tick(cuT2);
    QLineEdit* t1 = b.cursorControls.Edit(cuT1);
    EXPECT_EQ(t1->text(), "1.250");
    EXPECT_EQ(b.cursorControls.DtLabel()->text(), "2.500 s");

    // t1 lies on column 125 (1.25 s at 100 columns a second); drag it to column 250.
    QWidget* overlay = b.Overlay();
    ASSERT_NE(overlay, nullptr);
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(127, 200));
    QTest::mouseMove(overlay, QPoint(180, 200));
    QTest::mouseMove(overlay, QPoint(250, 200));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(250, 200));
    EXPECT_EQ(t1->text(), "2.500");
    EXPECT_EQ(b.cursorControls.DtLabel()->text(), "1.250 s");
    EXPECT_EQ(b.cursorControls.InverseDtLabel()->text(), "800.0 mHz");
    // "Out 1" (the square) at t1 = 2.5 s and t2 = 3.75 s.
    EXPECT_EQ(b.cursorControls.ValueLabel(4, 0)->text(), "-3.000 V");
    EXPECT_EQ(b.cursorControls.ValueLabel(4, 1)->text(), "-3.000 V");

    // A voltage cursor on "In 1": V1 starts two divisions up (4 V, row 81); drag it to row 121.
    b.Tick(cuV1);
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(300, 80));
    QTest::mouseMove(overlay, QPoint(300, 121));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(300, 121));
    EXPECT_EQ(b.cursorControls.Edit(cuV1)->text(), "2.000");
    // A press away from every cursor moves none.
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(420, 300));
    QTest::mouseMove(overlay, QPoint(440, 310));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(440, 310));
    EXPECT_EQ(t1->text(), "2.500");
    EXPECT_EQ(b.cursorControls.Edit(cuV1)->text(), "2.000");

    // Typed values: held to the screen, the entry rewritten; text that is no number is ignored.
    t1->selectAll();
    QTest::keyClicks(t1, "7");
    EXPECT_EQ(t1->text(), "5.000");
    EXPECT_DOUBLE_EQ(b.cursors.Value(cuT1), 5.0);
    t1->selectAll();
    QTest::keyClicks(t1, "x");
    EXPECT_EQ(t1->text(), "x");
    EXPECT_DOUBLE_EQ(b.cursors.Value(cuT1), 5.0);
    EXPECT_EQ(b.cursorControls.DtLabel()->text(), "-1.250 s");  // t2 stays at 3.75 s
    EXPECT_EQ(b.cursorControls.InverseDtLabel()->text(), "800.0 mHz");
}

TEST(MeasureGroup, AScreenReadersToggleOfACursorBoxDoesWhatAClickDoes) {
    Bench b;
    b.ShowMeasure(1);
    QCheckBox* box = b.cursorControls.CheckBox(cuT1);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    for (const bool on : {true, false}) {
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QApplication::processEvents();
        EXPECT_EQ(box->isChecked(), on);
        EXPECT_EQ(b.cursors.On(cuT1), on);
    }
}

TEST(MeasureGroup, CursorsLeaveEveryPixelOfTracesGridAndMarkerAsItWas) {
    Bench b;
    b.ShowMeasure(1);
    const QImage off = b.Screen();
    for (TCursorId id : {cuT1, cuT2, cuV1, cuV2}) b.Tick(id);
    // t2 on the sine's steep part, V2 on the trigger level's row.
    b.cursors.SetValue(cuT2, 2.45);
    b.cursors.SetValue(cuV2, 1.0);
    const QImage on = b.Screen();
    ASSERT_EQ(on.size(), off.size());
    int covered = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            if (off.pixel(x, y) != Background) {
                ++covered;
                ASSERT_EQ(on.pixel(x, y), off.pixel(x, y)) << x << "," << y;
            }
    EXPECT_GT(covered, 2000);  // grid, two traces, the marker
    // Each cursor crosses the image, broken only where something else is drawn: t1 on column
    // 125, t2 on 245, V1 (4 V) on row 81, V2 (1 V) on row 141.
    auto changedIn = [&](QRect line) {
        int changed = 0;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.left(); x <= line.right(); ++x)
                changed += on.pixel(x, y) != off.pixel(x, y);
        return changed;
    };
    EXPECT_GT(changedIn(QRect(125, 0, 1, 321)), 250);
    EXPECT_GT(changedIn(QRect(245, 0, 1, 321)), 250);
    EXPECT_GT(changedIn(QRect(0, 81, 501, 1)), 400);
    EXPECT_GT(changedIn(QRect(0, 141, 501, 1)), 400);
    const QRgb cursor = on.pixel(245, 60);
    EXPECT_NE(cursor, Background);
    for (const TAnalogChannel* channel : b.scope.Channels())
        EXPECT_NE(cursor, RgbFromBgr(channel->Color())) << channel->Name().toStdString();
    for (TCursorId id : {cuT1, cuT2, cuV1, cuV2}) b.Tick(id);
    EXPECT_EQ(b.Screen(), off);
}

TEST(MeasureGroup, PictureIsTheGraphsAsShownAndALegend) {
    Bench b;
    b.ShowMeasure(1);
    b.Tick(cuT1);
    b.Tick(cuV1);
    struct Case {
        int layout;
        int graphsHeight;
    };
    for (const Case& c : {Case{0, 321}, Case{1, 161 + 1 + 161}, Case{2, 4 * 81 + 3}}) {
        SCOPED_TRACE(c.layout);
        b.controls.Graph().TypeGroup()->button(c.layout)->click();
        const QImage picture = b.measure.Picture();
        // Timebase line, "In 1" and "Out 1", one line for each kind of cursor.
        const QStringList legend =
            TScopePicture(b.scope.Graphs(), b.scope.Channels(), b.cursors).LegendLines(b.taken);
        ASSERT_EQ(legend.size(), 5);
        EXPECT_EQ(legend[0], "500.0 ms/div   100.0 Sa/s   taken 2024-05-06 14:03:12");
        EXPECT_EQ(legend[1], "In 1   2.000 V/div");
        EXPECT_EQ(legend[2], "Out 1   2.000 V/div");
        EXPECT_EQ(legend[3], "t1 1.250 s");
        EXPECT_EQ(legend[4], "V1 4.000 V   (In 1)");
        EXPECT_EQ(picture.size(), QSize(501, c.graphsHeight + TScopePicture::LegendHeight(5)));
        if (c.layout == 0) {
            // The graph as the screen shows it, cursors included.
            const QImage screen = b.Screen();
            EXPECT_EQ(picture.copy(0, 0, 501, 321), screen);
        }
    }

    // Saved as PNG: the same picture.
    QTemporaryDir dir;
    const QString name = dir.filePath("scope.png");
    b.measure.SetFileChooser([&name] { return name; });
    QTest::mouseClick(b.measure.SavePictureButton(), Qt::LeftButton);
    EXPECT_TRUE(b.errors.Messages.isEmpty()) << b.errors.Messages.join('\n').toStdString();
    QImage saved(name, "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), b.measure.Picture());

    // Ctrl+C on a graph copies it.
    b.controls.Graph().TypeGroup()->button(0)->click();
    QApplication::clipboard()->clear();
    QTest::mouseClick(b.Overlay(), Qt::LeftButton, {}, QPoint(420, 300));
    ASSERT_TRUE(b.Overlay()->hasFocus());
    QTest::keyClick(b.Overlay(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              b.measure.Picture());
}

TEST(MeasureGroup, SavingIntoAReadOnlyFolderGivesOneMessageAndNoFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("readonly");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The superuser writes into any folder whatever its mode: for it, a read-only file system.
    std::unique_ptr<TSmallTmpfs> mount;
    if (geteuid() == 0) {
        mount = std::make_unique<TSmallTmpfs>(folder, 64);
        if (!mount->Mounted() || !mount->MakeReadOnly()) GTEST_SKIP() << "no read-only tmpfs";
    } else {
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    Bench b;
    b.ShowMeasure(0);
    const QString name = QDir(folder).filePath("scope.png");
    b.measure.SetFileChooser([&name] { return name; });
    QTest::mouseClick(b.measure.SavePictureButton(), Qt::LeftButton);
    ASSERT_EQ(b.errors.Messages.size(), 1);
    EXPECT_TRUE(b.errors.Messages[0].contains(name)) << b.errors.Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
