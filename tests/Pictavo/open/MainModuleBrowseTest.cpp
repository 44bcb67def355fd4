/*
 * Tests stepping through the pictures of a folder on two levels. browseTarget is a pure function
 * from a list of names, the current name and a step to an entry or a reason for staying, and a
 * table checks it without window or disk. BrowseImages is then run on real files with the main
 * window open, where the tests follow CurrentImageFile, the boxes shown and the mouse pointer.
 * Answers for boxes have to be queued before the command, since it returns only when they are
 * closed.
 */
#include "MainWindowTest.h"

#include "MainModule.h"
#include "MenuArray.h"

#include "Forms.h"
#include "MainModuleBrowse.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeError.h"
#include "Toolbar.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QToolButton>

using MainModule::BrowseStep;
using MainModule::BrowseTarget;

namespace {

// One row of the table below. `what` only labels a failure; `names` is already in browsing order,
// as browseTarget is given the list and not the folder.
struct TargetCase
{
    const char *what;
    QStringList names;
    QString current;
    BrowseStep step;
    BrowseTarget expected;
};

// Ordered without regard to case: a plain byte comparison would put "B.jpg" before "a.bmp".
const QStringList abcd = {QStringLiteral("a.bmp"), QStringLiteral("B.jpg"), QStringLiteral("c.gif"),
                          QStringLiteral("d.bmp")};

// The expected result when a step finds a file; the index counts from 0 in the list of names.
BrowseTarget open(int index)
{
    return {BrowseTarget::Open, index};
}

// The three results that open nothing carry index -1. The test compares the index as well as the
// kind, so a stray index would fail.
const BrowseTarget atFirst{BrowseTarget::FirstIsOpen, -1};
const BrowseTarget atLast{BrowseTarget::LastIsOpen, -1};
const BrowseTarget tooFew{BrowseTarget::TooFewEntries, -1};

} // namespace

// In abcd, "c.gif" is entry 2, so Previous gives 1. The missing "bb.bmp" would stand between
// entries 1 and 2: Previous gives 1 and Next gives 2, without skipping a file.
TEST(BrowseTargetTest, EachStepFindsItsEntry)
{
    // An exact match wins over one that ignores case. "a.BMP" has no exact match and falls back to
    // entry 0, so Next gives 1.
    const QStringList twins = {QStringLiteral("A.bmp"), QStringLiteral("a.bmp"),
                               QStringLiteral("b.bmp")};
    const TargetCase cases[] = {
        {"first from the middle", abcd, "c.gif", BrowseStep::First, open(0)},
        {"previous from the middle", abcd, "c.gif", BrowseStep::Previous, open(1)},
        {"next from the middle", abcd, "B.jpg", BrowseStep::Next, open(2)},
        {"last from the middle", abcd, "B.jpg", BrowseStep::Last, open(3)},
        {"first at the first", abcd, "a.bmp", BrowseStep::First, atFirst},
        {"previous at the first does not wrap", abcd, "a.bmp", BrowseStep::Previous, atFirst},
        {"next from the first", abcd, "a.bmp", BrowseStep::Next, open(1)},
        {"last at the last", abcd, "d.bmp", BrowseStep::Last, atLast},
        {"next at the last does not wrap", abcd, "d.bmp", BrowseStep::Next, atLast},
        {"previous from the last", abcd, "d.bmp", BrowseStep::Previous, open(2)},
        {"case does not matter", abcd, "b.JPG", BrowseStep::Next, open(2)},
        {"two files", {"x.bmp", "y.bmp"}, "x.bmp", BrowseStep::Next, open(1)},
        {"one file", {"x.bmp"}, "x.bmp", BrowseStep::Next, tooFew},
        {"empty folder", {}, "x.bmp", BrowseStep::First, tooFew},
        // Names that differ only in case: each is found by its own spelling, so stepping from
        // one reaches the other instead of opening the same file again.
        {"next from the first twin", twins, "A.bmp", BrowseStep::Next, open(1)},
        {"next from the second twin", twins, "a.bmp", BrowseStep::Next, open(2)},
        {"previous from the second twin", twins, "a.bmp", BrowseStep::Previous, open(0)},
        // The current file has gone from the folder: its name still has its place.
        {"gone: first", abcd, "bb.bmp", BrowseStep::First, open(0)},
        {"gone: last", abcd, "bb.bmp", BrowseStep::Last, open(3)},
        {"gone: next is the name after it", abcd, "bb.bmp", BrowseStep::Next, open(2)},
        {"gone: previous is the name before it", abcd, "bb.bmp", BrowseStep::Previous, open(1)},
        {"gone before all: previous", abcd, "0.bmp", BrowseStep::Previous, atFirst},
        {"gone before all: next", abcd, "0.bmp", BrowseStep::Next, open(0)},
        {"gone after all: next", abcd, "z.bmp", BrowseStep::Next, atLast},
        {"gone after all: previous", abcd, "z.bmp", BrowseStep::Previous, open(3)},
        {"found only ignoring case: the first such entry", twins, "a.BMP", BrowseStep::Next,
         open(1)},
    };
    for (const TargetCase &c : cases) {
        SCOPED_TRACE(c.what);
        const BrowseTarget target = MainModule::browseTarget(c.names, c.current, c.step);
        EXPECT_EQ(target.kind, c.expected.kind);
        EXPECT_EQ(target.index, c.expected.index);
    }
}

