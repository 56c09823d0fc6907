// The machine's own device map, over a fixture sysfs and runtime folder.

#include "link/linuxdevicemap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>

#include "link/comport.h"
#include "support/devicemapfixture.h"
#include "support/portdiscovery.h"
#include "support/qtprinters.h"

namespace {

const QString Key = SerialCommKey;
const QString Value = SerialCommValue;

// Drops the five characters of "/dev/", so /dev/pts/3 becomes pts/3, the form in which the port
// list names devices under /dev.
QString PortName(const QString& devicePath) { return devicePath.mid(5); }

// A new port and a new map remember nothing from earlier reads, so this list is the reference for
// one kept between attempts.
QStringList FreshList(const DeviceMapFixture& fixture) {
    Discovery fresh;
    fresh.port.BuildPortList(*fixture.MakeMap(), Key, Value);
    return fresh.port.PortList();
}

// Only a tty driven by cdc_acm is listed from sysfs alone, so ttyUSB0 and ttyS0 stay out. A
// registration is a file in the runtime folder whose first line is a device path, and of the ones
// here just the pty under "board" qualifies.
TEST(LinuxDeviceMapTest, ListsAcmTtysAndLiveRegistrationsOfSerialTerminals) {
    DeviceMapFixture fixture;
    fixture.AddTty(QStringLiteral("ttyACM1"), QStringLiteral("cdc_acm"));
    fixture.AddTty(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    fixture.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    fixture.AddTty(QStringLiteral("ttyS0"), QString());
    const QString pty = fixture.NewPty();
    ASSERT_FALSE(pty.isEmpty());
    fixture.Register(QStringLiteral("board"), pty + QLatin1Char('\n'));
    fixture.Register(QStringLiteral("null"), QStringLiteral("/dev/null\n"));
    fixture.Register(QStringLiteral("regular-file"),
                     fixture.RuntimeFolder() + QStringLiteral("/board\n"));
    fixture.Register(QStringLiteral("missing"), QStringLiteral("/dev/no-such-device-here\n"));
    fixture.Register(QStringLiteral("relative"), pty.mid(1) + QLatin1Char('\n'));
    fixture.Register(QStringLiteral("empty"), QString());
    // The link leads to a valid registration of the same pty, and the relative path above names
    // that pty too. Accepting either would leave the port list unchanged, since a port is listed
    // once, so only the trace below can show that they were ignored.
    QFile::link(fixture.RuntimeFolder() + QStringLiteral("/board"),
                fixture.RuntimeFolder() + QStringLiteral("/symlinked"));

    Discovery d;
    const auto map = fixture.MakeMap();
    d.port.BuildPortList(*map, Key, Value);
    EXPECT_EQ(d.port.PortList(),
              (QStringList{QStringLiteral("Auto"), PortName(pty), QStringLiteral("ttyACM0"),
                           QStringLiteral("ttyACM1")}));
    // Entries are read in key order, the cdc_acm ones before the runtime one, whatever order they
    // were added in. The port list has its own order, with the pty ahead of ttyACM0. Refused
    // entries do not show up as keys at all.
    EXPECT_EQ(d.trace, (QStringList{QStringLiteral("Opening Registry Key: ") + Key,
                                    QStringLiteral("Opening Registry Key: cdc_acm-ttyACM0"),
                                    QStringLiteral("Adding to COM port list: ttyACM0"),
                                    QStringLiteral("Closing Registry Key: cdc_acm-ttyACM0"),
                                    QStringLiteral("Opening Registry Key: cdc_acm-ttyACM1"),
                                    QStringLiteral("Adding to COM port list: ttyACM1"),
                                    QStringLiteral("Closing Registry Key: cdc_acm-ttyACM1"),
                                    QStringLiteral("Opening Registry Key: runtime-board"),
                                    QStringLiteral("Adding to COM port list: ") + PortName(pty),
                                    QStringLiteral("Closing Registry Key: runtime-board"),
                                    QStringLiteral("Closing Registry Key: ") + Key}));
}

TEST(LinuxDeviceMapTest, PortRegisteredTwiceIsListedOnce) {
    DeviceMapFixture fixture;
    const QString pty = fixture.NewPty();
    fixture.Register(QStringLiteral("first"), pty + QLatin1Char('\n'));
    fixture.Register(QStringLiteral("second"),
                     QStringLiteral("  ") + pty + QStringLiteral("  \nsecond line ignored\n"));
    Discovery d;
    d.port.BuildPortList(*fixture.MakeMap(), Key, Value);
    EXPECT_EQ(d.port.PortList(), (QStringList{QStringLiteral("Auto"), PortName(pty)}));
    // Both entries are read and offered; the port drops the second when it builds the list, so the
    // trace counts 2 while the list has one.
    EXPECT_EQ(d.trace.count(QStringLiteral("Adding to COM port list: ") + PortName(pty)), 2);
}

// Entries that must never become candidates, each beside a live registration of a pty.
struct RefusedCase {
    const char* name;
    // A function and not a plain path, because some cases make a file or pty in the fixture of the
    // running test. Those that make a file return an empty string when that fails.
    std::function<QString(DeviceMapFixture&)> target;  // the path registered
    // False registers the path without a lock held on the file, which is how a registration left
    // behind by an ended process looks.
    bool live;
};

class RefusedEntryTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEntryTest, NeverListed) {
    DeviceMapFixture fixture;
    const QString target = GetParam().target(fixture);
    // An empty registration is refused for its own reason, so a case that could not be set up must
    // fail here instead of passing.
    ASSERT_FALSE(target.isEmpty());
    fixture.Register(QStringLiteral("refused"), target + QLatin1Char('\n'), GetParam().live);
    const QString board = fixture.NewPty();
    fixture.Register(QStringLiteral("board"), board + QLatin1Char('\n'));
    Discovery d;
    d.port.BuildPortList(*fixture.MakeMap(), Key, Value);
    // The good registration shows that the folder was read: a list with just Auto would not prove
    // that the entry was refused.
    EXPECT_EQ(d.port.PortList(), (QStringList{QStringLiteral("Auto"), PortName(board)}));
}

QString Fixed(const char* path) { return QString::fromLatin1(path); }

// All cases but the last hold the lock, so their target is what gets them refused. The last one
// turns this round: a pty that would be listed if its registration were locked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEntryTest,
    ::testing::Values(
        RefusedCase{"DevNull", [](DeviceMapFixture&) { return Fixed("/dev/null"); }, true},
        RefusedCase{"DevZero", [](DeviceMapFixture&) { return Fixed("/dev/zero"); }, true},
        RefusedCase{"PtyMaster", [](DeviceMapFixture&) { return Fixed("/dev/ptmx"); }, true},
        RefusedCase{"ControllingTerminal", [](DeviceMapFixture&) { return Fixed("/dev/tty"); },
                    true},
        RefusedCase{"Folder", [](DeviceMapFixture&) { return Fixed("/dev/pts"); }, true},
        RefusedCase{"RegularFile",
                    [](DeviceMapFixture& f) {
                        const QString path = f.FilePath(QStringLiteral("plain"));
                        QFile file(path);
                        return file.open(QIODevice::WriteOnly) ? path : QString();
                    },
                    true},
        RefusedCase{"Fifo",
                    [](DeviceMapFixture& f) {
                        const QString path = f.FilePath(QStringLiteral("fifo"));
                        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path
                                                                                        : QString();
                    },
                    true},
        RefusedCase{"PtyRegisteredWithoutLock", [](DeviceMapFixture& f) { return f.NewPty(); },
                    false}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Device nodes made here carry the numbers of real devices, so the decision is seen to rest on
// the numbers and sysfs, not on the path.
struct NodeCase {
    const char* name;
    unsigned major, minor;
    const char* tty;  // sysfs tty entry, or ""
    const char* driver;
    const char* subsystem;
    const char* dev;  // its dev file
    bool listed;
};

class DeviceNumberTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(DeviceNumberTest, PtySlavesAndUsbSerialTtysOnly) {
    const NodeCase& c = GetParam();
    DeviceMapFixture fixture;
    const QString node = fixture.MakeDeviceNode(QStringLiteral("node"), c.major, c.minor);
    if (node.isEmpty()) GTEST_SKIP() << "device nodes cannot be made here (mknod needs root)";
    // An empty name leaves sysfs without an entry, so the decision has to rest on the node's
    // numbers alone.
    if (*c.tty)
        fixture.AddTty(QLatin1String(c.tty), QLatin1String(c.driver), QLatin1String(c.subsystem),
                       QLatin1String(c.dev));
    fixture.Register(QStringLiteral("entry"), node + QLatin1Char('\n'));
    Discovery d;
    d.port.BuildPortList(*fixture.MakeMap(), Key, Value);
    // A cdc_acm tty in sysfs is a candidate of its own; what counts here is the registration.
    EXPECT_EQ(d.port.PortList().contains(node), c.listed);
}

// Linux gives pty slaves the majors 136 to 143, so both ends of that range are accepted without a
// sysfs entry. The other accepted nodes have a tty whose dev text matches their numbers and that
// is driven by cdc_acm or belongs to usb-serial. CdcAcmOtherNumbers has the right driver but sets
// 166:4 against 166:5 and is refused; ttyS0 matches its numbers but belongs to platform.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceNumberTest,
    ::testing::Values(
        NodeCase{"PtySlave", 136, 7, "", "", "", "", true},
        NodeCase{"PtySlaveHighMajor", 143, 0, "", "", "", "", true},
        NodeCase{"CdcAcm", 166, 3, "ttyACM3", "cdc_acm", "", "166:3", true},
        NodeCase{"UsbSerialBus", 188, 0, "ttyUSB0", "ftdi_sio", "usb-serial", "188:0", true},
        NodeCase{"CdcAcmOtherNumbers", 166, 4, "ttyACM4", "cdc_acm", "", "166:5", false},
        NodeCase{"BuiltInSerialPort", 4, 64, "ttyS0", "serial8250", "platform", "4:64", false},
        NodeCase{"VirtualTerminal", 4, 1, "tty1", "", "", "4:1", false},
        NodeCase{"Console", 5, 1, "console", "", "", "5:1", false},
        NodeCase{"ControllingTerminal", 5, 0, "tty", "", "", "5:0", false},
        NodeCase{"PtyMaster", 5, 2, "ptmx", "", "", "5:2", false},
        NodeCase{"Null", 1, 3, "", "", "", "", false}),
    [](const ::testing::TestParamInfo<NodeCase>& info) { return info.param.name; });

TEST(LinuxDeviceMapTest, StaleRegistrationsGoOnlyFromTheUsersOwnFolder) {
    DeviceMapFixture fixture;
    const QString pty = fixture.NewPty();
    fixture.Register(QStringLiteral("stale"), pty + QLatin1Char('\n'), false);
    fixture.Register(QStringLiteral(".being-written"), pty + QLatin1Char('\n'), false);
    const QString stale = fixture.RuntimeFolder() + QStringLiteral("/stale");
    const QString hidden = fixture.RuntimeFolder() + QStringLiteral("/.being-written");

    // Mode 0770 lets the group write, so the folder is skipped: nothing is listed and nothing is
    // deleted.
    fixture.SetRuntimeFolderMode(0770);
    Discovery d;
    d.port.BuildPortList(*fixture.MakeMap(), Key, Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
    EXPECT_TRUE(QFile::exists(stale)) << "a folder others may write to is not read at all";

    // With 0700 the folder is read and the unlocked file removed. The hidden one is just as
    // unlocked, so its leading dot is what keeps it.
    fixture.SetRuntimeFolderMode(0700);
    d.port.BuildPortList(*fixture.MakeMap(), Key, Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(hidden)) << "a file still being written is left alone";
}

struct FolderCase {
    const char* name;
    unsigned mode;
    bool read;
};

class RuntimeFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RuntimeFolderTest, ReadOnlyWhenOnlyTheUserMayWrite) {
    DeviceMapFixture fixture;
    const QString pty = fixture.NewPty();
    fixture.Register(QStringLiteral("board"), pty + QLatin1Char('\n'));
    fixture.SetRuntimeFolderMode(GetParam().mode);
    Discovery d;
    const auto map = fixture.MakeMap();
    d.port.BuildPortList(*map, Key, Value);
    const QStringList expected =
        GetParam().read ? QStringList{"Auto", PortName(pty)} : QStringList{"Auto"};
    EXPECT_EQ(d.port.PortList(), expected);
    EXPECT_EQ(map->RuntimeFolderTrusted(), GetParam().read);
    fixture.SetRuntimeFolderMode(0700);
}

// Write access for the group or for others decides, not read access: 0750 passes, while 0703 fails
// on its last digit. The sticky bit in 01777 stops others from deleting files but not from adding
// them, so that mode is refused as well.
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
    fixture.Register(QStringLiteral("board"), fixture.NewPty() + QLatin1Char('\n'));
    const QString link = fixture.RuntimeFolder() + QStringLiteral("-link");
    ASSERT_TRUE(QFile::link(fixture.RuntimeFolder(), link));
    // The link leads to a private folder with a live registration, so the refusal rests on the
    // link itself.
    EXPECT_FALSE(TLinuxDeviceMap(fixture.SysfsRoot(), link).RuntimeFolderTrusted());
    Discovery d;
    d.port.BuildPortList(TLinuxDeviceMap(fixture.SysfsRoot(), link), Key, Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
    // Neither path exists. Both reads come out empty, without an error, and the list still starts
    // with Auto.
    d.port.BuildPortList(TLinuxDeviceMap(fixture.SysfsRoot() + QStringLiteral("/none"),
                                         fixture.RuntimeFolder() + QStringLiteral("/none")),
                         Key, Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
}

TEST(LinuxDeviceMapTest, OnlyTheSerialCommKeyHoldsCandidates) {
    DeviceMapFixture fixture;
    fixture.AddTty(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    const auto map = fixture.MakeMap();
    // Key names are compared without regard to case, as in the Windows registry.
    EXPECT_TRUE(map->KeyExists(QStringLiteral("hardware\\devicemap\\serialcomm")));
    EXPECT_EQ(map->SubKeyNames(QStringLiteral("Hardware")),
              QStringList{QStringLiteral("DeviceMap")});
    EXPECT_FALSE(map->KeyExists(Key + QStringLiteral("\\cdc_acm-ttyACM9")));
    EXPECT_FALSE(map->ValueExists(Key + QStringLiteral("\\cdc_acm-ttyACM0"),
                                  QStringLiteral("\\Device\\Serial0")));
    EXPECT_EQ(map->ReadString(Key + QStringLiteral("\\cdc_acm-ttyACM0"), Value),
              QStringLiteral("ttyACM0"));
    Discovery d;
    // ttyACM0 is present in sysfs, yet a sibling key leads to no candidate.
    d.port.BuildPortList(*map, QStringLiteral("Hardware\\DeviceMap\\Other"), Value);
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
}

// A change to anything the candidates are made of is seen by the next detection attempt, which
// then finds what a fresh read finds; with no change the list is kept and nothing is read.
struct ChangeCase {
    const char* name;
    std::function<void(DeviceMapFixture&, const QString& pty)> change;
    bool rebuilt;
};

class MapChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MapChangeTest, NextAttemptFindsWhatAFreshReadFinds) {
    DeviceMapFixture fixture;
    const QString pty = fixture.NewPty();
    fixture.Register(QStringLiteral("board"), pty + QLatin1Char('\n'));
    const auto map = fixture.MakeMap();
    Discovery d;
    // Clearing the trace first leaves only what this attempt read, and closing afterwards lets the
    // next attempt start from a closed port.
    auto attempt = [&] {
        d.trace.clear();
        d.port.FindAndOpenPort(*map, Key, Value, 115200);
        d.port.Close();
    };
    attempt();
    ASSERT_EQ(d.port.PortList(), (QStringList{QStringLiteral("Auto"), PortName(pty)}));
    attempt();
    EXPECT_TRUE(d.trace.isEmpty()) << "nothing changed, nothing read";

    GetParam().change(fixture, pty);
    attempt();
    // Both checks are needed. The trace tells whether the map was read again, and the comparison
    // with a fresh list catches a change that was missed or a stale list that was kept.
    EXPECT_EQ(!d.trace.isEmpty(), GetParam().rebuilt);
    EXPECT_EQ(d.port.PortList(), FreshList(fixture));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MapChangeTest,
    ::testing::Values(
        ChangeCase{"Nothing", [](DeviceMapFixture&, const QString&) {}, false},
        // Terminals open and close all the time; only the registered device matters.
        ChangeCase{"OtherPtyOpened", [](DeviceMapFixture& f, const QString&) { f.NewPty(); },
                   false},
        ChangeCase{"LiveRegistrationAdded",
                   [](DeviceMapFixture& f, const QString&) {
                       f.Register(QStringLiteral("second"), f.NewPty() + QLatin1Char('\n'));
                   },
                   true},
        ChangeCase{"RegistrationRemoved",
                   [](DeviceMapFixture& f, const QString&) {
                       QFile::remove(f.RuntimeFolder() + QStringLiteral("/board"));
                   },
                   true},
        ChangeCase{"RegistrationRewrittenInPlace",
                   [](DeviceMapFixture& f, const QString&) {
                       // Writing into an existing file does not alter the folder's own
                       // modification time, so the change has to be noticed on the file.
                       const QString other = f.NewPty();
                       QFile file(f.RuntimeFolder() + QStringLiteral("/board"));
                       if (file.open(QIODevice::WriteOnly)) file.write(other.toLatin1() + '\n');
                   },
                   true},
        ChangeCase{"FolderOpenedToTheGroup",
                   [](DeviceMapFixture& f, const QString&) { f.SetRuntimeFolderMode(0770); }, true},
        ChangeCase{"FolderReplaced",
                   [](DeviceMapFixture& f, const QString& pty) {
                       // The same pty comes back under another name in a new folder at the old
                       // path. The port list is the same before and after, so only the trace shows
                       // the rebuild.
                       QDir(f.RuntimeFolder()).removeRecursively();
                       QDir().mkpath(f.RuntimeFolder());
                       // mkpath() makes the folder with a mode that depends on the umask, and a
                       // group-writable one would not be read.
                       f.SetRuntimeFolderMode(0700);
                       f.Register(QStringLiteral("again"), pty + QLatin1Char('\n'));
                   },
                   true},
        ChangeCase{"UsbTtyAdded",
                   [](DeviceMapFixture& f, const QString&) {
                       f.AddTty(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
                   },
                   true},
        ChangeCase{"PtyClosed", [](DeviceMapFixture& f, const QString& pty) { f.ClosePty(pty); },
                   true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(LinuxDeviceMapTest, RegistrationThatLostItsLockIsNotOpened) {
    DeviceMapFixture fixture;
    const QString pty = fixture.NewPty();
    fixture.Register(QStringLiteral("board"), pty + QLatin1Char('\n'));
    const auto map = fixture.MakeMap();
    Discovery d;
    ASSERT_TRUE(d.port.FindAndOpenPort(*map, Key, Value, 115200));
    d.port.Close();

    // The registering process ends without removing its file: nothing in the folder changes.
    fixture.Unlock(QStringLiteral("board"));
    // Drops the messages of the successful open, so what the check below sees comes from the
    // second attempt.
    d.status.clear();
    // The folder looks unchanged, so the kept list still names the pty, and the lock itself has to
    // be checked before opening. Finding it gone, the attempt removes the file and returns to
    // Auto.
    EXPECT_FALSE(d.port.FindAndOpenPort(*map, Key, Value, 115200));
    EXPECT_TRUE(d.status.isEmpty()) << "no open was tried";
    EXPECT_EQ(d.port.PortName(), QStringLiteral("Auto"));
    EXPECT_FALSE(QFile::exists(fixture.RuntimeFolder() + QStringLiteral("/board")));
    d.trace.clear();
    // Removing the file changed the folder, so the list is built again, now without the pty.
    d.port.FindAndOpenPort(*map, Key, Value, 115200);
    EXPECT_FALSE(d.trace.isEmpty()) << "the next attempt reads the map again";
    EXPECT_EQ(d.port.PortList(), QStringList{QStringLiteral("Auto")});
}

}  // namespace
