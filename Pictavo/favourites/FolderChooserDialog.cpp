/*
 * Builds the shared folder-picking frame around a FolderDialogKit, which creates the drive list,
 * picker, folder list and New button. The constructor takes those controls over under the dialog's
 * own names and adds the button column. The jump buttons move the drive and folder lists, and
 * folderPath reads the outcome back from the kit. Slides, Bonus, Desktop and My Documents go
 * through moveTo. Closing hands the browsed folder to the kit to keep, after Cancel as well as OK.
 */
#include "FolderChooserDialog.h"

#include "Controls.h"
#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOFolderCombo.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
constexpr int paneLeft = 240;
constexpr int paneWidth = 3960;
constexpr int buttonLeft = 4380;
constexpr int buttonWidth = 1455;
constexpr int buttonHeight = 375;
// A button height of 375 plus a gap of 60, in twips.
constexpr int buttonStep = 435;
// The button column ends at 4380 + 1455 = 5835, which leaves 240 on the right, the same margin as
// paneLeft.
constexpr int innerWidth = 6075;

const QString Title = QStringLiteral("Pictavo");

} // namespace

FolderChooserDialog::FolderChooserDialog(const Design &design) : m_helpTopic(design.helpTopic)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(design.caption);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(design.height));
    forms::setHelpContextId(*this, design.helpTopic);

    // Created before the other controls because later siblings stack above earlier ones, so the
    // frame stays behind them. It is inset by 30 twips on each side, hence the 60 taken off both
    // dimensions.
    lblBack =
        forms::label(*this, "lblBack", QString(), {30, 30, innerWidth - 60, design.height - 60});
    lblBack->setFrameStyle(QFrame::Box | QFrame::Plain);

    const int top = design.paneTop;
    Label2 = FolderDialogKit::heading(*this, "Label2", QStringLiteral("Select Drive:"), paneLeft,
                                      top, paneWidth);
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(paneLeft, top + 300, paneWidth - 480, 315);
    // The picker ends at 240 + 3480 = 3720 and this button starts at 3780, so its right edge meets
    // the pane's at 4200.
    setup.CmdFF = QRect(paneLeft + paneWidth - 420, top + 270, 420, 375);
    // The height makes the list end level with the OK button in row 8: it starts 1020 below top
    // and is 3480 + 375 - 1020 = 2835 high, ending at top + 3855. A change in the number of rows
    // must be followed here.
    setup.Dir1 = QRect(paneLeft, top + 1020, paneWidth, 8 * buttonStep + buttonHeight - 1020);
    // This is row 1 of the button column, which the column helper below must therefore leave free.
    setup.CmdNew = QRect(buttonLeft, top + buttonStep, buttonWidth, buttonHeight);
    // The kit receives the function itself, not one result of it, so it can ask for the settings
    // as they stand later. The member pointers below are valid only from here on.
    m_kit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    Drive1 = m_kit->Drive1;
    ImageCombo1 = m_kit->ImageCombo1;
    ImageListDrv = m_kit->ImageListDrv;
    CmdFF2 = m_kit->CmdFF;
    CmdFF2->setObjectName(QStringLiteral("CmdFF2"));
    QuickFolderPopup = m_kit->QuickFolderPopup;
    Dir1 = m_kit->Dir1;
    CmdNewFolder = m_kit->CmdNew;
    CmdNewFolder->setObjectName(QStringLiteral("CmdNewFolder"));
    // These dialogs choose a folder: the kit's file list has no place here.
    m_kit->File1->hide();
    m_kit->File1->setFocusPolicy(Qt::NoFocus);
    Label3 = FolderDialogKit::heading(*this, "Label3", QStringLiteral("Select Directory:"),
                                      paneLeft, top + 765, paneWidth);

    // Places a button by row, counted from 0 at the pane's top; row 3, for example, lies 3 * 435 =
    // 1305 twips below it.
    const auto column = [this, top](const char *name, const QString &caption, int row,
                                    const QString &tip) {
        return forms::button(*this, name, caption,
                             {buttonLeft, top + row * buttonStep, buttonWidth, buttonHeight}, tip);
    };
    CmdHelp =
        column("CmdHelp", QString(), 0, QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents", QStringLiteral("?"));
    CmdExplore = column("CmdExplore", QStringLiteral("&Explore"), 2,
                        QStringLiteral("View files in the selected directory."));
    CmdMyDocuments = column("CmdMyDocuments", QStringLiteral("&My Documents"), 3,
                            QStringLiteral("Change directory to \"My Documents\" folder."));
    CmdDesktop = column("CmdDesktop", QStringLiteral("&Desktop"), 4,
                        QStringLiteral("Change directory to \"Desktop\" folder."));
    CmdSlides = column("CmdSlides", QStringLiteral("&Slides"), 5,
                       QStringLiteral("Change directory to default \"Slides\" folder."));
    CmdBonus = column("CmdBonus", QStringLiteral("&Bonus"), 6,
                      QStringLiteral("Change directory to \"Bonus\" folder."));
    // Hidden until showBonusWhenInstalled decides; the other rows don't move, so row 6 stays blank
    // meanwhile.
    CmdBonus->hide();
    CmdCancel = column("CmdCancel", QStringLiteral("&Cancel"), 7, design.cancelTip);
    CmdOK = column("CmdOK", QStringLiteral("&OK"), 8, design.okTip);
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);

    // The dialog's own handlers in place of the kit's, under the names the dialog gives them.
    QObject::disconnect(CmdFF2, nullptr, m_kit, nullptr);
    QObject::disconnect(ImageCombo1, nullptr, m_kit, nullptr);
    QObject::disconnect(CmdNewFolder, nullptr, m_kit, nullptr);
    // These connections follow the disconnects above; if the kit's were left in place, one click
    // would be handled twice.
    connect(CmdFF2, &QPushButton::clicked, this, &FolderChooserDialog::CmdFF2_Click);
    connect(ImageCombo1, &forms::ImageCombo::Click, this, &FolderChooserDialog::ImageCombo1_Click);
    connect(CmdNewFolder, &QPushButton::clicked, this, &FolderChooserDialog::CmdNewFolder_Click);
    connect(CmdSlides, &QPushButton::clicked, this, &FolderChooserDialog::CmdSlides_Click);
    connect(CmdBonus, &QPushButton::clicked, this, &FolderChooserDialog::CmdBonus_Click);
    connect(CmdDesktop, &QPushButton::clicked, this, &FolderChooserDialog::CmdDesktop_Click);
    connect(CmdMyDocuments, &QPushButton::clicked, this,
            &FolderChooserDialog::CmdMyDocuments_Click);
    connect(CmdExplore, &QPushButton::clicked, this, &FolderChooserDialog::CmdExplore_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FolderChooserDialog::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &FolderChooserDialog::CmdHelp_Click);
    // CmdOK_Click is pure virtual here, so the click runs the derived dialog's version.
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(m_kit, &FolderDialogKit::Dir1Changed, this, [this] { Dir1_Change(); });
}

