// The program's file dialogs: where they start and the name they suggest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "widgets/filedialogs.h"

TEST(FileDialogs, StartInTheFolderLastUsedAndSuggestANameWithTheTime) {
    const QDateTime at(QDate(2027, 1, 4), QTime(12, 5, 1));
    EXPECT_EQ(SuggestedFileName("scope", "png", at), "scope-2027-01-04-120501.png");

    const TSaveFileKind kind{"Save picture", "PNG picture (*.png)", "png", "scope"};
    // At first the user's documents folder (or home where there is none).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString first = QDir(documents).exists() ? documents : QDir::homePath();
    auto dialog = MakeSaveDialog(nullptr, kind, at);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(first).canonicalPath());
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().constFirst()).fileName(),
              "scope-2027-01-04-120501.png");
    EXPECT_EQ(dialog->defaultSuffix(), "png");
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));

    // Then where a file was last chosen, as long as that folder is still there.
    QTemporaryDir dir;
    RememberFolder(dir.filePath("run.csv"));
    dialog = MakeSaveDialog(nullptr, kind, at);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    RememberFolder(dir.filePath("gone/run.csv"));
    EXPECT_EQ(QDir(StartFolder()).canonicalPath(), QDir(first).canonicalPath());
}
