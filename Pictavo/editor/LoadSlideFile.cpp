/*
 * Lets the user pick a show from one of three tabs and hands its path to the MainModule functions
 * that load, describe or delete it. The constructor builds the controls, takes the drive, folder
 * and file lists from FolderDialogKit, connects the signals and then calls Form_Load(), which
 * fills the lists and preselects a show. Clicks, keys and tab changes lead to the MouseDown
 * methods, which copy the selected path to lblStatus. Load and Details don't read that text: they
 * ask selectedShow(), which works from the current tab's list and returns an empty string to stop
 * the command.
 */
#include "LoadSlideFile.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Drives.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "Modal.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeText.h"
#include "TabControl.h"
#include "Twips.h"
#include "frmSlideInfo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int innerWidth = 7935;
constexpr int innerHeight = 6525;

const QString &Untitled = MainModule::UntitledShow;
const QString Title = QStringLiteral("Pictavo");
const QString &Para = rt::vbCrLf2;

QLabel *nameLabel(QWidget &parent, const char *name, int top)
{
    QLabel *label = forms::label(parent, name, QString(), {240, top, 6975, 255});
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setToolTip(QStringLiteral("This shows the name of the currently selected file."));
    return label;
}

QPushButton *button(QWidget &parent, const char *name, const QString &caption, int left,
                    const QString &toolTip)
{
    return forms::button(parent, name, caption, {left, 5520, 1455, 495}, toolTip);
}

// Cuts the file name off and keeps the separator before it. For C:\SLIDES\A.PXS, 15 characters
// with a name of 5, the first 10 remain: C:\SLIDES\.
QString withoutName(const QString &path)
{
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

// Packs the used slots together in their order. With only slots 0 and 2 filled, slot 2 becomes row
// 1, so a list row is not a slot number; the key handlers below therefore pass entries on by path,
// not by row.
QStringList nonEmpty(const std::array<QString, 20> &entries)
{
    QStringList result;
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            result << entry;
    }
    return result;
}

} // namespace