class MainModuleBrowseTest : public MainWindowTest
{
protected:
    // Opens a picture as the user would have before browsing.
    static void openFirst(const QString &path)
    {
        // The main window has to exist before a picture is opened in it.
        window();
        MainModule::OpenImageFile(path);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(MainModule::CurrentImageFile, path);
    }

    // Boxes are counted from 0 in the order they were shown, over the whole test.
    QString shownText(qsizetype index) { return driver().shown().at(index).text; }
};

TEST_F(MainModuleBrowseTest, TheStepsWalkThePicturesOfTheFolderInNameOrder)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    // The capital letter and the other extension are deliberate: B.dib has to count as a picture
    // and has to come between a.bmp and c.bmp.
    const QString b = picture(QStringLiteral("B.dib"));
    const QString c = picture(QStringLiteral("c.bmp"));
    // Neither other types nor hidden files are part of the walk.
    makeFile(QStringLiteral("c/Pictures/b2.avi"), "movie");
    // Both b2.avi and b3.txt sort between B.dib and c.bmp, so the second Next would run into them
    // if they were part of the list.
    makeFile(QStringLiteral("c/Pictures/b3.txt"), "text");
    // A leading dot sorts before the letters, so First would land here if hidden files were
    // listed.
    picture(QStringLiteral(".b4.bmp"));
    openFirst(a);

    MainModule::BrowseImages(BrowseStep::Next);
    EXPECT_EQ(MainModule::CurrentImageFile, b);
    MainModule::BrowseImages(BrowseStep::Next);
    EXPECT_EQ(MainModule::CurrentImageFile, c);
    MainModule::BrowseImages(BrowseStep::Previous);
    EXPECT_EQ(MainModule::CurrentImageFile, b);
    MainModule::BrowseImages(BrowseStep::Last);
    EXPECT_EQ(MainModule::CurrentImageFile, c);
    MainModule::BrowseImages(BrowseStep::First);
    EXPECT_EQ(MainModule::CurrentImageFile, a);
    // Five successful steps must not have raised a single box.
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Pictavo - [") + a + QStringLiteral("]"));
    // The pointer has to be back to normal once a command is done, or the next one would be
    // ignored as if the program were busy.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(MainModuleBrowseTest, TheEndsAreReportedAndDoNotWrap)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    const QString b = picture(QStringLiteral("b.bmp"));
    const QString firstOpen =
        QStringLiteral("The first file in the current folder is already open...");
    const QString lastOpen =
        QStringLiteral("The last file in the current folder is already open...");
    struct Case
    {
        QString from;
        BrowseStep step;
        QString message;
    };
    // With two files each end can be reached by two steps: from a.bmp both First and Previous have
    // nowhere to go, from b.bmp both Next and Last.
    const Case cases[] = {{a, BrowseStep::First, firstOpen},
                          {a, BrowseStep::Previous, firstOpen},
                          {b, BrowseStep::Next, lastOpen},
                          {b, BrowseStep::Last, lastOpen}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Each row starts from its own file again, since the message must leave the image where it
        // was.
        openFirst(c.from);
        driver().answer(forms::vbOK);
        MainModule::BrowseImages(c.step);
        const forms::ShownWindow &shown = driver().shown().last();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.icon, forms::vbInformation);
        EXPECT_EQ(shown.title, QStringLiteral("Pictavo"));
        EXPECT_EQ(MainModule::CurrentImageFile, c.from);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

