/*
 * Tests the New Image dialog, from the sizes it offers to the file it leaves behind. The dialog
 * takes its input from the clipboard and from MainModule's shared variables, which hold the
 * remembered size, the background colour and the paste choice, so a test sets these before it
 * first asks for the dialog. OK checks the typed size, composes the canvas, saves it as
 * Untitled.BMP and makes that the main window's current file. The canvas and the colour depth text
 * are also tested directly, without a dialog.
 */
#include "MainWindowTest.h"

#include "Clipboard.h"
#include "Drives.h"
#include "MainModuleOpen.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "NewImageFrm.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SystemInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

// Starts each test from the same remembered values and an empty clipboard, as both outlast a
// single dialog. A dialog stays loaded until Cancel or a completed OK closes it, so tests that
// need fresh contents close the old one first.
class NewImageFrmTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        rt::Clipboard::Clear();
        MainModule::NewImageX = 640;
        MainModule::NewImageY = 480;
        MainModule::BackColorRGB = 0xFFFFFF;
        MainModule::NewGetsClipboard = false;
    }
    void TearDown() override
    {
        // The clipboard is shared state, and a picture left on it would change the sizes offered
        // in a later test.
        rt::Clipboard::Clear();
        MainWindowTest::TearDown();
    }

    // Gives the dialog that is loaded, or loads one. The boxes are filled in on loading, so
    // changes to MainModule or the clipboard come too late after the first call.
    static NewImageFrm &dialog() { return forms::Form<NewImageFrm>::get(); }
    static bool loaded() { return forms::Form<NewImageFrm>::isLoaded(); }
    static QString tempUntitled()
    {
        return ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    }

    // A missing or unreadable file gives a null image of size 0 x 0, which then fails the size
    // checks.
    static QImage saved(const QString &windowsPath)
    {
        return QImage(platform::toHost(windowsPath));
    }

    // Texts of the boxes recorded so far, oldest first. The list grows throughout a test, so a
    // caller interested in one step must skip what was there before.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const forms::ShownWindow &shown : driver().shown())
            texts << shown.text;
        return texts;
    }

    // A picture whose every pixel tells where it came from: red the column, green the row.
    static QImage coordinates(int width, int height)
    {
        // Blue is fixed at 7, which no background colour in these tests has, so a picture pixel
        // can't be mistaken for background. The format has no transparency, so pixels compare
        // equal to plain qRgb values. Beyond 255 the numbers start again: column 819 has red 51.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, 7));
        return image;
    }
};

// The limits 4 and 10000 are themselves excluded here: 5 x 9999 is offered again, while 4 x 10000
// falls back to 640 x 480. Typing is more generous, since TheSizeCheckAsksInItsOrder creates an
// image of exactly 4 x 10000.
TEST_F(NewImageFrmTest, RememberedSizesStrictlyInsideTheLimitsArePreFilled)
{
    const struct
    {
        qint16 x, y;
        const char *width, *height;
    } rows[] = {
        {800, 600, "800", "600"}, {4, 10000, "640", "480"}, {10000, 4, "640", "480"},
        {5, 9999, "5", "9999"},   {0, -3, "640", "480"},
    };
    for (const auto &row : rows) {
        MainModule::NewImageX = row.x;
        MainModule::NewImageY = row.y;
        NewImageFrm &d = dialog();
        EXPECT_EQ(d.txtWidth->text(), QString::fromLatin1(row.width)) << row.x;
        EXPECT_EQ(d.txtHeight->text(), QString::fromLatin1(row.height)) << row.y;
        // Without a picture on the clipboard there is nothing to paste.
        EXPECT_FALSE(d.CheckPaste->isEnabled());
        EXPECT_FALSE(d.CheckPaste->isChecked());
        EXPECT_EQ(d.Image1->toolTip(),
                  QStringLiteral("Nothing is currently in the clipboard to paste."));
        // Closing the dialog lets the next row load a new one, which reads the new sizes.
        d.CmdCancel->click();
        EXPECT_FALSE(loaded());
    }
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
}

