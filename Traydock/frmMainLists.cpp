// The launcher window's tabs and lists: filling them from the settings, the pick that every
// command reads, the command states that follow the pick, the quick-folder strip and Refresh.

#include "frmMain.h"

#include "Controls.h"
#include "FileListBox.h"
#include "Keys.h"
#include "LauncherModule.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QPushButton>

using namespace LauncherModule;

namespace {

const QString SelectedFileTip = QStringLiteral("This shows the currently selected filename.");

// Needed only for the folder tab, where pictures and shows are mixed; on the four list tabs the
// tab itself tells which kind it holds.
bool isShow(const QString &name)
{
    return name.right(4).toUpper() == QStringLiteral(".PXS");
}

} // namespace

// Must run before FillAllLists, SetQuickFolders, GetTheFilename and RestoreLastSelection, which
// use the controls made here without a null check.
void frmMain::buildTabs()
{
    SSTab1 = new forms::TabControl(centralWidget(), 5);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 480, 8010, 3240);
    struct TabDesign
    {
        const char *caption, *heading, *list, *label;
    };
    // The rows must follow the order of the Tab values, since the row number serves as page index
    // here and as tab index in listClicked.
    const TabDesign tabs[] = {
        {"Favorite &Files", "Select Favorite File:", "ListFavoriteFile", "lblFavoriteFile"},
        {"&Recent Files", "Select Recent File:", "ListRecentFile", "lblRecentFile"},
        {"Favorite &Shows", "Select Favorite Show:", "ListFavoriteShow", "lblFavoriteShow"},
        {"R&ecent Shows", "Select Recent Show:", "ListRecentShow", "lblRecentShow"},
    };
    std::array<forms::ListBox *, 4> lists{};
    std::array<forms::Label *, 4> labels{};
    for (int tab = 0; tab < 4; ++tab) {
        const TabDesign &d = tabs[tab];
        SSTab1->setTabCaption(tab, QString::fromLatin1(d.caption));
        QWidget &page = *SSTab1->page(tab);
        forms::label(page, nullptr, QString::fromLatin1(d.heading), {120, 420, 4000, 255});
        lists[std::size_t(tab)] = forms::listBox(page, d.list, {120, 690, 7770, 2010});
        labels[std::size_t(tab)] = forms::label(page, d.label, QString(), {120, 2790, 7770, 285});
        labels[std::size_t(tab)]->setToolTip(SelectedFileTip);
        labels[std::size_t(tab)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        forms::ListBox *list = lists[std::size_t(tab)];
        // The tab is captured by value, so each list reports its own tab whichever page is open.
        connect(list, &forms::ListBox::Click, this, [this, tab] { listClicked(tab); });
        connect(list, &forms::ListBox::DblClick, this, &frmMain::CmdPreview_Click);
        connect(list, &forms::ListBox::MouseUp, this,
                [this](int button, int, double, double) { listMouseUp(button); });
    }
    // From here on listOfTab and labelOfTab can find the controls; both depend on these members,
    // not on the local arrays.
    ListFavoriteFile = lists[0];
    ListRecentFile = lists[1];
    ListFavoriteShow = lists[2];
    ListRecentShow = lists[3];
    lblFavoriteFile = labels[0];
    lblRecentFile = labels[1];
    lblFavoriteShow = labels[2];
    lblRecentShow = labels[3];

    SSTab1->setTabCaption(QuickFoldersTab, QStringLiteral("&Quick Folders"));
    QWidget &page = *SSTab1->page(QuickFoldersTab);
    forms::label(page, nullptr, QStringLiteral("Select Quick Folder:"), {120, 420, 4000, 255});
    // Makes one button of the folder strip, 465 twips wide. The first two stand at 120 and 600;
    // the numbered ones follow from 1080 without gaps, so slot 12 starts at 1080 + 11 * 465 = 6195
    // and ends at 6660, inside the page's 7890.
    const auto strip = [&](const char *name, const QString &tip, int left, const QIcon &icon) {
        QPushButton *button = forms::button(page, name, QString(), {left, 690, 465, 420}, tip);
        button->setIcon(icon);
        return button;
    };
    CmdSlides = strip("CmdSlides", QStringLiteral("Open default \"Slides\" folder."), 120,
                      forms::themeIcon("folder-pictures", "pictavo-show-load", u"S"));
    CmdFavorite = strip("CmdFavorite", QStringLiteral("Favorite Folder"), 600,
                        forms::themeIcon("", "pictavo-favorite-folder", u"F"));
    // Slots count from 1, as in the settings arrays, so CmdQF[0] stays null and must not be
    // touched.
    for (int slot = 1; slot <= 12; ++slot) {
        const QByteArray name = "CmdQF" + QByteArray::number(slot);
        CmdQF[std::size_t(slot)] =
            strip(name.constData(), QString(), 1080 + (slot - 1) * 465,
                  forms::themeIcon("", "pictavo-quick-folder", QString::number(slot)));
        connect(CmdQF[std::size_t(slot)], &QPushButton::clicked, this,
                [this, slot] { CmdQF_Click(slot); });
    }
    connect(CmdSlides, &QPushButton::clicked, this, &frmMain::CmdSlides_Click);
    connect(CmdFavorite, &QPushButton::clicked, this, &frmMain::CmdFavorite_Click);
    forms::label(page, nullptr, QStringLiteral("Select File:"), {120, 1170, 4000, 255});
    File1 = new forms::FileListBox(&page);
    File1->setObjectName(QStringLiteral("File1"));
    forms::moveInTwips(*File1, 120, 1425, 7770, 1275);
    // Limits the list to picture types and shows. A new picture type needs an entry here before it
    // can be picked on this tab.
    File1->setPattern(QStringLiteral(
        "*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;*.pxs"));
    File1->setHiddenFiles(true);
    File1->setSystemFiles(true);
    lblPath = forms::label(page, "lblPath", QString(), {120, 2790, 7770, 285});
    lblPath->setToolTip(QStringLiteral("This shows the currently selected path."));
    lblPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    connect(File1, &forms::FileListBox::Click, this, &frmMain::File1_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &frmMain::CmdPreview_Click);
    connect(File1, &forms::FileListBox::PathChange, this, &frmMain::File1_PathChange);
    connect(File1, &forms::FileListBox::MouseUp, this,
            [this](int button, int, double, double) { listMouseUp(button); });
    // SSTab1_Click reads the lists and File1, so it is connected only once they all exist.
    connect(SSTab1, &forms::TabControl::Click, this, [this](int) { SSTab1_Click(); });
}

