/*
 * Runs the setup entries of a File menu: opening, saving, notes, unlocking and the recent files.
 * Opening checks and applies a file to the bench first, and then takes over its document, title,
 * note and lock, so a failure leaves the earlier ones in place. Saving starts from a copy of the
 * document held, lets the bench write over it and keeps the copy once it is on disk. File choice,
 * messages and note editing go through function members set in the constructor. The recent list is
 * held in memory and written out after each change.
 */
#include "setup/ui/setupmenu.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <algorithm>

#include "base/errorreport.h"
#include "setup/setupreader.h"

namespace {

const QString TitleKey = QStringLiteral("Title");
const QString NoteKey = QStringLiteral("Note");
const QString LockedKey = QStringLiteral("Locked");
const QString FileFilter = QStringLiteral("Lab setups (*.corvane);;All files (*)");

// A note keeps its line breaks on one line of the file: "\n" for a break, "\\" for a backslash.
QString EscapeNote(QString note) {
    // The backslashes must be doubled first. Done second, the backslash that stands for a line
    // break would be doubled too, and the break would come back as a backslash and an "n".
    return note.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// Goes through the text once, pair by pair. Replacing "\n" across the text would also hit the
// second half of an escaped backslash followed by an "n". An unknown pair gives its second
// character, and a single backslash at the end stays.
QString UnescapeNote(const QString& text) {
    QString note;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
            note += text[i] == QLatin1Char('n') ? QLatin1Char('\n') : text[i];
        } else {
            note += text[i];
        }
    }
    return note;
}

// Writes to title and note only after OK; on Cancel it returns false and leaves the caller's texts
// alone.
bool EditNotesInDialog(QWidget* parent, QString& title, QString& note) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Setup Notes"));
    auto* titleEdit = new QLineEdit(title, &dialog);
    titleEdit->setObjectName(QStringLiteral("SetupTitleEdit"));
    auto* noteEdit = new QPlainTextEdit(note, &dialog);
    noteEdit->setObjectName(QStringLiteral("SetupNoteEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("&Title:"), titleEdit);
    layout->addRow(QStringLiteral("&Note:"), noteEdit);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    title = titleEdit->text();
    note = noteEdit->toPlainText();
    return true;
}

}  // namespace

// The object is a child of the window and is deleted with it. The entries go in front of the given
// action, or at the end of the menu if that is null.
TSetupMenu::TSetupMenu(const TBenchPanels& panels, TDeviceLink& link, QWidget& window,
                       QMenu& fileMenu, QAction* before, QString recentFile)
    : QObject(&window),
      FWindow(window),
      FBench(std::make_unique<TBenchSetup>(panels, link)),
      FRecentFile(std::move(recentFile)) {
    FChooseFile = [this](bool save) {
        return save ? QFileDialog::getSaveFileName(&FWindow, QStringLiteral("Save Setup"),
                                                   QString(), FileFilter)
                    : QFileDialog::getOpenFileName(&FWindow, QStringLiteral("Open Setup"),
                                                   QString(), FileFilter);
    };
    FInform = [this](const QString& title, const QString& text) {
        QMessageBox::information(&FWindow, title, text);
    };
    FEditNotes = [this](QString& title, QString& note) {
        return EditNotesInDialog(&FWindow, title, note);
    };

    // Each call inserts in front of the same action, so the entries appear in the order of the
    // calls. The action is returned so that the unlock entry can be kept and switched on and off.
    auto add = [&](const char* caption, const char* name, QKeySequence keys, auto handler) {
        auto* action = new QAction(QLatin1String(caption), &fileMenu);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        fileMenu.insertAction(before, action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("&Open Setup...", "MFileOpenSetup", QKeySequence(QStringLiteral("Ctrl+Shift+O")),
        &TSetupMenu::MFileOpenSetupClick);
    FRecentMenu = new QMenu(QStringLiteral("Open &Recent"), &fileMenu);
    FRecentMenu->setObjectName(QStringLiteral("MFileOpenRecent"));
    fileMenu.insertMenu(before, FRecentMenu);
    add("&Save Setup...", "MFileSaveSetup", QKeySequence(QStringLiteral("Ctrl+Shift+S")),
        &TSetupMenu::MFileSaveSetupClick);
    add("Setup &Notes...", "MFileSetupNotes", QKeySequence(), &TSetupMenu::MFileSetupNotesClick);
    FUnlockAction = add("&Unlock Setup", "MFileUnlockSetup", QKeySequence(), &TSetupMenu::Unlock);
    // Stays off until a setup has locked something.
    FUnlockAction->setEnabled(false);
    fileMenu.insertSeparator(before);

    // Whatever a board's coming or going enabled stays locked.
    connect(&link, &TDeviceLink::stateChanged, this, [this] { FLock.Reapply(); });

    // One path to a line. Blank lines are skipped and reading stops adding at RecentCount; if the
    // file cannot be opened, the list starts empty.
    QFile recent(FRecentFile);
    if (recent.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QString& line : QString::fromUtf8(recent.readAll()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && FRecent.size() < RecentCount)
                FRecent << line.trimmed();
    ShowRecentMenu();
}

// Returns false after reporting if the file cannot be loaded or applied. The members change only
// after Apply has succeeded.
bool TSetupMenu::OpenSetup(const QString& fileName) {
    TSetupFile file;
    const QString shown = QFileInfo(fileName).fileName();
    if (!file.Load(fileName)) {
        ReportError(QStringLiteral("%1: %2").arg(shown, file.Error()));
        return false;
    }
    // The head's texts are checked with the rest, before anything changes.
    TSetupReader reader(file);
    const QString title = reader.Text(TSetupFile::HeadSection, TitleKey).value_or(QString());
    const QString note = reader.Text(TSetupFile::HeadSection, NoteKey).value_or(QString());
    const QString locked = reader.Text(TSetupFile::HeadSection, LockedKey).value_or(QString());
    // The note is read first; the question of an output going on comes once it is closed.
    FBench->HoldBoard(true);
    // The hold on the board must be released on this way out too, or it would outlast the failed
    // opening.
    if (!FBench->Apply(file)) {
        FBench->HoldBoard(false);
        ReportError(QStringLiteral("%1: %2").arg(shown, FBench->Error()));
        return false;
    }
    // The whole document is kept, so that entries the bench does not write itself are still there
    // at the next save.
    FDocument = file;
    FTitle = title;
    FNote = UnescapeNote(note);
    // "Vertical, Trigger" gives two names, trimmed of the blank after the comma. An empty text
    // gives no names, and Lock is still called, as it first lifts the lock of the setup opened
    // before.
    QStringList names = locked.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& name : names) name = name.trimmed();
    FLock.Lock(FWindow, names);
    // Names that match no control lock nothing, so the entry follows the lock itself and not the
    // list of names.
    FUnlockAction->setEnabled(FLock.Locked());
    AddRecent(fileName);
    if (file.Newer())
        FInform(QStringLiteral("Open Setup"),
                QStringLiteral("%1 was written by a newer version of Corvane Interface (setup "
                               "version %2). What this version knows of it has been opened.")
                    .arg(shown)
                    .arg(file.FileVersion()));
    if (!FTitle.isEmpty() || !FNote.isEmpty()) ShowNotes();
    // A window closed meanwhile (a signal's close ends the note's box too) asks nothing more.
    if (FWindow.isVisible()) FBench->HoldBoard(false);
    return true;
}

// Works on a copy of the document held, so a failed save leaves that one unchanged.
bool TSetupMenu::SaveSetup(const QString& fileName) {
    TSetupFile file = FDocument;
    // The version written below is the higher of the file's and this program's, so saving a newer
    // setup does not lower its number.
    TIniFile& doc = file.Document();
    // The head first, so that a new file opens with it.
    doc.WriteInteger(TSetupFile::HeadSection, QStringLiteral("Version"),
                     std::max(file.FileVersion(), int(TSetupFile::Version)));
    doc.WriteString(TSetupFile::HeadSection, TitleKey, FTitle);
    doc.WriteString(TSetupFile::HeadSection, NoteKey, EscapeNote(FNote));
    // A lock lifted by the user is still the setup's: the file keeps the names it was opened with.
    if (!doc.ValueExists(TSetupFile::HeadSection, LockedKey))
        doc.WriteString(TSetupFile::HeadSection, LockedKey,
                        FLock.Names().join(QStringLiteral(", ")));
    FBench->Gather(file);
    if (!file.Save(fileName)) {
        ReportError(QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), file.Error()));
        return false;
    }
    // Later saves build on what has just been written.
    FDocument = file;
    AddRecent(fileName);
    return true;
}

