/*
 * Runs the main window's edit, clipboard, export, import, print and wallpaper commands on small
 * pictures whose pixels can be told apart. An edit writes its result to Untitled.BMP in the
 * temporary folder and makes that the current image, while a copy of the earlier file is kept for
 * one step of Undo, so the tests compare the picture on screen, the file on disk and the Undo
 * caption. Dialog work and answers are queued on driver() before the menu item runs. Printer,
 * desktop and decode hooks are global and have to be put back when a test ends.
 */
#include "MainWindowTest.h"

#include "Clipboard.h"
#include "CommonDialog.h"
#include "Controls.h"
#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "Drives.h"
#include "ExportImageFrm.h"
#include "Fixtures.h"
#include "FileListBox.h"
#include "Keys.h"
#include "LaunchRecorder.h"
#include "MainModuleOpen.h"
#include "MainModuleSaver.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SaveCopyFrm.h"
#include "SystemInfo.h"
#include "Timer.h"
#include "WorkerPools.h"
#include "frmImageSize.h"
#include "frmImportImage.h"
#include "frmRotateImg.h"
#include "frmSetWallpaper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

constexpr double px = 15; // twips per pixel: MainImage measures in twips

// A picture whose pixel at (x, y) is a colour of its own: red x, green y.
QImage numbered(int width, int height)
{
    // Each channel holds 8 bits, so colours are unique only up to 256 pixels a side: in a wider
    // picture pixel (300, 0) has the colour of (44, 0). Tests with larger pictures compare sizes
    // only.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

// QImage calls two pictures unequal when their formats differ, even if they look the same, so both
// sides of a comparison are brought to one format without alpha.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The program's end request, raised as a decode first reads the picture file given, as a signal
// that comes while that picture loads raises it; lowered as the scope ends, as the user's No to
// "Discard changes and exit?" lowers it.
class EndRequestDuringDecode
{
public:
    explicit EndRequestDuringDecode(QByteArray picture)
    {
        // The probe compares the whole content read, not a name, so decodes of other files pass by
        // without raising the request. The picture is moved into the callback, which outlives the
        // constructor's argument.
        platform::pictures::detail::setDecodeReadProbe(
            [picture = std::move(picture)](const QByteArray &read) {
                if (read == picture)
                    platform::workers::raiseEndRequest();
            });
    }
    ~EndRequestDuringDecode()
    {
        // The probe goes first; if the request were lowered while the probe was still set, a
        // decode could raise it again.
        platform::pictures::detail::setDecodeReadProbe({});
        platform::workers::lowerEndRequest();
    }
    // A copy would remove the probe and lower the request when it was destroyed, while the first
    // object was still in use.
    EndRequestDuringDecode(const EndRequestDuringDecode &) = delete;
    EndRequestDuringDecode &operator=(const EndRequestDuringDecode &) = delete;

    // Lets a test prove that the decode was reached. Without that check a command that read
    // nothing would also pass as having changed nothing.
    static bool raised() { return platform::workers::endRequest()->load(); }
};

} // namespace

// Opens numbered pictures, runs menu items by name and reads results back both from the window and
// from disk, so each test can hold the two against each other.
class MainViewFrmImageEditTest : public MainWindowTest
{
protected:
    // Opens a numbered picture of that size as C:\Pictures\<name>.
    MainViewFrm &open(int width = 6, int height = 4, const QString &name = QStringLiteral("a.bmp"))
    {
        MainViewFrm &w = window();
        // Creates the folder along with an empty file, which save() then overwrites with a real
        // picture; the extension of the name picks the format that is written.
        makeFile(QStringLiteral("c/Pictures/") + name);
        EXPECT_TRUE(numbered(width, height).save(hostC() + QStringLiteral("/Pictures/") + name));
        // Opening asks about an unsaved edit first. The Yes is queued only when that question will
        // come, as an unused answer would be left over for a later box.
        if (MainModule::CurrentImageUnsaved())
            driver().answer(forms::vbYes); // discard the edited image
        MainModule::OpenImageFile(QStringLiteral("C:\\Pictures\\") + name);
        EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\") + name);
        return w;
    }

