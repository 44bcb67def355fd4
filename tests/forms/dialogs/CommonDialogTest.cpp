/*
 * Exercises an object that opens colour, font, file and printer dialogs and reports the outcome as
 * a number: 0 for a finished choice, otherwise a code such as cdlCancel. A test sets properties,
 * queues answers on a driver, calls a Show method, and then reads the properties and the driver's
 * record of shown windows. Answers are used in the order queued, so a message box raised on the
 * way needs its own answer in the right place. Some tests queue a function that works the real Qt
 * dialog instead of a ready answer.
 */
#include "KitFixture.h"

#include "CommonDialog.h"
#include "Drives.h"
#include "Modal.h"
#include "MsgBox.h"
#include "PictureBoxGdi.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace forms;

namespace {

// One dialog object serves a whole test, so flags, folder and the last choice carry over from one
// Show call to the next unless the test sets them again.
class CommonDialogTest : public KitTest
{
protected:
    QString currentFolder() const
    {
        QString folder;
        win::GetCurrentDirectory(folder);
        return folder;
    }

    // Needs at least one recorded window, since last() may not be called on an empty list. The
    // reference points into the driver's list, so read it before another dialog adds to that list.
    const ShownWindow &lastShown() { return driver().shown().last(); }

    CommonDialog dialog;
};

TEST_F(CommonDialogTest, ColourDialogGivesTheChosenColour)
{
    dialog.setFlags(cdlCCRGBInit | cdlCCHelpButton);
    dialog.setHelpContext(960);
    dialog.setColor(vbRed);
    // The answer has to be queued before ShowColor, which does not return until the dialog has
    // been answered.
    driver().chooseColor(RGB(1, 2, 3));
    EXPECT_EQ(dialog.ShowColor(), 0);
    EXPECT_EQ(dialog.Color(), RGB(1, 2, 3));
    const ShownWindow &shown = lastShown();
    EXPECT_EQ(shown.kind, ShownWindow::StandardDialog);
    EXPECT_EQ(shown.name, QStringLiteral("Color"));
    EXPECT_EQ(shown.title, QStringLiteral("Color"));
    EXPECT_TRUE(shown.helpButton);
    EXPECT_EQ(shown.helpContext, 960);
    // The starting colour is recorded as a decimal number. It is red here because cdlCCRGBInit
    // tells the dialog to begin with the colour set before.
    EXPECT_EQ(shown.defaultText, QString::number(vbRed));
    EXPECT_EQ(shown.answer, vbOK);
}

TEST_F(CommonDialogTest, CancelIsAResultTheCallerReads)
{
    struct Case
    {
        bool cancelError;
        bool byClose;
        int result;
    };
    // With cancelError off, Cancel returns 0 just as OK does, so the result alone does not tell
    // the two apart. With it on, both the Cancel button and closing the window return cdlCancel.
    for (const Case c : {Case{false, false, 0}, Case{true, false, int(cdlCancel)},
                         Case{true, true, int(cdlCancel)}}) {
        dialog.setFlags(cdlCCRGBInit);
        dialog.setColor(vbBlue);
        dialog.setCancelError(c.cancelError);
        if (c.byClose)
            driver().closeWindow();
        else
            driver().answer(vbCancel);
        EXPECT_EQ(dialog.ShowColor(), c.result);
        EXPECT_EQ(dialog.Color(), vbBlue) << "Cancel leaves the colour as it was";
        EXPECT_EQ(lastShown().answer, vbCancel);
    }
}

TEST_F(CommonDialogTest, OkWithoutAStartingColourGivesBlack)
{
    dialog.setColor(vbWhite);
    driver().answer(vbOK);
    EXPECT_EQ(dialog.ShowColor(), 0);
    EXPECT_EQ(dialog.Color(), vbBlack) << "without cdlCCRGBInit the dialog starts at black";
    // The same white start with the flag set. The colour has to be set again because the first
    // call left it black.
    dialog.setFlags(cdlCCRGBInit);
    dialog.setColor(vbWhite);
    driver().answer(vbOK);
    dialog.ShowColor();
    EXPECT_EQ(dialog.Color(), vbWhite);
}

TEST_F(CommonDialogTest, TheRealColourDialogCanBeWorked)
{
    dialog.setFlags(cdlCCRGBInit | cdlCCHelpButton);
    dialog.setColor(RGB(10, 20, 30));
    bool started = false;
    bool help = false;
    // The function runs while ShowColor is waiting, so it notes what it sees in outer variables
    // that are checked after the call returns. It must end the dialog itself, here with accept,
    // for ShowColor to come back.
    driver().work<QColorDialog>([&](QColorDialog &d) {
        started = d.currentColor() == QColor(10, 20, 30);
        auto *buttons = d.findChild<QDialogButtonBox *>();
        help = buttons && buttons->button(QDialogButtonBox::Help);
        d.setCurrentColor(QColor(200, 100, 50));
        d.accept();
    });
    EXPECT_EQ(dialog.ShowColor(), 0);
    EXPECT_TRUE(started);
    EXPECT_TRUE(help);
    EXPECT_EQ(dialog.Color(), RGB(200, 100, 50));

    // Cancel error is switched on after the function is queued but before the dialog opens, which
    // is early enough: the setting matters when ShowColor runs.
    driver().work<QColorDialog>([](QColorDialog &d) { d.reject(); });
    dialog.setCancelError(true);
    EXPECT_EQ(dialog.ShowColor(), cdlCancel);
}

TEST_F(CommonDialogTest, TheMainWindowGivesUpItsTopmostStateAroundTheDialog)
{
    QStringList calls;
    // The first function gives up the topmost state and the second restores it. Comparing the
    // whole list checks that each ran once and in that order.
    setTopmostHandler(
        {[&] { calls << QStringLiteral("off"); }, [&] { calls << QStringLiteral("on"); }});
    driver().chooseColor(vbGreen);
    dialog.ShowColor();
    EXPECT_EQ(calls, QStringList({QStringLiteral("off"), QStringLiteral("on")}));
}

TEST_F(CommonDialogTest, FontDialogWithoutAFontKindDoesNotOpen)
{
    // No flags are set, so no kind of font has been asked for. The call returns its code before a
    // window is recorded, and no answer needs to be queued.
    EXPECT_EQ(dialog.ShowFont(), cdlNoFonts);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(CommonDialogTest, FontDialogGivesNameSizeAndStyle)
{
    // Takes the first family installed rather than a fixed name, because the flags below demand a
    // font that exists. value(0) gives an empty string for an empty list, which the next line
    // catches.
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty()) << "the machine has no fonts";
    dialog.setFlags(0x10005); // screen fonts, Help button, the font must exist
    dialog.setFontName(QStringLiteral("Arial"));
    dialog.setFontSize(12);
    dialog.setFontUnderline(true);
    QFont chosen(family);
    chosen.setPointSizeF(14.5);
    chosen.setBold(true);
    chosen.setItalic(true);
    // The choice differs from the property on purpose: underline was set to true above and is
    // false here, so the checks show which of the two survives.
    chosen.setUnderline(false);
    driver().chooseFont(chosen, vbRed);
    EXPECT_EQ(dialog.ShowFont(), 0);
    EXPECT_EQ(dialog.FontName(), family);
    EXPECT_DOUBLE_EQ(dialog.FontSize(), 14.5);
    EXPECT_TRUE(dialog.FontBold());
    EXPECT_TRUE(dialog.FontItalic());
    EXPECT_TRUE(dialog.FontUnderline()) << "without effects the dialog does not offer them";
    EXPECT_EQ(dialog.Color(), 0);
    EXPECT_EQ(lastShown().defaultText, QStringLiteral("Arial"));
    EXPECT_TRUE(lastShown().helpButton);

    // The same choice again, now with cdlCFEffects: underline and colour are taken from it,
    // whereas the first call kept the old underline and left the colour at 0.
    dialog.setFlags(cdlCFBoth | cdlCFEffects);
    driver().chooseFont(chosen, vbRed);
    dialog.ShowFont();
    EXPECT_FALSE(dialog.FontUnderline());
    EXPECT_EQ(dialog.Color(), vbRed);
}

TEST_F(CommonDialogTest, FontDialogRefusesWhatItCannotGive)
{
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty()) << "the machine has no fonts";
    dialog.setFlags(cdlCFScreenFonts | cdlCFForceFontExist | cdlCFLimitSize);
    dialog.setMin(8);
    dialog.setMax(72);
    dialog.setFontName(family);
    QFont missing(QStringLiteral("No Such Font Family"));
    missing.setPointSize(10);
    QFont huge(family);
    huge.setPointSize(100);
    QFont fine(family);
    fine.setPointSize(72);
    // The queue alternates between font choices and OKs for the messages, because the font dialog
    // comes back after a refusal. That makes five windows: font dialogs at 0, 2 and 4, messages at
    // 1 and 3.
    driver().chooseFont(missing);
    driver().answer(vbOK); // "There is no font with that name."
    driver().chooseFont(huge);
    driver().answer(vbOK); // "Size must be between 8 and 72 points."
    driver().chooseFont(fine);
    EXPECT_EQ(dialog.ShowFont(), 0);
    // The limits are inclusive: 72 passes with a maximum of 72, while 100 was refused.
    EXPECT_DOUBLE_EQ(dialog.FontSize(), 72);
    const QList<ShownWindow> &shown = driver().shown();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("There is no font with that name.")));
    EXPECT_EQ(shown[3].text, QStringLiteral("Size must be between 8 and 72 points."));
}

