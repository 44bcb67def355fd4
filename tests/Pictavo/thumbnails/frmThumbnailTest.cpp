#include "FileDialogTest.h"

#include "Application.h"
#include "Controls.h"
#include "FileDrop.h"
#include "Forms.h"
#include "HeldDecode.h"
#include "Keys.h"
#include "MainModuleDialogState.h"
#include "MainModuleRecent.h"
#include "MainModuleState.h"
#include "MainModuleThumbnails.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "SessionEndRun.h"
#include "SlideLoadFrm.h"
#include "Timer.h"
#include "WorkerPools.h"
#include "frmThumbnail.h"

#include "Fixtures.h"
#include "PictureSamples.h"
#include "ResPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <functional>

using namespace MainModule;

// --- The arithmetic of the browser --------------------------------------------------------------

TEST(ThumbnailArithmetic, PageSizeFollowsTheWindowsOuterSizeInPixels)
{
    const struct
    {
        double width;
        double height;
        int perPage;
    } cases[] = {
        {1001, 741, 25}, {1000, 800, 16}, {1200, 740, 16}, {800, 600, 16},
        {799, 1000, 9},  {800, 599, 9},   {640, 480, 9},   {1920, 1080, 25},
    };
    for (const auto &c : cases)
        EXPECT_EQ(thumbnailsPerPage(c.width, c.height), c.perPage) << c.width << " x " << c.height;
}

TEST(ThumbnailArithmetic, ThumbnailsFitTheBoxWithTheirShapeAndAreNeverEnlarged)
{
    const struct
    {
        QSize source;
        QSize shown;
    } cases[] = {
        {{50, 40}, {50, 40}},
        {{1000, 2000}, {60, 120}},
        {{3200, 1200}, {160, 60}},
        {{4000, 3000}, {160, 120}},
        {{160, 120}, {160, 120}},
        {{161, 1}, {160, 1}},
        // 160 / (700 / 500) is 114.29; 120 x (900 / 1000) is 108 exactly.
        {{700, 500}, {160, 114}},
        {{900, 1000}, {108, 120}},
        // A half goes to the even neighbour: 160 / (320 / 5) = 2.5 gives 2.
        {{320, 5}, {160, 2}},
        {{0, 10}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(thumbnailSize(c.source), c.shown)
            << c.source.width() << " x " << c.source.height();
}

TEST(ThumbnailArithmetic, PagingStartsWrapAndStepOverShortPages)
{
    enum Command { Next, Previous, Forward, Back };
    const struct
    {
        const char *name;
        Command command;
        PagePlace place; // lastShown, perPage, count, filled
        int start;
    } cases[] = {
        {"next from the last short page wraps", Next, {20, 9, 20, 2}, 0},
        {"previous from the first page goes to the last full one", Previous, {9, 9, 20, 9}, 11},
        {"previous from the last short page steps over what it shows", Previous, {20, 9, 20, 2}, 9},
        {"back one from the first page", Back, {9, 9, 20, 9}, 11},
        {"forward one at the end wraps", Forward, {20, 9, 20, 9}, 0},
        {"forward one from the first page", Forward, {9, 9, 20, 9}, 1},
        {"previous after forward one stops at 0", Previous, {10, 9, 20, 9}, 0},
        {"stopped page: next", Next, {12, 9, 40, 3}, 12},
        {"stopped page: previous", Previous, {12, 9, 40, 3}, 0},
        {"stopped page: forward one", Forward, {12, 9, 40, 3}, 4},
        {"stopped page: back one", Back, {12, 9, 40, 3}, 2},
        {"back one from the last short page", Back, {20, 9, 20, 2}, 10},
        // The deleted file in cell 3 ends the count of shown pictures.
        {"a page after a deleted cell", Previous, {27, 9, 40, 3}, 15},
    };
    for (const auto &c : cases) {
        int start = -1;
        switch (c.command) {
        case Next:
            start = nextPageStart(c.place);
            break;
        case Previous:
            start = previousPageStart(c.place);
            break;
        case Forward:
            start = forwardOneStart(c.place);
            break;
        case Back:
            start = backOneStart(c.place);
            break;
        }
        EXPECT_EQ(start, c.start) << c.name;
    }
}

TEST(ThumbnailArithmetic, FolderOrdersKeepTheListOrderAmongEqualTimes)
{
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0));
    const QMap<QString, QDateTime> times{
        {QStringLiteral("D:\\p\\a.jpg"), noon},
        {QStringLiteral("D:\\p\\b.jpg"), noon.addSecs(-60)},
        {QStringLiteral("D:\\p\\c.jpg"), noon},
        {QStringLiteral("D:\\p\\d.jpg"), noon.addSecs(60)},
    };
    const auto modified = [&](const QString &path) -> std::optional<QDateTime> {
        return times.value(path);
    };
    const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    const QString folder = QStringLiteral("D:\\p\\");
    const struct
    {
        int order;
        QStringList expected;
    } cases[] = {
        {0, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}},
        {1, {"d.jpg", "c.jpg", "b.jpg", "a.jpg"}},
        {2, {"b.jpg", "a.jpg", "c.jpg", "d.jpg"}},
        {3, {"d.jpg", "c.jpg", "a.jpg", "b.jpg"}},
    };
    for (const auto &c : cases) {
        QStringList expected;
        for (const QString &name : c.expected)
            expected << folder + name;
        EXPECT_EQ(orderThumbnails(folder, names, c.order, modified), expected) << c.order;
    }
}

