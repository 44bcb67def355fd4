/*
 * Lets the user choose a program and a menu caption for one of five "Open With" slots. The
 * constructor builds the controls around a FolderDialogKit, and Form_Load puts the lists at the
 * root of the program folder's drive. The first show event runs Form_Activate, which reads the
 * slot number from the window title and selects the stored program, so the title has to be set
 * before the dialog is shown. OK and No Editor both end in storeEditor, which updates the shared
 * OpenWith arrays, the settings file and the main window's menu item. Cancel and Escape skip that
 * step.
 */
#include "frmEditorProgram.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Drives.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "InfoDialogPictures.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOFolderCombo.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace MainModule;

const QString Title = QStringLiteral("Pictavo");
const QString Section = QStringLiteral("Viewer");

// Inner size in twips, 1440 to the inch. At 15 twips to a pixel this is 504 by 380 pixels.
constexpr int innerWidth = 7560;
constexpr int innerHeight = 5700;

// Finds the settings key of element n through the address of the array's first element, so the
// caller has to pass the shared array itself and not a copy. The array must be one that
// findSetting knows, because the result is dereferenced at once.
QString keyOf(const std::array<QString, 6> &list, int n)
{
    return MainModule::settingKey(*MainModule::findSetting(list.data()), n);
}

} // namespace

frmEditorProgram::frmEditorProgram()
{
    setObjectName(QStringLiteral("frmEditorProgram"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The last character is data as well as text: editor() reads the slot number from it, so a new
    // title has to end in a digit from 1 to 5.
    setWindowTitle(QStringLiteral("Select Program 1"));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    Frame1 = new QGroupBox(QStringLiteral("Locate image editor executable:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 120, 60, 4920, 4500);
    forms::label(*Frame1, "Label5", QStringLiteral("Select Drive:"), {120, 240, 4500, 255});
    forms::label(*Frame1, "Label3", QStringLiteral("Select Directory:"), {120, 960, 4500, 255});
    forms::label(*Frame1, "lblMsg", QStringLiteral("Select Executable File:"),
                 {120, 2760, 4500, 255});
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(120, 510, 4680, 315);
    setup.CmdFF = QRect(4200, 495, 615, 345);
    setup.Dir1 = QRect(120, 1230, 4680, 1440);
    setup.File1 = QRect(120, 3030, 4680, 1350);
    // The machine's programs have no extension: every file is listed, and OK checks it.
    setup.pattern = QStringLiteral("*.*");
    m_folderKit = new FolderDialogKit(*this, *Frame1, setup, &MainModule::folderPlaces);
    // Drive1, Dir1, File1, CmdFF and ImageCombo1 start as null and no line of this class assigns
    // them, so every use below depends on this call having run.
    m_folderKit->shareControls(*this);
    // This dialog has no favourite-folder button; the picker goes across the whole row.
    CmdFF->hide();
    forms::moveInTwips(*ImageCombo1, 120, 510, 4680, 315);
    Drive1->setToolTip(QStringLiteral("Click here to select a drive."));

    FrameDesc = new QGroupBox(QStringLiteral("&Enter a description for Program 1:"), this);
    FrameDesc->setObjectName(QStringLiteral("FrameDesc"));
    forms::moveInTwips(*FrameDesc, 120, 4620, 4920, 720);
    txtDescription = new QLineEdit(QStringLiteral("Enter description here."), FrameDesc);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    // The same limit of 40 is applied again in CmdOK_Click, where a caption can come from the file
    // name instead of this box.
    txtDescription->setMaxLength(40);
    forms::moveInTwips(*txtDescription, 120, 300, 4680, 315);
    forms::refuseTyped(*txtDescription, QStringLiteral("\","));

    Image1 = forms::label(*this, "Image1", QString(), {5640, 120, 480, 480});
    Image1->setPixmap(
        forms::themeIcon("applications-graphics", "pictavo-image-open", u"Edit").pixmap(32, 32));
    Image1->setToolTip(QStringLiteral("Open With..."));
    lblNote = forms::label(*this, "lblNote",
                           QStringLiteral("You can use the \"Open With...\" command to start your "
                                          "favorite paint programs with the image currently open "
                                          "in Pictavo."),
                           {5220, 2880, 2220, 1560});
    lblNote->setWordWrap(true);

    // The buttons form one column, so only the top edge differs between them.
    const auto at = [](int top) { return QRect(5220, top, 2220, 375); };
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), at(720),
                          QStringLiteral("Use the selected image editor."));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), at(1170),
                              QStringLiteral("Don't select an image editor."));
    CmdClear = forms::button(*this, "CmdClear", QStringLiteral("&No Editor"), at(1770),
                             QStringLiteral("Remove this program from \"Open With...\" menu."));
    CmdProgFile = forms::button(*this, "CmdProgFile", QStringLiteral("&Program Files"), at(2220),
                                QStringLiteral("Change current directory to your \"Program "
                                               "Files\" folder."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), at(4950),
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    InfoDialogPictures::helpButton(*CmdHelp);

    connect(CmdOK, &QPushButton::clicked, this, &frmEditorProgram::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmEditorProgram::CmdCancel_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmEditorProgram::CmdClear_Click);
    connect(CmdProgFile, &QPushButton::clicked, this, &frmEditorProgram::CmdProgFile_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmEditorProgram::CmdHelp_Click);
    connect(File1, &forms::FileListBox::Click, this, &frmEditorProgram::File1_Click);
    connect(File1, &forms::FileListBox::PathChange, this, &frmEditorProgram::File1_PathChange);

    // Runs after the connections are made, because it moves the lists and File1's signals should
    // already reach their handlers. The slot number is not final yet, so whatever depends on it
    // waits for Form_Activate.
    Form_Load();
    m_folderKit->fillFolderCombo();
}

frmEditorProgram::~frmEditorProgram() = default;

// Takes the number from the title's last character: "Select Program 3" gives 3. A last character
// that is no digit gives -1 and a title ending in 7 gives 7; both fall outside 1 to 5 and become
// 1. The empty title is tested first because back() needs at least one character.
int frmEditorProgram::editor() const
{
    const QString caption = windowTitle();
    const int n = caption.isEmpty() ? 1 : caption.back().digitValue();
    return n >= 1 && n <= 5 ? n : 1;
}

// Relies on AppPath starting with a drive: for "C:\Pictavo" the drive list gets "C" and the
// directory list gets "C:\".
void frmEditorProgram::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(101));
    // The lists start at the root of the program folder's drive.
    Drive1->setDrive(AppPath.left(1));
    Dir1->setPath(AppPath.left(3));
    // Called directly, so the first file is selected even if the moves above sent no PathChange.
    File1_PathChange();
}

