// The slide show editor's popup menus: the View List's menu mnuMenu2 and the source list's
// menu mnuMenu1, built once, with their item states set each time one opens; the menu buttons
// and the label clicks that lead to commands.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Keys.h"
#include "MenuArray.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "SlideEditorRules.h"
#include "Timer.h"
#include "Twips.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// The popup captions name the key of their command in brackets, ten blanks after the text.
QString keyed(const QString &text, const char *key)
{
    // The bracketed key is plain caption text and binds nothing. The keys are dispatched through
    // the window's key preview, so a changed key has to be changed in both places.
    return text + QStringLiteral("          [") + QString::fromUtf8(key) + u']';
}

// Lets the menu code pass plain literals, which are read as UTF-8 before the other overload adds
// the key.
QString keyed(const char *text, const char *key)
{
    return keyed(QString::fromUtf8(text), key);
}

// The view items are framed by the two angle quotation marks.
QString framed(const char *text, const char *key)
{
    // The frame goes around the text alone; the key follows behind it, as in the other captions.
    return keyed(QStringLiteral("\u00BB\u00BB  ") + QString::fromUtf8(text) +
                     QStringLiteral("  \u00AB\u00AB"),
                 key);
}

const QString CloseMenuCaption = QStringLiteral(">>  Close Menu  <<          [Esc]");
// Both popups use this caption and the next one. The two state methods swap them according to the
// current file, so the key named in them has to suit either list.
const QString ImageInfoCaption = keyed("Show Image &Information", "F11");
const QString MovieInfoCaption = keyed("Show Movie &Information", "F11");

using MenuBuilder = forms::MenuBuilder<SlideLoadFrm>;

} // namespace

