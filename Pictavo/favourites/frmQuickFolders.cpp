/*
 * Builds and runs a dialog that edits twelve pairs of name and folder in its own controls, apart
 * from the shared arrays QuickFolderName and QuickFolderPath. The constructor creates the controls
 * and ends in Form_Load, which copies the arrays in; CmdOK_Click is the one place here that copies
 * them back and saves them. Control arrays and shared arrays are indexed by the same slot number,
 * 1 to 12. Two shared variables carry a browse: QuickFolderSlot asks this dialog to start one, and
 * BrowseQuickSlot is set here before frmBrowseQuick opens.
 */
#include "frmQuickFolders.h"

#include "Controls.h"
#include "Drives.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleQuickFolders.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "Twips.h"
#include "frmBrowseQuick.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
// Sizes and positions are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel,
// so 7560 by 6420 is 504 by 428 pixels.
constexpr int innerWidth = 7560;
constexpr int innerHeight = 6420;
// Tied to the three pages of the tab control (12 slots / 4) and to their fixed captions: changing
// it means changing the page count, the captions and nameCaptions as well.
constexpr int slotsPerPage = 4;

const QString Title = QStringLiteral("Pictavo");

// The access key of each slot's label moves along the word, so that the four of a page differ.
const char *const nameCaptions[slotsPerPage] = {
    "Shortcut &Name:", "Shortcut N&ame:", "Shortcut Na&me:", "Shortcut Nam&e:"};

// A folder of a slot is still there: a directory search that includes folders finds it. A
// folder on a removable drive without its disk cannot be looked at, so it is not taken for a
// missing one.
enum class FolderState { There, Missing, DiskOut };

// The search comes first, so the drive is looked at only for a folder that was not found. The
// first character of the path is taken as the drive letter; the empty check keeps at(0) from
// reading past the end. A drive that is neither removable nor a CD-ROM gives Missing even when it
// is not ready.
FolderState folderState(const QString &path)
{
    if (!rt::Dir(path, rt::vbDirectory).isEmpty())
        return FolderState::There;
    const platform::Drive *drive =
        path.isEmpty() ? nullptr : platform::drives::find(path.at(0).toUpper());
    if (drive && !platform::drives::isReady(drive->letter) &&
        (drive->type == win::DRIVE_REMOVABLE || drive->type == win::DRIVE_CDROM))
        return FolderState::DiskOut;
    return FolderState::Missing;
}

} // namespace

