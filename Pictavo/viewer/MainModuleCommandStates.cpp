/*
 * Switches the main window's menu items, toolbar buttons and status panels between having an image
 * and having none. Both public routines look up the window through MainViewFrm::current(), which
 * also finds one whose load is still running, and pass it to shared helpers so that the two states
 * cover the same controls. No state is kept here. CurrentImageFile must already name the new image
 * when the open state is set.
 */
#include "MainModuleCommandStates.h"

#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "Process.h"
#include "StatusBar.h"
#include "Toolbar.h"

#include <QMenu>
#include <QPushButton>

namespace MainModule {

namespace {

// The commands that both states switch the same way, apart from the animated GIF entries,
// which the open state sets by the file's type.
void setImageCommands(MainViewFrm &window, bool enabled)
{
    for (forms::MenuItem *item :
         {window.mnuSaveCopy, window.mnuExploreFolder, window.mnuImageSize, window.mnuFullScreen,
          window.mnuTileImage, window.mnuExportBMP, window.mnuExportJPG, window.mnuSetWallpaper,
          window.mnuDeleteCurrentImage, window.mnuFavoritesAdd, window.mnuRenameCurrentImg,
          window.mnuMoveCurrentImg, window.mnuPrintImage, window.mnuBrowseFirst,
          window.mnuBrowsePrevious, window.mnuBrowseNext, window.mnuBrowseLast})
        item->setEnabled(enabled);
    window.Toolbar1->button("Description").buttonMenu("bmImgInfo").setEnabled(enabled);
    // A menu is taken off the menu bar through its action; the QMenu's own visibility only
    // concerns its popup.
    window.mnuEdit->menuAction()->setVisible(enabled);
    window.CmdFullScreen->setVisible(enabled);
    for (const char *key : {"Copy", "Paste", "Add", "Print", "Fullscreen"})
        window.Toolbar1->button(key).setEnabled(enabled);
    for (const char *key : {"COP", "tFirst", "tBack", "tNext", "tLast"})
        window.Toolbar2->button(key).setEnabled(enabled);
}

void setAnimatedGifCommands(MainViewFrm &window, bool enabled)
{
    window.mnuAnimatedGIF->setEnabled(enabled);
    window.Toolbar1->button("Fullscreen").buttonMenu("bmViewGif").setEnabled(enabled);
}

void setPanel(MainViewFrm &window, int index, const QString &text)
{
    // The tooltip repeats the text, so a caption wider than its panel can still be read.
    forms::Panel &panel = window.StatusBar1->panel(index);
    panel.setText(text);
    panel.setToolTipText(text);
}

} // namespace

void SetNoImageState()
{
    MainViewFrm *window = MainViewFrm::current();
    if (!window)
        return;
    setImageCommands(*window, false);
    setAnimatedGifCommands(*window, false);
    const rt::AppObject &app = rt::App();
    // SetImageOpenState does not write panels 3 and 4, so these texts stay until other code
    // replaces them.
    setPanel(*window, 3, QStringLiteral("Version %1.%2").arg(app.Major).arg(app.Minor));
    setPanel(*window, 4, QStringLiteral("(No File)"));
    window->mnuZipCurImage->setEnabled(false);
    window->mnuZipImgFolder->setEnabled(false);
}

void SetImageOpenState()
{
    MainViewFrm *window = MainViewFrm::current();
    if (!window)
        return;
    window->mnuUndo->setEnabled(false);
    window->mnuUndo->setCaption(QStringLiteral("Can't Undo"));
    // Only the name's last four characters count, in either case: "clip.gif" gives ".GIF" and
    // matches, "clip.jpeg" gives "JPEG" and does not, nor does an empty name.
    setAnimatedGifCommands(*window, CurrentImageFile.right(4).toUpper() == QStringLiteral(".GIF"));
    setImageCommands(*window, true);
    // Without a zip program there is nothing to hand the image to.
    if (window->mnuZipStartProgram->isEnabled()) {
        // There is no else branch: with the program's entry disabled, both items keep their
        // earlier state.
        window->mnuZipCurImage->setEnabled(true);
        window->mnuZipImgFolder->setEnabled(true);
    }
}

} // namespace MainModule
