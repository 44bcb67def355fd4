#include "MainModuleQuickFolders.h"

#include "Forms.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "Toolbar.h"

namespace MainModule {

namespace {

// The toolbar position of quick folder n (1 to 12): groups of four after the favourite
// folder's button at 4, with a separator before each group.
int quickFolderPosition(int n)
{
    return 6 + (n - 1) + (n - 1) / 4;
}

} // namespace

void UpdateQuickFolderTips()
{
    MainViewFrm *window = forms::Form<MainViewFrm>::find();
    if (!window)
        return;
    forms::Buttons &buttons = window->Toolbar2->buttons();
    buttons.item(4).setToolTipText(FavoriteFolder.isEmpty()
                                       ? QStringLiteral("Click to specify Favorite Folder.")
                                       : FavoriteFolder);
    for (int n = 1; n <= 12; ++n) {
        const QString tip = QuickFolderPath[n].isEmpty()
                                ? QStringLiteral("Click to specify Quick Folder %1.").arg(n)
                                : QuickFolderName[n];
        buttons.item(quickFolderPosition(n)).setToolTipText(tip);
    }
}

} // namespace MainModule
