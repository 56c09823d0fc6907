// A recording written by the program's own recorder, read back: every row and column, the
// channels' names and colours, the selection exported byte for byte; the min/max pyramid against
// every sample.
#include "review/recording.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <random>

#include "base/numberformat.h"
#include "review/minmaxpyramid.h"
#include "review/recordingreader.h"
#include "review/selectionexport.h"
#include "scope/channels/channeldefaults.h"
#include "support/recordingfile.h"

namespace {

constexpr int Rows = 20000;
constexpr double Period = 0.0012;  // 833 frames a second

// Values of every kind the scope writes: smooth, stepped, tiny, negative, with 15 digits.
double Value(int row, int channel) {
    switch (channel) {
        case 0:
            return 2.5 * std::sin(row * 0.01);
        case 1:
            return (row % 97) * 0.01 - 0.4;
        case 2:
            return 1e-7 * row;
        case 3:
            return -9.87654321012345 + row * 1e-9;
        case 4:
            return row % 2 ? 20.0 : -20.0;
        case 5:
            return std::cos(row) / 3.0;
        default:  // a math channel: a quotient, no number (a gap) where its divisor is 0
            return row % 37 == 0 ? NAN : 1.0 / (row % 37);
    }
}

const QStringList Names = {"In 1", "In 2", "Probe, \"A\"", "In 4", "Out 1", "Out 2", "M1"};

class RecordingFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("recording.csv");
        ASSERT_TRUE(WriteRecording(path, Names, Rows, Period, Value));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        read = ReadRecording(path);
        ASSERT_TRUE(read.Recording) << read.Error.toStdString();
    }
    // The file's lines with their line ends; line 0 is the header.
    QList<QByteArray> Lines() const {
        QList<QByteArray> lines;
        for (qsizetype start = 0, end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1)
            lines.append(bytes.mid(start, end + 1 - start));
        return lines;
    }

    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    TRecordingRead read;
};

}  // namespace

TEST_F(RecordingFile, GivesBackEveryNumberWritten) {
    const TRecording& r = *read.Recording;
    ASSERT_EQ(r.Rows(), Rows);
    ASSERT_EQ(r.Channels.size(), static_cast<size_t>(Names.size()));
    for (int c = 0; c < Names.size(); ++c) EXPECT_EQ(r.Channels[c].Name, Names[c]);
    int wrong = 0;
    for (int row = 0; row < Rows; ++row) {
        // The time as written, exactly; each value as the float nearest to the number written.
        const double time = FormatGeneralC(row * Period).toDouble();
        wrong += r.Times[row] != time;
        for (int c = 0; c < Names.size(); ++c) {
            const float volts = r.Channels[c].Volts[row];
            const double value = Value(row, c);
            wrong += std::isnan(value)
                         ? !std::isnan(volts)
                         : volts != static_cast<float>(FormatGeneralC(value).toDouble());
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(r.SamplePeriod(), Period, 1e-12);
}

TEST_F(RecordingFile, ChannelsTakeTheirColoursByNameOrPlace) {
    const TRecording& r = *read.Recording;
    const auto& defaults = ChannelDefaults();
    EXPECT_EQ(r.Channels[0].Color, defaults[0].Color);  // "In 1"
    EXPECT_EQ(r.Channels[4].Color, defaults[4].Color);  // "Out 1"
    EXPECT_EQ(r.Channels[2].Color, defaults[2].Color);  // a name of its own: by its place
}

TEST_F(RecordingFile, ExportsTheSelectedRowsByteForByte) {
    const QList<QByteArray> lines = Lines();
    ASSERT_EQ(lines.size(), Rows + 1);
    const std::pair<int, int> selections[] = {{0, Rows},    {0, 1},           {63, 64},  {64, 129},
                                              {1000, 1500}, {Rows - 5, Rows}, {700, 700}};
    for (const auto& [first, last] : selections) {
        QByteArray expected = lines[0];
        for (int row = first; row < last; ++row) expected += lines[row + 1];
        QByteArray text;
        QString error;
        ASSERT_TRUE(SelectionExport::Text(*read.Recording, first, last, text, error))
            << error.toStdString();
        EXPECT_EQ(text, expected) << first << ".." << last;
    }
    // Saved, the file holds the same bytes; the whole selection is the file itself.
    const QString saved = dir.filePath("selection.csv");
    ASSERT_TRUE(SelectionExport::Save(*read.Recording, 0, Rows, saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

TEST_F(RecordingFile, ExportRefusesAFileThatChangedSinceItWasOpened) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("9, 9, 9, 9, 9, 9, 9\r\n");
    file.close();
    QByteArray text;
    QString error;
    EXPECT_FALSE(SelectionExport::Text(*read.Recording, 0, 10, text, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(RecordingFile, HoldsAtMostTwiceTheSamplesAsFloats) {
    const int64_t samples = static_cast<int64_t>(Rows) * (Names.size() + 1);
    EXPECT_LE(read.Recording->Bytes(), 2 * samples * static_cast<int64_t>(sizeof(float)));
}

TEST(MinMaxPyramid, AnyRunGivesTheExtremesOfItsSamples) {
    std::mt19937 random(7);
    std::normal_distribution<float> noise;
    // Gaps (NaN) have no place among the extremes: none here, a few, most of the samples.
    for (const double gaps : {0.0, 0.05, 0.9})
        for (size_t size : {1u, 15u, 16u, 17u, 1000u, 4099u, 65536u}) {
            std::vector<float> samples(size);
            std::bernoulli_distribution gap(gaps);
            for (float& s : samples) s = gap(random) ? NAN : noise(random);
            TMinMaxPyramid pyramid;
            pyramid.Build(samples);
            std::uniform_int_distribution<size_t> place(0, size);
            for (int run = 0; run < 300; ++run) {
                size_t first = place(random), last = place(random);
                if (first > last) std::swap(first, last);
                const TMinMax m = pyramid.Range(first, last);
                std::vector<float> numbers;
                std::copy_if(samples.begin() + first, samples.begin() + last,
                             std::back_inserter(numbers), [](float s) { return !std::isnan(s); });
                ASSERT_EQ(m.Empty, numbers.empty()) << size << " " << first << ".." << last;
                if (numbers.empty()) continue;
                const auto [lo, hi] = std::minmax_element(numbers.begin(), numbers.end());
                ASSERT_EQ(m.Min, *lo) << size << " " << first << ".." << last;
                ASSERT_EQ(m.Max, *hi) << size << " " << first << ".." << last;
            }
        }
}

TEST(RecordingReader, StopsWhenCancelledAndTellsItsProgress) {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.csv");
    ASSERT_TRUE(WriteRecording(path, {"In 1", "In 2"}, 200000, 0.001,
                               [](int row, int c) { return row * 0.001 + c; }));
    std::vector<double> heard;
    const TRecordingRead whole =
        ReadRecording(path, nullptr, [&](double f) { heard.push_back(f); });
    ASSERT_TRUE(whole.Recording);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_DOUBLE_EQ(heard.back(), 1.0);

    // Cancelled after the first block: no recording and no message.
    std::atomic<bool> cancel{false};
    const TRecordingRead cancelled = ReadRecording(path, &cancel, [&](double) { cancel = true; });
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_FALSE(cancelled.Recording);
    EXPECT_TRUE(cancelled.Error.isEmpty());
}
