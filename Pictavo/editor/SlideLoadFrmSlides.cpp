// The slide commands of the slide show editor: adding (by button, drag from the source list and
// drops from other programs), removing and reordering. Every change of the View List's lines
// moves the slide entries the same way through SlideEntries.

#include "SlideLoadFrm.h"

#include "Controls.h"

#include "FileDrop.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"
#include "SlideEntries.h"
#include "SlideMissing.h"
#include "Twips.h"
#include "ViewListLines.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>

#include <algorithm>
#include <numeric>

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString MissingTitle = QStringLiteral("Pictavo - [Remove Missing Slides]");
// What a drag from the source list carries; nothing outside the window reads it.
const QString SourceDragFormat = QStringLiteral("application/x-pictavo-source-files");

void tell(const QString &text, const QString &title = Title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title);
}

void sayLimit()
{
    // The number format groups the digits, so a limit of 5000 would read as 5,000.
    tell(QStringLiteral("You can only have ") +
         rt::Format(double(SlideLoadFrm::MaxViewListLines), QStringLiteral("###,##0")) +
         QStringLiteral(" slides in a Slide Show..."));
}

// The pictures and movies a drop from another program may add, compared with the end of the
// path in upper case.
bool acceptedDrop(const QString &path)
{
    // The endings differ in length, from .QT to .JPEG, which is why the whole end of the path is
    // compared here and not a fixed four characters.
    static const QStringList extensions = {
        QStringLiteral(".BMP"),  QStringLiteral(".DIB"),  QStringLiteral(".GIF"),
        QStringLiteral(".JPG"),  QStringLiteral(".JIF"),  QStringLiteral(".JPE"),
        QStringLiteral(".JPEG"), QStringLiteral(".ICO"),  QStringLiteral(".WMF"),
        QStringLiteral(".EMF"),  QStringLiteral(".RLE"),  QStringLiteral(".CUR"),
        QStringLiteral(".AVI"),  QStringLiteral(".MPEG"), QStringLiteral(".MPE"),
        QStringLiteral(".MPG"),  QStringLiteral(".MPA"),  QStringLiteral(".ENC"),
        QStringLiteral(".MOV"),  QStringLiteral(".QT"),   QStringLiteral(".M1V"),
        QStringLiteral(".MP2")};
    const QString upper = path.toUpper();
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const QString &extension) { return upper.endsWith(extension); });
}

// Gives .JPG for a path ending in .jpg, but JPEG without its dot for one ending in .jpeg, so it
// suits comparisons with three-letter extensions. A path shorter than four characters comes back
// whole.
QString lastFour(const QString &path)
{
    return path.right(4).toUpper();
}

// The rows come out in ascending order. removeSlides depends on that, and the Add commands take
// the front one as the topmost selected line.
std::vector<int> selectedRows(const QListWidget &list)
{
    std::vector<int> rows;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->isSelected())
            rows.push_back(i);
    }
    return rows;
}

// Puts the View List's lines in a new order, with the slide entries: line j becomes what line
// order[j] was, with the selected marks of `selected` (by new place) and `current` as the
// current line (-1 none).
void reorderLines(QListWidget &list, const std::vector<int> &order,
                  const std::vector<bool> &selected, int current)
{
    // All the texts are read before the list is refilled, since replaceAll discards the lines they
    // come from. With lines A, B, C and the order 2, 0, 1 the result is C, A, B.
    QStringList texts;
    texts.reserve(qsizetype(order.size()));
    for (int from : order)
        texts << list.item(from)->text();
    // The entries get the same order as the texts; moving one without the other would give slides
    // the settings of their neighbours.
    SlideEntries::permute(order);
    ViewListLines::replaceAll(list, texts);
    for (int j = 0; j < int(selected.size()); ++j) {
        if (selected[size_t(j)])
            list.item(j)->setSelected(true);
    }
    // NoUpdate moves the current line without touching the selection that was just restored; a
    // plain setCurrentRow could replace it.
    if (current >= 0)
        list.setCurrentRow(current, QItemSelectionModel::NoUpdate);
}

