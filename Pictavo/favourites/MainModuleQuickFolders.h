#pragma once

// The tool tips of the main window's favourite folder and quick folder buttons.

namespace MainModule {

// Sets the tips of the quick toolbar's thirteen folder buttons from FavoriteFolder and the
// quick folders: a button whose folder is not set invites the user to set it; a set one shows
// the favourite folder's path or the quick folder's caption. Does nothing while the main
// window is not loaded.
void UpdateQuickFolderTips();

} // namespace MainModule
