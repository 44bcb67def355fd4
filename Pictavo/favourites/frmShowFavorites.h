#pragma once

// Remove Favorite Show(s): takes entries out of the favourite shows (FavoriteShows) and
// writes FavoriteShow1 to FavoriteShow20. Opened by the slide show editor's Remove From List
// command, with the show loaded in the editor, which is selected when it is in the list:
//
//     frmShowFavorites::showFor(lblFilename->text());

#include "FavoriteRemovalDialog.h"

class frmShowFavorites : public FavoriteRemovalDialog
{
    Q_OBJECT

public:
    frmShowFavorites();
    ~frmShowFavorites() override;

    static constexpr int HelpContextID = 1400;

    // Loads the dialog with `loadedShow` preselected and shows it modally.
    static void showFor(const QString &loadedShow);
};