frmQuickFolders::frmQuickFolders()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select Quick Folders"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    Image1 = forms::label(*this, "Image1", QString(), {120, 120, 480, 480});
    Image1->setPixmap(ResPictures::windowIcon(programIcon).pixmap(32, 32));
    Image1->setToolTip(QStringLiteral("Select Quick Folders"));
    lblMsg = forms::label(*this, "lblMsg",
                          QStringLiteral("Specify up to 12 frequently used folders for quick "
                                         "access. When browsing for files, right-click the "
                                         "\"Favorite Folder\" button to show your current "
                                         "\"Quick Folders\" list."),
                          {720, 90, 6720, 615});
    lblMsg->setWordWrap(true);

    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4860, 5880, 1215, 375},
                      QStringLiteral("Cancel all changes to Quick Folders."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {6225, 5880, 1215, 375},
                          QStringLiteral("Click here to save changes to your Quick Folders."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);

    SSTab1 = new forms::TabControl(this, 3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 780, 7320, 4980);
    SSTab1->setTabCaption(0, QStringLiteral("Folders &1 to 4"));
    SSTab1->setTabCaption(1, QStringLiteral("Folders &5 to 8"));
    SSTab1->setTabCaption(2, QStringLiteral("Folders &9 to 12"));

    QWidget *previous = CmdOK;
    // setTabOrder puts its second widget after its first, so the chain has to be built from front
    // to back: Cancel, OK, the tab control, then name, clear and browse of each slot, and last the
    // buttons at the lower left. `previous` carries the end of the chain from one slot to the
    // next.
    setTabOrder(CmdCancel, CmdOK);
    setTabOrder(CmdOK, SSTab1);
    previous = SSTab1;
    const int firstTop = SSTab1->tabHeight() + 90;
    for (int slot = 1; slot <= Slots; ++slot) {
        // Slots count from 1, pages and rows from 0. Slot 7 gives 6 % 4 = 2 and 6 / 4 = 1: the
        // third frame on the second page.
        const int onPage = (slot - 1) % slotsPerPage;
        QWidget &page = *SSTab1->page((slot - 1) / slotsPerPage);
        QGroupBox *frame = new QGroupBox(QStringLiteral("Quick Folder %1:").arg(slot), &page);
        frame->setObjectName(QStringLiteral("Frame%1").arg(slot));
        QFont frameFont = frame->font();
        frameFont.setBold(true);
        frame->setFont(frameFont);
        frame->setStyleSheet(QStringLiteral("QGroupBox { color: #404040; }"));
        // Frames are 1080 high and start 1140 apart, which leaves a gap of 60 between them; four
        // take 3 * 1140 + 1080 = 4500.
        forms::moveInTwips(*frame, 120, firstTop + onPage * 1140, 7080, 1080);
        Frame[std::size_t(slot)] = frame;

        QLabel *caption = forms::label(*frame, nullptr, QString::fromLatin1(nameCaptions[onPage]),
                                       {150, 300, 1260, 255});
        // Child widgets inherit the bold font of the frame, so the caption's font is copied with
        // bold turned off and given to the name, browse and path controls too.
        QFont plain = caption->font();
        plain.setBold(false);
        caption->setFont(plain);
        auto *name = new QLineEdit(frame);
        name->setObjectName(QStringLiteral("txtName%1").arg(slot));
        name->setFont(plain);
        name->setMaxLength(NameLength);
        name->setToolTip(QStringLiteral("Enter a name for this Quick Folder.  (40 characters "
                                        "max.)"));
        forms::moveInTwips(*name, 1440, 255, 3780, 315);
        forms::refuseTyped(*name, QStringLiteral("\""));
        caption->setBuddy(name);
        txtName[std::size_t(slot)] = name;

        // The text behind qPrintable lives only until the end of the full statement, so it has to
        // stay inside the call; a pointer kept from it would dangle.
        auto *clear = forms::button(*frame, qPrintable(QStringLiteral("CmdClear%1").arg(slot)),
                                    QString(), {5280, 255, 315, 315},
                                    QStringLiteral("Clear quick folder %1.").arg(slot));
        FolderDialogKit::setButtonPicture(*clear, 0, "edit-delete", QStringLiteral("X"));
        CmdClear[std::size_t(slot)] = clear;

        auto *browse =
            forms::button(*frame, qPrintable(QStringLiteral("CmdBrowse%1").arg(slot)),
                          QStringLiteral("Browse"), {5700, 255, 1260, 690},
                          QStringLiteral("Click here to select quick folder %1.").arg(slot));
        browse->setFont(plain);
        browse->setIcon(QIcon::fromTheme(QStringLiteral("folder-open")));
        CmdBrowse[std::size_t(slot)] = browse;

        forms::Label *path = forms::label(*frame, qPrintable(QStringLiteral("lblPath%1").arg(slot)),
                                          QString(), {150, 660, 5445, 285});
        path->setFont(plain);
        path->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Without this the label would not paint the grey Window colour set in the palette below.
        path->setAutoFillBackground(true);
        QPalette palette = path->palette();
        palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        palette.setColor(QPalette::WindowText, Qt::black);
        path->setPalette(palette);
        path->setCursor(Qt::PointingHandCursor);
        path->setToolTip(QStringLiteral("Click the \"Browse\" button to change path."));
        lblPath[std::size_t(slot)] = path;

        setTabOrder(previous, name);
        setTabOrder(name, clear);
        setTabOrder(clear, browse);
        previous = browse;

        // `slot` is captured by value, because the loop variable changes and is gone by the time a
        // click arrives. The path label opens the same browse as the button.
        connect(clear, &QPushButton::clicked, this, [this, slot] { CmdClear_Click(slot); });
        connect(browse, &QPushButton::clicked, this, [this, slot] { CmdBrowse_Click(slot); });
        connect(path, &forms::Label::Click, this, [this, slot] { CmdBrowse_Click(slot); });
    }

    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 5880, 495, 375},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents", QStringLiteral("?"));
    CmdVerify =
        forms::button(*this, "CmdVerify", QStringLiteral("&Verify All"), {735, 5880, 1215, 375},
                      QStringLiteral("Verify all of the Quick Folder paths."));
    CmdClearAll =
        forms::button(*this, "CmdClearAll", QStringLiteral("Clea&r All"), {2070, 5880, 1215, 375},
                      QStringLiteral("Clear all of your Quick Folder settings."));
    setTabOrder(previous, CmdHelp);
    setTabOrder(CmdHelp, CmdVerify);
    setTabOrder(CmdVerify, CmdClearAll);

    connect(CmdOK, &QPushButton::clicked, this, &frmQuickFolders::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmQuickFolders::CmdCancel_Click);
    connect(CmdVerify, &QPushButton::clicked, this, &frmQuickFolders::CmdVerify_Click);
    connect(CmdClearAll, &QPushButton::clicked, this, &frmQuickFolders::CmdClearAll_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmQuickFolders::CmdHelp_Click);

    // Has to come last: it writes to the tab control, the name and path arrays and the Cancel
    // button made above.
    Form_Load();
}

