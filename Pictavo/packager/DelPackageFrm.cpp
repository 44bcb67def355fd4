/*
 * Deletes a slide show package from disk after checking the chosen folder and asking once.
 * Dir1_Change keeps PackagePath in step with the folder list and enables Delete through recognise;
 * CmdDelete_Click runs recognise again, reads the package name from setup.ini and passes both to
 * removePackage. That method works from the inside out: the files in SLIDES, SLIDES itself, the
 * program files by name, and last the package folder if nothing is left in it. File1 and Dir1
 * serve as working tools as well as display, so the dialog is only hidden during the removal and
 * unloaded after it.
 */
#include "DelPackageFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Files.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOAppFolder.h"
#include "ModuleIOFiles.h"
#include "ModuleIOPackage.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ProgramFolderFiles.h"
#include "RuntimeFiles.h"
#include "ShellServices.h"

#include <QLabel>
#include <QPushButton>

using MainModule::CrLf;
using MainModule::CrLf2;

namespace {

const QString Title = QStringLiteral("Pictavo - [Delete Package]");
const QString Unable = QStringLiteral("Unable to delete selected package...");

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Delete Slide Show Package");
    d.picture = 106;
    d.pictureTip = QStringLiteral("Delete Slide Show Package");
    d.folderHeading = QStringLiteral("Select Package Directory:");
    d.pattern = QStringLiteral("PICTAVO.EXE");
    d.cancelTip = QStringLiteral("Don't delete package.");
    d.helpTopic = DelPackageFrm::HelpContextID;
    return d;
}

// The picture and movie files whose deletion takes them off the recent files.
bool pictureOrMovie(const QString &path)
{
    // Each extension keeps its dot, so only a real ending matches: "trip.jpg" becomes "TRIP.JPG"
    // and ends with ".JPG", while a file named "MYJPG" does not match.
    static const QStringList extensions = {
        ".BMP", ".DIB", ".GIF",  ".JPG", ".JIF", ".JPE", ".JPEG", ".WMF", ".EMF", ".ICO", ".RLE",
        ".CUR", ".AVI", ".MPEG", ".MPE", ".MPG", ".MPA", ".ENC",  ".MOV", ".QT",  ".M1V", ".MP2"};
    const QString upper = path.toUpper();
    for (const QString &extension : extensions) {
        if (upper.endsWith(extension))
            return true;
    }
    return false;
}

bool plainFileThere(const QString &path)
{
    // Dir gives the first matching name, or an empty text when there is none. With vbNormal alone
    // a folder of that name does not count as the file.
    return !rt::Dir(path, rt::vbNormal).isEmpty();
}

bool hasSubFolders(const QString &folder)
{
    // The error is not looked at: an empty list counts as no sub-folders whatever the cause, and
    // the caller's attempt to remove the folder then reports what stands in the way.
    win::DWORD error = 0;
    return !platform::files::listFolders(folder, {QStringLiteral("*")}, error).isEmpty();
}

const QString MainProgram = QStringLiteral("PICTAVO.EXE");

// The package holds this build's main program (Pictavo rather than PICTAVO.EXE), and with it
// the rest of what the build puts beside its programs.
bool holdsThisBuild(const QString &folder)
{
    // locate answers with the name under which the program is present. "Pictavo" differs from
    // PICTAVO.EXE and gives true; "pictavo.exe" differs only in case and gives false, as does an
    // empty answer for a folder without the program.
    const QString found = ProgramFolderFiles::locate(folder, MainProgram);
    return !found.isEmpty() && found.compare(MainProgram, Qt::CaseInsensitive) != 0;
}

