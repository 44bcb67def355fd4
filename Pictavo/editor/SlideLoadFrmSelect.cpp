// The selection commands of the slide show editor, on the source list and on the View List:
// all, none, invert, range, pattern, and the slides whose files are missing. They change only
// which lines are selected.

#include "SlideLoadFrm.h"

#include "Controls.h"

#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "SlideMissing.h"
#include "SlideRangeFrm.h"
#include "frmSelectSome.h"

#include <QListWidget>

namespace {

// Every command works in the same order: it returns while the program is busy, answers an empty
// list with a message, and only then touches a selection. All, none and invert pass a Mark to
// markSource or markView. The range and pattern commands instead hand a dialog functions that
// reach back into the lists, so the dialogs never hold the list widgets themselves. The
// missing-files check asks first, leaves the marking to SlideMissing and reports the count. Twin
// buttons and menu items forward to one another, so the guards are written once for each action.
const QString Title = QStringLiteral("Pictavo");
const QString MissingTitle = QStringLiteral("Pictavo - [Select Missing Slides]");

// Returns void, so a void handler can write "return tell(...)" to show the message and stop in one
// statement.
void tell(const QString &text, const QString &title = Title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title);
}

enum class Mark { All, None, Invert };

// The list is hidden while its lines change, so it is drawn once.
void markSource(forms::FileListBox &list, Mark mark)
{
    // The busy pointer goes up before DoEvents, so a command delivered by the event loop there is
    // turned away by its isBusy check. Locals are destroyed in reverse order, so the list's hidden
    // state ends before the busy pointer does.
    forms::BusyPointer busy;
    forms::DoEvents();
    forms::HiddenWhileChanged hidden(list);
    for (int i = 0; i < list.listCount(); ++i)
        list.setSelected(i, mark == Mark::All    ? true
                            : mark == Mark::None ? false
                                                 : !list.selected(i));
}

// The list must not be empty: Invert addresses the last row as count() - 1, which for no lines is
// row -1 and gives an invalid index. The callers check the count first.
void markView(QListWidget &list, Mark mark)
{
    forms::BusyPointer busy;
    forms::DoEvents();
    forms::HiddenWhileChanged hidden(list);
    switch (mark) {
    case Mark::All:
        list.selectAll();
        break;
    case Mark::None:
        list.clearSelection();
        break;
    case Mark::Invert: {
        // One range from the first row to the last is toggled in a single selection change. With
        // five lines the range is rows 0 to 4, and a selection of 1 and 3 becomes 0, 2 and 4.
        QItemSelection all(list.model()->index(0, 0), list.model()->index(list.count() - 1, 0));
        list.selectionModel()->select(all, QItemSelectionModel::Toggle);
        break;
    }
    }
}

} // namespace

void SlideLoadFrm::CmdAll_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0)
        return tell(QStringLiteral("There are no files in the selected directory to select..."));
    markSource(*File1, Mark::All);
}

void SlideLoadFrm::CmdNone_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0)
        return tell(QStringLiteral("There are no files in the selected directory, nothing to "
                                   "deselect..."));
    markSource(*File1, Mark::None);
}

void SlideLoadFrm::mnuSelectAll_Click()
{
    // Forwards without checks of its own, because the button's handler does the busy and empty
    // tests.
    CmdAll_Click();
}

void SlideLoadFrm::mnuSelectNone_Click()
{
    CmdNone_Click();
}

void SlideLoadFrm::mnuInverse1_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0)
        return tell(QStringLiteral("There are no files in the selected directory to select "
                                   "and/or de-select..."));
    markSource(*File1, Mark::Invert);
}

void SlideLoadFrm::mnuListSelectAll_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0)
        return tell(QStringLiteral("There are no files in the slide show to select..."));
    markView(*ListView, Mark::All);
}

void SlideLoadFrm::mnuListSelectNone_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0)
        return tell(QStringLiteral("There are no files in the slide show, nothing to "
                                   "deselect..."));
    markView(*ListView, Mark::None);
}

void SlideLoadFrm::mnuInverse2_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0)
        return tell(QStringLiteral("There are no files in the View List to select and/or "
                                   "de-select..."));
    markView(*ListView, Mark::Invert);
}

void SlideLoadFrm::CmdAll2_Click()
{
    // For the View List the forwarding runs the other way: the button calls the menu handler,
    // which holds the checks.
    mnuListSelectAll_Click();
}

