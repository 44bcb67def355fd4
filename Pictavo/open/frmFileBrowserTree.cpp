// The file browser pane's working content: the folder tree of every drive, read one level ahead
// of what the user opened; the file list of the folder gone to, whose click opens the image in
// the main window; and the Go command that walks the tree to a typed path.

#include "frmFileBrowser.h"

#include "Drives.h"
#include "FileListBox.h"
#include "Files.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "RuntimeFiles.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString Backslash = QStringLiteral("\\");

struct DrivePicture
{
    win::UINT type;
    const char *key;
    const char *themeIcon;
};

// The eight pictures of the tree, by the desktop theme's names.
constexpr DrivePicture drivePictures[] = {
    {win::DRIVE_UNKNOWN, "unknown", "drive-harddisk"},
    {win::DRIVE_REMOVABLE, "remove", "drive-removable-media"},
    {win::DRIVE_FIXED, "fixed", "drive-harddisk"},
    {win::DRIVE_REMOTE, "remote", "folder-remote"},
    {win::DRIVE_CDROM, "cd", "drive-optical"},
    {win::DRIVE_RAMDISK, "ram", "drive-harddisk"},
};

const DrivePicture *drivePicture(win::UINT type)
{
    for (const DrivePicture &picture : drivePictures)
        if (picture.type == type)
            return &picture;
    return nullptr;
}

QIcon themeIcon(const char *name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

QString withBackslash(const QString &path)
{
    return path.endsWith(Backslash) ? path : path + Backslash;
}

// The typed path cut into its drive and folder names: "c:\Pictures\\x\" gives "c:", "Pictures",
// "x". Repeated and final separators name nothing.
QStringList pathSteps(const QString &path)
{
    return path.split(Backslash, Qt::SkipEmptyParts);
}

} // namespace

QString frmFileBrowser::properCase(const QString &text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == u' ';
    }
    return result;
}

QString frmFileBrowser::nodePath(const QTreeWidgetItem *node)
{
    return node ? node->data(0, PathRole).toString() : QString();
}

bool frmFileBrowser::FillDriveTree()
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString drive = QString(QChar::fromLatin1(letter)) + u':';
        const win::UINT type = win::GetDriveType(drive + Backslash);
        const DrivePicture *picture = drivePicture(type);
        if (!picture)
            continue;
        QString text;
        if (type == win::DRIVE_REMOVABLE) {
            // A floppy is never touched while the tree is built.
            text = u'(' + drive + u')';
        } else {
            QString label;
            win::DWORD serial = 0, longest = 0, flags = 0;
            QString fileSystem;
            if (!win::GetVolumeInformation(drive + Backslash, label, serial, longest, flags,
                                           fileSystem))
                label.clear();
            text = properCase(label) + QStringLiteral(" (") + drive + u')';
        }
        auto *node = new QTreeWidgetItem(DirTree, QStringList{text});
        node->setData(0, PathRole, drive);
        node->setData(0, KeyRole, QStringLiteral("root") + QString::number(int(letter)));
        node->setData(0, PictureRole, QString::fromLatin1(picture->key));
        node->setIcon(0, themeIcon(picture->themeIcon));
        if (type != win::DRIVE_REMOVABLE && !DisplayDir(drive, node))
            return false;
    }
    return true;
}

bool frmFileBrowser::DisplayDir(const QString &path, QTreeWidgetItem *parent)
{
    forms::BusyPointer busy(forms::vbArrowHourglass);
    if (!forms::DoEvents(*this))
        return false;
    // The folders a user sees, as in every folder list of the programs: hidden ones (a dot
    // name counts as hidden) stay out.
    win::DWORD error = win::ERROR_SUCCESS;
    QStringList names = platform::files::listShownFolders(path + Backslash, error);
    // The names stay as spelled on disk: two folders that differ only in case are two folders
    // here, and each opens itself.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    const QString parentPath = nodePath(parent);
    for (const QString &name : std::as_const(names)) {
        auto *node = new QTreeWidgetItem(parent, QStringList{name});
        node->setData(0, PathRole, parentPath + Backslash + name);
        node->setData(0, PictureRole, QStringLiteral("folder"));
        node->setIcon(0, themeIcon("folder"));
    }
    return true;
}