frmQuickFolders::~frmQuickFolders() = default;

// A shorter path comes back whole: "C:\Photos" has 9 characters and stays as it is. A longer one
// loses its end, which is where the folder's own name stands.
QString frmQuickFolders::nameOf(const QString &path)
{
    return path.left(NameLength);
}

// Reads the shared arrays, not the settings file, so the dialog shows what the program is using
// now, including changes whose saving failed.
void frmQuickFolders::Form_Load()
{
    using namespace MainModule;
    SSTab1->setTab(0);
    for (int slot = 1; slot <= Slots; ++slot) {
        // A stored name may be longer than the dialog allows, so it is cut to the same 40
        // characters as a typed one.
        txtName[std::size_t(slot)]->setText(QuickFolderName[std::size_t(slot)].left(NameLength));
        lblPath[std::size_t(slot)]->setText(QuickFolderPath[std::size_t(slot)]);
        txtName[std::size_t(slot)]->selectAll();
    }
    CmdCancel->setFocus();
}

// Showing and activating the window each queue a Form_Activate, so it may run more than once for
// one opening and must bear repetition. The queued call runs from the event loop after this
// handler has returned, by which time the dialog may be hidden or gone; hence the guarded pointer
// and the visibility check.
bool frmQuickFolders::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        // The browse the quick toolbar asked for waits until the dialog stands on screen.
        QPointer<frmQuickFolders> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->isVisible())
                    self->Form_Activate();
            },
            Qt::QueuedConnection);
    }
    return QDialog::event(event);
}