// Form_Activate runs on the first show only. Showing the dialog again after it was hidden
// therefore keeps the user's selection and description instead of going back to the stored ones.
void frmEditorProgram::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Brings the dialog to the stored state of its slot. A slot with no program, or one whose file is
// no longer found, leaves the lists where Form_Load put them.
void frmEditorProgram::Form_Activate()
{
    const int n = editor();
    const QString program = OpenWithProgram[std::size_t(n)];
    const QString caption = OpenWithName[std::size_t(n)];
    if (!program.isEmpty() && !rt::Dir(program).isEmpty()) {
        const QString name = ModuleIO::GetFileNamePart(program);
        // Cuts the name off the end and keeps the trailing backslash: "C:\Tools\paint" has 14
        // characters and the name 5, so the folder is the first 9, "C:\Tools\".
        const QString folder = program.left(program.size() - name.size());
        // The drive goes first, and the path is tried only if the drive was accepted. If either
        // fails, no file is searched for.
        if (!Drive1->setDrive(program.left(1)).failed() && !Dir1->setPath(folder).failed()) {
            // Lets pending events run before the file list is read.
            forms::DoEvents();
            if (File1->fileName().compare(name, Qt::CaseInsensitive) != 0) {
                // Searches without regard to case and stops at the first match. If no entry
                // matches, the selection stays as it is.
                for (int i = 0; i < File1->listCount(); ++i) {
                    if (File1->list(i).compare(name, Qt::CaseInsensitive) == 0) {
                        File1->setListIndex(i);
                        break;
                    }
                }
            }
        }
    }
    // Has to follow the file selection, because File1_Click writes the file name into this box and
    // the stored caption must win. An empty stored caption leaves the text as it stands.
    if (!caption.isEmpty())
        txtDescription->setText(caption);
    txtDescription->selectAll();
    FrameDesc->setTitle(QStringLiteral("&Enter a description for Program ") + QString::number(n) +
                        u':');
    ModuleIO::SelectFolderComboItem(m_folderKit->folder(), *ImageCombo1, folderPlaces());
    forms::setMousePointer(forms::vbDefault);
}