// The text does not follow ranges: 15 bits is described like 32, not like 16, and an unknown depth
// of 0 like 8.
TEST_F(NewImageFrmTest, TheColourDepthIsNamedByItsBits)
{
    const struct
    {
        int bits;
        const char *text;
    } rows[] = {
        {0, "256 colors - (8 bit color)"},
        {8, "256 colors - (8 bit color)"},
        {15, "> 16 million colors - (32 bit or higher)"},
        {16, "64,000 colors - (16 bit, High Color)"},
        {24, "16 million colors - (24 bit, True Color)"},
        {32, "> 16 million colors - (32 bit or higher)"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(NewImageFrm::colourDepthText(row.bits), QString::fromLatin1(row.text))
            << row.bits;
    // Only the depth is changed and the other facts are kept. This has to happen before the dialog
    // loads, because its label is filled in then.
    platform::machine::Facts facts = platform::machine::facts();
    facts.bitsPerPixel = 16;
    platform::machine::setFacts(facts);
    EXPECT_EQ(dialog().lblColors->text(), QStringLiteral("64,000 colors - (16 bit, High Color)"));
    dialog().CmdCancel->click();
}

// A picture on the clipboard takes precedence over the remembered 640 x 480. NewGetsClipboard
// decides only whether the paste box starts ticked, not which size is offered.
TEST_F(NewImageFrmTest, AClipboardPictureGivesItsSizeWhetherOrNotItIsPasted)
{
    rt::Clipboard::SetData(coordinates(100, 50));
    for (const bool gets : {false, true}) {
        MainModule::NewGetsClipboard = gets;
        NewImageFrm &d = dialog();
        EXPECT_EQ(d.txtWidth->text(), QStringLiteral("100"));
        EXPECT_EQ(d.txtHeight->text(), QStringLiteral("50"));
        EXPECT_TRUE(d.CheckPaste->isEnabled());
        EXPECT_EQ(d.CheckPaste->isChecked(), gets);
        d.CmdCancel->click();
    }
}

// Checks single pixels on both sides of the picture's edges. For 100 x 50 on 640 x 480 the left
// edge is (640 - 100) / 2 = 270 and the top (480 - 50) / 2 = 215, so the picture covers 270 to 369
// across and 215 to 264 down. For 1000 x 800 the difference is negative and the canvas starts at
// picture pixel 180, 160.
TEST_F(NewImageFrmTest, TheClipboardPictureLandsOnTheCentre)
{
    const struct
    {
        QSize picture;
        QSize canvas;
        QPoint canvasPoint;             // a canvas pixel ...
        std::optional<QPoint> fromPict; // ... and the picture pixel it shows (none: background)
    } rows[] = {
        // Smaller: the whole picture at half the difference.
        {{100, 50}, {640, 480}, {270, 215}, QPoint(0, 0)},
        {{100, 50}, {640, 480}, {369, 264}, QPoint(99, 49)},
        {{100, 50}, {640, 480}, {269, 215}, std::nullopt},
        {{100, 50}, {640, 480}, {370, 265}, std::nullopt},
        // Larger: the canvas shows the middle of the picture.
        {{1000, 800}, {640, 480}, {0, 0}, QPoint(180, 160)},
        {{1000, 800}, {640, 480}, {639, 479}, QPoint(819, 639)},
        // Wider only: cropped to its middle columns, background above and below.
        {{1000, 100}, {640, 480}, {0, 190}, QPoint(180, 0)},
        {{1000, 100}, {640, 480}, {0, 289}, QPoint(180, 99)},
        {{1000, 100}, {640, 480}, {0, 189}, std::nullopt},
        {{1000, 100}, {640, 480}, {0, 290}, std::nullopt},
        // Odd differences: half of 3 is 2 and half of 5 is 2 (halves to the even one).
        {{4, 4}, {7, 9}, {2, 2}, QPoint(0, 0)},
        {{4, 4}, {7, 9}, {1, 1}, std::nullopt},
    };
    // Green reads the same in either byte order. The order itself is tested with red in
    // TheNewImageBecomesTheMainWindowsUnsavedPicture.
    const long background = 0x00FF00; // green, in BackColorRGB's order: blue-green-red
    for (const auto &row : rows) {
        const QImage canvas =
            NewImageFrm::composeCanvas(row.canvas.width(), row.canvas.height(), background,
                                       coordinates(row.picture.width(), row.picture.height()));
        // Stops on a wrong size, because asking for a pixel outside the image is not valid.
        ASSERT_EQ(canvas.size(), row.canvas);
        const QRgb shown = canvas.pixel(row.canvasPoint);
        // Wraps at 256 just as coordinates() does, so picture pixel 819, 639 is expected as red 51
        // and green 127.
        const QRgb expected = row.fromPict
                                  ? qRgb(row.fromPict->x() % 256, row.fromPict->y() % 256, 7)
                                  : qRgb(0, 0xFF, 0);
        EXPECT_EQ(shown, expected) << row.picture.width() << "x" << row.picture.height() << " at "
                                   << row.canvasPoint.x() << "," << row.canvasPoint.y();
    }
}

// However many things are wrong, the user sees one box per click on OK. With 12000 x 2 only the
// width is mentioned, and Yes then replaces both sizes by 640 x 480, so the height never needs a
// box of its own.
TEST_F(NewImageFrmTest, TheSizeCheckAsksInItsOrder)
{
    const struct
    {
        const char *width;
        const char *height;
        // An empty box gets a notice that can only be acknowledged. A wrong number gets a
        // question: Yes takes the default size and creates the image, No goes back to the box at
        // fault.
        std::optional<int> answer; // the question's answer; none for a notice
        // Sizes a little over the limit, such as 10001 or 12000, are called too large, while 40000
        // and 99999 get a different text about an invalid size.
        const char *message;       // the start of the one box shown
        QSize created;             // empty: the dialog stays open
        const char *focused;       // the box with the focus when it stays open
    } rows[] = {
        {"", "", std::nullopt, "You need to specify the WIDTH", {}, "txtWidth"},
        {"100", " ", std::nullopt, "You need to specify the HEIGHT", {}, "txtHeight"},
        {"1-2", "100", forms::vbNo, "The specified WIDTH is invalid...", {}, "txtWidth"},
        {"100", "1-2", forms::vbNo, "The specified HEIGHT is invalid...", {}, "txtHeight"},
        {"3",
         "100",
         forms::vbNo,
         "The specified WIDTH is too small...\r\n\r\nUse the default resolution of 640 x 480 "
         "pixels?",
         {},
         "txtWidth"},
        {"10001", "100", forms::vbNo, "The specified WIDTH is too large...", {}, "txtWidth"},
        {"100", "3", forms::vbNo, "The specified HEIGHT is too small...", {}, "txtHeight"},
        {"100", "10001", forms::vbNo, "The specified HEIGHT is too large...", {}, "txtHeight"},
        {"40000", "100", forms::vbNo, "An invalid size was entered", {}, "txtWidth"},
        // The width comes first, and Yes replaces both sizes.
        {"12000", "2", forms::vbYes, "The specified WIDTH is too large...", {640, 480}, ""},
        {"99999", "100", forms::vbYes, "An invalid size was entered", {640, 480}, ""},
        {"4", "10000", std::nullopt, nullptr, {4, 10000}, ""},
        {" 800 ", "600", std::nullopt, nullptr, {800, 600}, ""},
    };
    for (const auto &row : rows) {
        const QString label =
            QString::fromLatin1(row.width) + u'/' + QString::fromLatin1(row.height);
        // An image created by an earlier row changes the remembered size and the current file, so
        // both are reset for each row.
        MainModule::NewImageX = 640;
        MainModule::NewImageY = 480;
        MainModule::CurrentImageFile.clear();
        NewImageFrm &d = dialog();
        d.show();
        // setText does not pass through the keyboard filter, which is how a text like "1-2" can
        // get into the box at all.
        d.txtWidth->setText(QString::fromLatin1(row.width));
        d.txtHeight->setText(QString::fromLatin1(row.height));
        // Boxes of earlier rows are still in the list, so only those after this position belong to
        // this click.
        const qsizetype before = driver().shown().size();
        if (row.message)
            driver().answer(row.answer.value_or(forms::vbOK));
        d.CmdOK->click();
        const QStringList texts = shownTexts().mid(before);
        if (row.message) {
            // Exactly one box: a second would mean that the checks went on after the first fault.
            ASSERT_EQ(texts.size(), 1) << label.toStdString();
            EXPECT_TRUE(texts.front().startsWith(QString::fromLatin1(row.message)))
                << label.toStdString() << ": " << texts.front().toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty()) << label.toStdString();
        }
        if (row.created.isEmpty()) {
            // The dialog is used again below, which is only possible while it is still loaded.
            ASSERT_TRUE(loaded()) << label.toStdString();
            EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString(),
                      QString::fromLatin1(row.focused))
                << label.toStdString();
            EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
            d.CmdCancel->click();
        } else {
            EXPECT_FALSE(loaded()) << label.toStdString();
            EXPECT_EQ(MainModule::CurrentImageFile, tempUntitled());
            EXPECT_EQ(saved(tempUntitled()).size(), row.created) << label.toStdString();
            // The size that was created is remembered for next time, including the default taken
            // after Yes.
            EXPECT_EQ(QSize(MainModule::NewImageX, MainModule::NewImageY), row.created);
        }
    }
}