// Meant to run once per window: the menus are children of the window, which deletes them, and a
// second run would build another pair beside the first. The order of the builder calls is the
// order on screen, and the stored item pointers are what the state methods work on later.
void SlideLoadFrm::createPopupMenus()
{
    using W = SlideLoadFrm;

    // The source list's popup.
    mnuMenu1 = new QMenu(this);
    mnuMenu1->setObjectName(QStringLiteral("mnuMenu1"));
    MenuBuilder m1(*this, *mnuMenu1);
    // Has no handler, so choosing it just closes the popup. File1_MouseUp passes this item to
    // PopupMenu as its last argument.
    mnuCloseMenu1 = m1.item("mnuCloseMenu1", CloseMenuCaption);
    m1.separator("mnuMenu1Line4");
    mnuRefresh = m1.item("mnuRefresh", keyed("&Refresh List", "Ctrl+R"), &W::mnuRefresh_Click);
    mnuSSFolder =
        m1.item("mnuSSFolder", keyed("Slide Show &Folder", "Ctrl+F"), &W::mnuSSFolder_Click);
    mnuSlideFolder = m1.item("mnuSlideFolder", keyed("&Selected Slide's Folder", "Alt+F"),
                             &W::mnuSlideFolder_Click);
    m1.separator("mnuMenu1Line5");
    mnuSelect1 = m1.sub("mnuSelect1", "Select");
    // A builder made with in() adds its items to the submenu, while m1 goes on adding to the popup
    // itself. Both are used in turn below, so the variable in front of each call decides where an
    // item lands.
    MenuBuilder s1 = m1.in(mnuSelect1);
    mnuSelectAll = s1.item("mnuSelectAll", keyed("Select &ALL", "Alt+A"), &W::mnuSelectAll_Click);
    mnuSelectNone =
        s1.item("mnuSelectNone", keyed("Select &NONE", "Alt+N"), &W::mnuSelectNone_Click);
    mnuInverse1 = s1.item("mnuInverse1", keyed("In&vert Selection", "F9"), &W::mnuInverse1_Click);
    s1.separator("mnuSelect1Line1");
    mnuSelectRange =
        s1.item("mnuSelectRange", keyed("Select &RANGE...", "Ctrl+S"), &W::mnuSelectRange_Click);
    mnuSelectSome1 =
        s1.item("mnuSelectSome1", keyed("Select &SOME...", "Ctrl+F6"), &W::mnuSelectSome1_Click);
    // Leads straight to the button's handler, so menu, button and key run the same code.
    mnuAddAll = m1.item("mnuAddAll", keyed("Add ALL Fil&es", "= Key"), &W::CmdAddAll_Click);
    mnuAddSelected =
        m1.item("mnuAddSelected", keyed("Add &SELECTED File(s)", "Insert Key"), &W::CmdAdd_Click);
    m1.separator("mnuMenu1Line1");
    mnuFileUtilities = m1.sub("mnuFileUtilities", "File Utilities");
    MenuBuilder f1 = m1.in(mnuFileUtilities);
    mnuMediaPlayer1 =
        f1.item("mnuMediaPlayer1", keyed("Media &Player", "Ctrl+M"), &W::mnuMediaPlayer1_Click);
    mnuSourceThumbnails =
        f1.item("mnuSourceThumbnails", keyed("Source Files &Thumbnails", "Ctrl+B"),
                &W::mnuSourceThumbnails_Click);
    f1.separator("mnuFileUtilitiesLine4");
    mnuExploreFolder = f1.item("mnuExploreFolder", keyed("&Explore Source File Folder", "Shift+F8"),
                               &W::mnuExploreFolder_Click);
    f1.separator("mnuFileUtilitiesLine1");
    mnuCopyFiles =
        f1.item("mnuCopyFiles", keyed("&Copy File(s)", "Shift+F11"), &W::mnuCopyFiles_Click);
    mnuMoveFiles =
        f1.item("mnuMoveFiles", keyed("&Move File(s)", "Ctrl+F11"), &W::mnuMoveFiles_Click);
    mnuRenameFile =
        f1.item("mnuRenameFile", keyed("&Rename File", "Alt+F11"), &W::mnuRenameFile_Click);
    mnuZipFiles = f1.item("mnuZipFiles", keyed("&Zip File(s)", "Ctrl+Z"), &W::mnuZipFiles_Click);
    f1.separator("mnuFileUtilitiesLine3");
    // The other popup names the same key for mnuRemoveSelected. Which command runs depends on the
    // list that has the focus: keyReleased sends the key to that list's own table, so here it
    // concerns files and there the lines of the show.
    mnuDeleteFile =
        f1.item("mnuDeleteFile", keyed("&Delete File(s)", "Delete Key"), &W::mnuDeleteFile_Click);
    f1.separator("mnuFileUtilitiesLine2");
    // Alt+F2 is also announced by mnuSlideShowInfo in the other popup; again the focused list
    // decides between the two.
    mnuSourceInfo = f1.item("mnuSourceInfo", keyed("Source Folder &Information", "Alt+F2"),
                            &W::mnuSourceInfo_Click);
    // Starts with the image caption; setSourceMenuStates replaces it when the current file is a
    // movie.
    mnuShowFileInfo = m1.item("mnuShowFileInfo", ImageInfoCaption, &W::mnuShowFileInfo_Click);
    m1.separator("mnuMenu1Line3");
    // Shares its access letter and its key with mnuViewImage below. That causes no clash, because
    // setSourceMenuStates shows one of the two and hides the other.
    mnuViewMovie = m1.item("mnuViewMovie", framed("Vie&w Movie", "Alt+W"), &W::mnuViewMovie_Click);
    mnuViewAnimatedGIF1 = m1.item("mnuViewAnimatedGIF1", framed("&View Animated GIF", "Ctrl+F5"),
                                  &W::mnuViewAnimatedGIF1_Click);
    mnuViewImage = m1.item("mnuViewImage", framed("Vie&w Image", "Alt+W"), &W::mnuViewImage_Click);

    // The View List's popup.
    mnuMenu2 = new QMenu(this);
    mnuMenu2->setObjectName(QStringLiteral("mnuMenu2"));
    // A second set of builders fills the View List's popup. Several items resemble those of the
    // first menu but have their own members and handlers, since they act on the lines of the show.
    MenuBuilder m2(*this, *mnuMenu2);
    mnuCloseMenu2 = m2.item("mnuCloseMenu2", CloseMenuCaption);
    m2.separator("mnuMenu2Line6");
    mnuSelect2 = m2.sub("mnuSelect2", "Select");
    MenuBuilder s2 = m2.in(mnuSelect2);
    mnuListSelectAll =
        s2.item("mnuListSelectAll", keyed("Select &ALL", "F5"), &W::mnuListSelectAll_Click);
    mnuListSelectNone =
        s2.item("mnuListSelectNone", keyed("Select &NONE", "F6"), &W::mnuListSelectNone_Click);
    mnuInverse2 = s2.item("mnuInverse2", keyed("In&vert Selection", "F9"), &W::mnuInverse2_Click);
    s2.separator("mnuSelectLine2");
    mnuSelectRange2 =
        s2.item("mnuSelectRange2", keyed("Select &RANGE...", "Ctrl+V"), &W::mnuSelectRange2_Click);
    mnuSelectSome2 =
        s2.item("mnuSelectSome2", keyed("Select &SOME...", "Ctrl+F7"), &W::mnuSelectSome2_Click);
    // This item and the next are wired to the handlers of the CmdRemoveAll and CmdRemove buttons,
    // not to handlers of their own.
    mnuRemoveAll = m2.item("mnuRemoveAll", keyed("Remove ALL Slid&es", "Backspace Key"),
                           &W::CmdRemoveAll_Click);
    mnuRemoveSelected = m2.item(
        "mnuRemoveSelected", keyed("Remove &SELECTED Slide(s)", "Delete Key"), &W::CmdRemove_Click);
    mnuRemoveUnSel =
        m2.item("mnuRemoveUnSel", keyed("Remove UN-SELECTED Slide(s)", "Alt+Backspace"),
                &W::mnuRemoveUnSel_Click);
    m2.separator("mnuMenu2Line1");
    mnuOrder = m2.sub("mnuOrder", "Slide Order");
    MenuBuilder o2 = m2.in(mnuOrder);
    mnuStartAtSelected = o2.item("mnuStartAtSelected", keyed("&Start At Selected Slide", "Ctrl+E"),
                                 &W::mnuStartAtSelected_Click);
    mnuStartLastShown = o2.item("mnuStartLastShown", keyed("Start At &Last Shown Slide", "Ctrl+L"),
                                &W::mnuStartLastShown_Click);
    o2.separator("mnuUtilitiesLine7");
    // The list itself would react to this key by jumping to a line. The key preview takes the
    // press and runs the command on release.
    mnuMoveFileUp =
        o2.item("mnuMoveFileUp", keyed("Move Slide(s) &UP", "- Key"), &W::mnuMoveFileUp_Click);
    mnuMoveFileDown = o2.item("mnuMoveFileDown", keyed("Move Slide(s) &DOWN", "+ Key"),
                              &W::mnuMoveFileDown_Click);
    o2.separator("mnuOrderLine1");
    mnuMoveToTop =
        o2.item("mnuMoveToTop", keyed("Move Slide(s) To &TOP", "F7"), &W::mnuMoveToTop_Click);
    mnuMoveToBottom = o2.item("mnuMoveToBottom", keyed("Move Slide(s) To &BOTTOM", "F8"),
                              &W::mnuMoveToBottom_Click);
    o2.separator("mnuOrderLine2");
    mnuReverseOrder = o2.item("mnuReverseOrder", keyed("&REVERSE Slide Order", "~ Key"),
                              &W::mnuReverseOrder_Click);
    // Insert is also the key of mnuAddSelected in the source popup, so its effect depends on which
    // list has the focus.
    mnuRandomizeOrder = o2.item("mnuRandomizeOrder", keyed("RANDOMIZE Slide &Order", "Insert Key"),
                                &W::mnuRandomizeOrder_Click);
    mnuUtilities = m2.sub("mnuUtilities", "Slide Utilities");
    MenuBuilder u2 = m2.in(mnuUtilities);
    mnuCheckDuplicate =
        u2.item("mnuCheckDuplicate", keyed("&Check For Duplicate Slides", "Shift+F2"),
                &W::mnuCheckDuplicate_Click);
    u2.separator("mnuUtilitiesLine3");
    mnuSelectMissing = u2.item("mnuSelectMissing", keyed("&Select Missing Slides", "Shift+F5"),
                               &W::mnuSelectMissing_Click);
    mnuRemoveMissing = u2.item("mnuRemoveMissing", keyed("&Remove Missing Slides", "Ctrl+F2"),
                               &W::mnuRemoveMissing_Click);
    m2.separator("mnuMenu2Line7");
    mnuSlideDescriptions = m2.sub("mnuSlideDescriptions", "Slide Descriptions");
    MenuBuilder d2 = m2.in(mnuSlideDescriptions);
    mnuEditDescription =
        d2.item("mnuEditDescription", keyed("&Edit", "F3"), &W::mnuEditDescription_Click);
    mnuClearDescriptions =
        d2.item("mnuClearDescriptions", keyed("&Clear", "F4"), &W::mnuClearDescriptions_Click);
    // Descriptions, transitions and sounds each get the same pair of commands, with F3 for editing
    // and F4 for clearing. Shift selects the transitions and Ctrl the sounds.
    mnuSlideTransitions = m2.sub("mnuSlideTransitions", "Slide Transitions");
    MenuBuilder t2 = m2.in(mnuSlideTransitions);
    mnuEditTransitions =
        t2.item("mnuEditTransitions", keyed("&Edit", "Shift+F3"), &W::mnuEditTransitions_Click);
    mnuClearTransitions =
        t2.item("mnuClearTransitions", keyed("&Clear", "Shift+F4"), &W::mnuClearTransitions_Click);
    mnuSlideSounds = m2.sub("mnuSlideSounds", "Slide Sounds");
    MenuBuilder n2 = m2.in(mnuSlideSounds);
    mnuEditSounds = n2.item("mnuEditSounds", keyed("&Edit", "Ctrl+F3"), &W::mnuEditSounds_Click);
    mnuClearSounds =
        n2.item("mnuClearSounds", keyed("&Clear", "Ctrl+F4"), &W::mnuClearSounds_Click);
    mnuSlideProperties = m2.item("mnuSlideProperties", keyed("Slide &Properties", "Alt+F10"),
                                 &W::mnuSlideProperties_Click);
    m2.separator("mnuMenu2Line5");
    mnuFavoriteShows = m2.sub("mnuFavoriteShows", "Favorite Shows");
    MenuBuilder v2 = m2.in(mnuFavoriteShows);
    mnuAddToShowList =
        v2.item("mnuAddToShowList", keyed("A&dd To List", "F10"), &W::mnuAddToShowList_Click);
    // A list would take Ctrl+A as "select all". The key preview keeps the press from it, which
    // leaves the key free for this command.
    mnuArrangeList =
        v2.item("mnuArrangeList", keyed("&Arrange List", "Ctrl+A"), &W::mnuArrangeList_Click);
    v2.separator("mnuFavoriteLine1");
    mnuRemoveFromList = v2.item("mnuRemoveFromList", keyed("&Remove From List", "Shift+F9"),
                                &W::mnuRemoveFromList_Click);
    mnuClearShowList =
        v2.item("mnuClearShowList", keyed("&Clear List", "Ctrl+F9"), &W::mnuClearShowList_Click);
    v2.separator("mnuFavoriteLine2");
    mnuLoadFavoriteShow = v2.item("mnuLoadFavoriteShow", keyed("&Load Favorite Show", "Shift+F10"),
                                  &W::mnuLoadFavoriteShow_Click);
    mnuFileUtil = m2.sub("mnuFileUtil", "File Utilities");
    MenuBuilder f2 = m2.in(mnuFileUtil);
    mnuMediaPlayer2 =
        f2.item("mnuMediaPlayer2", keyed("Media &Player", "Alt+M"), &W::mnuMediaPlayer2_Click);
    mnuSlideThumbnails = f2.item("mnuSlideThumbnails", keyed("Slide Show &Thumbnails", "Ctrl+T"),
                                 &W::mnuSlideThumbnails_Click);
    f2.separator("mnuUtilitiesLine6");
    // Works on the folder of the show, so it depends on the show having been saved; the next item
    // follows the selected slide and depends on the list having lines. setViewListMenuStates
    // enables the two by these different tests.
    mnuExploreShowFolder =
        f2.item("mnuExploreShowFolder", keyed("&Explore Slide Show Folder", "Shift+F8"),
                &W::mnuExploreShowFolder_Click);
    mnuExploreSlideFolder =
        f2.item("mnuExploreSlideFolder", keyed("Explore Selected Slide's &Folder", "Ctrl+F8"),
                &W::mnuExploreSlideFolder_Click);
    f2.separator("mnuUtilitiesLine5");
    mnuCopyImages =
        f2.item("mnuCopyImages", keyed("&Copy File(s)", "Alt+F8"), &W::mnuCopyImages_Click);
    mnuZipFiles2 = f2.item("mnuZipFiles2", keyed("&Zip File(s)", "Alt+Z"), &W::mnuZipFiles2_Click);
    f2.separator("mnuUtilitiesLine4");
    mnuRenameShow =
        f2.item("mnuRenameShow", keyed("&Rename Slide Show", "Shift+F6"), &W::mnuRenameShow_Click);
    mnuDeleteShow = f2.item("mnuDeleteShow", keyed("&Delete Slide Show", "Shift+Delete Key"),
                            &W::mnuDeleteShow_Click);
    f2.separator("mnuUtilitiesLine1");
    mnuListFilenames = f2.item("mnuListFilenames", keyed("&List Filenames", "Ctrl+F10"),
                               &W::mnuListFilenames_Click);
    mnuSlideShowInfo = f2.item("mnuSlideShowInfo", keyed("Slide Show &Information", "Alt+F2"),
                               &W::mnuSlideShowInfo_Click);
    mnuShowImagePath = m2.item("mnuShowImagePath", ImageInfoCaption, &W::mnuShowImagePath_Click);
    m2.separator("mnuMenu2Line4");
    // Paired with mnuViewImage2 in the same way as in the source popup: one key and one access
    // letter, with one of the two items visible at a time.
    mnuViewMovie2 =
        m2.item("mnuViewMovie2", framed("Vie&w Movie", "Alt+F12"), &W::mnuViewMovie2_Click);
    mnuViewAnimatedGIF2 = m2.item("mnuViewAnimatedGIF2", framed("&View Animated GIF", "Ctrl+F5"),
                                  &W::mnuViewAnimatedGIF2_Click);
    mnuViewImage2 =
        m2.item("mnuViewImage2", framed("Vie&w Image", "Alt+F12"), &W::mnuViewImage2_Click);

    // The keys the captions announce come with the menus.
    installKeyPreview();
}

