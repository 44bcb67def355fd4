/*
 * Builds the rename dialog on top of FileManagementDialog: a name box stands above the inherited
 * drive, folder and file panes, and whatever file is chosen there has its name put into the box
 * for editing. Loading the form steers the panes to a starting folder, and a path change or a
 * click in the file list refills the box. The Rename button and a double-click in the list share
 * one handler, which tests the name step by step, asks for confirmation, renames the file and then
 * updates the places that remember the show's path. References are updated after the rename has
 * succeeded, so a refusal or failure leaves them as they were.
 */
#include "frmRenameShow.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Registry.h"
#include "RuntimeFiles.h"
#include "SlideEditorRules.h"
#include "Twips.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The extension of a show file, which the name box shows but does not select.
constexpr int extensionLength = 4;
// Twips kept free above the panes for the label and the name box; the box ends at 390 + 315 = 705,
// so 840 leaves a small gap below it.
constexpr int textTop = 840;

// The base class takes its layout as a constructor argument, so the design is put together here
// before any member of the dialog exists. Pane top and total height both grow by textTop, which
// moves the panes down without making them shorter.
FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Rename Slide Show");
    d.helpTopic = frmRenameShow::HelpContextID;
    d.helpButton = true;
    d.paneTop = textTop;
    d.height = FileManagementDialog::innerHeight + textTop;
    d.paneBottom = d.height;
    d.fileHeading = QStringLiteral("Select Slide Show to Rename:");
    d.pattern = QStringLiteral("*.pxs");
    d.cancelTip = QStringLiteral("Don't rename slide show.");
    return d;
}

void notice(const QString &text, int icon)
{
    forms::MsgBox(text, forms::vbOKOnly | icon, frmRenameShow::BoxTitle);
}

} // namespace

const QString frmRenameShow::BoxTitle = QStringLiteral("Pictavo - [Rename Slide Show]");

// The signals are connected before Form_Load runs, so that folder changes made while loading
// already reach the name box. Rename takes button place 0, and the inherited Cancel and Help are
// moved to places 1 and 3.
frmRenameShow::frmRenameShow() : FileManagementDialog(design())
{
    Label1 = forms::label(*this, "Label1", QStringLiteral("Enter New Filename for Slide Show:"),
                          {120, 120, 5040, 255});
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    // The limit covers what is typed; CmdRename_Click may still append ".pxs", so 100 characters
    // without the extension become a name of 104.
    txtFilename->setMaxLength(100);
    forms::moveInTwips(*txtFilename, 120, 390, 5040, 315);
    txtFilename->installEventFilter(this);
    CmdRename = addButton("CmdRename", QStringLiteral("&Rename"), 0,
                          QStringLiteral("Rename selected slide show."));
    makeDefault(*CmdRename);
    placeButton(*CmdCancel, 1);
    placeButton(*CmdHelp, 3);

    connect(CmdRename, &QPushButton::clicked, this, &frmRenameShow::CmdRename_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &frmRenameShow::CmdRename_Click);
    connect(File1, &forms::FileListBox::MouseUp, this, &frmRenameShow::File1_MouseUp);
    connect(File1, &forms::FileListBox::PathChange, this, &frmRenameShow::File1_PathChange);

    Form_Load();
}

frmRenameShow::~frmRenameShow() = default;

void frmRenameShow::Form_Load()
{
    fillFolderCombo();
    const QString app = MainModule::AppPath;
    // The starting folder is tried in three stages, each replacing the one before when it works:
    // the program folder, its SLIDES folder, then the folder of the last show. A stage that fails
    // leaves the panes where the previous one put them. AppPath has to end in a backslash, since
    // "SLIDES\" is appended to it directly.
    if (!rt::ChDrive(app.left(1)).failed() && !rt::ChDir(app).failed()) {
        Drive1->setDrive(app.left(2));
        Dir1->setPath(app);
    }
    if (!rt::ChDir(app + QStringLiteral("SLIDES\\")).failed())
        Dir1->setPath(app + QStringLiteral("SLIDES\\"));
    const QString last = MainModule::LastSlideShow;
    // Cutting the file name off the end leaves the folder with its backslash: "C:\SHOWS\Trip.pxs"
    // has 17 characters and "Trip.pxs" 8, so the first 9, "C:\SHOWS\", are kept.
    if (!last.isEmpty() && !Drive1->setDrive(last.left(2)).failed())
        Dir1->setPath(last.left(last.size() - ModuleIO::GetFileNamePart(last).size()));
    forms::DoEvents();
    // Called directly as well, so that the name box is filled even when none of the stages above
    // changed the path.
    File1_PathChange();
    selectFolderComboItem();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

bool frmRenameShow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFilename && event->type() == QEvent::FocusIn)
        txtFilename->selectAll();
    return FileManagementDialog::eventFilter(watched, event);
}

void frmRenameShow::File1_PathChange()
{
    if (File1->listCount() > 0)
        File1->setListIndex(0);
    File1_MouseUp();
}

// With no line selected the index is -1 and the maximum makes it 0, so the box shows the first
// file's name. The list itself stays unselected then, and CmdRename_Click still asks for a choice.
void frmRenameShow::File1_MouseUp()
{
    if (File1->listCount() == 0) {
        txtFilename->clear();
        return;
    }
    txtFilename->setText(File1->list(std::max(0, File1->listIndex())));
    selectName();
}