// A folder of the package (this build's help pages, its pictures) goes whole, the way
// DeleteFileOrRecycle takes a file: to the recycle bin while that setting is on. A link goes as
// a link, never what it points at. One that cannot go stays, and the end of the removal
// reports the folders left.
void deleteFolderOrRecycle(const QString &folder)
{
    win::SHFILEOPSTRUCT operation;
    operation.wFunc = win::FO_DELETE;
    operation.pFrom = QStringList{folder};
    // Undo, and with it the recycle bin, is asked for only while the setting is on and the system
    // is not the old NT. The other two flags keep the shell from asking or showing progress, since
    // the user has already confirmed the whole removal.
    operation.fFlags = win::WORD(
        (MainModule::UseRecycleBin && !MainModule::OldWindowsNT ? win::FOF_ALLOWUNDO : 0) |
        win::FOF_NOCONFIRMATION | win::FOF_SILENT);
    MainModule::ApiResult = win::SHFileOperation(operation);
    forms::DoEvents();
}

} // namespace

// removePackage looks each of these names up in the package folder before deleting it. A file that
// is named neither here, nor in helpIndexFiles, nor among the built entries stays on disk and
// keeps the package folder from being removed, so a new program file of a package has to be added
// here.
QStringList DelPackageFrm::programFiles()
{
    return {ModuleIO::RuntimeLibrary,
            "NVIEWLIB.DLL",
            "Shortcutter.DLL",
            "GIF89.DLL",
            "TABCTL32.OCX",
            "MSCOMCTL.OCX",
            "COMDLG32.OCX",
            "OLEAUT32.DLL",
            "OLEPRO32.DLL",
            "ASYCFILT.DLL",
            "COMCAT.DLL",
            "STDOLE2.TLB",
            "README.TXT",
            "TIPOFDAY.DAT",
            "PXS.ICO",
            "PICTAVO.ICO",
            "BLANK.WAV",
            "SETUP.EXE",
            "SETUP.LST",
            "SETUP1.EXE",
            "SETUP.INI",
            "PICTAVO.INI",
            "PICTAVO.EXE",
            "Traydock.EXE",
            "Pagemint.EXE",
            "PICTAVO.HLP",
            "SETUP.HLP",
            "Traydock.HLP",
            "Pagemint.HLP",
            "Saverhost.SCR",
            "Saverhost.DAT",
            "REMOVER.EXE",
            "README.HTM",
            "WWWZARVEX.GIF",
            "WWWHELP.GIF",
            "WWWMAIL.GIF",
            "WWWSETUP.GIF",
            "WWWPTICO.GIF",
            "WWWTILE.GIF",
            "WWWTOP.GIF",
            "WWWPGM.GIF"};
}

// Windows Help creates a .GID file beside a help file it opens, so these can appear after the
// package was made. They are kept apart from programFiles because removePackage deletes them
// without an error box.
QStringList DelPackageFrm::helpIndexFiles()
{
    return {"PICTAVO.GID", "SETUP.GID", "Traydock.GID", "Pagemint.GID"};
}

DelPackageFrm::DelPackageFrm() : FileManagementDialog(design())
{
    CmdDelete = addButton("CmdDelete", QStringLiteral("&Delete"), 0,
                          QStringLiteral("Delete the package in the selected directory."));
    makeDefault(*CmdDelete);
    placeButton(*CmdCancel, 1);
    CmdCancel->setText(QStringLiteral("&Cancel"));
    lblMsg = forms::label(*this, "lblMsg", QStringLiteral("Unable to verify package location..."),
                          {buttonLeft, 1560, buttonWidth, 1500});
    lblMsg->setWordWrap(true);
    connect(CmdDelete, &QPushButton::clicked, this, &DelPackageFrm::CmdDelete_Click);
    // Has to come last: Form_Load ends in Dir1_Change, which uses lblMsg and CmdDelete. Both are
    // still null while the base class is being constructed.
    Form_Load();
}

DelPackageFrm::~DelPackageFrm() = default;

