/*
 * Builds and runs the dialog that picks a slide show on the left and a package folder on the
 * right, and carries its choices from the stored package settings to the build. Two folder kits
 * supply the drive and folder controls: a change on the source side refills the file list, and
 * picking a file there resets the name and the size. The constructor wires all signals before it
 * loads the settings, so handlers already run while the form fills itself, and m_loading marks
 * that time. Closing runs the unload steps once: they drop an unfinished work folder, save the
 * settings and bring the main window back.
 */
#include "PackageFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "ModuleIOPackage.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "TabControl.h"
#include "Twips.h"
#include "WaitFrm.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <utility>

using MainModule::CrLf2;

// Also the title of this dialog's message boxes and, through packagePlaces, of the folder picker's
// messages.
const QString PackageFrm::Caption = QStringLiteral("Pictavo - [Package Slide Show]");

namespace {

// The Windows virtual key code that the file list reports, which is not the same number as
// Qt::Key_Delete.
constexpr int deleteKey = 46;

// The folder picker's message title is the dialog's.
ModuleIO::FolderPlaces packagePlaces()
{
    // Changes a local copy, so the title set here does not reach the other users of MainModule's
    // folder places.
    ModuleIO::FolderPlaces places = MainModule::folderPlaces();
    places.messageTitle = PackageFrm::Caption;
    return places;
}

// The rectangle holds left, top, width and height in twips, and controls placed in the frame count
// from the frame's own corner. QFrame draws no caption, so the bold title is a child label at the
// top, and the controls below have to start under it. The parent owns the frame.
QFrame *frame(QWidget &parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *f = new QFrame(&parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    forms::moveInTwips(*f, twips.x(), twips.y(), twips.width(), twips.height());
    QLabel *title = forms::label(*f, nullptr, caption, {120, 60, 3000, 255});
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return f;
}

// Lets a file name be appended directly. An empty folder becomes a lone backslash, which names a
// root, so a caller that can get an empty string has to rule it out itself.
QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// Cuts the file name's length off the end and so keeps the trailing backslash: "C:\SHOWS\A.PXS"
// less the five characters of "A.PXS" gives "C:\SHOWS\". A bare file name gives an empty string,
// which the callers treat as no folder.
QString folderOf(const QString &path)
{
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

// True only for a directory whose attributes can be read. An empty name is refused separately,
// because withBackslash would turn it into a root folder that does exist.
bool folderExists(const QString &folder)
{
    rt::Error error;
    const int attributes = rt::GetAttr(withBackslash(folder), &error);
    return !folder.isEmpty() && !error.failed() && (attributes & rt::vbDirectory) != 0;
}

} // namespace

// Creates the controls, connects them and loads the form, in that order. Positions are in twips at
// the design size; Form_Resize later moves the two frames, the hint and the button bar, while the
// controls inside them stay where they are put here.
PackageFrm::PackageFrm()
{
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("PackageFrm"));
    setWindowIcon(ResPictures::windowIcon(102));
    forms::setHelpContextId(*this, HelpContextID);

    Frame1 = frame(*this, "Frame1", QStringLiteral("Select Slide Show:"), {270, 240, 4335, 5415});
    forms::label(*Frame1, "Label3", QStringLiteral("Select Drive:"), {120, 360, 2000, 255});
    FolderDialogKit::Setup source;
    source.Drive1 = {120, 630, 3600, 315};
    source.CmdFF = {3780, 600, 420, 375};
    source.Dir1 = {120, 1290, 4095, 2010};
    source.File1 = {120, 3660, 4095, 1620};
    source.pattern = QStringLiteral("*.pxs");
    source.popup = QuickFolderPopup::Names::firstOfTwo();
    m_source = new FolderDialogKit(*this, *Frame1, source, &packagePlaces);
    // Drive1, Dir1, File1 and the other source side members are not assigned anywhere else in this
    // constructor, so this call has to come before their first use below.
    m_source->shareControls(*this);
    forms::label(*Frame1, "Label4", QStringLiteral("Select Directory:"), {120, 1050, 2000, 255});
    forms::label(*Frame1, "Label5", QStringLiteral("Select File:"), {120, 3420, 2000, 255});
    Drive1->setToolTip(QStringLiteral("Click here to select the \"source\" drive."));

    Frame2 =
        frame(*this, "Frame2", QStringLiteral("Package Destination:"), {4800, 240, 4335, 5415});
    forms::label(*Frame2, "Label1", QStringLiteral("Select Drive:"), {120, 360, 2000, 255});
    // Starts from the source's setup, so the drive list, the folder button and the file pattern
    // match on both sides; only the rectangles and the popup names set below differ.
    FolderDialogKit::Setup destination = source;
    destination.Dir1 = {120, 1290, 4095, 1800};
    // A package goes into a folder, not a file, so the kit's file list gets a token size here and
    // is hidden once the kit exists.
    destination.File1 = {0, 0, 10, 10};
    destination.popup = QuickFolderPopup::Names::secondPane();
    m_destination = new FolderDialogKit(*this, *Frame2, destination, &packagePlaces);
    m_destination->File1->hide();
    Drive2 = m_destination->Drive1;
    // The second kit's controls get names of their own, so that a lookup by object name can tell
    // the destination's controls from the source's.
    Drive2->setObjectName(QStringLiteral("Drive2"));
    Drive2->setToolTip(QStringLiteral("Click here to select the \"destination\" drive."));
    ImageCombo2 = m_destination->ImageCombo1;
    ImageCombo2->setObjectName(QStringLiteral("ImageCombo2"));
    CmdFF2 = m_destination->CmdFF;
    CmdFF2->setObjectName(QStringLiteral("CmdFF2"));
    Dir2 = m_destination->Dir1;
    Dir2->setObjectName(QStringLiteral("Dir2"));
    forms::label(*Frame2, "Label2", QStringLiteral("Select Directory:"), {120, 1050, 2000, 255});

    SSTab1 = new forms::TabControl(Frame2, 3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 3180, 4095, 2115);
    SSTab1->setTabCaption(0, QStringLiteral("&Package"));
    SSTab1->setTabCaption(1, QStringLiteral("&Options"));
    SSTab1->setTabCaption(2, QStringLiteral("&Advanced"));
    QWidget &packageTab = *SSTab1->page(0);
    // Positions on a tab are from the top of the tabbed panel, its tabs included.
    QLabel *nameLabel =
        forms::label(packageTab, "Label6", QStringLiteral("Pac&kage Name:"), {120, 480, 3000, 255});
    txtName = new QLineEdit(&packageTab);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(50);
    txtName->setToolTip(QStringLiteral("Enter a name for this package."));
    forms::moveInTwips(*txtName, 120, 750, 3795, 315);
    nameLabel->setBuddy(txtName);
    // The filter selects the whole text when the field gets the focus; see eventFilter. txtSize
    // gets the same treatment below.
    txtName->installEventFilter(this);
    QLabel *sizeLabel = forms::label(packageTab, "Label7", QStringLiteral("Package Si&ze:"),
                                     {120, 1200, 3000, 255});
    lblReqSize = forms::label(packageTab, "lblReqSize", QStringLiteral("0MB Required +"),
                              {120, 1515, 1620, 255});
    txtSize = new QLineEdit(&packageTab);
    txtSize->setObjectName(QStringLiteral("txtSize"));
    txtSize->setMaxLength(8);
    txtSize->setToolTip(QStringLiteral("Enter size or click the \"Sum\" button."));
    forms::moveInTwips(*txtSize, 1770, 1470, 900, 315);
    sizeLabel->setBuddy(txtSize);
    txtSize->installEventFilter(this);
    // Megabytes, with the decimal point the estimate writes.
    forms::digitsOnly(*txtSize, platform::runtime::locale().decimalPoint());
    CmdSize = forms::button(packageTab, "CmdSize", QString(QChar(0x03A3)), {2715, 1440, 420, 375},
                            QStringLiteral("Click here to estimate size of package."));
    lblTotSize =
        forms::label(packageTab, "lblTotSize", QStringLiteral("= 0MB"), {3180, 1515, 900, 255});
    QWidget &optionsTab = *SSTab1->page(1);
    CheckRuntime = forms::checkBox(optionsTab, "CheckRuntime",
                                   QStringLiteral("Package using the \"&Runtime Module\" only."),
                                   {120, 510, 3900, 300});
    CheckScreenSaver = forms::checkBox(optionsTab, "CheckScreenSaver",
                                       QStringLiteral("Make this a \"&Screen Saver\" package."),
                                       {120, 870, 3900, 300});
    CheckMakeDefault =
        forms::checkBox(optionsTab, "CheckMakeDefault",
                        QStringLiteral("Set user's \"&Default Screen Saver\" to this one."),
                        {120, 1230, 3900, 300});
    CheckShortcut = forms::checkBox(
        optionsTab, "CheckShortcut",
        QStringLiteral("Create a \"Shortcut in Start &Menu\" for show."), {120, 1590, 3900, 300});
    CheckAutorun =
        forms::checkBox(*SSTab1->page(2), "CheckAutorun",
                        QStringLiteral("Create an AUTORUN.INF file."), {120, 510, 3900, 300});

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    forms::moveInTwips(*picButtons, 3195, 5880, 5955, 660);
    CmdHelp = forms::button(*picButtons, "CmdHelp", QString(), {60, 60, 1395, 540},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, 109, "help-contents", QStringLiteral("Help"));
    CmdNewFolder = forms::button(
        *picButtons, "CmdNewFolder", QString(), {1530, 60, 1395, 540},
        QStringLiteral("Create a new folder in the currently selected \"package\" directory."));
    FolderDialogKit::setButtonPicture(*CmdNewFolder, 113, "folder-new", QStringLiteral("New"));
    CmdCancel = forms::button(*picButtons, "CmdCancel", QString(), {3000, 60, 1395, 540},
                              QStringLiteral("Click here to close this dialog."));
    FolderDialogKit::setButtonPicture(*CmdCancel, 117, "window-close", QStringLiteral("Close"));
    CmdPackage =
        forms::button(*picButtons, "CmdPackage", QStringLiteral("Package"), {4470, 60, 1395, 540},
                      QStringLiteral("Package the slide show files and create a setup program."));
    CmdPackage->setDefault(true);
    lblMsg = forms::label(*this, "lblMsg",
                          QStringLiteral("Press the \"Package\" button to create a setup program "
                                         "for the selected slide show."),
                          {960, 5880, 2055, 735});
    lblMsg->setWordWrap(true);
    Image1 = forms::label(*this, "Image1", QString(), {270, 5880, 615, 570});
    Image1->setPixmap(ResPictures::windowIcon(126).pixmap(forms::pixelsFromTwips(570)));
    Image1->setToolTip(QStringLiteral("Package Slide Show"));

    // Connected before Form_Load runs, so setting a check box or a text there already reaches
    // these handlers. The handlers must therefore cope with a form that is only partly filled.
    connect(CmdPackage, &QPushButton::clicked, this, &PackageFrm::CmdPackage_Click);
    connect(CmdSize, &QPushButton::clicked, this, &PackageFrm::CmdSize_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &PackageFrm::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &PackageFrm::CmdHelp_Click);
    connect(CmdNewFolder, &QPushButton::clicked, this, &PackageFrm::CmdNewFolder_Click);
    connect(CheckRuntime, &QCheckBox::stateChanged, this, &PackageFrm::CheckRuntime_Click);
    connect(CheckScreenSaver, &QCheckBox::stateChanged, this, &PackageFrm::CheckScreenSaver_Click);
    connect(m_source, &FolderDialogKit::Dir1Changed, this, &PackageFrm::Dir1_Change);
    connect(m_destination, &FolderDialogKit::Dir1Changed, this, &PackageFrm::Dir2_Change);
    connect(File1, &forms::FileListBox::Click, this, &PackageFrm::File1_Click);
    connect(File1, &forms::FileListBox::KeyUp, this, &PackageFrm::File1_KeyUp);
    connect(txtSize, &QLineEdit::textChanged, this, &PackageFrm::txtSize_Change);
    // The source side takes dropped show files; the destination side takes none.
    for (QWidget *target : {static_cast<QWidget *>(File1), static_cast<QWidget *>(Dir1),
                            static_cast<QWidget *>(Frame1), static_cast<QWidget *>(ImageCombo1),
                            static_cast<QWidget *>(txtName)}) {
        // All targets share one handler, so a show dropped on the drive combo or on the name field
        // is also looked up and selected in File1.
        connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                [this](const forms::DataObject &data) { File1_OLEDragDrop(data); });
    }
    forms::dialogKeys(*this, *CmdCancel);

