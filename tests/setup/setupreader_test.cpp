// The checked reading of a setup's values: each kind of value read, held or refused with its line.

#include "setup/setupreader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "setup/setupfile.h"

namespace {

struct ReadCase {
    const char* name;
    const char* value;            // the value of "Key" on line 4
    const char* kind;             // "number", "flag", "item", "whole", "color"
    const char* read;             // what it reads as, or empty when refused
    const char* fault = nullptr;  // the fault, when refused
};

class SetupReaderRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SetupReaderRead, ReadsHoldsOrNamesTheLine) {
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("case.corvane"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[Corvane Setup]\nVersion=1\n[Part]\nKey=") + c.value + "\n");
    file.close();
    TSetupFile setup;
    ASSERT_TRUE(setup.Load(path)) << setup.Error().toStdString();
    TSetupReader reader(setup);
    const QString kind = QLatin1String(c.kind);
    QString read;
    if (kind == "number") {
        if (auto v = reader.Number("Part", "Key")) read = QString::number(*v);
    } else if (kind == "flag") {
        if (auto v = reader.Flag("Part", "Key")) read = *v ? "true" : "false";
    } else if (kind == "item") {
        if (auto v = reader.Item("Part", "Key", {"Single", " Dual ", "Quad"}))
            read = QString::number(*v);
    } else if (kind == "whole") {
        if (auto v = reader.Whole("Part", "Key", 1, 6)) read = QString::number(*v);
    } else if (kind == "color") {
        if (auto v = reader.Color("Part", "Key")) read = *v;
    }
    EXPECT_EQ(read, QLatin1String(c.read));
    EXPECT_EQ(reader.Error(), c.fault ? QLatin1String(c.fault) : QString());
    // A key that is not there reads as nothing, and is no fault.
    TSetupReader fresh(setup);
    EXPECT_FALSE(fresh.Number("Part", "Missing").has_value());
    EXPECT_FALSE(fresh.Failed());
}

INSTANTIATE_TEST_SUITE_P(
    Values, SetupReaderRead,
    ::testing::Values(
        ReadCase{"Number", "-1.25", "number", "-1.25"},
        ReadCase{"NumberExponent", "2e-3", "number", "0.002"},
        ReadCase{"NumberNotFinite", "inf", "number", "",
                 "line 4: \"Key\" in [Part] is not a number: \"inf\""},
        ReadCase{"FlagAnyWholeNumber", "2", "flag", "true"},
        ReadCase{"FlagWord", "yes", "flag", "", "line 4: \"Key\" in [Part] is not 1 or 0: \"yes\""},
        ReadCase{"ItemAnyCase", "dual", "item", "1"},
        ReadCase{"ItemUnknown", "Octal", "item", "",
                 "line 4: \"Key\" in [Part] is not one of Single,  Dual , Quad: \"Octal\""},
        ReadCase{"WholeHeldAtTheTop", "99", "whole", "6"},
        ReadCase{"WholeHeldAtTheBottom", "-3", "whole", "1"},
        ReadCase{"WholeNotWhole", "2.5", "whole", "",
                 "line 4: \"Key\" in [Part] is not a whole number: \"2.5\""},
        ReadCase{"Color", "#00C0A0", "color", "#00c0a0"},
        ReadCase{"ColorName", "red", "color", "",
                 "line 4: \"Key\" in [Part] is not a colour \"#rrggbb\": \"red\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of a later version opens and says so; saving it keeps its version and what it holds.
TEST(SetupFileVersion, ANewerFileKeepsItsVersionAndItsUnknownLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("newer.corvane"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("; from the future\n[Corvane Setup]\nVersion=4\n[Hologram]\nDepth=3\n");
    file.close();
    TSetupFile setup;
    ASSERT_TRUE(setup.Load(path));
    EXPECT_TRUE(setup.Newer());
    EXPECT_EQ(setup.FileVersion(), 4);
    const QString again = dir.filePath(QStringLiteral("again.corvane"));
    ASSERT_TRUE(setup.Save(again));
    QFile saved(again);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(),
              QByteArray("; from the future\n[Corvane Setup]\nVersion=4\n[Hologram]\nDepth=3\n"));
}

}  // namespace