void DelPackageFrm::Form_Load()
{
    fillFolderCombo();
    File1->setPattern(QStringLiteral("PICTAVO.EXE"));
    const QString app = MainModule::AppPath;
    // The tests run left to right, so the folder is tried only once its drive is accepted. If
    // either fails, the drive and folder lists stay as they are and loading goes on.
    if (!rt::ChDrive(app.left(1)).failed() && !rt::ChDir(app).failed()) {
        Drive1->setDrive(app.left(2));
        Dir1->setPath(app);
    }
    if (!rt::ChDir(app + QStringLiteral("SLIDES\\")).failed())
        Dir1->setPath(app + QStringLiteral("SLIDES\\"));
    const QString last = MainModule::LastSlideShow;
    // Cuts the file name off and keeps the final backslash: "D:\Shows\trip.pxs" has 17 characters,
    // its name 8, so the first 9 remain, "D:\Shows\".
    const QString lastFolder = last.left(last.size() - ModuleIO::GetFileNamePart(last).size());
    // The folder of the last show is the starting point when its drive can be selected; with no
    // last show, or a drive that is not ready, it is the program folder.
    if (!last.isEmpty() && !Drive1->setDrive(last.left(2)).failed())
        Dir1->setPath(lastFolder);
    else
        Dir1->setPath(app);
    // Called directly so that PackagePath, the message and the Delete button agree with the
    // starting folder before the dialog is used, whether or not the list reported a change.
    Dir1_Change();
    forms::setMousePointer(forms::vbDefault);
}

// The folder must end in a backslash, because SLIDES is appended to it as it stands. File1 is used
// to look for the main program, so its pattern and path are changed by each call, and a caller
// that needs other contents has to set both again.
int DelPackageFrm::recognise(const QString &folder)
{
    File1->setPattern(QStringLiteral("PICTAVO.EXE"));
    File1->setPath(folder);
    const QString upper = folder.toUpper();
    const QString app = MainModule::AppPath.toUpper();
    // The program folder may be stored in its short form, such as C:\PROGRA~1\, while the list
    // gives the long one. Comparing both forms keeps the program's own folder at 0 even though it
    // holds PICTAVO.EXE.
    const QString shortForm = ModuleIO::GetShortPath(folder).toUpper();
    if ((File1->listCount() == 0 && !holdsThisBuild(folder)) || upper == app || shortForm == app)
        return 0;
    return rt::Dir(folder + QStringLiteral("SLIDES\\*.PXS"), rt::vbNormal).isEmpty() ? 1 : 2;
}

void DelPackageFrm::Dir1_Change()
{
    // Stored before anything is judged, because CmdDelete_Click works on PackagePath and not on
    // the list's current folder. Only state 2 enables the button.
    PackagePath = folderPath();
    selectFolderComboItem();
    const int state = recognise(PackagePath);
    QFont font = lblMsg->font();
    font.setBold(state == 2);
    lblMsg->setFont(font);
    CmdDelete->setEnabled(state == 2);
    lblMsg->setText(state == 2   ? QStringLiteral("Package directory located!")
                    : state == 1 ? QStringLiteral("Unable to locate slide show file in selected "
                                                  "package directory...")
                                 : QStringLiteral("Select location of the package to delete..."));
}