LoadSlideFile::LoadSlideFile()
{
    setObjectName(QStringLiteral("LoadSlideFile"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Load Slide Show"));
    forms::setHelpContextId(*this, HelpContextID);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(back);
    setAutoFillBackground(true);
    resize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));

    lblBack = forms::label(*this, "lblBack", QString(), {0, 0, innerWidth, 6255});
    lblBack->setFrameStyle(QFrame::Box | QFrame::Plain);

    SSTab1 = new forms::TabControl(this, 3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(0, QStringLiteral("&Browse"));
    SSTab1->setTabCaption(1, QStringLiteral("Favorite &Shows"));
    SSTab1->setTabCaption(2, QStringLiteral("&Recent Shows"));
    forms::moveInTwips(*SSTab1, 240, 240, 7455, 4695);

    QWidget &browse = *SSTab1->page(0);
    Label3 =
        FolderDialogKit::heading(browse, "Label3", QStringLiteral("Select Drive:"), 255, 600, 6960);
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(255, 870, 5760, 315);
    setup.CmdFF = QRect(6000, 840, 1185, 345);
    setup.Dir1 = QRect(255, 1470, 6960, 1215);
    setup.File1 = QRect(225, 2955, 6990, 1455);
    setup.pattern = QStringLiteral("*.pxs");
    m_folderKit = new FolderDialogKit(*this, browse, setup, &MainModule::folderPlaces);
    // File1 is null until this call hands over the kit's controls, so it has to come before the
    // File1 connections below and before Form_Load().
    m_folderKit->shareControls(*this);
    Label4 = FolderDialogKit::heading(browse, "Label4", QStringLiteral("Select Directory:"), 255,
                                      1200, 6960);
    Label5 = FolderDialogKit::heading(browse, "Label5", QStringLiteral("Select Slide Show File:"),
                                      240, 2700, 6975);

    const QRect listArea(240, 870, 6975, 3180);
    QWidget &favourites = *SSTab1->page(1);
    Label6 = FolderDialogKit::heading(
        favourites, "Label6", QStringLiteral("Select Favorite Slide Show:"), 240, 600, 6975);
    ListFavorite = forms::listBox(favourites, "ListFavorite", listArea);
    lblFavorite = nameLabel(favourites, "lblFavorite", 4200);

    QWidget &recent = *SSTab1->page(2);
    Label2 = FolderDialogKit::heading(recent, "Label2", QStringLiteral("Select Recent Slide Show:"),
                                      240, 600, 6975);
    ListRecent = forms::listBox(recent, "ListRecent", listArea);
    lblRecent = nameLabel(recent, "lblRecent", 4200);

    CheckAddFavorite =
        forms::checkBox(*this, "CheckAddFavorite",
                        QStringLiteral("Add opened slide show to your Fa&vorite Shows List."),
                        {480, 5040, 4575, 255});
    CmdHelp = button(*this, "CmdHelp", QString(), 1560,
                     QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdDetails = button(*this, "CmdDetails", QString(), 3120,
                        QStringLiteral("Click here to show information on the currently selected "
                                       "file."));
    FolderDialogKit::setButtonPicture(*CmdHelp, 109, "help-contents", QStringLiteral("Help"));
    FolderDialogKit::setButtonPicture(*CmdDetails, 115, "dialog-information",
                                      QStringLiteral("Details"));
    CmdCancel = button(*this, "CmdCancel", QStringLiteral("&Cancel"), 4680,
                       QStringLiteral("Don't load a slide show."));
    CmdOK = button(*this, "CmdOK", QStringLiteral("&Load"), 6240,
                   QStringLiteral("Click here to load selected slide show."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    lblStatus = forms::label(*this, "lblStatus", QString(), {0, 6270, innerWidth, 255});
    lblStatus->setFrameStyle(QFrame::Box | QFrame::Plain);

    connect(CmdOK, &QPushButton::clicked, this, &LoadSlideFile::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &LoadSlideFile::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &LoadSlideFile::CmdHelp_Click);
    connect(CmdDetails, &QPushButton::clicked, this, &LoadSlideFile::CmdDetails_Click);
    connect(SSTab1, &forms::TabControl::Click, this, &LoadSlideFile::SSTab1_Click);
    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &LoadSlideFile::Dir1_Change);
    connect(File1, &forms::FileListBox::DblClick, this, &LoadSlideFile::CmdOK_Click);
    connect(File1, &forms::FileListBox::MouseDown, this, &LoadSlideFile::File1_MouseDown);
    // The signal carries a second argument that the handler has no use for, so a lambda passes on
    // the key code alone. The two list boxes below do the same.
    connect(File1, &forms::FileListBox::KeyUp, this,
            [this](int keyCode, int) { File1_KeyUp(keyCode); });
    for (forms::ListBox *list : {ListFavorite, ListRecent})
        connect(list, &forms::ListBox::DblClick, this, &LoadSlideFile::CmdOK_Click);
    connect(ListFavorite, &forms::ListBox::MouseDown, this, &LoadSlideFile::ListFavorite_MouseDown);
    connect(ListRecent, &forms::ListBox::MouseDown, this, &LoadSlideFile::ListRecent_MouseDown);
    connect(ListFavorite, &forms::ListBox::KeyUp, this,
            [this](int keyCode, int) { ListFavorite_KeyUp(keyCode); });
    connect(ListRecent, &forms::ListBox::KeyUp, this,
            [this](int keyCode, int) { ListRecent_KeyUp(keyCode); });

    // Comes after the controls and connections are made, since it fills the lists, picks rows and
    // ends in SSTab1_Click(), which lays out the page and writes to lblStatus.
    Form_Load();
    m_folderKit->fillFolderCombo();
}

LoadSlideFile::~LoadSlideFile() = default;

void LoadSlideFile::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(programIcon));
    // Taken before rememberSize() is called, so the minimum is the size set in the constructor,
    // about 529 by 435 pixels at 15 twips to the pixel, and not a size kept from an earlier use.
    m_designSize = size();
    setMinimumSize(m_designSize);
    // The first function hands out the stored size and the second stores a new one. Both go
    // through the same two settings, which hold twips and not pixels.
    forms::rememberSize(
        *this, [] { return QSize(int(MainModule::SSOpenDlgX), int(MainModule::SSOpenDlgY)); },
        [](QSize twips) {
            MainModule::SSOpenDlgX = twips.width();
            MainModule::SSOpenDlgY = twips.height();
        });

    SSTab1->setTab(0);
    ListRecent->setItems(nonEmpty(MainModule::RecentShows));
    ListFavorite->setItems(nonEmpty(MainModule::FavoriteShows));

    QString start;
    // Chooses the show to preselect. Screen saver mode takes the saver's current file; otherwise
    // the editor's file is used, unless it has no name yet or just the untitled one, in which case
    // the last slide show takes its place.
    if (MainModule::ScreenSaverMode) {
        start = MainModule::Saver.currentFile();
    } else {
        const QString editorName = MainModule::Editor.filename();
        start = !editorName.isEmpty() && editorName != Untitled ? editorName
                                                                : MainModule::LastSlideShow;
    }

    // Opened before the start path is looked at, so the Browse tab has a folder to show even when
    // start is empty and the block below is skipped.
    m_folderKit->openAppFolder(QStringLiteral("SLIDES\\"));

    if (!start.isEmpty()) {
        const QString name = ModuleIO::GetFileNamePart(start);
        if (m_folderKit->moveTo(withoutName(start))) {
            int found = -1;
            // Compares names without regard to case, as Windows file names do, and the second loop
            // condition ends the search at the first match. With a.pxs and Tour.pxs listed, a
            // start name of TOUR.PXS gives found = 1.
            for (int i = 0; i < File1->listCount() && found < 0; ++i) {
                if (File1->list(i).compare(name, Qt::CaseInsensitive) == 0)
                    found = i;
            }
            // The show may have been moved or deleted since it was last used; the first file is
            // then selected instead. In an empty folder found stays -1 and no row is set.
            if (found < 0 && File1->listCount() > 0)
                found = 0;
            if (found >= 0)
                File1->setListIndex(found);
            // These lists hold full paths, so the whole start path is looked up here, not just the
            // name as in File1. A list without it is left as it was.
            for (forms::ListBox *list : {ListFavorite, ListRecent}) {
                if (const int entry = list->find(start); entry >= 0)
                    list->setListIndex(entry);
            }
        }
    }
    // Called directly to lay out the first page and fill the status line from the rows just
    // selected.
    SSTab1_Click();
}

// The pointer goes back to normal only when the window appears, after the constructor has filled
// the lists, so a busy pointer set while opening ends here.
void LoadSlideFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::vbDefault);
}

