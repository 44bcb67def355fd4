// Paging, keys, hot-spot messages, the mouse on the grid and drops on the thumbnail browser.

#include "frmThumbnail.h"

#include "FileDrop.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "MainModuleState.h"
#include "MainModuleThumbnails.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "RuntimeNumber.h"
#include "Timer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <array>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString BrowserTitle = QStringLiteral("Pictavo - [Thumbnail Browser]");

void tell(const QString &text, const QString &title = Title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title);
}

} // namespace

// The text of the count label serves as the state: emptyWindow writes "0" there, and the paging
// commands test it through this method. Changing how zero is displayed would break them.
bool frmThumbnail::windowEmpty() const
{
    return lblNumFiles->text() == u"0";
}

// Draws the page that begins at the zero-based list index start. Events are processed once before
// drawing, so the pointer change can take effect, and once after it, before the pointer returns to
// normal.
void frmThumbnail::page(int start)
{
    forms::setMousePointer(forms::vbArrowHourglass);
    forms::DoEvents();
    ShowThumbnails(start);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Common path of the four paging buttons. Each passes a function that computes the new start index
// from the current place, so the guards and the drawing exist only once. Nothing happens on an
// empty window or while a page is still loading.
void frmThumbnail::pageBy(int (*startOf)(const PagePlace &))
{
    if (windowEmpty() || m_pageLoading)
        return;
    // When all files fit on one page there is nowhere to move: with 9 files and 9 per page the
    // message appears, with 10 files paging goes ahead.
    if (ThumbFileCount <= ThumbsPerPage) {
        tell(QStringLiteral("There are no more thumbnail files to show..."));
        return;
    }
    // The function gets a snapshot of the position, the page size, the file count and the number
    // of cells in use; it does not read the window itself.
    page(startOf({LastShown, ThumbsPerPage, ThumbFileCount, shownCells()}));
}

void frmThumbnail::CmdNext_Click()
{
    pageBy(&nextPageStart);
}

void frmThumbnail::CmdPrevious_Click()
{
    pageBy(&previousPageStart);
}

void frmThumbnail::CmdFwd1_Click()
{
    pageBy(&forwardOneStart);
}

void frmThumbnail::CmdBack1_Click()
{
    pageBy(&backOneStart);
}

// Goes straight to page() and not through pageBy, so a list that fits on one page is simply drawn
// again without the message about no more files.
void frmThumbnail::mnuFirst9_Click()
{
    if (windowEmpty() || m_pageLoading)
        return;
    LastShown = 0;
    page(0);
}

// Has no calculation of its own: it moves the position to the start and then steps back one page.
// It therefore depends on previousPageStart turning a LastShown of 0 into the start of the last
// page.
void frmThumbnail::mnuLast9_Click()
{
    if (windowEmpty() || m_pageLoading)
        return;
    LastShown = 0;
    CmdPrevious_Click();
}

// Asks until the answer is usable or the box comes back empty, which ends the command. Users count
// from 1 while the list counts from 0, so the number 12 sets LastShown to 11 and draws from index
// 11.
void frmThumbnail::mnuGotoThumbnail_Click()
{
    if (windowEmpty() || forms::isBusy())
        return;
    // Proposes the number after LastShown and wraps at the end: with 40 files, a LastShown of 8
    // proposes 9, and 40 proposes 1 because 41 is past the list.
    const int proposed = LastShown + 1 > ThumbFileCount ? 1 : LastShown + 1;
    const QString prompt = QStringLiteral("Enter number of thumbnail to show:") + CrLf2 +
                           QStringLiteral("(1-") + QString::number(ThumbFileCount) +
                           QStringLiteral(")");
    for (;;) {
        const QString answer = forms::InputBox(prompt, BrowserTitle, QString::number(proposed));
        if (answer.isEmpty())
            return;
        if (!rt::IsNumeric(answer)) {
            tell(QStringLiteral("A invalid number was entered, please try again..."), BrowserTitle);
            continue;
        }
        // The conversion gives a 16-bit number or nothing. An entry such as 40000 is numeric but
        // above 32767, so it gets its own message before the range checks read the value.
        const std::optional<qint16> number = rt::CInt(answer);
        if (!number) {
            tell(QStringLiteral("The number that was entered is too large, please try again..."),
                 BrowserTitle);
            continue;
        }
        if (*number < 1) {
            tell(QStringLiteral("Please enter a number greater than zero and then try again..."),
                 BrowserTitle);
            continue;
        }
        if (*number > ThumbFileCount) {
            tell(QStringLiteral("There are no thumbnails to show at the specified location, "
                                "please enter another number..."),
                 BrowserTitle);
            continue;
        }
        LastShown = *number - 1;
        page(*number - 1);
        return;
    }
}

// Draws the current page again from the file shown in the first cell. Hidden paging buttons mean
// there is no other page, so the start is then 0.
void frmThumbnail::mnuReload_Click()
{
    if (windowEmpty() || m_pageLoading)
        return;
    page(CmdPrevious->isVisible() ? GetCellFileIndex(0) : 0);
}

// Returns the window to its empty state and then leaves the choice of new files to a dialog. The
// code goes to TimerPopup_Timer, where 0 opens the folder dialog and 1 the file selection; the
// hourglass stays until that timer has finished.
void frmThumbnail::emptyWindow(int popupCode)
{
    if (m_pageLoading)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Clears every cell, not only those in use, so nothing is left over from a partly filled page.
    for (int c = 0; c < Cells; ++c)
        clearCell(c);
    forms::DoEvents();
    // The visibility of these buttons is also read as state: setNavigationEntries disables the
    // paging menu entries when CmdNext is hidden, and mnuReload_Click looks at CmdPrevious.
    for (QPushButton *b : {CmdBack1, CmdFwd1, CmdPrevious, CmdNext})
        b->setVisible(false);
    // The count and its label have to change together, since lblBack_MouseUp tests the number and
    // windowEmpty the text.
    ThumbFileCount = 0;
    lblNumFiles->setText(QStringLiteral("0"));
    lblShowing->setText(QStringLiteral("None"));
    lblTotalSize->setText(QStringLiteral("0"));
    lblHotspotMsg->setVisible(false);
    lblInfo->setText(QStringLiteral("No files are selected..."));
    lblInfo->unsetCursor();
    lblInfo->setToolTip(QString());
    // Marks the emptied window as up to date, so that being activated does not make it rebuild a
    // page before a new list has been chosen.
    ThumbnailsLoaded = true;
    ThumbFolder.clear();
    PopupCode = qint16(popupCode);
    TimerPopup->setEnabled(true);
}

void frmThumbnail::CmdBrowse_Click()
{
    emptyWindow(0);
}

void frmThumbnail::CmdSelect_Click()
{
    emptyWindow(1);
}

void frmThumbnail::CmdClose_Click()
{
    close();
}

void frmThumbnail::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// The disabled button is itself the request to stop; no other flag is set here. Code that draws a
// page has to look at the button's state to notice it.
void frmThumbnail::CmdStop_Click()
{
    CmdStop->setEnabled(false);
    forms::DoEvents();
}

void frmThumbnail::keyReleaseEvent(QKeyEvent *event)
{
    // Releases produced by auto-repeat are accepted and dropped, so holding a key down runs its
    // command once, on the real release.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    Form_KeyUp(forms::virtualKey(*event), forms::shiftState(event->modifiers()));
    event->accept();
}

// Handles keys in a fixed order: Escape, then the guard for a page being drawn, the digits, the
// special cases and last the table. A key that matches an earlier step never reaches a later one.
void frmThumbnail::Form_KeyUp(int keyCode, int shift)
{
    if (keyCode == forms::VK_ESCAPE) {
        // While the Stop button is showing, Escape stops the drawing; only a further Escape, with
        // the button gone, closes the window.
        if (CmdStop->isVisible())
            CmdStop_Click();
        else if (CmdClose->isEnabled())
            CmdClose_Click();
        return;
    }
    // A page being drawn owns the list position and the cells: only Escape reaches it.
    if (m_pageLoading)
        return;
    // The digits pick one of the first nine cells: the top row in reading order, the keypad
    // as it is laid out (7 8 9 on the grid's top row).
    static constexpr std::array<int, 9> keypadCells{6, 7, 8, 3, 4, 5, 0, 1, 2}; // keypad 1..9
    int cell = -1;
    // Virtual key codes of the top-row digits equal their characters, so '5' gives cell 4. On the
    // keypad, 7 is entry 6 of the array and gives cell 0, while 1 gives cell 6.
    if (keyCode >= '1' && keyCode <= '9')
        cell = keyCode - '1';
    else if (keyCode >= forms::VK_NUMPAD0 + 1 && keyCode <= forms::VK_NUMPAD9)
        cell = keypadCells[size_t(keyCode - forms::VK_NUMPAD0 - 1)];
    if (cell >= 0) {
        // isVisibleTo asks whether the picture is shown within its own holder, which is how an
        // empty cell is recognised. A digit for an empty cell does nothing but still counts as
        // handled.
        if (picPreview[size_t(cell)]->isVisibleTo(picHoldPreview[size_t(cell)])) {
            // Must be set before the call, because the preview command finds its file through
            // SelectedCell.
            SelectedCell = cell;
            mnuPreviewImg_Click();
        }
        return;
    }
    // Pairs a key with the handler its button or menu entry uses, so each command keeps its own
    // guards whichever way it is started.
    struct KeyCommand
    {
        int key;
        void (frmThumbnail::*command)();
    };
    // Function key codes are consecutive, so VK_F1 + 1 is F2 and VK_F1 + 10 is F11. Several keys
    // may lead to one command, such as Page Up and F5. The array size is fixed, so a further row
    // also needs a larger number here.
    static constexpr std::array<KeyCommand, 16> table{{
        {forms::VK_F1 + 1, &frmThumbnail::mnuGotoThumbnail_Click},
        {forms::VK_F1 + 2, &frmThumbnail::CmdSelect_Click},
        {forms::VK_F1 + 3, &frmThumbnail::CmdBrowse_Click},
        {forms::VK_F1 + 4, &frmThumbnail::CmdPrevious_Click},
        {forms::VK_PRIOR, &frmThumbnail::CmdPrevious_Click},
        {forms::VK_F1 + 5, &frmThumbnail::CmdNext_Click},
        {forms::VK_NEXT, &frmThumbnail::CmdNext_Click},
        {forms::VK_F1 + 6, &frmThumbnail::CmdBack1_Click},
        {forms::VK_F1 + 7, &frmThumbnail::CmdFwd1_Click},
        {forms::VK_F1 + 10, &frmThumbnail::mnuFirst9_Click},
        {forms::VK_HOME, &frmThumbnail::mnuFirst9_Click},
        {forms::VK_F12, &frmThumbnail::mnuLast9_Click},
        {forms::VK_END, &frmThumbnail::mnuLast9_Click},
        {forms::VK_ADD, &frmThumbnail::CmdFwd1_Click},
        {forms::VK_OEM_PLUS, &frmThumbnail::CmdFwd1_Click},
        {forms::VK_SUBTRACT, &frmThumbnail::CmdBack1_Click},
    }};
    if (keyCode == forms::VK_OEM_MINUS) {
        CmdBack1_Click();
        return;
    }
    // Only Ctrl+R reloads. A plain R ends here without effect.
    if (keyCode == 'R') {
        if (shift & forms::vbCtrlMask)
            mnuReload_Click();
        return;
    }
    if (keyCode == forms::VK_RETURN) {
        // Close is the window's default button; Enter on another button presses that one.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button != CmdClose)
            button->click();
        else if (CmdClose->isEnabled())
            CmdClose_Click();
        return;
    }
    for (const KeyCommand &entry : table) {
        if (entry.key == keyCode) {
            (this->*entry.command)();
            return;
        }
    }
}

void frmThumbnail::hotspot(const QString &text)
{
    lblHotspotMsg->setText(text);
}

// Serves two purposes for the watched widgets: mouse moves choose the hint text, and a
// right-button release opens the background menu. Moves are never consumed and go on to the
// widget, whereas a handled right-button release stops here.
bool frmThumbnail::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && !forms::isBusy()) {
        const auto pair = [](QLabel *caption, QLabel *value) {
            return caption->text() + u' ' + value->text();
        };
        // The hints name the actual page size, so they stay correct when the number of thumbnails
        // per page changes.
        const QString n = QString::number(ThumbsPerPage);
        QString text;
        if (watched == CmdBack1)
            text = QStringLiteral("Show the previous thumbnail...");
        else if (watched == CmdFwd1)
            text = QStringLiteral("Show the next thumbnail...");
        else if (watched == CmdPrevious)
            text = QStringLiteral("Show the previous ") + n + QStringLiteral(" thumbnails...");
        else if (watched == CmdNext)
            text = QStringLiteral("Show the next ") + n + QStringLiteral(" thumbnails...");
        else if (watched == CmdSelect)
            text = QStringLiteral("Show thumbnails of the selected files...");
        else if (watched == CmdBrowse)
            text = QStringLiteral("Select a folder to browse...");
        else if (watched == CmdClose)
            text = QStringLiteral("Close the Thumbnail Browser...");
        else if (watched == CmdHelp)
            text = QStringLiteral("Learn how to use the Thumbnail Browser...");
        else if (watched == lblBack || watched == lblButtonFrame || watched == picHolder)
            text = QStringLiteral("Right-click to show popup menu...");
        else if (watched == lblHotspotMsg || watched == lblMsgFrame)
            text = QStringLiteral("Left-click thumbnail to preview file, right-click thumbnail "
                                  "for popup menu...");
        else if (watched == lblInfo)
            text = lblInfo->toolTip() + QStringLiteral("...");
        else if (watched == lblNumMsg || watched == lblNumFiles)
            text = pair(lblNumMsg, lblNumFiles);
        else if (watched == lblShow || watched == lblShowing)
            text = pair(lblShow, lblShowing);
        else if (watched == lblSizeMsg || watched == lblTotalSize)
            text = pair(lblSizeMsg, lblTotalSize);
        // Mouse moves arrive in quick succession; the label is set only when the text differs,
        // which avoids needless repainting. Widgets without a hint leave the last message
        // standing.
        if (!text.isEmpty() && lblHotspotMsg->text() != text)
            hotspot(text);
    } else if (event->type() == QEvent::MouseButtonRelease && watched != lblInfo &&
               watched != CmdStop) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The called method makes its own checks for a busy program or an empty list. The
            // release is consumed even when they prevent the menu from opening.
            lblBack_MouseUp(forms::vbRightButton, 0, 0, 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enables or disables a set of menu entries together, using the Next button as the sign that there
// is more than one page. Both popup menus call it just before opening, so their entries match the
// current list.
void frmThumbnail::setNavigationEntries(std::initializer_list<QAction *> entries)
{
    // Asks about visibility relative to this window, so the answer depends on the button being
    // hidden and not on whether the window itself is on screen.
    const bool more = CmdNext->isVisibleTo(this);
    for (QAction *entry : entries)
        entry->setEnabled(more);
}

void frmThumbnail::openAtPointer(QMenu &menu, QAction *defaultItem)
{
    forms::PopupMenu(*this, menu, forms::vbPopupMenuRightButton, defaultItem);
}

// Opens the menu for the window as a whole, which has its own set of actions apart from the
// thumbnail menu. An empty list gives no menu.
void frmThumbnail::lblBack_MouseUp(int button, int, double, double)
{
    if (button != forms::vbRightButton || forms::isBusy() || ThumbFileCount < 1)
        return;
    setNavigationEntries({mnuGotoThumbnail2, mnuPrevious92, mnuNext92, mnuPrevious12, mnuNext12,
                          mnuFirst92, mnuLast92});
    openAtPointer(*mnuPopup2, mnuCloseMenu2);
}

// Has something to say only when the list came from one folder; for selected or dropped files
// ThumbFolder is empty and the click is ignored.
void frmThumbnail::lblInfo_Click()
{
    if (ThumbFolder.isEmpty())
        return;
    tell(QStringLiteral("Pictavo is browsing thumbnails in the folder:") + CrLf2 + ThumbFolder);
}

// Looks up the file behind the cell and decides by its kind: unsupported files get an explanation,
// a left click opens the full view, and a right click adapts the popup menu to picture or movie
// and opens it. The pointer is restored on every way out before a message, view or menu appears.
void frmThumbnail::picPreview_MouseDown(int index, int button, int, double, double)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    DialogResult = GetCellFileIndex(index);
    const QString path = DialogResult >= 0 && DialogResult <= MaxThumbnails
                             ? ThumbFileList[size_t(DialogResult)]
                             : QString();
    const ThumbnailKind kind = thumbnailKind(path);
    if (kind == ThumbnailKind::Unsupported) {
        const QString extension = path.right(4).toUpper();
        QString text;
        // The trailing backslash is removed before the attributes are read, so an entry such as
        // "C:\Pics\" is queried as "C:\Pics". An empty path is not queried at all.
        const QString folder = path.endsWith(u'\\') ? path.chopped(1) : path;
        rt::Error attributesError;
        const int attributes = path.isEmpty() ? 0 : rt::GetAttr(folder, &attributesError);
        if (!path.isEmpty() && !attributesError.failed() && (attributes & rt::vbDirectory))
            text = QStringLiteral("A folder was selected instead of a valid file, unable to show "
                                  "information and/or view the folder:");
        else if (extension == u".TGA" || extension == u".PCX")
            text = extension + QStringLiteral(" files must be imported into Pictavo and then "
                                              "saved as a supported format first, unable to show "
                                              "information and/or open:");
        else if (extension == u".PXS")
            text = QStringLiteral("The Pictavo slide show file type (.PXS) is not an image file, "
                                  "unable to show information and/or open:");
        else
            text = QStringLiteral("The selected file type (") + extension +
                   QStringLiteral(") is not supported by Pictavo, unable to show information "
                                  "and/or open:");
        forms::setMousePointer(forms::vbDefault);
        tell(text + CrLf2 + path);
        return;
    }
    // Set only after the kind has been accepted, so clicking an unsupported file leaves the
    // previous selection in place for the menu commands.
    SelectedCell = index;
    if (button != forms::vbRightButton) {
        forms::setMousePointer(forms::vbDefault);
        mnuPreviewImg_Click();
        return;
    }
    QString name = ModuleIO::GetFileNamePart(path);
    // Keeps the end of a long name, so 60 characters lose their first 10. The extension survives,
    // which the .GIF test further down needs.
    if (name.size() > 50)
        name = name.right(50);
    const QString quoted = QStringLiteral("\"...") + name + u'"';
    if (kind == ThumbnailKind::Image) {
        mnuOpenImage->setText(QStringLiteral("&Open Image ") + quoted);
        // Disabled when ThumbOpener is 1, matching mnuOpenImage_Click, which opens no pictures in
        // that case. Movies stay enabled because they go to the external player.
        mnuOpenImage->setEnabled(ThumbOpener != 1);
        mnuShowInfo->setText(QStringLiteral("Show Image &Information"));
        mnuPreviewImg->setText(QStringLiteral("»»  Vie&w Image  ««"));
        // The menu is reused from one click to the next, so both branches must set the same
        // entries; one left out would keep the state of the last file clicked.
        mnuTileImage->setEnabled(true);
    } else {
        mnuOpenImage->setText(QStringLiteral("&Open Movie ") + quoted);
        mnuOpenImage->setEnabled(true);
        mnuShowInfo->setText(QStringLiteral("Show Movie &Information"));
        mnuPreviewImg->setText(QStringLiteral("»»  Vie&w Movie  ««"));
        mnuTileImage->setEnabled(false);
    }
    mnuViewAnimatedGIF->setVisible(name.right(4).toUpper() == u".GIF");
    setNavigationEntries(
        {mnuGotoThumbnail, mnuPrevious9, mnuNext9, mnuPrevious1, mnuNext1, mnuFirst9, mnuLast9});
    forms::setMousePointer(forms::vbDefault);
    openAtPointer(*mnuPopup, mnuCloseMenu);
}

