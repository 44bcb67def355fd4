// The description file manager: the dialog as a whole (opening, closing, tabs, help), the
// folder tab (create and delete a folder's description file) and the contents tab's list with
// its add, edit and remove commands.

#include "frmAdvDescription.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileIO.h"
#include "FileListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleDialogState.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIODescriptions.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "ResPictures.h"
#include "Runtime.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "Twips.h"
#include "frmAddDesc.h"
#include "frmAdvDescEdit.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString DescriptionName = QStringLiteral("!Description");
// Shown on both the folder tab and the contents tab while the folder has no description file.
const QString NotFound = QStringLiteral("A description file was not found in the selected folder.");
// The most files Add offers.
constexpr int MaxUndescribed = 10'001;

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// The list sorts its rows, so a row number is not an index into DescFileNames. Code that needs the
// file of a row takes the name out of the row's text with entryFileName.
QListWidget *list(QWidget &parent, const char *name, const QRect &twips, bool multi)
{
    auto *box = new QListWidget(&parent);
    box->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*box, twips.x(), twips.y(), twips.width(), twips.height());
    box->setSortingEnabled(true);
    box->setSelectionMode(multi ? QAbstractItemView::MultiSelection
                                : QAbstractItemView::SingleSelection);
    return box;
}

// Adds the backslash only where it is lacking: "C:\Pictures" becomes "C:\Pictures\", while the
// root "C:\" stays as it is.
QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

} // namespace

// Decides which files count as describable: Create needs at least one match in the folder, and Add
// offers only matches. Descriptions already stored for other files are still listed.
const QStringList frmAdvDescription::SupportedMasks =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;"
                   "*.avi;*.mpeg;*.mpe;*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2;*.mp3;*.wav;"
                   "*.mid;*.rmi;*.au;*.snd;*.aif;*.aiff;*.aifc")
        .split(u';');

