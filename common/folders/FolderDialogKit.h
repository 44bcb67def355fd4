#pragma once

// The folder controls that every file dialog of the suite shares: the drive list Drive1 (hidden
// under the folder picker ImageCombo1 and its image list ImageListDrv), the favourite-folder
// button CmdFF with the quick-folder popup, the folder list Dir1, the file list File1 and, where
// the dialog has one, the new-folder button CmdNew. The kit creates them with their object
// names at the twips rectangles the dialog gives and wires the standard handlers; the dialog
// keeps its members pointing at them and adds its own handlers:
//
//     FolderDialogKit::Setup setup;
//     setup.Drive1 = {240, 510, 5880, 315};
//     ...
//     m_folderKit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
//     m_folderKit->shareControls(*this);
//     connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &MyDialog::Dir1_Change);
//     Form_Load();
//     m_folderKit->fillFolderCombo();
//
// A change of Dir1 selects the folder's entry in the picker and shows the folder in File1,
// then signals Dir1Changed for the dialog's own part.

#include "QuickFolderPopup.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class FolderDialogKit : public QObject
{
    Q_OBJECT

public:
    // Rectangles in twips, relative to the container the controls go in.
    struct Setup
    {
        QRect Drive1; // the picker lies over the drive list
        QRect CmdFF;
        QRect Dir1;
        QRect File1;
        QRect CmdNew; // a null rectangle: the dialog has no new-folder button
        QString pattern;
        // The popup's menu names: a second pane takes QuickFolderPopup::Names::secondPane().
        QuickFolderPopup::Names popup;
    };

    // The controls become children of `container` (the dialog or one of its tab pages); the
    // image list, the popup menu and the kit itself become children of `dialog`.
    FolderDialogKit(QWidget &dialog, QWidget &container, const Setup &setup,
                    QuickFolderPopup::Provider folders);
    ~FolderDialogKit() override;

    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdNew = nullptr;

    // Points the dialog's members of the same names at the kit's controls (CmdNew only where
    // the dialog declares one).
    template <class Dialog> void shareControls(Dialog &dialog) const
    {
        dialog.Drive1 = Drive1;
        dialog.ImageCombo1 = ImageCombo1;
        dialog.ImageListDrv = ImageListDrv;
        dialog.CmdFF = CmdFF;
        dialog.QuickFolderPopup = QuickFolderPopup;
        dialog.Dir1 = Dir1;
        dialog.File1 = File1;
        if constexpr (requires { dialog.CmdNew; })
            dialog.CmdNew = CmdNew;
    }

    // Fills the picker and selects the entry of the folder Dir1 shows; the dialog calls it
    // once its Form_Load has chosen the start folder.
    void fillFolderCombo();
    // Makes the program folder current and opens it, then its `subFolder` when that exists.
    void openAppFolder(const QString &subFolder);
    // Moves Drive1 and Dir1 to a folder; false when the drive or the folder cannot be opened.
    bool moveTo(const QString &folderPath);
    // The folder Dir1 shows, with a trailing backslash.
    QString folder() const;
    // Makes the drive and folder of the lists current, as the dialog leaves them on unload.
    void keepCurrentFolder() const;

    void Dir1_Change();
    void ImageCombo1_Click();
    void CmdFF_Click();
    // Asks for the name of a folder to create in the folder Dir1 shows, creates it and opens it.
    void CmdNew_Click();

    // The characters a typed file or folder name may not hold.
    static const QString ForbiddenNameCharacters;
    // The first of ForbiddenNameCharacters (in its order) that `name` holds; a null QChar when
    // it holds none.
    static QChar forbiddenCharacter(const QString &name);
    // ForbiddenNameCharacters for a message: "\ / : * ? " < > |".
    static QString forbiddenCharacterList();
    // The refusal of a typed name that holds one of them.
    static QString forbiddenNameMessage();

    // Gives a picture button the resource picture; where the program carries no such picture,
    // the desktop theme's icon of that name, else the suite's own (forms::buttonPicture), so
    // no button is blank.
    static void setButtonPicture(QPushButton &button, int resource, const char *themeIcon,
                                 const QString &caption);

    // Stretches the folder page of a tabbed file dialog across a page of `pageWidth` by
    // `pageHeight` pixels: the headings, Dir1 and File1 span the page between margins as wide
    // as the first heading's left, the favourite button keeps to the right edge and the picker
    // ends at it.
    void stretchFolderPage(std::initializer_list<QWidget *> headings, int pageWidth,
                           int pageHeight) const;
    // A favourite or recent list page: the heading across the top, the name of the chosen
    // entry across the bottom and the list between them.
    static void stretchListPage(QLabel &heading, QLabel &name, QWidget &list, int pageWidth,
                                int pageHeight);

    // A grey caption bar over a list, 255 twips high.
    static QLabel *heading(QWidget &parent, const char *name, const QString &text, int left,
                           int top, int width);

Q_SIGNALS:
    // Dir1 changed and the picker and File1 follow it.
    void Dir1Changed();

private:
    ModuleIO::FolderPlaces places() const;

    QuickFolderPopup::Provider m_places;
};
