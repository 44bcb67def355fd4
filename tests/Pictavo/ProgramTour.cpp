/*
 * Walks the program's windows and hands each one that opens to a visitor. Two tours trigger the
 * menu items and buttons of a live window; the third opens one window by its own call and then
 * goes through a fixed list of form types. Disabled items are skipped, so what gets visited
 * depends on the state the caller sets up beforehand. The main window's tour ends quietly once
 * that window is unloaded, while the editor's tour fails if the editor goes away.
 */
#include "ProgramTour.h"

#include "BrowseWavFrm.h"
#include "DeleteFolderFrm.h"
#include "DeleteImgFrm.h"
#include "ExitFrm.h"
#include "ExportImageFrm.h"
#include "MainViewFrm.h"
#include "SaveSlideFile.h"
#include "SlideLoadFrm.h"
#include "SlideOptionsFrm.h"
#include "frmAddDesc.h"
#include "frmAdvDescEdit.h"
#include "frmArrangeList.h"
#include "frmBrowseQuick.h"
#include "frmCopyFloppy.h"
#include "frmCopyImages.h"
#include "frmDeleteFloppy.h"
#include "frmDescription.h"
#include "frmDiskcopy.h"
#include "frmEditSounds.h"
#include "frmFavorites.h"
#include "frmImportImage.h"
#include "frmLanguage.h"
#include "frmMainTexture.h"
#include "frmMoveCurrentImg.h"
#include "frmMoveImages.h"
#include "frmOpenWith.h"
#include "frmPutOnFloppy.h"
#include "frmShowFavorites.h"
#include "frmSlideDup.h"
#include "frmSlideProperties.h"
#include "frmThumbFolder.h"
#include "frmThumbSelect.h"
#include "frmThumbSlide.h"
#include "frmThumbnail.h"
#include "frmTransition.h"
#include "frmZipFolder.h"
#include "frmZipProgram.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

namespace {

// Items that end the program or leave it for another one: nothing of theirs to look at.
const QSet<QString> &notOpened()
{
    static const QSet<QString> items = {
        QStringLiteral("mnuExit"),
        QStringLiteral("mnuExitToLauncher"),
    };
    return items;
}

} // namespace

void tourMainWindowMenus(MainViewFrm &window, const WindowVisitor &visit)
{
    // An empty list fails here, because a tour that visits nothing would otherwise pass.
    const QList<QAction *> items = menuItems(*window.menuBar());
    ASSERT_FALSE(items.isEmpty());
    for (QAction *item : items) {
        // The enabled state is read just before each trigger, since an earlier command may have
        // changed it.
        if (notOpened().contains(item->objectName()) || !item->isEnabled())
            continue;
        visitWindowsOpenedBy(
            item->objectName(), [item] { item->trigger(); }, visit);
        // A command may have closed the picture or the window's state with it.
        if (!forms::Form<MainViewFrm>::isLoaded())
            break;
    }
}

void tourSlideShowEditor(SlideLoadFrm &editor, const WindowVisitor &visit)
{
    QList<QAction *> items = menuItems(*editor.mnuMenu1);
    items += menuItems(*editor.mnuMenu2);
    for (QAction *item : items) {
        // Items named mnuClose... are left out: the loop goes on using the editor's actions and
        // buttons, so the editor has to stay loaded.
        if (!item->isEnabled() || item->objectName().startsWith(QStringLiteral("mnuClose")))
            continue;
        visitWindowsOpenedBy(
            item->objectName(), [item] { item->trigger(); }, visit);
        // The assertion names the item that unloaded the editor and returns from this function
        // only; the caller carries on after it.
        ASSERT_TRUE(forms::Form<SlideLoadFrm>::isLoaded()) << item->objectName().toStdString();
    }
    for (QPushButton *button : {editor.CmdOptions, editor.CmdLoad, editor.CmdSave, editor.CmdSaveAs,
                                editor.CmdThumbnails}) {
        if (!button->isEnabled())
            continue;
        visitWindowsOpenedBy(
            button->objectName(), [button] { button->click(); }, visit);
    }
}

void tourOtherWindows(const WindowVisitor &visit)
{
    // This window is visited twice: here as showFor() opens it for a given show, and again by its
    // type in the list below.
    visitWindowsOpenedBy(
        QStringLiteral("frmTransition"),
        [] {
            frmTransition::showFor({QStringLiteral("Untitled.PXS"), 0});
        },
        visit);
    // The list is kept by hand, so a window that the other tours don't reach is visited only if
    // its type stands here.
    visitForms<SlideOptionsFrm, SaveSlideFile, ExportJpgFrm, ExportBmpFrm, frmTransition,
               frmEditSounds, frmDescription, frmSlideProperties, frmThumbnail, frmSlideDup,
               frmThumbSlide, frmZipFolder, frmZipProgram, frmOpenWith, frmLanguage, frmCopyFloppy,
               frmDeleteFloppy, frmDiskcopy, frmImportImage, BrowseWavFrm, frmMainTexture,
               frmArrangeList, frmShowFavorites, frmFavorites, frmMoveImages, frmCopyImages,
               frmMoveCurrentImg, frmPutOnFloppy, frmBrowseQuick, frmThumbFolder, frmThumbSelect,
               frmAddDesc, frmAdvDescEdit, DeleteImgFrm, DeleteFolderFrm, ExitFrm>(visit);
}