// Null stands for the folder tab. GetTheFilename, SSTab1_Click and RestoreLastSelection rely on it
// to turn to File1 instead; FillAllLists passes 0 to 3 only and uses the result unchecked.
forms::ListBox *frmMain::listOfTab(int tab) const
{
    switch (tab) {
    case FavoriteFilesTab:
        return ListFavoriteFile;
    case RecentFilesTab:
        return ListRecentFile;
    case FavoriteShowsTab:
        return ListFavoriteShow;
    case RecentShowsTab:
        return ListRecentShow;
    default:
        return nullptr;
    }
}

forms::Label *frmMain::labelOfTab(int tab) const
{
    const std::array<forms::Label *, 4> labels{lblFavoriteFile, lblRecentFile, lblFavoriteShow,
                                               lblRecentShow};
    return tab >= 0 && tab < 4 ? labels[std::size_t(tab)] : nullptr;
}

// Rebuilds the four lists from the settings in memory. The recent files come from two places,
// slots 1 to 7 of RecentFiles and then MoreRecentFiles, and appear as one list in that order.
void frmMain::FillAllLists()
{
    QStringList recent;
    for (int i = 1; i <= 7; ++i)
        recent << RecentFiles[std::size_t(i)];
    for (const QString &entry : MoreRecentFiles)
        recent << entry;
    // The order follows the Tab values, because the loop below uses one index for both the
    // contents and the list.
    const std::array<QStringList, 4> contents{
        QStringList(FavoriteFiles.begin(), FavoriteFiles.end()), recent,
        QStringList(FavoriteShows.begin(), FavoriteShows.end()),
        QStringList(RecentShows.begin(), RecentShows.end())};
    for (int tab = 0; tab < 4; ++tab) {
        forms::ListBox *list = listOfTab(tab);
        // Refresh calls this again on filled lists; without clearing, every entry would appear
        // twice.
        list->clear();
        // Empty settings slots are left out, so a row number is not a slot number: "a", "", "b"
        // give two rows.
        for (const QString &entry : contents[std::size_t(tab)])
            if (!entry.isEmpty())
                list->addItem(entry);
    }
    // Starts each list on its first entry. RestoreLastSelection may then move the selection on the
    // open tab.
    for (int tab = 0; tab < 4; ++tab)
        listOfTab(tab)->setListIndex(0);
}

