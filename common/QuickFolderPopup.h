#pragma once

// The quick-folder popup of the folder dialogs. A right mouse button press on the dialog's
// favourite-folder button (CmdFF) or its folder list (Dir1) pops up the dialog's hidden menu
// mnuPopup with the twelve quick folders (mnuFolder1 to mnuFolder12; slots without a name are
// hidden) and mnuCloseMenu as its default item; nothing opens while every name is empty.
// Choosing a folder moves the dialog's drive and folder lists there, whose own Change
// handlers then update the dialog.
//
//     QuickFolderPopup = new ::QuickFolderPopup(*this, *CmdFF, *Drive1, *Dir1, placesOfSettings);
//
// The folders come from the provider each time the menu opens, so the popup always shows the
// settings of the moment.

#include "ModuleIOFolderCombo.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QAbstractButton;
class QMenu;
class QWidget;

namespace forms {
class DirListBox;
class DriveListBox;
class MenuItem;
} // namespace forms

class QuickFolderPopup : public QObject
{
    Q_OBJECT

public:
    using Provider = std::function<ModuleIO::FolderPlaces()>;

    // The menu and its items become children of the dialog.
    QuickFolderPopup(QWidget &dialog, QAbstractButton &CmdFF, forms::DriveListBox &Drive1,
                     forms::DirListBox &Dir1, Provider folders);
    ~QuickFolderPopup() override;

    QMenu *mnuPopup = nullptr;
    std::array<forms::MenuItem *, 13> mnuFolder{}; // 1 to 12
    forms::MenuItem *mnuCloseMenu = nullptr;

    // A mouse button went down on CmdFF or Dir1 (vbLeftButton ...): the right one pops up.
    void MouseDown(int button);
    // Moves the drive and folder lists to a quick folder (1 to 12).
    void mnuFolder_Click(int slot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_dialog;
    QPointer<QObject> m_button; // CmdFF, only ever compared with the filter's watched object
    QPointer<forms::DriveListBox> m_drive;
    QPointer<forms::DirListBox> m_dir;
    Provider m_folders;
};

// The favourite-folder button of the folder dialogs: moves the drive and folder lists to the
// favourite folder; a folder that cannot be opened is passed over.
void moveToFavoriteFolder(forms::DriveListBox &Drive1, forms::DirListBox &Dir1,
                          const QString &favoriteFolder);
