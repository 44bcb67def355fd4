/*
 * Runs a modal-style file search: it builds the dialog's controls from a Design, walks one drive
 * for names that match, and lists the full paths. CmdFind_Click drives the search on the GUI
 * thread; walk() hands control back to the event loop between steps, so the other handlers run
 * nested inside it. Those handlers coordinate through Searching, SearchCancelled and
 * m_findOnStack, and a cancel or close during a search only sets a flag that the walk reads.
 * FoundPaths and FoundCount collect the matches, and the list is filled after the walk ends. A
 * derived dialog supplies the file masks, the name test, the deletion rules and the Open command
 * through virtual methods.
 */
#include "FileSearchDialog.h"

#include "CancelFlag.h"
#include "Files.h"

#include "Application.h"
#include "Controls.h"
#include "DriveListBox.h"
#include "FolderDialogKit.h"
#include "FolderWalk.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

namespace {

constexpr int programIcon = 101;
constexpr int searchIcon = 107;
constexpr int helpBitmap = 109;
constexpr int deleteKey = 46;
// The inner size is in twips, 1440 to the inch: at 96 dpi a pixel is 15 twips, so 6690 by 5460
// comes to 446 by 364 pixels.
constexpr int innerWidth = 6690;
constexpr int innerHeight = 5460;

QString countText(qint32 count)
{
    return rt::Format(count, QStringLiteral("###,###"));
}

// "Find" between two double quotes, as the prompts and tips quote the button.
const QString QuotedFind = QStringLiteral("\"Find\"");

} // namespace

// Every text comes from the Design argument, since a base constructor cannot reach a derived
// class's overrides. The signals are connected last, after all the controls that their handlers
// use exist.
FileSearchDialog::FileSearchDialog(const Design &design) : m_design(design)
{
    // CustomizeWindowHint turns off the default title bar hints, so only the title and the close
    // button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(design.caption);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    forms::setHelpContextId(*this, design.helpTopic);

    Image1 = forms::label(*this, "Image1", QString(), {120, 120, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(searchIcon, rt::vbResIcon));
    Image1->setToolTip(design.caption);
    Label4 = forms::label(*this, "Label4", design.label4, {720, 120, 5900, 255});
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(100);
    txtSearch->setToolTip(design.searchTip);
    forms::moveInTwips(*txtSearch, 720, 405, 3900, 315);
    CmdFind = forms::button(*this, "CmdFind", QStringLiteral("&Find File(s)"),
                            {4740, 375, 1815, 375}, design.findTip);
    // As the default button, Find also answers the Enter key pressed in the search box.
    CmdFind->setDefault(true);
    Label2 = forms::label(*this, "Label2", QStringLiteral("Select drive to search:"),
                          {720, 840, 2000, 255});
    Drive1 = new forms::DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    forms::moveInTwips(*Drive1, 720, 1110, 3900, 315);
    // Without mediaChecks both pointers stay null, so any code that uses these boxes must test
    // them first, as setSearchControlsEnabled does.
    if (design.mediaChecks) {
        CheckMovies = forms::checkBox(*this, "CheckMovies", QStringLiteral("Find &movies also."),
                                      {4740, 840, 1900, 255});
        CheckSounds = forms::checkBox(*this, "CheckSounds", QStringLiteral("Find &sounds also."),
                                      {4740, 1110, 1900, 255});
    }
    Label1 =
        forms::label(*this, "Label1", QStringLiteral("File(s) Found:"), {120, 1560, 2000, 255});
    ListFiles = forms::listBox(*this, "ListFiles", {120, 1830, 6450, 2610});
    PicFound = forms::label(*this, "PicFound", QString(), {120, 4500, 6450, 300});
    PicFound->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 4950, 495, 375},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpBitmap, "help-contents",
                                      QStringLiteral("Help"));
    CmdOpen = forms::button(*this, "CmdOpen", QStringLiteral("&Open"), {3360, 4950, 1500, 375},
                            QStringLiteral("Click here to open the selected file."));
    CmdCancel = forms::button(*this, "CmdCancel", QString(), {4980, 4950, 1500, 375});
    QFont bold = CmdCancel->font();
    bold.setBold(true);
    CmdCancel->setFont(bold);
    setIdleButton();

    connect(CmdFind, &QPushButton::clicked, this, &FileSearchDialog::CmdFind_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FileSearchDialog::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &FileSearchDialog::CmdHelp_Click);
    // CmdOpen_Click is virtual, so the button and a double click in the list both reach the
    // derived dialog's own command.
    connect(CmdOpen, &QPushButton::clicked, this, [this] { CmdOpen_Click(); });
    connect(ListFiles, &forms::ListBox::DblClick, this, [this] { CmdOpen_Click(); });
    connect(ListFiles, &forms::ListBox::KeyDown, this, &FileSearchDialog::ListFiles_KeyDown);
    connect(ListFiles, &forms::ListBox::MouseDown, this, &FileSearchDialog::ListFiles_MouseDown);
    connect(Drive1, &forms::DriveListBox::Change, this, &FileSearchDialog::Drive1_Change);
    connect(txtSearch, &QLineEdit::textChanged, this, &FileSearchDialog::txtSearch_Change);
}

