#pragma once

// The folder picker of the file dialogs: an image combo of places laid over the dialog's drive
// list (the special folders, the suite's own folders, the twelve quick folders and every
// drive). FillFolderCombo builds it when the dialog loads, FolderComboClick moves the drive
// and folder lists to the picked place, and SelectFolderComboItem selects the entry of the
// folder the folder list shows. The routines keep no state: each dialog hands over its own
// controls and the places it knows.
//
//     ModuleIO::FillFolderCombo(*Drive1, *ImageCombo1, *ImageListDrv, places);
//     ModuleIO::SelectFolderComboItem(Dir1->path(), *ImageCombo1, places);
//     connect(ImageCombo1, &forms::ImageCombo::Click, this, [this] {
//         ModuleIO::FolderComboClick(*ImageCombo1, *Drive1, *Dir1, places);
//     });

#include <QString>

#include <array>

namespace forms {
class DirListBox;
class DriveListBox;
class ImageCombo;
class ImageList;
} // namespace forms

namespace ModuleIO {

// The places a program's settings name, and how its copy of the routines differs.
struct FolderPlaces
{
    QString appPath;                         // the program folder, with a trailing backslash
    QString favoriteFolder;                  // with a trailing backslash; may be empty
    std::array<QString, 13> quickFolderName; // 1 to 12; an empty caption hides the slot
    std::array<QString, 13> quickFolderPath; // 1 to 12, with trailing backslashes
    QString addonSetName;                    // empty when the add-on set is not installed

    // The web album editor's copy adds the twelve pictures on every call and keeps the
    // entries the combo already holds.
    bool addPicturesAlways = false;
    bool keepEntries = false;
    // The title of the message FolderComboClick shows.
    QString messageTitle = QStringLiteral("Pictavo");
};

// Picture numbers of the entries in the image list.
enum FolderPicture : int {
    picDesktop = 1,
    picFloppy = 2,
    picHardDisk = 3,
    picCdRom = 4,
    picFolder = 5,
    picComputer = 6,
    picProgram = 7,
    picQuickHeading = 8,
    picQuickFolder = 9,
    picDocuments = 10,
    picNetwork = 11,
    picRemovable = 12,
};

// Lays the combo over the drive list and fills it with the places, then the drives; selects
// the current drive's entry (the desktop when the current drive has none). Adds the twelve
// pictures to an empty image list first.
void FillFolderCombo(forms::DriveListBox &drive, forms::ImageCombo &combo, forms::ImageList &images,
                     const FolderPlaces &places);

// Opens the folder of the selected entry in the drive and folder lists. A heading opens the
// first place under it. A folder or drive that cannot be opened is reported and the lists go
// to the program folder.
void FolderComboClick(forms::ImageCombo &combo, forms::DriveListBox &drive, forms::DirListBox &dir,
                      const FolderPlaces &places);

// Selects the entry of a folder: a named place, else the entry of its drive. A path whose
// drive has no entry of its own (A: and B:, listed as "Floppy Drive ...") keeps the selection.
void SelectFolderComboItem(const QString &path, forms::ImageCombo &combo,
                           const FolderPlaces &places);

// The folders of the Desktop Folder and My Documents entries, with trailing backslashes; they
// come from the shell's special folders, so they are the user's real ones. Empty when the
// system has none.
QString desktopFolder();
QString documentsFolder();

} // namespace ModuleIO