void frmQuickFolders::Form_Activate()
{
    using namespace MainModule;
    if (QuickFolderSlot >= 1 && QuickFolderSlot <= Slots) {
        const int slot = QuickFolderSlot;
        // Cleared before the browse starts: the browse dialog is modal, and this window is
        // activated again around it, so a slot still set would start a second browse.
        QuickFolderSlot = 0;
        CmdBrowse_Click(slot);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Runs the browse dialog for one slot. showModal takes no slot, so the number travels in
// BrowseQuickSlot, which has to be set before the call. Control returns here once the modal dialog
// has ended.
void frmQuickFolders::CmdBrowse_Click(int slot)
{
    if (slot < 1 || slot > Slots)
        return;
    MainModule::BrowseQuickSlot = qint16(slot);
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::Form<frmBrowseQuick>::showModal();
    // The focus goes to the name with its text selected, so that typing replaces it.
    if (QLineEdit *name = txtName[std::size_t(slot)]) {
        name->setFocus();
        name->selectAll();
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Name and folder are emptied together: a name left without its folder would be refused by
// CmdOK_Click.
void frmQuickFolders::CmdClear_Click(int slot)
{
    if (slot < 1 || slot > Slots)
        return;
    txtName[std::size_t(slot)]->clear();
    lblPath[std::size_t(slot)]->clear();
    txtName[std::size_t(slot)]->setFocus();
}

void frmQuickFolders::CmdClearAll_Click()
{
    // Touches the controls only. The shared arrays keep their entries until OK, so Cancel still
    // drops this.
    for (int slot = 1; slot <= Slots; ++slot) {
        txtName[std::size_t(slot)]->clear();
        lblPath[std::size_t(slot)]->clear();
    }
    SSTab1->setTab(0);
}

void frmQuickFolders::CmdVerify_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Starts at index 1 because element 0 is never filled and holds a null pointer, which the
    // lambda would dereference.
    const bool any = std::any_of(lblPath.begin() + 1, lblPath.end(),
                                 [](const forms::Label *path) { return !path->text().isEmpty(); });
    if (!any) {
        forms::MsgBox(QStringLiteral("There is nothing to verify, no Quick Folders have been "
                                     "specified..."),
                      forms::vbInformation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    int missing = 0;
    for (int slot = 1; slot <= Slots; ++slot) {
        const QString path = lblPath[std::size_t(slot)]->text();
        // Empty slots are skipped, and both There and DiskOut keep their entry; only Missing goes
        // on to be counted and emptied.
        if (path.isEmpty() || folderState(path) != FolderState::Missing)
            continue;
        ++missing;
        // The slot is emptied in place and later slots do not move up: if folder 3 is gone, slot 4
        // stays slot 4. As with the clear buttons, nothing is stored before OK.
        lblPath[std::size_t(slot)]->clear();
        txtName[std::size_t(slot)]->clear();
    }
    QString text;
    // The last branch needs all twelve slots filled and all twelve folders gone. With 12 filled
    // and 3 gone the third branch reports "3 paths were specified".
    if (missing == 0)
        text = QStringLiteral("All of the specified paths still exist, no problems were found...");
    else if (missing == 1)
        text = QStringLiteral("One path was specified that no longer exists, it has been removed "
                              "from your Quick Folders list...");
    else if (missing < Slots)
        text = QString::number(missing) +
               QStringLiteral(" paths were specified that no longer exist, they have been "
                              "removed from your Quick Folders list...");
    else
        text = QStringLiteral("All 12 paths that were specified no longer exist, your Quick "
                              "Folders list has been cleared...");
    forms::MsgBox(text, forms::vbInformation, Title);
    forms::setMousePointer(forms::vbDefault);
}

void frmQuickFolders::CmdOK_Click()
{
    using namespace MainModule;
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Every slot is checked before any is stored. If slot 5 has a name but no folder, the dialog
    // stays open and the shared arrays are untouched, slots 1 to 4 included.
    for (int slot = 1; slot <= Slots; ++slot) {
        if (!txtName[std::size_t(slot)]->text().isEmpty() &&
            lblPath[std::size_t(slot)]->text().isEmpty()) {
            forms::MsgBox(QStringLiteral("A shortcut name for \"Quick Folder %1\" was entered but "
                                         "a directory was not selected.")
                                  .arg(slot) +
                              CrLf2 +
                              QStringLiteral("Press the Browse button to select a folder and "
                                             "then try again..."),
                          forms::vbInformation, Title);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    for (int slot = 1; slot <= Slots; ++slot) {
        QLineEdit &name = *txtName[std::size_t(slot)];
        const QString path = lblPath[std::size_t(slot)]->text();
        // After the check above a slot has both parts, a folder alone or nothing. A folder alone
        // gets its name here; an empty slot is stored empty, which erases its old entry.
        if (name.text().isEmpty() && !path.isEmpty())
            name.setText(nameOf(path));
        QuickFolderName[std::size_t(slot)] = name.text();
        QuickFolderPath[std::size_t(slot)] = path;
    }
    UpdateQuickFolderTips();
    forms::DoEvents();
    // The arrays already hold the new values, so a failed write loses nothing until the program
    // ends, and the dialog closes either way. The && stops at the first failure: the paths are not
    // written when the names could not be.
    const bool saved =
        ModuleIO::saveSetting(QuickFolderName) && ModuleIO::saveSetting(QuickFolderPath);
    if (!saved)
        forms::MsgBox(QStringLiteral("Unable to save your Quick Folders in the settings file:") +
                          CrLf2 + ModuleIO::settingsFilePath() + CrLf2 +
                          QStringLiteral("They are used until the program ends..."),
                      forms::vbExclamation, Title);
    forms::unload(*this);
}

void frmQuickFolders::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog calls this for Escape. Sending it through CmdCancel_Click gives the key and the button a
// single way out, by forms::unload.
void frmQuickFolders::reject()
{
    CmdCancel_Click();
}

void frmQuickFolders::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// Accepts the event itself instead of calling QDialog::closeEvent, which would call reject and so
// lead into CmdCancel_Click while the window is already closing.
void frmQuickFolders::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
