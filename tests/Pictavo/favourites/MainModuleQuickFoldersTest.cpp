/*
 * Checks the tooltips that MainModule::UpdateQuickFolderTips puts on the main window's Toolbar2
 * from the folder paths and names held in MainModule. The module's values are set first, the tips
 * are then rebuilt, and the buttons are read back by their position in the toolbar.
 */
#include "KitFixture.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleQuickFolders.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "Toolbar.h"

class MainModuleQuickFoldersTest : public KitTest
{
protected:
    static QString tip(int position)
    {
        return forms::Form<MainViewFrm>::get().Toolbar2->buttons().item(position).toolTipText();
    }
};

TEST_F(MainModuleQuickFoldersTest, EveryFolderButtonTellsWhereItLeads)
{
    MainModule::FavoriteFolder.clear();
    MainModule::QuickFolderPath[1] = QStringLiteral("C:\\Pictures\\");
    MainModule::QuickFolderName[1] = QStringLiteral("Pictures");
    // A name without a path does not count as a folder, so button 5 at position 11 still asks for
    // one.
    MainModule::QuickFolderName[5] = QStringLiteral("Caption without a folder");
    MainModule::QuickFolderPath[12] = QStringLiteral("D:\\Last\\");
    MainModule::QuickFolderName[12] = QStringLiteral("Last");
    auto &window = forms::Form<MainViewFrm>::get();
    ASSERT_EQ(window.Toolbar2->buttons().item(4).key(), QStringLiteral("FF"));

    // The second pass shows that a rebuild over existing tips gives the same result.
    for (int pass = 0; pass < 2; ++pass) {
        MainModule::UpdateQuickFolderTips();
        EXPECT_EQ(tip(4), QStringLiteral("Click to specify Favorite Folder."));
        const QList<std::pair<int, QString>> expected = {
            {6, QStringLiteral("Pictures")},
            {7, QStringLiteral("Click to specify Quick Folder 2.")},
            {9, QStringLiteral("Click to specify Quick Folder 4.")},
            {11, QStringLiteral("Click to specify Quick Folder 5.")},
            {14, QStringLiteral("Click to specify Quick Folder 8.")},
            {16, QStringLiteral("Click to specify Quick Folder 9.")},
            {19, QStringLiteral("Last")}};
        for (const auto &[position, text] : expected) {
            SCOPED_TRACE(position);
            EXPECT_EQ(tip(position), text);
        }
        for (int n = 1; n <= 12; ++n) {
            // One position is skipped after four buttons: folder 4 sits at 6 + 3 + 0 = 9, folder 5
            // at 6 + 4 + 1 = 11 and folder 12 at 6 + 11 + 2 = 19.
            const int position = 6 + (n - 1) + (n - 1) / 4;
            EXPECT_EQ(window.Toolbar2->buttons().item(position).key(),
                      QStringLiteral("F") + QString::number(n));
        }
    }

    MainModule::FavoriteFolder = QStringLiteral("C:\\Favourites\\");
    MainModule::UpdateQuickFolderTips();
    EXPECT_EQ(tip(4), QStringLiteral("C:\\Favourites\\"));
}