void LoadSlideFile::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

// Places everything from the window's edges inward: status line, button row, check box, then the
// tab control in the space left. Runs on each resize and on each tab change.
void LoadSlideFile::layOut()
{
    // A resize can arrive before the constructor is done. lblStatus is the last control it makes,
    // so once that pointer is set the other controls moved here exist as well.
    if (!lblStatus || !m_folderKit)
        return;
    const int w = width();
    const int h = height();
    const int status = lblStatus->height();
    lblStatus->setGeometry(0, h - status, w, status);
    lblBack->setGeometry(0, 0, w, h - status);
    const int gap = forms::pixelsFromTwips(240);
    const int step = forms::pixelsFromTwips(100);
    const int top = h - status - gap - CmdOK->height();
    int left = w - gap - CmdOK->width();
    // Works from right to left, starting with Load at the right edge. In twips at the design
    // width, left starts at 7935 - 240 - 1455 = 6240 and drops by 1455 + 100 for each button:
    // 4685, 3130, 1575.
    for (QPushButton *b : {CmdOK, CmdCancel, CmdDetails, CmdHelp}) {
        b->move(left, top);
        left -= b->width() + step;
    }
    CheckAddFavorite->move(CheckAddFavorite->x(), top - forms::pixelsFromTwips(400));
    // The height leaves one gap above the tab control and one between it and the check box, so the
    // check box must be moved first. With the box at 5135 twips the height is 5135 - 480 = 4655
    // and the lower edge lies at 4895.
    SSTab1->setGeometry(gap, gap, w - 2 * gap, CheckAddFavorite->y() - 2 * gap);

    const int pageWidth = SSTab1->width();
    const int pageHeight = SSTab1->height();
    // Just the page in front is stretched. The other pages keep their old geometry until they are
    // selected, which is why SSTab1_Click() has to call this method too.
    switch (SSTab1->tab()) {
    case 0:
        m_folderKit->stretchFolderPage({Label3, Label4, Label5}, pageWidth, pageHeight);
        break;
    case 1:
        FolderDialogKit::stretchListPage(*Label6, *lblFavorite, *ListFavorite, pageWidth,
                                         pageHeight);
        break;
    case 2:
        FolderDialogKit::stretchListPage(*Label2, *lblRecent, *ListRecent, pageWidth, pageHeight);
        break;
    default:
        break;
    }
}