// A slot is judged by its name alone. Its path is first tried on a click, where openStripFolder
// reports a failure.
void frmMain::SetQuickFolders()
{
    CmdFavorite->setToolTip(FavoriteFolder);
    for (int slot = 1; slot <= 12; ++slot) {
        QPushButton *button = CmdQF[std::size_t(slot)];
        const QString &name = QuickFolderName[std::size_t(slot)];
        if (!name.isEmpty()) {
            button->setToolTip(name);
            button->setEnabled(true);
        } else {
            button->setEnabled(false);
        }
    }
}

// The pick depends on the open tab only; selections on other tabs are ignored. An empty string
// means no pick, and callers must test for it.
QString frmMain::GetTheFilename() const
{
    if (File1->listCount() == 0 && ListFavoriteFile->listCount() == 0 &&
        ListRecentFile->listCount() == 0 && ListFavoriteShow->listCount() == 0 &&
        ListRecentShow->listCount() == 0)
        return QString();
    const int tab = SSTab1->tab();
    if (const forms::ListBox *list = listOfTab(tab)) {
        if (list->listCount() > 0 && list->listIndex() != -1)
            return list->list(list->listIndex());
        return QString();
    }
    if (File1->listCount() > 0 && File1->listIndex() != -1) {
        QString path = File1->path();
        // A root such as "C:\" already ends in a backslash but "C:\Pics" does not, so one is added
        // only where missing: "C:\Pics" and "a.jpg" give "C:\Pics\a.jpg".
        if (!path.endsWith(u'\\'))
            path += u'\\';
        return path + File1->list(File1->listIndex());
    }
    return QString();
}

// Open and Preview exist both as button and as menu item; setting them in one place keeps the
// pairs in step.
void frmMain::setCommandStates(bool open, bool wallpaper, bool saver)
{
    mnuSetSaver->setEnabled(saver);
    mnuWallpaperSet->setEnabled(wallpaper);
    for (QWidget *button : {static_cast<QWidget *>(CmdOpen), static_cast<QWidget *>(CmdPreview)})
        button->setEnabled(open);
    mnuOpen->setEnabled(open);
    mnuPreview->setEnabled(open);
}

void frmMain::SSTab1_Click()
{
    const int tab = SSTab1->tab();
    if (const forms::ListBox *list = listOfTab(tab)) {
        // On a list tab having entries is enough, and the tab decides the kind: Recent Shows with
        // three entries gives open and saver, but not wallpaper.
        const bool entries = list->listCount() > 0;
        const bool shows = tab == FavoriteShowsTab || tab == RecentShowsTab;
        setCommandStates(entries, entries && !shows, entries && shows);
        return;
    }
    // The folder tab needs a selected file, because its extension decides what can be done:
    // "a.jpg" allows the wallpaper command, "tour.pxs" the screen saver command.
    if (File1->listCount() == 0 || File1->listIndex() == -1) {
        setCommandStates(false, false, false);
        return;
    }
    const bool show = isShow(File1->list(File1->listIndex()));
    setCommandStates(true, !show, show);
}

void frmMain::listClicked(int tab)
{
    const forms::ListBox *list = listOfTab(tab);
    // An empty list has no entry to read, so the label keeps its text.
    if (list->listCount() < 1)
        return;
    const QString entry = list->list(list->listIndex());
    // Shows the bare name: "C:\Pics\a.jpg" gives "a.jpg". Without a backslash lastIndexOf returns
    // -1, so mid(0) keeps the whole entry.
    labelOfTab(tab)->setText(entry.mid(entry.lastIndexOf(u'\\') + 1));
}

