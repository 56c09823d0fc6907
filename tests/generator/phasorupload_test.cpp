// The phasor upload's codes and packets, without a window.

#include "generator/phasorupload.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <map>

#include "support/packetrecorder.h"

namespace {

using Packets = std::vector<TSentPacket>;

// A phasor table of texts; cells not given read as empty.
struct TTable {
    // Keyed by {column, row}, the argument order of the job's cell function.
    std::map<std::pair<int, int>, QString> Cells;
    std::vector<std::pair<int, int>> Reads;
    // The function keeps a pointer to this table, so the table must stay in place until the job
    // has ended.
    PhasorGridCellFn Fn() {
        return [this](int col, int row) {
            Reads.push_back({col, row});
            const auto it = Cells.find({col, row});
            return it == Cells.end() ? QString() : it->second;
        };
    }
    // Harmonic 0 sits in row 1, with its magnitude in column 1 and its angle in column 2, the
    // layout the job reads.
    void Row(int harmonic, const char* magnitude, const char* angle) {
        Cells[{1, harmonic + 1}] = QString::fromLatin1(magnitude);
        Cells[{2, harmonic + 1}] = QString::fromLatin1(angle);
    }
};

// How an upload of the table ended, and the message it ended with.
struct TUploadEnd {
    TSendJob::TEnd End = TSendJob::jeComplete;
    QString Error;
};

// Runs one job to its end and tells how it ended. The result is read straight after Run, so
// finished must have been emitted by then.
TUploadEnd Upload(TPacketRecorder& recorder, int maxHarmonic, TTable& table) {
    auto job = std::make_unique<TPhasorUploadJob>(maxHarmonic, table.Fn());
    TUploadEnd result;
    // The job moves into the recorder below, but the object itself stays where it is, so the slot
    // can still use this plain pointer.
    const TSendJob* running = job.get();
    QObject::connect(job.get(), &TSendJob::finished, [&result, running](TSendJob::TEnd end) {
        result = {end, running->Error()};
    });
    recorder.Run(std::move(job));
    return result;
}

}  // namespace

TEST(PhasorUploadCodes, MagnitudeAndAngleCodes) {
    // 1.0 is 0x7FFF (32767) and the product is rounded: 0.5 gives 16383.5 and so 16384, 0.00001
    // gives 0.33 and so 0, 0.00002 gives 0.66 and so 1.
    const std::pair<double, uint16_t> magnitudes[] = {
        {1.0, 0x7FFF}, {0.5, 16384}, {0.0, 0},       {0.00001, 0},
        {0.00002, 1},  {2.0, 65534}, {10.0, 0xFFF6},  // 327670: only the low 16 bits are sent
    };
    for (const auto& [magnitude, code] : magnitudes)
        EXPECT_EQ(PhasorMagnitudeCode(magnitude), code) << magnitude;
    // A full turn is 1000 and negative angles count from 360 down: -90 is 270, and 270 / 360 *
    // 1000 is 750. The rounded code is not wrapped, so 359.9 gives 1000 and not 0.
    const std::pair<double, uint16_t> angles[] = {
        {0.0, 0},    {-90.0, 750},  {180.0, 500}, {-180.0, 500},
        {90.0, 250}, {359.9, 1000}, {-0.1, 1000}, {45.0, 125},
    };
    for (const auto& [angle, code] : angles) EXPECT_EQ(PhasorAngleCode(angle), code) << angle;
}

TEST(PhasorUpload, SendsTheCountAndEachHarmonicInOrder) {
    TTable table;
    table.Row(0, "1.0000", "0.0");
    table.Row(1, "0.5000", "-90.0");
    table.Row(2, "abc", "0.0");  // beyond the maximum: never read
    TPacketRecorder recorder;
    const TUploadEnd result = Upload(recorder, 1, table);
    EXPECT_EQ(result.End, TSendJob::jeComplete);
    EXPECT_TRUE(result.Error.isEmpty());
    // The first packet carries the highest harmonic, 1, so two harmonics follow. Values go low
    // byte first: 0x7FFF as FF 7F, and -90 degrees, 750 or 0x02EE, as EE 02.
    EXPECT_EQ(recorder.Packets, (Packets{{0xE2, 1, 1, 0},
                                         {0xE2, 2, 0xFF, 0x7F},
                                         {0xE2, 3, 0, 0},
                                         {0xE2, 2, 0x00, 0x40},
                                         {0xE2, 3, 0xEE, 0x02}}));
    for (const auto& read : table.Reads) EXPECT_LE(read.second, 2);
}

TEST(PhasorUpload, ACellThatIsNotANumberEndsItThereWithAMessageNamingIt) {
    struct Case {
        const char* magnitude;
        const char* angle;
        const char* message;
    };
    const Case cases[] = {
        {"x1", "0.0",
         "The magnitude of harmonic 2 in the phasor table, 'x1', is not a number. The upload "
         "stopped at that harmonic."},
        {"0.5000", "",
         "The angle of harmonic 2 in the phasor table, '', is not a number. The upload stopped at "
         "that harmonic."},
        {"nan", "0.0",
         "The magnitude of harmonic 2 in the phasor table, 'nan', is not a number. The upload "
         "stopped at that harmonic."},
    };
    for (const Case& c : cases) {
        TTable table;
        table.Row(0, "0.1000", "0.0");
        table.Row(1, "0.2000", "0.0");
        // Both cells of a harmonic are checked before either is sent: in the second case the
        // magnitude is good, yet its packet does not go out.
        table.Row(2, c.magnitude, c.angle);
        table.Row(3, "0.3000", "0.0");
        TPacketRecorder recorder;
        const TUploadEnd result = Upload(recorder, 3, table);
        EXPECT_EQ(result.End, TSendJob::jeStopped);
        EXPECT_EQ(result.Error, QString::fromLatin1(c.message));
        // The count and harmonics 0 and 1 went out and stay sent.
        EXPECT_EQ(recorder.Packets.size(), 5u) << c.magnitude;
    }
}

TEST(PhasorUpload, EndsWhenTheBoardGoesBetweenPackets) {
    TTable table;
    for (int k = 0; k <= 25; ++k) table.Row(k, "0.1000", "0.0");
    TPacketRecorder recorder;
    recorder.Session = 3;
    recorder.OnSend = [&] {
        // The fourth packet is the magnitude of harmonic 1, so the upload ends before the matching
        // angle. A full run would send 1 + 26 * 2 = 53 packets.
        if (recorder.Packets.size() == 4) recorder.Session = 4;  // unplugged, another board found
    };
    const TUploadEnd result = Upload(recorder, 25, table);
    EXPECT_EQ(result.End, TSendJob::jeBoardLost);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(recorder.Packets.size(), 4u);
}