// Runs each time the popup is about to open, so the items need no upkeep when the list, the
// current line or the show's name changes in between.
void SlideLoadFrm::setViewListMenuStates()
{
    // There may be no current line, even in a filled list. The tests below then work on an empty
    // text.
    QListWidgetItem *current = ListView->currentItem();
    const QString text = current ? current->text() : QString();
    mnuViewAnimatedGIF2->setVisible(SlideEditorRules::namesGif(text));
    const bool movie = SlideEditorRules::namesMovie(text);
    mnuViewMovie2->setVisible(movie);
    // The exact opposite of the movie item, so one view command is on show for any line.
    mnuViewImage2->setVisible(!movie);
    mnuShowImagePath->setText(movie ? MovieInfoCaption : ImageInfoCaption);

    // These commands need at least one line. Submenus are switched through their menuAction(),
    // which greys out the whole branch; the casts give the mixed pointers one element type. The
    // favorites and file utilities branches stay open, because they hold commands that make sense
    // with an empty list, such as loading a favorite show.
    const bool slides = ListView->count() > 0;
    for (QAction *item :
         {mnuSelect2->menuAction(), static_cast<QAction *>(mnuRemoveAll),
          static_cast<QAction *>(mnuRemoveSelected), static_cast<QAction *>(mnuRemoveUnSel),
          mnuOrder->menuAction(), mnuUtilities->menuAction(), mnuSlideDescriptions->menuAction(),
          mnuSlideTransitions->menuAction(), mnuSlideSounds->menuAction(),
          static_cast<QAction *>(mnuSlideProperties), static_cast<QAction *>(mnuSlideThumbnails),
          static_cast<QAction *>(mnuExploreSlideFolder), static_cast<QAction *>(mnuCopyImages),
          static_cast<QAction *>(mnuListFilenames), static_cast<QAction *>(mnuShowImagePath),
          static_cast<QAction *>(mnuViewImage2)})
        item->setEnabled(slides);

    // These four need a show with a file of its own. They share no item with the group above, so
    // neither loop undoes the other: a saved show with no lines can still be renamed or deleted.
    const bool saved = !SlideEditorRules::isUntitled(lblFilename->text());
    for (forms::MenuItem *item :
         {mnuAddToShowList, mnuExploreShowFolder, mnuRenameShow, mnuDeleteShow})
        item->setEnabled(saved);
}

