// The main window's commands on the docked file browser pane: show or hide it, read its tree
// again, and put its width and split back to the defaults.

#include "MainViewFrm.h"

#include "FileListBox.h"
#include "Forms.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Toolbar.h"
#include "Twips.h"
#include "frmFileBrowser.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

void MainViewFrm::mnuFileBrowser_Click()
{
    if (MainModule::ShowFileBrowser) {
        // The pane's closing puts the menu, the button and the option back.
        forms::Form<frmFileBrowser>::unload();
        return;
    }
    Toolbar2->button(QStringLiteral("tBrowser"))
        .setToolTipText(QStringLiteral("Hide File Browser  (F10)"));
    mnuFileBrowser->setCaption(QStringLiteral("Hide File &Browser          F10"));
    mnuRefreshFBrowser->setEnabled(true);
    mnuResizeFBrowser->setEnabled(true);
    MainModule::ShowFileBrowser = true;
    forms::Form<frmFileBrowser>::get().show();
    Form_Resize();
}

void MainViewFrm::mnuRefreshFBrowser_Click()
{
    forms::Form<frmFileBrowser>::get().RefreshBrowser();
}

void MainViewFrm::mnuResizeFBrowser_Click()
{
    if (forms::isBusy())
        return;
    frmFileBrowser &pane = forms::Form<frmFileBrowser>::get();
    constexpr int px = forms::TwipsPerPixel;
    constexpr int py = forms::TwipsPerPixel;
    const QRect outer = forms::twipsGeometry(pane);
    forms::moveInTwips(pane, 0, picFrame->Top(), frmFileBrowser::DefaultWidth, outer.height());

    const QRect tree = forms::twipsGeometry(*pane.DirTree);
    const QRect list = forms::twipsGeometry(*pane.File1);
    const QRect divider = forms::twipsGeometry(*pane.lblDivider);
    // The split goes to the middle of what the tree and the list share.
    const int barTop = 2 * py + qRound(double(tree.height() + list.height())) / 2;
    forms::moveInTwips(*pane.lblDivider, divider.x(), barTop, divider.width(), divider.height());
    forms::moveInTwips(*pane.DirTree, tree.x(), tree.y(), tree.width(), barTop);
    const int listTop = tree.y() + barTop + 5 * px;
    const int textTop = forms::twipsGeometry(*pane.Text1).y();
    forms::moveInTwips(*pane.File1, list.x(), listTop, tree.width() + 2 * px,
                       std::max(0, textTop - (barTop + divider.height()) - 4 * px));
    pane.keepSplit();
    Form_Resize();
}