void DelPackageFrm::CmdDelete_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // A copy, not the member: removePackage takes the folder by reference and moves Dir1 while it
    // works, and Dir1_Change writes PackagePath. Handing over the member could change the folder
    // halfway through.
    const QString folder = PackagePath;
    // Each refusal has to put the pointer back, as the hourglass is already on. It returns
    // nothing, so a check can show its message and leave in one statement.
    const auto refuse = [](const QString &text, int icon, const QString &title) {
        forms::MsgBox(text, icon, title);
        forms::setMousePointer(forms::vbDefault);
    };
    const QString windows = ModuleIO::GetWindowsFolder();
    const QString system = ModuleIO::GetSystemFolder();
    // An empty system path is left out of the comparison, since it would otherwise equal an empty
    // PackagePath and give a refusal that names no folder.
    if ((!windows.isEmpty() && folder.toUpper() == windows.toUpper()) ||
        (!system.isEmpty() && folder.toUpper() == system.toUpper()))
        return refuse(QStringLiteral("You may not delete any packages from:") + CrLf2 +
                          windows.toUpper() + CrLf + QStringLiteral("or") + CrLf +
                          system.toUpper() + CrLf2 + QStringLiteral("Unable to continue..."),
                      forms::vbExclamation, QStringLiteral("Pictavo"));
    // Delete is reached only on a recognised package; the folder is looked at again here, so
    // that nothing is deleted from a folder that has changed since, or from the program's own.
    if (recognise(folder) != 2)
        return refuse(QStringLiteral("The selected folder is not a package directory.") + CrLf2 +
                          Unable,
                      forms::vbInformation, Title);
    if (!plainFileThere(folder + QStringLiteral("SETUP.INI")))
        return refuse(QStringLiteral("The selected folder is not a complete package directory, "
                                     "SETUP.INI could not be found.") +
                          CrLf2 + Unable,
                      forms::vbInformation, Title);
    // GetIniValue takes no path and reads from the file loaded last, so the load must come first.
    // The cache is cleared before the name is tested, so the refusal and the removal both leave no
    // package values behind for later readers.
    ModuleINI::LoadIniFile(folder + QStringLiteral("setup.ini"));
    const QString name =
        ModuleINI::GetIniValue(QStringLiteral("Pictavo Setup"), QStringLiteral("SlideShowName"));
    ModuleINI::ClearIniCache();
    if (name.isEmpty())
        return refuse(QStringLiteral("The selected folder is not a complete package directory, "
                                     "the package name could not be found.") +
                          CrLf2 + Unable,
                      forms::vbInformation, Title);
    MainModule::DialogResult = forms::MsgBox(
        QStringLiteral("You are about to remove the slide show package \"") + name +
            QStringLiteral("\" from the directory:") + CrLf2 + folder + CrLf2 +
            QStringLiteral("WARNING:") + CrLf + QStringLiteral("ALL files will be deleted from:") +
            CrLf2 + folder + QStringLiteral("SLIDES\\") + CrLf2 + QStringLiteral("Are you sure?"),
        forms::vbYesNo | forms::vbQuestion, Title);
    // Any answer but Yes, closing the box included, leaves the package untouched.
    if (MainModule::DialogResult != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Hidden rather than unloaded, because removePackage still reads File1 and moves Dir1. The
    // unload follows whether the removal finished or was stopped by the user.
    hide();
    forms::DoEvents();
    removePackage(folder, name);
    forms::unload(*this);
}