TEST(ThumbnailArithmetic, AFileWithoutATimeOrAStopEmptiesTheDateOrder)
{
    const QStringList names{"a.jpg", "gone.jpg"};
    QString failed;
    const auto modified = [](const QString &path) -> std::optional<QDateTime> {
        if (path.endsWith(QStringLiteral("gone.jpg")))
            return std::nullopt;
        return QDateTime::currentDateTime();
    };
    EXPECT_TRUE(orderThumbnails(QStringLiteral("C:\\"), names, 2, modified, {}, &failed).isEmpty());
    EXPECT_EQ(failed, QStringLiteral("gone.jpg"));
    int steps = 0;
    const auto stopAfterOne = [&] { return ++steps < 1; };
    EXPECT_TRUE(
        orderThumbnails(QStringLiteral("C:\\"), names, 0, modified, stopAfterOne).isEmpty());
}

TEST(ThumbnailArithmetic, ADropTakesAtMostTheLimitAndSaysWhenItLeftNamesOut)
{
    const auto noShortcuts = [](const QString &) -> std::optional<QString> { return {}; };
    for (const int dropped : {MaxThumbnails, MaxThumbnails + 1, MaxThumbnails + 700}) {
        QStringList names;
        for (int i = 0; i < dropped; ++i)
            names << QStringLiteral("C:\\p\\%1.jpg").arg(i);
        bool overLimit = true;
        const QStringList taken = takeDroppedNames(names, noShortcuts, &overLimit);
        EXPECT_EQ(taken.size(), MaxThumbnails) << dropped;
        EXPECT_EQ(taken.constLast(), QStringLiteral("C:\\p\\4999.jpg")) << dropped;
        EXPECT_EQ(overLimit, dropped > MaxThumbnails) << dropped;
    }
    const auto target = [](const QString &link) -> std::optional<QString> {
        if (link.contains(QStringLiteral("broken")))
            return std::nullopt;
        return QStringLiteral("C:\\real.jpg");
    };
    bool overLimit = true;
    EXPECT_EQ(takeDroppedNames({"C:\\a.jpg", "C:\\b.LNK", "C:\\broken.lnk", "C:\\c.jpg"}, target,
                               &overLimit),
              QStringList({"C:\\a.jpg", "C:\\real.jpg"}));
    EXPECT_FALSE(overLimit);
}

// --- The window
// -----------------------------------------------------------------------------------

class frmThumbnailTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        KeepRecent = true;
    }

    void TearDown() override
    {
        forms::unloadAll();
        FileDialogTest::TearDown();
    }

    // A picture file under C: of the given size.
    QString picture(const QString &relative, int width = 40, int height = 30)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString host = hostC() + u'/' + relative;
        QDir().mkpath(QFileInfo(host).path());
        EXPECT_TRUE(image.save(host, "BMP"));
        return windowsPath(relative);
    }

    // `count` pictures p00.bmp ... in C:\Pictures, listed as a browsed folder.
    QStringList folderOfPictures(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << picture(QStringLiteral("Pictures/p%1.bmp").arg(i, 2, 10, QLatin1Char('0')),
                             40 + i, 30);
        setThumbnailList(paths, QStringLiteral("C:\\Pictures\\"));
        return paths;
    }

    static frmThumbnail &open()
    {
        frmThumbnail::showBrowser();
        return forms::Form<frmThumbnail>::get();
    }

    // Where a picture stands in its box, in the box's pixels counted from inside its border.
    static QRect placed(const forms::ImageControl &picture)
    {
        return QRect(int(picture.Left()), int(picture.Top()), int(picture.Width()),
                     int(picture.Height()));
    }

    static int shownPictures(const frmThumbnail &w)
    {
        int n = 0;
        for (const auto *p : w.picPreview)
            n += p->isVisibleTo(p->parentWidget()) ? 1 : 0;
        return n;
    }
};

TEST_F(frmThumbnailTest, TheFirstPageShowsNineThumbnailsAndTheListsFigures)
{
    folderOfPictures(20);
    frmThumbnail &w = open();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [Thumbnail Browser]"));
    EXPECT_EQ(w.ThumbsPerPage, 9);
    EXPECT_EQ(shownPictures(w), 9);
    EXPECT_EQ(w.LastShown, 9);
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("1 to 9"));
    EXPECT_EQ(w.lblNumFiles->text(), QStringLiteral("20"));
    EXPECT_EQ(w.lblInfo->text(), QStringLiteral("C:\\Pictures\\"));
    EXPECT_EQ(w.lblHotspotMsg->text(), QStringLiteral("Finished loading thumbnails..."));
    EXPECT_TRUE(w.CmdNext->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdStop->isVisibleTo(&w));
    EXPECT_TRUE(ThumbnailsLoaded);
    // A 41 x 30 picture is shown at its own size, centred in the box (in its own pixels,
    // from inside its border).
    EXPECT_EQ(w.CellSourceWidth[1], 41);
    EXPECT_EQ(placed(*w.picPreview[1]), QRect(60, 45, 41, 30));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // The background is the suite's texture.
    EXPECT_EQ(w.palette().brush(QPalette::Window).texture().toImage(),
              rt::LoadResPicture(127, rt::vbResBitmap).toImage());
}

TEST_F(frmThumbnailTest, AResizeAcrossAPageSizeShowsAWholePageFromTheSameFile)
{
    folderOfPictures(30);
    frmThumbnail &w = open();
    ASSERT_EQ(shownPictures(w), 9);

    // 25 cells from 1001 by 741 pixels on, 16 from 800 by 600; the page follows once the
    // resize has settled.
    const struct
    {
        QSize size;
        int perPage;
        const char *showing;
    } rows[] = {{{1100, 800}, 25, "1 to 25"}, {{850, 650}, 16, "1 to 16"}};
    for (const auto &row : rows) {
        w.resize(row.size);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.ThumbsPerPage, row.perPage);
        EXPECT_EQ(shownPictures(w), row.perPage);
        EXPECT_EQ(w.lblShowing->text(), QString::fromLatin1(row.showing));
    }
}