frmAdvDescription::frmAdvDescription()
{
    setObjectName(QStringLiteral("frmAdvDescription"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Description Options"));
    forms::setHelpContextId(*this, HelpContextID);
    setWindowIcon(ResPictures::windowIcon(101));
    setFixedSize(forms::pixelsFromTwips(8055), forms::pixelsFromTwips(6135));

    auto *title =
        forms::label(*this, "Label9", QStringLiteral("Description Options"), {720, 120, 5000, 375});
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    auto *picture = forms::label(*this, "Image1", QString(), {120, 60, 480, 480});
    picture->setPixmap(rt::LoadResPicture(101, rt::vbResIcon));

    SSTab1 = new forms::TabControl(this, 3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 600, 7815, 4860);
    SSTab1->setTabCaption(0, QStringLiteral("&Perform Search"));
    SSTab1->setTabCaption(1, QStringLiteral("&Select Folder"));
    SSTab1->setTabCaption(2, QStringLiteral("&Description Contents"));
    buildSearchTab(*SSTab1->page(0));
    buildFolderTab(*SSTab1->page(1));
    buildContentsTab(*SSTab1->page(2));

    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 5580, 1215, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdOK = forms::button(*this, "CmdOK", QString(), {6720, 5580, 1215, 420},
                          QStringLiteral("Click here when finished editing description options."));
    FolderDialogKit::setButtonPicture(*CmdHelp, 109, "help-contents", QStringLiteral("&Help"));
    FolderDialogKit::setButtonPicture(*CmdOK, 117, "dialog-ok", QStringLiteral("&OK"));
    connect(CmdOK, &QPushButton::clicked, this, &frmAdvDescription::CmdOK_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmAdvDescription::CmdHelp_Click);
    connect(SSTab1, &forms::TabControl::Click, this, &frmAdvDescription::SSTab1_Click);

    // Comes last because it sets drives, folder and button states, for which the controls of the
    // tabs must exist.
    Form_Load();
}

void frmAdvDescription::buildFolderTab(QWidget &page)
{
    forms::label(page, nullptr, QStringLiteral("Select Drive:"), {240, 540, 3000, 255});
    forms::label(page, nullptr, QStringLiteral("Select Folder:"), {240, 1260, 3000, 255});
    // The folder picker lies over the hidden drive list; the file list, hidden too, only
    // tells whether the folder holds a description file.
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 810, 3600, 330);
    setup.CmdFF = QRect(3960, 780, 480, 390);
    setup.Dir1 = QRect(240, 1530, 4800, 2700);
    setup.File1 = QRect(240, 1530, 4800, 2700);
    setup.pattern = DescriptionName;
    m_folderKit = new FolderDialogKit(*this, page, setup, &MainModule::folderPlaces);
    // These members point to the kit's own controls and are no copies: Drive2 and the kit's Drive1
    // are one object. The object names are changed to fit the members.
    Drive2 = m_folderKit->Drive1;
    Dir2 = m_folderKit->Dir1;
    File2 = m_folderKit->File1;
    ImageCombo1 = m_folderKit->ImageCombo1;
    ImageListDrv = m_folderKit->ImageListDrv;
    CmdFF = m_folderKit->CmdFF;
    QuickFolderPopup = m_folderKit->QuickFolderPopup;
    Drive2->setObjectName(QStringLiteral("Drive2"));
    Dir2->setObjectName(QStringLiteral("Dir2"));
    File2->setObjectName(QStringLiteral("File2"));
    File2->hide();
    FolderDialogKit::setButtonPicture(*CmdFF, 108, "user-bookmarks", QStringLiteral("Fav"));
    connect(ImageCombo1, &forms::ImageCombo::GotFocus, this,
            &frmAdvDescription::ImageCombo1_GotFocus);
    lblFoundFile = forms::label(page, "lblFoundFile", NotFound, {240, 4320, 7200, 255});
    CmdCreateFile = forms::button(page, "CmdCreateFile", QStringLiteral("Cr&eate Description File"),
                                  {5280, 1530, 2295, 375},
                                  QStringLiteral("Create a description file in the selected "
                                                 "folder."));
    CmdDelFile = forms::button(page, "CmdDelFile", QStringLiteral("D&elete Description File"),
                               {5280, 2010, 2295, 375},
                               QStringLiteral("Delete the description file in the selected "
                                              "folder."));
    // When the folder list cannot go to the chosen drive, the drive list returns to the drive of
    // the folder still shown. With "C:\Pictures" open and a failing "A:", it goes back to "C:".
    connect(Drive2, &forms::DriveListBox::Change, this, [this] {
        if (Dir2->setPath(Drive2->drive()).failed())
            Drive2->setDrive(Dir2->path().left(2));
    });
    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &frmAdvDescription::Dir2_Change);
    connect(CmdCreateFile, &QPushButton::clicked, this, &frmAdvDescription::CmdCreateFile_Click);
    connect(CmdDelFile, &QPushButton::clicked, this, &frmAdvDescription::CmdDelFile_Click);
}