// A newly listed folder starts with its first file selected. An empty folder has nothing to
// select, which CmdOK_Click checks for itself.
void frmEditorProgram::File1_PathChange()
{
    if (File1->listCount() > 0)
        File1->setListIndex(0);
}

// Offers the file name as the description, replacing whatever was typed before. The text is
// selected so that typing overwrites it.
void frmEditorProgram::File1_Click()
{
    txtDescription->setText(File1->fileName());
    txtDescription->selectAll();
    txtDescription->setFocus();
}

// Writes one slot in three places: the shared arrays, the settings file and the menu. Two empty
// strings clear the slot. n indexes arrays of six whose element 0 this dialog does not use, so it
// has to be 1 to 5, as editor() returns.
void frmEditorProgram::storeEditor(int n, const QString &program, const QString &caption)
{
    OpenWithProgram[std::size_t(n)] = program;
    OpenWithName[std::size_t(n)] = caption;
    // The order load, set, save matters: the SetIniValue calls name no file, so they depend on the
    // load before them and the save after them.
    ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
    ModuleINI::SetIniValue(Section, keyOf(OpenWithProgram, n), program);
    ModuleINI::SetIniValue(Section, keyOf(OpenWithName, n), caption);
    ModuleINI::SaveIniFile(ModuleIO::settingsFilePath());
    forms::DoEvents();
    // Without a main window only the arrays and the file change.
    if (MainViewFrm *main = MainViewFrm::current()) {
        forms::MenuItem &item = *main->mnuOpenEditor[std::size_t(n)];
        // Slot 2 with the caption "Paint" reads "2 - Paint". Without a program it reads "2 - No
        // Editor Selected" and is disabled, so the emptiness of the program decides, not that of
        // the caption.
        item.setCaption(QString::number(n) + QStringLiteral(" - ") +
                        (program.isEmpty() ? QStringLiteral("No Editor Selected") : caption));
        item.setEnabled(!program.isEmpty());
    }
    forms::DoEvents();
}

// Each check that fails puts the pointer back and returns with the dialog still open and nothing
// stored. The slot is written only after all of them have passed.
void frmEditorProgram::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("There are no files in the selected directory, unable to "
                                     "select program..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select the program you would like to use for your image "
                                     "editor and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    QString folder = File1->path();
    // A drive root already ends in a backslash, other folders may not: "C:\" gives "C:\paint" and
    // "C:\Tools" gives "C:\Tools\paint".
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    const QString program = folder + File1->fileName();
    // A file that cannot be started would only fail later, from the menu.
    if (!platform::isProgramFile(program)) {
        forms::MsgBox(QStringLiteral("The selected file is not a program that can be started:") +
                          CrLf2 + program,
                      forms::vbOKOnly | forms::vbInformation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    QString caption = txtDescription->text().trimmed();
    // The trimmed text goes back into the box, so a description of nothing but spaces counts as
    // empty and also looks empty when the user returns to it.
    txtDescription->setText(caption);
    if (caption.isEmpty()) {
        DialogResult = qint16(forms::MsgBox(QStringLiteral("A description was not specified, do "
                                                           "you want to use the default?"),
                                            forms::vbYesNo | forms::vbQuestion, Title));
        if (DialogResult == forms::vbNo) {
            txtDescription->setFocus();
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        // This name does not pass through the text box and its length limit, so the cut to 40
        // characters below is what bounds it.
        caption = File1->fileName();
    }
    // Stored captions hold no more than the settings loader keeps.
    storeEditor(editor(), program, caption.left(40));
    forms::unload(*this);
}

// Clears the slot without asking and without looking at the lists, so it also works when no file
// is selected.
void frmEditorProgram::CmdClear_Click()
{
    storeEditor(editor(), QString(), QString());
    forms::unload(*this);
}

void frmEditorProgram::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog calls this for Escape. It goes through Cancel so that the form is unloaded, not merely
// hidden as the base method would do.
void frmEditorProgram::reject()
{
    CmdCancel_Click();
}

void frmEditorProgram::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmEditorProgram::CmdProgFile_Click()
{
    // The folder of this machine's installed programs stands for Program Files.
    const QString programs = platform::toWindows(QStringLiteral("/usr/bin"));
    // An empty result means the folder has no path in drive form, and the lists stay where they
    // are.
    if (programs.isEmpty())
        return;
    if (!Drive1->setDrive(programs.left(1)).failed())
        Dir1->setPath(programs);
}

// Does not call the base method, which would call reject and so unload the form a second time.
// Nothing is stored here, so closing from the title bar acts like Cancel.
void frmEditorProgram::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