FileSearchDialog::~FileSearchDialog() = default;

QString FileSearchDialog::boxTitle() const
{
    return QStringLiteral("Pictavo - [") + m_design.caption + u']';
}

// Resets the search flags, then makes the drive current and shows it in the list. What is shown is
// read back from the current folder: "D:\Shows" gives "D:".
void FileSearchDialog::startOnDrive(const QString &drive)
{
    Searching = false;
    SearchCancelled = false;
    // While this is set Drive1_Change returns at once; otherwise setDrive could start its drive
    // change, event processing and focus move in the middle of the setup.
    m_inDriveChange = true;
    if (!rt::ChDrive(drive).failed())
        Drive1->setDrive(rt::CurDir().left(2));
    m_inDriveChange = false;
    txtSearch->setText(QStringLiteral("*"));
    txtSearch->selectAll();
    // Called explicitly because setText emits textChanged only when the text differs: a box that
    // already held "*" would leave the old status standing.
    showPrompt();
}

QString FileSearchDialog::status() const
{
    return PicFound->text();
}

void FileSearchDialog::setStatus(const QString &text)
{
    PicFound->setText(text);
}

void FileSearchDialog::showPrompt()
{
    setStatus(QStringLiteral("Enter part of a filename and then press the ") + QuotedFind +
              QStringLiteral(" button..."));
}

QString FileSearchDialog::driveEntry() const
{
    return Drive1->drive();
}

void FileSearchDialog::notice(const QString &text, int style, const QString &title)
{
    forms::MsgBox(text, style, title);
}

void FileSearchDialog::setIdleButton()
{
    CmdCancel->setText(QStringLiteral("&Close"));
    CmdCancel->setToolTip(QStringLiteral("Click here to close this dialog."));
}

// CmdCancel is left out on purpose of the list's users: it has to stay usable while a search runs.
// The two check boxes may be null, hence the test.
void FileSearchDialog::setSearchControlsEnabled(bool on)
{
    for (QWidget *control : std::initializer_list<QWidget *>{CmdFind, CmdOpen, ListFiles, Drive1,
                                                             txtSearch, CheckMovies, CheckSounds}) {
        if (control)
            control->setEnabled(on);
    }
}

