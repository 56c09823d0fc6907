#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "setup/setupfile.h"
#include "setup/ui/benchsetup.h"
#include "setup/ui/setuplock.h"

class QAction;
class QMenu;
class QWidget;

// The lab setups of the File menu: "Save Setup..." (Ctrl+Shift+S), "Open Setup..."
// (Ctrl+Shift+O), "Open Recent", "Setup Notes..." and "Unlock Setup". A setup opened shows its
// title and note, locks the controls it names and is kept, so that saving it again keeps what
// this program does not know of it.
class TSetupMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int RecentCount = 8;
    // Asks for a setup file to open (save: to write); empty when cancelled.
    using FileChooser = std::function<QString(bool save)>;
    // Tells the user something: a setup's note, or that a file is newer than this program.
    using Informer = std::function<void(const QString& title, const QString& text)>;
    // Lets the user edit a setup's title and note; false when cancelled.
    using NotesEditor = std::function<bool(QString& title, QString& note)>;

    // The actions go into fileMenu before `before`; the recent setups are kept in recentFile.
    TSetupMenu(const TBenchPanels& panels, TDeviceLink& link, QWidget& window, QMenu& fileMenu,
               QAction* before, QString recentFile);

    // Opens a setup: false after one message when it cannot be read; nothing then changes.
    bool OpenSetup(const QString& fileName);
    bool SaveSetup(const QString& fileName);
    void Unlock();

    void MFileSaveSetupClick();
    void MFileOpenSetupClick();
    void MFileSetupNotesClick();

    TBenchSetup& Bench() { return *FBench; }
    const TSetupLock& Lock() const { return FLock; }
    const QString& Title() const { return FTitle; }
    const QString& Note() const { return FNote; }
    QStringList RecentSetups() const { return FRecent; }

    void SetFileChooser(FileChooser chooser) { FChooseFile = std::move(chooser); }
    void SetInformer(Informer inform) { FInform = std::move(inform); }
    void SetNotesEditor(NotesEditor editor) { FEditNotes = std::move(editor); }

private:
    void ShowNotes();
    void AddRecent(const QString& fileName);
    void ShowRecentMenu();
    void OpenRecent(const QString& fileName);
    void SaveRecent() const;

    QWidget& FWindow;
    std::unique_ptr<TBenchSetup> FBench;
    TSetupFile FDocument;  // the setup last opened or saved
    TSetupLock FLock;
    QString FTitle;
    QString FNote;
    QString FRecentFile;
    QStringList FRecent;
    QMenu* FRecentMenu = nullptr;
    QAction* FUnlockAction = nullptr;
    FileChooser FChooseFile;
    Informer FInform;
    NotesEditor FEditNotes;
};