void frmAdvDescription::buildContentsTab(QWidget &page)
{
    forms::label(page, nullptr,
                 QStringLiteral("Description Contents:                    (Double-click file to "
                                "preview.)"),
                 {240, 480, 7200, 255});
    lblFoundFile2 = forms::label(page, "lblFoundFile2", NotFound, {240, 750, 7320, 255});
    ListContents = list(page, "ListContents", {240, 1050, 5160, 3480}, false);
    // All six buttons share one column and width; only the top differs, in steps of 450 twips from
    // 1050 to 3300.
    const auto button = [&page](const char *name, const QString &caption, int top,
                                const QString &tip) {
        return forms::button(page, name, caption, {5520, top, 2055, 375}, tip);
    };
    CmdAddDesc = button("CmdAddDesc", QStringLiteral("&Add Description"), 1050,
                        QStringLiteral("Add a description to this file."));
    CmdEditDesc = button("CmdEditDesc", QStringLiteral("&Edit Description"), 1500,
                         QStringLiteral("Edit the selected description."));
    CmdRemoveDesc = button("CmdRemoveDesc", QStringLiteral("&Remove Description"), 1950,
                           QStringLiteral("Remove a description from this file."));
    CmdVerify = button("CmdVerify", QStringLiteral("&Verify Data"), 2400,
                       QStringLiteral("Check to see if all files still exist."));
    CmdPreview =
        button("CmdPreview", QString(), 2850, QStringLiteral("Preview the selected image."));
    FolderDialogKit::setButtonPicture(*CmdPreview, 112, "document-print-preview",
                                      QStringLiteral("Pre&view"));
    CmdOpenFile = button("CmdOpenFile", QStringLiteral("Ope&n File"), 3300,
                         QStringLiteral("Open the selected image."));
    // Two hidden labels serve as return slots: frmAddDesc writes the chosen file name into the
    // first, frmAdvDescEdit the finished text into the second. Neither dialog writes on Cancel, so
    // a slot has to be cleared before its dialog opens, or an old value would pass for a new
    // answer.
    lblAddFile = forms::label(page, "lblAddFile", QString(), {0, 0, 10, 10});
    lblAddText = forms::label(page, "lblAddText", QString(), {0, 0, 10, 10});
    lblAddFile->hide();
    lblAddText->hide();
    connect(CmdAddDesc, &QPushButton::clicked, this, &frmAdvDescription::CmdAddDesc_Click);
    connect(CmdEditDesc, &QPushButton::clicked, this, &frmAdvDescription::CmdEditDesc_Click);
    connect(CmdRemoveDesc, &QPushButton::clicked, this, &frmAdvDescription::CmdRemoveDesc_Click);
    connect(CmdVerify, &QPushButton::clicked, this, &frmAdvDescription::CmdVerify_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmAdvDescription::CmdPreview_Click);
    connect(CmdOpenFile, &QPushButton::clicked, this, &frmAdvDescription::CmdOpenFile_Click);
    connect(ListContents, &QListWidget::itemDoubleClicked, this,
            &frmAdvDescription::CmdPreview_Click);
    connect(lblFoundFile2, &forms::Label::Click, this, &frmAdvDescription::lblFoundFile2_Click);
}

void frmAdvDescription::Form_Load()
{
    SSTab1->setTab(0);
    forms::DoEvents();
    SkipFolderChange = false;
    // The dialog opens on the program's current folder.
    Drive2->setDrive(rt::CurDir().left(2));
    Dir2->setPath(rt::CurDir());
    Drive1->setDrive(Dir2->path().left(2));
    m_folderKit->fillFolderCombo();
    // Called directly, so labels, buttons and list are set for the first folder whether or not the
    // lines above reported a change.
    Dir2_Change();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// The result ends in a backslash, so callers append a file name to it directly.
QString frmAdvDescription::folder() const
{
    return withBackslash(Dir2->path());
}

// The quote after the five blanks marks where the name ends; entryFileName and the search in
// ShowDescriptions both depend on this form.
QString frmAdvDescription::contentsEntry(const QString &fileName, const QString &text)
{
    return fileName + QStringLiteral("     \"") + text + u'"';
}

// Takes everything before the first double quote, which cannot occur in a Windows file name. For
// a.jpg with the text "Sunset" the quote stands at index 10; the ten characters before it are
// trimmed to "a.jpg". An entry without a quote is taken whole.
QString frmAdvDescription::entryFileName(const QString &entry)
{
    const qsizetype quote = entry.indexOf(u'"');
    return (quote < 0 ? entry : entry.left(quote)).trimmed();
}

bool frmAdvDescription::hasDescriptionFile() const
{
    // Hidden files count; system files do not.
    const win::DWORD attributes = win::GetFileAttributes(folder() + DescriptionName);
    // A folder that bears the name of the description file does not count as one.
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           !(attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_SYSTEM));
}