void frmRenameShow::selectName()
{
    const QString text = txtFilename->text();
    // The focus has to come before the selection: gaining it runs the event filter, which selects
    // the whole text, and the call below then narrows that to the name. For "Trip.pxs" it selects
    // 8 - 4 = 4 characters, "Trip".
    txtFilename->setFocus();
    if (text.size() < extensionLength)
        txtFilename->setCursorPosition(0);
    else
        txtFilename->setSelection(0, int(text.size()) - extensionLength);
}

void frmRenameShow::CmdRename_Click()
{
    // The button and the double-click both arrive here, and the DoEvents below lets further clicks
    // in, so a call that comes while the forms are busy is dropped.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Shared way out for most refusals: shows the message, puts the keyboard back on the name if
    // asked, and restores the pointer, which every early return after the hourglass has to do.
    const auto refuse = [this](const QString &text, int icon, bool select) {
        notice(text, icon);
        if (select)
            selectName();
        forms::setMousePointer(forms::vbDefault);
    };
    if (File1->listCount() == 0)
        return refuse(QStringLiteral("There are no slide show files in the selected directory.") +
                          MainModule::CrLf2 + QStringLiteral("Unable to rename slide show..."),
                      forms::vbInformation, false);
    if (File1->listIndex() < 0)
        return refuse(QStringLiteral("Select the slide show file that you would like to rename "
                                     "and then try again.") +
                          MainModule::CrLf2 + QStringLiteral("Unable to rename slide show..."),
                      forms::vbInformation, false);
    const QString oldName = File1->list(File1->listIndex());
    const QString folder = folderPath();
    QString newName = txtFilename->text();
    if (newName.isEmpty()) {
        notice(QStringLiteral("A new filename was not specified, unable to rename slide show..."),
               forms::vbInformation);
        txtFilename->setFocus();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The extension is compared without regard to case: "Trip" becomes "Trip.pxs", "Trip.PXS"
    // stays as typed and "Trip.txt" becomes "Trip.txt.pxs". The tests below therefore see the full
    // file name.
    if (newName.right(extensionLength).toUpper() != u".PXS")
        newName += QStringLiteral(".pxs");
    if (!FolderDialogKit::forbiddenCharacter(newName).isNull()) {
        notice(QStringLiteral("A filename may not contain any of the following characters:") +
                   MainModule::CrLf2 + FolderDialogKit::forbiddenCharacterList() +
                   MainModule::CrLf2 + QStringLiteral("Enter a new name and then try again..."),
               forms::vbInformation);
        txtFilename->selectAll();
        txtFilename->setFocus();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Letter case is ignored, so changing "trip.pxs" to "Trip.pxs" counts as the same name and is
    // refused. Without this test the existence test below would find the file itself and report it
    // as another one.
    if (newName.compare(oldName, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("The new filename is the same as the current one, unable to "
                                     "rename slide show..."),
                      forms::vbInformation, true);
    // Hidden and system files are asked for too, because they occupy a name just as ordinary files
    // do.
    if (!rt::Dir(folder + newName, rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty())
        return refuse(QStringLiteral("The filename that was specified already exists, unable to "
                                     "rename slide show..."),
                      forms::vbInformation, true);
    MainModule::DialogResult = forms::MsgBox(
        QStringLiteral("You are about to rename:") + MainModule::CrLf2 + oldName +
            MainModule::CrLf2 + QStringLiteral("   -- to --") + MainModule::CrLf2 + newName +
            MainModule::CrLf2 + MainModule::CrLf + QStringLiteral("Are you sure?"),
        forms::vbYesNo | forms::vbQuestion, BoxTitle);
    if (MainModule::DialogResult == forms::vbNo) {
        selectName();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The layer's rename never replaces: a name taken since the test above fails here.
    const rt::Error error = rt::Name(folder + oldName, folder + newName);
    if (error.failed())
        return refuse(QStringLiteral("Unable to rename slide show to: ") + newName +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbCritical, true);
    // Both paths are built from the same folder, so the show changes its name but not its place.
    // This runs only once the file has its new name; otherwise the lists would point to a file
    // that does not exist.
    followRename(folder + oldName, folder + newName);
    forms::unload(*this);
}

// Updates whatever remembers the show by its path. It expects full paths and a rename that is
// already done.
void frmRenameShow::followRename(const QString &oldPath, const QString &newPath)
{
    MainModule::RemoveMissingRecentShow(oldPath);
    // The call gets a copy of its own, so that newPath stays unchanged for the steps below.
    QString recent = newPath;
    MainModule::AddRecentShow(recent);
    // Every favourite entry of the show follows it in its place: emptying it and adding the new
    // path at the first free entry would move it, or lose it when the list is full.
    if (SlideEditorRules::renameInList(MainModule::FavoriteShows, oldPath, newPath) > 0)
        ModuleIO::SaveFavoriteShows();
    if (MainModule::LastSlideShow.compare(oldPath, Qt::CaseInsensitive) == 0)
        MainModule::LastSlideShow = newPath;
    const QString appName = QStringLiteral("Pictavo");
    const QString section = QStringLiteral("Settings");
    const QString saverKey = QStringLiteral("CurrentSaver");
    // The screen saver's show is kept in the settings store rather than in memory, so it is read
    // back and compared without regard to case. It is written only when it named this show;
    // another show chosen for the saver is left alone.
    if (rt::GetSetting(appName, section, saverKey).toUpper() == oldPath.toUpper())
        rt::SaveSetting(appName, section, saverKey, newPath);
}
