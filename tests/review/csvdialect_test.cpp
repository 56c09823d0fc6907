// The CSV dialects a recording may come in, each read or refused with one message naming the
// line and why.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "review/recording.h"
#include "review/recordingreader.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An empty Error means that the text must be read, and the names, first column and last time are
// then compared. Otherwise it must be refused with that message, and those three fields are not
// looked at.
struct TDialect {
    const char* Case;
    QByteArray Text;
    QStringList Names;            // read: the channels' names
    std::vector<double> Column1;  // read: the first channel's values
    double LastTime = 0.0;
    QString Error;  // refused: the message after the file's name
};

const TDialect Dialects[] = {
    {"this program's file",
     "Time, In 1, In 2\r\n0, 1.5, -2\r\n0.0012, 1.25, -2.5\r\n",
     {"In 1", "In 2"},
     {1.5, 1.25},
     0.0012,
     {}},
    {"a comment block of #, LF",
     "# Scope XY-100\n# 2027-01-04\nTime,CH1,CH2\n0,1,2\n1e-3,3,4\n",
     {"CH1", "CH2"},
     {1, 3},
     0.001,
     {}},
    {"; comments, semicolons and decimal commas",
     "; exported\r\nTime;\"Channel A\";\"B; c\"\r\n0;1,5;2\r\n0,5;-1,25;3\r\n",
     {"Channel A", "B; c"},
     {1.5, -1.25},
     0.5,
     {}},
    {"quoted names with quotes",
     "\"t\",\"say \"\"hi\"\"\"\n0,7\n2,8\n",
     {"say \"hi\""},
     {7, 8},
     2.0,
     {}},
    {"no header", "0, 1\n0.5, +2\n", {"Channel 1"}, {1, 2}, 0.5, {}},
    {"a last line without its end, CR LF and LF mixed",
     "Time, a\r\n0, 1\n1, 2\r\n2, 3",
     {"a"},
     {1, 2, 3},
     2.0,
     {}},
    {"every line ended by a separator",
     "Time;A;B;\r\n0;1;2;\r\n1;3;4;\r\n",
     {"A", "B"},
     {1, 3},
     1.0,
     {}},
    {"an empty file", "", {}, {}, 0, "line 1: the file is empty"},
    {"only comments", "# a\n# b\n", {}, {}, 0, "line 3: no header and no rows, only comments"},
    {"a header without rows",
     "Time, In 1\r\n",
     {},
     {},
     0,
     "line 2: no rows of samples after the header"},
    {"a time column alone",
     "Time\n0\n",
     {},
     {},
     0,
     "line 1: a time column and at least one channel column are needed"},
    {"a missing column",
     "Time, a, b\r\n0, 1, 2\r\n1, 2\r\n",
     {},
     {},
     0,
     "line 3: 2 columns where the header has 3"},
    {"a text cell in the middle",
     "# c\nTime, a, b\n0, 1, 2\n1, abc, 2\n2, 1, 2\n",
     {},
     {},
     0,
     "line 4, column 2: \"abc\" is not a number"},
    {"an empty cell",
     "Time, a, b\n0, 1, 2\n1, 2, \n",
     {},
     {},
     0,
     "line 3, column 3: an empty cell"},
    {"a time going back",
     "Time, a\n0, 1\n1, 1\n0.5, 1\n",
     {},
     {},
     0,
     "line 4, column 1: the time 0.5 s lies before the row above it"},
    {"an empty line among the rows",
     "Time, a\n0, 1\n\n1, 1\n",
     {},
     {},
     0,
     "line 3: an empty line among the rows"},
    {"values that are no number: gaps, in any case",
     "Time, In 1, M1\r\n0, NaN, 1\r\n1, nan, NAN\r\n2, 0.5, nAn\r\n",
     {"In 1", "M1"},
     {NaN, NaN, 0.5},
     2.0,
     {}},
    {"a headerless file whose first row holds a gap",
     "0;NaN\n1;1,5\n",
     {"Channel 1"},
     {NaN, 1.5},
     1.0,
     {}},
    {"a value that is infinite",
     "Time, a\n0, 1\n1, inf\n",
     {},
     {},
     0,
     "line 3, column 2: \"inf\" is not a number"},
    {"a time that is no number",
     "Time, a\n0, 1\nNaN, 1\n",
     {},
     {},
     0,
     "line 3, column 1: \"NaN\" is not a number"},
};

}  // namespace

TEST(CsvDialects, EachIsReadOrRefusedNamingTheLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TDialect& d : Dialects) {
        // Names the case in each failure below, since all the cases run in one test.
        SCOPED_TRACE(d.Case);
        const QString path = dir.filePath("case.csv");
        QFile file(path);
        // All cases reuse one file name, so the text of the case before must be cut off. The file
        // is not opened in text mode, so the mixed CR LF and LF ends reach the reader exactly as
        // the table gives them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(d.Text);
        // The bytes may still be in the file's buffer until it is closed, and ReadRecording opens
        // the path for itself.
        file.close();
        const TRecordingRead read = ReadRecording(path);
        if (!d.Error.isEmpty()) {
            EXPECT_FALSE(read.Recording);
            // The message carries the bare file name without its folder, so the random name of the
            // temporary directory does not matter.
            EXPECT_EQ(read.Error, "Cannot read case.csv, " + d.Error);
            // A refused file has no recording, and everything below dereferences one.
            continue;
        }
        ASSERT_TRUE(read.Recording) << read.Error.toStdString();
        const TRecording& r = *read.Recording;
        QStringList names;
        for (const TRecordingChannel& channel : r.Channels) names << channel.Name;
        EXPECT_EQ(names, d.Names);
        // The lengths must agree before the loop indexes both columns by the same row.
        ASSERT_EQ(r.Channels[0].Volts.size(), d.Column1.size());
        for (size_t i = 0; i < d.Column1.size(); ++i) {
            // NaN is unequal even to itself, so an expected gap is tested with isnan and not by
            // comparison.
            if (std::isnan(d.Column1[i]))
                EXPECT_TRUE(std::isnan(r.Channels[0].Volts[i])) << "row " << i;
            else
                EXPECT_EQ(r.Channels[0].Volts[i], static_cast<float>(d.Column1[i])) << "row " << i;
        }
        // The last time is compared in double precision: 0.0012 rounded to a float would already
        // miss it.
        EXPECT_DOUBLE_EQ(r.LastTime(), d.LastTime);
    }
}
