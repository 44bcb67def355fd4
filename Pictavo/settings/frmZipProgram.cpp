/*
 * Lets the user pick a program file and a caption for it, and stores both as either the zip
 * program or the MP3 player. The mode comes from the shared flag ChooseMP3Player, which the two
 * static entry methods set before the dialog is built and which the constructor copies into m_mp3.
 * Form_Load rewords the dialog for MP3 mode and selects the stored program, and a click in the
 * file list offers the file name as the caption. The shortcut buttons merely move the lists or
 * select a file; nothing is stored until OK or the clear button, which also end the dialog. In zip
 * mode both then refresh the main window's menu from the new values.
 */
#include "frmZipProgram.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Drives.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int chooserPicture = 124;
// The controls below the lists hang from this value, in twips: the description box starts at 5355
// + 345 = 5700 and the note at 5355 + 750 = 6105. The note is 495 high and ends at 6600, within
// the dialog height of 6900. A change here has to keep that sum below dialogHeight.
constexpr int paneBottom = 5355;
constexpr int dialogHeight = 6900;
const QString DefaultMP3Name = QStringLiteral("MP3 Player");

// The base class gets this before the constructor body runs, so the texts are those of zip mode;
// Form_Load replaces them where MP3 mode needs others.
FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Select Zip Program");
    d.helpTopic = frmZipProgram::ZipHelpContextID;
    d.helpButton = true;
    d.picture = chooserPicture;
    d.pictureTip = QStringLiteral("Select Zip Program");
    d.paneTop = 405;
    d.paneBottom = paneBottom;
    d.height = dialogHeight;
    d.fileHeading = QStringLiteral("Select Executable File:");
    d.pattern = QStringLiteral("*");
    d.cancelTip = QStringLiteral("Don't select a zip program.");
    return d;
}

} // namespace

frmZipProgram::frmZipProgram() : FileManagementDialog(design())
{
    // Copied once, so the open dialog keeps its mode even if the shared flag changes later.
    // Form_Load and the button handlers depend on it, so it is set first.
    m_mp3 = MainModule::ChooseMP3Player;
    Drive1->setToolTip(QStringLiteral("Click here to select a drive."));
    Label4->setObjectName(QStringLiteral("lblMsg"));
    Frame1 = FolderDialogKit::heading(
        *this, "Frame1", QStringLiteral("Locate \"Zip\" program executable:"), 120, 120, 5040);
    Frame2 = FolderDialogKit::heading(*this, "Frame2",
                                      QStringLiteral("&Enter a description for this program:"), 120,
                                      paneBottom + 60, 5040);
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    // The limit also applies to text set by the program: a file name longer than 40 characters is
    // cut when File1_Click puts it in the box.
    txtDescription->setMaxLength(MaxCaption);
    txtDescription->setText(QStringLiteral("Enter description here."));
    forms::moveInTwips(*txtDescription, 120, paneBottom + 345, 5040, 315);
    // The caption is a value of the settings file, which has no escape for either.
    forms::refuseTyped(*txtDescription, QStringLiteral("\","));
    // Needed for eventFilter to see the box gain the focus.
    txtDescription->installEventFilter(this);
    // Alt+E reaches the box through its heading.
    Frame2->setBuddy(txtDescription);
    lblNote = forms::label(*this, "lblNote",
                           QStringLiteral("You can use the \"Zip\" sub-menu to easily start your "
                                          "favorite zip program."),
                           {120, paneBottom + 750, 6915, 495});
    lblNote->setWordWrap(true);

    // The number is the button's slot in the column. Slots 2 and 6 are given to no button here.
    CmdOK = addButton("CmdOK", QStringLiteral("&OK"), 0,
                      QStringLiteral("Use the selected zip program."));
    makeDefault(*CmdOK);
    placeButton(*CmdCancel, 1);
    CmdWinZip = addButton("CmdWinZip", QStringLiteral("&WinZip\u00ae"), 3,
                          QStringLiteral("Use WinZip as default zip program."));
    CmdClear = addButton("CmdClear", QStringLiteral("&No Zip"), 4,
                         QStringLiteral("Don't show program in \"Zip\" menu."));
    CmdProgFile = addButton("CmdProgFile", QStringLiteral("&Program Files"), 5,
                            QStringLiteral("Change current directory to your \"Program Files\" "
                                           "folder."));
    placeButton(*CmdHelp, 7);

    // The help topic follows the mode.
    disconnect(CmdHelp, &QPushButton::clicked, nullptr, nullptr);
    // Connected after the disconnect, which removes every handler the click had until then; in the
    // other order this one would be lost as well.
    connect(CmdHelp, &QPushButton::clicked, this,
            [this] { ModuleHelp::ShowHelpTopic(m_mp3 ? MP3HelpContextID : ZipHelpContextID); });
    connect(CmdOK, &QPushButton::clicked, this, &frmZipProgram::CmdOK_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmZipProgram::CmdClear_Click);
    connect(CmdWinZip, &QPushButton::clicked, this, &frmZipProgram::CmdWinZip_Click);
    connect(CmdProgFile, &QPushButton::clicked, this, &frmZipProgram::CmdProgFile_Click);
    connect(File1, &forms::FileListBox::PathChange, this, &frmZipProgram::File1_PathChange);
    connect(File1, &forms::FileListBox::Click, this, &frmZipProgram::File1_Click);

    // Comes last because it changes the texts of controls created above and selects a file, which
    // needs the list handlers in place.
    Form_Load();
}