TEST_F(frmThumbnailTest, AWindowStateChangedWhileTheFirstPageIsDrawnGetsAFullPage)
{
    // The window manager gives a window opened maximised its size only once it is mapped,
    // which is after the first page has begun: here the state changes as the page's first
    // thumbnail appears.
    struct StateOnFirstThumbnail : QObject
    {
        Qt::WindowState state = Qt::WindowNoState;
        frmThumbnail *window = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show && window) {
                window->setWindowState(state);
                window = nullptr;
            }
            return false;
        }
    };
    const struct
    {
        Qt::WindowState from;
        Qt::WindowState to;
    } rows[] = {
        {Qt::WindowNoState, Qt::WindowMaximized},
        {Qt::WindowNoState, Qt::WindowFullScreen},
        {Qt::WindowMaximized, Qt::WindowNoState},
    };
    folderOfPictures(30);
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.to));
        ThumbnailsLoaded = false;
        frmThumbnail &w = forms::Form<frmThumbnail>::get();
        w.setWindowState(row.from);
        StateOnFirstThumbnail change;
        change.state = row.to;
        change.window = &w;
        w.picPreview[0]->installEventFilter(&change);
        open();
        QCoreApplication::processEvents();
        ASSERT_EQ(change.window, nullptr) << "the state was changed during the page";
        EXPECT_EQ(w.windowState(), row.to);
        // The page the layout chose for the new state, whole and from the first file: more
        // than 9 cells on the whole screen, 9 in the window's first size.
        const int perPage = w.ThumbsPerPage;
        if (row.to == Qt::WindowNoState)
            EXPECT_EQ(perPage, 9);
        else
            EXPECT_GT(perPage, 9);
        EXPECT_EQ(shownPictures(w), perPage);
        EXPECT_EQ(w.GetCellFileIndex(0), 0);
        EXPECT_EQ(w.lblShowing->text(), QStringLiteral("1 to %1").arg(perPage));
        EXPECT_EQ(w.CmdNext->text(), QStringLiteral(">> %1").arg(perPage));
        EXPECT_TRUE(w.CmdClose->isEnabled());
        forms::unloadAll();
    }
}

TEST_F(frmThumbnailTest, PagingThroughTheLastShortPageAndBack)
{
    folderOfPictures(20);
    frmThumbnail &w = open();
    const struct
    {
        int key;
        int firstIndex;
        int lastShown;
        QString showing;
    } steps[] = {
        {forms::VK_NEXT, 9, 18, "10 to 18"},    {forms::VK_F1 + 5, 18, 20, "19 to 20"}, // F6
        {forms::VK_NEXT, 0, 9, "1 to 9"},      // wraps to the first page
        {forms::VK_PRIOR, 11, 20, "12 to 20"}, // from the first page to the last full one
        {forms::VK_ADD, 0, 9, "1 to 9"},       // forward one at the end wraps
        {forms::VK_OEM_PLUS, 1, 10, "2 to 10"}, {forms::VK_HOME, 0, 9, "1 to 9"},
        {forms::VK_END, 11, 20, "12 to 20"},
    };
    for (const auto &s : steps) {
        w.Form_KeyUp(s.key, 0);
        EXPECT_EQ(w.GetCellFileIndex(0), s.firstIndex) << s.key;
        EXPECT_EQ(w.LastShown, s.lastShown) << s.key;
        EXPECT_EQ(w.lblShowing->text(), s.showing) << s.key;
    }
    // The last short page: two thumbnails, the other cells empty.
    w.LastShown = 18;
    w.ShowThumbnails(18);
    EXPECT_EQ(shownPictures(w), 2);
    EXPECT_EQ(w.LastShown, 20);
    w.ShowThumbnails(19);
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("20"));
    EXPECT_EQ(w.lblShow->text(), QStringLiteral("Showing File:"));
}

TEST_F(frmThumbnailTest, OutOfRangeStartsAndAnEmptyListLeaveThePageAlone)
{
    folderOfPictures(3);
    frmThumbnail &w = open();
    w.ShowThumbnails(-1);
    w.ShowThumbnails(5001);
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("1 to 3"));
    EXPECT_EQ(w.LastShown, 3);
    // Every file on one page: paging says so and changes nothing.
    driver().answer(forms::vbOK);
    w.CmdNext_Click();
    EXPECT_EQ(driver().shown().constLast().text,
              QStringLiteral("There are no more thumbnail files to show..."));
    EXPECT_FALSE(w.CmdNext->isVisibleTo(&w));

    ThumbFileCount = 0;
    w.ShowThumbnails(0);
    EXPECT_EQ(shownPictures(w), 0);
    EXPECT_EQ(w.LastShown, 0);
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("1 to 0"));
}

TEST_F(frmThumbnailTest, CancelInTheErrorBoxEndsThePageAfterTheGoodFiles)
{
    QStringList paths = folderOfPictures(2);
    paths.insert(2, file(QStringLiteral("Pictures/broken.jpg"), "not a picture"));
    paths << picture(QStringLiteral("Pictures/later.bmp"));
    setThumbnailList(paths, QStringLiteral("C:\\Pictures\\"));
    // While the page waits on the box, paging, reloading and emptying the window would work
    // on the cells and the list position the page is filling: they do nothing. The box is
    // then put away as Escape does, with Cancel.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &) {
        frmThumbnail *loading = forms::Form<frmThumbnail>::find();
        ASSERT_NE(loading, nullptr);
        loading->Form_KeyUp(forms::VK_NEXT, 0);
        loading->Form_KeyUp('R', forms::vbCtrlMask);
        loading->Form_KeyUp(forms::VK_F1 + 3, 0); // F4, Browse
        loading->CmdBrowse_Click();
    });
    frmThumbnail &w = open();

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.startsWith(
        QStringLiteral("Unable to show preview of the following file:\n(")));
    EXPECT_TRUE(driver().shown()[0].text.contains(QStringLiteral("C:\\Pictures\\broken.jpg")));
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("Canceled..."));
    EXPECT_EQ(w.LastShown, 2);
    EXPECT_EQ(w.GetCellFileIndex(0), 0);
    EXPECT_EQ(w.GetCellFileIndex(1), 1);
    EXPECT_TRUE(w.CmdClose->isEnabled());
    EXPECT_EQ(ThumbFileCount, 4);
    EXPECT_FALSE(w.TimerPopup->isEnabled());

    // OK carries on: the broken file keeps its cell.
    driver().answer(forms::vbOK);
    w.mnuReload_Click();
    EXPECT_EQ(w.LastShown, 4);
    EXPECT_EQ(shownPictures(w), 4);
}