    // The one path that edits, paste, desktop capture and import write to, each replacing what was
    // there before.
    static QString untitled() { return ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP"); }
    static QImage file(const QString &windowsPath)
    {
        // A missing or unreadable file gives a null image, which differs from any real picture and
        // so fails the comparison.
        return rgb(QImage(platform::toHost(windowsPath)));
    }
    static QImage shown(MainViewFrm &w) { return rgb(w.MainImage->Image()); }
    // ASSERT_TRUE leaves only this helper, so the calling test goes on after a failure here. A
    // disabled item still counts as run: the tests use this on Undo when there is nothing to undo.
    static void run(MainViewFrm &w, const char *item) { ASSERT_TRUE(w.runMenuItem(item)) << item; }
    // Takes pixel positions and turns them into the twips that the picture's mouse signals carry.
    static void drag(MainViewFrm &w, int x1, int y1, int x2, int y2)
    {
        Q_EMIT w.MainImage->MouseDown(1, 1, x1 * px, y1 * px);
        Q_EMIT w.MainImage->MouseMove(1, 1, x2 * px, y2 * px);
        Q_EMIT w.MainImage->MouseUp(1, 1, x2 * px, y2 * px);
    }
    QByteArray bytes(const QString &windowsPath)
    {
        QFile f(platform::toHost(windowsPath));
        // Gives an empty array when the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(MainViewFrmImageEditTest, EachEditShowsWritesAndNamesTheEditedImage)
{
    // Each edit of the 6 x 4 numbered picture, written as where each pixel of the result
    // comes from, so that the expectation owes nothing to the code under test.
    constexpr int W = 6;
    // As constants these can be used in the lambdas below without being captured, and only lambdas
    // without captures convert to the plain function pointer in the table.
    constexpr int H = 4;
    using Source = QPoint (*)(int x, int y);
    // The functions map backwards, from result to source. In the clockwise turn the result is 4
    // wide and 6 high, and its pixel (0, 0) comes from (0, 3), the lower left corner of the
    // original.
    const struct
    {
        const char *item;
        const char *undoCaption;
        QSize size;
        Source source;
    } rows[] = {
        {"mnu90CW",
         "&Undo Rotate 90° CW",
         {H, W},
         [](int x, int y) { return QPoint(y, H - 1 - x); }},
        {"mnu90CCW",
         "&Undo Rotate 90° CCW",
         {H, W},
         [](int x, int y) { return QPoint(W - 1 - y, x); }},
        {"mnu180Degrees",
         "&Undo Rotate 180°",
         {W, H},
         [](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); }},
        {"mnuFlipHorizontal",
         "&Undo Flip Horizontally",
         {W, H},
         [](int x, int y) { return QPoint(W - 1 - x, y); }},
        {"mnuFlipVertically",
         "&Undo Flip Vertically",
         {W, H},
         [](int x, int y) { return QPoint(x, H - 1 - y); }},
    };
    for (const auto &row : rows) {
        QImage expected(row.size, QImage::Format_RGB32);
        for (int y = 0; y < row.size.height(); ++y)
            for (int x = 0; x < row.size.width(); ++x) {
                const QPoint from = row.source(x, y);
                expected.setPixel(x, y, qRgb(from.x(), from.y(), 0));
            }
        // From the second row on the previous edit is still unsaved, so open() also answers the
        // discard question.
        MainViewFrm &w = open(W, H);
        const QByteArray original = bytes(QStringLiteral("C:\\Pictures\\a.bmp"));
        run(w, row.item);
        EXPECT_EQ(shown(w), expected) << row.item;
        EXPECT_EQ(file(untitled()), expected) << row.item;
        EXPECT_EQ(MainModule::CurrentImageFile, untitled());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [") + untitled() + u']');
        EXPECT_EQ(panel(2), QStringLiteral("Untitled.BMP"));
        // The captions hold a degree sign, which is read as UTF-8 here; Latin-1 would turn it into
        // two characters.
        EXPECT_EQ(w.mnuUndo->caption(), QString::fromUtf8(row.undoCaption));
        EXPECT_TRUE(w.mnuUndo->isEnabled());
        // The undo copy holds the file as it was; the file itself is untouched.
        EXPECT_EQ(bytes(ModuleIO::undoCopyPath()), original);
        EXPECT_EQ(bytes(QStringLiteral("C:\\Pictures\\a.bmp")), original);
        // The current file is now Untitled.BMP, so animation is not offered.
        EXPECT_FALSE(w.mnuAnimatedGIF->isEnabled());
    }
}

TEST_F(MainViewFrmImageEditTest, UndoGoesBackOneEditOnly)
{
    MainViewFrm &w = open(6, 4);
    run(w, "mnu90CW");
    // The state between the two edits, the only one that Undo can go back to.
    const QImage afterFirst = shown(w);
    run(w, "mnuFlipHorizontal");
    run(w, "mnuUndo");
    EXPECT_EQ(shown(w), afterFirst);
    EXPECT_EQ(file(untitled()), afterFirst);
    EXPECT_EQ(MainModule::CurrentImageFile, untitled());
    // The 6 x 4 picture is still turned: only the flip was taken back.
    EXPECT_EQ(panel(4), QStringLiteral("4x6 pixels"));
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(w.mnuUndo->isEnabled());
    // Undo of the first edit of a file brings its picture back into the edited image.
    run(w, "mnuUndo");
    // With nothing left to undo the command changes nothing, and the turn from the first edit
    // stays.
    EXPECT_EQ(shown(w), afterFirst);
}

// The main window keeps an opened photo in a form of its own while it only shows it: the
// picture it gives back is the decoded photo, and an edit and its undo act on all of it.
TEST_F(MainViewFrmImageEditTest, AnOpenedPhotoIsKeptExactlyAndEditedWhole)
{
    MainViewFrm &w = window();
    makeFile(QStringLiteral("c/Pictures/photo.jpg"), readFixture(QStringLiteral("photo-420.jpg")));
    const QString path = QStringLiteral("C:\\Pictures\\photo.jpg");
    // Decoded apart from the window, as the reference for all comparisons below; the size check
    // makes sure that the fixture itself was read.
    const QImage decoded = rt::LoadPicture(path).picture;
    ASSERT_EQ(decoded.size(), QSize(37, 23));
    MainModule::OpenImageFile(path);
    ASSERT_EQ(MainModule::CurrentImageFile, path);
    EXPECT_EQ(w.MainImage->Picture(), decoded);
    EXPECT_EQ(shown(w), decoded);
    run(w, "mnuFlipHorizontal");
    EXPECT_EQ(shown(w), decoded.mirrored(true, false));
    // The edited image is stored as a bitmap without loss, so the file can be compared pixel by
    // pixel even though the photo was a JPEG.
    EXPECT_EQ(file(untitled()), decoded.mirrored(true, false));
    run(w, "mnuUndo");
    // Undo reads the copy of the JPEG file as it was, and decoding the same bytes again gives the
    // same pixels.
    EXPECT_EQ(shown(w), decoded);
}

TEST_F(MainViewFrmImageEditTest, AltArrowsTurnAndDigitKeysResizeOnlyWithAnImage)
{
    MainViewFrm &w = window();
    int key = forms::VK_RIGHT;
    int shift = forms::vbAltMask;
    // Without an image the key must do nothing, and above all must not write an edited image.
    w.Form_KeyDown(key, shift);
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());

    open(40, 20);
    // The handler takes the key by reference and may clear it, so it is set again before each
    // call.
    key = forms::VK_RIGHT;
    w.Form_KeyDown(key, shift);
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(20, 40));
    // Alt with Shift does not turn.
    key = forms::VK_RIGHT;
    shift = forms::vbAltMask | forms::vbShiftMask;
    w.Form_KeyDown(key, shift);
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(20, 40));
    key = '3';
    shift = 0;
    w.Form_KeyDown(key, shift);
    // The digit 3 halves the image: 20 x 40 becomes 10 x 20.
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(10, 20));
    // The number pad is recognised as well as the upper row; 4 adds half, so 10 x 20 becomes 15 x
    // 30.
    key = forms::VK_NUMPAD0 + 4;
    w.Form_KeyDown(key, shift);
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(15, 30));
}