std::vector<bool> selectionOf(const QListWidget &list)
{
    std::vector<bool> marks(size_t(list.count()));
    for (int i = 0; i < list.count(); ++i)
        marks[size_t(i)] = list.item(i)->isSelected();
    return marks;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Adding

// Inserts `paths` before `place` of the View List (-1 appends), with new slide entries.
static void insertSlides(QListWidget &list, const QStringList &paths, int place)
{
    // The count is taken before anything is inserted, because SlideEntries needs to know how many
    // entries were in use.
    const int lines = list.count();
    if (place < 0 || place > lines)
        place = lines;
    SlideEntries::insert(place, int(paths.size()), lines);
    ViewListLines::insert(list, paths, place);
}

void SlideLoadFrm::CmdAdd_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0) {
        tell(QStringLiteral("There are no files in the selected directory to add..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The folder is put straight in front of each filename, so sourceFolder has to end with its
    // separator.
    QStringList paths;
    const QString folder = sourceFolder();
    for (int i = 0; i < File1->listCount(); ++i) {
        if (File1->selected(i))
            paths << folder + File1->list(i);
    }
    // The whole batch is refused if it does not fit; no part of it is added. The pointer is put
    // back before the message appears.
    if (paths.size() + ListView->count() > MaxViewListLines) {
        forms::setMousePointer(forms::vbDefault);
        sayLimit();
        return;
    }
    const std::vector<int> rows = selectedRows(*ListView);
    {
        // The new lines go in before the topmost selected line, or at the end when none is
        // selected. The inner block ends the hiding before any message is shown.
        forms::HiddenWhileChanged hidden(*ListView);
        insertSlides(*ListView, paths, rows.empty() ? -1 : rows.front());
    }
    if (paths.isEmpty())
        tell(QStringLiteral("No files are selected, nothing to add..."));
    updateSlideCount();
    ModuleSlides::ShowModified = true;
    forms::setMousePointer(forms::vbDefault);
}

// Adds the listed files whether selected or not. Their number is known at once, so the limit is
// checked before the hourglass and before any path is built.
void SlideLoadFrm::CmdAddAll_Click()
{
    if (forms::isBusy())
        return;
    const int files = File1->listCount();
    if (files == 0) {
        tell(QStringLiteral("There are no files in the selected directory to add..."));
        return;
    }
    if (files + ListView->count() > MaxViewListLines) {
        sayLimit();
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QStringList paths;
    paths.reserve(files);
    const QString folder = sourceFolder();
    for (int i = 0; i < files; ++i)
        paths << folder + File1->list(i);
    const std::vector<int> rows = selectedRows(*ListView);
    {
        forms::HiddenWhileChanged hidden(*ListView);
        insertSlides(*ListView, paths, rows.empty() ? -1 : rows.front());
    }
    updateSlideCount();
    ModuleSlides::ShowModified = true;
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::File1_MouseDown(int button, int, double x, double y)
{
    // The start point is kept to measure the later movement. Clearing the button first disarms a
    // drag left over from an earlier press, so the early returns below leave none waiting.
    m_dragStart = QPointF(x, y);
    m_dragButton = 0;
    if (File1->listCount() == 0)
        return;
    if (button != forms::vbLeftButton && button != forms::vbRightButton &&
        button != forms::vbMiddleButton)
        return;
    const int current = File1->listIndex();
    // The pressed file is selected if the click left it unselected, so that a drag with the right
    // button, which adds the selected files, includes it.
    if (current >= 0 && !File1->selected(current)) {
        File1->setSelected(current, true);
        forms::DoEvents();
    }
    // The button decides what the drop will do in ListView_DragDrop: left (0) inserts the current
    // file, right (1) adds the selected files, and middle (2) adds all of them.
    SourceDragKind = button == forms::vbLeftButton ? 0 : button == forms::vbRightButton ? 1 : 2;
    m_dragButton = button;
}

void SlideLoadFrm::File1_MouseMove(int button, int shift, double x, double y)
{
    if (button == forms::vbLeftButton && shift == 0 && File1->listCount() > 0) {
        const int current = File1->listIndex();
        if (current >= 0 && !File1->selected(current))
            File1->setSelected(current, true);
    }
    // A drag begins once the pointer has moved far enough with the button that went down.
    if (m_dragButton != 0 && (button & m_dragButton) != 0) {
        // Both sides are in twips: the pointer position comes in twips and Qt's drag distance is
        // converted from pixels. At 15 twips to a pixel, a distance of 10 pixels is 150, reached
        // for example by moving 90 across and 60 down.
        const double distance = (QPointF(x, y) - m_dragStart).manhattanLength();
        if (distance >= forms::twipsFromPixels(QApplication::startDragDistance())) {
            // Disarmed before the drag starts, because the drag runs its own event loop and a
            // further mouse move must not start a second one.
            m_dragButton = 0;
            startSourceDrag();
        }
    }
}

// The data mainly marks the drag as coming from this list. The number in it is not read at the
// drop, which uses the SourceDragKind member.
void SlideLoadFrm::startSourceDrag()
{
    auto *drag = new QDrag(File1);
    auto *data = new QMimeData;
    data->setData(SourceDragFormat, QByteArray::number(SourceDragKind));
    // The drag object takes ownership of the data here, so it must not be deleted separately.
    drag->setMimeData(data);
    // Does not return until the drag has ended; a drop on the View List is therefore handled while
    // this call is still running.
    drag->exec(Qt::CopyAction);
}

void SlideLoadFrm::File1_DblClick()
{
    const int current = File1->listIndex();
    if (current >= 0 && !File1->selected(current)) {
        File1->setSelected(current, true);
        forms::DoEvents();
    }
    // The double click is just noted in the flag, which the View List's double click sets as well;
    // no slide is added here.
    DoubleClicked = true;
}

// Finishes a drag from the source list according to the button stored at the press. The right and
// middle buttons reuse the Add commands, with their own guards and limit checks.
void SlideLoadFrm::ListView_DragDrop()
{
    switch (SourceDragKind) {
    case 2:
        CmdAddAll_Click();
        return;
    case 1:
        CmdAdd_Click();
        return;
    default:
        break;
    }
    // A drag with the left button inserts one file before the current line of the View List, so it
    // needs a current line on both sides and does nothing without them.
    const int current = ListView->currentRow();
    const int item = File1->listIndex();
    if (current < 0 || item < 0)
        return;
    // One slide is about to be added, so a list that is exactly at the limit is already full.
    if (ListView->count() >= MaxViewListLines) {
        sayLimit();
        return;
    }
    insertSlides(*ListView, {sourceFolder() + File1->list(item)}, current);
    updateSlideCount();
    ModuleSlides::ShowModified = true;
}

void SlideLoadFrm::ListView_MouseMove(int button, int)
{
    if (button != forms::vbLeftButton || ListView->count() == 0)
        return;
    if (QListWidgetItem *current = ListView->currentItem())
        current->setSelected(true);
}

void SlideLoadFrm::ListView_DblClick()
{
    DoubleClicked = true;
}

// Takes files dropped from other programs. The first file decides: a show file is loaded and the
// rest of the drop is ignored, otherwise the files are checked one by one and appended to the View
// List.
void SlideLoadFrm::ListView_OLEDragDrop(const forms::DataObject &data)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    repaint();
    forms::DoEvents();

    bool added = false;
    // Shared ending for success and failure. The count and the changed mark are updated only if a
    // line was really added, so a drop of unusable files does not mark the show as changed.
    const auto finish = [&] {
        if (added) {
            updateSlideCount();
            ModuleSlides::ShowModified = true;
        }
        forms::setMousePointer(forms::vbDefault);
    };
    const auto fail = [&](const rt::Error &error) {
        // What was added before the failure stays, and the label and the changed mark say so.
        finish();
        forms::MsgBox(QStringLiteral("Invalid data was encountered during drag and drop.") +
                          rt::vbCrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
    };

    const QStringList files = data.files();
    if (files.isEmpty()) {
        fail(rt::Error{rt::errInvalidProcedureCall});
        return;
    }
    // A working copy, resolved if it is a shortcut, so that a shortcut to a show file loads that
    // show. The list of files keeps the shortcut, which is why the loop below resolves it again.
    QString first = files.front();
    if (lastFour(first) == QStringLiteral(".LNK")) {
        rt::Error error;
        first = ModuleIO::GetShortcutTarget(first, &error);
        if (error.failed()) {
            fail(error);
            return;
        }
    }
    if (lastFour(first) == QStringLiteral(".PXS")) {
        if (ModuleSlides::ShowModified) {
            // No is the default button, so pressing Enter by habit keeps the unsaved changes.
            MainModule::DialogResult =
                forms::MsgBox(QStringLiteral("The current slide show has changed.") + rt::vbCrLf2 +
                                  QStringLiteral("Load slide show anyway?"),
                              forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, Title);
            if (MainModule::DialogResult == forms::vbNo) {
                forms::setMousePointer(forms::vbDefault);
                return;
            }
        }
        MainModule::loadShowIntoEditor(first);
        // The pointer is put back before CmdOK_Click is called, so that command does not start
        // under this one's hourglass.
        forms::setMousePointer(forms::vbDefault);
        CmdOK_Click();
        return;
    }

    bool full = false;
    // Each path is copied, because a shortcut is replaced by its target inside the loop.
    for (QString path : files) {
        // Taken from the path as dropped. A shortcut to a .TGA file therefore gets no import
        // message; its target is simply turned down by acceptedDrop.
        const QString ending = lastFour(path);
        if (ending == QStringLiteral(".TGA") || ending == QStringLiteral(".PCX")) {
            tell(ending + QStringLiteral(" files must be imported into ") + Title +
                 QStringLiteral(" before they can be used in Slide Shows..."));
            continue;
        }
        if (ending == QStringLiteral(".LNK")) {
            rt::Error error;
            path = ModuleIO::GetShortcutTarget(path, &error);
            // A broken shortcut ends the whole drop. Files added before it stay in the list and
            // the ones after it are not tried.
            if (error.failed()) {
                fail(error);
                return;
            }
        }
        if (!acceptedDrop(path))
            continue;
        // Checked after the file type, so unusable files left over in a drop do not cause the
        // limit message once the list is full.
        if (ListView->count() >= MaxViewListLines) {
            full = true;
            break;
        }
        // Entries past the last line already hold the new-slide defaults.
        ViewListLines::insert(*ListView, {path});
        added = true;
    }
    // The count and pointer are settled before either message. The limit message goes first: in a
    // list that was already full nothing is added, yet the files themselves were valid.
    finish();
    if (full)
        sayLimit();
    else if (!added)
        tell(QStringLiteral("No valid image files were dropped, unable to add these items to "
                            "the View List..."));
}

// Watches events of the window's controls and passes them to the form's handlers. Drags from the
// source list are consumed here; mouse and key events are just observed and go on to the normal
// handling.
bool SlideLoadFrm::eventFilter(QObject *watched, QEvent *event)
{
    // A drag from the source list lands on the View List; the window's other controls only
    // end it.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter event is derived from the move event in Qt, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData() && drag->mimeData()->hasFormat(SourceDragFormat)) {
            // An item view receives its drag and mouse events on its viewport, so the list alone
            // would not be enough to compare with.
            const bool onList = watched == ListView->viewport() || watched == ListView;
            drag->setDropAction(onList ? Qt::CopyAction : Qt::IgnoreAction);
            drag->setAccepted(onList);
            // Returning true keeps the control's own drag handling from changing the answer. Drags
            // with other data fall through to the base class.
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The target is not checked again: Qt sends a drop to a widget that accepted the drag, and
        // the case above accepts it just over the View List.
        if (drop->mimeData() && drop->mimeData()->hasFormat(SourceDragFormat)) {
            drop->acceptProposedAction();
            ListView_DragDrop();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (watched == ListView->viewport()) {
            const auto *move = static_cast<QMouseEvent *>(event);
            // Equality, not a bit test: a move with a second button held down as well does not
            // count.
            if (move->buttons() == Qt::LeftButton)
                ListView_MouseMove(forms::vbLeftButton, 0);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == ListView->viewport()) {
            const auto *release = static_cast<QMouseEvent *>(event);
            // Any button other than right or middle is reported as the left one.
            const int button = release->button() == Qt::RightButton    ? forms::vbRightButton
                               : release->button() == Qt::MiddleButton ? forms::vbMiddleButton
                                                                       : forms::vbLeftButton;
            // Qt gives the position in pixels; it is cut to whole pixels and converted, since the
            // handler expects twips.
            const QPointF at = release->position();
            ListView_MouseUp(button, 0, forms::twipsFromPixels(int(at.x())),
                             forms::twipsFromPixels(int(at.y())));
        }
        break;
    case QEvent::KeyRelease:
        if (watched == ListView) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Qt also sends release events while a held key repeats. These are skipped, so the
            // handler runs once, when the key is really let go.
            if (!key->isAutoRepeat())
                ListView_KeyUp(forms::virtualKey(*key), forms::shiftState(key->modifiers()));
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Removing

// Takes the lines `rows` (sorted) out of the View List with their slide entries.
static void removeSlides(QListWidget &list, const std::vector<int> &rows)
{
    if (rows.empty())
        return;
    // As with inserting, the entries are changed with the count from before the removal, while the
    // list still has all its lines.
    const int lines = list.count();
    SlideEntries::remove(rows, lines);
    QStringList kept;
    std::vector<bool> marks;
    kept.reserve(lines - qsizetype(rows.size()));
    size_t next = 0;
    for (int i = 0; i < lines; ++i) {
        if (next < rows.size() && rows[next] == i) {
            ++next;
            continue;
        }
        kept << list.item(i)->text();
        // Refilling the list loses the selection, so the marks of the kept lines are collected
        // under their new places and set again below.
        marks.push_back(list.item(i)->isSelected());
    }
    ViewListLines::replaceAll(list, kept);
    for (int i = 0; i < int(marks.size()); ++i) {
        if (marks[size_t(i)])
            list.item(i)->setSelected(true);
    }
}

void SlideLoadFrm::CmdRemove_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        tell(QStringLiteral("There are no files in the View List to remove..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The rows are collected before the list is hidden and rebuilt; they are both the lines to
    // remove and the test for the message that nothing was selected.
    const std::vector<int> rows = selectedRows(*ListView);
    {
        forms::HiddenWhileChanged hidden(*ListView);
        removeSlides(*ListView, rows);
    }
    if (rows.empty())
        tell(QStringLiteral("No files are selected, nothing to remove..."));
    updateSlideCount();
    ModuleSlides::ShowModified = true;
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::CmdRemoveAll_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        tell(QStringLiteral("There are no files in the View List to remove..."));
        return;
    }
    // Asked before the hourglass and before any change, so No leaves the show exactly as it was.
    // Yes is the default button.
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Remove all of the files from the current slide show?"),
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton1, Title);
    if (MainModule::DialogResult == forms::vbNo)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ListView->clear();
    // With the entries going back to their defaults, no slide keeps an interval of its own, so the
    // option that uses them is switched off too.
    ModuleSlides::Options.UseSlideIntervals = false;
    SlideEntries::resetToDefaults();
    updateSlideCount();
    ModuleSlides::ShowModified = true;
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuRemoveUnSel_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const bool anySelected = !selectedRows(*ListView).empty();
    // The commands called below have their own busy guards and set the pointer themselves, so this
    // one gives it back first.
    forms::setMousePointer(forms::vbDefault);
    if (anySelected) {
        // Removes the unselected lines by turning the selection round. With A, B, C and B
        // selected, A and C become selected and are removed, and B stays.
        mnuInverse2_Click();
        CmdRemove_Click();
    } else {
        // With no line selected, all of them are unselected, so the command amounts to removing
        // everything, including the question that goes with it.
        CmdRemoveAll_Click();
    }
}

void SlideLoadFrm::mnuRemoveMissing_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        tell(QStringLiteral("There are no images in the current slide show, unable to check "
                            "for missing files..."),
             MissingTitle);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The slides to go are shown selected before the question, so the user sees what a Yes
    // removes; a file whose drive cannot be read is not called missing.
    const SlideMissing::Result found =
        SlideMissing::selectMissing(*ListView, MainModule::LastSlideShow);
    forms::setMousePointer(forms::vbDefault);
    // Only files known to be missing are counted. Those that could not be checked are passed on to
    // the message texts and are not removed.
    const int missing = int(found.missing.size());
    if (missing == 0) {
        tell(SlideMissing::noneFoundText(found.unknown), MissingTitle);
        return;
    }
    MainModule::DialogResult = forms::MsgBox(
        SlideMissing::removeQuestion(missing, found.unknown),
        forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton1 | forms::vbMsgBoxHelpButton,
        MissingTitle, QString(), HelpContextID);
    // Anything but Yes leaves the slides in place. The missing ones stay selected, as nothing here
    // restores the earlier selection.
    if (MainModule::DialogResult != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    {
        forms::HiddenWhileChanged hidden(*ListView);
        // Uses the rows found before the question, not the current selection. They must be in
        // ascending order and still match the list.
        removeSlides(*ListView, found.missing);
    }
    updateSlideCount();
    ModuleSlides::ShowModified = true;
    // One file has its own wording; from two on the count is inserted with grouped digits, so 1200
    // reads as 1,200.
    tell(missing == 1 ? QStringLiteral("One missing slide show file was removed from the View "
                                       "List...")
                      : rt::Format(double(missing), QStringLiteral("###,###")) +
                            QStringLiteral(" missing slide show files were removed from the "
                                           "View List..."),
         MissingTitle);
    forms::setMousePointer(forms::vbDefault);
}

// ---------------------------------------------------------------------------------------------
// Reordering

namespace {

// The common start of the four Move commands: the busy guard, the hourglass and the count
// refusals. False when the command ends here.
bool moveAllowed(const QListWidget &list, const QString &empty, const QString &single)
{
    // Checks the number of lines and nothing else; the callers test for a running command and set
    // the hourglass before they come here. Both messages arrive ready made.
    if (list.count() == 0) {
        tell(empty);
        return false;
    }
    if (list.count() == 1) {
        tell(single);
        return false;
    }
    return true;
}

} // namespace

void SlideLoadFrm::mnuMoveFileDown_Click()
{
    moveSelectedOneStep(+1);
}

void SlideLoadFrm::mnuMoveFileUp_Click()
{
    moveSelectedOneStep(-1);
}

// Each selected line changes places with its neighbour one step down (+1) or up (-1); a run of
// selected lines moves as a block.
void SlideLoadFrm::moveSelectedOneStep(int step)
{
    if (forms::isBusy())
        return;
    // The pointer is held by this object and released when it goes out of scope, so the early
    // returns below need no reset of their own.
    forms::BusyPointer busy;
    forms::DoEvents();
    const int n = ListView->count();
    const QString way = step > 0 ? QStringLiteral("down") : QStringLiteral("up");
    if (!moveAllowed(*ListView,
                     QStringLiteral("There is nothing in the View List, unable to move file(s) ") +
                         way + QStringLiteral("..."),
                     QStringLiteral("There is only one item in the View List, unable to move "
                                    "file(s) ") +
                         way + QStringLiteral("...")))
        return;
    std::vector<bool> marks = selectionOf(*ListView);
    if (std::find(marks.begin(), marks.end(), true) == marks.end()) {
        tell(QStringLiteral("Select the image(s) to move %1 and then try again...").arg(way));
        return;
    }
    // The line at which the movement stops: the last one when moving down, the first one when
    // moving up.
    const int end = step > 0 ? n - 1 : 0;
    // If the line at that end is selected, the whole command is refused, even when other selected
    // lines would still have room. This also means the first swap below meets an unselected
    // neighbour.
    if (marks[size_t(end)]) {
        tell(QStringLiteral("The selected file(s) are already at %1 of the View List, unable to "
                            "move file(s) %2...")
                 .arg(step > 0 ? QStringLiteral("bottom") : QStringLiteral("top"), way));
        return;
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    int current = -1;
    // Walk from the end the lines move towards, so that a block moves one step as a whole.
    for (int i = end - step; i >= 0 && i < n; i -= step) {
        if (!marks[size_t(i)])
            continue;
        // With A, B, C, D and B and C selected, moving down first swaps C with D and then B with
        // D, giving A, D, B, C. Starting with B instead would swap it with C and break up the
        // block.
        std::swap(order[size_t(i)], order[size_t(i + step)]);
        marks[size_t(i)] = marks[size_t(i + step)];
        marks[size_t(i + step)] = true;
        // Ends as the new place of the line moved last, which is the rear of the selection as seen
        // in the direction of travel.
        current = i + step;
    }
    reorderLines(*ListView, order, marks, current);
    ModuleSlides::ShowModified = true;
}

// Moves the selected lines, in their order, to the top or the bottom; they end selected and
// every other line unselected.
static void moveLinesToEnd(QListWidget &list, bool toTop)
{
    const int n = list.count();
    // Sorting the lines into two groups keeps the order within each. With A to E and B and D
    // selected, moving to the top gives B, D, A, C, E and moving to the bottom gives A, C, E, B,
    // D.
    std::vector<int> chosen;
    std::vector<int> others;
    for (int i = 0; i < n; ++i)
        (list.item(i)->isSelected() ? chosen : others).push_back(i);
    std::vector<int> order = toTop ? chosen : others;
    const std::vector<int> &rest = toTop ? others : chosen;
    order.insert(order.end(), rest.begin(), rest.end());
    std::vector<bool> marks(size_t(n), false);
    const int first = toTop ? 0 : n - int(chosen.size());
    for (int j = first; j < first + int(chosen.size()); ++j)
        marks[size_t(j)] = true;
    reorderLines(list, order, marks, -1);
}

void SlideLoadFrm::mnuMoveToTop_Click()
{
    moveSelectedToEnd(true);
}

void SlideLoadFrm::mnuMoveToBottom_Click()
{
    moveSelectedToEnd(false);
}

void SlideLoadFrm::moveSelectedToEnd(bool toTop)
{
    if (forms::isBusy())
        return;
    forms::BusyPointer busy;
    forms::DoEvents();
    const QString end = toTop ? QStringLiteral("top") : QStringLiteral("bottom");
    if (!moveAllowed(*ListView,
                     QStringLiteral("There is nothing in the View List, unable to move file(s) "
                                    "to the %1...")
                         .arg(end),
                     QStringLiteral("There is only one item in the View List, file is already "
                                    "at the %1...")
                         .arg(end)))
        return;
    const std::vector<int> rows = selectedRows(*ListView);
    if (rows.empty()) {
        tell(
            QStringLiteral("Select the image(s) to move to the %1 and then try again...").arg(end));
        return;
    }
    // Just a single selected line is tested for being in place already. Several lines go through
    // even if they form the block at that end, and the show is then marked as changed.
    if (rows.size() == 1 && rows.front() == (toTop ? 0 : ListView->count() - 1)) {
        tell(QStringLiteral("The selected file is already at the %1 of the View List, unable to "
                            "move file...")
                 .arg(end));
        return;
    }
    moveLinesToEnd(*ListView, toTop);
    ModuleSlides::ShowModified = true;
}

void SlideLoadFrm::mnuReverseOrder_Click()
{
    if (forms::isBusy())
        return;
    const int n = ListView->count();
    if (n == 0) {
        tell(QStringLiteral("There is nothing in the View List, unable to reverse the order of "
                            "images..."));
        return;
    }
    if (n == 1) {
        tell(QStringLiteral("There is only one item in the View List, no need to reverse the "
                            "order of images..."));
        return;
    }
    // Set up after the two refusals, so their messages appear with the normal pointer.
    forms::BusyPointer busy;
    forms::DoEvents();
    // SlideFile keeps the lines in their order from before, as the show start expects of a
    // reversal.
    std::fill(ModuleSlides::SlideFile.begin(), ModuleSlides::SlideFile.end(), QString());
    // Has to run before the list is reordered. SlideFile must have room for at least n entries;
    // the ones beyond n were emptied above.
    for (int i = 0; i < n; ++i)
        ModuleSlides::SlideFile[size_t(i)] = ListView->item(i)->text();
    std::vector<int> order(static_cast<size_t>(n));
    // Counting up from the back fills the order backwards: for four lines it becomes 3, 2, 1, 0,
    // so the new first line is the old last one.
    std::iota(order.rbegin(), order.rend(), 0);
    {
        forms::HiddenWhileChanged hidden(*ListView);
        // All marks are false and there is no current line to set, so a reversal leaves no line
        // selected by this command.
        reorderLines(*ListView, order, std::vector<bool>(size_t(n), false), -1);
    }
    ModuleSlides::ShowModified = true;
    forms::DoEvents();
}

void SlideLoadFrm::mnuRandomizeOrder_Click()
{
    if (forms::isBusy())
        return;
    const int n = ListView->count();
    if (n == 0) {
        tell(QStringLiteral("There is nothing in the View List, unable to randomize files..."));
        return;
    }
    if (n == 1) {
        tell(QStringLiteral("There is only one item in the View List, unable to randomize "
                            "files..."));
        return;
    }
    forms::BusyPointer busy;
    forms::DoEvents();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<bool> marks(size_t(n), false);
    if (n == 2) {
        // Two slides always change places, so the command is never seen to do nothing.
        std::swap(order[0], order[1]);
        marks[0] = ListView->item(1)->isSelected();
    } else {
        // Every order equally likely: a Fisher-Yates shuffle on the runtime's generator.
        rt::Randomize();
        for (int i = n - 1; i > 0; --i) {
            // Rnd is below 1, so the product cut to a whole number lies between 0 and i: with i =
            // 4 and 0.5 it is 2.5, giving 2. The minimum covers a float product rounded up to i +
            // 1, which would be outside the part still to be shuffled. Drawing i itself leaves the
            // line where it is.
            const int j = std::min(i, int(rt::Rnd() * float(i + 1)));
            std::swap(order[size_t(i)], order[size_t(j)]);
        }
    }
    {
        forms::HiddenWhileChanged hidden(*ListView);
        // The finished order is applied in one go, so the slide entries are moved once and stay
        // matched to their lines.
        reorderLines(*ListView, order, marks, -1);
    }
    ModuleSlides::ShowModified = true;
    forms::DoEvents();
}

void SlideLoadFrm::CmdUp1_Click()
{
    mnuMoveFileUp_Click();
}

void SlideLoadFrm::CmdDown1_Click()
{
    mnuMoveFileDown_Click();
}
