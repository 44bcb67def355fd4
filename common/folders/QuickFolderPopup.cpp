/*
 * Builds a popup menu of twelve quick folders once and refreshes it each time it opens. Right
 * clicks arrive by two ways, a signal from folder lists and an event filter on buttons, and both
 * end in MouseDown(), which fetches the places, sets captions and shows the menu. A chosen item
 * reaches mnuFolder_Click(), which fetches the places again and moves the current target lists.
 * Watched controls and target lists are separate: changing one does not change the other.
 */
#include "QuickFolderPopup.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "Keys.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "PopupMenu.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

// Slot 1 of the second pane is "mnuFolder1" plus the suffix "2", which is also the plain name of
// slot 12 here. The different twelfth name keeps object names unique when both menus belong to one
// dialog.
QuickFolderPopupNames QuickFolderPopupNames::firstOfTwo()
{
    QuickFolderPopupNames names;
    names.twelfthItem = QStringLiteral("mnuFolder12a");
    return names;
}

QuickFolderPopupNames QuickFolderPopupNames::secondPane()
{
    QuickFolderPopupNames names;
    names.popup = QStringLiteral("mnuPopup2");
    names.closeMenu = QStringLiteral("mnuCloseMenu2");
    names.line = QStringLiteral("mnuLine2");
    names.itemSuffix = QStringLiteral("2");
    return names;
}

QuickFolderPopupNames QuickFolderPopupNames::soundEditor()
{
    QuickFolderPopupNames names;
    names.closeMenu = QStringLiteral("mnuCloseMenu1");
    return names;
}

// A special twelfth name is used as it stands, without the suffix.
QString QuickFolderPopupNames::item(int slot) const
{
    if (slot == 12 && !twelfthItem.isEmpty())
        return twelfthItem;
    return QStringLiteral("mnuFolder%1").arg(slot) + itemSuffix;
}

QString QuickFolderPopup::closeCaption()
{
    return QStringLiteral(">>  Close Menu  <<          (Esc)");
}

QuickFolderPopup::QuickFolderPopup(QWidget &dialog, QAbstractButton &CmdFF,
                                   forms::DriveListBox &Drive1, forms::DirListBox &Dir1,
                                   Provider folders, const Names &names)
    : QObject(&dialog), m_dialog(dialog), m_drive(&Drive1), m_dir(&Dir1),
      m_folders(std::move(folders)), m_openOn(names.openOn)
{
    mnuPopup = new QMenu(&dialog);
    mnuPopup->setObjectName(names.popup);
    // The close item has no command: choosing it, Escape or a click outside only close.
    mnuCloseMenu = forms::addMenuItem(*mnuPopup, names.closeMenu, closeCaption());
    mnuLine1 = forms::addMenuItem(*mnuPopup, names.line, QStringLiteral("-"));
    for (int slot = 1; slot <= 12; ++slot) {
        mnuFolder[slot] =
            forms::addMenuItem(*mnuPopup, names.item(slot), QStringLiteral("Folder %1").arg(slot));
        connect(mnuFolder[slot], &forms::MenuItem::Click, this,
                [this, slot] { mnuFolder_Click(slot); });
    }

    watch(CmdFF);
    watch(Dir1);
}

QuickFolderPopup::~QuickFolderPopup() = default;

void QuickFolderPopup::setProvider(Provider folders)
{
    m_folders = std::move(folders);
}

void QuickFolderPopup::watch(forms::DirListBox &dir)
{
    // A folder list opens the menu on the press whatever m_openOn says; that setting applies to
    // the buttons only.
    connect(&dir, &forms::DirListBox::MouseDown, this,
            [this](int button, int, double, double) { MouseDown(button); });
}

void QuickFolderPopup::watch(QAbstractButton &button)
{
    // The pointer clears itself when the button is destroyed, so a dead button can no longer match
    // a watched object.
    m_buttons.append(QPointer<QObject>(&button));
    button.installEventFilter(this);
}

// Takes effect at the next choice, even for a menu already open, because mnuFolder_Click() reads
// the target only then.
void QuickFolderPopup::setTarget(forms::DriveListBox &drive, forms::DirListBox &dir)
{
    m_drive = &drive;
    m_dir = &dir;
}

bool QuickFolderPopup::eventFilter(QObject *watched, QEvent *event)
{
    // The filter also sees the events of a button's own destruction, when it is no longer a
    // button: the type comes first, and the button is compared as the QObject it was given as.
    const QEvent::Type opens =
        m_openOn == OpenOn::Press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    // The event type must be tested before the cast, as other events are not mouse events. With
    // OpenOn::Release the right press is also caught, but only swallowed, and the menu waits for
    // the release; with OpenOn::Press the later release goes on to the button as usual.
    if ((event->type() == opens || event->type() == QEvent::MouseButtonPress) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton &&
        std::any_of(m_buttons.begin(), m_buttons.end(),
                    [watched](const QPointer<QObject> &b) { return b.data() == watched; })) {
        if (event->type() == opens)
            MouseDown(forms::vbRightButton);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QuickFolderPopup::MouseDown(int button)
{
    if (button != forms::vbRightButton)
        return;
    // Without a provider the places are empty, so all twelve items are hidden and no menu opens.
    const ModuleIO::FolderPlaces places = m_folders ? m_folders() : ModuleIO::FolderPlaces();
    bool any = false;
    for (int slot = 1; slot <= 12; ++slot) {
        const QString &name = places.quickFolderName[slot];
        mnuFolder[slot]->setCaption(name);
        // Shown again once named: a window that stays loaded must not keep an item hidden
        // after its quick folder has been given a name.
        mnuFolder[slot]->setVisible(!name.isEmpty());
        any = any || !name.isEmpty();
    }
    if (any)
        forms::PopupMenu(m_dialog, *mnuPopup, forms::vbPopupMenuRightButton, mnuCloseMenu);
}

void QuickFolderPopup::mnuFolder_Click(int slot)
{
    // The lists are guarded pointers, null once their controls are gone, so a late choice does
    // nothing.
    if (slot < 1 || slot > 12 || !m_drive || !m_dir)
        return;
    // Asked for again rather than kept from the opening of the menu, so the path is the one in
    // force at the choice. The local copy must outlive the reference to its path below.
    const ModuleIO::FolderPlaces places = m_folders ? m_folders() : ModuleIO::FolderPlaces();
    const QString &path = places.quickFolderPath[slot];
    // An unset slot fails like a missing folder instead of opening the current one.
    rt::Error error =
        path.isEmpty() ? rt::Error{rt::errPathNotFound} : m_drive->setDrive(path.left(1));
    if (!error.failed())
        error = m_dir->setPath(path);
    if (!error.failed())
        return;
    forms::MsgBox(QStringLiteral("Unable to change directory to Quick Path %1.").arg(slot) +
                      MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                  forms::vbInformation, places.messageTitle);
    // The drive may already have changed before the folder failed, so both lists are set back to
    // the program folder together.
    m_drive->setDrive(places.appPath.left(1));
    m_dir->setPath(places.appPath);
}

// The drive goes first, and if it is refused the folder list is not touched. Unlike a failed quick
// folder, a failure here shows no message.
void moveToFavoriteFolder(forms::DriveListBox &Drive1, forms::DirListBox &Dir1,
                          const QString &favoriteFolder)
{
    if (favoriteFolder.isEmpty() || Drive1.setDrive(favoriteFolder.left(1)).failed())
        return;
    Dir1.setPath(favoriteFolder);
}
