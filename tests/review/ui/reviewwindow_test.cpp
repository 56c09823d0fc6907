// The review window on a recording written by the recorder: reading it on its thread, the
// overview's box, the wheel, the scroll bar, the tools on the part in view (reference, export,
// picture, copy, measure, spectrum), a refused file with its one message, and a math column's
// gaps (NaN) opened and drawn as gaps.
#include "review/ui/reviewwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <set>

#include "review/recording.h"
#include "review/ui/reviewmeasurepanel.h"
#include "review/ui/reviewspectrumwindow.h"
#include "scope/channels/pixelmath.h"
#include "support/closewindow.h"
#include "support/errorrecorder.h"
#include "support/recordingfile.h"
#include "widgets/imageview.h"

namespace {

constexpr double Period = 0.001;
constexpr int Rows = 10000;

double Value(int row, int channel) {
    return channel == 0 ? 2.0 * std::sin(2 * 3.14159265358979 * 25 * row * Period)
                        : (row / 100) * 0.01;
}

class ReviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("recording.csv");
        ASSERT_TRUE(WriteRecording(path, {"In 1", "Out 1"}, Rows, Period, Value));
        window.SetFileChooser(
            [this](const QString& suffix) { return dir.filePath("out." + suffix); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(Open(path));
    }
    bool Open(const QString& file) {
        QSignalSpy loaded(&window, &TReviewWindow::loaded);
        window.Open(file);
        return loaded.wait(20000) && loaded.front().front().toBool();
    }
    template <class T>
    T* Control(const char* name) {
        T* control = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The rows in view, from the recording's times.
    std::pair<int64_t, int64_t> RowsInView() {
        const TRecording& r = *window.Recording();
        return {r.RowAtOrAfter(window.View().Start()), r.RowAfter(window.View().End())};
    }

    QTemporaryDir dir;
    QString path;
    TReviewWindow window;
};

}  // namespace

TEST_F(ReviewWindow, ShowsTheWholeFileWithItsChannels) {
    EXPECT_EQ(window.Recording()->Rows(), Rows);
    EXPECT_EQ(window.ChannelComboBox()->count(), 2);
    EXPECT_EQ(window.ChannelComboBox()->itemText(1), "Out 1");
    EXPECT_DOUBLE_EQ(window.View().Start(), 0.0);
    EXPECT_DOUBLE_EQ(window.View().End(), (Rows - 1) * Period);
    EXPECT_FALSE(window.ProgressBar()->isVisible());
    EXPECT_TRUE(Control<QPushButton>("AddReferenceBtn")->isEnabled());
    EXPECT_TRUE(window.StatusLabel()->text().contains("10000 rows of 2 channels"));
}

TEST_F(ReviewWindow, BoxOnTheOverviewWheelAndScrollBarMoveTheView) {
    TImageView* overview = window.OverviewView();
    const int width = window.OverviewImage().width();
    const double fileEnd = (Rows - 1) * Period;
    auto timeAt = [&](int x) { return fileEnd * x / (width - 1); };
    QTest::mousePress(overview, Qt::LeftButton, {}, QPoint(width / 4, 10));
    QTest::mouseMove(overview, QPoint(width / 2, 20));
    QTest::mouseRelease(overview, Qt::LeftButton, {}, QPoint(width / 2, 20));
    EXPECT_NEAR(window.View().Start(), timeAt(width / 4), 1e-9);
    EXPECT_NEAR(window.View().End(), timeAt(width / 2), 1e-9);

    // One notch in, at the middle of the plot: the time there stays.
    const TReviewMapping& m = window.Mapping();
    const int x = m.Plot.left() + (m.Plot.width() - 1) / 2;
    const double span = window.View().Span();
    const double middle = m.TimeAt(x);
    const QPointF at(x, m.Plot.center().y());
    QWheelEvent wheel(at, window.PartView()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.PartView(), &wheel);
    EXPECT_NEAR(window.View().Span(), span / 1.25, 1e-9);
    EXPECT_NEAR(window.Mapping().TimeAt(x), middle, 1e-9);

    window.ScrollBar()->setValue(window.ScrollBar()->maximum());
    EXPECT_NEAR(window.View().End(), fileEnd, 1e-9);
    Control<QPushButton>("FitBtn")->click();
    EXPECT_DOUBLE_EQ(window.View().Span(), fileEnd);
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);  // the wheel's notch
    EXPECT_NEAR(window.View().Span(), fileEnd / 1.25, 1e-9);
    EXPECT_NEAR(window.View().Start() + window.View().Span() / 2, fileEnd / 2, 1e-9);
}