FolderChooserDialog::~FolderChooserDialog() = default;

QString FolderChooserDialog::folderPath() const
{
    return m_kit->folder();
}

// The first character selects the drive, "D" for "D:\Photos", and the folder list is moved only if
// that succeeds. An empty path returns false before either list is touched.
bool FolderChooserDialog::moveTo(const QString &folder)
{
    if (folder.isEmpty() || Drive1->setDrive(folder.left(1)).failed())
        return false;
    return !Dir1->setPath(folder).failed();
}

// Takes a new copy of the places on each call, so settings changed since the last fill are used.
void FolderChooserDialog::fillFolderCombo()
{
    ModuleIO::FillFolderCombo(*Drive1, *ImageCombo1, *ImageListDrv, MainModule::folderPlaces());
}

void FolderChooserDialog::selectFolderComboItem()
{
    ModuleIO::SelectFolderComboItem(Dir1->path(), *ImageCombo1, MainModule::folderPlaces());
}

void FolderChooserDialog::showBonusWhenInstalled()
{
    CmdBonus->setVisible(!MainModule::AddonSetName.isEmpty() &&
                         !MainModule::AddonSetVersion.isEmpty());
}

void FolderChooserDialog::Dir1_Change()
{
    // The kit has already selected the picker's entry.
}

