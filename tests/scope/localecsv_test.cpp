// Runs in a German locale, whose decimal separator is a comma.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <map>

#include "scope/channels/analogchannel.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "support/packetrecorder.h"

TEST(LocaleCsv, TheScreenUsesTheLocaleAndTheFileAPoint) {
    // Stops here unless the comma locale took effect, since otherwise the file's decimal points
    // below would prove nothing.
    ASSERT_EQ(QLocale::system().decimalPoint(), ",");
    std::map<int, QString> values;
    TPacketRecorder unsent;
    TLiveScope scope(unsent, nullptr);
    QObject::connect(&scope.Intake(), &TAnalogIntake::valueShown,
                     [&values](int slot, const QString& text) { values[slot] = text; });
    const TAcquisitionLog& log = scope.Log();
    scope.Acquisition().SetAcquiring(true);
    TPacket p;
    p.Command = 0x50;
    p.Parameter2 = 255;
    scope.Intake().AnalogIntake(p);
    EXPECT_EQ(values[0], "1,245");
    scope.Channel(0).SetPosition(0.5);
    // Rolls to the window ending at ring index 500, which starts at index 0, so the sample stored
    // at index 1 is its second point, at 0.01 s.
    scope.Graphs().RollPoints(500);
    const QList<QByteArray> lines = log.CsvText().split('\n');
    // 255 counts x 1.25 V / 256 = 1.2451171875 V, plus the 0.5 position; splitting at the line
    // feed leaves the carriage return.
    EXPECT_EQ(lines[2], "0.01, 1.7451171875, 0, 0, 0, 0, 0\r");
}

int main(int argc, char** argv) {
    // Set before the application object exists, because Qt takes the system locale from the
    // environment.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
