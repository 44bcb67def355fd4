// The slide show editor's favourite show commands: add the loaded show, arrange, remove
// from and clear the list, and load a favourite through the load dialog's favourites tab.

#include "SlideLoadFrm.h"

#include "Controls.h"

#include "Forms.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SlideEditorRules.h"
#include "TabControl.h"
#include "Timer.h"
#include "frmShowFavorites.h"
// Slide editing dialogs.
#include "frmArrangeList.h"

#include <QLabel>
#include <QListWidget>

namespace {

// Guards and starts the work on MainModule::FavoriteShows, whose entries can be blank, so commands
// count the used ones before they act on the list. Adding goes to AddFavoriteShow, arranging and
// removing go to dialogs, and clearing is done and saved here. Loading asks about unsaved changes,
// prepares the load dialog and leaves its opening to the timer's tick. The numbers below are the
// help topics passed to the message boxes.
constexpr int NoFavouriteToLoadTopic = 1390;
constexpr int NothingToRemoveTopic = 1400;
constexpr int AddToListTopic = 1410;
constexpr int ClearListTopic = 1420;

const QString Title = QStringLiteral("Pictavo");

// Shows an OK box with a help button for the given topic. The callers here ignore the returned
// answer.
int informationWithHelp(const QString &text, int topic)
{
    return forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton,
                         Title, QString(), topic);
}

} // namespace

void SlideLoadFrm::mnuAddToShowList_Click()
{
    if (forms::isBusy())
        return;
    const QString show = lblFilename->text();
    // A favourite is added by its path, which an untitled show does not have. The refusal depends
    // on the View List: with 0 slides the advice is to create a show, otherwise to save the
    // current one.
    if (!SlideEditorRules::isUntitled(show)) {
        MainModule::DialogResult = qint16(
            forms::MsgBox(QStringLiteral("Add the slide show:") + MainModule::CrLf2 + show +
                              MainModule::CrLf2 + QStringLiteral("...to your Favorite Shows list?"),
                          forms::vbYesNo | forms::vbQuestion | forms::vbMsgBoxHelpButton, Title,
                          QString(), AddToListTopic));
        if (MainModule::DialogResult == forms::vbYes)
            MainModule::AddFavoriteShow(show);
        return;
    }
    const QString advice =
        ListView->count() == 0
            ? QStringLiteral("Create a slide show and then try again...")
            : QStringLiteral("Save the current slide show and then try again...");
    informationWithHelp(QStringLiteral("Unable to add file to favorite shows list.") +
                            MainModule::CrLf2 + advice,
                        AddToListTopic);
}

// The button needs no busy test of its own, because the menu command makes it.
void SlideLoadFrm::CmdAddToList_Click()
{
    mnuAddToShowList_Click();
}

void SlideLoadFrm::mnuArrangeList_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const int used = SlideEditorRules::usedEntries(MainModule::FavoriteShows);
    // Arranging needs at least two used entries; a count of 1 and a count of 0 each get their own
    // message.
    if (used >= 2) {
        // Slide editing dialogs: the arrangement of the favourite shows.
        frmArrangeList::showFor(true);
    } else {
        forms::MsgBox(used == 1 ? QStringLiteral("There is only one favorite show in the list, "
                                                 "nothing to arrange...")
                                : QStringLiteral("There are no favorite shows in the list, "
                                                 "nothing to arrange..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    }
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::CmdArrangeList_Click()
{
    mnuArrangeList_Click();
}

void SlideLoadFrm::mnuRemoveFromList_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The removal itself is left to the dialog: this command neither changes nor saves the list.
    if (SlideEditorRules::usedEntries(MainModule::FavoriteShows) > 0)
        frmShowFavorites::showFor(lblFilename->text());
    else
        informationWithHelp(
            QStringLiteral("Your Favorite Shows list is empty, nothing to remove..."),
            NothingToRemoveTopic);
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuClearShowList_Click()
{
    // Every command tests the one busy flag: a question must not open inside another
    // command's wait.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (SlideEditorRules::usedEntries(MainModule::FavoriteShows) > 0) {
        MainModule::DialogResult = qint16(forms::MsgBox(
            QStringLiteral("Remove all of the slide shows from your Favorite Shows list?"),
            forms::vbYesNo | forms::vbQuestion | forms::vbMsgBoxHelpButton, Title, QString(),
            ClearListTopic));
        if (MainModule::DialogResult != forms::vbNo) {
            // The entries are blanked in place, so the list keeps its length. Saving follows at
            // once, since clearing them in memory would not by itself change the stored
            // favourites.
            for (QString &entry : MainModule::FavoriteShows)
                entry.clear();
            ModuleIO::SaveFavoriteShows();
        }
    } else {
        informationWithHelp(
            QStringLiteral("Your Favorite Shows list is already empty, nothing to clear..."),
            ClearListTopic);
    }
    forms::setMousePointer(forms::vbDefault);
}

// With no favourites, or on a No to the question, the command ends here and restores the pointer
// itself. On the way to the dialog the hourglass stays up, and TimerPopup_Timer restores the
// pointer at the end of its tick.
void SlideLoadFrm::mnuLoadFavoriteShow_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (SlideEditorRules::usedEntries(MainModule::FavoriteShows) == 0) {
        informationWithHelp(QStringLiteral("There are no favorite slide shows to load..."),
                            NoFavouriteToLoadTopic);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The question comes only when the loaded show has unsaved changes. vbDefaultButton2 makes No
    // the default, so a hasty Enter keeps the current show.
    if (ModuleSlides::ShowModified) {
        MainModule::DialogResult = qint16(
            forms::MsgBox(QStringLiteral("The current slide show has changed.") +
                              MainModule::CrLf2 + QStringLiteral("Load a new slide show anyway?"),
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, Title));
        if (MainModule::DialogResult == forms::vbNo) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    MainViewFrm::probeCurrentDrive();
    // The form is fetched now so that its favourites tab can be chosen before it is seen; the tick
    // later shows the form and unloads it after use.
    LoadSlideFile &dialog = forms::Form<LoadSlideFile>::get();
    forms::DoEvents();
    dialog.SSTab1->setTab(LoadSlideFile::FavoriteShowsTab);
    // This must come last: once the tick runs, the dialog opens with whatever tab has been set by
    // then.
    deferDialog(PopupLoadFavoriteShow);
}