// The source popup's counterpart of setViewListMenuStates, run just before that menu opens.
void SlideLoadFrm::setSourceMenuStates()
{
    // The index is negative when no row is current, and must not be used to read the list then.
    const int current = File1->listIndex();
    const QString text = current < 0 ? QString() : File1->list(current);
    mnuViewAnimatedGIF1->setVisible(SlideEditorRules::namesGif(text));
    const bool movie = SlideEditorRules::namesMovie(text);
    mnuViewMovie->setVisible(movie);
    mnuViewImage->setVisible(!movie);
    mnuShowFileInfo->setText(movie ? MovieInfoCaption : ImageInfoCaption);
    // Two items of this menu look at the other side of the window: the show's folder needs a saved
    // show, and the slide's folder needs a line in the View List. They are therefore set apart
    // from the group below.
    mnuSSFolder->setEnabled(!SlideEditorRules::isUntitled(lblFilename->text()));
    mnuSlideFolder->setEnabled(ListView->count() > 0);

    // These commands need at least one source file. Refreshing and the folder commands are left
    // out, as they can be what brings files into an empty list.
    const bool files = File1->listCount() > 0;
    for (QAction *item :
         {mnuSelect1->menuAction(), static_cast<QAction *>(mnuAddAll),
          static_cast<QAction *>(mnuAddSelected), static_cast<QAction *>(mnuSourceThumbnails),
          static_cast<QAction *>(mnuCopyFiles), static_cast<QAction *>(mnuMoveFiles),
          static_cast<QAction *>(mnuRenameFile), static_cast<QAction *>(mnuDeleteFile),
          static_cast<QAction *>(mnuShowFileInfo), static_cast<QAction *>(mnuViewImage)})
        item->setEnabled(files);
}