TEST_F(MainModuleBrowseTest, AGoneCurrentFileStepsToItsNeighboursInNameOrder)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    const QString b = picture(QStringLiteral("b.bmp"));
    const QString c = picture(QStringLiteral("c.bmp"));
    const QString d = picture(QStringLiteral("d.bmp"));
    struct Case
    {
        BrowseStep step;
        QString expected;
    };
    for (const Case &step : {Case{BrowseStep::Next, c}, Case{BrowseStep::Previous, b},
                             Case{BrowseStep::First, a}, Case{BrowseStep::Last, d}}) {
        // The picture is made anew in each round, because it must exist to be opened and is
        // deleted right after. Its name falls between b.bmp and c.bmp.
        openFirst(picture(QStringLiteral("bb.bmp")));
        // Another program deletes the file shown.
        ASSERT_TRUE(QFile::remove(hostC() + QStringLiteral("/Pictures/bb.bmp")));
        MainModule::BrowseImages(step.step);
        EXPECT_EQ(MainModule::CurrentImageFile, step.expected);
    }
    // A missing current file is no error as long as the folder still has two pictures to step
    // between.
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainModuleBrowseTest, FewerThanTwoPicturesOfferTheOpenImageDialog)
{
    const QString only = picture(QStringLiteral("only.bmp"));
    // The folder holds two files but just one picture: the count that matters is taken after
    // filtering by type.
    makeFile(QStringLiteral("c/Pictures/clip.avi"), "movie");
    openFirst(only);
    const QString question =
        QStringLiteral("There is only one file in the current folder to browse.\r\n\r\n"
                       "Use the Open Image dialog to select another folder?");

    // No leaves everything as it is, and the answer can be read from DialogResult afterwards.
    driver().answer(forms::vbNo);
    MainModule::BrowseImages(BrowseStep::Next);
    EXPECT_EQ(MainModule::DialogResult, forms::vbNo);
    EXPECT_EQ(MainModule::CurrentImageFile, only);

    // The shown picture gone too: nothing at all matches.
    ASSERT_TRUE(QFile::remove(hostC() + QStringLiteral("/Pictures/only.bmp")));
    driver().answer(forms::vbYes);
    // Answering Yes opens OpenFrm, which needs an answer of its own in the queue; it is simply
    // closed again.
    driver().closeWindow();
    MainModule::BrowseImages(BrowseStep::Last);
    EXPECT_EQ(MainModule::DialogResult, forms::vbYes);

    // Two questions and the Open Image window, in that order. The question is worded the same
    // whether one picture is left or none.
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(driver().shown().at(2).name, QStringLiteral("OpenFrm"));
    for (const forms::ShownWindow &shown : driver().shown().mid(0, 2)) {
        EXPECT_EQ(shown.text, question);
        EXPECT_EQ(shown.icon, forms::vbQuestion);
        EXPECT_EQ(shown.buttons, forms::vbYesNo);
        EXPECT_EQ(shown.title, QStringLiteral("Pictavo"));
    }
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// The folder is read again for each command. The first Next goes from a.bmp straight to c.bmp;
// once b.bmp exists, Previous from c.bmp stops there instead of going back to a.bmp.
TEST_F(MainModuleBrowseTest, AFileAddedSinceTheLastCommandIsPartOfTheWalk)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    const QString c = picture(QStringLiteral("c.bmp"));
    openFirst(a);
    MainModule::BrowseImages(BrowseStep::Next);
    EXPECT_EQ(MainModule::CurrentImageFile, c);
    const QString b = picture(QStringLiteral("b.bmp"));
    MainModule::BrowseImages(BrowseStep::Previous);
    EXPECT_EQ(MainModule::CurrentImageFile, b);
}