TEST_F(frmThumbnailTest, ADeletedFileKeepsItsCellAndTheRefusalsOfDelete)
{
    const QStringList paths = folderOfPictures(12);
    UseRecycleBin = true;
    CurrentImageFile = paths[1].toLower(); // the main window's image, in other letters
    frmThumbnail &w = open();

    w.SelectedCell = 1;
    driver().answer(forms::vbOK);
    w.mnuDeleteFile_Click();
    EXPECT_EQ(driver().shown().constLast().text,
              QStringLiteral("Unable to delete this file, image is currently open in Main Viewing "
                             "Window..."));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/p01.bmp")));

    w.SelectedCell = 3;
    driver().answer(forms::vbYes); // the shell's question
    w.mnuDeleteFile_Click();
    EXPECT_FALSE(exists(QStringLiteral("Pictures/p03.bmp")));
    EXPECT_TRUE(QFileInfo::exists(hostXdg() + QStringLiteral("/data/Trash/files/p03.bmp")));
    EXPECT_EQ(ThumbFileList[3], DeletedThumbnail);
    EXPECT_EQ(ThumbFileCount, 12);
    EXPECT_FALSE(w.picPreview[3]->isVisibleTo(w.picHoldPreview[3]));
    EXPECT_EQ(w.CellMark[3], DeletedThumbnail);
    // The deleted cell still counts for the lookup of the cells after it.
    EXPECT_EQ(w.GetCellFileIndex(4), 4);
    w.CmdNext_Click();
    EXPECT_EQ(w.GetCellFileIndex(0), 9);

    // Declined: the file and the cell stay.
    w.mnuFirst9_Click();
    w.SelectedCell = 5;
    driver().answer(forms::vbNo);
    w.mnuDeleteFile_Click();
    EXPECT_TRUE(exists(QStringLiteral("Pictures/p05.bmp")));
    EXPECT_EQ(ThumbFileList[5], paths[5]);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmThumbnailTest, RenameNeverReplacesAFileAndRefusesBadNames)
{
    const QStringList paths = folderOfPictures(3);
    file(QStringLiteral("Pictures/taken.BMP"), "another picture");
    frmThumbnail &w = open();
    w.SelectedCell = 0;
    const struct
    {
        QString answer;
        QString message; // empty: renamed
        QString renamedTo;
    } cases[] = {
        {"p01.bmp", "The filename that was specified already exists, unable to rename file...", ""},
        {"taken", "The filename that was specified already exists, unable to rename file...", ""},
        {"P00.BMP", "The new filename is the same as the current one, unable to rename file...",
         ""},
        {"a:b", "A filename may not contain any of the following characters:", ""},
        {"beach", "", "beach.BMP"},
        {"Sunset.bmp", "", "Sunset.bmp"},
    };
    for (const auto &c : cases) {
        const QString before = ThumbFileList[0];
        driver().input(c.answer);
        if (!c.message.isEmpty())
            driver().answer(forms::vbOK);
        w.mnuRenameFile_Click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(ThumbFileList[0], QStringLiteral("C:\\Pictures\\") + c.renamedTo)
                << c.answer.toStdString();
            EXPECT_TRUE(exists(QStringLiteral("Pictures/") + c.renamedTo))
                << c.answer.toStdString();
            EXPECT_EQ(RecentFiles[1], ThumbFileList[0]) << c.answer.toStdString();
        } else {
            EXPECT_TRUE(driver().shown().constLast().text.startsWith(c.message))
                << c.answer.toStdString();
            EXPECT_EQ(ThumbFileList[0], before) << c.answer.toStdString();
        }
    }
    // Nothing was overwritten.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pictures/taken.BMP")), "another picture");
    EXPECT_TRUE(exists(QStringLiteral("Pictures/p01.bmp")));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmThumbnailTest, RenamingTheMainWindowsImageRenamesItThere)
{
    const QStringList paths = folderOfPictures(2);
    CurrentImageFile = paths[1];
    FavoriteFiles[4] = paths[1].toUpper();
    frmThumbnail &w = open();
    w.SelectedCell = 1;
    driver().input(QStringLiteral("renamed"));
    w.mnuRenameFile_Click();
    EXPECT_EQ(CurrentImageFile, QStringLiteral("C:\\Pictures\\renamed.BMP"));
    EXPECT_EQ(FavoriteFiles[4], CurrentImageFile);
}