// Also the way in for the keyboard and the menu button, which pass the right button and zeros. The
// position is ignored for that reason: the popup opens at a fixed place on the list instead of at
// the mouse.
void SlideLoadFrm::ListView_MouseUp(int button, int /*shift*/, double /*x*/, double /*y*/)
{
    // A double click is acted on when the button is released. The flag is cleared before the
    // command runs, so that another release arriving meanwhile does not start it again.
    if (DoubleClicked) {
        DoubleClicked = false;
        mnuViewImage2_Click();
    }
    if (button != forms::vbRightButton)
        return;
    // The states must be set before PopupMenu shows the items. The pending events are handled in
    // between, and the list is measured after them.
    setViewListMenuStates();
    forms::DoEvents();
    // The popup opens 30 twips inside the list's top left corner: a list at 4620, 480 gives 4650,
    // 510.
    const QRect list = forms::twipsGeometry(*ListView);
    forms::PopupMenu(*this, *mnuMenu2, forms::vbPopupMenuRightButton, list.left() + 30,
                     list.top() + 30, mnuCloseMenu2);
}

// Follows the same steps as ListView_MouseUp, but a double click leads to the preview command and
// the menu is the source list's.
void SlideLoadFrm::File1_MouseUp(int button, int /*shift*/, double /*x*/, double /*y*/)
{
    if (DoubleClicked) {
        DoubleClicked = false;
        CmdPreview_Click();
    }
    if (button != forms::vbRightButton)
        return;
    setSourceMenuStates();
    forms::DoEvents();
    // Here the inset is 45 twips, so a list at 165, 2880 gives 210, 2925.
    const QRect list = forms::twipsGeometry(*File1);
    forms::PopupMenu(*this, *mnuMenu1, forms::vbPopupMenuRightButton, list.left() + 45,
                     list.top() + 45, mnuCloseMenu1);
}

