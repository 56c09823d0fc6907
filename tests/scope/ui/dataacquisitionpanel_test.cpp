/*
 * Clicks the acquisition group's buttons and checks what follows: which buttons show, whether the
 * scope is acquiring, the packets sent and the file written. Packets are collected in a list, and
 * the file name comes from a chooser that returns the test's own string instead of opening a
 * dialog.
 */
#include "scope/ui/dataacquisitionpanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "board/linkdisplay.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "support/errorrecorder.h"
#include "support/sentpackets.h"

namespace {

// The "Data Acquisition" group on the scope, with the packet monitor's "Receive Enable" box.
struct Group {
    // The order of these members matters: the scope uses the packet list, the panel uses the scope
    // and display, and the button pointers come from the panel.
    TSentPackets sent;
    TLiveScope scope{sent, nullptr};
    TAcquisitionLog& log = scope.Log();
    TLinkDisplay display;
    TDataAcquisitionPanel panel{scope, display, nullptr};
    QPushButton* start = panel.AcquisitionStartBtn();
    QPushButton* stop = panel.AcquisitionStopBtn();
    QPushButton* save = panel.SaveAcquisitionBtn();
    QCheckBox receiveEnable{"Receive Enable"};
    QStringList offered;
    QString chosen;

    Group() {
        receiveEnable.setChecked(true);
        QObject::connect(&log, &TAcquisitionLog::stopped,
                         [this] { receiveEnable.setChecked(false); });
        panel.SetSaveFileChooser([this] { return chosen; });
        // Without this, isVisible() would be false for every button, as a child of a hidden widget
        // is never visible.
        panel.show();
    }
};

}  // namespace

TEST(AcquisitionPanel, StartAndStopSwitchTheButtons) {
    Group g;
    g.start->click();
    EXPECT_FALSE(g.start->isVisible());
    EXPECT_TRUE(g.stop->isVisible());
    EXPECT_FALSE(g.save->isEnabled());
    EXPECT_TRUE(g.scope.Acquisition().Acquiring());
    g.stop->click();
    EXPECT_TRUE(g.start->isVisible());
    EXPECT_FALSE(g.stop->isVisible());
    EXPECT_TRUE(g.save->isEnabled());
    EXPECT_FALSE(g.scope.Acquisition().Acquiring());
    EXPECT_FALSE(g.receiveEnable.isChecked());
    // The third value is 1 for the start and 0 for the stop.
    const std::vector<TSent> expected = {{0x8A, 2, 1, 0}, {0x8A, 2, 0, 0}};
    EXPECT_EQ(g.sent.Packets, expected);
}

TEST(AcquisitionPanel, SaveWritesTheChosenFile) {
    Group g;
    QTemporaryDir dir;
    TErrorRecorder errors;
    g.chosen.clear();  // cancelled: nothing is written
    g.save->click();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    g.chosen = dir.filePath("run.csv");
    g.save->click();
    QFile file(g.chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without the text flag, so line ends are compared byte for byte too.
    EXPECT_EQ(file.readAll(), g.log.CsvText());
    EXPECT_TRUE(errors.Messages.isEmpty());

    // The folder "missing" is never created, so the file can't be opened for writing.
    g.chosen = dir.filePath("missing/run.csv");
    g.save->click();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains("run.csv"));
}