TEST_F(frmThumbnailTest, DroppedFilesReplaceTheListUpToTheLimit)
{
    folderOfPictures(3);
    frmThumbnail &w = open();
    const QString a = picture(QStringLiteral("Drop/a.bmp"));
    const QString b = picture(QStringLiteral("Drop/b.bmp"));

    w.picHoldPreview_OLEDragDrop(forms::DataObject({b, a}, QString()));
    EXPECT_EQ(ThumbFileCount, 2);
    EXPECT_EQ(ThumbFileList[0], b);
    EXPECT_TRUE(ThumbFolder.isEmpty());
    EXPECT_EQ(w.lblInfo->text(),
              QStringLiteral("Pictavo is showing thumbnails of selected files..."));
    EXPECT_EQ(shownPictures(w), 2);

    QStringList many;
    for (int i = 0; i <= MaxThumbnails; ++i)
        many << (i % 2 ? a : b);
    driver().answer(forms::vbOK);
    w.picHoldPreview_OLEDragDrop(forms::DataObject(many, QString()));
    EXPECT_EQ(driver().shown().constLast().text,
              QStringLiteral("You may not select any more than 5,000 thumbnails at one time, "
                             "maximum has been reached..."));
    EXPECT_EQ(ThumbFileCount, MaxThumbnails);
    EXPECT_EQ(shownPictures(w), 9);

    // A drop without file names empties the list.
    w.picHoldPreview_OLEDragDrop(forms::DataObject({}, QStringLiteral("text")));
    EXPECT_EQ(ThumbFileCount, 0);
    EXPECT_EQ(shownPictures(w), 0);
}

TEST_F(frmThumbnailTest, ARightClickPreparesTheFileMenuForTheFile)
{
    QStringList paths = folderOfPictures(2);
    const QString longName = QString(56, u'x') + QStringLiteral(".gif");
    paths << file(QStringLiteral("Pictures/") + longName, "GIF89a, cut short");
    setThumbnailList(paths, QStringLiteral("C:\\Pictures\\"));
    driver().answer(forms::vbOK); // the page cannot show the cut file; its cell stays
    frmThumbnail &w = open();
    driver().work<QMenu>([&](QMenu &menu) {
        EXPECT_EQ(menu.objectName(), QStringLiteral("mnuPopup"));
        EXPECT_EQ(w.mnuOpenImage->text(),
                  QStringLiteral("&Open Image \"...") + longName.right(50) + u'"');
        EXPECT_TRUE(w.mnuViewAnimatedGIF->isVisible());
        EXPECT_FALSE(w.mnuAddSlideShow->isEnabled()); // the main window opened the browser
        EXPECT_FALSE(w.mnuNext9->isEnabled());        // every file on one page
        EXPECT_TRUE(w.mnuReload->isEnabled());
    });
    w.picPreview_MouseDown(2, forms::vbRightButton, 0, 0, 0);
    EXPECT_EQ(w.SelectedCell, 2);
    EXPECT_EQ(DialogResult, 2);
}

TEST_F(frmThumbnailTest, ClicksOnUnsupportedEntriesAreRefusedAndLeaveTheSelection)
{
    folder(QStringLiteral("Pictures/Sub"));
    const QStringList entries{QStringLiteral("C:\\Pictures\\Sub"), file("Pictures/a.tga"),
                              file("Pictures/show.pxs"), file("Pictures/notes.txt")};
    setThumbnailList(entries, QString());
    for (int i = 0; i < 4; ++i)
        driver().answer(forms::vbOK); // the page's error boxes: none of them is a picture
    frmThumbnail &w = open();
    w.SelectedCell = 7;
    const QStringList refusals{
        "A folder was selected instead of a valid file",
        ".TGA files must be imported into Pictavo",
        "The Pictavo slide show file type (.PXS) is not an image file",
        "The selected file type (.TXT) is not supported by Pictavo",
    };
    for (int cell = 0; cell < 4; ++cell) {
        driver().answer(forms::vbOK);
        w.picPreview_MouseDown(cell, forms::vbLeftButton, 0, 0, 0);
        EXPECT_TRUE(driver().shown().constLast().text.startsWith(refusals[cell])) << cell;
        EXPECT_TRUE(driver().shown().constLast().text.endsWith(entries[cell])) << cell;
    }
    EXPECT_EQ(w.SelectedCell, 7);
}

TEST_F(frmThumbnailTest, ADigitViewsItsCellFullScreenAndNothingIsReloadedAfterwards)
{
    folderOfPictures(4);
    frmThumbnail &w = open();
    driver().closeWindow(); // the full-screen view
    w.Form_KeyUp('2', 0);
    EXPECT_EQ(FullScreenFile, ThumbFileList[1]);
    EXPECT_EQ(w.SelectedCell, 1);
    EXPECT_FALSE(SlideShowMode);
    // The keypad's 7 is the top-left cell; a digit for an empty cell does nothing.
    driver().closeWindow();
    w.Form_KeyUp(forms::VK_NUMPAD0 + 7, 0);
    EXPECT_EQ(FullScreenFile, ThumbFileList[0]);
    w.Form_KeyUp('9', 0);
    EXPECT_EQ(w.SelectedCell, 0);
    EXPECT_TRUE(ThumbnailsLoaded);
}