void FolderChooserDialog::CmdFF2_Click()
{
    moveToFavoriteFolder(*Drive1, *Dir1, MainModule::FavoriteFolder);
}

// The constructor cut the kit's own connection to the picker, so a choice reaches the kit through
// this call.
void FolderChooserDialog::ImageCombo1_Click()
{
    m_kit->ImageCombo1_Click();
}

void FolderChooserDialog::CmdSlides_Click()
{
    // AppPath is joined without a separator and so must end in one: "C:\Pictavo\" gives
    // "C:\Pictavo\Slides".
    if (!moveTo(MainModule::AppPath + QStringLiteral("Slides")))
        forms::MsgBox(QStringLiteral("Unable to change directory to the default \"Slides\" "
                                     "folder..."),
                      forms::vbInformation, Title);
}

void FolderChooserDialog::CmdBonus_Click()
{
    if (!moveTo(MainModule::AppPath + QStringLiteral("Bonus")))
        forms::MsgBox(QStringLiteral("Unable to change directory to the \"Bonus\" folder..."),
                      forms::vbInformation, Title);
}

void FolderChooserDialog::CmdDesktop_Click()
{
    // The user's own desktop folder where the machine has one; the Windows folder's otherwise.
    const QString desktop = ModuleIO::desktopFolder();
    // The fallback likewise relies on a trailing separator: "C:\Windows\" gives
    // "C:\Windows\Desktop".
    moveTo(desktop.isEmpty() ? ModuleIO::GetWindowsFolder() + QStringLiteral("Desktop") : desktop);
}

void FolderChooserDialog::CmdMyDocuments_Click()
{
    using namespace MainModule;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The first three characters are the root of the Windows drive, so "C:\Windows\" leads to
    // "C:\My Documents".
    const QString folder = ModuleIO::GetWindowsFolder().left(3) + QStringLiteral("My Documents");
    // An empty search result means that the folder is missing; it is then created only with the
    // user's consent.
    if (rt::Dir(folder, rt::vbDirectory).isEmpty()) {
        DialogResult =
            forms::MsgBox(QStringLiteral("The following directory does not exist:") + CrLf2 +
                              folder + CrLf2 + QStringLiteral("Would you like to create it now?"),
                          forms::vbYesNo | forms::vbQuestion, Title);
        if (DialogResult == forms::vbNo) {
            // Each early return must restore the pointer itself, as the reset at the end is
            // skipped.
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        const rt::Error made = rt::MkDir(folder);
        if (made.failed()) {
            forms::MsgBox(QStringLiteral("Unable to create My Documents directory") + CrLf2 +
                              made.description() + QStringLiteral("..."),
                          forms::vbExclamation, Title);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    if (!moveTo(folder))
        forms::MsgBox(QStringLiteral("Unable to change current directory to your My Documents "
                                     "folder..."),
                      forms::vbInformation, Title);
    forms::setMousePointer(forms::vbDefault);
}

void FolderChooserDialog::CmdNewFolder_Click()
{
    m_kit->CmdNew_Click();
}

void FolderChooserDialog::CmdExplore_Click()
{
    // A click while the program is busy is dropped without a message.
    if (forms::isBusy())
        return;
    // The desktop's file manager stands for the explorer; the folder is one argument.
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::FileManager, {Dir1->path()});
    if (!started.ok())
        forms::MsgBox(QStringLiteral("Error, unable to start Windows Explorer to show selected "
                                     "directory.") +
                          MainModule::CrLf2 + started.errorText + QStringLiteral("..."),
                      forms::vbCritical, Title);
}

void FolderChooserDialog::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog calls this for Escape, and its own version would hide the dialog without a close event.
// Going through Cancel makes both take the same way out.
void FolderChooserDialog::reject()
{
    CmdCancel_Click();
}

void FolderChooserDialog::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(m_helpTopic);
}

void FolderChooserDialog::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_kit->keepCurrentFolder();
    // The event is accepted here instead of being passed to QDialog::closeEvent, which would call
    // reject and so start the Cancel path again from within the close.
    event->accept();
}
