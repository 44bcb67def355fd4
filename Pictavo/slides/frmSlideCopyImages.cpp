/*
 * Copies or moves the files selected in the slide show editor to a folder the user picks. The
 * editor is passed in by showFor and stays the source of the selection; its list is read again
 * when the run starts. The run gathers its entries, asks for confirmation, hides the dialog and
 * then handles one file after another while a progress window is shown. Events are processed
 * between the files, so either window may vanish during a run, and the code looks them up or tests
 * them again before using them. Once files are being handled, endRun closes the run, unless the
 * dialog itself is gone.
 */
#include "frmSlideCopyImages.h"

#include "Controls.h"
#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "ImageTransferDialog.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideEditorRules.h"
#include "SlideLoadFrm.h"
#include "Twips.h"
#include "WaitCopyFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
constexpr int openFolderIcon = 126;
const QString Title = QStringLiteral("Pictavo");
// Also marks the mode: moving() takes any other caption on the button as a move.
const QString CopyCaption = QStringLiteral("C&opy");
const QString UnsavedShow = QStringLiteral("Slide show has not been saved...");

// "C:\PICS" becomes "C:\PICS\", while "C:\" stays as it is. The code below joins folder and file
// name without a separator and relies on this.
QString withBackslash(QString folder)
{
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
}

// Puts an empty line between the parts of a message, so each path stands in a paragraph of its
// own.
QString joined(std::initializer_list<QString> parts)
{
    QStringList list(parts);
    return list.join(MainModule::CrLf2);
}

// The rectangle is in twips and relative to the parent, which also owns the new box.
QGroupBox *frame(QWidget &parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *box = new QGroupBox(caption, &parent);
    box->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*box, twips.x(), twips.y(), twips.width(), twips.height());
    return box;
}

// One selected entry of a run: the file's name as it goes into the destination folder (a
// relative slide keeps its sub-folders) and the folder it is read from.
struct Entry
{
    int index = 0;
    QString name;
    QString folder;
};

// Creates the folders of `path` below `root` that are missing, so that a slide kept in a
// sub-folder of the show lands in the same sub-folder of the destination.
bool makeFoldersFor(const QString &root, const QString &name)
{
    // For "SEA\DAY1\A.JPG" the loop makes "SEA\" and then "SEA\DAY1\" below the root and leaves
    // out the last part, the file. A bare name has one part, so nothing is made. The root must end
    // in a backslash. Folders made before a failure stay.
    const QStringList parts = name.split(u'\\', Qt::SkipEmptyParts);
    QString folder = root;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        folder += parts[i] + u'\\';
        if (rt::Dir(folder, rt::vbDirectory | rt::vbHidden | rt::vbSystem).isEmpty() &&
            !win::CreateDirectory(folder))
            return false;
    }
    return true;
}

} // namespace

// Loads the dialog, counts the selection and, for a move, changes the texts, all before the modal
// call.
void frmSlideCopyImages::showFor(SlideLoadFrm &editor)
{
    frmSlideCopyImages &dialog = forms::Form<frmSlideCopyImages>::get();
    dialog.Form_Load(editor);
    int selected = 0;
    // With source 1 the selection is the View List's; otherwise it is that of the editor's file
    // list.
    if (editor.SlideCopySource == 1) {
        selected = int(editor.ListView->selectedItems().size());
    } else {
        for (int i = 0; i < editor.File1->listCount(); ++i)
            selected += editor.File1->selected(i) ? 1 : 0;
    }
    // The format groups thousands, so 1234 shows as "1,234". CmdCopy_Click later uses this text in
    // its question and compares it with "1".
    dialog.lblNumSelected->setText(rt::Format(double(selected), QStringLiteral("###,###")));
    // A move is offered for the source file list alone; slides selected in the View List are
    // copied even when SlideCopyMove is set. Changing the button's caption is what switches
    // moving() over.
    if (editor.SlideCopyMove && editor.SlideCopySource == 0) {
        dialog.setWindowTitle(QStringLiteral("Move Selected File(s)"));
        dialog.CmdCopy->setText(QStringLiteral("M&ove"));
        dialog.CmdCopy->setToolTip(
            QStringLiteral("Move source file(s) to selected destination folder."));
        dialog.CmdCancel->setToolTip(QStringLiteral("Click here to cancel move file(s)."));
    }
    forms::showModal(dialog, forms::AfterModal::Unload);
}