    // Has to stay last: it uses the controls, both kits and the connections made above.
    Form_Load();
}

PackageFrm::~PackageFrm() = default;

// Hides the main window and shows the wait window before the dialog is asked for, because the
// dialog's constructor does the slow loading. DoEvents in between lets the wait window paint
// itself before that work blocks the event loop.
void PackageFrm::mnuPackage_Click(MainViewFrm &main)
{
    // The DoEvents calls below let queued clicks through, so the command could otherwise be
    // entered again while the dialog is still loading.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    main.SetNoTopmost();
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Loading slide show package module, please wait..."));
    main.hide();
    wait.show();
    forms::DoEvents();
    MainViewFrm::probeCurrentDrive();
    // The dialog closes the wait window and puts the normal pointer back as it loads, and shows
    // the main window again when it closes.
    forms::Form<PackageFrm>::get().show();
    forms::DoEvents();
}

// Reads the check box at each call and gives lower case words for the middle of a sentence. The
// build steps keep the result in a local, so one run's messages agree with each other.
QString PackageFrm::kindWord() const
{
    return CheckScreenSaver->isChecked() ? QStringLiteral("screen saver")
                                         : QStringLiteral("slide show");
}

// Fills the form from the stored settings. The order matters: the check boxes decide the fixed
// part of the size, opening the folders may rewrite the name and the size, and only then do the
// stored name and size go in.
void PackageFrm::Form_Load()
{
    // Keeps File1_Click from moving the focus to the name field while files are being selected by
    // the code below.
    m_loading = true;
    m_source->fillFolderCombo();
    m_destination->fillFolderCombo();
    setWindowTitle(Caption);
    resize(forms::pixelsFromTwips(DesignWidth), forms::pixelsFromTwips(DesignHeight));
    // Taken right after the resize to the design size and before the window is maximized or takes
    // the main window's place, so the minimum is the design size and not the size the window
    // happens to open with. Until this is set, Form_Resize does nothing.
    m_minWidth = width();
    m_minHeight = height();
    if (MainViewFrm *main = MainViewFrm::current()) {
        if (main->isMaximized()) {
            showMaximized();
            forms::DoEvents();
        } else {
            forms::takePlaceOf(*this, *main);
        }
    }

    m_source->openAppFolder(QStringLiteral("SLIDES\\"));
    ModuleIO::LoadPackageSettings();
    using namespace ModuleIO;
    CheckRuntime->setChecked(PackageRuntime);
    CheckScreenSaver->setChecked(PackageScreenSaver);
    CheckMakeDefault->setChecked(PackageDefaultSaver);
    CheckShortcut->setChecked(PackageShortcut);
    CheckAutorun->setChecked(PackageAutorun);
    // Called directly because stateChanged fires only on a real change: a box that is already
    // clear and is set to false sends no signal, and the size label, the visible options and the
    // enabled state would not be brought up to date.
    CheckRuntime_Click();
    CheckScreenSaver_Click();

    openSource();
    openDestination();

    // Set after openSource, since selecting a file there can run File1_Click, which clears the
    // size and puts the file's name in the name field. Earlier, the stored values would be lost.
    txtSize->setText(PackageSize);
    // textChanged is not sent when the text stays the same, so the total is worked out here in any
    // case.
    txtSize_Change();
    txtName->setText(PackageName);
    forms::DoEvents();
    // Filled again now that both sides stand on their opening folders.
    m_source->fillFolderCombo();
    m_destination->fillFolderCombo();
    forms::Form<WaitFrm>::unload();
    m_loading = false;
    forms::setMousePointer(forms::vbDefault);
}

