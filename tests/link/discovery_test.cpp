/*
 * Checks how a list of candidate ports is built from a registry-like key tree and how
 * FindAndOpenPort works through it. A test fills an in-memory tree, passes it to the port of a
 * Discovery, and compares the list with the recorded texts. The trace tells which keys were read
 * and the status tells which opens were tried, so an empty trace on a later attempt means the
 * earlier list was reused. The port names used for opening are meant not to exist, so those
 * attempts end back at Auto.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "link/comport.h"
#include "link/linuxdevicemap.h"
#include "support/devicemapfixture.h"
#include "support/memorykeytree.h"
#include "support/portdiscovery.h"

namespace {

const QString Key = SerialCommKey;
const QString Value = SerialCommValue;

TEST(DiscoveryTest, ValueInTheKeyItself) {
    MemoryKeyTree tree;
    tree.SetValue(Key, Value, QStringLiteral("COM4"));
    // COM9 sits one level down as a decoy: a search that went on below the key would put it in
    // both the list and the trace.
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
    // The walk is depth first: Empty is closed before Usb is opened, and Inner closes before its
    // parent. Sub-keys are traced by their own name, the start key by its full path. A value found
    // below the start key has no "Registry value exists for" line.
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
    // Adding the key on its own gives the NoCandidate case a key that exists but holds nothing,
    // which differs from the missing key tested further down.
    tree.AddKey(Key);
    for (const auto& [subKey, port] : GetParam().values)
        tree.SetValue(Key + QLatin1Char('\\') + subKey, Value, port);
    Discovery d;
    d.port.BuildPortList(tree, Key, Value);
    EXPECT_EQ(d.port.PortList(), GetParam().list);
}

// Sorting and duplicate removal both ignore case: aaa comes before ACM, and com4 is dropped
// because COM4 is already listed. Auto stays first even though aaa and ACM would sort ahead of it.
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
    // The tree holds a port under another key, so the empty result comes from the missing start
    // key and not from an empty tree.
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
    // Both texts appear for a candidate even when its open fails, so two failing ports give the
    // pair twice. Auto is not tried as a port, or there would be a third pair.
    const QStringList attempt = {QStringLiteral("Comms status: Opening port..."),
                                 QStringLiteral("Comms status: Waiting for device...")};
    EXPECT_EQ(d.status, attempt + attempt);
}

// A tree that says when it changed and which ports it no longer vouches for.
struct WatchedTree : MemoryKeyTree {
    // An empty optional means the tree cannot tell whether it changed.
    std::optional<quint64> revision;
    QStringList gone;
    // Mutable because StillPresent is const yet has to record the names it was asked about, in
    // order.
    mutable QStringList asked;
    std::optional<quint64> Revision() const override { return revision; }
    bool StillPresent(const QString& portName) const override {
        asked << portName;
        return !gone.contains(portName);
    }
};

// The revision reported before the first and the second attempt, and whether the second is
// expected to read the tree again.
struct RevisionCase {
    const char* name;
    std::optional<quint64> before;
    std::optional<quint64> after;
    bool rebuilt;
};

class ListRevisionTest : public ::testing::TestWithParam<RevisionCase> {};

// The list is read again only when the tree's revision moved, or when the tree cannot tell.
TEST_P(ListRevisionTest, ListKeptUntilTheTreeChanges) {
    WatchedTree tree;
    tree.SetValue(Key + QStringLiteral("\\A"), Value, QStringLiteral("ttyNoSuchPort7"));
    tree.revision = GetParam().before;
    Discovery d;
    EXPECT_FALSE(d.port.FindAndOpenPort(tree, Key, Value, 115200));
    EXPECT_FALSE(d.trace.isEmpty());
    // Clearing the trace makes any text found later the work of the second attempt.
    d.trace.clear();
    // The second port is added in every case, even where the revision stays the same. With 5 and 5
    // the list must therefore miss ttyNoSuchPort8, which proves that it was kept.
    tree.SetValue(Key + QStringLiteral("\\B"), Value, QStringLiteral("ttyNoSuchPort8"));
    tree.revision = GetParam().after;
    EXPECT_FALSE(d.port.FindAndOpenPort(tree, Key, Value, 115200));
    EXPECT_EQ(!d.trace.isEmpty(), GetParam().rebuilt);
    const QStringList expected = GetParam().rebuilt
                                     ? QStringList{"Auto", "ttyNoSuchPort7", "ttyNoSuchPort8"}
                                     : QStringList{"Auto", "ttyNoSuchPort7"};
    EXPECT_EQ(d.port.PortList(), expected);
}

// Two empty revisions do not count as equal, so the list is rebuilt; going from empty to 1 counts
// as a change too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListRevisionTest,
    ::testing::Values(RevisionCase{"Unchanged", 5, 5, false}, RevisionCase{"Changed", 5, 6, true},
                      RevisionCase{"CannotTell", std::nullopt, std::nullopt, true},
                      RevisionCase{"StartsTelling", std::nullopt, 1, true}),
    [](const ::testing::TestParamInfo<RevisionCase>& info) { return info.param.name; });

TEST(DiscoveryTest, CandidateNoLongerVouchedForIsNotOpened) {
    WatchedTree tree;
    tree.SetValue(Key + QStringLiteral("\\A"), Value, QStringLiteral("ttyNoSuchPort1"));
    tree.SetValue(Key + QStringLiteral("\\B"), Value, QStringLiteral("ttyNoSuchPort2"));
    tree.revision = 1;
    // The tree still lists this port but denies that it is present, so it is skipped without any
    // status text and the search moves on to the next one.
    tree.gone = QStringList{QStringLiteral("ttyNoSuchPort1")};
    Discovery d;
    EXPECT_FALSE(d.port.FindAndOpenPort(tree, Key, Value, 115200));
    EXPECT_EQ(tree.asked, (QStringList{"ttyNoSuchPort1", "ttyNoSuchPort2"})) << "in list order";
    EXPECT_EQ(d.status,
              (QStringList{"Comms status: Opening port...", "Comms status: Waiting for device..."}))
        << "one open, of the second port only";
    EXPECT_EQ(d.port.PortName(), QStringLiteral("Auto"));
}

}  // namespace