// Two limits act together here. Letters, the minus sign and the point are dropped, which leaves
// the six digits 123456, and the box takes only the first five.
TEST_F(NewImageFrmTest, TypingGivesDigitsOnly)
{
    NewImageFrm &d = dialog();
    d.show();
    // Otherwise the typed digits would be added to the width already filled in.
    d.txtWidth->clear();
    QTest::keyClicks(d.txtWidth, QStringLiteral("a1b2-3.4x56"));
    EXPECT_EQ(d.txtWidth->text(), QStringLiteral("12345"));
    // Backspace is not a digit, and the filter must let it through all the same.
    QTest::keyClick(d.txtWidth, Qt::Key_Backspace);
    EXPECT_EQ(d.txtWidth->text(), QStringLiteral("1234"));
    d.CmdCancel->click();
}

// The colour is stored as soon as it is chosen, not on OK, so cancelling the New Image dialog does
// not bring the old one back.
TEST_F(NewImageFrmTest, TheColourChoiceIsKeptEvenWhenTheDialogIsCancelled)
{
    NewImageFrm &d = dialog();
    // The three bytes differ, so a mix-up in their order would show.
    driver().chooseColor(0x123456);
    d.CmdBackground->click();
    EXPECT_EQ(d.swatchColor(), 0x123456);
    EXPECT_EQ(MainModule::BackColorRGB, 0x123456);
    // A cancelled colour dialog keeps the colour.
    driver().answer(forms::vbCancel);
    // Clicking the swatch opens the same colour choice as the button.
    d.Picture1_Click();
    EXPECT_EQ(MainModule::BackColorRGB, 0x123456);
    d.CmdCancel->click();
    EXPECT_EQ(MainModule::BackColorRGB, 0x123456);
}