TEST_F(MainViewFrmImageEditTest, RefusedResizeChangesNothingAndUndoNeverWritesAnOpenedFile)
{
    MainViewFrm &w = open(20, 20);
    const QByteArray original = bytes(QStringLiteral("C:\\Pictures\\a.bmp"));
    driver().answer(forms::vbOK);
    // Half of 20 x 20 would be 10 x 10, which is refused.
    run(w, "mnu50Smaller");
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("You may not make the current image any smaller..."));
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(20, 20));
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\a.bmp"));
    // Undo stays as it was: nothing to undo, and the opened file is never written.
    EXPECT_FALSE(w.mnuUndo->isEnabled());
    // Undo is disabled but is run all the same, to show that the handler by itself leaves the
    // user's file alone.
    run(w, "mnuUndo");
    EXPECT_EQ(bytes(QStringLiteral("C:\\Pictures\\a.bmp")), original);
    EXPECT_EQ(shown(w), numbered(20, 20));
}

TEST_F(MainViewFrmImageEditTest, PercentResizesWithinTheLimits)
{
    // One short side is accepted while the other is longer: 10 x 50 passes, and so does 16 x 16.
    // Fractions are dropped: half as much again of 101 is 151.5 and gives 151.
    const struct
    {
        QSize size;
        const char *item;
        QSize expected;
    } cases[] = {
        {{20, 100}, "mnu50Smaller", {10, 50}}, {{32, 32}, "mnu50Smaller", {16, 16}},
        {{101, 20}, "mnu50Larger", {151, 30}}, {{40, 20}, "mnu25Smaller", {30, 15}},
        {{40, 20}, "mnu25Larger", {50, 25}},
    };
    for (const auto &c : cases) {
        MainViewFrm &w = open(c.size.width(), c.size.height());
        run(w, c.item);
        EXPECT_EQ(w.MainImage->pixelSize(), c.expected) << c.item;
        EXPECT_EQ(file(untitled()).size(), c.expected) << c.item;
    }
    // One side beyond the limit is refused before any picture of that size is made.
    MainViewFrm &w = open(8000, 16);
    driver().answer(forms::vbOK);
    run(w, "mnu50Larger");
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("You may not make the current image any larger..."));
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(8000, 16));
}

TEST_F(MainViewFrmImageEditTest, CropCutsTheInsideOfTheSelectionWhicheverWayItWasDragged)
{
    // The drag covers 10 x 8 pixels from (2, 3). The outline takes one pixel along each edge,
    // which leaves 8 x 6 pixels starting at (3, 4).
    const QImage expected = numbered(20, 16).copy(3, 4, 8, 6);
    const struct
    {
        int x1, y1, x2, y2;
    } drags[] = {{2, 3, 12, 11}, {12, 3, 2, 11}, {2, 11, 12, 3}, {12, 11, 2, 3}};
    // The four drags join the same two corners in each direction, so all have to give the same
    // piece. The picture is opened anew each time, as a crop replaces it.
    for (const auto &d : drags) {
        MainViewFrm &w = open(20, 16);
        drag(w, d.x1, d.y1, d.x2, d.y2);
        ASSERT_TRUE(w.selection().SelectionShown);
        run(w, "mnuCrop");
        EXPECT_EQ(shown(w), expected) << d.x1 << ',' << d.y1;
        EXPECT_EQ(file(untitled()), expected);
        EXPECT_FALSE(w.selection().SelectionShown);
        EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("&Undo Crop"));
    }
    MainViewFrm &w = window();
    // Takes back the crop of the last round, which brings back the full picture and not just the
    // piece.
    run(w, "mnuUndo");
    EXPECT_EQ(shown(w), numbered(20, 16));
}

TEST_F(MainViewFrmImageEditTest, CropWithoutSelectionSaysHowToSelect)
{
    MainViewFrm &w = open();
    driver().answer(forms::vbOK);
    // No drag was made, so the command explains itself and leaves Undo and the current file as
    // they were.
    run(w, "mnuCrop");
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Pictavo - [Crop Image]"));
    EXPECT_TRUE(driver().shown().at(0).helpButton);
    EXPECT_EQ(driver().shown().at(0).helpContext, 1310);
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\a.bmp"));
}

TEST_F(MainViewFrmImageEditTest, CopyPutsTheSelectedPieceOrTheWholeImageOnTheClipboard)
{
    MainViewFrm &w = open(20, 16);
    run(w, "mnuCopy");
    EXPECT_EQ(rgb(rt::Clipboard::GetData()), numbered(20, 16));
    // With a selection the copy holds only the inside of the outline, the same 8 x 6 piece that
    // Crop would cut.
    drag(w, 2, 3, 12, 11);
    run(w, "mnuCopy");
    EXPECT_EQ(rgb(rt::Clipboard::GetData()), numbered(20, 16).copy(3, 4, 8, 6));
    // Copy keeps the selection and changes nothing else.
    EXPECT_TRUE(w.selection().SelectionShown);
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\a.bmp"));
}