frmSlideCopyImages::frmSlideCopyImages()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Copy Selected File(s)"));
    setFixedSize(forms::pixelsFromTwips(7095), forms::pixelsFromTwips(5775));
    forms::setHelpContextId(*this, HelpContextID);
    QFont bold = font();
    bold.setBold(true);

    Frame1 = frame(*this, "Frame1", QStringLiteral("Source Folder:"), {120, 120, 4695, 1335});
    Frame1->setFont(bold);
    lblSourcePath = forms::label(*Frame1, "lblSourcePath", QStringLiteral("Error getting path..."),
                                 {120, 300, 4455, 495});
    lblSourcePath->setToolTip(QStringLiteral("Click here to show full path to source folder."));
    lblSourcePath->setCursor(Qt::PointingHandCursor);
    lblSourcePath->setWordWrap(true);
    lblSourcePath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg = forms::label(*Frame1, "lblMsg", QStringLiteral("Number of files selected ="),
                          {120, 900, 2535, 255});
    lblNumSelected =
        forms::label(*Frame1, "lblNumSelected", QStringLiteral("Error..."), {2700, 900, 1800, 255});
    // A frame hands its bold font down to its children, so the controls that should look normal
    // are given a plain font of their own.
    QFont plain = bold;
    plain.setBold(false);
    lblSourcePath->setFont(plain);
    lblNumSelected->setFont(plain);

    Frame2 = frame(*this, "Frame2", QStringLiteral("Select Destination Folder:"),
                   {120, 1560, 4695, 4095});
    Frame2->setFont(bold);
    forms::label(*Frame2, "Label1", QStringLiteral("Select Drive:"), {120, 300, 2400, 255})
        ->setFont(plain);
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(120, 555, 3960, 315);
    setup.CmdFF = QRect(4155, 525, 420, 375);
    setup.Dir1 = QRect(120, 1260, 4455, 2235);
    setup.File1 = QRect(120, 3600, 100, 100);
    setup.CmdNew = QRect(120, 3570, 495, 375);
    // The drive, folder and file controls come from the kit. They must be shared with this form
    // before the lines below use Dir1, CmdFF and the others, since nothing else here sets those
    // pointers.
    m_kit = new FolderDialogKit(*this, *Frame2, setup, &MainModule::folderPlaces);
    m_kit->shareControls(*this);
    forms::label(*Frame2, "Label2", QStringLiteral("Select Directory:"), {120, 1005, 2400, 255})
        ->setFont(plain);
    for (QWidget *control : {static_cast<QWidget *>(ImageCombo1), static_cast<QWidget *>(Dir1),
                             static_cast<QWidget *>(CmdFF), static_cast<QWidget *>(CmdNew)})
        control->setFont(plain);
    CmdFF->setObjectName(QStringLiteral("CmdFF2"));
    CmdFF->setToolTip(QStringLiteral("Change directory to your Favorite Folder."));
    CmdNew->setObjectName(QStringLiteral("CmdNewFolder"));
    Drive1->setToolTip(QStringLiteral("Click here to select the \"destination\" drive."));
    // The destination lists no files.
    File1->setObjectName(QString());
    File1->hide();

    Image1 = forms::label(*this, "Image1", QString(), {5640, 240, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(openFolderIcon, rt::vbResIcon));
    Image1->setScaledContents(true);
    CmdCopy = forms::button(*this, "CmdCopy", CopyCaption, {5040, 1020, 1935, 420},
                            QStringLiteral("Copy source file(s) to selected destination folder."));
    // Enter starts the copy or move, which still asks before it touches a file.
    CmdCopy->setDefault(true);
    CmdCopy->setFont(bold);
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {5040, 1560, 1935, 420},
                      QStringLiteral("Click here to cancel copy file(s)."));
    CmdExplore =
        forms::button(*this, "CmdExplore", QStringLiteral("&Explore"), {5040, 2100, 1935, 420},
                      QStringLiteral("Click here to explore the selected directory."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {5040, 5235, 1935, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));

    connect(CmdCopy, &QPushButton::clicked, this, &frmSlideCopyImages::CmdCopy_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmSlideCopyImages::CmdCancel_Click);
    connect(CmdExplore, &QPushButton::clicked, this, &frmSlideCopyImages::CmdExplore_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmSlideCopyImages::CmdHelp_Click);
    connect(lblSourcePath, &forms::Label::Click, this, &frmSlideCopyImages::lblSourcePath_Click);
}