// Tries three places in turn: the folder of the stored source file, the folder of the last slide
// show, and the program folder. In the first it looks for the stored file itself and falls back to
// the first file if that is gone; in the others it takes the first file.
void PackageFrm::openSource()
{
    using ModuleIO::PackageSource;
    const auto selectFirst = [this] {
        if (File1->listCount() > 0)
            File1->setListIndex(0);
    };
    if (!PackageSource.isEmpty()) {
        const QString folder = folderOf(PackageSource);
        if (folderExists(folder) && m_source->moveTo(folder)) {
            // Lists the new folder in File1 before the search below, which would otherwise depend
            // on moveTo having sent its signal.
            Dir1_Change();
            const QString name = ModuleIO::GetFileNamePart(PackageSource).toUpper();
            for (int i = 0; i < File1->listCount(); ++i) {
                // Compared in upper case, as Windows file names ignore case.
                if (File1->list(i).toUpper() == name) {
                    File1->setListIndex(i);
                    return;
                }
            }
            selectFirst();
            return;
        }
        // The stored source can no longer be opened. Clearing it means that the save in
        // Form_Unload drops it too, unless a build sets a new one first.
        PackageSource.clear();
    }
    const QString last = MainModule::LastSlideShow;
    const QString folder = last.isEmpty() ? QString() : folderOf(last);
    // The tests run from left to right, and moveTo is both the last test and the move itself, so
    // the program folder is opened only when the last show's folder is unknown, gone or refused.
    if (folder.isEmpty() || !folderExists(folder) || !m_source->moveTo(folder))
        m_source->moveTo(MainModule::AppPath);
    Dir1_Change();
    selectFirst();
}