TEST_F(MainViewFrmImageEditTest, PasteReplacesCentresOrFillsTheSelection)
{
    MainViewFrm &w = open(10, 10);
    // Text on the clipboard is not an image, so Paste must report that and must not start an edit.
    rt::Clipboard::SetText(QStringLiteral("words"));
    driver().answer(forms::vbOK);
    run(w, "mnuPaste");
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("There is nothing to paste.\r\n\r\nNo image data was found on the "
                             "clipboard..."));
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\a.bmp"));

    QImage blue(5, 3, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    rt::Clipboard::SetData(blue);
    run(w, "mnuPaste");
    QImage expected = numbered(10, 10);
    // The 5 x 3 piece leaves 5 columns and 7 rows over. Half of that is 2.5 and 3.5, and halves go
    // to the even number, so the piece starts at column 2 and row 4.
    for (int y = 4; y < 7; ++y)
        for (int x = 2; x < 7; ++x)
            expected.setPixel(x, y, qRgb(0, 0, 255));
    EXPECT_EQ(shown(w), expected);
    EXPECT_EQ(file(untitled()), expected);
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("&Undo Paste"));

    // Cancel at the question leaves the picture, the selection and Undo as they were.
    run(w, "mnuUndo");
    // A selection makes Paste ask first whether the picture should fill it.
    drag(w, 0, 0, 4, 4);
    driver().answer(forms::vbCancel);
    run(w, "mnuPaste");
    EXPECT_TRUE(w.selection().SelectionShown);
    EXPECT_FALSE(w.mnuUndo->isEnabled());

    // Yes stretches the picture over the inside of the outline.
    driver().answer(forms::vbYes);
    // The selection kept by the Cancel above is still there, so the drag need not be repeated.
    run(w, "mnuPaste");
    EXPECT_FALSE(w.selection().SelectionShown);
    const QImage pasted = shown(w);
    EXPECT_EQ(pasted.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(pasted.pixel(3, 3), qRgb(0, 0, 255));
    // A pixel outside the selection keeps its own colour, so the stretched picture stayed within
    // the outline.
    EXPECT_EQ(pasted.pixel(5, 5), numbered(10, 10).pixel(5, 5));
    // A larger picture replaces the image.
    rt::Clipboard::SetData(numbered(12, 3));
    // One longer side is enough: 12 is wider than the present 10, although 3 is lower. The
    // selection has gone with the last paste, so no question comes up.
    run(w, "mnuPaste");
    EXPECT_EQ(shown(w), numbered(12, 3));
}

TEST_F(MainViewFrmImageEditTest, AFailedWriteClosesTheImageAndLeavesTheFileAlone)
{
    MainViewFrm &w = open();
    const QByteArray original = bytes(QStringLiteral("C:\\Pictures\\a.bmp"));
    // A folder in the place of the edited image: it cannot be written.
    QDir().mkpath(platform::toHost(untitled()));
    driver().answer(forms::vbOK);
    run(w, "mnu90CW");
    ASSERT_FALSE(driver().shown().isEmpty());
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to write edited image to a temporary file.\r\n\r\n")));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    // With no file behind it the edited picture is not kept on screen: the image is closed and the
    // title goes back to the bare program name.
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo"));
    EXPECT_EQ(bytes(QStringLiteral("C:\\Pictures\\a.bmp")), original);
}

TEST_F(MainViewFrmImageEditTest, TemporaryFileBringsTheEditedImageBack)
{
    MainViewFrm &w = open(6, 4);
    driver().answer(forms::vbOK);
    // No edit has been made yet, so there is no temporary file. The image that was open is closed
    // all the same, which is why the picture is opened again below.
    run(w, "mnuTempFile");
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to import Pictavo's temporary file.\r\n\r\nImage may have "
                             "already been deleted and/or moved..."));

    open(6, 4);
    run(w, "mnu90CW");
    driver().answer(forms::vbOK);
    run(w, "mnuTempFile");
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The temporary image file that was last created is already "
                             "open..."));
    // Moves away from the edited image; its file stays in the temporary folder and can be fetched
    // back.
    open(6, 4, QStringLiteral("b.bmp"));
    run(w, "mnuTempFile");
    EXPECT_EQ(MainModule::CurrentImageFile, untitled());
    // In image coordinates, where y grows downwards, a turn by 90 is clockwise, the same as the
    // edit made above.
    EXPECT_EQ(shown(w), numbered(6, 4).transformed(QTransform().rotate(90)));
    // Fetching the file back is not an edit, so it offers nothing to undo.
    EXPECT_FALSE(w.mnuUndo->isEnabled());
}

// A signal while Undo or Temporary File loads its picture stops the load. The program may yet
// go on (the user keeps it), so the stopped load is no broken or missing file: no message, the
// image, its name, the undo copy and Undo stay as they were, and the command works next time.
TEST_F(MainViewFrmImageEditTest, UndoStoppedByTheEndRequestChangesNothingAndWorksNextTime)
{
    MainViewFrm &w = open(6, 4);
    const QImage before = shown(w);
    run(w, "mnu90CW");
    const QImage edited = shown(w);
    // The bytes of the undo copy are what the probe waits for, so the request is raised while Undo
    // reads that copy and at no earlier decode.
    const QByteArray copy = bytes(ModuleIO::undoCopyPath());
    const QByteArray written = bytes(untitled());
    const QString caption = w.mnuUndo->caption();
    const QString title = w.windowTitle();
    // The count before the stopped command; an equal count afterwards means that no message came
    // up.
    const qsizetype boxes = driver().shown().size();
    {
        // The request stays up to the end of this block, so the checks inside see the program
        // exactly as the stopped load left it.
        const EndRequestDuringDecode signal(copy);
        run(w, "mnuUndo");
        ASSERT_TRUE(signal.raised()) << "Undo never read its copy";
        // The streamed text is worked out only when the check fails, so last() is not called on an
        // empty list in a passing run.
        EXPECT_EQ(driver().shown().size(), boxes)
            << "a box: " << [&] { return driver().shown().last().text.toStdString(); }();
        EXPECT_EQ(shown(w), edited);
        EXPECT_EQ(MainModule::CurrentImageFile, untitled());
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_EQ(bytes(untitled()), written);
        EXPECT_EQ(bytes(ModuleIO::undoCopyPath()), copy);
        EXPECT_EQ(w.mnuUndo->caption(), caption);
        EXPECT_TRUE(w.mnuUndo->isEnabled());
        EXPECT_FALSE(forms::isBusy());
    }
    // The block has ended and the request is lowered, so the same command now runs through. It can
    // succeed only because the stopped one left the undo copy in place.
    run(w, "mnuUndo");
    EXPECT_EQ(driver().shown().size(), boxes);
    EXPECT_EQ(shown(w), before);
    EXPECT_EQ(file(untitled()), before);
    EXPECT_FALSE(w.mnuUndo->isEnabled());
}