void frmFileBrowser::selectNode(QTreeWidgetItem *node)
{
    const bool was = std::exchange(m_selecting, true);
    DirTree->setCurrentItem(node);
    m_selecting = was;
}

void frmFileBrowser::goToNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    QString path = nodePath(node);
    const bool drive = node->data(0, KeyRole).toString().startsWith(u"root");
    if (!drive || node->childCount() == 0) {
        if (drive) {
            // A drive that holds no file in its root (or no disk at all) is not gone to.
            rt::Error error;
            const QString found = rt::Dir(path + QStringLiteral("\\*.*"), rt::vbNormal, &error);
            if (error.number != 0 || found.isEmpty()) {
                Text1->setText(MainModule::AppPath);
                // Go on a program folder that the tree cannot reach comes back here with the
                // same node: once is enough.
                if (!m_fallingBack) {
                    const bool was = std::exchange(m_fallingBack, true);
                    CmdGo_Click();
                    m_fallingBack = was;
                }
                return;
            }
        }
        if (node->childCount() == 0 && !DisplayDir(path, node))
            return;
    }
    path = withBackslash(path);
    if (ExpandingChildren)
        return;
    Text1->setText(path);
    File1->setPath(path);
}

void frmFileBrowser::DirTree_NodeClick(QTreeWidgetItem *node)
{
    goToNode(node);
}

void frmFileBrowser::DirTree_Expand(QTreeWidgetItem *node)
{
    if (!node)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        ExpandingChildren = true;
        // Reading one level ahead: a folder's own sub-folders, never its drive's root check.
        const bool stands = child->childCount() > 0 || DisplayDir(nodePath(child), child);
        ExpandingChildren = false;
        if (!stands)
            return;
    }
    goToNode(node);
    selectNode(node);
}

void frmFileBrowser::expandNode(QTreeWidgetItem *node)
{
    const bool was = std::exchange(m_selecting, true);
    node->setExpanded(true);
    m_selecting = was;
    DirTree_Expand(node);
}

void frmFileBrowser::DirTree_Collapse()
{
    goToNode(DirTree->currentItem());
}

void frmFileBrowser::DirTree_KeyDown(int keyCode)
{
    if (keyCode == forms::VK_F10)
        forms::unload(*this);
}

QTreeWidgetItem *frmFileBrowser::findChildNamed(QTreeWidgetItem *node, const QString &name) const
{
    // The spelling typed wins where two folders differ only in case; otherwise any case does.
    QTreeWidgetItem *caseless = nullptr;
    const int count = node ? node->childCount() : DirTree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *child = node ? node->child(i) : DirTree->topLevelItem(i);
        const QString childName = ModuleIO::GetFileNamePart(nodePath(child));
        if (childName == name)
            return child;
        if (!caseless && childName.compare(name, Qt::CaseInsensitive) == 0)
            caseless = child;
    }
    return caseless;
}

QTreeWidgetItem *frmFileBrowser::findNode(const QString &path)
{
    const QStringList steps = pathSteps(path);
    if (steps.isEmpty())
        return nullptr;
    QTreeWidgetItem *node = findChildNamed(nullptr, steps.first());
    for (qsizetype i = 1; node && i < steps.size(); ++i) {
        // Reads what the user has not opened yet, one folder at a time along the path.
        if (node->childCount() == 0) {
            const bool was = std::exchange(ExpandingChildren, true);
            const bool stands = DisplayDir(nodePath(node), node);
            ExpandingChildren = was;
            if (!stands)
                return nullptr;
        }
        node = findChildNamed(node, steps.at(i));
    }
    return node;
}

