#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "link/comport.h"
#include "link/linuxdevicemap.h"
#include "support/devicemapfixture.h"
#include "support/memorykeytree.h"

namespace {

const QString Key = QStringLiteral("Hardware\\DeviceMap\\SerialComm");
const QString Value = QStringLiteral("\\Device\\USBSER000");

struct Discovery {
    Discovery() {
        QObject::connect(&port, &TCOMPort::statusShown, [this](const QString& t) { status << t; });
        QObject::connect(&port, &TCOMPort::traceLine, [this](const QString& t) { trace << t; });
    }
    QStringList trace;
    QStringList status;
    TCOMPort port;
};

TEST(DiscoveryTest, ValueInTheKeyItself) {
    MemoryKeyTree tree;
    tree.SetValue(Key, Value, QStringLiteral("COM4"));
    tree.SetValue(Key + QStringLiteral("\\Below"), Value, QStringLiteral("COM9"));
    Discovery d;
    d.port.BuildPortList(tree, Key, Value);
    EXPECT_EQ(d.port.PortList(), (QStringList{QStringLiteral("Auto"), QStringLiteral("COM4")}))
        << "a key holding the value is not searched further";
    EXPECT_EQ(d.trace, (QStringList{QStringLiteral("Opening Registry Key: ") + Key,
                                    QStringLiteral("Registry value exists for: ") + Value,
                                    QStringLiteral("Adding to COM port list: COM4"),
                                    QStringLiteral("Closing Registry Key: ") + Key}));
}

TEST(DiscoveryTest, ValueInANestedKey) {
    MemoryKeyTree tree;
    tree.AddKey(Key + QStringLiteral("\\Empty"));
    tree.SetValue(Key + QStringLiteral("\\Usb\\Inner"), Value, QStringLiteral("ttyACM3"));
    Discovery d;
    d.port.BuildPortList(tree, Key, Value);
    EXPECT_EQ(d.port.PortList(), (QStringList{QStringLiteral("Auto"), QStringLiteral("ttyACM3")}));
    EXPECT_EQ(d.trace, (QStringList{QStringLiteral("Opening Registry Key: ") + Key,
                                    QStringLiteral("Opening Registry Key: Empty"),
                                    QStringLiteral("Closing Registry Key: Empty"),
                                    QStringLiteral("Opening Registry Key: Usb"),
                                    QStringLiteral("Opening Registry Key: Inner"),
                                    QStringLiteral("Adding to COM port list: ttyACM3"),
                                    QStringLiteral("Closing Registry Key: Inner"),
                                    QStringLiteral("Closing Registry Key: Usb"),
                                    QStringLiteral("Closing Registry Key: ") + Key}));
}

struct ListCase {
    const char* name;
    QList<QPair<QString, QString>> values;  // sub-key path below Key, port name
    QStringList list;
};

class PortListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(PortListTest, AutoFirstThenSortedOnce) {
    MemoryKeyTree tree;
    tree.AddKey(Key);
    for (const auto& [subKey, port] : GetParam().values)
        tree.SetValue(Key + QLatin1Char('\\') + subKey, Value, port);
    Discovery d;
    d.port.BuildPortList(tree, Key, Value);
    EXPECT_EQ(d.port.PortList(), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortListTest,
    ::testing::Values(
        ListCase{"NoCandidate", {}, {"Auto"}},
        ListCase{"SiblingsBothHoldIt", {{"B", "COM5"}, {"A", "COM3"}}, {"Auto", "COM3", "COM5"}},
        ListCase{"FoundTwiceListedOnce",
                 {{"A", "COM4"}, {"B\\Deep", "COM4"}, {"C", "com4"}},
                 {"Auto", "COM4"}},
        ListCase{"NamesBeforeAutoStayAfterIt",
                 {{"1", "ttyACM1"}, {"2", "pts/3"}, {"3", "ACM"}, {"4", "aaa"}},
                 {"Auto", "aaa", "ACM", "pts/3", "ttyACM1"}},
        ListCase{"EmptyNameIsNoCandidate", {{"A", ""}, {"B", "ttyACM0"}}, {"Auto", "ttyACM0"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(DiscoveryTest, MissingKeyLeavesAutoAloneAndSaysNothing) {
    MemoryKeyTree tree;
    tree.SetValue(QStringLiteral("Hardware\\Other"), Value, QStringLiteral("COM1"));
    Discovery d;
    EXPECT_FALSE(d.port.FindAndOpenPort(tree, Key, Value, 115200));
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
    EXPECT_EQ(d.port.PortName(), QStringLiteral("Auto"));
    EXPECT_FALSE(d.port.Connected());
    EXPECT_TRUE(d.trace.isEmpty());
    EXPECT_TRUE(d.status.isEmpty()) << "no candidate, so no status text";
}

TEST(DiscoveryTest, CandidateThatDoesNotOpenIsTriedAndLeavesAuto) {
    MemoryKeyTree tree;
    tree.SetValue(Key + QStringLiteral("\\A"), Value, QStringLiteral("ttyNoSuchPort7"));
    tree.SetValue(Key + QStringLiteral("\\B"), Value, QStringLiteral("ttyNoSuchPort8"));
    Discovery d;
    EXPECT_FALSE(d.port.FindAndOpenPort(tree, Key, Value, 115200));
    EXPECT_EQ(d.port.PortName(), QStringLiteral("Auto"));
    const QStringList attempt = {QStringLiteral("Comms status: Opening port..."),
                                 QStringLiteral("Comms status: Waiting for device...")};
    EXPECT_EQ(d.status, attempt + attempt);
}

// The machine's own provider, over a fixture sysfs and runtime folder.

TEST(LinuxDeviceMapTest, ListsAcmTtysAndCharacterDeviceRegistrations) {
    DeviceMapFixture fixture;
    fixture.AddTty(QStringLiteral("ttyACM1"), QStringLiteral("cdc_acm"));
    fixture.AddTty(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    fixture.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    fixture.AddTty(QStringLiteral("ttyS0"), QString());
    fixture.Register(QStringLiteral("board"), QStringLiteral("/dev/null\n"));
    fixture.Register(QStringLiteral("regular-file"),
                     fixture.RuntimeFolder() + QStringLiteral("/board\n"));
    fixture.Register(QStringLiteral("missing"), QStringLiteral("/dev/no-such-device-here\n"));
    fixture.Register(QStringLiteral("relative"), QStringLiteral("dev/null\n"));
    fixture.Register(QStringLiteral("folder"), QStringLiteral("/dev\n"));
    fixture.Register(QStringLiteral("empty"), QString());
    QFile::link(fixture.RuntimeFolder() + QStringLiteral("/board"),
                fixture.RuntimeFolder() + QStringLiteral("/symlinked"));

    Discovery d;
    const auto map = fixture.MakeMap();
    d.port.BuildPortList(*map, Key, Value);
    EXPECT_EQ(d.port.PortList(),
              (QStringList{QStringLiteral("Auto"), QStringLiteral("null"),
                           QStringLiteral("ttyACM0"), QStringLiteral("ttyACM1")}));
    EXPECT_EQ(d.trace, (QStringList{QStringLiteral("Opening Registry Key: ") + Key,
                                    QStringLiteral("Opening Registry Key: cdc_acm-ttyACM0"),
                                    QStringLiteral("Adding to COM port list: ttyACM0"),
                                    QStringLiteral("Closing Registry Key: cdc_acm-ttyACM0"),
                                    QStringLiteral("Opening Registry Key: cdc_acm-ttyACM1"),
                                    QStringLiteral("Adding to COM port list: ttyACM1"),
                                    QStringLiteral("Closing Registry Key: cdc_acm-ttyACM1"),
                                    QStringLiteral("Opening Registry Key: runtime-board"),
                                    QStringLiteral("Adding to COM port list: null"),
                                    QStringLiteral("Closing Registry Key: runtime-board"),
                                    QStringLiteral("Closing Registry Key: ") + Key}));
}

TEST(LinuxDeviceMapTest, PortRegisteredTwiceIsListedOnce) {
    DeviceMapFixture fixture;
    fixture.Register(QStringLiteral("first"), QStringLiteral("/dev/null\n"));
    fixture.Register(QStringLiteral("second"),
                     QStringLiteral("  /dev/null  \nsecond line ignored\n"));
    Discovery d;
    d.port.BuildPortList(*fixture.MakeMap(), Key, Value);
    EXPECT_EQ(d.port.PortList(), (QStringList{QStringLiteral("Auto"), QStringLiteral("null")}));
    EXPECT_EQ(d.trace.count(QStringLiteral("Adding to COM port list: null")), 2);
}

struct FolderCase {
    const char* name;
    unsigned mode;
    bool read;
};

class RuntimeFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RuntimeFolderTest, ReadOnlyWhenOnlyTheUserMayWrite) {
    DeviceMapFixture fixture;
    fixture.Register(QStringLiteral("board"), QStringLiteral("/dev/null\n"));
    fixture.SetRuntimeFolderMode(GetParam().mode);
    Discovery d;
    const auto map = fixture.MakeMap();
    d.port.BuildPortList(*map, Key, Value);
    const QStringList expected =
        GetParam().read ? QStringList{"Auto", "null"} : QStringList{"Auto"};
    EXPECT_EQ(d.port.PortList(), expected);
    EXPECT_EQ(map->RuntimeFolderTrusted(), GetParam().read);
    fixture.SetRuntimeFolderMode(0700);
}

INSTANTIATE_TEST_SUITE_P(Modes, RuntimeFolderTest,
                         ::testing::Values(FolderCase{"Private", 0700, true},
                                           FolderCase{"GroupReadable", 0750, true},
                                           FolderCase{"GroupWritable", 0770, false},
                                           FolderCase{"OthersWritable", 0703, false},
                                           FolderCase{"Sticky", 01777, false}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                             return info.param.name;
                         });

TEST(LinuxDeviceMapTest, FolderThatIsALinkOrMissingIsNotRead) {
    DeviceMapFixture fixture;
    fixture.Register(QStringLiteral("board"), QStringLiteral("/dev/null\n"));
    const QString link = fixture.RuntimeFolder() + QStringLiteral("-link");
    ASSERT_TRUE(QFile::link(fixture.RuntimeFolder(), link));
    EXPECT_FALSE(TLinuxDeviceMap(fixture.SysfsRoot(), link).RuntimeFolderTrusted());
    Discovery d;
    d.port.BuildPortList(TLinuxDeviceMap(fixture.SysfsRoot(), link), Key, Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
    d.port.BuildPortList(TLinuxDeviceMap(fixture.SysfsRoot() + QStringLiteral("/none"),
                                         fixture.RuntimeFolder() + QStringLiteral("/none")),
                         Key, Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
}

TEST(LinuxDeviceMapTest, OnlyTheSerialCommKeyHoldsCandidates) {
    DeviceMapFixture fixture;
    fixture.AddTty(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    const auto map = fixture.MakeMap();
    EXPECT_TRUE(map->KeyExists(QStringLiteral("hardware\\devicemap\\serialcomm")));
    EXPECT_EQ(map->SubKeyNames(QStringLiteral("Hardware")),
              QStringList{QStringLiteral("DeviceMap")});
    EXPECT_FALSE(map->KeyExists(Key + QStringLiteral("\\cdc_acm-ttyACM9")));
    EXPECT_FALSE(map->ValueExists(Key + QStringLiteral("\\cdc_acm-ttyACM0"),
                                  QStringLiteral("\\Device\\Serial0")));
    EXPECT_EQ(map->ReadString(Key + QStringLiteral("\\cdc_acm-ttyACM0"), Value),
              QStringLiteral("ttyACM0"));
    Discovery d;
    d.port.BuildPortList(*map, QStringLiteral("Hardware\\DeviceMap\\Other"), Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
}

}  // namespace