TEST_F(CommonDialogTest, OpenDialogGivesAWindowsPathAndMakesItsFolderCurrent)
{
    makeFile(QStringLiteral("c/Shows/Demo.PXS"), "x");
    dialog.setDialogTitle(QStringLiteral("Open Slide Show File"));
    dialog.setFilter(QStringLiteral("Slide Shows (*.pxs)|*.pxs|All Files|*.*"));
    dialog.setFlags(cdlOFNFileMustExist | cdlOFNHideReadOnly | cdlOFNHelpButton);
    dialog.setHelpContext(470);
    dialog.setInitDir(QStringLiteral("C:\\Shows"));
    driver().chooseFile(QStringLiteral("demo.pxs"));
    EXPECT_EQ(dialog.ShowOpen(), 0);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Shows\\Demo.PXS"))
        << "a bare name lies in the dialog's folder, spelled as on disk";
    EXPECT_EQ(dialog.FileTitle(), QStringLiteral("Demo.PXS"));
    // A finished choice moves the current folder, since cdlOFNNoChangeDir is not among the flags.
    EXPECT_EQ(currentFolder(), QStringLiteral("C:\\Shows"));
    const ShownWindow &shown = lastShown();
    EXPECT_EQ(shown.name, QStringLiteral("Open"));
    EXPECT_EQ(shown.title, QStringLiteral("Open Slide Show File"));
    EXPECT_EQ(shown.text, QStringLiteral("Slide Shows (*.pxs)|*.pxs|All Files|*.*"));
    // No file name has been set, so the dialog starts with the initial folder alone, ending in a
    // backslash.
    EXPECT_EQ(shown.defaultText, QStringLiteral("C:\\Shows\\"));
    EXPECT_EQ(shown.helpContext, 470);
}

