#include "MainWindowTest.h"

#include "Application.h"
#include "DirListBox.h"
#include "ExportImageFrm.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "FileListBoxEvents.h"
#include "Forms.h"
#include "Keys.h"
#include "LaunchRecorder.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleOpen.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "Toolbar.h"
#include "Twips.h"
#include "frmFileBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

QString selectedPath(const frmFileBrowser &pane)
{
    return frmFileBrowser::nodePath(pane.DirTree->currentItem());
}

QTreeWidgetItem *topNode(const frmFileBrowser &pane, const QString &drive)
{
    for (int i = 0; i < pane.DirTree->topLevelItemCount(); ++i)
        if (frmFileBrowser::nodePath(pane.DirTree->topLevelItem(i)) == drive)
            return pane.DirTree->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem *childNamed(QTreeWidgetItem *node, const QString &name)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text(0) == name)
            return node->child(i);
    return nullptr;
}

} // namespace

class frmFileBrowserTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MainModule::ShowFileBrowser = false;
        MainModule::ShowMainToolbar = false;
        MainModule::ShowQuickToolbar = false;
        MainModule::FileBrowserWidth = 2550;
        MainModule::FileBrowserBar = 2505; // 167 pixels
        MainModule::MainUnloading = false;
        // C:\Photos has a sibling whose name begins with its own, and a folder one level
        // deeper than the tree reads at first.
        for (const char *folder : {"c/Photos/Sub/Deep", "c/Photos2", "c/Pictures", "c/Pictavo"})
            QDir().mkpath(base() + u'/' + QLatin1String(folder));
    }

    void TearDown() override
    {
        forms::setMousePointer(forms::vbDefault);
        MainWindowTest::TearDown();
    }

    // The main window shown with a client area of 600 x 450 pixels, and the pane in it.
    frmFileBrowser &shownPane()
    {
        MainViewFrm &w = window();
        w.Toolbar1->hide();
        w.Toolbar2->hide();
        w.show();
        w.resize(w.size() + QSize(600, 450) - w.centralWidget()->size());
        w.mnuFileBrowser_Click();
        return *forms::Form<frmFileBrowser>::find();
    }

    static void go(frmFileBrowser &pane, const QString &path)
    {
        pane.Text1->setText(path);
        pane.CmdGo_Click();
    }
};

TEST_F(frmFileBrowserTest, ShowingDocksThePaneBesideThePictureAndHidingStoresItsSize)
{
    frmFileBrowser &pane = shownPane();
    MainViewFrm &w = window();
    ASSERT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.parentWidget(), w.picFrame->parentWidget());
    EXPECT_EQ(pane.x(), 0);
    EXPECT_EQ(pane.y(), w.picFrame->y());
    EXPECT_EQ(pane.width(), forms::pixelsFromTwips(2550));
    EXPECT_EQ(w.picFrame->x(), pane.width());
    EXPECT_EQ(pane.geometry().bottom() + 1, w.StatusBar1->y()) << "down to the status bar";
    EXPECT_EQ(forms::twipsGeometry(*pane.lblDivider).y(), 2505) << "the remembered split";
    EXPECT_TRUE(pane.DirTree->isVisible());
    EXPECT_TRUE(w.mnuRefreshFBrowser->isEnabled());
    EXPECT_EQ(w.Toolbar2->button("tBrowser").toolTipText(),
              QStringLiteral("Hide File Browser  (F10)"));

    // The pane's bars, the path box and the list stay inside it, the list above the path box.
    const QRect list = pane.File1->geometry();
    EXPECT_LT(list.bottom(), pane.Text1->y());
    EXPECT_LE(pane.Text1->geometry().bottom(), pane.Client->height());
    EXPECT_EQ(pane.lblDividerV->geometry().right() + 1, pane.width());

    pane.resize(forms::pixelsFromTwips(3000), pane.height());
    w.mnuFileBrowser_Click();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_FALSE(MainModule::ShowFileBrowser);
    EXPECT_EQ(MainModule::FileBrowserWidth, 3000);
    EXPECT_EQ(MainModule::FileBrowserBar, 2505);
    EXPECT_EQ(w.picFrame->x(), 0) << "the picture takes the freed space";
    EXPECT_EQ(w.mnuFileBrowser->text(), QStringLiteral("Show File &Browser          F10"));
    EXPECT_FALSE(w.mnuRefreshFBrowser->isEnabled());
    EXPECT_FALSE(w.mnuResizeFBrowser->isEnabled());
    EXPECT_EQ(w.Toolbar2->button("tBrowser").toolTipText(),
              QStringLiteral("Show File Browser  (F10)"));
    EXPECT_FALSE(MainModule::SetBrowserFileHook) << "the pane's hooks go with it";
    EXPECT_FALSE(MainModule::BrowserGoHook);
}