void TSetupMenu::Unlock() {
    FLock.Unlock();
    FUnlockAction->setEnabled(false);
}

void TSetupMenu::MFileSaveSetupClick() {
    QString fileName = FChooseFile(true);
    if (fileName.isEmpty()) return;
    // Added only when the name has no suffix: "bench" becomes "bench.corvane", while "bench.txt"
    // stays.
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".corvane");
    SaveSetup(fileName);
}

void TSetupMenu::MFileOpenSetupClick() {
    const QString fileName = FChooseFile(false);
    if (!fileName.isEmpty()) OpenSetup(fileName);
}

void TSetupMenu::MFileSetupNotesClick() {
    // The editor gets copies, so a cancelled dialog changes nothing. Accepted texts reach a file
    // at the next save.
    QString title = FTitle;
    QString note = FNote;
    if (!FEditNotes(title, note)) return;
    FTitle = title;
    FNote = note;
}

void TSetupMenu::ShowNotes() {
    FInform(FTitle.isEmpty() ? QStringLiteral("Setup Notes") : FTitle, FNote);
}

void TSetupMenu::AddRecent(const QString& fileName) {
    // The absolute path makes one entry of a file reached by different relative paths. An entry
    // already listed moves to the top instead of appearing twice.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    FRecent.removeAll(path);
    FRecent.prepend(path);
    while (FRecent.size() > RecentCount) FRecent.removeLast();
    ShowRecentMenu();
    SaveRecent();
}

void TSetupMenu::ShowRecentMenu() {
    FRecentMenu->clear();
    for (int i = 0; i < FRecent.size(); ++i) {
        // The step captures a copy of the path, since opening the file reorders FRecent and an
        // index or reference into it would no longer fit.
        const QString path = FRecent[i];
        QAction* action = FRecentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    FRecentMenu->setEnabled(!FRecent.isEmpty());
}

// A file that fails to open but still exists keeps its entry.
void TSetupMenu::OpenRecent(const QString& fileName) {
    // A file deleted or moved since leaves the list with its message.
    if (!OpenSetup(fileName) && !QFileInfo::exists(fileName)) {
        FRecent.removeAll(fileName);
        ShowRecentMenu();
        SaveRecent();
    }
}

void TSetupMenu::SaveRecent() const {
    // Without a file name the list lasts only as long as the program runs.
    if (FRecentFile.isEmpty()) return;
    // QSaveFile replaces the old list at commit, so a write that breaks off leaves the earlier
    // list whole. Failures here are silent, as the menu works without the file.
    QSaveFile file(FRecentFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    file.write((FRecent.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    file.commit();
}