TEST_F(CommonDialogTest, NextDialogStartsWithThePathChosenLast)
{
    makeFile(QStringLiteral("c/Shows/Demo.pxs"), "x");
    dialog.setFlags(cdlOFNNoChangeDir);
    const QString before = currentFolder();
    driver().chooseFile(QStringLiteral("C:\\Shows\\Demo.pxs"));
    dialog.ShowOpen();
    EXPECT_EQ(currentFolder(), before) << "cdlOFNNoChangeDir keeps the current folder";
    // The open dialog left its result in FileName, and the save dialog on the same object starts
    // from it. Cancel is enough here, as just the starting text and the default title are looked
    // at.
    driver().answer(vbCancel);
    dialog.ShowSave();
    EXPECT_EQ(lastShown().defaultText, QStringLiteral("C:\\Shows\\Demo.pxs"));
    EXPECT_EQ(lastShown().title, QStringLiteral("Save As"));
}

TEST_F(CommonDialogTest, MissingFileIsRefusedAndTheDialogStaysOpen)
{
    makeFile(QStringLiteral("c/Shows/Real.pxs"), "x");
    dialog.setFlags(cdlOFNFileMustExist);
    dialog.setInitDir(QStringLiteral("C:\\Shows"));
    dialog.setCancelError(true);
    // Traced through the queue: Gone.pxs is missing and its message is confirmed, the second name
    // lies in a missing folder and its message is confirmed, and the dialog that returns is
    // cancelled. Refused names are not stored, so FileName stays empty.
    driver().chooseFile(QStringLiteral("Gone.pxs"));
    driver().answer(vbOK); // "File not found."
    driver().chooseFile(QStringLiteral("C:\\Nowhere\\Real.pxs"));
    driver().answer(vbOK); // "Path does not exist."
    driver().answer(vbCancel);
    EXPECT_EQ(dialog.ShowOpen(), cdlCancel);
    EXPECT_TRUE(dialog.FileName().isEmpty());
    const QList<ShownWindow> &shown = driver().shown();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[1].text, QStringLiteral("Gone.pxs\r\nFile not found.\r\nPlease verify the "
                                            "correct file name was given."));
    EXPECT_EQ(shown[1].icon, vbExclamation);
    EXPECT_TRUE(shown[3].text.startsWith(QStringLiteral("C:\\Nowhere\\\r\nPath does not exist.")));
    // This window follows the second refusal but still shows the first name: a path whose folder
    // does not exist does not replace the name carried over.
    EXPECT_EQ(shown[4].defaultText, QStringLiteral("C:\\Shows\\Gone.pxs"))
        << "the dialog shows the name that was refused";
}