// Brings the page in front up to date: layout first, then a selected row, the focus and the status
// line. Also called by Form_Load(), when no tab has been clicked yet.
void LoadSlideFile::SSTab1_Click()
{
    layOut();
    // Used when the new tab has nothing to select; without it the status line would go on showing
    // a path from the tab that was left.
    const auto clearStatus = [this] {
        lblStatus->clear();
        lblStatus->setToolTip(QString());
    };
    switch (SSTab1->tab()) {
    case 0:
        if (File1->listCount() > 0) {
            // A selection made earlier on this tab is kept; the first row is chosen only when
            // there is none.
            if (File1->listIndex() < 0)
                File1->setListIndex(0);
            File1->setFocus();
            // Setting a row in code is no mouse press, so the handler is called by hand to write
            // the path to the status line.
            File1_MouseDown();
        } else {
            clearStatus();
        }
        break;
    case 1:
    case 2: {
        forms::ListBox *list = SSTab1->tab() == 1 ? ListFavorite : ListRecent;
        if (list->listCount() > 0) {
            if (list->listIndex() < 0)
                list->setListIndex(0);
            list->setFocus();
            SSTab1->tab() == 1 ? ListFavorite_MouseDown() : ListRecent_MouseDown();
        } else {
            clearStatus();
        }
        break;
    }
    default:
        break;
    }
}

void LoadSlideFile::File1_MouseDown()
{
    if (File1->listCount() == 0)
        return;
    // The two parts are joined without a separator, so folder() has to end in one. selectedShow()
    // and File1_KeyUp() build their paths the same way.
    lblStatus->setText(m_folderKit->folder() + File1->fileName());
    lblStatus->setToolTip(lblStatus->text());
}

// Handles real mouse presses and is also called after key presses, tab changes and removals, so it
// has to cope with an empty list and with no selected row.
void LoadSlideFile::ListFavorite_MouseDown()
{
    const int index = ListFavorite->listIndex();
    if (ListFavorite->listCount() == 0 || index < 0)
        return;
    const QString entry = ListFavorite->list(index);
    // Drops the four characters of the extension: Tour.pxs is shown as Tour. chopped() must not be
    // asked to remove more than there is, so a name of two characters loses two and gives an empty
    // label.
    lblFavorite->setText(ModuleIO::GetFileNamePart(entry).chopped(
        std::min<qsizetype>(4, ModuleIO::GetFileNamePart(entry).size())));
    lblStatus->setText(entry);
    lblStatus->setToolTip(entry);
}

// Works like ListFavorite_MouseDown(), for the recent list and its own label; a change to one
// usually belongs in the other.
void LoadSlideFile::ListRecent_MouseDown()
{
    const int index = ListRecent->listIndex();
    if (ListRecent->listCount() == 0 || index < 0)
        return;
    const QString entry = ListRecent->list(index);
    lblRecent->setText(ModuleIO::GetFileNamePart(entry).chopped(
        std::min<qsizetype>(4, ModuleIO::GetFileNamePart(entry).size())));
    lblStatus->setText(entry);
    lblStatus->setToolTip(entry);
}