void frmMain::listMouseUp(int button)
{
    if (button != forms::vbRightButton)
        return;
    forms::PopupMenu(*this, *mnuOptions, forms::vbPopupMenuRightButton, mnuRefresh);
}

// Moving from a picture to a show changes which commands apply, so the states are worked out anew.
void frmMain::File1_Click()
{
    SSTab1_Click();
}

// An empty folder has no file to select, so the states are set directly; otherwise Open and
// Preview could stay enabled from the folder before.
void frmMain::File1_PathChange()
{
    if (File1->listCount() > 0)
        File1->setListIndex(0);
    else
        SSTab1_Click();
}

// Shared by all strip buttons. On success the label takes the path from File1; on failure it keeps
// its old text and a message appears. Both ways out must reset the hourglass.
void frmMain::openStripFolder(const QString &folder, const QString &failure, bool showFolder)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    File1->setFocus();
    const rt::Error error = File1->setPath(folder);
    if (!error.failed()) {
        lblPath->setText(File1->path());
        forms::DoEvents();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    QString text = failure + MainModule::CrLf2;
    if (showFolder)
        text += folder + MainModule::CrLf2;
    forms::MsgBox(text + error.description() + QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbExclamation);
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::CmdSlides_Click()
{
    openStripFolder(MainModule::AppPath + QStringLiteral("Slides"),
                    QStringLiteral("Unable to open the default \"Slides\" folder."), false);
}

void frmMain::CmdFavorite_Click()
{
    openStripFolder(FavoriteFolder, QStringLiteral("Unable to open your current Favorite Folder."),
                    true);
}

void frmMain::CmdQF_Click(int slot)
{
    // Keeps a wrong slot number from reaching past the array or into its unused element 0.
    if (slot < 1 || slot > 12)
        return;
    openStripFolder(QuickFolderPath[std::size_t(slot)],
                    QStringLiteral("Unable to open Quick Folder %1.").arg(slot), true);
}

// Needs filled lists, so FillAllLists comes first. It gives File1 a starting folder, opens the
// saved tab, and then looks for the saved pick on that tab alone.
void frmMain::RestoreLastSelection()
{
    File1->setPath(MainModule::AppPath);
    File1->setPath(MainModule::AppPath + QStringLiteral("SLIDES\\"));
    if (File1->listCount() > 0)
        File1->setListIndex(0);
    // Neither setPath result is checked above, so the label asks File1 which folder it really has.
    lblPath->setText(File1->path());
    // A saved value out of range still opens a tab: 7 becomes 4 and -1 becomes 0.
    SSTab1->setTab(std::clamp<int>(LastOpenTab, 0, 4));
    SSTab1_Click();
    const int tab = SSTab1->tab();
    if (forms::ListBox *list = listOfTab(tab)) {
        const int found = list->find(LastSelected);
        // When nothing was saved or the entry is gone, the list keeps the selection it has.
        if (found >= 0 && !LastSelected.isEmpty())
            list->setListIndex(found);
        return;
    }
    // Splits the saved path: "C:\Pics\a.jpg" is cut at 7 into "C:\Pics\" and "A.JPG". Without a
    // backslash, or when the folder cannot be opened, the starting folder stays, with no message.
    const int cut = LastSelected.lastIndexOf(u'\\');
    if (cut < 0)
        return;
    if (File1->setPath(LastSelected.left(cut + 1)).failed())
        return;
    lblPath->setText(File1->path());
    const QString name = LastSelected.mid(cut + 1).toUpper();
    for (int i = 0; i < File1->listCount(); ++i) {
        // Compared in upper case, as Windows file names ignore case.
        if (File1->list(i).toUpper() == name) {
            File1->setListIndex(i);
            break;
        }
    }
}

void frmMain::mnuRefresh_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // RestoreLastSelection reads this at the end, so Refresh comes back to the tab that is open
    // now.
    LastOpenTab = qint16(SSTab1->tab());
    SaveLauncherSettings();
    LoadLauncherSettings();
    // Must come before RestoreLastSelection: it clears the lists and selects their first rows,
    // which would undo a restored pick.
    FillAllLists();
    SetQuickFolders();
    RestoreLastSelection();
    forms::setMousePointer(forms::vbDefault);
}