TEST_F(CommonDialogTest, InvalidNamesAreRefused)
{
    dialog.setInitDir(QStringLiteral("C:\\"));
    for (const QString &name : {QStringLiteral("a?b.txt"), QStringLiteral("a|b.txt")}) {
        driver().chooseFile(name);
        driver().answer(vbOK);
        driver().answer(vbCancel);
        dialog.ShowSave();
        // A round adds three windows: the dialog, the message and the dialog again, which is
        // cancelled. The message is therefore the last but one, counted from the end because the
        // record keeps growing over the rounds.
        EXPECT_EQ(driver().shown().at(driver().shown().size() - 2).text,
                  name + QStringLiteral("\r\nThe file name is not valid."));
    }
}

TEST_F(CommonDialogTest, DefaultExtensionIsAddedAndADifferentOneIsFlagged)
{
    makeFile(QStringLiteral("c/Shows/keep.txt"), "x");
    dialog.setInitDir(QStringLiteral("C:\\Shows"));
    dialog.setDefaultExt(QStringLiteral("pxs"));
    // This name has no extension, so the default one is added. The second name brings its own,
    // which is kept and reported by setting a bit in Flags.
    driver().chooseFile(QStringLiteral("New Show"));
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Shows\\New Show.pxs"));
    EXPECT_FALSE(dialog.Flags() & cdlOFNExtensionDifferent);
    driver().chooseFile(QStringLiteral("keep.txt"));
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Shows\\keep.txt"));
    // The flag is an output here: the dialog writes it into the same property that the caller uses
    // for input.
    EXPECT_TRUE(dialog.Flags() & cdlOFNExtensionDifferent);
}

TEST_F(CommonDialogTest, SaveAsksBeforeReplacingOnlyWhenTold)
{
    makeFile(QStringLiteral("c/Shows/Old.pxs"), "x");
    dialog.setInitDir(QStringLiteral("C:\\Shows"));
    driver().chooseFile(QStringLiteral("Old.pxs"));
    EXPECT_EQ(dialog.ShowSave(), 0);
    EXPECT_EQ(driver().shown().size(), 1) << "no question without cdlOFNOverwritePrompt";

    dialog.setFlags(cdlOFNOverwritePrompt);
    driver().chooseFile(QStringLiteral("Old.pxs"));
    // Answering No returns to the dialog instead of ending it, so another name must follow.
    // Other.pxs does not exist yet and is taken without a question.
    driver().answer(vbNo);
    driver().chooseFile(QStringLiteral("Other.pxs"));
    EXPECT_EQ(dialog.ShowSave(), 0);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Shows\\Other.pxs"));
    // Index 0 is the first save, 1 the second dialog and 2 the question it raised. Its default
    // answer is No, so a hasty Enter does not replace the file.
    const ShownWindow &question = driver().shown().at(2);
    EXPECT_EQ(question.text,
              QStringLiteral("C:\\Shows\\Old.pxs already exists.\r\nDo you want to replace it?"));
    EXPECT_EQ(question.buttons, vbYesNo);
    EXPECT_EQ(question.defaultAnswer, vbNo);
}

TEST_F(CommonDialogTest, ChoosingAFolderOpensIt)
{
    makeFile(QStringLiteral("c/Shows/Inner/a.pxs"), "x");
    dialog.setInitDir(QStringLiteral("C:\\Shows"));
    // The first choice names a folder, which the dialog enters instead of returning. The next bare
    // name is then looked up there, not in the initial folder.
    driver().chooseFile(QStringLiteral("Inner"));
    driver().chooseFile(QStringLiteral("a.pxs"));
    EXPECT_EQ(dialog.ShowOpen(), 0);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Shows\\Inner\\a.pxs"));
}

