#pragma once

// The Favorite Folder dialog: the user browses to a folder and makes it the favourite folder,
// the one every favourite-folder button of the file dialogs opens. The frame at the top shows
// the current favourite folder and the free space of the drive being browsed. OK stores the
// folder in FavoriteFolder and the settings file (a failed write is reported: the program
// already uses the new folder); Cancel keeps the old one. Shown modally from the main
// window's Favorite Folder command and from Explore Favorite Folder when the folder is gone.

#include "FolderChooserDialog.h"

class QGroupBox;

namespace forms {
class Label;
}

class frmFavFolder : public FolderChooserDialog
{
    Q_OBJECT

public:
    frmFavFolder();
    ~frmFavFolder() override;

    static constexpr int HelpContextID = 970;

    // The free-space figure for a count of free bytes, as the label shows it: bytes below a
    // million, MB below a billion, GB above (decimal units); a count not above 0 (a failed
    // query) reads "Error or drive is full...".
    static QString freeSpaceText(double freeBytes);

    QGroupBox *Frame1 = nullptr;
    forms::Label *lblPath = nullptr;
    QLabel *lblSpace = nullptr;
    QLabel *lblFreeSpace = nullptr;

    void lblPath_Click();
    void CmdOK_Click() override;

protected:
    void Dir1_Change() override;

private:
    void Form_Load();
    void ShowDriveFreeSpace(const QString &path);
};