TEST_F(ReviewWindow, DraggingTheViewMovesItOrTheCursorUnderTheMouse) {
    window.View().SetRange(4.0, 6.0);
    TImageView* view = window.PartView();
    const TReviewMapping m = window.Mapping();
    const QPoint from(m.Plot.left() + 300, m.Plot.center().y());
    const double perPixel = 2.0 / (m.Plot.width() - 1);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + QPoint(100, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(100, 0));
    EXPECT_NEAR(window.View().Start(), 4.0 - 100 * perPixel, 1e-9);  // the file follows the mouse

    Control<QCheckBox>("CursorT2CheckBox")->setChecked(true);
    const TReviewMapping now = window.Mapping();
    const QPoint t2(static_cast<int>(std::lround(now.X(window.Cursors().Value(cuT2)))) + 2,
                    now.Plot.center().y());
    const double start = window.View().Start();
    QTest::mousePress(view, Qt::LeftButton, {}, t2);
    QTest::mouseMove(view, t2 - QPoint(150, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, t2 - QPoint(150, 0));
    EXPECT_DOUBLE_EQ(window.View().Start(), start);  // the view stays
    EXPECT_NEAR(window.Cursors().Value(cuT2), now.TimeAt(t2.x() - 150), 1e-9);
}

TEST_F(ReviewWindow, AddAsReferenceCarriesExactlyTheSamplesInView) {
    window.View().SetRange(2.0004, 3.5);
    window.ChannelComboBox()->setCurrentIndex(1);
    QSignalSpy added(&window, &TReviewWindow::referenceAdded);
    Control<QPushButton>("AddReferenceBtn")->click();
    ASSERT_EQ(added.size(), 1);
    const auto trace = added.front().front().value<TReferenceTrace>();
    EXPECT_EQ(trace.Name, "Ref: Out 1");
    const auto [first, last] = RowsInView();
    EXPECT_EQ(first, 2001);
    EXPECT_EQ(last, 3501);
    const std::vector<float>& volts = window.Recording()->Channels[1].Volts;
    EXPECT_EQ(trace.Volts, std::vector<float>(volts.begin() + first, volts.begin() + last));
    EXPECT_NEAR(trace.SamplePeriod, Period, 1e-12);
}

TEST_F(ReviewWindow, ExportsTheRowsInViewAsTheFileHoldsThem) {
    window.View().SetRange(1.0, 1.2);
    Control<QPushButton>("ExportSelectionBtn")->click();
    QFile original(path), exported(dir.filePath("out.csv"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = original.readAll().split('\n');
    QByteArray expected = lines[0] + '\n';
    for (int row = 1000; row <= 1200; ++row) expected += lines[row + 1] + '\n';
    EXPECT_EQ(exported.readAll(), expected);
}

TEST_F(ReviewWindow, PictureSavedAndCopiedWithItsLegend) {
    Control<QPushButton>("SavePictureBtn")->click();
    QImage saved(dir.filePath("out.png"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.width(), window.ShownImage().width());
    EXPECT_GT(saved.height(), window.ShownImage().height());
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().size(), saved.size());
}

TEST_F(ReviewWindow, MeasuresAndAnalysesThePartInView) {
    window.View().SetRange(1.0, 1.9995);  // 25 whole periods of In 1
    Control<QCheckBox>("CursorT1CheckBox")->setChecked(true);
    EXPECT_TRUE(window.Cursors().On(cuT1));
    EXPECT_NEAR(window.Cursors().Value(cuT1), 1.0 + 0.25 * 0.9995, 1e-9);
    EXPECT_NE(window.ShownImage(), window.ViewImage());  // the cursor's line
    window.ShowMeasurements();
    EXPECT_EQ(window.MeasurePanel()->ValueLabel(0, 0)->text(), "2.000 V");
    EXPECT_EQ(window.MeasurePanel()->ValueLabel(0, 5)->text(), "25.00 Hz");
    Control<QPushButton>("SpectrumBtn")->click();
    ASSERT_NE(window.SpectrumWindow(), nullptr);
    ASSERT_TRUE(window.SpectrumWindow()->Spectrum().HasPeak);
    EXPECT_NEAR(window.SpectrumWindow()->Spectrum().Peak.Hz, 25.0, 0.25);
}

// A recording of all six channels, whose measure table is the tallest, on a 1280 x 720 screen
// less a title bar and a panel: the window shrinks to it with every tool inside, the channel box
// wide enough for the longest name.
TEST_F(ReviewWindow, FitsALaptopScreenWithAllSixChannels) {
    const QString six = dir.filePath("six.csv");
    ASSERT_TRUE(WriteRecording(six, {"In 1", "In 2", "In 3", "In 4", "Out 1", "Output two (V)"},
                               1000, Period, Value));
    ASSERT_TRUE(Open(six));
    const QSize screen(1280, 660);
    window.resize(screen);
    QApplication::processEvents();
    // The channel box, sized when the window was first shown, names each channel whole beside
    // its arrow.
    auto* channel = Control<QComboBox>("ReviewChannelComboBox");
    ASSERT_NE(channel, nullptr);
    channel->setCurrentIndex(5);
    EXPECT_GE(channel->width(), channel->fontMetrics().horizontalAdvance("Output two (V)") + 16);
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
    for (const char* name : {"ReviewImage", "ReviewScrollBar"}) {
        const QWidget* tool = Control<QWidget>(name);
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(window.rect().contains(QRect(tool->mapTo(&window, QPoint()), tool->size())))
            << name;
    }
    const auto* measure = window.findChild<TReviewMeasurePanel*>();
    ASSERT_NE(measure, nullptr);
    EXPECT_LE(measure->mapTo(&window, QPoint()).y() + measure->height(), window.height());
    EXPECT_GE(measure->height(), measure->minimumSizeHint().height());
}

// Shown, the window keeps its natural size, the view at its full height, where the screen has room
// for it (left to Qt, a window that can shrink opens at two thirds of the screen's height), and no
// more than the screen where it has not.
TEST(ReviewWindowSize, OpensAtItsNaturalSizeWhereTheScreenHasRoom) {
    TReviewWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize screen = window.screen()->availableGeometry().size();
    EXPECT_LE(window.height(), screen.height());
    EXPECT_GE(window.height(), std::min(window.sizeHint().height(), screen.height() - 40));
    const auto* view = window.findChild<TImageView*>(QStringLiteral("ReviewImage"));
    ASSERT_NE(view, nullptr);
    if (window.sizeHint().height() <= screen.height() - 40) {
        EXPECT_EQ(view->height(), view->sizeHint().height());
    }
}

TEST_F(ReviewWindow, RefusesAFileItCannotReadWithOneMessage) {
    QFile bad(dir.filePath("bad.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Time, In 1\r\n0, 1\r\n0.001, one\r\n");
    bad.close();
    TErrorRecorder errors;
    EXPECT_FALSE(Open(bad.fileName()));
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_EQ(errors.Messages.front(),
              "Cannot read bad.csv, line 3, column 2: \"one\" is not a number");
    // The recording shown before stays.
    EXPECT_EQ(window.Recording()->Rows(), Rows);
}

// The rows and the columns of the image's pixels of a colour (0x00BBGGRR).
struct TDrawn {
    std::set<int> Rows, Columns;
};
TDrawn DrawnIn(const QImage& image, uint32_t color) {
    TDrawn drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == RgbFromBgr(color)) {
                drawn.Rows.insert(y);
                drawn.Columns.insert(x);
            }
    return drawn;
}

TEST(ReviewWindowGaps, OpensAMathColumnWithGapsAndDrawsNothingThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("math.csv");
    // M1 is no number from 4 s to 6 s (a quotient by 0), 0.5 V elsewhere.
    ASSERT_TRUE(WriteRecording(path, {"M1"}, Rows, Period,
                               [](int row, int) { return row >= 4000 && row < 6000 ? NAN : 0.5; }));
    TReviewWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy loaded(&window, &TReviewWindow::loaded);
    window.Open(path);
    ASSERT_TRUE(loaded.wait(20000) && loaded.front().front().toBool());
    const TRecording& r = *window.Recording();
    ASSERT_EQ(r.Rows(), Rows);
    EXPECT_TRUE(std::isnan(r.Channels[0].Volts[5000]));
    const uint32_t color = r.Channels[0].Color;
    // Columns of many samples (the overview, the whole file) and lines between samples (a short
    // view): one flat line before the gap, nothing in it, no edge reaching out of the line.
    const TDrawn overview = DrawnIn(window.OverviewImage(), color);
    const int overviewWidth = window.OverviewImage().width();
    EXPECT_EQ(overview.Rows.size(), 1u);
    EXPECT_TRUE(overview.Columns.count(overviewWidth * 2 / 10));
    EXPECT_FALSE(overview.Columns.count(overviewWidth * 5 / 10));
    for (const auto& [start, end] : {std::pair{0.0, 9.999}, std::pair{3.95, 4.05}}) {
        window.View().SetRange(start, end);
        const TReviewMapping& m = window.Mapping();
        const auto x = [&](double t) { return static_cast<int>(std::lround(m.X(t))); };
        const TDrawn view = DrawnIn(window.ViewImage(), color);
        EXPECT_EQ(view.Rows, std::set<int>{static_cast<int>(std::lround(m.Y(0.5)))}) << start;
        EXPECT_TRUE(view.Columns.count(x(start + 0.2 * (4.0 - start)))) << start;
        EXPECT_FALSE(view.Columns.count(x(std::min(5.0, (4.0 + end) / 2)))) << start;
    }
    // The figures and the cursor's reading of a view of gaps only: none.
    window.View().SetRange(4.2, 5.8);
    window.findChild<QCheckBox*>("CursorT1CheckBox")->setChecked(true);
    window.ShowMeasurements();
    EXPECT_EQ(window.MeasurePanel()->ValueLabel(0, 0)->text(), "---");
    EXPECT_EQ(window.MeasurePanel()->ValueLabel(0, 8)->text(), "---");
    // Half in the gap: the spectrum holds the value before it, the reference keeps its gaps.
    window.View().SetRange(3.0, 4.999);
    window.findChild<QPushButton*>("SpectrumBtn")->click();
    ASSERT_NE(window.SpectrumWindow(), nullptr);
    const TSpectrum& spectrum = window.SpectrumWindow()->Spectrum();
    EXPECT_NEAR(spectrum.Mean, 0.5, 1e-6);
    EXPECT_TRUE(std::all_of(spectrum.Dbv.begin(), spectrum.Dbv.end(),
                            [](double v) { return std::isfinite(v); }));
    QSignalSpy added(&window, &TReviewWindow::referenceAdded);
    window.findChild<QPushButton*>("AddReferenceBtn")->click();
    ASSERT_EQ(added.size(), 1);
    const auto trace = added.front().front().value<TReferenceTrace>();
    ASSERT_EQ(trace.Volts.size(), 2000u);
    EXPECT_EQ(std::count_if(trace.Volts.begin(), trace.Volts.end(),
                            [](float v) { return std::isnan(v); }),
              1000);  // rows 4000 .. 4999
    CloseWindow(window);
}