TEST_F(CommonDialogTest, MultipleSelectionGivesTheFolderAndTheNames)
{
    makeFile(QStringLiteral("c/Pics/a.jpg"), "x");
    makeFile(QStringLiteral("c/Pics/b.jpg"), "x");
    dialog.setFlags(cdlOFNAllowMultiselect | cdlOFNFileMustExist);
    dialog.setInitDir(QStringLiteral("C:\\Pics"));
    driver().chooseFiles({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    EXPECT_EQ(dialog.ShowOpen(), 0);
    // Several files come back as one string: the folder, then the bare names, with a null
    // character between the parts. Code that reads it must use the string's length and not stop at
    // the first null.
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Pics") + QChar(0) + QStringLiteral("a.jpg") +
                                     QChar(0) + QStringLiteral("b.jpg"));
    EXPECT_TRUE(dialog.FileTitle().isEmpty());

    driver().chooseFiles({QStringLiteral("a.jpg")});
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Pics\\a.jpg")) << "one file: its path";

    // The limit counts the characters of the path: C:\Pics\b.jpg has 13, more than the 10 allowed.
    // The call fails with its own code and the earlier FileName stays.
    dialog.setMaxFileSize(10);
    driver().chooseFiles({QStringLiteral("b.jpg")});
    EXPECT_EQ(dialog.ShowOpen(), cdlBufferTooSmall);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Pics\\a.jpg"));
}

TEST_F(CommonDialogTest, TheRealFileDialogSpeaksHostPathsInside)
{
    const QString host = makeFile(QStringLiteral("c/Shows/Demo.pxs"), "x");
    dialog.setFilter(QStringLiteral("Text|*.txt|Slide Shows|*.PXS"));
    // The index counts from 1, so 2 picks the second pair of description and pattern.
    dialog.setFilterIndex(2);
    dialog.setInitDir(QStringLiteral("c:\\shows"));
    QStringList filters;
    QString directory;
    driver().work<QFileDialog>([&](QFileDialog &d) {
        filters = d.nameFilters();
        directory = d.directory().absolutePath();
        d.selectFile(host);
        // QFileDialog makes accept protected, but it is public in QDialog. As the method is
        // virtual, the call through the base still runs the file dialog's version.
        static_cast<QDialog &>(d).accept(); // the file dialog's own accept checks the name
    });
    EXPECT_EQ(dialog.ShowOpen(), 0);
    // Letters in a pattern become pairs of both cases, so *.PXS also matches Demo.pxs on a host
    // whose file names are case-sensitive.
    EXPECT_EQ(filters, QStringList({QStringLiteral("Text (*.[tT][xX][tT])"),
                                    QStringLiteral("Slide Shows (*.[pP][xX][sS])")}));
    // The initial folder was given in lower case; it is found all the same and shown as it is
    // spelled on disk.
    EXPECT_EQ(directory, hostC() + QStringLiteral("/Shows"));
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\Shows\\Demo.pxs"));
    EXPECT_EQ(dialog.FilterIndex(), 2);
}

// A Windows path typed into the real dialog's name box and confirmed with Enter is found
// through the drive map: a drive path, a path from the root of the shown folder's drive and
// one below the shown folder.
TEST_F(CommonDialogTest, ATypedWindowsPathIsFoundThroughTheDriveMap)
{
    makeFile(QStringLiteral("c/Shows/good.pxs"), "x");
    makeFile(QStringLiteral("c/Other/Sub/inner.pxs"), "x");
    struct Case
    {
        const char *typed;
        const char *chosen;
    };
    // The shown folder is C:\Other. A leading backslash starts at the root of C:, two dots climb
    // from C:\Other to that root, and Sub lies directly below it. The second row checks that the
    // result takes its spelling from the disk.
    const Case cases[] = {
        {"C:\\Shows\\good.pxs", "C:\\Shows\\good.pxs"},
        {"c:\\SHOWS\\Good.PXS", "C:\\Shows\\good.pxs"},
        {"\\Shows\\good.pxs", "C:\\Shows\\good.pxs"},
        {"..\\Shows\\good.pxs", "C:\\Shows\\good.pxs"},
        {"Sub\\inner.pxs", "C:\\Other\\Sub\\inner.pxs"},
    };
    dialog.setFilter(QStringLiteral("Slide Show Files (*.pxs)|*.pxs"));
    dialog.setFlags(cdlOFNFileMustExist | cdlOFNNoChangeDir);
    dialog.setCancelError(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the previous round's choice and sets the folder again, since the relative paths
        // make sense only when the dialog starts in C:\Other.
        dialog.setFileName(QString());
        dialog.setInitDir(QStringLiteral("C:\\Other"));
        bool confirmable = false;
        bool refusedByQt = false;
        // The driver's record grows over the rounds, so the check further down compares with this
        // count: one more window means that no message box was added.
        const qsizetype shownBefore = driver().shown().size();
        // If Enter opens a box, that box runs its own event loop, in which the waiting timer fires
        // and closes it. Without this the key call would not return.
        driver().work<QFileDialog>([&](QFileDialog &d) {
            // Qt's own "File not found" box would wait for a user: it is noted and put away.
            QTimer::singleShot(0, &d, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    refusedByQt = true;
                    box->reject();
                }
            });
            auto *box = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // A failed ASSERT leaves just this function, not the test around it.
            ASSERT_NE(box, nullptr);
            box->clear();
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
            const QPushButton *open =
                d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
            // Read before Enter is pressed, because accepting the path closes the dialog.
            confirmable = open && open->isEnabled();
            QTest::keyClick(box, Qt::Key_Return);
            // A dialog still open after Enter has not taken the path. Rejecting it ends ShowOpen
            // with cdlCancel, so the check fails instead of the test hanging.
            if (d.isVisible())
                d.reject();
        });
        EXPECT_EQ(dialog.ShowOpen(), 0);
        EXPECT_TRUE(confirmable) << "the Open button takes the typed path";
        EXPECT_EQ(dialog.FileName(), QString::fromUtf8(c.chosen));
        EXPECT_FALSE(refusedByQt) << "no box said the file was not found";
        EXPECT_EQ(driver().shown().size(), shownBefore + 1);
    }
}

