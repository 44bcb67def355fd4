#pragma once

// What the Move Image(s) and Copy Image(s) dialogs share: a source pane (the common pane of the
// file management dialogs, with a file list on which several entries may be selected) and a
// destination pane (Drive2, ImageCombo2, Dir2, its favourite-folder button and New Folder
// button), the selection buttons, and the one command that moves or copies the selected files
// with its confirmation, replace question, progress window and endings.
//
// Every file is moved or copied whole or not at all: a move is one rename, or across file
// systems copy, check, delete the source, then the copy takes its name; a file the user agreed
// to replace stays until its replacement is complete. A failure says which step failed and
// leaves each file exactly once; Cancel in the progress window stops before the next file.

#include "FileManagementDialog.h"

class WaitCopyFrm;

namespace FolderTransfer {
class Drag;
}

namespace platform::files {
struct MoveResult;
}

class ImageTransferDialog : public FileManagementDialog
{
    Q_OBJECT

public:
    ~ImageTransferDialog() override;

    // The images of the suite and the movies.
    static const QString Pattern;
    // What a failed move or copy step did to the file, for the abort message.
    static QString moveFailureText(const platform::files::MoveResult &result);

    forms::DriveListBox *Drive2 = nullptr;
    forms::ImageCombo *ImageCombo2 = nullptr;
    forms::DirListBox *Dir2 = nullptr;
    QPushButton *CmdNewFolder = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdInverse = nullptr;
    QPushButton *CmdCopy = nullptr; // the confirming button: Move or Copy

    void CmdCopy_Click();
    void CmdAll_Click();
    void CmdNone_Click();
    void CmdInverse_Click();
    void CmdNewFolder_Click();
    void ImageCombo2_Click();
    void File1_KeyUp(int keyCode, int shift);

    // Drag and drop from the source file list onto the destination folder list
    // (FolderTransfer::Drag): dropped on Dir2, the files are moved or copied.
    void File1_MouseDown(int button, int shift, double x, double y);
    void Dir2_DragDrop();
    // The button was released over `target` (null: outside the program's windows).
    void endDrag(QWidget *target);
    bool dragging() const;

protected:
    enum class Kind { Move, Copy };

    // The texts that differ between the two dialogs.
    struct Words
    {
        QString verb;        // "move", "copy"
        QString verbing;     // "moving", "copying"
        QString confirmVerb; // "Move", "Copy"
        QString cancelled;   // the warning of the cancel ending
    };

    ImageTransferDialog(Kind kind, const Design &design, const char *destinationFavoriteName);

    // Loading: the source pane on `start` (a file's full path; its name is preselected), else
    // on `fallback` when that is not empty; the destination pane on LastCopyToPath, else on the
    // source folder.
    void loadPanes(const QString &start, const QString &fallback);

    // Sound mode: the sound file browser opened the dialog for sound files. The move dialog
    // takes every opener but the main window for the browser; the copy dialog only code 1 (the
    // thumbnail browser opens it too).
    bool soundMode() const;
    // Loading in sound mode: the caption, the browser's pattern, folder and current entry.
    void loadSoundPanes(const QString &caption);

    // The source pane's and the destination pane's favourite-folder commands.
    void sourceFavorite();
    void destinationFavorite();

    void Dir1_Change() override;
    void Form_Unload() override;

    Kind m_kind;
    Words m_words;
    FolderDialogKit *m_destination = nullptr;

private:
    void Dir2_Change();
    // The destination folder as the messages and LastCopyToPath show it.
    QString destinationFolder() const;
    // One file: false ends the whole operation (the failure was reported).
    bool transferOne(const QString &name, const QString &sourceFolder, const QString &folder,
                     bool replace);
    void finish(WaitCopyFrm *progress);
    // After a sound move: the loaded show, the settings file and the sound dialogs name the
    // sound where it is now, and the first change to the show in this run is announced.
    void followMovedSound(const QString &oldPath, const QString &newPath);

    FolderTransfer::Drag *m_drag = nullptr;
    // The slide show notice of a sound move was shown in this run of the command.
    bool m_soundNoticeShown = false;
};