// Follows OK all the way to the saved file and the main window. The 2 x 2 picture on a 6 x 4
// canvas starts at (6 - 2) / 2 = 2 across and (4 - 2) / 2 = 1 down, so canvas pixel 2, 1 shows
// picture pixel 0, 0 and pixel 3, 2 shows 1, 1.
TEST_F(NewImageFrmTest, TheNewImageBecomesTheMainWindowsUnsavedPicture)
{
    MainViewFrm &w = window();
    rt::Clipboard::SetData(coordinates(2, 2));
    // The lowest byte is red in this order, and the saved corner pixel below must come out as pure
    // red.
    MainModule::BackColorRGB = 0x0000FF; // red
    NewImageFrm &d = dialog();
    // Typed after loading, because the dialog has offered the clipboard picture's 2 x 2.
    d.txtWidth->setText(QStringLiteral("6"));
    d.txtHeight->setText(QStringLiteral("4"));
    d.CheckPaste->setChecked(true);
    d.CmdOK->click();
    EXPECT_FALSE(loaded());
    EXPECT_EQ(MainModule::CurrentImageFile, tempUntitled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [") + tempUntitled() + u']');
    EXPECT_EQ(panel(2), QStringLiteral("Untitled.BMP"));
    EXPECT_EQ(panel(4), QStringLiteral("6x4 pixels"));
    EXPECT_TRUE(MainModule::NewGetsClipboard);
    EXPECT_TRUE(MainModule::CurrentImageUnsaved());
    const QImage file = saved(tempUntitled());
    ASSERT_EQ(file.size(), QSize(6, 4));
    EXPECT_EQ(file.pixel(0, 0), qRgb(0xFF, 0, 0));
    EXPECT_EQ(file.pixel(2, 1), qRgb(0, 0, 7));
    EXPECT_EQ(file.pixel(3, 2), qRgb(1, 1, 7));
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(6, 4));
    // The frame can only be visible inside a visible window, so this demands nothing when the
    // window itself is not shown.
    EXPECT_TRUE(w.picFrame->isVisible() || !w.isVisible());
}

// When the temporary Untitled.BMP cannot be written, the image is saved under the same name in the
// program folder, and no error is shown for the first failure.
TEST_F(NewImageFrmTest, AReadOnlyTemporaryUntitledGivesWayToTheProgramFolder)
{
    // Written so that C:\Pictavo exists, since the image has to be saved there.
    makeFile(QStringLiteral("c/Pictavo/keep"));
    const QString temporary = platform::toHost(tempUntitled());
    QDir().mkpath(QFileInfo(temporary).path());
    // Leaves an empty file behind. Its size of 0 is checked at the end to prove that the read-only
    // file was not overwritten.
    QFile(temporary).open(QIODevice::WriteOnly);
    ASSERT_FALSE(rt::SetAttr(tempUntitled(), rt::vbReadOnly).failed());
    window();
    NewImageFrm &d = dialog();
    d.CmdOK->click();
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictavo\\Untitled.BMP"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Pictavo - [C:\\Pictavo\\Untitled.BMP]"));
    EXPECT_EQ(saved(MainModule::CurrentImageFile).size(), QSize(640, 480));
    EXPECT_EQ(QFileInfo(temporary).size(), 0);
}