// A letter pressed with Alt that no control of the real Save As dialog takes stays out of the
// name typed: "Trip" and Alt+F saves Trip.pxs.
TEST_F(CommonDialogTest, AnAltLetterIsNotTypedIntoTheNameOfTheRealDialog)
{
    QDir().mkpath(hostC() + QStringLiteral("/SLIDES"));
    dialog.setInitDir(QStringLiteral("C:\\SLIDES"));
    dialog.setDefaultExt(QStringLiteral("pxs"));
    dialog.setFilter(QStringLiteral("Slide Show Files (*.pxs)|*.pxs"));
    dialog.setCancelError(true);
    driver().work<QFileDialog>([](QFileDialog &d) {
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(box, nullptr);
        // The window must be active for setFocus to give the name box the keyboard focus.
        QApplication::setActiveWindow(&d);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Trip"));
        QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_Return);
        if (d.isVisible())
            d.reject();
    });
    EXPECT_EQ(dialog.ShowSave(), 0);
    // The default extension is added to exactly what the box held, so a letter let through by
    // Alt+F would show up in this name.
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\SLIDES\\Trip.pxs"));
}

// The real dialog offers the drives of the map beside its list, and its Help button bears the
// suite's help picture.
TEST_F(CommonDialogTest, TheRealFileDialogOffersTheDrives)
{
    dialog.setFlags(cdlOFNHelpButton);
    QList<QUrl> places;
    bool helpPicture = false;
    driver().work<QFileDialog>([&](QFileDialog &d) {
        places = d.sidebarUrls();
        const QPushButton *help = d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Help);
        helpPicture = help && !help->icon().isNull();
        d.reject();
    });
    dialog.ShowOpen();
    QList<QUrl> drives;
    // Builds the expected list from the same drive map, leaving out drives that are not ready. The
    // comparison of lists covers their order too.
    for (const platform::Drive &drive : platform::drives::all())
        if (platform::drives::isReady(drive.letter))
            drives << QUrl::fromLocalFile(drive.hostRoot);
    // Guards against two empty lists comparing equal.
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(places, drives);
    EXPECT_TRUE(helpPicture);
}