// A missing folder is different from an empty one: it gives an error message, not the offer to
// choose another folder.
TEST_F(MainModuleBrowseTest, AFolderThatHasGoneIsReportedAndTheImageStays)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    picture(QStringLiteral("b.bmp"));
    openFirst(a);
    ASSERT_TRUE(QDir(hostC() + QStringLiteral("/Pictures")).removeRecursively());
    // The word stands in the message for the step that was asked for, so each step is checked with
    // its own text.
    const std::pair<BrowseStep, const char *> steps[] = {{BrowseStep::First, "first"},
                                                         {BrowseStep::Previous, "previous"},
                                                         {BrowseStep::Next, "next"},
                                                         {BrowseStep::Last, "last"}};
    for (const auto &[step, word] : steps) {
        driver().answer(forms::vbOK);
        MainModule::BrowseImages(step);
        const forms::ShownWindow &shown = driver().shown().last();
        EXPECT_EQ(shown.text, QStringLiteral("Unable to determine the %1 file in the current "
                                             "folder.\r\n\r\n")
                                      .arg(QLatin1String(word)) +
                                  rt::errorText(rt::errPathNotFound) + QStringLiteral("..."));
        EXPECT_EQ(shown.icon, forms::vbExclamation);
        // The failed command keeps the current image, which is why the next step in the loop can
        // start without opening it again.
        EXPECT_EQ(MainModule::CurrentImageFile, a);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

// Both cases end silently: with no image open there is no folder to walk, and while the pointer is
// an hourglass another command is taken to be running.
TEST_F(MainModuleBrowseTest, NothingHappensWhileBusyOrWithoutAnImage)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    picture(QStringLiteral("b.bmp"));
    window();
    MainModule::BrowseImages(BrowseStep::Next);
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());

    openFirst(a);
    forms::setMousePointer(forms::vbHourglass);
    MainModule::BrowseImages(BrowseStep::Next);
    EXPECT_EQ(MainModule::CurrentImageFile, a);
    // The ignored command must not reset the pointer, as the hourglass belongs to whatever set it.
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
    // The pointer is shared by the whole program, so the test puts it back itself.
    forms::setMousePointer(forms::vbDefault);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainModuleBrowseTest, AnUnsavedImageIsOnlyLeftAfterTheUserAgrees)
{
    picture(QStringLiteral("a.bmp"));
    const QString untitled = picture(QStringLiteral("Untitled.BMP"));
    // An Untitled.BMP in the program's own folder is treated as a picture not yet saved. AppPath
    // is pointed at the picture folder to bring that about, and has to be set before browsing.
    MainModule::AppPath = QStringLiteral("C:\\Pictures\\");
    openFirst(untitled);

    // After No the image stays open, so the same command can be given again and must ask again.
    driver().answer(forms::vbNo);
    MainModule::BrowseImages(BrowseStep::First);
    EXPECT_EQ(shownText(0), QStringLiteral("The current file has not been saved.\r\n\r\n"
                                           "Discard changes and continue?"));
    EXPECT_EQ(MainModule::CurrentImageFile, untitled);

    driver().answer(forms::vbYes);
    MainModule::BrowseImages(BrowseStep::First);
    // a.bmp sorts before Untitled.BMP, so First has somewhere to go once the user agrees.
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\a.bmp"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// Checks the wiring only: a menu item and a toolbar button must each reach the right step. The
// rules for the steps are tested above.
TEST_F(MainModuleBrowseTest, TheMenuAndTheQuickToolbarRunTheCommands)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    const QString b = picture(QStringLiteral("b.bmp"));
    const QString c = picture(QStringLiteral("c.bmp"));
    // The middle picture is opened so that there is a file to reach in both directions.
    openFirst(b);
    MainViewFrm &w = window();
    struct Case
    {
        forms::MenuItem *item;
        const char *key;
        QString expected;
    };
    const Case cases[] = {{w.mnuBrowseLast, "tLast", c},
                          {w.mnuBrowseFirst, "tFirst", a},
                          {w.mnuBrowseNext, "tNext", c},
                          {w.mnuBrowsePrevious, "tBack", a}};
    for (const Case &step : cases) {
        SCOPED_TRACE(step.key);
        MainModule::OpenImageFile(b);
        // The item and the button stand for the same command: each is tried from b.
        step.item->trigger();
        EXPECT_EQ(MainModule::CurrentImageFile, step.expected);
        // Back to b before the button is tried; starting from the file the menu item had opened,
        // Last would only report that the end is reached.
        MainModule::OpenImageFile(b);
        w.Toolbar2->button(step.key).widget()->click();
        EXPECT_EQ(MainModule::CurrentImageFile, step.expected);
    }
}