// Brings both tabs in line with what is on the disk for the current folder. Besides folder
// changes, the create, delete and remove commands call it after they have touched the file, so the
// states of the buttons are not set anywhere else. Create and Delete are never enabled together.
// While SkipFolderChange is set it does nothing.
void frmAdvDescription::Dir2_Change()
{
    if (SkipFolderChange)
        return;
    forms::DoEvents();
    const QString path = folder() + DescriptionName;
    if (hasDescriptionFile()) {
        lblFoundFile->setText(QStringLiteral("Description file found!"));
        lblFoundFile2->setText(path);
        lblFoundFile2->setToolTip(QStringLiteral("Click here if full path is not shown."));
        CmdDelFile->setEnabled(true);
        CmdCreateFile->setEnabled(false);
        ShowDescriptions();
        AddToFoundList(path);
    } else {
        lblFoundFile->setText(NotFound);
        lblFoundFile2->setText(NotFound);
        lblFoundFile2->setToolTip(QString());
        CmdDelFile->setEnabled(false);
        CmdCreateFile->setEnabled(true);
        HideDescriptions();
    }
}

// Reloads the program-wide description list from the folder and rebuilds the rows from it. A file
// with a wrong header gives -1, so the loop adds no row, but the controls are enabled all the
// same. A last name without its description line is not counted by the load and gets no row.
void frmAdvDescription::ShowDescriptions()
{
    ListContents->clear();
    const int count = ModuleIO::LoadDescriptionFile(folder());
    for (int i = 0; i < count; ++i)
        ListContents->addItem(
            contentsEntry(ModuleIO::DescFileNames[size_t(i)], ModuleIO::DescTexts[size_t(i)]));
    // With a search text present, the first row in sorted order whose description contains it
    // becomes the current one, regardless of letter case. The comparison starts at the quote, so
    // file names do not match: "sun" finds a.jpg with "Sunset", but not sun.jpg with "Beach".
    const QString key = txtSearch->text().toUpper();
    if (!key.isEmpty()) {
        for (int i = 0; i < ListContents->count(); ++i) {
            const QString entry = ListContents->item(i)->text();
            if (entry.mid(entry.indexOf(u'"')).toUpper().contains(key)) {
                // HideDescriptions may have left the list disabled; it is enabled before its row
                // is set.
                ListContents->setEnabled(true);
                ListContents->setCurrentRow(i);
                break;
            }
        }
    }
    for (QWidget *control : std::initializer_list<QWidget *>{
             ListContents, CmdAddDesc, CmdRemoveDesc, CmdEditDesc, CmdVerify, CmdPreview})
        control->setEnabled(true);
    CmdOpenFile->setEnabled(FileInfoCaller != 1);
    lblFoundFile2->setCursor(Qt::PointingHandCursor);
}

// Empties only the visible rows. The loaded list in ModuleIO keeps its entries, which is one more
// reason for the commands to reload before they use it.
void frmAdvDescription::HideDescriptions()
{
    ListContents->clear();
    for (QWidget *control :
         std::initializer_list<QWidget *>{ListContents, CmdAddDesc, CmdRemoveDesc, CmdEditDesc,
                                          CmdVerify, CmdPreview, CmdOpenFile})
        control->setEnabled(false);
    lblFoundFile2->setCursor(Qt::ArrowCursor);
}

// False only for a file whose two header lines are wrong; the commands then stop, so that a save
// does not replace a file of another kind. A folder without a description file loads as 0 entries
// and counts as success.
bool frmAdvDescription::reloadFolder()
{
    return ModuleIO::LoadDescriptionFile(folder()) >= 0;
}

// A list can have a current row that is not selected, so both are required. The empty text means
// that no entry is chosen.
QString frmAdvDescription::selectedFileName() const
{
    const QListWidgetItem *item = ListContents->currentItem();
    return item && item->isSelected() ? entryFileName(item->text()) : QString();
}

// Looks for the whole row text, so the entry has to be built by contentsEntry from the stored name
// and text. When there is no such row, the selection stays as it was.
void frmAdvDescription::selectContentsEntry(const QString &entry)
{
    const QList<QListWidgetItem *> found = ListContents->findItems(entry, Qt::MatchExactly);
    if (!found.isEmpty())
        ListContents->setCurrentItem(found.first());
}

