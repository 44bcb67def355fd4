#pragma once

// The quick-folder popup of the folder dialogs. A right mouse button press on the dialog's
// favourite-folder button (CmdFF) or its folder list (Dir1) pops up the dialog's hidden menu
// mnuPopup: the default item mnuCloseMenu, the line mnuLine1 and the twelve quick folders
// (mnuFolder1 to mnuFolder12) captioned with their names; a slot without a name is hidden, and
// shown again as soon as it has one, also in a window that stays open (the slide show editor).
// Nothing opens while every name is empty. Choosing a folder moves the dialog's drive and
// folder lists there, whose own Change handlers then update the dialog.
//
//     QuickFolderPopup = new ::QuickFolderPopup(*this, *CmdFF, *Drive1, *Dir1, placesOfSettings);
//
// The folders come from the provider each time the menu opens, so the popup always shows the
// settings of the moment; a dialog that edits the quick folders hands its own provider.
//
// The variants of the suite's dialogs:
//   - a second pane with its own popup (the copy and move dialogs, the packager) names its
//     menu after that pane: Names::secondPane() gives mnuPopup2, mnuCloseMenu2, mnuLine2 and
//     mnuFolder12 ... mnuFolder122, and the first pane then takes Names::firstOfTwo(), whose
//     twelfth item is mnuFolder12a;
//   - the sound editor's close item is mnuCloseMenu1 (Names::soundEditor());
//   - a popup that opens when the right button is let go over the button (the slide
//     properties): Names::openOn = OpenOn::Release;
//   - one popup for two panes (the slide show wizard): watch() the second folder list and
//     setTarget() the pane the items move as the wizard changes step.

#include "ModuleIOFolderCombo.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

namespace forms {
class DirListBox;
class DriveListBox;
class MenuItem;
} // namespace forms

// When the right button opens the popup on the favourite-folder button.
enum class QuickFolderPopupOpenOn { Press, Release };

// The object names of the popup's menu and items.
struct QuickFolderPopupNames
{
    QString popup = QStringLiteral("mnuPopup");
    QString closeMenu = QStringLiteral("mnuCloseMenu");
    QString line = QStringLiteral("mnuLine1");
    QString itemSuffix;  // after "mnuFolder" and the number
    QString twelfthItem; // empty: "mnuFolder12" with the suffix
    QuickFolderPopupOpenOn openOn = QuickFolderPopupOpenOn::Press;

    static QuickFolderPopupNames firstOfTwo();
    static QuickFolderPopupNames secondPane();
    static QuickFolderPopupNames soundEditor();
    QString item(int slot) const;
};

class QuickFolderPopup : public QObject
{
    Q_OBJECT

public:
    using Provider = std::function<ModuleIO::FolderPlaces()>;

    using OpenOn = QuickFolderPopupOpenOn;
    using Names = QuickFolderPopupNames;

    // The caption of the close item.
    static QString closeCaption();

    // The menu and its items become children of the dialog.
    QuickFolderPopup(QWidget &dialog, QAbstractButton &CmdFF, forms::DriveListBox &Drive1,
                     forms::DirListBox &Dir1, Provider folders, const Names &names = Names());
    ~QuickFolderPopup() override;

    QMenu *mnuPopup = nullptr;
    std::array<forms::MenuItem *, 13> mnuFolder{}; // 1 to 12
    forms::MenuItem *mnuCloseMenu = nullptr;
    QAction *mnuLine1 = nullptr;

    // A mouse button went down on CmdFF or Dir1 (vbLeftButton ...): the right one pops up.
    void MouseDown(int button);
    // Moves the drive and folder lists to a quick folder (1 to 12).
    void mnuFolder_Click(int slot);

    // Replaces where the names and folders come from (a dialog that edits them).
    void setProvider(Provider folders);
    // The right button on a further folder list or button opens this popup too.
    void watch(forms::DirListBox &dir);
    void watch(QAbstractButton &button);
    // The drive and folder lists the items move from now on.
    void setTarget(forms::DriveListBox &drive, forms::DirListBox &dir);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_dialog;
    QList<QPointer<QObject>> m_buttons; // only ever compared with the filter's watched object
    QPointer<forms::DriveListBox> m_drive;
    QPointer<forms::DirListBox> m_dir;
    Provider m_folders;
    OpenOn m_openOn = OpenOn::Press;
};

// The favourite-folder button of the folder dialogs: moves the drive and folder lists to the
// favourite folder; a folder that cannot be opened is passed over.
void moveToFavoriteFolder(forms::DriveListBox &Drive1, forms::DirListBox &Dir1,
                          const QString &favoriteFolder);