TEST_F(MainViewFrmImageEditTest, TemporaryFileStoppedByTheEndRequestChangesNothingAndWorksNextTime)
{
    MainViewFrm &w = open(6, 4);
    run(w, "mnu90CW");
    const QImage edited = shown(w);
    const QByteArray written = bytes(untitled());
    // Opens a second picture of another size, so a wrongly loaded temporary file would show at
    // once in the image, the name and the title.
    MainViewFrm &same = open(5, 3, QStringLiteral("b.bmp"));
    // Both names must mean one window, as the checks below read it through the first.
    ASSERT_EQ(&same, &w);
    const QImage opened = shown(w);
    const QString title = w.windowTitle();
    const QString name = panel(2);
    const qsizetype boxes = driver().shown().size();
    {
        // Waits for the bytes of the edited image, read before b.bmp was opened.
        const EndRequestDuringDecode signal(written);
        run(w, "mnuTempFile");
        ASSERT_TRUE(signal.raised()) << "Temporary File never read the file";
        EXPECT_EQ(driver().shown().size(), boxes)
            << "a box: " << [&] { return driver().shown().last().text.toStdString(); }();
        EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\b.bmp"));
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_EQ(panel(2), name);
        EXPECT_EQ(shown(w), opened);
        // The picture's frame must not stay hidden after a load that was stopped halfway.
        EXPECT_FALSE(w.picFrame->isHidden());
        EXPECT_EQ(bytes(untitled()), written);
        EXPECT_FALSE(forms::isBusy());
    }
    run(w, "mnuTempFile");
    EXPECT_EQ(driver().shown().size(), boxes);
    EXPECT_EQ(MainModule::CurrentImageFile, untitled());
    EXPECT_EQ(shown(w), edited);
}

TEST_F(MainViewFrmImageEditTest, DesktopCaptureTakesTheScreenOrSaysItCannot)
{
    MainViewFrm &w = open();
    // A null image stands for a screen that cannot be grabbed. The image that was open is closed
    // even so.
    w.desktopGrabber = [] { return QImage(); };
    driver().answer(forms::vbOK);
    run(w, "mnuCaptureDesktop");
    EXPECT_EQ(driver().shown().last().text, QStringLiteral("Unable to capture desktop window..."));
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());

    w.desktopGrabber = [] { return numbered(32, 24); };
    run(w, "mnuCaptureDesktop");
    EXPECT_EQ(MainModule::CurrentImageFile, untitled());
    EXPECT_EQ(file(untitled()), numbered(32, 24));
    // A capture replaces the image without being an edit of it, so there is no earlier state to go
    // back to.
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(w.mnuUndo->isEnabled());
    // An unsaved image is only given up after the question.
    driver().answer(forms::vbNo);
    // The capture above was never saved, so the command has to ask first; No is the queued answer.
    run(w, "mnuCaptureDesktop");
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The current file has not been saved.\r\n\r\nDiscard changes and "
                             "continue?"));
}

TEST_F(MainViewFrmImageEditTest, PrintingWithoutPrintersWritesThePdfFileTheDialogsName)
{
    MainViewFrm &w = open(40, 30);
    // A machine without printers: the PDF printer is all there is.
    forms::setPrinterSource([] {
        return forms::PrinterList{{forms::PdfPrinterName}, forms::PdfPrinterName};
    });
    // Written only so that the Out folder exists for the PDF file.
    makeFile(QStringLiteral("c/Out/keep.txt"));
    const QString setupFile = hostC() + QStringLiteral("/Out/setup.pdf");
    // The real print dialog is worked as a user would: what its printer list and file box
    // show is read, the copies and the file name are typed, Print is pressed.
    const auto work = [&](const char *file, int copies, QString &printer, QString &shownFile) {
        // This callback runs later, when the dialog opens, and by then the outer lambda has
        // returned. The file and the copies are therefore held by value, while the two result
        // strings belong to the test and outlive it.
        driver().work<QPrintDialog>([&, file, copies](QPrintDialog &dialog) {
            auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *count = dialog.findChild<QSpinBox *>(QStringLiteral("copies"));
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            // Stops before any of these is used if the dialog lacks a part that the test looks up
            // by name.
            ASSERT_TRUE(printers && fileName && count && buttons);
            printer = printers->currentText();
            shownFile = fileName->text();
            // A null file leaves the name as the dialog offers it.
            if (file)
                fileName->setText(hostC() + QLatin1String(file));
            count->setValue(copies);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
    };

    // Printer Setup offers the PDF printer by name, and keeps the file chosen there.
    QString printer;
    QString shownFile;
    work("/Out/setup.pdf", 1, printer, shownFile);
    run(w, "mnuPrinterSetup");
    EXPECT_EQ(printer, forms::PdfPrinterName);
    // The name first offered is that of the image with its extension changed to pdf, in the
    // image's own folder.
    EXPECT_EQ(shownFile, hostC() + QStringLiteral("/Pictures/a.pdf"));

    // Print names the same printer (its list is not empty) and writes that file, a page a copy.
    work(nullptr, 3, printer, shownFile);
    run(w, "mnuPrintImage");
    EXPECT_EQ(printer, forms::PdfPrinterName);
    EXPECT_EQ(shownFile, setupFile);
    QFile pdf(setupFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    // Counts page objects only: the character after the word keeps /Pages, the page tree, out of
    // the count. Three copies must give three.
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                  data.count("/Type /Page/") + data.count("/Type /Page "),
              3)
        << data.count("/Type /Page");
    EXPECT_FALSE(forms::isBusy());
    // The name that was offered first and then replaced must not have been written.
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/Pictures/a.pdf")));

    // Cancel in the print dialog prints nothing and asks nothing more.
    driver().answer(forms::vbCancel);
    run(w, "mnuPrintImage");
    // Takes the replaced printer list away again, so that it does not reach other tests.
    forms::setPrinterSource({});
}

TEST_F(MainViewFrmImageEditTest, ResizeDialogChecksTheNumbersInOrderAndKeepsTheAspect)
{
    MainViewFrm &w = open(640, 480);
    // The order of the checks decides which message appears. In the row 5 by 20000 the width is
    // too small as well, but the height's upper limit is tested first, so its message wins.
    const struct
    {
        const char *width;
        const char *height;
        const char *message;
    } refusals[] = {
        {"", "", "You need to enter the new width first, unable to resize image..."},
        {"40000", "20", "The width and/or height that was entered is not valid."},
        {"10001", "100", "The width that was entered is too large."},
        {"5", "20000", "The height that was entered is too large."},
        {"15", "100", "The width that was entered is too small."},
        {"640", "480", "The new size is the same as the current size."},
    };
    driver().work<frmImageSize>([&](frmImageSize &dialog) {
        EXPECT_EQ(dialog.lblCurrentWidth->text(), QStringLiteral("640 (pixels)"));
        EXPECT_EQ(dialog.txtWidth->text(), QStringLiteral("640"));
        for (const auto &r : refusals) {
            dialog.txtWidth->setText(QString::fromLatin1(r.width));
            dialog.txtHeight->setText(QString::fromLatin1(r.height));
            driver().answer(forms::vbOK);
            // A refusal leaves the dialog open, so the next row can be typed into the same one.
            // The aspect box is still off here, so the heights stay as typed.
            dialog.CmdSize_Click();
            EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(r.message)))
                << r.width << ' ' << r.height;
        }
        // Keeping the aspect: the width drives the height.
        dialog.CheckAspect->click();
        // At 640 x 480 the ratio is 4 to 3, so a width of 320 gives a height of 240.
        dialog.txtWidth->setText(QStringLiteral("320"));
        EXPECT_EQ(dialog.txtHeight->text(), QStringLiteral("240"));
        // This size passes all the checks, so the call ends the dialog and the image is resized.
        dialog.CmdSize_Click();
    });
    run(w, "mnuEditImageSize");
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(320, 240));
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("&Undo Resize Arbitrary..."));
    // The tick is remembered in the settings after the dialog has closed.
    EXPECT_TRUE(MainModule::ImageSizeAspect);
}