// A stored destination that cannot be opened leads straight to the program folder and is not
// cleared; the last show's folder is tried only when nothing is stored. checkFolders refuses the
// program folder as a destination, so from there the user has to choose another before building.
void PackageFrm::openDestination()
{
    const QString remembered = ModuleIO::PackageDestination;
    if (!remembered.isEmpty()) {
        if (!m_destination->moveTo(remembered))
            m_destination->moveTo(MainModule::AppPath);
        return;
    }
    const QString last = MainModule::LastSlideShow;
    const QString folder = last.isEmpty() ? QString() : folderOf(last);
    if (folder.isEmpty() || !folderExists(folder) || !m_destination->moveTo(folder))
        m_destination->moveTo(MainModule::AppPath);
}

// A player package has no use for the default saver and shortcut options, so they are hidden, but
// a hidden box keeps its check mark. The fixed program size depends on the same choice, so the
// label and the total are refreshed with it.
void PackageFrm::CheckRuntime_Click()
{
    const bool runtime = CheckRuntime->isChecked();
    CheckMakeDefault->setVisible(!runtime);
    CheckShortcut->setVisible(!runtime);
    lblReqSize->setText(QString::number(ModuleIO::packageProgramSize(runtime)) +
                        QStringLiteral("MB Required +"));
    txtSize_Change();
}