// The row is set in code, so the status line needs the direct call to follow the new folder.
void LoadSlideFile::Dir1_Change()
{
    if (File1->listCount() > 0)
        File1->setListIndex(0);
    File1_MouseDown();
}

void LoadSlideFile::ImageCombo1_Click()
{
    m_folderKit->ImageCombo1_Click();
}

void LoadSlideFile::CmdFF_Click()
{
    m_folderKit->CmdFF_Click();
}

// Finds the path for both Load and Details; forDetails changes the wording of the messages and not
// the choice. It may open message boxes, so callers must be ready for the user to be asked
// something, and must treat an empty result as the end of the command.
QString LoadSlideFile::selectedShow(bool forDetails)
{
    // Shows the message and returns the empty string that stops the caller, so each refusal below
    // fits in one return statement.
    const auto tell = [](const QString &text) {
        forms::MsgBox(text, forms::vbInformation, Title);
        return QString();
    };
    const QString nothingSelected =
        forDetails ? QStringLiteral("Select a slide show file first...")
                   : QStringLiteral("Select a slide show file to load first...");
    const QString unable = Para + QStringLiteral("Unable to show file details...");
    if (SSTab1->tab() == 0) {
        if (File1->listCount() == 0)
            return tell(forDetails ? QStringLiteral("There are no slide show files in the "
                                                    "selected directory.") +
                                         unable
                                   : QStringLiteral("There are no slide show files in the "
                                                    "selected directory to load..."));
        if (File1->listIndex() < 0)
            return tell(nothingSelected);
        return m_folderKit->folder() + File1->fileName();
    }
    // Past the Browse case two tabs remain, so whatever is not the favourites tab is taken as the
    // recent one.
    const bool favourites = SSTab1->tab() == 1;
    const forms::ListBox &list = favourites ? *ListFavorite : *ListRecent;
    if (list.listCount() == 0) {
        if (favourites)
            return tell(forDetails ? QStringLiteral("There are no slide shows in your favorite "
                                                    "shows list...") +
                                         unable
                                   : QStringLiteral("There are no slide shows in your favorite "
                                                    "shows list to load..."));
        return tell(forDetails
                        ? QStringLiteral("There are no slide shows in the recent files list...") +
                              unable
                        : QStringLiteral("There are no slide shows in the recent files list to "
                                         "load..."));
    }
    const int index = list.listIndex();
    if (index < 0)
        return tell(nothingSelected);
    const QString path = list.list(index);
    // The disk may not be in the drive, so the user is asked for it before the path is used. For
    // A:\SHOWS\X.PXS the message names SHOWS\X.PXS, from mid(3), and drive A:\, from left(3).
    if (platform::drives::isFloppyPath(path)) {
        MainModule::DialogResult = forms::MsgBox(
            QStringLiteral("Insert the disk that contains the file:") + Para + path.mid(3) + Para +
                QStringLiteral("...into Floppy Drive ") + path.left(3).toUpper() + Para +
                QStringLiteral("Press the \"OK\" button to continue."),
            forms::vbOKCancel | forms::vbInformation, Title);
        // Cancel gives the same empty result as a refusal, but with no further message, as the
        // user has just made the choice.
        if (MainModule::DialogResult == forms::vbCancel)
            return {};
    }
    return path;
}