TEST_F(CommonDialogTest, PrinterDialogWithoutPrintersSaysSo)
{
    setPrinterSource([] { return PrinterList(); });
    driver().answer(vbOK);
    EXPECT_EQ(dialog.ShowPrinter(), cdlNoDefaultPrn);
    // The single window is the message box: with no printers the print dialog itself does not
    // open. The second call needs no answer in the queue, as it shows nothing.
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].kind, ShownWindow::MessageBox);
    dialog.setFlags(cdlPDNoWarning);
    EXPECT_EQ(dialog.ShowPrinter(), cdlNoDefaultPrn);
    EXPECT_EQ(driver().shown().size(), 1) << "cdlPDNoWarning: no message";
}

TEST_F(CommonDialogTest, PrinterDialogChoosesTheProgramsPrinter)
{
    setPrinterSource([] {
        return PrinterList{{QStringLiteral("Laser"), QStringLiteral("Ink")}, QStringLiteral("Ink")};
    });
    dialog.setFlags(cdlPDHidePrintToFile | cdlPDNoSelection);
    dialog.setCancelError(true);
    // The name matches without regard to case, and the list's spelling, Laser, is what gets
    // stored. The choice goes both to the dialog's properties and to the program-wide
    // printerChoice.
    driver().choosePrinter(QStringLiteral("laser"), 3);
    EXPECT_EQ(dialog.ShowPrinter(), 0);
    EXPECT_EQ(lastShown().defaultText, QStringLiteral("Ink"));
    EXPECT_EQ(lastShown().title, QStringLiteral("Print"));
    EXPECT_EQ(dialog.PrinterName(), QStringLiteral("Laser"));
    EXPECT_EQ(dialog.Copies(), 3);
    EXPECT_EQ(printerChoice().name, QStringLiteral("Laser"));
    EXPECT_EQ(printerChoice().copies, 3);

    // The set-up variant starts with the program's printer; Cancel is reported.
    dialog.setFlags(cdlPDPrintSetup);
    driver().answer(vbCancel);
    EXPECT_EQ(dialog.ShowPrinter(), cdlCancel);
    EXPECT_EQ(lastShown().defaultText, QStringLiteral("Laser"));
    EXPECT_EQ(lastShown().title, QStringLiteral("Print Setup"));

    // A name that is not in the list ends the call with a code of its own and leaves the program's
    // printer at Laser.
    driver().choosePrinter(QStringLiteral("Gone"));
    EXPECT_EQ(dialog.ShowPrinter(), cdlPrinterNotFound);

    // With this off, the choice still succeeds and returns 0, but printerChoice is left alone.
    dialog.setPrinterDefault(false);
    driver().choosePrinter(QStringLiteral("Ink"), 1);
    EXPECT_EQ(dialog.ShowPrinter(), 0);
    EXPECT_EQ(printerChoice().name, QStringLiteral("Laser")) << "not made the program's printer";
}

TEST_F(CommonDialogTest, ActionOpensTheDialogOfItsNumber)
{
    driver().chooseColor(vbYellow);
    // Setting the action opens the dialog at once and passes on its result. Number 3 is the colour
    // dialog; 9 stands for none and is refused with nothing shown.
    EXPECT_EQ(dialog.setAction(3), 0);
    EXPECT_EQ(dialog.Color(), vbYellow);
    EXPECT_EQ(dialog.setAction(9), cdlInvalidPropertyValue);
}

TEST_F(CommonDialogTest, AChoiceForAnotherDialogIsAProblem)
{
    // This driver takes over from the fixture's one, so the problems provoked below land in its
    // own lists, where they can be read.
    DialogDriver inner;
    inner.chooseColor(vbRed);
    dialog.setCancelError(true);
    // A queued colour does not fit an open dialog. The dialog is then treated as cancelled and the
    // mismatch is recorded as unexpected.
    EXPECT_EQ(dialog.ShowOpen(), cdlCancel);
    ASSERT_EQ(inner.unexpected().size(), 1);
    EXPECT_TRUE(inner.unexpected()[0].contains(QStringLiteral("colour")));
    // No dialog follows this choice, so it stays in the queue and is reported as unused. The
    // colour above is not counted again, having been used up by the mismatch.
    inner.chooseFile(QStringLiteral("C:\\a.txt"));
    EXPECT_EQ(inner.unused().size(), 1);
    EXPECT_TRUE(inner.unused()[0].contains(QStringLiteral("found no common dialog")));
}

} // namespace