void DelPackageFrm::removePackage(const QString &folder, const QString &name)
{
    const QString slides = folder + QStringLiteral("SLIDES\\");
    // DialogResult is written only when there was a choice to make; a box with OK alone leaves the
    // earlier answer in it.
    const auto errorBox = [](const QString &text, int buttons) {
        const int answer = forms::MsgBox(text, buttons | forms::vbExclamation, Title);
        if (buttons == forms::vbOKCancel)
            MainModule::DialogResult = answer;
        return answer;
    };
    // Deletes one file; false when the user chose to stop at its error box.
    const auto deleteFile = [&](const QString &path, const QString &what) {
        // Read-only and similar attributes are cleared first, as they would block the deletion. If
        // that fails, OK gives true and the file is skipped, Cancel gives false and the whole
        // removal ends. True therefore means go on, not that the file is gone; what stays is found
        // by the folder checks further down.
        const rt::Error cleared = rt::SetAttr(path, rt::vbNormal);
        if (cleared.failed())
            return errorBox(what + CrLf2 + path + CrLf2 + cleared.description() +
                                QStringLiteral("..."),
                            forms::vbOKCancel) != forms::vbCancel;
        ModuleIO::DeleteFileOrRecycle(path, false);
        return true;
    };

    File1->setPattern(QStringLiteral("*.*"));
    File1->setPath(slides);
    // The names are copied out before the first deletion, so the loop does not depend on a list
    // box whose folder is being emptied.
    QStringList files;
    for (int i = 0; i < File1->listCount(); ++i)
        files << File1->list(i);
    for (const QString &file : std::as_const(files)) {
        const QString path = slides + file;
        if (path.right(4).toUpper() == u".PXS") {
            for (QString &favorite : MainModule::FavoriteShows) {
                if (favorite.toUpper() == path.toUpper()) {
                    // The entry is emptied, not taken out, so the other favorites keep their
                    // positions. It is saved at once, so a Cancel at a later file does not lose
                    // the change.
                    favorite.clear();
                    ModuleIO::SaveFavoriteShows();
                    break;
                }
            }
        }
        if (!deleteFile(path, QStringLiteral("Unable to delete this file:")))
            return;
        // A show and a picture or movie have separate recent lists. Anything else, a .WAV for
        // example, touches neither.
        if (path.right(4).toUpper() == u".PXS")
            MainModule::RemoveMissingRecentShow(path);
        else if (pictureOrMovie(path))
            MainModule::RemoveMissingRecentFile(path);
    }

    Dir1->setPath(slides);
    // Only files directly in SLIDES were deleted, so a sub-folder there is still whole and SLIDES
    // has to stay with it. In either case the program files are dealt with next.
    if (hasSubFolders(slides)) {
        forms::MsgBox(QStringLiteral("There are other folders in ") + slides +
                          QStringLiteral(" that could not be removed by this command, you may "
                                         "want to delete these later..."),
                      forms::vbInformation, Title);
    } else {
        const rt::Error removed = ModuleIO::RemoveFolder(slides);
        if (removed.failed())
            errorBox(QStringLiteral("Unable to remove the folder ") + slides + CrLf2 +
                         removed.description() + QStringLiteral("..."),
                     forms::vbOKOnly);
    }

    // A listed file that this package never held (a program this computer did not have when
    // it was made) is passed over rather than reported. Each name is taken as the package holds
    // it: the Windows name itself, or this build's entry for it (PICTAVO.HLP is the folder of
    // help pages), after which the package's other entries of this build go too.
    QStringList entries;
    for (const QString &file : programFiles())
        entries << ProgramFolderFiles::locate(folder, file);
    // Asked before the deletion loop, because the answer depends on the main program, which is
    // itself among the entries to be deleted.
    if (holdsThisBuild(folder))
        entries << ProgramFolderFiles::builtEntries();
    for (const QString &entry : std::as_const(entries)) {
        const QString path = folder + entry;
        // The test for an empty name is vital: locate gives an empty text for an absent file, and
        // the path would then be the package folder itself, which would be deleted whole. The
        // second lookup skips a name that was listed twice and has already gone.
        if (entry.isEmpty() || ProgramFolderFiles::locate(folder, entry).isEmpty())
            continue;
        if (ModuleIO::folderThere(path))
            deleteFolderOrRecycle(path);
        else if (!deleteFile(path, QStringLiteral("Unable to delete program file:")))
            return;
    }
    for (const QString &file : helpIndexFiles()) {
        const QString path = folder + file;
        if (plainFileThere(path)) {
            // The result is ignored on purpose of the flow: a help index that cannot be deleted
            // raises no box here and is counted below among the files left over.
            rt::SetAttr(path, rt::vbNormal);
            ModuleIO::DeleteFileOrRecycle(path, false);
        }
    }

    Dir1->setPath(folder);
    // Three outcomes: sub-folders remain, including a SLIDES that could not go; nothing remains
    // and the folder is removed; or files remain. Hidden and system files are included in the
    // search, so a folder that only looks empty is reported instead of being removed.
    if (hasSubFolders(folder)) {
        forms::MsgBox(QStringLiteral("There are other folders in ") + folder +
                          QStringLiteral(" that could not be removed by this command, you may "
                                         "want to delete these later..."),
                      forms::vbInformation, Title);
    } else if (rt::Dir(folder + u'*', rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty()) {
        const rt::Error removed = ModuleIO::RemoveFolder(folder);
        if (removed.failed())
            errorBox(QStringLiteral("Unable to remove the folder ") + folder + CrLf2 +
                         removed.description() + QStringLiteral("..."),
                     forms::vbOKOnly);
    } else {
        forms::MsgBox(QStringLiteral("There are other files in ") + folder +
                          QStringLiteral(" that could not be removed by this command, you may "
                                         "want to delete these later..."),
                      forms::vbInformation, Title);
    }
    // A Cancel at one of the file error boxes returns earlier, so this closing message is not
    // shown after a removal the user stopped.
    forms::MsgBox(QStringLiteral("The slide show package \"") + name +
                      QStringLiteral("\" has been deleted..."),
                  forms::vbInformation, Title);
}