void SlideLoadFrm::CmdNone2_Click()
{
    mnuListSelectNone_Click();
}

void SlideLoadFrm::mnuSelectRange_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0)
        return tell(QStringLiteral("There are no files in the Source Files List to select..."));
    // Slide editing dialogs: the range selection over the source files.
    SlideRangeFrm::Opener opener;
    opener.caption = SlideRangeFrm::SourceCaption;
    // Entries go in list order, because the marks come back by position: mark i belongs to line i.
    for (int i = 0; i < File1->listCount(); ++i)
        opener.entries << File1->list(i);
    opener.applyMarks = [this](const std::vector<bool> &marks) {
        File1->hide();
        for (int i = 0; i < File1->listCount() && size_t(i) < marks.size(); ++i)
            File1->setSelected(i, marks[size_t(i)]);
        // Nothing returns between hide and show, so the list is visible again once the marks are
        // applied.
        File1->show();
    };
    SlideRangeFrm::showFor(opener);
}

void SlideLoadFrm::mnuSelectRange2_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0)
        return tell(QStringLiteral("There are no files in the View List to select..."));
    // Slide editing dialogs: the range selection over the View List (the dialog's own caption).
    SlideRangeFrm::Opener opener;
    opener.entries = viewListLines();
    // Same contract as for the source list, but the hidden state is tied to the scope and ends
    // when the function returns.
    opener.applyMarks = [this](const std::vector<bool> &marks) {
        forms::HiddenWhileChanged hidden(*ListView);
        for (int i = 0; i < ListView->count() && size_t(i) < marks.size(); ++i)
            ListView->item(i)->setSelected(marks[size_t(i)]);
    };
    SlideRangeFrm::showFor(opener);
}

void SlideLoadFrm::mnuSelectSome1_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0)
        return tell(QStringLiteral("There are no files in the Source Files List to select..."));
    openSelectSome(true);
}

void SlideLoadFrm::mnuSelectSome2_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0)
        return tell(QStringLiteral("There are no files in the View List to select..."));
    openSelectSome(false);
}

// Select SOME works on the editor's two lists through the dialog's view of a list.
void SlideLoadFrm::openSelectSome(bool onSourceFiles)
{
    // The hourglass is set and cleared by hand here, so a return added before the last line would
    // leave the commands refusing to run.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    frmSelectSome::Opening opening;
    opening.onSourceFiles = onSourceFiles;
    // These functions read the lists at the moment of each call, not from a copy taken now. An
    // index passed to them must be below count(), since item(i) is null for a row outside the
    // list. Both lists are filled in whichever command called; onSourceFiles tells which one it
    // was.
    opening.viewList.count = [this] { return ListView->count(); };
    opening.viewList.text = [this](int i) { return ListView->item(i)->text(); };
    opening.viewList.select = [this](int i, bool on) { ListView->item(i)->setSelected(on); };
    opening.sourceFiles.count = [this] { return File1->listCount(); };
    opening.sourceFiles.text = [this](int i) { return File1->list(i); };
    opening.sourceFiles.select = [this](int i, bool on) { File1->setSelected(i, on); };
    frmSelectSome::showFor(opening);
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuSelectMissing_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0)
        return tell(QStringLiteral("There are no images in the current slide show, unable to "
                                   "check for missing files..."),
                    MissingTitle);
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Check current slide show to see if all files still exist?"),
                      forms::vbYesNo | forms::vbQuestion | forms::vbMsgBoxHelpButton, MissingTitle,
                      QString(), HelpContextID);
    // Answering No leaves before anything is selected, so the present selection survives.
    if (MainModule::DialogResult == forms::vbNo)
        return;
    forms::BusyPointer busy;
    forms::DoEvents();
    const SlideMissing::Result found =
        SlideMissing::selectMissing(*ListView, MainModule::LastSlideShow);
    const int count = int(found.missing.size());
    // Zero and one have their own wording; larger counts are grouped, for example 1234 as 1,234.
    // The note on found.unknown follows all three wordings, so it is not lost when nothing is
    // missing.
    tell((count == 0   ? QStringLiteral("No missing slide show files were found...")
          : count == 1 ? QStringLiteral("One missing slide show file was found in the View "
                                        "List...")
                       : rt::Format(double(count), QStringLiteral("###,###")) +
                             QStringLiteral(" missing slide show files were found in the View "
                                            "List...")) +
             SlideMissing::unknownNote(found.unknown),
         MissingTitle);
}