TEST_F(frmThumbnailTest, AddToTheShowAppendsASlideWithTheDefaults)
{
    folderOfPictures(2);
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    ThumbOpener = 1;
    EnlargeImages = true;
    SlideInterval = 7;
    frmThumbnail &w = open();
    EXPECT_TRUE(w.mnuAddSlideShow->isEnabled());
    w.SelectedCell = 1;
    w.mnuAddSlideShow->trigger();
    EXPECT_EQ(editor.lblNumSlides->text(), QStringLiteral("One slide (image) total..."));
    w.mnuAddSlideShow_Click();
    EXPECT_EQ(editor.lblNumSlides->text(), QStringLiteral("2 slides (images) total..."));
    ASSERT_EQ(editor.ListView->count(), 2);
    EXPECT_EQ(editor.ListView->item(1)->text(), ThumbFileList[1]);
    EXPECT_EQ(ModuleSlides::SlideEnlarge[1], 1);
    EXPECT_EQ(ModuleSlides::SlideTime[1], 7);
    EXPECT_TRUE(ModuleSlides::ShowModified);
    // A slide of the open show is neither renamed nor deleted.
    driver().answer(forms::vbOK);
    w.mnuDeleteFile_Click();
    EXPECT_TRUE(driver().shown().constLast().text.startsWith(
        QStringLiteral("Unable to delete this file, image is in the currently open slide show.")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/p01.bmp")));
}

// A thumbnail stands in the middle of its box's inside, as far from the left edge as from the
// right and from the top as from the bottom (a pixel more on the right or below when the space
// left over is odd).
TEST_F(frmThumbnailTest, ThumbnailsStandInTheMiddleOfTheirBoxes)
{
    const struct
    {
        const char *name;
        QSize source;
        QRect placed; // in the box's pixels, from the inside of its border
    } cases[] = {
        {"wide", {300, 200}, {0, 7, 160, 107}},
        {"tall", {200, 300}, {40, 0, 80, 120}},
        {"square", {100, 100}, {30, 10, 100, 100}},
    };
    QStringList paths;
    for (const auto &c : cases)
        paths << picture(QStringLiteral("Shapes/%1.bmp").arg(QLatin1String(c.name)),
                         c.source.width(), c.source.height());
    setThumbnailList(paths, QStringLiteral("C:\\Shapes\\"));
    frmThumbnail &w = open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        const forms::ImageControl &picture = *w.picPreview[i];
        const QRect inside = w.picHoldPreview[i]->contentsRect();
        ASSERT_EQ(inside.size(), QSize(161, 121)) << c.name;
        EXPECT_EQ(placed(picture), c.placed) << c.name;
        const QRect shown = picture.geometry();
        const int left = shown.left() - inside.left();
        const int right = inside.right() - shown.right();
        const int top = shown.top() - inside.top();
        const int bottom = inside.bottom() - shown.bottom();
        EXPECT_TRUE(right - left == 0 || right - left == 1)
            << c.name << " " << left << "/" << right;
        EXPECT_TRUE(bottom - top == 0 || bottom - top == 1)
            << c.name << " " << top << "/" << bottom;
    }
}

// An optimised animation's first frame is a patch of its logical screen (ImageMagick crops it to
// what it paints): its thumbnail is the whole screen in the screen's shape, as the viewer shows
// the picture, and the size the cell hands Image Information is the screen's.
TEST_F(frmThumbnailTest, AnAnimationsThumbnailIsItsWholeScreen)
{
    if (!platform::pictures::formatAvailable(platform::pictures::Kind::Gif))
        GTEST_SKIP() << "Qt's GIF plugin is missing";
    const QByteArray bytes =
        readFixture(QStringLiteral("sprite-animation-optimized-by-layers.gif"));
    ASSERT_FALSE(bytes.isEmpty());
    const QString relative = QStringLiteral("Anim/sprite.gif");
    QDir().mkpath(hostC() + QStringLiteral("/Anim"));
    QFile file(hostC() + u'/' + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    setThumbnailList({windowsPath(relative)}, QStringLiteral("C:\\Anim\\"));
    frmThumbnail &w = open();
    EXPECT_EQ(w.CellSourceWidth[0], 3000);
    EXPECT_EQ(w.CellSourceHeight[0], 2400);
    EXPECT_EQ(placed(*w.picPreview[0]), QRect(5, 0, 150, 120));
}

TEST_F(frmThumbnailTest, BrowseEmptiesTheWindowAndACancelledDialogLeavesItEmpty)
{
    folderOfPictures(12);
    frmThumbnail &w = open();
    w.CmdBrowse_Click();
    EXPECT_EQ(w.lblNumFiles->text(), QStringLiteral("0"));
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("None"));
    EXPECT_EQ(shownPictures(w), 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
    driver().closeWindow();
    w.TimerPopup->fire();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].name, QStringLiteral("frmThumbFolder"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // Paging does nothing in the empty window.
    w.Form_KeyUp(forms::VK_NEXT, 0);
    EXPECT_EQ(driver().shown().size(), 1);
}

TEST_F(frmThumbnailTest, GoToThumbnailAsksAgainUntilANumberOfTheListComes)
{
    folderOfPictures(40);
    frmThumbnail &w = open();
    const struct
    {
        QString answer;
        QString refusal;
    } answers[] = {
        {"letters", "A invalid number was entered, please try again..."},
        {"0", "Please enter a number greater than zero and then try again..."},
        {"-3", "Please enter a number greater than zero and then try again..."},
        {"41", "There are no thumbnails to show at the specified location, please enter another "
               "number..."},
        {"40000", "The number that was entered is too large, please try again..."},
        {"-40000", "The number that was entered is too large, please try again..."},
    };
    for (const auto &a : answers) {
        driver().input(a.answer);
        driver().answer(forms::vbOK);
    }
    driver().input(QStringLiteral("2.5")); // the nearest whole number, halves to the even one
    w.Form_KeyUp(forms::VK_F1 + 1, 0);     // F2

    const QList<forms::ShownWindow> &shown = driver().shown();
    ASSERT_EQ(shown.size(), 2 * qsizetype(std::size(answers)) + 1);
    for (size_t i = 0; i < std::size(answers); ++i) {
        EXPECT_EQ(shown[qsizetype(2 * i)].defaultText, QStringLiteral("10")) << i;
        EXPECT_EQ(shown[qsizetype(2 * i + 1)].text, answers[i].refusal) << i;
    }
    EXPECT_EQ(shown[0].text, QStringLiteral("Enter number of thumbnail to show:") + CrLf2 +
                                 QStringLiteral("(1-40)"));
    EXPECT_EQ(w.GetCellFileIndex(0), 1);
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("2 to 10"));

    // From the last page the proposal starts again at 1; an empty answer does nothing.
    w.mnuLast9_Click();
    driver().input(QString());
    w.mnuGotoThumbnail_Click();
    EXPECT_EQ(driver().shown().constLast().defaultText, QStringLiteral("1"));
    EXPECT_EQ(w.GetCellFileIndex(0), 31);
}

TEST_F(frmThumbnailTest, StopEndsThePageAfterTheCellBeingFilled)
{
    QStringList paths = folderOfPictures(12);
    paths[2] = file(QStringLiteral("Pictures/broken.jpg"), "not a picture");
    setThumbnailList(paths, QStringLiteral("C:\\Pictures\\"));
    // Stop is pressed while the third file's error box is up; OK keeps that file's cell.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        frmThumbnail *loading = forms::Form<frmThumbnail>::find();
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(loading->CmdStop->isVisibleTo(loading));
        EXPECT_FALSE(loading->CmdClose->isEnabled());
        loading->Form_KeyUp(forms::VK_ESCAPE, 0);
        box.button(forms::vbOK)->click();
    });
    frmThumbnail &w = open();

    EXPECT_EQ(w.LastShown, 3);
    EXPECT_EQ(w.lblShowing->text(), QStringLiteral("1 to 3"));
    EXPECT_EQ(w.GetCellFileIndex(2), 2);
    EXPECT_FALSE(w.picPreview[3]->isVisibleTo(w.picHoldPreview[3]));
    EXPECT_FALSE(w.CmdStop->isVisibleTo(&w));
    EXPECT_TRUE(w.CmdStop->isEnabled());
    EXPECT_TRUE(w.CmdClose->isEnabled());
    EXPECT_TRUE(w.CmdNext->isEnabled());
    // The stopped page keeps the paging formulas: next starts after what it shows.
    w.CmdNext_Click();
    EXPECT_EQ(w.GetCellFileIndex(0), 3);
    EXPECT_EQ(w.LastShown, 12);
}