TEST_F(frmFileBrowserTest, ClosingWithTheProgramKeepsThePaneOnForTheNextStart)
{
    frmFileBrowser &pane = shownPane();
    pane.resize(forms::pixelsFromTwips(2700), pane.height());
    MainModule::MainUnloading = true;
    forms::Form<frmFileBrowser>::unload();
    EXPECT_TRUE(MainModule::ShowFileBrowser);
    EXPECT_EQ(MainModule::FileBrowserWidth, 2700);
    EXPECT_EQ(window().mnuFileBrowser->text(), QStringLiteral("Hide File &Browser          F10"));
}

TEST_F(frmFileBrowserTest, TooNarrowAMainWindowTakesTheDefaultWidth)
{
    // The main window is 600 pixels (9000 twips) wide inside.
    MainModule::FileBrowserWidth = 8700;
    frmFileBrowser &pane = shownPane();
    EXPECT_EQ(forms::twipsGeometry(pane).width(), frmFileBrowser::DefaultWidth);
}

TEST_F(frmFileBrowserTest, TreeShowsEveryDriveAndReadsOnlyOneLevelAhead)
{
    frmFileBrowser &pane = shownPane();
    QTreeWidgetItem *floppy = topNode(pane, QStringLiteral("A:"));
    QTreeWidgetItem *c = topNode(pane, QStringLiteral("C:"));
    ASSERT_TRUE(floppy && c);
    EXPECT_EQ(floppy->text(0), QStringLiteral("(A:)"));
    EXPECT_EQ(floppy->data(0, frmFileBrowser::PictureRole).toString(), QStringLiteral("remove"));
    EXPECT_EQ(floppy->childCount(), 0) << "a floppy is not read while the tree is built";
    EXPECT_EQ(c->data(0, frmFileBrowser::KeyRole).toString(), QStringLiteral("root67"));
    // A fixed disk goes by its label, its folder's name ("c") in proper case.
    EXPECT_EQ(c->text(0), QStringLiteral("C (C:)"));

    // Folders are sorted without regard to case and keep their spelling; hidden ones (a dot
    // name counts as hidden) stay out, as in every folder list.
    QDir().mkpath(hostC() + QStringLiteral("/alpha"));
    QDir().mkpath(hostC() + QStringLiteral("/.cache"));
    pane.RefreshBrowser();
    c = topNode(pane, QStringLiteral("C:"));
    QStringList names;
    for (int i = 0; i < c->childCount(); ++i)
        names << c->child(i)->text(0);
    const qsizetype alpha = names.indexOf(QStringLiteral("alpha"));
    ASSERT_GE(alpha, 0);
    EXPECT_LT(alpha, names.indexOf(QStringLiteral("Photos")));
    EXPECT_FALSE(names.contains(QStringLiteral(".cache"))) << names.join(u'|').toStdString();

    QTreeWidgetItem *photos = childNamed(c, QStringLiteral("Photos"));
    ASSERT_TRUE(photos);
    // Going to C: opened it, so Photos knows its sub-folder, but Sub has not been read.
    go(pane, QStringLiteral("C:\\"));
    QTreeWidgetItem *sub = childNamed(photos, QStringLiteral("Sub"));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->childCount(), 0);
    pane.DirTree_Expand(photos);
    EXPECT_EQ(sub->childCount(), 1) << "expanding Photos reads one level below each child";
    EXPECT_EQ(pane.Text1->text(), QStringLiteral("C:\\Photos\\"));
    EXPECT_EQ(pane.File1->path(), QStringLiteral("C:\\Photos"));
}