frmSlideCopyImages::~frmSlideCopyImages() = default;

// Shows where the files come from and opens the folder lists at a starting point. The editor is
// kept as a pointer and is needed again when the run starts and ends.
void frmSlideCopyImages::Form_Load(SlideLoadFrm &editor)
{
    m_editor = &editor;
    // Anything but 1 counts as the source file list, so the tests elsewhere only have to tell 0
    // from 1.
    m_source = editor.SlideCopySource == 1 ? 1 : 0;
    setWindowIcon(ResPictures::windowIcon(programIcon));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    const QString editorFolder = editor.Dir1->path();
    const QString show = editor.lblFilename->text();
    if (m_source == 1) {
        Frame1->setTitle(QStringLiteral("Slide Show Folder:"));
        // An untitled show has no folder yet, so the lists start at the editor's folder and the
        // label says so instead of giving a path.
        if (!SlideEditorRules::isUntitled(show)) {
            const QString folder = SlideEditorRules::showFolder(show);
            m_kit->moveTo(folder);
            lblSourcePath->setText(folder);
        } else {
            m_kit->moveTo(editorFolder);
            lblSourcePath->setText(UnsavedShow);
        }
    } else {
        lblSourcePath->setText(withBackslash(editorFolder));
        m_kit->moveTo(editorFolder);
    }
    // A destination that is gone leaves the lists on the source folder, drive and all.
    const QString sourceLists = Dir1->path();
    // With no earlier destination the lists stay on the source folder. In source file mode
    // CmdCopy_Click then refuses to run until another folder is chosen.
    if (!MainModule::LastCopyToPath.isEmpty() && !m_kit->moveTo(MainModule::LastCopyToPath))
        m_kit->moveTo(sourceLists);
    // Follows the last moveTo, so the folder lists have settled before the combo is filled.
    m_kit->fillFolderCombo();
    forms::setMousePointer(forms::vbDefault);
}

// Messages of a run carry the editor's window title; the program's name serves while no editor is
// set.
QString frmSlideCopyImages::runTitle() const
{
    return m_editor ? m_editor->windowTitle() : Title;
}

// The button's caption is the only record of the mode, so a new caption for copying must be
// changed in CopyCaption and not on the button.
bool frmSlideCopyImages::moving() const
{
    return CmdCopy->text() != CopyCaption;
}