// A picture can take seconds to decode. Stop, by the button or by Escape, ends the page at once
// without it; what the stopped decode makes later is dropped, also when the window has gone by
// then.
TEST_F(frmThumbnailTest, StopAnswersWhileAPictureDecodesAndItsPictureIsDropped)
{
    const struct
    {
        const char *name;
        void (*press)(frmThumbnail &);
        bool closedBeforeTheDecodeEnds;
    } rows[] = {
        {"Stop button", [](frmThumbnail &w) { QTest::mouseClick(w.CmdStop, Qt::LeftButton); },
         false},
        {"Escape", [](frmThumbnail &w) { QTest::keyClick(&w, Qt::Key_Escape); }, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList paths = folderOfPictures(12);
        paths[2] = picture(QStringLiteral("Pictures/slow.bmp"), 300, 200);
        setThumbnailList(paths, QStringLiteral("C:\\Pictures\\"));
        // Stop is pressed once the page waits for the slow picture.
        HeldDecode held(readFile(hostC() + QStringLiteral("/Pictures/slow.bmp")), [&row] {
            frmThumbnail *loading = forms::Form<frmThumbnail>::find();
            if (!loading ||
                loading->lblHotspotMsg->text() != QStringLiteral("Loading #3 - slow.bmp"))
                return false;
            row.press(*loading);
            return true;
        });
        frmThumbnail &w = open();

        EXPECT_TRUE(held.holding()) << "the page waited for the decode";
        EXPECT_EQ(w.LastShown, 2);
        EXPECT_EQ(w.lblShowing->text(), QStringLiteral("1 to 2"));
        EXPECT_EQ(shownPictures(w), 2);
        EXPECT_FALSE(w.CmdStop->isVisibleTo(&w));
        EXPECT_TRUE(w.CmdClose->isEnabled());
        EXPECT_TRUE(w.CmdNext->isEnabled());

        if (row.closedBeforeTheDecodeEnds) {
            forms::unloadAll();
            held.releaseAndWaitForEnd();
            forms::DoEvents();
            continue;
        }
        held.releaseAndWaitForEnd();
        forms::DoEvents();
        EXPECT_FALSE(w.picPreview[2]->isVisibleTo(w.picHoldPreview[2]));
        EXPECT_EQ(w.LastShown, 2);
        // The next page begins with the picture the stop left out.
        w.CmdNext_Click();
        EXPECT_EQ(w.GetCellFileIndex(0), 2);
        EXPECT_EQ(w.CellSourceWidth[0], 300);
        forms::unloadAll();
    }
}

// The program can end while a picture decodes (its main window closed, the session's end): the
// page ends at once, without waiting for the decode.
TEST_F(frmThumbnailTest, TheProgramsEndWhileAPictureDecodesEndsThePageAtOnce)
{
    QStringList paths = folderOfPictures(12);
    paths[2] = picture(QStringLiteral("Pictures/slow.bmp"), 300, 200);
    setThumbnailList(paths, QStringLiteral("C:\\Pictures\\"));
    HeldDecode held(readFile(hostC() + QStringLiteral("/Pictures/slow.bmp")), [] {
        frmThumbnail *loading = forms::Form<frmThumbnail>::find();
        if (!loading || loading->lblHotspotMsg->text() != QStringLiteral("Loading #3 - slow.bmp"))
            return false;
        forms::endProgram(0);
        return true;
    });
    frmThumbnail &w = open();

    EXPECT_TRUE(held.holding()) << "the page ended without waiting for the decode";
    EXPECT_EQ(w.LastShown, 2);
    EXPECT_EQ(shownPictures(w), 2);
    forms::unloadAll();
    held.releaseAndWaitForEnd();
}

// The session's end while a page of thumbnails loads ends the page as Stop does: after the cell
// being filled, and without the box of a picture whose decode the end stopped (a box with two
// answers would reach the driver unqueued). The program ends once the page has returned.
TEST_F(frmThumbnailTest, TheSessionsEndEndsThePageAsStopDoes)
{
    folderOfPictures(12);
    int lastShown = -1;
    bool stopShown = true;
    bool closeEnabled = false;
    // The signal comes from the events the page lets run once it names its third picture.
    QObject context;
    std::function<void()> raiseWhenDue = [&] {
        frmThumbnail *loading = forms::Form<frmThumbnail>::find();
        if (loading && loading->lblHotspotMsg->text() == QStringLiteral("Loading #3 - p02.bmp")) {
            SessionEndRun::raiseOnce();
            return;
        }
        QMetaObject::invokeMethod(&context, raiseWhenDue, Qt::QueuedConnection);
    };
    const SessionEndRun::Outcome outcome = SessionEndRun::run(driver(), [&] {
        QMetaObject::invokeMethod(&context, raiseWhenDue, Qt::QueuedConnection);
        frmThumbnail &w = open();
        lastShown = w.LastShown;
        stopShown = w.CmdStop->isVisibleTo(&w);
        closeEnabled = w.CmdClose->isEnabled();
    });

    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.mainWindowStoodThroughTheCommand);
    EXPECT_TRUE(outcome.requestStoodAfterTheCommand);
    // The third picture is taken when its decode was done before the signal.
    EXPECT_GE(lastShown, 2);
    EXPECT_LE(lastShown, 3);
    EXPECT_FALSE(stopShown);
    EXPECT_TRUE(closeEnabled);
}