void PackageFrm::CheckScreenSaver_Click()
{
    CheckMakeDefault->setEnabled(CheckScreenSaver->isChecked());
}

// Adds the fixed program size to the typed size: with a program part of 5 and "2.5" typed, the
// label reads "= 7.5MB", always with one decimal. Text that is not a number leaves the fixed part
// standing alone.
void PackageFrm::txtSize_Change()
{
    const int fixed = ModuleIO::packageProgramSize(CheckRuntime->isChecked());
    if (const std::optional<double> size = ModuleIO::packageSizeNumber(txtSize->text()))
        lblTotSize->setText(QStringLiteral("= ") +
                            rt::Format(*size + fixed, QStringLiteral("###,##0.0")) +
                            QStringLiteral("MB"));
    else
        lblTotSize->setText(QStringLiteral("= ") + QString::number(fixed) + QStringLiteral("MB"));
}

// Points File1 at the new folder and selects its first file, if it has one. An empty folder leaves
// nothing selected, which checkFolders reports when a build is started.
void PackageFrm::Dir1_Change()
{
    File1->setPath(Dir1->path());
    forms::DoEvents();
    if (File1->listCount() > 0) {
        File1->setListIndex(0);
    }
}

// The destination path is not kept anywhere on a change: CmdPackage_Click reads it from Dir2 when
// the button is pressed.
void PackageFrm::Dir2_Change()
{
    // The kit has marked the picker's entry already.
}

