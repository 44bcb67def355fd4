#pragma once

// Remove Favorite File(s): takes entries out of the favourite images (FavoriteFiles),
// rebuilds the main window's Favorites menu and writes FavoriteFile1 to FavoriteFile20. The
// image shown in the main window is selected when it is in the list; the name of the entry
// last clicked stands under the list. Opened by the main window's Remove From List command.

#include "FavoriteRemovalDialog.h"

namespace forms {
class Label;
}

class frmFavorites : public FavoriteRemovalDialog
{
    Q_OBJECT

public:
    frmFavorites();
    ~frmFavorites() override;

    static constexpr int HelpContextID = 890;

    forms::Label *lblSelFile = nullptr;

    void ListRemove_Click();
    void lblSelFile_Click();
};