// The mend: Go walks whole folder names, found without regard to case.
TEST_F(frmFileBrowserTest, GoFindsTheTypedFolderByWholeNamesInAnyCase)
{
    frmFileBrowser &pane = shownPane();
    go(pane, QStringLiteral("C:\\Pictures\\"));
    ASSERT_EQ(selectedPath(pane), QStringLiteral("C:\\Pictures"));

    struct Case
    {
        const char *typed;
        const char *selected; // the node the pane ends on
        const char *pathBox;
    };
    const Case cases[] = {
        {"c:\\photos", "C:\\Photos", "C:\\Photos\\"},
        {"C:\\PHOTOS2\\", "C:\\Photos2", "C:\\Photos2\\"},
        {"c:\\Photos\\sub\\DEEP", "C:\\Photos\\Sub\\Deep", "C:\\Photos\\Sub\\Deep\\"},
        {"  C:\\Pictures\\\\  ", "C:\\Pictures", "C:\\Pictures\\"},
        // A missing folder leaves the pane where it was and shows its folder again.
        {"C:\\Photos\\Missing", "C:\\Pictures", "C:\\Pictures\\"},
        {"C:\\Photo", "C:\\Pictures", "C:\\Pictures\\"},
        // A path that cannot be searched (an unmapped drive) goes to the program folder.
        {"Q:\\Nowhere", "C:\\Pictavo", "C:\\Pictavo\\"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        go(pane, QStringLiteral("C:\\Pictures"));
        go(pane, QString::fromLatin1(c.typed));
        EXPECT_EQ(selectedPath(pane), QString::fromLatin1(c.selected));
        EXPECT_EQ(pane.Text1->text(), QString::fromLatin1(c.pathBox));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

TEST_F(frmFileBrowserTest, GoOnTheSelectedFolderOnlyMovesTheFocus)
{
    frmFileBrowser &pane = shownPane();
    go(pane, QStringLiteral("C:\\Pictures"));
    const QString picture = MainWindowTest::picture(QStringLiteral("late.bmp"));
    go(pane, QStringLiteral("c:\\pictures\\"));
    EXPECT_EQ(pane.File1->listCount(), 0) << "the list is not read again";
    EXPECT_EQ(window().focusWidget(), window().PictureTemp);
    pane.File1->refresh();
    EXPECT_EQ(pane.File1->listCount(), 1);
    Q_UNUSED(picture);
}

TEST_F(frmFileBrowserTest, ChoosingAFileOpensItAndOpeningAFileSelectsIt)
{
    const QString red = picture(QStringLiteral("red.bmp"));
    const QString blue = picture(QStringLiteral("blue.bmp"));
    frmFileBrowser &pane = shownPane();
    go(pane, QStringLiteral("C:\\Pictures"));
    ASSERT_EQ(pane.File1->listCount(), 2);

    pane.File1->setListIndex(1);
    EXPECT_EQ(MainModule::CurrentImageFile, red);
    EXPECT_EQ(pane.File1->toolTip(), QStringLiteral("red.bmp"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    // The main window's open tells the pane, which selects the file without opening it again.
    forms::setMousePointer(forms::vbHourglass);
    MainModule::OpenImageFile(blue);
    forms::setMousePointer(forms::vbDefault);
    EXPECT_EQ(MainModule::CurrentImageFile, blue);
    EXPECT_EQ(pane.File1->listIndex(), 0);

    // While the pointer is busy a click only changes the tool tip.
    forms::setMousePointer(forms::vbHourglass);
    pane.File1->setListIndex(1);
    EXPECT_EQ(MainModule::CurrentImageFile, blue);
    EXPECT_EQ(pane.File1->toolTip(), QStringLiteral("red.bmp"));
}

TEST_F(frmFileBrowserTest, LoadingOpensTheFolderOfTheCurrentImageButNotOfAnUnsavedOne)
{
    MainModule::CurrentImageFile = picture(QStringLiteral("here.bmp"));
    frmFileBrowser &pane = shownPane();
    EXPECT_EQ(selectedPath(pane), QStringLiteral("C:\\Pictures"));
    EXPECT_EQ(pane.File1->path(), QStringLiteral("C:\\Pictures"));
    window().mnuFileBrowser_Click();

    MainModule::CurrentImageFile = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    window().mnuFileBrowser_Click();
    frmFileBrowser &again = *forms::Form<frmFileBrowser>::find();
    EXPECT_TRUE(again.Text1->text().isEmpty());
    EXPECT_EQ(again.DirTree->currentItem(), nullptr);
}

TEST_F(frmFileBrowserTest, OtherWindowsSteerThePaneThroughItsHooks)
{
    frmFileBrowser &pane = shownPane();
    MainModule::BrowserGoHook(QStringLiteral("C:\\photos2\\"));
    EXPECT_EQ(selectedPath(pane), QStringLiteral("C:\\Photos2"));

    // A folder made after the tree was read shows after a rebuild, and the pane stays.
    QDir().mkpath(hostC() + QStringLiteral("/Photos2/New"));
    QTreeWidgetItem *photos2 = pane.DirTree->currentItem();
    EXPECT_EQ(photos2->childCount(), 0);
    MainModule::RefreshBrowserHook();
    EXPECT_EQ(selectedPath(pane), QStringLiteral("C:\\Photos2"));
    EXPECT_EQ(pane.DirTree->currentItem()->childCount(), 1);

    EXPECT_EQ(pane.File1->listCount(), 0);
    makeFile(QStringLiteral("c/Photos2/new.jpg"));
    EXPECT_EQ(pane.File1->listCount(), 0) << "read before the file came";
    MainModule::RefreshBrowserFilesHook();
    EXPECT_EQ(pane.File1->listCount(), 1);
}

// An export into the folder the pane shows is listed there at once, selected as the image now
// open.
TEST_F(frmFileBrowserTest, AnExportIntoTheShownFolderIsListedAndSelected)
{
    const QString red = picture(QStringLiteral("red.bmp"));
    frmFileBrowser &pane = shownPane();
    MainModule::OpenImageFile(red);
    ASSERT_EQ(pane.File1->path(), QStringLiteral("C:\\Pictures"));
    ASSERT_EQ(pane.File1->listCount(), 1);

    driver().work<ExportJpgFrm>([&](ExportJpgFrm &dialog) {
        dialog.Dir1->setPath(QStringLiteral("C:\\Pictures"));
        dialog.txtFilename->setText(QStringLiteral("copy"));
        driver().answer(forms::vbYes);
        dialog.CmdExport_Click();
    });
    ASSERT_TRUE(window().runMenuItem("mnuExportJPG"));
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\copy.JPG"));
    ASSERT_EQ(pane.File1->listCount(), 2);
    EXPECT_EQ(pane.File1->fileName(), QStringLiteral("copy.JPG"));
}

TEST_F(frmFileBrowserTest, RevertToDefaultSizeSplitsThePaneAndWaitsForABusyCommand)
{
    frmFileBrowser &pane = shownPane();
    MainViewFrm &w = window();
    pane.resize(forms::pixelsFromTwips(3300), pane.height());
    w.Form_Resize();

    forms::setMousePointer(forms::vbHourglass);
    w.mnuResizeFBrowser_Click();
    EXPECT_EQ(forms::twipsGeometry(pane).width(), 3300);

    forms::setMousePointer(forms::vbDefault);
    const int shared =
        forms::twipsGeometry(*pane.DirTree).height() + forms::twipsGeometry(*pane.File1).height();
    w.mnuResizeFBrowser_Click();
    EXPECT_EQ(forms::twipsGeometry(pane).width(), frmFileBrowser::DefaultWidth);
    EXPECT_EQ(w.picFrame->x(), pane.width());
    EXPECT_NEAR(forms::twipsGeometry(*pane.lblDivider).y(), 30 + shared / 2, 15);
}

TEST_F(frmFileBrowserTest, AShorterTreeKeepsTheOpenFolderInSight)
{
    for (int i = 0; i < 40; ++i)
        QDir().mkpath(hostC() + QStringLiteral("/Album%1").arg(i, 2, 10, QLatin1Char('0')));
    frmFileBrowser &pane = shownPane();
    go(pane, QStringLiteral("C:\\Album39\\"));
    ASSERT_EQ(selectedPath(pane), QStringLiteral("C:\\Album39"));
    const auto inSight = [&] {
        const QRect row = pane.DirTree->visualItemRect(pane.DirTree->currentItem());
        return pane.DirTree->viewport()->rect().contains(row);
    };
    ASSERT_TRUE(inSight());

    // The window made as low as it goes shortens the tree to its least.
    MainViewFrm &w = window();
    w.resize(w.width(), 40);
    forms::DoEvents();
    forms::DoEvents();
    EXPECT_EQ(pane.DirTree->height(), forms::pixelsFromTwips(1000));
    EXPECT_TRUE(inSight());
}

// A main window too low for the split the user chose gives the tree a short height for a
// while: the tree gets the split back when the window is tall again, and the pane keeps the
// chosen split for the next start, also when it closes while short.
TEST_F(frmFileBrowserTest, AShortSpellKeepsTheChosenSplit)
{
    frmFileBrowser &pane = shownPane();
    MainViewFrm &w = window();
    const int tree = pane.DirTree->height();
    const int bar = pane.lblDivider->y();
    ASSERT_EQ(forms::twipsFromPixels(bar), MainModule::FileBrowserBar);
    const auto clientHeight = [&w](int height) {
        w.resize(w.width(), w.height() + height - w.centralWidget()->height());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };

    clientHeight(150);
    ASSERT_EQ(pane.DirTree->height(), forms::pixelsFromTwips(1000)) << "the pane is short";
    clientHeight(450);
    EXPECT_EQ(pane.DirTree->height(), tree);
    EXPECT_EQ(pane.lblDivider->y(), bar);
    EXPECT_EQ(pane.File1->y(), bar + 5);

    clientHeight(150);
    w.mnuFileBrowser_Click();
    EXPECT_EQ(MainModule::FileBrowserBar, forms::twipsFromPixels(bar));
}

TEST_F(frmFileBrowserTest, ADeepFoldersNameIsShownWholeWithAScrollBarToReachIt)
{
    const QString name = QStringLiteral("Holiday Pictures Of The Summer");
    QDir().mkpath(hostC() + QStringLiteral("/Photos/Sub/Deep/") + name);
    frmFileBrowser &pane = shownPane();
    go(pane, QStringLiteral("C:\\Photos\\Sub\\Deep\\") + name + u'\\');
    forms::DoEvents();
    QTreeWidgetItem *open = pane.DirTree->currentItem();
    ASSERT_EQ(open->text(0), name);

    const QRect row = pane.DirTree->visualItemRect(open);
    const int textEnd = row.left() + pane.DirTree->fontMetrics().horizontalAdvance(name);
    EXPECT_GE(pane.DirTree->columnViewportPosition(0) + pane.DirTree->columnWidth(0), textEnd);
    EXPECT_GT(pane.DirTree->columnWidth(0), pane.DirTree->viewport()->width());
    EXPECT_TRUE(pane.DirTree->horizontalScrollBar()->isVisible());
}

TEST_F(frmFileBrowserTest, BarDragsStopAtTheirLimits)
{
    frmFileBrowser &pane = shownPane();
    MainViewFrm &w = window();
    const auto barAt = [&](int yInClient) {
        pane.lblDivider_MouseMove(forms::vbLeftButton,
                                  pane.Client->mapToGlobal(QPoint(0, yInClient)));
        return forms::twipsGeometry(*pane.lblDivider).y();
    };
    // The pointer's height in the pane becomes the tree's; the bar lies below the tree.
    EXPECT_EQ(barAt(100), 60 + 1500) << "the tree follows the pointer";
    EXPECT_EQ(forms::twipsGeometry(*pane.DirTree).height(), 1500);
    EXPECT_EQ(forms::twipsGeometry(*pane.File1).y(), 60 + 1500 + 75);
    EXPECT_EQ(barAt(40), 1560) << "not into the top 800 twips";
    EXPECT_EQ(barAt(pane.Client->height() - 10), 1560) << "not near the window's bottom";
    pane.lblDivider_MouseMove(0, pane.Client->mapToGlobal(QPoint(0, 120)));
    EXPECT_EQ(forms::twipsGeometry(*pane.lblDivider).y(), 1560) << "no button, no drag";

    const QWidget *client = w.picFrame->parentWidget();
    const auto widthAt = [&](int x) {
        pane.lblDividerV_MouseMove(forms::vbLeftButton, client->mapToGlobal(QPoint(x, 50)));
        return forms::twipsGeometry(pane).width();
    };
    EXPECT_EQ(widthAt(200), 3000);
    EXPECT_EQ(widthAt(10), frmFileBrowser::MinWidth);
    // To the pixel: 8000 twips is 533 whole pixels.
    EXPECT_EQ(widthAt(590), 533 * 15);
    pane.lblDividerV_MouseUp();
    EXPECT_EQ(w.picFrame->x(), pane.width()) << "the picture follows when the bar is let go";
}

TEST_F(frmFileBrowserTest, KeysAndDropsGoToTheMainWindow)
{
    frmFileBrowser &pane = shownPane();
    const QString red = picture(QStringLiteral("dropped.bmp"));
    pane.OLEDragDrop(forms::DataObject({red}, QString()), forms::vbDropEffectCopy,
                     forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(MainModule::CurrentImageFile, red);

    // F10 in the tree closes the pane; on the pane itself it runs the main window's F10.
    pane.DirTree_KeyDown(forms::VK_F10);
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmFileBrowser")));
    frmFileBrowser &again = shownPane();
    int key = forms::VK_F10;
    int shift = 0;
    again.Form_KeyDown(key, shift);
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_FALSE(MainModule::ShowFileBrowser);
}

namespace {

// Keys go to the control with the focus, as the user's keyboard sends them.
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

void type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

// The path box is typed into like any text box: letters that pick a quick-folder action in
// the main window, digits that resize its picture, the editing keys and Escape are the box's
// own. Enter goes to the folder typed, and the picture's keys act again once the focus is back
// with the main window.
TEST_F(frmFileBrowserTest, ThePathBoxTakesEveryKeyTypedIntoIt)
{
    QDir().mkpath(hostC() + QStringLiteral("/Pictures/holiday"));
    const QString red = picture(QStringLiteral("red.bmp"), 40, 30);
    frmFileBrowser &pane = shownPane();
    MainViewFrm &w = window();
    MainModule::OpenImageFile(red);
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents(); // the window's activation puts the focus on the picture
    const double width = w.MainImage->Width();
    w.ComboFAction->setCurrentIndex(5);

    QTest::mouseClick(pane.Text1, Qt::LeftButton);
    QCoreApplication::processEvents(); // the box selects its text as it takes the focus
    ASSERT_EQ(QApplication::focusWidget(), pane.Text1);
    type(QStringLiteral("C:\\Pictures\\holday"));
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Left);
    type(QStringLiteral("i"));
    press(Qt::Key_End);
    type(QStringLiteral("1"));
    press(Qt::Key_Backspace);
    type(QStringLiteral("\\"));
    press(Qt::Key_Escape);

    ASSERT_TRUE(forms::isLoaded(QStringLiteral("MainViewFrm"))) << "Escape ended the program";
    EXPECT_FALSE(forms::programEnded());
    EXPECT_EQ(pane.Text1->text(), QStringLiteral("C:\\Pictures\\holiday\\"));
    EXPECT_EQ(QApplication::focusWidget(), pane.Text1);
    EXPECT_EQ(w.ComboFAction->currentIndex(), 5);
    EXPECT_EQ(w.MainImage->Width(), width);
    EXPECT_TRUE(driver().shown().isEmpty());

    press(Qt::Key_Return);
    EXPECT_EQ(selectedPath(pane), QStringLiteral("C:\\Pictures\\holiday"));
    EXPECT_EQ(pane.File1->path(), QStringLiteral("C:\\Pictures\\holiday"));
    EXPECT_EQ(QApplication::focusWidget(), w.PictureTemp);
    type(QStringLiteral("c"));
    EXPECT_EQ(w.ComboFAction->currentIndex(), 1);
}

// The folder tree and the file list move through their entries with the keys lists use; only
// F10 closes the pane from them (tested above), and Escape there leaves the program running.
TEST_F(frmFileBrowserTest, TheTreeAndTheListUseTheirOwnKeys)
{
    QDir().mkpath(hostC() + QStringLiteral("/Drafts"));
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
        picture(QString::fromLatin1(name));
    frmFileBrowser &pane = shownPane();
    MainViewFrm &w = window();
    QApplication::setActiveWindow(&w);
    w.ComboFAction->setCurrentIndex(5);

    go(pane, QStringLiteral("C:\\Photos"));
    QTreeWidgetItem *below = pane.DirTree->itemBelow(pane.DirTree->currentItem());
    ASSERT_NE(below, nullptr);
    pane.DirTree->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(pane.DirTree->currentItem(), below);
    EXPECT_EQ(selectedPath(pane), frmFileBrowser::nodePath(below)) << "the tree goes there";
    type(QStringLiteral("d")); // the next folder whose name begins with the letter
    ASSERT_NE(pane.DirTree->currentItem(), nullptr);
    EXPECT_TRUE(pane.DirTree->currentItem()->text(0).startsWith(u'D', Qt::CaseInsensitive))
        << pane.DirTree->currentItem()->text(0).toStdString();
    press(Qt::Key_Escape);
    press(Qt::Key_Return);
    EXPECT_FALSE(forms::programEnded());
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("frmFileBrowser")));

    go(pane, QStringLiteral("C:\\Pictures"));
    ASSERT_EQ(pane.File1->listCount(), 3);
    const struct
    {
        Qt::Key key;
        int index; // selected afterwards, and opened
    } rows[] = {{Qt::Key_End, 2}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
    pane.File1->setFocus();
    pane.File1->setListIndex(0);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        // Opening a file gives the focus to the main window: the user clicks back.
        pane.File1->setFocus();
        press(row.key);
        EXPECT_EQ(pane.File1->listIndex(), row.index);
        EXPECT_EQ(MainModule::CurrentImageFile,
                  QStringLiteral("C:\\Pictures\\") + pane.File1->list(row.index));
    }
    pane.File1->setFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(forms::programEnded());
    EXPECT_EQ(w.ComboFAction->currentIndex(), 5);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(frmFileBrowserTest, RightButtonPopsUpTheBrowseMenuWithShowHideAsDefault)
{
    frmFileBrowser &pane = shownPane();
    std::optional<forms::PopupInfo> info;
    driver().work<QMenu>([&](QMenu &menu) {
        info = forms::popupInfo(menu);
        menu.close();
    });
    pane.File1_MouseUp(forms::vbRightButton);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->defaultItem, QStringLiteral("mnuFileBrowser"));
}

TEST_F(frmFileBrowserTest, AClickInHelpModeShowsThePaneTopicOnceAndDoesNothingElse)
{
    makeFile(QStringLiteral("c/Pictavo/help/pictavo/1900.html"), "<html></html>");
    LaunchRecorder recorder;
    frmFileBrowser &pane = shownPane();
    go(pane, QStringLiteral("C:\\Pictures"));
    forms::Button &help2 =
        window().Toolbar1->buttons().add(0, QStringLiteral("Help2"), QString(), forms::tbrCheck);

    help2.setValue(forms::tbrPressed);
    forms::setMousePointer(forms::vbArrowQuestion);
    go(pane, QStringLiteral("C:\\Photos"));
    EXPECT_EQ(selectedPath(pane), QStringLiteral("C:\\Pictures")) << "Go only shows help";
    EXPECT_EQ(help2.value(), forms::tbrUnpressed);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    forms::setMousePointer(forms::vbArrowQuestion);
    pane.Form_Click();
    EXPECT_EQ(window().focusWidget(), window().PictureTemp);
    ASSERT_EQ(recorder.starts().size(), 2);
    for (const auto &start : recorder.starts())
        EXPECT_TRUE(start.arguments.value(0).endsWith(u"/1900.html"));

    // Out of help mode a click on the pane only hands the keyboard to the main window.
    pane.Form_Click();
    EXPECT_EQ(recorder.starts().size(), 2);
}

TEST_F(frmFileBrowserTest, AnEmptyFloppyGoesToTheProgramFolderEvenWhenThatIsMissing)
{
    frmFileBrowser &pane = shownPane();
    QTreeWidgetItem *floppy = topNode(pane, QStringLiteral("A:"));
    ASSERT_TRUE(floppy);
    pane.DirTree->setCurrentItem(floppy);
    pane.DirTree_NodeClick(floppy);
    EXPECT_EQ(selectedPath(pane), QStringLiteral("C:\\Pictavo"));

    // A program folder the tree cannot reach: the pane stays on the floppy, and nothing loops.
    MainModule::AppPath = QStringLiteral("C:\\Gone\\");
    pane.DirTree->setCurrentItem(floppy);
    pane.DirTree_NodeClick(floppy);
    EXPECT_EQ(selectedPath(pane), QStringLiteral("A:"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// A held Escape: the key comes again each time the program lets events run. The pane's fill
// lets them run while the pointer is busy (Escape waits then), and once more after it: the
// program ends there, and the fill stops without touching the pane that is gone.
TEST_F(frmFileBrowserTest, EscapeHeldWhileThePaneFillsEndsTheProgramCleanly)
{
    MainViewFrm &w = window();
    w.show();
    forms::setMainForm(w);
    const QPointer<MainViewFrm> main(&w);
    QTimer held;
    QObject::connect(&held, &QTimer::timeout, [main] {
        if (main)
            QCoreApplication::postEvent(
                main, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    held.start(0);
    w.mnuFileBrowser_Click();
    held.stop();

    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_TRUE(forms::programEnded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
}

// F10 pressed while Refresh reads the tree again hides the pane in the middle of the read.
TEST_F(frmFileBrowserTest, F10DuringARefreshHidesThePaneAndTheRefreshStops)
{
    frmFileBrowser &pane = shownPane();
    const QPointer<frmFileBrowser> alive(&pane);
    MainViewFrm &w = window();
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier));
    w.mnuRefreshFBrowser_Click();

    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_FALSE(MainModule::ShowFileBrowser);
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_FALSE(forms::programEnded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// The pane's file list of a folder of many pictures fills after the pane is up; a key that
// takes the pane or the program away meanwhile stops the fill with the pane.
class frmFileBrowserManyTest : public frmFileBrowserTest
{
protected:
    void SetUp() override
    {
        frmFileBrowserTest::SetUp();
        for (int i = 0; i < 2 * forms::FileListBox::FillAtOnce; ++i)
            makeFile(QStringLiteral("c/Many/%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        MainModule::CurrentImageFile = QStringLiteral("C:\\Many\\00000.jpg");
    }

    // The pane shown, its list still filling.
    frmFileBrowser &fillingPane()
    {
        frmFileBrowser &pane = shownPane();
        EXPECT_EQ(pane.File1->path(), QStringLiteral("C:\\Many"));
        EXPECT_EQ(listbox::listOf(*pane.File1).model()->rowCount(), 0);
        return pane;
    }
};

TEST_F(frmFileBrowserManyTest, TheListFillsAfterThePaneIsUpWithEveryPicture)
{
    frmFileBrowser &pane = fillingPane();
    for (int i = 0; i < 10000 && listbox::listOf(*pane.File1).model()->rowCount() == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(listbox::listOf(*pane.File1).model()->rowCount(), 2 * forms::FileListBox::FillAtOnce);
    EXPECT_EQ(pane.File1->list(0), QStringLiteral("00000.jpg"));
}

TEST_F(frmFileBrowserManyTest, F10WhileTheListFillsHidesThePaneAndTheFillStops)
{
    const QPointer<frmFileBrowser> alive(&fillingPane());
    MainViewFrm &w = window();
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_FALSE(MainModule::ShowFileBrowser);
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    QCoreApplication::processEvents();
    EXPECT_FALSE(forms::programEnded());
}

TEST_F(frmFileBrowserManyTest, EscapeWhileTheListFillsEndsTheProgramCleanly)
{
    MainViewFrm &w = window();
    forms::setMainForm(w);
    const QPointer<frmFileBrowser> pane(&fillingPane());
    const QPointer<MainViewFrm> main(&w);
    QCoreApplication::postEvent(&w,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_TRUE(forms::programEnded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pane.isNull());
    EXPECT_TRUE(main.isNull());
}