void PackageFrm::File1_Click()
{
    const int index = File1->listIndex();
    if (index < 0)
        return;
    // The size belonged to the show selected before, so it has to be entered or estimated again.
    txtSize->clear();
    const QString name = File1->list(index);
    // Proposes the file name without its four-character extension: "HOLIDAY.PXS" has 11
    // characters, and the first 7 give "HOLIDAY". The lower bound of 0 matters because
    // QString::left returns the whole string for a negative count.
    txtName->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
    if (!m_loading)
        txtName->setFocus();
}

void PackageFrm::File1_KeyUp(int keyCode, int)
{
    if (keyCode != deleteKey)
        return;
    if (File1->listCount() == 0 || File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Unable to delete file by pressing the delete key, nothing "
                                     "is selected in the file list..."),
                      forms::vbInformation, Caption);
        return;
    }
    const QString path = withBackslash(File1->path()) + File1->list(File1->listIndex());
    // The result is not looked at. The file may still be there afterwards, so the code below tests
    // the disk before it touches the favorites.
    ModuleIO::DeleteFileOrRecycle(path, true);
    MainModule::RemoveMissingRecentShow(path);
    if (!ModuleSlides::plainFileExists(path)) {
        for (QString &favorite : MainModule::FavoriteShows) {
            if (favorite.toUpper() == path.toUpper()) {
                // The entry is emptied rather than removed, so the other favorites keep their
                // positions in the list.
                favorite.clear();
                ModuleIO::SaveFavoriteShows();
                break;
            }
        }
    }
    File1->refresh();
    if (File1->listCount() > 0) {
        File1->setListIndex(0);
    }
}

// Takes the first dropped file only, follows a shortcut to its target, moves the source side to
// the file's folder and selects the file there. Each failure shows its own message and leaves the
// dialog open.
void PackageFrm::File1_OLEDragDrop(const forms::DataObject &data)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Every way out of this handler goes through done, or the hourglass would stay on.
    const auto done = [] { forms::setMousePointer(forms::vbDefault); };
    if (data.files().isEmpty()) {
        forms::MsgBox(QStringLiteral("The file that was dropped here is not a valid Pictavo slide "
                                     "show (.PXS) file."),
                      forms::vbInformation, Caption);
        return done();
    }
    QString path = data.files().first();
    // Resolved before the extension test below, so that test judges the shortcut's target and not
    // the shortcut.
    if (path.right(4).toUpper() == u".LNK") {
        rt::Error error;
        path = ModuleIO::GetShortcutTarget(path, &error);
        if (error.failed()) {
            forms::MsgBox(QStringLiteral("An error occurred while trying to process the file that "
                                         "was dropped here.") +
                              CrLf2 + error.description() + QStringLiteral("..."),
                          forms::vbCritical, Caption);
            return done();
        }
    }
    if (path.right(4).toUpper() != u".PXS") {
        forms::MsgBox(QStringLiteral("The file that was dropped here is not a valid Pictavo slide "
                                     "show (.PXS) file."),
                      forms::vbInformation, Caption);
        return done();
    }
    // Kept in upper case for the comparison in the loop below. DialogReturn is shared by the whole
    // program, and CmdPackage_Click writes it as well.
    MainModule::DialogReturn = ModuleIO::GetFileNamePart(path).toUpper();
    if (!m_source->moveTo(folderOf(path))) {
        forms::MsgBox(QStringLiteral("An error occurred while trying to process the file that was "
                                     "dropped here.") +
                          CrLf2 + rt::errorText(76) + QStringLiteral("..."),
                      forms::vbCritical, Caption);
        return done();
    }
    if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("The file that was dropped here may have been deleted, no "
                                     "slide show data could be found..."),
                      forms::vbCritical, Caption);
        return done();
    }
    for (int i = 0; i < File1->listCount(); ++i) {
        if (File1->list(i).toUpper() == MainModule::DialogReturn) {
            File1->setListIndex(i);
            return done();
        }
    }
    forms::MsgBox(QStringLiteral("The file that was dropped here may have been deleted, unable to "
                                 "locate specified slide show file..."),
                  forms::vbCritical, Caption);
    done();
}