// The label has room for a few lines at most, so a click shows the whole path in a message.
void frmSlideCopyImages::lblSourcePath_Click()
{
    forms::MsgBox((m_source == 1 ? QStringLiteral("Complete path to current slide show folder:")
                                 : QStringLiteral("Complete path to source file(s) folder:")) +
                      MainModule::CrLf2 + lblSourcePath->text(),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

void frmSlideCopyImages::CmdExplore_Click()
{
    if (forms::isBusy())
        return;
    // The file manager opens at the folder chosen as destination, not at the source.
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::FileManager, {Dir1->path()});
    if (!started.ok())
        forms::MsgBox(QStringLiteral("Unable to start Windows Explorer to show the selected "
                                     "folder.") +
                          MainModule::CrLf2 + started.errorText + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
}

void frmSlideCopyImages::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmSlideCopyImages::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmSlideCopyImages::reject()
{
    CmdCancel_Click();
}

// Runs on each close of the dialog and keeps the folder the lists stand on. The event is accepted
// here without QDialog::closeEvent, which would call reject and unload once more.
void frmSlideCopyImages::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_kit->keepCurrentFolder();
    event->accept();
}

// Works in phases: gather the entries, check them, ask, then transfer. Until the question is
// answered with Yes, every way out leaves the dialog open, puts the pointer back and changes no
// file. After that the dialog is hidden and the run ends through endRun, or by a bare return if
// the form no longer stands.
void frmSlideCopyImages::CmdCopy_Click()
{
    if (!m_editor || forms::isBusy())
        return;
    SlideLoadFrm &editor = *m_editor;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Fixed for the whole run. The test of m_source keeps a View List selection from ever being
    // moved.
    const bool move = moving() && m_source == 0;
    const QString verb = move ? QStringLiteral("move") : QStringLiteral("copy");
    const QString destination = withBackslash(Dir1->path());
    // The upper-cased form is for messages and for the comparison below; files are written with
    // the spelling in destination.
    const QString shownDestination = destination.toUpper();
    const QString title = runTitle();
    const auto notice = [&title](const QString &text, int icon) {
        forms::MsgBox(text, forms::vbOKOnly | icon, title);
    };

    // The entries are taken once: the lists change while files move.
    QList<Entry> entries;
    QString named;
    if (m_source == 0) {
        const QString sourceFolder = withBackslash(editor.Dir1->path());
        // One check is enough here because all files of this list share a folder. View List slides
        // may come from several folders, so the loop below compares them file by file.
        if (sourceFolder.toUpper() == shownDestination) {
            notice(QStringLiteral("The source and destination paths are the same, no need to ") +
                       verb + QStringLiteral(" images to selected destination..."),
                   forms::vbInformation);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        for (int i = 0; i < editor.File1->listCount(); ++i) {
            if (editor.File1->selected(i))
                entries.push_back({i, editor.File1->list(i), sourceFolder});
        }
        // Only the question for a single file shows this name, and then the last entry is also the
        // first.
        if (!entries.isEmpty())
            named = entries.last().name;
    } else {
        const QString show = editor.lblFilename->text();
        const QString showFolder = SlideEditorRules::showFolder(show);
        bool unresolved = false;
        for (int i = 0; i < editor.ListView->count(); ++i) {
            if (!editor.ListView->item(i)->isSelected())
                continue;
            const QString line = editor.ListView->item(i)->text();
            // A colon means a full path: "C:\PICS\A.JPG" splits into the folder "C:\PICS\" and the
            // name "A.JPG". A relative line such as "SEA\A.JPG" is kept whole as the name, so it
            // lands in "SEA" below the destination.
            if (line.contains(u':')) {
                const QString name = ModuleIO::GetFileNamePart(line);
                entries.push_back({i, name, line.left(line.size() - name.size())});
            } else {
                // Noted here and judged after the loop, so one slide without a known folder stops
                // the whole run before any file is copied.
                unresolved = unresolved || showFolder.isEmpty();
                entries.push_back({i, line, showFolder});
            }
        }
        // A slide named without a drive lies in the show's folder; a show never saved has
        // none, and the process's current folder is no place to read it from.
        if (unresolved) {
            notice(QStringLiteral("The slide show has not been saved, so the folder of the "
                                  "selected slide(s) named without a drive is not known.") +
                       MainModule::CrLf2 +
                       QStringLiteral("Save the slide show and then try again..."),
                   forms::vbExclamation);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        if (!entries.isEmpty())
            named = (entries.last().folder + entries.last().name);
    }
    // With nothing selected there is nothing to ask, and the dialog stays open without a message.
    if (entries.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString count = lblNumSelected->text();
    const QString question =
        count == QStringLiteral("1")
            ? joined({QStringLiteral("OK to ") + verb + QStringLiteral(" the file:"), named,
                      QStringLiteral("...to the following directory?"), shownDestination})
            : joined({QStringLiteral("OK to ") + verb + u' ' + count +
                          QStringLiteral(" files to the following directory?"),
                      shownDestination});
    MainModule::DialogResult = forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion, title);
    if (MainModule::DialogResult != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }

    // Hidden but not unloaded: transferOne still reads the button's caption and the chosen folder
    // from this form.
    hide();
    forms::DoEvents();
    // Kept as soon as the user agrees, so the folder is offered next time even if the run is
    // canceled or fails.
    MainModule::LastCopyToPath = destination;
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    progress.lblMsg->setText(QStringLiteral("Pictavo is preparing to ") + verb +
                             QStringLiteral(" file(s)..."));
    // One step for each entry, whether it is copied, skipped or already in place.
    progress.ProgressBar1->setMaximum(int(entries.size()));
    progress.ProgressBar1->setValue(0);
    progress.show();
    forms::DoEvents();
    // Takes the progress window away while a question is open and brings it back afterwards. The
    // window is looked up each time because it may have been unloaded in between, which would
    // leave the reference above dangling.
    const auto ask = [&title](const QString &text, int style) {
        if (WaitCopyFrm *shown = forms::Form<WaitCopyFrm>::find())
            shown->hide();
        const int answer = forms::MsgBox(text, style, title);
        if (WaitCopyFrm *shown = forms::Form<WaitCopyFrm>::find())
            shown->show();
        forms::DoEvents();
        return answer;
    };

    bool entriesUpdated = false;
    for (const Entry &entry : entries) {
        // A false result leaves at once, without endRun, because endRun works on this form's
        // members.
        if (!forms::DoEvents(*this))
            return;
        // Looked at between files, so a file already being transferred is finished first. Files
        // handled earlier stay where they went.
        if (WaitCopyFrm::cancelled()) {
            forms::Form<WaitCopyFrm>::unload();
            forms::DoEvents();
            forms::MsgBox(QStringLiteral("The ") + verb +
                              QStringLiteral(" file(s) command was canceled..."),
                          forms::vbOKOnly | forms::vbExclamation, title);
            return endRun(entriesUpdated, false, destination);
        }
        if (WaitCopyFrm *shown = forms::Form<WaitCopyFrm>::find()) {
            shown->lblMsg->setText(QStringLiteral("Pictavo is ") + verb +
                                   QStringLiteral("ing the file:") + MainModule::CrLf2 +
                                   entry.name);
        }
        forms::DoEvents();
        // A slide "SEA\A.JPG" of a show in "C:\SHOW\" going to "D:\OUT\" gives "C:\SHOW\SEA\A.JPG"
        // and "D:\OUT\SEA\A.JPG".
        const QString from = entry.folder + entry.name;
        const QString to = destination + entry.name;
        // A slide that already lies at its target is passed over without a question, since it
        // would be copied onto itself. Case is ignored, as in Windows file names.
        const bool sameFolder = from.compare(to, Qt::CaseInsensitive) == 0;
        if (!sameFolder) {
            bool replace = false;
            // Hidden and system files are files all the same: one is never replaced unasked.
            if (!rt::Dir(to, rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty()) {
                MainModule::DialogResult =
                    ask(joined({QStringLiteral("The following file already exists in the "
                                               "destination folder:"),
                                shownDestination + entry.name,
                                QStringLiteral("Replace this file with the one in the source "
                                               "folder?")}),
                        forms::vbYesNoCancel | forms::vbQuestion);
                // Leaves the loop, not the method: the run then closes through the normal call of
                // endRun below. No passes over this file alone and goes on with the next.
                if (MainModule::DialogResult == forms::vbCancel)
                    break;
                replace = MainModule::DialogResult == forms::vbYes;
            } else {
                // Without this line the test below would see the answer given for an earlier file,
                // and a No there would skip this one too.
                MainModule::DialogResult = forms::vbYes;
            }
            if (MainModule::DialogResult == forms::vbYes) {
                bool skipped = false;
                // A false result means the run is over and the user has been told or has chosen
                // it. The message boxes let events run, so the form is tested before endRun uses
                // it.
                if (!transferOne(from, to, replace, skipped)) {
                    if (!forms::stands(*this))
                        return;
                    return endRun(entriesUpdated, false, destination);
                }
                // The show's entries follow a file only when it has really left its old place.
                // After a copy or a skipped move the old path is still good.
                if (move && !skipped && editor.followMovedFile(from, to))
                    entriesUpdated = true;
            }
        }
        if (WaitCopyFrm *shown = forms::Form<WaitCopyFrm>::find()) {
            if (shown->ProgressBar1->value() < shown->ProgressBar1->maximum())
                shown->ProgressBar1->setValue(shown->ProgressBar1->value() + 1);
        }
        forms::DoEvents();
    }
    // The events handled in the last pass may have closed the form, in which case there is nothing
    // left to end.
    if (!forms::stands(*this))
        return;
    endRun(entriesUpdated, true, destination);
}

// Transfers one file and returns whether the run may go on. It sets skipped only when a move could
// not remove its source, so the caller has to pass it in as false.
bool frmSlideCopyImages::transferOne(const QString &from, const QString &to, bool replace,
                                     bool &skipped)
{
    const bool move = moving() && m_source == 0;
    const QString verb = move ? QStringLiteral("move") : QStringLiteral("copy");
    // Has to give the same folder as in CmdCopy_Click, because its length cuts the name out of the
    // target path: "D:\OUT\" has 7 characters, which leaves "SEA\A.JPG" of "D:\OUT\SEA\A.JPG".
    const QString destination = withBackslash(Dir1->path());
    // The three ways below report through this one value, so the tests after them need not know
    // which was taken. CopyFile's last argument means "fail if the target exists", hence the
    // turned-round choice: without a Yes to replacing, a target that has appeared since the check
    // makes the copy fail instead of being overwritten.
    platform::files::MoveResult result;
    if (!makeFoldersFor(destination, to.mid(destination.size()))) {
        result.failed = platform::files::MoveStep::Target;
        // The error code is fetched directly after the failure, before another system call can
        // change it.
        result.error = win::GetLastError();
    } else if (move) {
        result = platform::files::moveFile(from, to, replace);
    } else if (!win::CopyFile(from, to, replace ? win::FALSE_ : win::TRUE_)) {
        // The copy is written beside the target and renamed over it: a failure leaves the
        // target as it was.
        result.failed = platform::files::MoveStep::Copy;
        result.error = win::GetLastError();
    }
    if (move && result.failed == platform::files::MoveStep::DeleteSource) {
        // The file stays in the source folder alone; the user may go on with the others.
        const int answer = [&] {
            if (WaitCopyFrm *shown = forms::Form<WaitCopyFrm>::find())
                shown->hide();
            const int a = forms::MsgBox(joined({QStringLiteral("Error, unable to remove source "
                                                               "file:"),
                                                from,
                                                QStringLiteral("Try to move the remaining files "
                                                               "anyway?")}),
                                        forms::vbYesNo | forms::vbExclamation, runTitle());
            if (WaitCopyFrm *shown = forms::Form<WaitCopyFrm>::find())
                shown->show();
            return a;
        }();
        MainModule::DialogResult = answer;
        // Tells the caller not to point the show at the destination: the source is still there.
        // The description is not carried over either, as this branch returns before that.
        skipped = true;
        // Yes goes on with the next file, while No ends the run without a further message.
        return answer == forms::vbYes;
    }
    if (result.failed != platform::files::MoveStep::None) {
        // The progress window goes before the message appears. No file after this one is tried.
        forms::Form<WaitCopyFrm>::unload();
        forms::DoEvents();
        // The system's error code is turned into a runtime error, whose description closes the
        // message.
        const rt::Error error{rt::errorFromWin(result.error)};
        forms::MsgBox(
            joined({QStringLiteral("Aborting, unable to ") + verb + QStringLiteral(" the file:"),
                    from, ImageTransferDialog::moveFailureText(result),
                    error.description() + QStringLiteral("...")}),
            forms::vbOKOnly | forms::vbCritical, runTitle());
        return false;
    }
    // Reached only when the file has arrived, so a description is never carried to a file that is
    // not there. The flag tells a move from a copy.
    MainModule::CopyFileDescription(from, to, move);
    return true;
}

// Closes a run that has got as far as the files. normalEnd is false after a cancel in the progress
// window or a failed transfer, and then the editor's lists stay where they were.
void frmSlideCopyImages::endRun(bool entriesUpdated, bool normalEnd, const QString &destination)
{
    if (normalEnd) {
        // The bar is filled here because a run left by Cancel in the replace question has not
        // reached its maximum.
        if (WaitCopyFrm *shown = forms::Form<WaitCopyFrm>::find())
            shown->ProgressBar1->setValue(shown->ProgressBar1->maximum());
        forms::DoEvents();
        // The editor's source list shows where the files went.
        if (m_editor) {
            // The first two characters are the drive: "D:\OUT\" gives "D:". The drive is set
            // before the folder that lies on it.
            m_editor->Drive1->setDrive(destination.left(2));
            m_editor->Dir1->setPath(destination);
        }
        forms::DoEvents();
    }
    // Also called after a cancel or failure that has already unloaded the window, so this is the
    // one place that covers the normal end as well.
    forms::Form<WaitCopyFrm>::unload();
    forms::DoEvents();
    // Lines rewritten before a cancel or a failure are rewritten all the same: the show has
    // changed on every way out.
    if (entriesUpdated) {
        // Marked as changed before the message is shown, so the mark is in place while the message
        // box lets events run.
        ModuleSlides::ShowModified = true;
        forms::MsgBox(QStringLiteral("Some of the selected file(s) were in the current slide "
                                     "show, the entries for these slides were updated as a "
                                     "result..."),
                      forms::vbOKOnly | forms::vbInformation, runTitle());
    }
    forms::setMousePointer(forms::vbDefault);
    // The last step, since the form's members must not be used once it is unloaded. The caller in
    // CmdCopy_Click returns right after it.
    forms::unload(*this);
}