// Checks the entered text, runs the walk, then fills the list and reports the total. m_findOnStack
// covers the whole call, while Searching covers only the part from the walk to the final status;
// the other handlers tell the two phases apart by them.
void FileSearchDialog::CmdFind_Click()
{
    // The event processing below can deliver another Find click while this one is still on the
    // stack; m_findOnStack turns it away even before Searching is set.
    if (forms::isBusy() || Searching || m_findOnStack)
        return;
    // Events run from here on: the window must not close under the command.
    m_findOnStack = true;
    // Clears the flag on every return path, the early exits included; if it stayed set, the dialog
    // could neither search again nor close.
    const auto leaving = qScopeGuard([this] { m_findOnStack = false; });
    CmdCancel->setText(QStringLiteral("&Cancel"));
    CmdCancel->setToolTip(m_design.searchingTip);
    forms::DoEvents();
    ListFiles->clear();
    setStatus(m_design.searching);
    forms::DoEvents();

    txtSearch->setText(txtSearch->text().trimmed());
    QString text = txtSearch->text();
    // The early exits put the idle caption back: the button closes the dialog then.
    const auto endEarly = [this] {
        setIdleButton();
        showPrompt();
    };
    // An empty box means every file, but only after a Yes. The "*" put in here is stripped again
    // below, so the walk then gets an empty pattern.
    if (text.isEmpty()) {
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("Nothing was entered...") + MainModule::CrLf2 +
                              QStringLiteral("Find ALL ") + m_design.kindOfAll +
                              QStringLiteral(" on ") + driveEntry() + u'?',
                          forms::vbYesNo | forms::vbQuestion, boxTitle());
        if (MainModule::DialogResult != forms::vbYes) {
            endEarly();
            txtSearch->setFocus();
            return;
        }
        txtSearch->setText(QStringLiteral("*"));
        txtSearch->setSelection(0, 1);
    }
    // The colon is tested before the backslash, and only the first offending character is reported
    // and selected: "a:b" selects one character at position 1, ready to be typed over.
    for (const auto &[refused, message] :
         {std::pair{u':',
                    QStringLiteral("You may not use a colon (:) in the file pattern to find...")},
          std::pair{u'\\', QStringLiteral("You may not use a backslash (\\) in the file pattern to "
                                          "find...")}}) {
        const qsizetype at = txtSearch->text().indexOf(QChar(refused));
        if (at >= 0) {
            notice(message, forms::vbOKOnly | forms::vbInformation, boxTitle());
            endEarly();
            txtSearch->setSelection(int(at), 1);
            txtSearch->setFocus();
            return;
        }
    }
    // The wildcards are dropped rather than interpreted, since the text is matched as a part of
    // the name: "*beach?.jpg" becomes "beach.jpg".
    text = txtSearch->text();
    text.remove(u'*');
    text.remove(u'?');
    txtSearch->setText(text);

    setCursor(Qt::BusyCursor);
    forms::DoEvents();
    // From here on txtSearch_Change leaves the status line alone. SearchCancelled is not cleared
    // at this point, so a Cancel pressed during the event processing above still reaches the walk.
    Searching = true;
    setSearchControlsEnabled(false);
    FoundCount = 0;
    FoundPaths.clear();
    // The root is built from the first two characters of the drive entry: one that starts with
    // "c:" gives "C:\". The pattern is upper-cased because nameMatches expects it so.
    walk(driveEntry().left(2).toUpper() + u'\\', text.toUpper());

    // Sorted as the list control sorts its entries: without regard to case.
    QStringList listed(FoundPaths.begin(), FoundPaths.end());
    std::stable_sort(listed.begin(), listed.end(), [](const QString &a, const QString &b) {
        return platform::files::compareWithoutCase(a, b) < 0;
    });
    // Hidden while it is filled, so that a long result is not repainted as entries go in.
    ListFiles->hide();
    ListFiles->addItems(listed);
    ListFiles->show();
    forms::DoEvents();

    // This has to come before setFocus below, because a disabled text box cannot take the focus.
    setSearchControlsEnabled(true);
    // Searching is still true, so this change of text does not bring the prompt back over the
    // status.
    if (txtSearch->text().isEmpty())
        txtSearch->setText(QStringLiteral("*"));
    txtSearch->selectAll();
    txtSearch->setFocus();
    const QString unread =
        m_skipped == 0 ? QString()
                       : QStringLiteral("  (") + rt::Format(m_skipped, QStringLiteral("###,##0")) +
                             QStringLiteral(" folder(s) could not be read and were skipped)");
    // This status stands while the message box is open; the lines after it replace it.
    if (ListFiles->listCount() == 0) {
        const QString none =
            QStringLiteral("Unable to find filenames matching the specified file pattern...");
        setStatus(none);
        forms::DoEvents();
        notice(none + (unread.isEmpty() ? QString() : MainModule::CrLf2 + unread.trimmed()),
               forms::vbOKOnly | forms::vbInformation, boxTitle());
    }
    // After a cancel the paths found so far remain listed; only the status text differs.
    if (SearchCancelled)
        setStatus(m_design.caption + QStringLiteral(" was canceled..."));
    else
        setStatus(QStringLiteral("Found a total of: ") + countText(FoundCount) + u' ' +
                  m_design.foundWord + QStringLiteral(" on ") + driveEntry() + unread);
    forms::DoEvents();
    if (ListFiles->listCount() > 0) {
        ListFiles->setListIndex(0);
        ListFiles->setToolTip(ListFiles->list(0));
    }
    Searching = false;
    SearchCancelled = false;
    // CmdCancel_Click leaves the button disabled once it has stopped a search, so it is enabled
    // again here before it turns back into Close.
    CmdCancel->setEnabled(true);
    setIdleButton();
    unsetCursor();
}

// Feeds every matching file below root into FoundPaths and FoundCount. The callbacks capture
// locals by reference, which holds because walker.walk runs to its end before this method returns.
void FileSearchDialog::walk(const QString &root, const QString &pattern)
{
    FolderWalk::Walker walker(FolderWalk::masksOf(searchPattern()));
    FolderWalk::Breather breather;
    // Breathing comes before the test, so a Cancel click handled in that moment is seen by the
    // same call.
    walker.stopped = [&] {
        breather.breathe();
        // The program's end (a signal's request waits while the search runs) cancels the search
        // as Cancel does.
        return forms::CancelFlag(SearchCancelled).raised();
    };
    const QString foundPrefix = QStringLiteral("Found: ");
    const QString foundSuffix = u' ' + m_design.foundWord + QStringLiteral("...");
    walker.onFile = [&](const QString &folder, const QString &name) {
        if (!nameMatches(name, pattern))
            return;
        // The cap limits the kept paths, not the count: 200005 matches leave 200001 paths to list
        // while the status reports 200005.
        if (FoundCount < MaxFoundPaths)
            FoundPaths.push_back(folder + name);
        ++FoundCount;
        // The count is drawn only when events run; the search sets the total at its end.
        if (breather.due())
            setStatus(foundPrefix + countText(FoundCount) + foundSuffix);
    };
    walker.walk(root);
    m_skipped = walker.skipped();
}