TEST_F(MainViewFrmImageEditTest, RotateDialogTurnsOntoACanvasOfTheBackgroundColour)
{
    MainViewFrm &w = open(100, 50);
    // These settings are what the dialog opens with; the values chosen in it are expected back in
    // the same fields at the end.
    MainModule::RotateAngle = 180;
    MainModule::RotateDirection = 0;
    MainModule::RotatePreserve = true;
    MainModule::BackColorRGB = 0xFF0000; // blue as Windows keeps colours
    driver().work<frmRotateImg>([&](frmRotateImg &dialog) {
        EXPECT_EQ(dialog.txtAngle->text(), QStringLiteral("180"));
        EXPECT_TRUE(dialog.OptionCW->isChecked());
        dialog.txtAngle->setText(QStringLiteral("181"));
        driver().answer(forms::vbOK);
        // One above the upper limit: the message comes up and the dialog stays open.
        dialog.CmdRotate_Click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("You must enter a number between 1 and 180, unable to rotate "
                                 "image..."));
        dialog.txtAngle->setText(QStringLiteral("abc"));
        driver().answer(forms::vbOK);
        dialog.CmdRotate_Click();
        // Text that is not a number is replaced by the stored angle, which the refused 181 has not
        // changed.
        EXPECT_EQ(dialog.txtAngle->text(), QStringLiteral("180"));
        dialog.txtAngle->setText(QStringLiteral("45"));
        dialog.CheckPreserveSize->setChecked(false);
        dialog.OptionCCW->setChecked(true);
        dialog.CmdRotate_Click();
    });
    run(w, "mnuArbitrary");
    // At 45 degrees 100 x 50 needs 150 times 0.707, about 106 pixels each way; the canvas comes
    // out slightly larger, at 108.
    EXPECT_EQ(w.MainImage->pixelSize(), QSize(108, 108));
    // A turned picture leaves the corner of the canvas free, so this pixel shows the background.
    // 0xFF0000 has blue in its high byte, which is red in the order qRgb uses.
    EXPECT_EQ(shown(w).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("&Undo Rotate Arbitrary..."));
    EXPECT_EQ(MainModule::RotateAngle, 45);
    EXPECT_EQ(MainModule::RotateDirection, 1);
    EXPECT_FALSE(MainModule::RotatePreserve);
}

