/*
 * Builds the main window against an empty device map and a temporary settings file, then checks it
 * from outside. One test compares what the accessibility interface reports for the window's labels
 * with their text. The other seeds the settings file before the window exists, closes the window,
 * and reads the file again.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/corvaneform.h"
#include "base/inifile.h"
#include "support/closewindow.h"
#include "support/devicemapfixture.h"

namespace {

class WindowAccess : public ::testing::Test {
protected:
    QTemporaryDir dir;
    DeviceMapFixture deviceMap;  // empty: no board is found
    // Must stay declared after dir: members initialise in declaration order, and this path is
    // built from it.
    QString ini = dir.filePath(QStringLiteral("corvane-interface.ini"));

    std::unique_ptr<TCorvaneForm> MakeForm() {
        TCorvaneFormSetup setup;
        setup.iniFileName = ini;
        setup.deviceMap = deviceMap.MakeMap();
        return std::make_unique<TCorvaneForm>(std::move(setup));
    }
};

// A screen reader reads a label by its accessible name; a label that shows a value must read as
// the value, with what the value is as its description.
TEST_F(WindowAccess, EveryLabelReadsAsTheTextItShows) {
    auto form = MakeForm();
    form->show();
    const char* const valueLabels[] = {"OstrelTimeLabel",
                                       "OstrelControlUtilizationLabel",
                                       "OstrelPacketUtilizationLabel",
                                       "BytesInPacketLabel",
                                       "NbSamplesLabel",
                                       "SampleRateLabel",
                                       "AutoRollLabel"};
    for (const char* name : valueLabels) {
        auto* label = form->findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->accessibleDescription().isEmpty()) << name;
    }
    int checked = 0;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        // Rich text is skipped because text() returns its markup, not the words on screen.
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(face, nullptr);
        QString shown = label->text();
        // text() keeps the mnemonic marker, so "&Gain" has to be compared as "Gain".
        shown.remove(QLatin1Char('&'));
        EXPECT_EQ(face->text(QAccessible::Name), shown) << label->objectName().toStdString();
        ++checked;
    }
    // Keeps the loop from passing with few or no labels compared.
    EXPECT_GT(checked, 50);
}

TEST_F(WindowAccess, TheWindowComesBackMaximisedWhereItWas) {
    {
        // The inner scope closes the file, flushing the section to disk before the form is made.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Window]\nLeft=12\nTop=34\nWidth=907\nHeight=697\nMaximized=1\n");
    }
    {
        auto form = MakeForm();
        form->show();
        EXPECT_TRUE(form->isMaximized());
        ASSERT_TRUE(CloseWindow(*form));
    }
    TIniFile saved(ini);
    ASSERT_TRUE(saved.Load());
    // The default of -1 makes a missing key fail, distinct from a stored 0.
    EXPECT_EQ(saved.ReadInteger("Window", "Maximized", -1), 1);
    EXPECT_GT(saved.ReadInteger("Window", "Width", 0), 0);
}

}  // namespace