// Serves as both Cancel and Close. During the walk it raises the flag and stays disabled until
// CmdFind_Click enables it; while Find is still checking its input it raises the flag and is
// enabled again; with no Find running it unloads the dialog.
void FileSearchDialog::CmdCancel_Click()
{
    CmdCancel->setEnabled(false);
    SearchCancelled = true;
    forms::DoEvents();
    // When this click arrived through Find's own event processing, Find is suspended below it on
    // the stack and goes on only after this returns, so unloading here would destroy the window
    // under it.
    if (Searching || m_findOnStack) {
        CmdCancel->setEnabled(!Searching);
        return;
    }
    forms::unload(*this);
}

// QDialog calls this for the Escape key; routing it through CmdCancel_Click makes Escape stop a
// running search instead of hiding the dialog under it.
void FileSearchDialog::reject()
{
    CmdCancel_Click();
}

// While Find is on the stack the close is refused. During the walk it also counts as a cancel;
// before the walk it is merely ignored, and the user has to close again later.
void FileSearchDialog::closeEvent(QCloseEvent *event)
{
    if (Searching || m_findOnStack) {
        SearchCancelled = Searching;
        event->ignore();
        forms::DoEvents();
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // For a visible dialog the base class calls reject(), so this path also passes through
    // CmdCancel_Click.
    QDialog::closeEvent(event);
}

void FileSearchDialog::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(m_design.helpTopic);
}

// Makes the chosen drive current, falling back to the program's own drive when that fails: a
// program path starting with "C" gives "C:\".
void FileSearchDialog::Drive1_Change()
{
    if (m_inDriveChange)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (rt::ChDrive(Drive1->drive().left(2)).failed()) {
        forms::MsgBox(QStringLiteral("The selected drive is currently not available..."),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Pictavo"));
        // Setting the list runs this handler once more, for the program's drive.
        Drive1->setDrive(MainModule::AppPath.left(1) + QStringLiteral(":\\"));
    }
    forms::DoEvents();
    showPrompt();
    forms::DoEvents();
    txtSearch->selectAll();
    txtSearch->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

// The prompt returns as soon as the user edits the text, replacing the last result; during a
// search the status belongs to the running count.
void FileSearchDialog::txtSearch_Change()
{
    if (!forms::isBusy() && !Searching)
        showPrompt();
}

// Shows the selected row's full path as the list's tip.
void FileSearchDialog::ListFiles_MouseDown(int, int, double, double)
{
    const int index = ListFiles->listIndex();
    if (index >= 0 && !ListFiles->list(index).isEmpty())
        ListFiles->setToolTip(ListFiles->list(index));
}

// Deletes the selected file after the derived dialog has had its chance to refuse, then keeps
// list, selection, count and tip in step.
void FileSearchDialog::ListFiles_KeyDown(int keyCode, int)
{
    if (keyCode != deleteKey)
        return;
    const int index = ListFiles->listIndex();
    if (ListFiles->listCount() == 0 || index < 0) {
        forms::MsgBox(QStringLiteral("Unable to delete file by pressing the delete key, nothing "
                                     "is selected in the file list..."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    const QString path = ListFiles->list(index);
    if (refuseDeletion(path)) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    ModuleIO::DeleteFileOrRecycle(path, true);
    // Runs while the row is still in the list; the path is a copy, so it stays valid after the row
    // is removed.
    afterDeletion(path);
    ListFiles->removeItem(index);
    // Selects the row that moved up into the gap, or the new last one: deleting row 4 of five
    // leaves four rows, and min(4, 3) selects row 3.
    if (ListFiles->listCount() > 0)
        ListFiles->setListIndex(std::min(index, ListFiles->listCount() - 1));
    // The total is lowered by one rather than taken from the list, because it may exceed the
    // number of rows once a search has passed MaxFoundPaths.
    --FoundCount;
    setStatus(QStringLiteral("Found a total of: ") + countText(FoundCount) + u' ' +
              m_design.deletedWord + QStringLiteral(" on ") + driveEntry());
    if (ListFiles->listIndex() >= 0)
        ListFiles->setToolTip(ListFiles->list(ListFiles->listIndex()));
    forms::DoEvents();
}