// Shows name and size of the file under the pointer. The size is read from the disk on each move,
// so the message reflects the file as it is now and not as it was when the page was drawn.
void frmThumbnail::picPreview_MouseMove(int index, int, int, double, double)
{
    if (forms::isBusy())
        return;
    DialogResult = GetCellFileIndex(index);
    if (DialogResult < 0 || DialogResult > MaxThumbnails)
        return;
    const QString path = ThumbFileList[size_t(DialogResult)];
    // Drops as many leading characters as the folder has: with ThumbFolder "C:\Pics\", the path
    // "C:\Pics\a.jpg" becomes "a.jpg". Without a common folder the full path is shown.
    const QString shown = ThumbFolder.isEmpty() ? path : path.mid(ThumbFolder.size());
    rt::Error error;
    const qint64 length = rt::FileLen(path, &error);
    // If the length cannot be read, for example because the file has gone, the number is left
    // blank and the name is still shown.
    const QString size =
        error.failed() ? QString() : rt::Format(double(length), QStringLiteral("###,###"));
    hotspot(shown + QStringLiteral(" (") + size + QStringLiteral(" bytes)"));
}

// The holder surrounds the picture, so a click beside a small thumbnail counts as a click on it.
// In an empty cell the right button opens the background menu and the left one does nothing.
void frmThumbnail::picHoldPreview_MouseDown(int index, int button, int shift, double x, double y)
{
    const bool shown = picPreview[size_t(index)]->isVisibleTo(picHoldPreview[size_t(index)]);
    if (!shown && button == forms::vbRightButton)
        lblBack_MouseUp(button, shift, x, y);
    else if (shown)
        picPreview_MouseDown(index, button, shift, x, y);
}