void PackageFrm::CmdNewFolder_Click()
{
    m_destination->CmdNew_Click();
}

void PackageFrm::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void PackageFrm::CmdCancel_Click()
{
    forms::unload(*this);
}

// Selects the text so that typing replaces it, then passes the event on, because the line edit
// still needs it for its own focus handling.
bool PackageFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtName)
            txtName->selectAll();
        else if (watched == txtSize)
            txtSize->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

void PackageFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void PackageFrm::Form_Resize()
{
    // Nothing is laid out while minimized, before Form_Load has set the minimum size, or while a
    // layout is already running.
    if (isMinimized() || m_resizing || m_minWidth == 0)
        return;
    if (!isMaximized() && (width() < m_minWidth || height() < m_minHeight)) {
        // Growing back to the minimum brings another resize event, and that one does the layout.
        resize(std::max(width(), m_minWidth), std::max(height(), m_minHeight));
        return;
    }
    m_resizing = true;
    const int w = width();
    const int h = height();
    const int gap = forms::pixelsFromTwips(250);
    // The button bar is tied to the lower right corner; the hint is placed from the bar and the
    // icon from the hint, so these three lines must keep their order.
    picButtons->move(w - picButtons->width() - gap, h - picButtons->height() - gap);
    lblMsg->move(picButtons->x() - lblMsg->width() - forms::pixelsFromTwips(200), picButtons->y());
    Image1->move(lblMsg->x() - Image1->width() - forms::pixelsFromTwips(200), lblMsg->y());
    // Centers the frames vertically after setting aside 900 twips for the button bar. At 15 twips
    // to the pixel, a height of 600 and a frame of 361 give (600 - 361 - 60) / 2 = 89.
    const int frameTop = std::max(0, (h - Frame1->height() - forms::pixelsFromTwips(900)) / 2);
    // Centers each frame in its half of the window. At 15 twips to the pixel, a width of 625 has
    // halves of 312; a frame of 289 then starts at (312 - 289) / 2 = 11, and Frame2 at 312 + 11 =
    // 323.
    Frame1->move(std::max(0, (w / 2 - Frame1->width()) / 2), frameTop);
    Frame2->move(w / 2 + Frame1->x(), frameTop);
    m_resizing = false;
}

void PackageFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void PackageFrm::Form_Unload()
{
    // The DoEvents calls below can bring in a second close, so the steps run for the first one
    // only.
    if (std::exchange(m_unloaded, true))
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_source->keepCurrentFolder();
    // Holds a folder only when a build stopped before its own cleanup; runCopyPhase empties the
    // name both when it gives up and when the package is in place.
    ModuleIO::discardPackageWork(m_workFolder);
    ModuleIO::SavePackageSettings();
    hide();
    forms::DoEvents();
    // The main window may no longer exist, and then there is nothing to bring back.
    if (MainViewFrm *main = MainViewFrm::current()) {
        main->SetTopmost();
        main->show();
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}