frmZipProgram::~frmZipProgram() = default;

void frmZipProgram::chooseZipProgram()
{
    // Set before showModal, since the constructor reads the flag when the form is created.
    MainModule::ChooseMP3Player = false;
    forms::Form<frmZipProgram>::showModal(forms::AfterModal::Unload);
}

void frmZipProgram::chooseMP3Player()
{
    if (forms::isBusy())
        return;
    // The hourglass covers the time the dialog takes to open; Form_Load sets the default pointer
    // again when it is done.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::ChooseMP3Player = true;
    forms::Form<frmZipProgram>::showModal(forms::AfterModal::Unload);
    // Cleared after the modal dialog has ended, so MP3 mode does not carry over to a chooser
    // opened later.
    MainModule::ChooseMP3Player = false;
    forms::setMousePointer(forms::vbDefault);
}

void frmZipProgram::Form_Load()
{
    using namespace MainModule;
    fillFolderCombo();
    if (m_mp3) {
        setWindowTitle(QStringLiteral("Select MP3 Player"));
        forms::setHelpContextId(*this, MP3HelpContextID);
        Frame1->setText(QStringLiteral("Locate \"MP3 Player\" program executable:"));
        CmdWinZip->setText(QStringLiteral("&WinAmp\u00ae"));
        CmdWinZip->setToolTip(QStringLiteral("Use WinAmp as your MP3 Player."));
        CmdClear->setText(QStringLiteral("&Media Player"));
        CmdClear->setToolTip(QStringLiteral("Use Media Player as your MP3 Player."));
        CmdOK->setToolTip(QStringLiteral("Use selected program as your MP3 Player."));
        CmdCancel->setToolTip(QStringLiteral("Don't select an MP3 Player."));
        lblNote->setText(QStringLiteral("You can play MP3 files during your slide shows, select a "
                                        "program that can open these files."));
        Image1->setToolTip(QStringLiteral("Select MP3 Player"));
    }
    const QString path = m_mp3 ? MP3Program : ZipProgram;
    rt::Error missing;
    // The stored program is looked up first: with an empty path, a file that is gone or a lookup
    // that fails, the lists stay where they are.
    if (!path.isEmpty() && !rt::Dir(path, rt::vbNormal, &missing).isEmpty() && !missing.failed()) {
        const QString name = ModuleIO::GetFileNamePart(path);
        // Cutting the name off the end leaves the folder with its separator: "C:\Zip\zip.exe" has
        // 14 characters and its name 7, so the first 7, "C:\Zip\", are kept.
        if (m_kit->moveTo(path.left(path.size() - name.size()))) {
            forms::DoEvents();
            const int count = File1->listCount();
            for (int index = 0; index < count; ++index) {
                // Windows file names ignore case, so the stored path may be spelled differently
                // from the list entry.
                if (File1->list(index).compare(name, Qt::CaseInsensitive) == 0) {
                    if (File1->listIndex() != index)
                        File1->setListIndex(index);
                    break;
                }
            }
        }
    }
    // The stored caption goes in after the file has been selected, because File1_Click replaces
    // the description with the file name. If no caption is stored, the text already in the box
    // stays.
    const QString caption = m_mp3 ? MP3Name : ZipName;
    if (!caption.isEmpty())
        txtDescription->setText(caption);
    txtDescription->selectAll();
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

void frmZipProgram::Dir1_Change()
{
    File1_PathChange();
}

void frmZipProgram::File1_PathChange()
{
    // Entering a folder selects its first file, so OK has a candidate at once; an empty folder
    // leaves nothing to select.
    if (File1->listCount() > 0)
        File1->setListIndex(0);
}

void frmZipProgram::File1_Click()
{
    const int index = File1->listIndex();
    // An index below 0 means no file is selected, and the description is left alone.
    if (index < 0)
        return;
    txtDescription->setText(File1->list(index));
    txtDescription->selectAll();
    txtDescription->setFocus();
}

bool frmZipProgram::eventFilter(QObject *watched, QEvent *event)
{
    // The text is selected so that typing replaces it. The event is not consumed here but passed
    // on to the base class.
    if (watched == txtDescription && event->type() == QEvent::FocusIn)
        txtDescription->selectAll();
    return FileManagementDialog::eventFilter(watched, event);
}

// Checks the choice step by step and returns at the first problem with the dialog still open. The
// settings are touched only after every check has passed, so a refused choice leaves the old
// program in force.
void frmZipProgram::CmdOK_Click()
{
    using namespace MainModule;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Common way out of a failed check: it shows the reason and takes back the hourglass set
    // above. It returns nothing, which is why the checks can write "return stay(...)".
    const auto stay = [](const QString &text) {
        forms::MsgBox(text, forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
    };
    if (File1->listCount() == 0)
        return stay(QStringLiteral("There are no files in the selected directory, unable to "
                                   "select program..."));
    const int index = File1->listIndex();
    // The list can have a current row that is not selected, so both are tested.
    if (index < 0 || !File1->selected(index))
        return stay(QStringLiteral("Select the application you would like to use and then try "
                                   "again..."));
    const QString name = File1->list(index);
    // Surrounding blanks are removed and the result is shown in the box. A description of blanks
    // alone therefore counts as empty and leads to the question below.
    QString caption = txtDescription->text().trimmed();
    txtDescription->setText(caption);
    if (caption.isEmpty()) {
        DialogResult = forms::MsgBox(QStringLiteral("A description was not specified, do you "
                                                    "want to use the default?"),
                                     forms::vbQuestion | forms::vbYesNo);
        // Any answer but Yes returns to the description box with nothing stored.
        if (DialogResult != forms::vbYes) {
            txtDescription->setFocus();
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        // The file name as the list shows it; the settings loader cuts it to 40 characters.
        caption = name;
    }
    // The name is joined on directly, so folderPath() has to end with a separator.
    const QString path = folderPath() + name;
    // A file that cannot be started would only fail later, when a menu or a show starts it.
    if (!platform::isProgramFile(path))
        return stay(QStringLiteral("The selected file is not a program that can be started:") +
                    CrLf2 + path + CrLf2 +
                    QStringLiteral("Select the application you would like to use and then try "
                                   "again..."));
    // The shared variables are assigned before saveSetting is called with them, so the new values
    // are the ones written.
    if (m_mp3) {
        MP3Program = path;
        MP3Name = caption;
        ModuleIO::saveSetting(MP3Program);
        ModuleIO::saveSetting(MP3Name);
    } else {
        ZipProgram = path;
        ZipName = caption;
        ModuleIO::saveSetting(ZipProgram);
        ModuleIO::saveSetting(ZipName);
        // Must follow the assignments above, because it takes the program and caption from the
        // shared variables.
        updateZipMenu();
    }
    forms::DoEvents();
    // Last step, as the dialog is finished with; no member is used after it.
    forms::unload(*this);
}

void frmZipProgram::CmdClear_Click()
{
    using namespace MainModule;
    // In MP3 mode an empty path stands for the program's own player, and the name goes back to the
    // default. In zip mode path and name are both emptied, which updateZipMenu shows as no program
    // selected.
    if (m_mp3) {
        MP3Program.clear();
        MP3Name = DefaultMP3Name;
        ModuleIO::saveSetting(MP3Program);
        ModuleIO::saveSetting(MP3Name);
    } else {
        ZipProgram.clear();
        ZipName.clear();
        ModuleIO::saveSetting(ZipProgram);
        ModuleIO::saveSetting(ZipName);
        updateZipMenu();
    }
    forms::DoEvents();
    forms::unload(*this);
}

void frmZipProgram::updateZipMenu()
{
    using namespace MainModule;
    MainViewFrm *window = forms::Form<MainViewFrm>::find();
    // Without a main window there is no menu to update; the stored settings are unaffected.
    if (!window)
        return;
    if (ZipProgram.isEmpty()) {
        window->mnuZipStartProgram->setCaption(QStringLiteral("No Zip Program Selected"));
        // Without a zip program none of the four commands has anything to start, so all are
        // disabled together.
        for (forms::MenuItem *item : {window->mnuZipStartProgram, window->mnuZipCurImage,
                                      window->mnuZipImgFolder, window->mnuZipFolder})
            item->setEnabled(false);
    } else {
        // The caption is the user's description: "WinZip" gives "Open WinZip".
        window->mnuZipStartProgram->setCaption(QStringLiteral("Open ") + ZipName);
        window->mnuZipStartProgram->setEnabled(true);
        window->mnuZipFolder->setEnabled(true);
        // Without an image the image commands stay as they were.
        if (!CurrentImageFile.isEmpty()) {
            window->mnuZipCurImage->setEnabled(true);
            window->mnuZipImgFolder->setEnabled(true);
        }
    }
    forms::DoEvents();
}

// Looks for the well-known program in its usual folder and selects it with a matching description.
// It stores nothing; the user still confirms with OK.
void frmZipProgram::CmdWinZip_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Only the drive letter of the Windows folder is used: "C:\Windows" gives "C", and the folder
    // below becomes "C:\Program Files\WinZip\" or its WinAmp counterpart.
    const QString drive = ModuleIO::GetWindowsFolder().left(1);
    const QString folder = drive + (m_mp3 ? QStringLiteral(":\\Program Files\\WinAmp\\")
                                          : QStringLiteral(":\\Program Files\\WinZip\\"));
    const QString wanted = m_mp3 ? QStringLiteral("WINAMP.EXE") : QStringLiteral("WINZIP32.EXE");
    bool found = false;
    // The tests run from left to right: the folder is tried only once the drive could be selected,
    // and a failure of either leaves found false.
    if (!drive.isEmpty() && !Drive1->setDrive(drive + u':').failed() &&
        !Dir1->setPath(folder).failed()) {
        const int count = File1->listCount();
        for (int index = 0; index < count; ++index) {
            // The list entry is raised to upper case because the wanted names are written that
            // way.
            if (File1->list(index).toUpper() == wanted) {
                File1->setListIndex(index);
                found = true;
            }
        }
    }
    if (found) {
        // Set after the selection, since File1_Click would otherwise leave the file name as the
        // description.
        txtDescription->setText(m_mp3 ? QStringLiteral("WinAmp") : QStringLiteral("WinZip"));
        txtDescription->selectAll();
        txtDescription->setFocus();
    } else {
        forms::MsgBox(m_mp3 ? QStringLiteral("WinAmp does not appear to be installed in the "
                                             "default location, you will need to manually select "
                                             "an MP3 Player.")
                            : QStringLiteral("WinZip does not appear to be installed in the "
                                             "default location, you will need to manually select "
                                             "a zip program."),
                      forms::vbInformation);
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmZipProgram::CmdProgFile_Click()
{
    const QString drive = ModuleIO::GetWindowsFolder().left(1);
    // The Program Files folder on the Windows drive is tried first; the fallback below runs only
    // when there is no drive letter or the move fails.
    if (!drive.isEmpty() && m_kit->moveTo(drive + QStringLiteral(":\\Program Files")))
        return;
    // This machine keeps its programs in one folder of its own.
    const QString programs = platform::toWindows(QStringLiteral("/usr/bin"));
    // An empty result offers no folder to go to, so the lists stay where they are.
    if (!programs.isEmpty())
        m_kit->moveTo(programs);
}
