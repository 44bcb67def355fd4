#pragma once

// The sound file browser "Locate Wave Audio or MIDI File": the user picks one sound file from a
// folder, can listen to it first, and can copy, move, rename and delete the folder's sound
// files. Renaming and deleting (BrowseWavFrmFiles.cpp) bring every place that names the file up
// to date: the show options' sound box, the show's sound file and its setting, the slides'
// sounds, the play list and the sound editor's lists.
//
// Three openers use it, told apart by the caller code (BrowseWavMode): the show options
// dialog's sound box, the sound editor's per-slide sound box and the sound editor's play-list
// source pane. Each opens it through showFor().

#include "Hook.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QuickFolderPopup;
class FolderDialogKit;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class BrowseWavFrm : public QDialog
{
    Q_OBJECT

public:
    enum Caller : qint16 {
        FromShowOptions = 0,    // the show options dialog's sound file box
        FromSlideSound = 1,     // the sound editor's per-slide sound box
        FromPlayListSource = 2, // the sound editor's play-list source pane
    };

    struct Opener
    {
        // The sound box's text (show options and per-slide sound): where the browser starts.
        QString startFile;
        // The play-list source pane: its folder, its entries and its first selected entry
        // (-1 for none). The browser starts on that entry, else the first one.
        QString sourceFolder;
        QStringList sourceFiles;
        int sourceSelected = -1;
        // OK hands the chosen file over: the folder (with its trailing backslash) and the
        // name. The boxes take folder + name; the source pane moves to the folder, selects
        // just that name and adds it to the play list.
        std::function<void(const QString &folder, const QString &name)> take;
    };

    // Sets BrowseWavMode, shows the browser modally and puts the normal pointer back when it
    // has closed.
    static void showFor(Caller caller, const Opener &opener);

    BrowseWavFrm();
    ~BrowseWavFrm() override;

    static constexpr int HelpContextID = 1660;
    static const QString Pattern;

    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdPlay = nullptr;
    QPushButton *CmdRename = nullptr;
    QPushButton *CmdDelete = nullptr;
    QPushButton *CmdCopy = nullptr;
    QPushButton *CmdMove = nullptr;
    QPushButton *CmdSndInfo = nullptr;
    QPushButton *CmdSndFolder = nullptr;
    QPushButton *CmdHelp = nullptr;

    // The file Play last started, or tried to start.
    QString playingSoundFile() const { return m_playingSoundFile; }

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdPlay_Click();
    void CmdSndInfo_Click();
    void CmdSndFolder_Click();
    void CmdCopy_Click();
    void CmdMove_Click();
    void CmdRename_Click();
    void CmdDelete_Click();
    void File1_KeyUp(int keyCode, int shift);
    void Dir1_Change();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    QString folder() const;
    void stopPreview();
    bool startPreview();

    Opener m_opener;
    QString m_playingSoundFile;
    // The MP3 player started for a preview, which Stop ends.
    qint64 m_playerPid = 0;
    FolderDialogKit *m_folderKit = nullptr;
    bool m_unloaded = false;
    platform::HookInstallation m_listsHook;
    platform::HookInstallation m_goHook;
};

namespace BrowseWavFiles {

// The places that name a sound file follow its rename (`newPath`) or deletion (`newPath`
// empty): the opener's box (through the options hook), the show's sound file and its setting,
// the slides' sounds, the play list (while it is in use) and the sound editor's lists (through
// its hooks). Returns true when the loaded show changed (ShowModified is then set).
bool followSound(const QString &oldPath, const QString &newPath);

// The name a rename gives: the typed name, with the old name's extension (the text after its
// last dot) appended when the typed one does not end in it.
QString renamedName(const QString &oldName, const QString &typed);

} // namespace BrowseWavFiles