TEST_F(MainViewFrmImageEditTest, ExportWritesTheFileThatBecomesTheCurrentImage)
{
    MainViewFrm &w = open(20, 10);
    run(w, "mnu90CW");
    makeFile(QStringLiteral("c/Out/keep.txt"));
    driver().work<ExportJpgFrm>([&](ExportJpgFrm &dialog) {
        EXPECT_EQ(dialog.txtFilename->text(), QStringLiteral("Untitled.JPG"));
        ASSERT_TRUE(dialog.Dir1 != nullptr);
        dialog.Dir1->setPath(QStringLiteral("C:\\Out"));
        // The spaces around the name are dropped and the extension is added, which gives
        // turned.JPG.
        dialog.txtFilename->setText(QStringLiteral("  turned  "));
        driver().answer(forms::vbYes);
        dialog.CmdExport_Click();
    });
    run(w, "mnuExportJPG");
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Out\\turned.JPG"));
    // 10 x 20 shows that the turned picture was exported and not the 20 x 10 file it was made
    // from.
    EXPECT_EQ(QImage(hostC() + QStringLiteral("/Out/turned.JPG")).size(), QSize(10, 20));
    EXPECT_EQ(panel(2), QStringLiteral("turned.JPG"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [C:\\Out\\turned.JPG]"));
    EXPECT_EQ(MainModule::RecentFiles[1], QStringLiteral("C:\\Out\\turned.JPG"));
    // The exported file is a file of the user's: Undo is not offered over it.
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(w.mnuUndo->isEnabled());

    // A write that fails is reported and the current image stays.
    QDir().mkpath(hostC() + QStringLiteral("/Out/folder.BMP"));
    driver().work<ExportBmpFrm>([&](ExportBmpFrm &dialog) {
        dialog.Dir1->setPath(QStringLiteral("C:\\Out"));
        dialog.txtFilename->setText(QStringLiteral("folder"));
        // Two boxes are expected in turn: the question before the export, then the report that it
        // failed.
        driver().answer(forms::vbYes);
        driver().answer(forms::vbOK);
        dialog.CmdExport_Click();
    });
    run(w, "mnuExportBMP");
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to export image:\r\n\r\nC:\\Out\\folder.BMP")));
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Out\\turned.JPG"));

    driver().work<ExportBmpFrm>([&](ExportBmpFrm &dialog) {
        dialog.Dir1->setPath(QStringLiteral("C:\\Out"));
        // A name that already has the extension is taken as it stands, lower case included.
        dialog.txtFilename->setText(QStringLiteral("copy.bmp"));
        driver().answer(forms::vbYes);
        dialog.CmdExport_Click();
    });
    run(w, "mnuExportBMP");
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Out\\copy.bmp"));
    EXPECT_EQ(file(QStringLiteral("C:\\Out\\copy.bmp")).size(), QSize(10, 20));

    // Export BMP of the edited image saves a copy of it, which becomes the current image with
    // Undo over as well.
    open(20, 10);
    // A new edit makes Untitled.BMP the current image again, and for that Export BMP opens the
    // save-a-copy dialog instead of its own.
    run(w, "mnu90CW");
    ASSERT_TRUE(w.mnuUndo->isEnabled());
    driver().work<SaveCopyFrm>([&](SaveCopyFrm &dialog) {
        dialog.Dir1->setPath(QStringLiteral("C:\\Out"));
        dialog.txtFilename->setText(QStringLiteral("saved"));
        dialog.CmdSave->click();
    });
    run(w, "mnuExportBMP");
    // The copy is not finished when the dialog closes: the rest is left to the popup timer, which
    // is fired by hand here instead of being waited for.
    ASSERT_TRUE(w.TimerPopup->isEnabled());
    w.TimerPopup->fire();
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Out\\saved.BMP"));
    EXPECT_EQ(panel(2), QStringLiteral("saved.BMP"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [C:\\Out\\saved.BMP]"));
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(w.mnuUndo->isEnabled());

    // The JPEG export refuses a JPEG file.
    driver().answer(forms::vbOK);
    // The image before this one was saved, so open() queues no answer of its own and the OK above
    // is left for the refusal.
    open(4, 4, QStringLiteral("p.jpg"));
    run(w, "mnuExportJPG");
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("The current image is already in the JPEG (.JPG) format")));
}

TEST_F(MainViewFrmImageEditTest, ExportOfTheEditedImageStartsWhereTheLastDialogLeftOff)
{
    // The edited image lies in the temporary folder, or in the program folder when the
    // temporary one is locked: neither is a folder of the user's to export to.
    MainViewFrm &w = open(20, 10);
    run(w, "mnu90CW");
    makeFile(QStringLiteral("c/Out/keep.txt"));
    // Both places where the edited image can lie are tried. The name is only set, and no file is
    // needed, as the dialog is cancelled.
    for (const QString &edited :
         {untitled(), MainModule::AppPath + QStringLiteral("Untitled.BMP")}) {
        SCOPED_TRACE(edited.toStdString());
        MainModule::CurrentImageFile = edited;
        // The current folder stands for the place where the last dialog left off, and the export
        // dialog has to open there.
        ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Out")).failed());
        QString folder;
        driver().work<ExportJpgFrm>([&](ExportJpgFrm &dialog) {
            // Read as soon as the dialog is up, before anything in it could move the folder.
            folder = dialog.Dir1->path();
            dialog.CmdCancel_Click();
        });
        run(w, "mnuExportJPG");
        EXPECT_EQ(folder, QStringLiteral("C:\\Out"));
    }
}

TEST_F(MainViewFrmImageEditTest, ImportBringsATgaInAsTheEditedImageAndReportsABrokenOne)
{
    MainViewFrm &w = open();
    // A 2 x 1 true-colour picture stored top down: blue, then red (BGR order).
    QByteArray tga(18, '\0');
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 1;
    tga[16] = 24;
    tga[17] = 0x20;
    tga += QByteArray("\xFF\x00\x00\x00\x00\xFF", 6);
    makeFile(QStringLiteral("c/Imports/two.tga"), tga);
    // Ten bytes are fewer than the 18 of the header, so reading fails before any pixel is reached.
    makeFile(QStringLiteral("c/Imports/truncated-header.tga"), tga.left(10));
    const auto pick = [&](const QString &name) {
        // The name is held by value because the dialog opens after pick() has returned and its
        // argument may be gone.
        driver().work<frmImportImage>([&, name](frmImportImage &dialog) {
            dialog.Dir1->setPath(QStringLiteral("C:\\Imports"));
            // Selects the file through the list, as a user would; a name that is not listed leaves
            // nothing selected.
            for (int i = 0; i < dialog.File1->listCount(); ++i)
                if (dialog.File1->list(i) == name)
                    dialog.File1->setListIndex(i);
            dialog.CmdImport_Click();
        });
    };
    pick(QStringLiteral("two.tga"));
    run(w, "mnuImportTGA");
    EXPECT_EQ(MainModule::CurrentImageFile, untitled());
    // Blue on the left and red on the right show that the stored order of the colour channels was
    // turned round correctly.
    EXPECT_EQ(shown(w).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(shown(w).pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(file(untitled()).size(), QSize(2, 1));
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("Can't Undo"));

    // The imported picture is unsaved, so open() also answers the discard question here.
    open();
    pick(QStringLiteral("truncated-header.tga"));
    driver().answer(forms::vbOK);
    run(w, "mnuImportTGA");
    EXPECT_TRUE(
        driver().shown().last().text.startsWith(QStringLiteral("Unable to import selected file.")));
    // A failed import leaves no image open, not even the one opened just before.
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
}

TEST_F(MainViewFrmImageEditTest, WallpaperIsWrittenRecordedAndHandedToTheDesktopWherePossible)
{
    MainViewFrm &w = open(400, 300);
    const QString wallpaper =
        ModuleIO::GetWindowsFolder() + QStringLiteral("Pictavo Wallpaper.BMP");
    const QString notTold =
        QStringLiteral("The wallpaper was recorded, but this desktop could not be told");
    // The desktop as GNOME's settings tool answers for it: not there, taking the picture, or
    // refusing it with a failing exit status.
    const struct
    {
        const char *desktop;
        bool ran;
        int exitCode;
        bool stretch;
        QSize size;
        const char *message;
    } cases[] = {
        {"no GNOME", false, -1, false, {400, 300}, "The wallpaper was recorded"},
        {"GNOME takes it", true, 0, true, frmSetWallpaper::screenSize(), nullptr},
        {"GNOME refuses it", true, 1, false, {400, 300}, "The wallpaper was recorded"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktop);
        QList<QStringList> runs;
        // Takes the place of the real settings tool and notes each call. It refers to variables of
        // this round, so it is set anew in each one and replaced once more after the loop.
        platform::desktop::setGsettings([&](const QStringList &arguments) {
            runs << arguments;
            return platform::desktop::GsettingsRun{c.ran, c.exitCode, QString()};
        });
        const qsizetype shownBefore = driver().shown().size();
        driver().work<frmSetWallpaper>([&](frmSetWallpaper &dialog) {
            EXPECT_EQ(dialog.lblLastFilename->text(), MainModule::CurrentImageFile);
            dialog.CheckStretch->setChecked(c.stretch);
            dialog.CheckAspect->setChecked(false);
            dialog.OptionCenter->setChecked(true);
            if (c.message)
                driver().answer(forms::vbOK);
            dialog.CmdOK_Click();
        });
        run(w, "mnuSetWallpaper");
        // Stretching is done in the bitmap itself, which then has the size of the screen;
        // otherwise it keeps the 400 x 300 of the image.
        EXPECT_EQ(file(wallpaper).size(), c.size);
        // The wallpaper is recorded in all three cases, whatever the desktop answers.
        EXPECT_EQ(MainModule::GetDesktopWallpaper(), wallpaper);
        ASSERT_FALSE(runs.isEmpty());
        EXPECT_EQ(
            runs.first().mid(0, 3),
            (QStringList{QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                         QStringLiteral("picture-uri")}));
        if (c.message) {
            EXPECT_TRUE(driver().shown().last().text.startsWith(notTold));
        } else {
            EXPECT_EQ(driver().shown().size(), shownBefore + 1) << "the dialog only";
            // The picture is already stretched to the screen, and the last call still passes on
            // the chosen position, centred.
            EXPECT_EQ(runs.last().last(), QStringLiteral("centered"));
        }
    }

    // A bitmap that cannot be written is a failure: the desktop is not pointed at it, and the
    // box names the file.
    QString none = QStringLiteral("(None)");
    // Clears the wallpaper recorded above; otherwise the check for an empty name below could not
    // tell a failed write from a recorded one.
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, none, win::SPIF_UPDATEINIFILE);
    QFile::remove(platform::toHost(wallpaper));
    // The bitmap written above has to go first, since a folder cannot be made where a file is. The
    // folder then blocks the write.
    ASSERT_TRUE(QDir().mkpath(platform::toHost(wallpaper)));
    int runs = 0;
    platform::desktop::setGsettings([&runs](const QStringList &) {
        ++runs;
        return platform::desktop::GsettingsRun{true, 0, QString()};
    });
    driver().work<frmSetWallpaper>([&](frmSetWallpaper &dialog) {
        driver().answer(forms::vbOK);
        dialog.CmdOK_Click();
    });
    run(w, "mnuSetWallpaper");
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to write the wallpaper file:\r\n\r\n") + wallpaper))
        << driver().shown().last().text.toStdString();
    EXPECT_EQ(driver().shown().last().icon, forms::vbExclamation);
    EXPECT_TRUE(MainModule::GetDesktopWallpaper().isEmpty());
    // The write comes before the desktop is told, so after a failure the tool has not been called
    // once.
    EXPECT_EQ(runs, 0);
    // The callback above refers to a local counter, so it is replaced before that counter goes
    // away; this one does nothing and leaves the real tool alone.
    platform::desktop::setGsettings(
        [](const QStringList &) { return platform::desktop::GsettingsRun(); });
}

TEST_F(MainViewFrmImageEditTest, SetWallpaperClosesByOkAndCancelAndOnlyOkRecords)
{
    MainViewFrm &w = open();
    LaunchRecorder recorder;
    // Makes every program look missing, so the desktop cannot be told and OK ends in a message,
    // which gets its answer below.
    platform::desktop::setProgramFinder([](const QString &) { return QString(); });
    const QString wallpaper =
        ModuleIO::GetWindowsFolder() + QStringLiteral("Pictavo Wallpaper.BMP");
    const struct
    {
        const char *button;
        // Cancel comes first: after OK the wallpaper is recorded, and a later Cancel could no
        // longer show that it records nothing.
        bool records;
    } cases[] = {{"CmdCancel", false}, {"CmdOK", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        bool closed = false;
        driver().work<frmSetWallpaper>([&](frmSetWallpaper &dialog) {
            if (c.records)
                driver().answer(forms::vbOK); // the desktop could not be told
            // A real click on the button also tests its connection to the handler, which a direct
            // call to the handler would pass by.
            QTest::mouseClick(dialog.findChild<QPushButton *>(QString::fromLatin1(c.button)),
                              Qt::LeftButton);
            // Read inside the callback, right after the click, so it shows that the button itself
            // closed the dialog and not something that came later.
            closed = !dialog.isVisible();
        });
        run(w, "mnuSetWallpaper");
        EXPECT_TRUE(closed);
        // The form must be unloaded as well as hidden, or the next round would meet the old one
        // with its state.
        EXPECT_FALSE(forms::Form<frmSetWallpaper>::isLoaded());
        EXPECT_EQ(MainModule::GetDesktopWallpaper() == wallpaper, c.records);
    }
    // Gives the program search back to its default for the tests that follow.
    platform::desktop::setProgramFinder({});
}
