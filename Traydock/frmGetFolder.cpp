/*
 * Lets the user pick the rotation folder for wallpapers or screen savers, whichever the rotation
 * dialog's mode selects. Changing the drive moves the folder list; OK and Default each settle on
 * one folder and pass it to handBack, which stores it, refreshes an open rotation dialog and
 * unloads this window. Cancel and Escape unload it without storing anything.
 */
#include "frmGetFolder.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Forms.h"
#include "Help.h"
#include "LauncherModule.h"
#include "MainModule.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "RuntimeFiles.h"
#include "ThemeIcon.h"
#include "Twips.h"
#include "frmWPRotate.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

// The popup receives this function and not a finished value, so each call reads the launcher's
// settings as they stand at that moment.
ModuleIO::FolderPlaces launcherPlaces()
{
    ModuleIO::FolderPlaces places;
    places.appPath = MainModule::AppPath;
    places.favoriteFolder = LauncherModule::FavoriteFolder;
    places.quickFolderName = LauncherModule::QuickFolderName;
    places.quickFolderPath = LauncherModule::QuickFolderPath;
    places.messageTitle = LauncherModule::LauncherTitle;
    return places;
}

QString withBackslash(QString folder)
{
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
}

} // namespace

frmGetFolder::frmGetFolder()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select Folder"));
    setFixedSize(forms::pixelsFromTwips(6975), forms::pixelsFromTwips(3975));
    forms::setHelpContextId(*this, HelpContextID);

    forms::label(*this, nullptr, QStringLiteral("Select Drive:"), {120, 120, 3000, 255});
    Drive1 = new forms::DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setToolTip(QStringLiteral("Click here to select a drive."));
    forms::moveInTwips(*Drive1, 120, 390, 4560, 315);
    CmdFF = forms::button(*this, "CmdFF", QString(), {4800, 330, 495, 420},
                          QStringLiteral("Change directory to your Favorite Folder."));
    CmdFF->setIcon(forms::themeIcon("", "pictavo-favorite-folder", u"F"));
    forms::label(*this, nullptr, QStringLiteral("Select Directory:"), {120, 840, 3000, 255});
    Dir1 = new forms::DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    forms::moveInTwips(*Dir1, 120, 1110, 5175, 2700);
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {5520, 330, 495, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdHelp->setIcon(forms::themeIcon("help-contents", "pictavo-help", u"?"));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {5520, 1110, 1335, 375},
                          QStringLiteral("Use the selected folder."));
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CmdOK->setDefault(true);
    CmdClear = forms::button(*this, "CmdClear", QStringLiteral("&Default"), {5520, 1560, 1335, 375},
                             QStringLiteral("Use default folder."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5520, 2010, 1335, 375}, QStringLiteral("Don't select a folder."));
    quickFolders = new QuickFolderPopup(*this, *CmdFF, *Drive1, *Dir1, &launcherPlaces);

    connect(Drive1, &forms::DriveListBox::Change, this, &frmGetFolder::Drive1_Change);
    connect(CmdFF, &QPushButton::clicked, this, &frmGetFolder::CmdFF_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmGetFolder::CmdOK_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmGetFolder::CmdClear_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmGetFolder::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmGetFolder::CmdHelp_Click);
    // Runs last, because it sets the drive and folder lists and a Change sent meanwhile must
    // already reach Drive1_Change.
    Form_Load();
}

frmGetFolder::~frmGetFolder() = default;

QString frmGetFolder::defaultFolder()
{
    const QString slides = MainModule::AppPath + QStringLiteral("Slides\\");
    rt::Error error;
    const QString found = rt::Dir(slides, rt::vbDirectory, &error);
    // The condition groups as (failed or found) before the choice. The program folder is taken
    // when the lookup succeeds and finds nothing; a lookup that fails still gives the Slides
    // folder.
    return error.failed() || !found.isEmpty() ? slides : MainModule::AppPath;
}

void frmGetFolder::Form_Load()
{
    const bool wallpapers = frmWPRotate::RotationDialogMode == 0;
    setWindowTitle(wallpapers ? QStringLiteral("Select Wallpaper Folder")
                              : QStringLiteral("Select Screen Saver Folder"));
    const QString start =
        wallpapers ? LauncherModule::Wallpaper.folder : LauncherModule::Saver.folder;
    // An empty start folder, or one that Dir cannot find, leaves both lists as they were built.
    if (!start.isEmpty() && !rt::Dir(start, rt::vbDirectory).isEmpty()) {
        if (!Drive1->setDrive(start.left(1)).failed())
            Dir1->setPath(start);
        forms::DoEvents();
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmGetFolder::Drive1_Change()
{
    // Trying to list the drive is the test of whether it is available; a failed setPath leads to
    // the message and the fallback below.
    if (!Dir1->setPath(Drive1->drive()).failed())
        return;
    forms::MsgBox(QStringLiteral("The selected drive is currently not available..."),
                  forms::vbOKOnly | forms::vbExclamation);
    Drive1->setDrive(MainModule::AppPath.left(2));
    Dir1->setPath(MainModule::AppPath);
}

void frmGetFolder::CmdFF_Click()
{
    moveToFavoriteFolder(*Drive1, *Dir1, LauncherModule::FavoriteFolder);
}

void frmGetFolder::handBack(const QString &folder)
{
    // Stored before the dialog is refreshed, so the setting already holds the new folder while the
    // file list is rebuilt. The rotation dialog may not be open, in which case only the setting
    // changes.
    LauncherModule::rotation(frmWPRotate::kind()).folder = folder;
    if (frmWPRotate *rotate = forms::Form<frmWPRotate>::find()) {
        rotate->lblFolder->setText(folder);
        rotate->ShowAllFiles();
        forms::DoEvents();
        rotate->CheckRotateFiles();
    }
    // Kept as the last step, since no member may be relied on once the window is unloaded.
    forms::unload(*this);
}

void frmGetFolder::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QString folder = withBackslash(Dir1->path());
    // Taken from the user's choice and left unchanged when folder is replaced in the loop, so both
    // comparisons test what was picked.
    const QString upper = folder.toUpper();
    for (const QString &system : {ModuleIO::GetWindowsFolder(), ModuleIO::GetSystemFolder()}) {
        if (!system.isEmpty() && upper == withBackslash(system).toUpper())
            folder = defaultFolder();
    }
    handBack(folder);
}

void frmGetFolder::CmdClear_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    handBack(defaultFolder());
}

void frmGetFolder::CmdCancel_Click()
{
    forms::unload(*this);
}

// Qt calls this for the Escape key. The base version would merely hide the dialog, so the call
// goes the same way as Cancel and unloads it.
void frmGetFolder::reject()
{
    CmdCancel_Click();
}

void frmGetFolder::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmGetFolder::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