// Replaces the current list with the dropped files. Names beyond the limit are reported, but the
// drop is still carried out with those that were taken.
void frmThumbnail::picHoldPreview_OLEDragDrop(const forms::DataObject &data)
{
    if (forms::isBusy() || m_pageLoading)
        return;
    bool overLimit = false;
    const QStringList names = takeDroppedNames(
        data.files(),
        [](const QString &shortcut) -> std::optional<QString> {
            // Called for shortcuts among the dropped names, so that the list holds the target and
            // not the link. A target that cannot be read is returned as no value, which is
            // distinct from an empty name.
            rt::Error error;
            const QString target = ModuleIO::GetShortcutTarget(shortcut, &error);
            if (error.failed())
                return std::nullopt;
            return target;
        },
        &overLimit);
    if (overLimit)
        forms::MsgBox(QStringLiteral("You may not select any more than ") +
                          rt::Format(MaxThumbnails, QStringLiteral("###,###")) +
                          QStringLiteral(" thumbnails at one time, maximum has been reached..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
    // The empty folder argument is given because dropped files need not come from one place.
    setThumbnailList(names, QString());
    activateWindow();
    // Called directly because the window may already be the active one, in which case
    // activateWindow() brings no activation event and the new list would not be drawn.
    Form_Activate();
}