void frmFileBrowser::CmdGo_Click()
{
    if (contextHelpClick())
        return;
    forms::BusyPointer busy;
    if (!forms::DoEvents(*this))
        return;
    QString typed = Text1->text().trimmed();
    if (typed.isEmpty()) {
        goToNode(DirTree->currentItem());
        focusMainWindow();
        return;
    }
    // A path that cannot be searched (a drive without a disk, an unknown drive) takes the
    // pane to the program folder.
    rt::Error error;
    rt::Dir(typed, rt::vbDirectory, &error);
    if (error.number != 0) {
        typed = MainModule::AppPath;
        Text1->setText(typed);
    }
    const auto samePath = [](const QString &a, const QString &b) {
        return withBackslash(a).compare(withBackslash(b), Qt::CaseInsensitive) == 0;
    };
    QTreeWidgetItem *selected = DirTree->currentItem();
    if (selected && samePath(typed, nodePath(selected))) {
        focusMainWindow();
        return;
    }

    // Whole folder names, each found without regard to case; the nodes on the way open as
    // the user would open them, so each shows whether it has sub-folders.
    QTreeWidgetItem *target = findNode(typed);
    if (!forms::stands(*this))
        return;
    if (target) {
        QList<QTreeWidgetItem *> chain;
        for (QTreeWidgetItem *node = target; node; node = node->parent())
            chain.prepend(node);
        for (QTreeWidgetItem *node : std::as_const(chain))
            if (node->childCount() > 0)
                expandNode(node);
        selectNode(target);
        goToNode(target);
        DirTree->scrollToItem(target);
    } else {
        // Not in the tree: the pane stays, and the path box shows its folder again.
        goToNode(DirTree->currentItem());
        if (!DirTree->currentItem())
            Text1->clear();
    }
    focusMainWindow();
}

void frmFileBrowser::SetBrowserFile(const std::optional<QString> &file)
{
    const QString current = file.value_or(MainModule::CurrentImageFile);
    const QString name = ModuleIO::GetFileNamePart(current).toUpper();
    Text1->setText(current.left(current.size() - name.size()));
    CmdGo_Click();
    for (int i = 0; i < File1->listCount(); ++i) {
        if (File1->list(i).toUpper() == name) {
            File1->setListIndex(i);
            break;
        }
    }
}

void frmFileBrowser::RefreshBrowser()
{
    Text1->setText(withBackslash(File1->path()));
    for (QWidget *control : {static_cast<QWidget *>(DirTree), static_cast<QWidget *>(File1),
                             static_cast<QWidget *>(Text1), static_cast<QWidget *>(CmdGo)})
        control->setVisible(false);
    {
        const bool was = std::exchange(m_selecting, true);
        DirTree->clear();
        m_selecting = was;
    }
    if (!FillDriveTree())
        return;
    CmdGo_Click();
    if (!forms::stands(*this))
        return;
    for (QWidget *control : {static_cast<QWidget *>(DirTree), static_cast<QWidget *>(File1),
                             static_cast<QWidget *>(Text1), static_cast<QWidget *>(CmdGo)})
        control->setVisible(true);
    DirTree->setFocus();
}

void frmFileBrowser::File1_Click()
{
    const int index = File1->listIndex();
    const QString name = index >= 0 ? File1->list(index) : QString();
    File1->setToolTip(name);
    if (forms::isBusy() || name.isEmpty())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString file = withBackslash(File1->path()) + name;
    if (file.compare(MainModule::CurrentImageFile, Qt::CaseInsensitive) == 0)
        focusMainWindow();
    else
        MainModule::OpenImageFile(file);
    forms::setMousePointer(forms::vbDefault);
}

void frmFileBrowser::File1_MouseUp(int button)
{
    if (button != forms::vbRightButton)
        return;
    if (MainViewFrm *main = mainWindow())
        forms::PopupMenu(*this, *main->mnuBrowseMenu, forms::vbPopupMenuRightButton,
                         main->mnuFileBrowser);
}