// Drive and folder change in two steps, and either could report a change. The flag holds
// Dir2_Change back until both are set, so the folder is read once and no folder in between is
// loaded.
void frmAdvDescription::setFolder(const QString &path)
{
    SkipFolderChange = true;
    Drive2->setDrive(path.left(2));
    Dir2->setPath(path);
    SkipFolderChange = false;
    Dir2_Change();
}

// Carries the choice between the search tab and the other two. Leaving the search tab opens the
// folder of the current found file; returning to it marks the folder that is open now. A switch
// between the other two tabs changes nothing. In each case a running search is told to stop first.
void frmAdvDescription::SSTab1_Click(int previousTab)
{
    if (searchRunning()) {
        SearchCancelled = true;
        forms::DoEvents();
    }
    if (previousTab != 0) {
        if (SSTab1->tab() != 0)
            return;
        // Only without a search text is the selection set anew. The 12 characters of
        // "!Description" are cut off each entry, so "C:\Pictures\!Description" gives
        // "C:\Pictures\", which compares directly with folder() once both are in capitals.
        if (txtSearch->text().isEmpty()) {
            const QString current = folder().toUpper();
            for (int i = 0; i < ListFound->count(); ++i) {
                QListWidgetItem *item = ListFound->item(i);
                const QString entry = item->text();
                item->setSelected(entry.left(entry.size() - DescriptionName.size()).toUpper() ==
                                  current);
            }
        }
        txtSearch->selectAll();
        txtSearch->setFocus();
        return;
    }
    // Without a current row in the found list, the folder stays the one opened before.
    const QListWidgetItem *item = ListFound->currentItem();
    if (item && ListFound->count() > 0) {
        const QString entry = item->text();
        setFolder(entry.left(entry.size() - DescriptionName.size()));
    }
}

// The folder combo belongs to the folder tab. If it gets the focus while another tab is in front,
// the focus is passed to a control the user can see; the contents list takes it only when enabled,
// otherwise the Help button does.
void frmAdvDescription::ImageCombo1_GotFocus()
{
    if (SSTab1->tab() == 0)
        CmdHelp->setFocus();
    else if (SSTab1->tab() == 2)
        (ListContents->isEnabled() ? static_cast<QWidget *>(ListContents) : CmdHelp)->setFocus();
}