// Stop can come before the page waits for its first picture (an Escape typed just after paging):
// the page ends at once all the same while that picture still decodes, rather than when it is
// done, and the picture is dropped.
TEST_F(frmThumbnailTest, StopBeforeThePageWaitsForItsFirstPictureEndsItAtOnce)
{
    QStringList paths = folderOfPictures(12);
    paths[0] = picture(QStringLiteral("Pictures/slow.bmp"), 300, 200);
    setThumbnailList(paths, QStringLiteral("C:\\Pictures\\"));
    HeldDecode held(readFile(hostC() + QStringLiteral("/Pictures/slow.bmp")), [] { return true; });
    // Escape is pressed from the events the page lets run once it names its first picture,
    // before it begins to wait for it.
    QObject context;
    std::function<void()> pressWhenDue = [&] {
        frmThumbnail *loading = forms::Form<frmThumbnail>::find();
        if (loading && loading->lblHotspotMsg->text() == QStringLiteral("Loading #1 - slow.bmp")) {
            QTest::keyClick(loading, Qt::Key_Escape);
            return;
        }
        QMetaObject::invokeMethod(&context, pressWhenDue, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&context, pressWhenDue, Qt::QueuedConnection);
    frmThumbnail &w = open();

    EXPECT_EQ(w.LastShown, 0);
    EXPECT_EQ(shownPictures(w), 0);
    EXPECT_FALSE(w.CmdStop->isVisibleTo(&w));
    EXPECT_TRUE(w.CmdNext->isEnabled());
    held.releaseAndWaitForEnd();
    forms::DoEvents();
    EXPECT_EQ(shownPictures(w), 0);
    forms::unloadAll();
}

// The program can end while a page of thumbnails draws metafiles: an EMF of thousands of fonts of
// faces no machine has, and a WMF that fills the largest object table. Escape stops the page at
// once, the windows close, and the program ends then, without waiting for the drawings (held at
// their first record until Escape, neither plays a further thousand records) and without a
// crash: a drawing still asking for fonts after the application object had gone
// would end the program with an abort. The program's end is run in a process of its own: this
// test executable running only this test, which ends as the program does (its application
// object, then its static objects).
TEST_F(frmThumbnailTest, TheProgramEndsAtOnceWhileAPageDrawsMetafiles)
{
    const char *const childVariable = "PICTAVO_TEST_PAGE_END";
    if (qEnvironmentVariableIsSet(childVariable)) {
        setThumbnailList(
            {file(QStringLiteral("Pictures/fonts.emf"), samples::madeUpFacesEmf(4000, false)),
             file(QStringLiteral("Pictures/slots.wmf"), samples::fullObjectTableWmf(200000))},
            QStringLiteral("C:\\Pictures\\"));
        // The drawings wait at their first record until Escape is pressed or the program ends
        // (the probe is told of a drawing's first record, then of every 1,024th); a drawing
        // that plays on through another 1,024 records after that ends this program with 3.
        static std::atomic<bool> pressed{false};
        platform::pictures::detail::setDecodeReadProbe([](const QByteArray &) {
            thread_local int told = 0;
            if (++told > 1)
                std::_Exit(3);
            while (!pressed && !platform::workers::ending())
                QThread::yieldCurrentThread();
        });
        // Escape, once the page waits for the first drawing and both drawings have begun.
        const quint64 decodes = platform::pictures::decodeCount();
        QObject context;
        std::function<void()> pressWhenDue = [&] {
            frmThumbnail *loading = forms::Form<frmThumbnail>::find();
            if (loading &&
                loading->lblHotspotMsg->text() == QStringLiteral("Loading #1 - fonts.emf") &&
                platform::pictures::decodeCount() >= decodes + 2) {
                QTest::keyClick(loading, Qt::Key_Escape);
                pressed = true;
                return;
            }
            QMetaObject::invokeMethod(&context, pressWhenDue, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(&context, pressWhenDue, Qt::QueuedConnection);
        frmThumbnail &w = open();
        EXPECT_EQ(shownPictures(w), 0);
        forms::unloadAll();
        return;
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=frmThumbnailTest."
                                  "TheProgramEndsAtOnceWhileAPageDrawsMetafiles")});
    const bool ended = program.waitForFinished(120000);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit)
        << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardOutput().toStdString();
}