// Here both places fail: the temporary file is read-only and the program folder does not exist.
// The dialog closes even so, and the window is left empty.
TEST_F(NewImageFrmTest, AFailedSaveLeavesTheWindowWithoutAnImage)
{
    const QString temporary = platform::toHost(tempUntitled());
    QDir().mkpath(QFileInfo(temporary).path());
    QFile(temporary).open(QIODevice::WriteOnly);
    ASSERT_FALSE(rt::SetAttr(tempUntitled(), rt::vbReadOnly).failed());
    MainModule::AppPath = QStringLiteral("C:\\Missing\\");
    // Differs from the 100 typed below, so the last check shows that a failed attempt does not
    // replace the remembered width.
    MainModule::NewImageX = 800;
    window();
    NewImageFrm &d = dialog();
    d.txtWidth->setText(QStringLiteral("100"));
    driver().answer(forms::vbOK);
    d.CmdOK->click();
    EXPECT_TRUE(shownTexts().last().startsWith(
        QStringLiteral("Error, unable to create an image with the specified attributes.\r\n\r\n")));
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Pictavo"));
    EXPECT_EQ(MainModule::NewImageX, 800);
}

// Runs the whole command, first with an unsaved image and then with a saved one, which may be left
// without a question. After each finished run the pointer must be normal again, because the
// command does nothing while the program looks busy.
TEST_F(NewImageFrmTest, TheCommandAsksBeforeReplacingAnUnsavedImage)
{
    window();
    MainModule::CurrentImageFile = tempUntitled();
    driver().answer(forms::vbNo);
    NewImageFrm::runNewImageCommand();
    EXPECT_TRUE(shownTexts().last().contains(QStringLiteral("Discard changes and continue?")));
    EXPECT_EQ(MainModule::CurrentImageFile, tempUntitled());
    EXPECT_FALSE(forms::isBusy());

    MainModule::CurrentImageFile = picture(QStringLiteral("a.bmp"));
    // The command does not return until the dialog is closed, so the click on Cancel is arranged
    // beforehand.
    driver().work<NewImageFrm>([](NewImageFrm &d) { d.CmdCancel->click(); });
    NewImageFrm::runNewImageCommand();
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\a.bmp"));
    EXPECT_FALSE(forms::isBusy());

    // File > New Image runs the command.
    QAction *item = nullptr;
    for (QAction *action : window().findChildren<QAction *>()) {
        if (action->objectName() == QStringLiteral("mnuNewImage"))
            item = action;
    }
    // The item is used through this pointer, so a renamed or missing menu entry stops the test
    // here.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    driver().work<NewImageFrm>([](NewImageFrm &d) { d.CmdOK->click(); });
    item->trigger();
    EXPECT_EQ(MainModule::CurrentImageFile, tempUntitled());
    EXPECT_FALSE(forms::isBusy());

    // Busy: nothing happens.
    forms::setMousePointer(forms::vbHourglass);
    // Neither an answer nor work for a dialog is prepared for this call, so it has to return
    // without opening anything.
    NewImageFrm::runNewImageCommand();
    // The pointer belongs to the whole program, and an hourglass left on would make later commands
    // do nothing.
    forms::setMousePointer(forms::vbDefault);
}