// Writes a file of two header lines and goes straight on to adding the first description. If none
// is added, the file, its entry in the found list and the change of tab are all undone.
void frmAdvDescription::CmdCreateFile_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString here = folder();
    // Compares the drive part of the folder, such as "D:", without regard to letter case. With no
    // CD-ROM letter known the test is skipped, and a drive that cannot be written shows up as a
    // failed write below.
    if (!CdRomDriveLetter.isEmpty() && here.left(2).toUpper() == CdRomDriveLetter.toUpper()) {
        inform(QStringLiteral("You may not create a description file on a read-only drive such "
                              "as a CD-ROM..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    win::DWORD error = 0;
    if (platform::files::listFiles(here, SupportedMasks, win::FILE_ATTRIBUTE_HIDDEN, error)
            .isEmpty()) {
        inform(QStringLiteral("There are no supported files in this folder, unable to create "
                              "description file..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    rt::OutputFile out;
    // Both lines must match what LoadDescriptionFile checks, or the new file would be refused as
    // foreign. close() belongs to the test because the output file is only written to its place
    // when it is closed.
    const bool written = out.open(here + DescriptionName) &&
                         out.printLine(QStringLiteral("Pictavo Description File")) &&
                         out.printLine(QString(30, u'-')) && out.close();
    if (!written) {
        inform(QStringLiteral("Unable to create a description file in the following folder:") +
               CrLf2 + Dir2->path() + CrLf2 + rt::errorText(out.error()) + QStringLiteral("..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The file now exists, so this enables the contents tab's controls and enters the path in the
    // found list before the tab is shown.
    Dir2_Change();
    forms::DoEvents();
    SSTab1->setTab(2);
    // The pointer has to be back to normal here: CmdAddDesc_Click returns at once while the
    // hourglass is on.
    forms::setMousePointer(forms::vbDefault);
    CmdAddDesc_Click();
    // The rows show whether a description was stored, whichever of the two dialogs was cancelled.
    if (ListContents->count() == 0) {
        // Cancelled: an empty description file is never left behind.
        win::DeleteFile(here + DescriptionName);
        Dir2_Change();
        RemoveFromFoundList(here + DescriptionName);
        SSTab1->setTab(1);
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmAdvDescription::CmdDelFile_Click()
{
    const QString path = folder() + DescriptionName;
    ModuleIO::DeleteFileOrRecycle(path, true);
    forms::DoEvents();
    // Whether the file is gone is asked of the disk, not of the delete call. If it is still there,
    // its found entry stays, and Dir2_Change shows it as present again.
    if (win::GetFileAttributes(path) == win::INVALID_FILE_ATTRIBUTES)
        RemoveFromFoundList(path);
    Dir2_Change();
}

// Runs in two modal steps, first the file and then its text, and either can end the command by
// leaving its label empty. The description file is read before the first step to find the files
// without a description, and again after the second to store the new one.
void frmAdvDescription::CmdAddDesc_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString here = folder();
    // The file is read again: the list may hold another folder's descriptions by now, or
    // another program may have changed the file.
    if (!reloadFolder()) {
        Dir2_Change();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Names go in as capitals, so "A.JPG" in the description file covers "a.jpg" on the disk. The
    // loop ends at the first empty name, where the loaded list ends, or after its last slot.
    QSet<QString> described;
    for (int i = 0; i < ModuleIO::MaxDescriptions && !ModuleIO::DescFileNames[size_t(i)].isEmpty();
         ++i)
        described.insert(ModuleIO::DescFileNames[size_t(i)].toUpper());
    win::DWORD error = 0;
    QStringList undescribed;
    for (const platform::files::ListedFile &file :
         platform::files::listFiles(here, SupportedMasks, win::FILE_ATTRIBUTE_SYSTEM, error)) {
        // System files are not offered, whatever their extension.
        if (file.attributes & win::FILE_ATTRIBUTE_SYSTEM)
            continue;
        if (!described.contains(file.name.toUpper()) && undescribed.size() < MaxUndescribed)
            undescribed << file.name;
    }
    if (undescribed.isEmpty()) {
        inform(QStringLiteral("All of the supported files in this folder already have "
                              "descriptions..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    std::sort(undescribed.begin(), undescribed.end(), platform::files::listedBefore);
    // Both return slots are emptied, since an earlier Add or Edit may have left a value in them.
    lblAddFile->clear();
    lblAddText->clear();
    frmAddDesc &add = forms::Form<frmAddDesc>::get();
    add.Frame1->setTitle(QStringLiteral("Folder: ") + here);
    add.List1->setItems(undescribed);
    // Nothing is chosen in advance, so the user has to pick a file before Add accepts.
    add.List1->setListIndex(-1);
    forms::showModal(add, forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
    const QString name = lblAddFile->text();
    if (name.isEmpty())
        return;
    frmAdvDescEdit &edit = forms::Form<frmAdvDescEdit>::get();
    edit.Frame1->setTitle(QStringLiteral("File: ") + name);
    edit.Text1->clear();
    forms::showModal(edit, forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
    const QString text = lblAddText->text();
    if (text.isEmpty())
        return;
    // The loaded list is shared by the whole program and does not record its folder. It is read
    // again right before the change, so that the save writes this folder's current entries and not
    // what was loaded before the dialogs ran.
    if (!reloadFolder())
        return;
    SetFileDescription(name, text);
    ModuleIO::SaveDescriptionFile(here);
    // The rows must be rebuilt before the new entry can be found among them.
    ShowDescriptions();
    selectContentsEntry(contentsEntry(name, text));
}

// Takes the file name from the selected row but the text from the description file, then stores
// the edited text under the same name. Cancel leaves the file untouched.
void frmAdvDescription::CmdEditDesc_Click()
{
    if (forms::isBusy())
        return;
    if (ListContents->count() == 0) {
        inform(QStringLiteral("There are no descriptions to edit..."));
        return;
    }
    const QString name = selectedFileName();
    if (name.isEmpty()) {
        inform(QStringLiteral("Select the description to edit and then try again..."));
        return;
    }
    const QString here = folder();
    lblAddText->clear();
    frmAdvDescEdit &edit = forms::Form<frmAdvDescEdit>::get();
    edit.Frame1->setTitle(QStringLiteral("File: ") + name);
    // GetFileDescription loads the folder's list itself. Setting the text already runs the
    // editor's mending, so a stored "Rome, Italy" appears as "Rome Italy" and is saved that way on
    // OK.
    edit.Text1->setPlainText(GetFileDescription(here + name));
    forms::DoEvents();
    forms::showModal(edit, forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
    const QString text = lblAddText->text();
    if (text.isEmpty())
        return;
    if (!reloadFolder())
        return;
    // The name is already in the list, so its entry is replaced and no second one is added.
    SetFileDescription(name, text);
    ModuleIO::SaveDescriptionFile(here);
    forms::DoEvents();
    ShowDescriptions();
    // Leaves no entry chosen, not even one that ShowDescriptions picked by the search text; the
    // next command needs a new choice.
    ListContents->setCurrentRow(-1);
    ListContents->clearSelection();
}

void frmAdvDescription::CmdRemoveDesc_Click()
{
    if (forms::isBusy())
        return;
    if (ListContents->count() == 0) {
        inform(QStringLiteral("There are no descriptions to remove..."));
        return;
    }
    const QString name = selectedFileName();
    if (name.isEmpty()) {
        inform(QStringLiteral("Select the description to remove and then try again..."));
        return;
    }
    // Folder and name are fixed before the question, so the text shown, the removal and the save
    // all concern the same file.
    const QString here = folder();
    DialogResult = forms::MsgBox(QStringLiteral("Remove the following file description?") + CrLf2 +
                                     here + name,
                                 forms::vbYesNo | forms::vbQuestion, Title);
    if (DialogResult != forms::vbYes)
        return;
    // With a wrong header nothing is removed or saved, but the display is still refreshed below.
    if (reloadFolder()) {
        RemoveFileDescription(name);
        ModuleIO::SaveDescriptionFile(here);
    }
    Dir2_Change();
    // Saving an empty list deletes the description file, so removing the last description also
    // ends the folder's place in the found list.
    if (win::GetFileAttributes(here + DescriptionName) == win::INVALID_FILE_ATTRIBUTES)
        RemoveFromFoundList(here + DescriptionName);
}

// The disabled OK button itself is the sign of a running search; there is no separate flag. Code
// that disables CmdOK therefore also blocks closing and makes a change of tab cancel the search.
bool frmAdvDescription::searchRunning() const
{
    return !CmdOK->isEnabled();
}

void frmAdvDescription::CmdOK_Click()
{
    // A disabled button sends no clicks, but reject() calls this method directly, so the test is
    // needed for Escape.
    if (searchRunning())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    done(QDialog::Accepted);
}

// QDialog calls this for the Escape key; going through CmdOK_Click keeps the dialog open during a
// search.
void frmAdvDescription::reject()
{
    // Escape is OK: the dialog has nothing to cancel.
    CmdOK_Click();
}

void frmAdvDescription::closeEvent(QCloseEvent *event)
{
    // The close button of the title bar is refused during a search, with a message, unless the
    // whole program is unloading its forms.
    if (searchRunning() && !forms::unloadingAll()) {
        inform(QStringLiteral("You need to cancel the description file search before you can "
                              "close this dialog..."));
        event->ignore();
        return;
    }
    event->accept();
    // Ends the modal run with the same result as OK. A dialog that is already hidden is not
    // finished a second time.
    if (isVisible())
        done(QDialog::Accepted);
}

void frmAdvDescription::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}
