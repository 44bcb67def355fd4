/*
 * Hands FavoriteRemovalDialog the texts, the FavoriteShows list and a callback that saves that
 * list, and leaves the choosing and removing to that base class.
 */
#include "frmShowFavorites.h"

#include "Forms.h"
#include "MainModuleSettings.h"
#include "ModuleIOSettings.h"

frmShowFavorites::frmShowFavorites()
    : FavoriteRemovalDialog(
          {QStringLiteral("Remove Favorite Show(s)"),
           QStringLiteral("Select the file(s) to remove from your favorite shows list:"),
           QStringLiteral("Don't remove any slide shows from list."),
           QStringLiteral("Remove the selected slide shows from the list."),
           QStringLiteral("Select a slide show to remove from the list and then try again..."),
           QStringLiteral("Remove the selected slide show(s) from your favorite shows list?"),
           QStringLiteral("Complete path to selected slide show:"),
           QStringLiteral("Unable to save your Favorite Shows list in the settings file:"),
           HelpContextID, 2700},
          MainModule::FavoriteShows,
          [] { return ModuleIO::saveSetting(MainModule::FavoriteShows); })
{}

frmShowFavorites::~frmShowFavorites() = default;

// Loading comes before showing: Form_Load gets the loaded show while the dialog is not yet up, and
// showModal, which takes no argument, then runs the form of the same type.
void frmShowFavorites::showFor(const QString &loadedShow)
{
    forms::Form<frmShowFavorites>::get().Form_Load(loadedShow);
    forms::Form<frmShowFavorites>::showModal();
}