// Opens the menu by playing a right click on the list. The focus moves first, so that the list the
// menu belongs to is also the one whose key table applies afterwards.
void SlideLoadFrm::CmdMenu1_Click()
{
    forms::DoEvents();
    File1->setFocus();
    File1_MouseUp(forms::vbRightButton, 0, 0, 0);
}

// The same for the View List. Its handler sets the item states, so the button needs no code for
// them.
void SlideLoadFrm::CmdMenu2_Click()
{
    forms::DoEvents();
    ListView->setFocus();
    ListView_MouseUp(forms::vbRightButton, 0, 0, 0);
}

// Gives the focus back to the list when the mouse button is let go, so it does not rest on the
// menu button, where keys would miss the list's table.
void SlideLoadFrm::CmdMenu1_MouseUp()
{
    File1->setFocus();
}

void SlideLoadFrm::CmdMenu2_MouseUp()
{
    ListView->setFocus();
}

// Leaves InfoTabRequest alone, so the dialog opens on the tab it starts with.
void SlideLoadFrm::lblFilename_Click()
{
    mnuSlideShowInfo_Click();
}

void SlideLoadFrm::lblNumSlides_Click()
{
    // The request travels through a member because the command takes no arguments. It has to be
    // set before the call and cleared after it, or the next opening from the file name label would
    // also land on this tab. The call returns once the modal dialog is closed, or at once when the
    // editor is busy.
    InfoTabRequest = 2;
    mnuSlideShowInfo_Click();
    InfoTabRequest = 0;
}

// Clicking the message below the source list is a shortcut to the menu's source folder
// information, just as the two labels above lead to the show's.
void SlideLoadFrm::lblSourceMsg_Click()
{
    mnuSourceInfo_Click();
}
