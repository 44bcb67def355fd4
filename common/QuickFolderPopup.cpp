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

QuickFolderPopup::QuickFolderPopup(QWidget &dialog, QAbstractButton &CmdFF,
                                   forms::DriveListBox &Drive1, forms::DirListBox &Dir1,
                                   Provider folders)
    : QObject(&dialog), m_dialog(dialog), m_button(&CmdFF), m_drive(&Drive1), m_dir(&Dir1),
      m_folders(std::move(folders))
{
    mnuPopup = new QMenu(&dialog);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    for (int slot = 1; slot <= 12; ++slot) {
        mnuFolder[slot] =
            forms::addMenuItem(*mnuPopup, QStringLiteral("mnuFolder%1").arg(slot), QString());
        connect(mnuFolder[slot], &forms::MenuItem::Click, this,
                [this, slot] { mnuFolder_Click(slot); });
    }
    forms::addMenuItem(*mnuPopup, QStringLiteral("mnuSep1"), QStringLiteral("-"));
    mnuCloseMenu = forms::addMenuItem(*mnuPopup, QStringLiteral("mnuCloseMenu"),
                                      QStringLiteral("&Close Menu"));

    CmdFF.installEventFilter(this);
    connect(&Dir1, &forms::DirListBox::MouseDown, this,
            [this](int button, int, double, double) { MouseDown(button); });
}

QuickFolderPopup::~QuickFolderPopup() = default;

bool QuickFolderPopup::eventFilter(QObject *watched, QEvent *event)
{
    // The filter also sees the events of the button's own destruction, when it is no longer a
    // button: the type comes first, and the button is compared as the QObject it was given as.
    if (event->type() == QEvent::MouseButtonPress && watched == m_button.data() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        MouseDown(forms::vbRightButton);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QuickFolderPopup::MouseDown(int button)
{
    if (button != forms::vbRightButton)
        return;
    const ModuleIO::FolderPlaces places = m_folders ? m_folders() : ModuleIO::FolderPlaces();
    bool any = false;
    for (int slot = 1; slot <= 12; ++slot) {
        const QString &name = places.quickFolderName[slot];
        mnuFolder[slot]->setCaption(name);
        mnuFolder[slot]->setVisible(!name.isEmpty());
        any = any || !name.isEmpty();
    }
    if (any)
        forms::PopupMenu(m_dialog, *mnuPopup, forms::vbPopupMenuRightButton, mnuCloseMenu);
}

void QuickFolderPopup::mnuFolder_Click(int slot)
{
    if (slot < 1 || slot > 12 || !m_drive || !m_dir)
        return;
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
                  forms::vbInformation, QStringLiteral("Pictavo"));
    m_drive->setDrive(places.appPath.left(1));
    m_dir->setPath(places.appPath);
}

void moveToFavoriteFolder(forms::DriveListBox &Drive1, forms::DirListBox &Dir1,
                          const QString &favoriteFolder)
{
    if (favoriteFolder.isEmpty() || Drive1.setDrive(favoriteFolder.left(1)).failed())
        return;
    Dir1.setPath(favoriteFolder);
}