// The busy pointer is set before the selection is checked, so both the early return and the normal
// end have to set it back.
void LoadSlideFile::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QString path = selectedShow(false);
    if (path.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    path[0] = path[0].toUpper();

    if (MainModule::ScreenSaverMode)
        MainModule::loadShowIntoSaver(path);
    else
        MainModule::loadShowIntoEditor(path);
    // A show picked on the favourites tab came from that very list, so the check box is ignored
    // there.
    if (CheckAddFavorite->isChecked() && SSTab1->tab() != 1)
        MainModule::AddFavoriteShowHook(path);
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void LoadSlideFile::CmdCancel_Click()
{
    forms::unload(*this);
}

// Qt calls this for Escape. QDialog's own version hides the window without a close event, and then
// Form_Unload() would not get to keep the folder.
void LoadSlideFile::reject()
{
    CmdCancel_Click();
}

void LoadSlideFile::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void LoadSlideFile::CmdDetails_Click()
{
    // DoEvents() below can deliver a second click on Details while the first is still at work;
    // this test turns it away.
    if (forms::isBusy())
        return;
    QString path = selectedShow(true);
    if (path.isEmpty())
        return;
    // Set after selectedShow(), unlike in CmdOK_Click(), so the early return above has no pointer
    // to put back.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    path[0] = path[0].toUpper();

    const MainModule::ShowDetails details = MainModule::showDetailsOf(path);
    // A hook, when set, receives the details in place of the built-in window.
    if (MainModule::ShowDetailsHook)
        MainModule::ShowDetailsHook(details);
    else
        frmSlideInfo::showDetails(details);
    forms::setMousePointer(forms::vbDefault);
}

// Keys other than Delete, such as the arrows, may have moved the selection by the time they are
// released, so they just refresh the status line.
void LoadSlideFile::File1_KeyUp(int keyCode)
{
    if (keyCode != DeleteKey) {
        File1_MouseDown();
        return;
    }
    if (File1->listCount() == 0 || File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Unable to delete file by pressing the delete key, nothing "
                                     "is selected in the file list..."),
                      forms::vbInformation, Title);
        return;
    }
    MainModule::deleteShowFile(m_folderKit->folder() + File1->fileName());
    // The list is refreshed from the folder instead of having one row taken out, and the first
    // file, if one is left, becomes the selection.
    File1->refresh();
    if (File1->listCount() > 0)
        File1->setListIndex(0);
    File1_MouseDown();
}

void LoadSlideFile::ListRecent_KeyUp(int keyCode)
{
    if (keyCode != DeleteKey) {
        ListRecent_MouseDown();
        return;
    }
    const int index = ListRecent->listIndex();
    if (ListRecent->listCount() == 0 || index < 0) {
        forms::MsgBox(QStringLiteral("Unable to delete slide show file by pressing the delete "
                                     "key, nothing is selected in the recent files list..."),
                      forms::vbInformation, Title);
        return;
    }
    MainModule::deleteShowFile(ListRecent->list(index));
    // Filled again from the MainModule array after the deletion, so the list follows whatever
    // entries that array now holds.
    ListRecent->setItems(nonEmpty(MainModule::RecentShows));
    ListRecent_MouseDown();
}

// Delete asks first and then takes the entry out of both the stored favourites and the list on
// screen; other keys just refresh the label and status line.
void LoadSlideFile::ListFavorite_KeyUp(int keyCode)
{
    if (keyCode != DeleteKey) {
        ListFavorite_MouseDown();
        return;
    }
    const int index = ListFavorite->listIndex();
    if (ListFavorite->listCount() == 0 || index < 0) {
        forms::MsgBox(QStringLiteral("Unable to remove file from favorite shows list by pressing "
                                     "the delete key, nothing is selected..."),
                      forms::vbInformation, Title);
        return;
    }
    // Kept as a copy of the path, because the question and DoEvents() come between reading the row
    // and removing it.
    const QString show = ListFavorite->list(index);
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Remove the slide show:") + Para + show + Para +
                          QStringLiteral("...from your Favorite Shows list?"),
                      forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::RemoveFavoriteShow(show);
    // The row is looked up again by path: the index read above may no longer fit once DoEvents()
    // has let other events run.
    ListFavorite->removeItem(ListFavorite->find(show));
    if (ListFavorite->listCount() > 0)
        ListFavorite->setListIndex(0);
    forms::setMousePointer(forms::vbDefault);
    ListFavorite_MouseDown();
}

void LoadSlideFile::Form_Unload()
{
    m_folderKit->keepCurrentFolder();
}

// Accepts the event without calling QDialog's version, which would call reject() and so start
// unloading a second time.
void LoadSlideFile::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
