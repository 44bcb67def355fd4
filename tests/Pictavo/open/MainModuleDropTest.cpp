/*
 * Tests what the main window does with files dropped on it, at three depths. droppedFileOutcome is
 * asked for its decision alone, OpenDroppedFiles carries a decision out, and one test sends real
 * Qt drag events to the picture. The fixture writes files below the host folder that serves as
 * drive C: and hands out their Windows paths, which is the form the drop code takes. Results are
 * read back from MainModule's shared variables, the window's widgets and the boxes recorded by
 * driver(). A box is shown and closed inside the call under test, so its answer has to be given
 * before that call.
 */
#include "MainWindowTest.h"

#include "ComObjects.h"
#include "Drives.h"
#include "FileDrop.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleDrop.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "ShellLink.h"
#include "ShowFiles.h"
#include "StatusBar.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

using MainModule::DropAction;

namespace {

// The texts are spelled out here instead of being taken from the program, so a change of wording
// there fails these tests.
const QString NoFileName = QStringLiteral(
    "An unexpected error occurred while getting filename that was dropped here, unable to open "
    "file...");
const QString FolderRefused = QStringLiteral("You may not drop a folder here, unable to open...");
const QString ImportFirst = QStringLiteral(
    " files must be imported into Pictavo and then saved as a supported format first, unable to "
    "open:\r\n\r\n");
const QString DropErrorTitle = QStringLiteral("Pictavo - [Drag & Drop Error]");
// Only the start of the message: the runtime's text for the error and three dots follow it.
const QString DropError =
    QStringLiteral("Unable to display image, an unexpected error occurred during the drag and drop "
                   "operation.\r\n\r\n");

// Builds a show file's contents: the 3.0 header, then an entry for each name in the order given.
// Names are not checked here, so a test can also write a slide with an empty name.
QByteArray showFile(const QStringList &slides)
{
    QStringList lines = showfiles::header30();
    for (const QString &file : slides)
        lines << showfiles::slide(file);
    return showfiles::lines(lines);
}

} // namespace

// Adds what drops need to the main window fixture: the shortcut component, and helpers that write
// shortcuts, link files and plain files to drive C:. The helpers return Windows paths, so their
// results can go straight into a drop list or serve as the target of another link.
class MainModuleDropTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Reading .lnk files depends on this registration. A failed ASSERT in SetUp makes
        // GoogleTest skip the test body, so a missing library shows up as this one failure and not
        // as many puzzling ones.
        ASSERT_EQ(platform::com::registerServer(QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY)),
                  win::S_OK);
    }

    void TearDown() override
    {
        // A test that plays a show ends with the full view still open. It has to go before the
        // base fixture takes down what the view was running on.
        forms::Form<FullViewFrm>::unload();
        MainWindowTest::TearDown();
    }

    // A file at C:\<relative> (slashes between its folders).
    QString onC(const QString &relative, const QByteArray &contents = "text")
    {
        // The host side wants "c/Shows/trip.pxs" while the caller gets C:\Shows\trip.pxs. The name
        // is copied before its slashes are turned because replace() changes a string in place.
        makeFile(QStringLiteral("c/") + relative, contents);
        return QStringLiteral("C:\\") + QString(relative).replace(u'/', u'\\');
    }

    // A Windows shortcut at C:\Desktop\<name> to a Windows path.
    QString shortcut(const QString &name, const QString &target)
    {
        platform::shelllink::LinkData link;
        // The target is only written into the link and never looked up, so a dangling shortcut is
        // made simply by naming a file that does not exist.
        link.hasVolumeId = true;
        link.volumeId = {win::DRIVE_FIXED, 0x1234ABCD, QString()};
        link.localBasePath = target;
        return onC(QStringLiteral("Desktop/") + name, platform::shelllink::serialize(link));
    }

    // A freedesktop entry at C:\Desktop\<name> with the given lines after its group line.
    QString desktopEntry(const QString &name, const QByteArray &lines)
    {
        // The lines go in as raw bytes with nothing added at the end, so callers supply their own
        // line breaks and can write entries that are malformed.
        return onC(QStringLiteral("Desktop/") + name, "[Desktop Entry]\n" + lines);
    }

    // The file URL of a host file under C:.
    QByteArray urlOnC(const QString &relative) const
    {
        // The result is already percent-encoded. An escape such as %00 must therefore be appended
        // to it by the caller: inside the relative path its percent sign would itself be encoded,
        // as %25.
        return QUrl::fromLocalFile(hostC() + u'/' + relative).toEncoded();
    }

    static QString panel2() { return window().StatusBar1->panel(2).text(); }
};

// Checks the decision without opening anything. A link that cannot be resolved gives NoFileName
// and no path, whereas a link that resolves to a missing file gives OpenImage with that path, so
// that the error comes from the attempt to open it. Links are followed one step only.
TEST_F(MainModuleDropTest, WhatEachKindOfDropAsksFor)
{
    const QString image = picture(QStringLiteral("a.bmp"));
    const QString second = picture(QStringLiteral("b.bmp"));
    const QString show = onC(QStringLiteral("Shows/trip.pxs"), showFile({image}));
    const QString tga = onC(QStringLiteral("Pictures/photo.tga"));
    // The mixed case shows that the extension is recognised whatever its capitals.
    const QString pcx = onC(QStringLiteral("Pictures/scan.Pcx"));
    const QString text = onC(QStringLiteral("Pictures/notes.txt"));
    const QString gone = QStringLiteral("C:\\Pictures\\gone.jpg");
    // Written for the sake of its folder: Holiday comes into being as the parent of this file.
    makeFile(QStringLiteral("c/Pictures/Holiday/x.bmp"));
    const QString folder = QStringLiteral("C:\\Pictures\\Holiday");
    // No row drops this file. It makes the Desktop folder exist, which mkfifo needs because it
    // creates no folders itself.
    onC(QStringLiteral("Desktop/readme.txt"));
    // Opening a pipe for reading normally waits until somebody writes to it. Code that opened
    // every .desktop name without looking at the kind of file first would hang here instead of
    // failing.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(hostC() + QStringLiteral("/Desktop/pipe.desktop")).constData(),
                 0600),
        0);

    // The helpers called in the rows write their files while the table is being built, so every
    // link is on disk before the first case runs. One row relies on that: again.desktop points to
    // the a.desktop written by an earlier row.
    const struct
    {
        const char *name;
        QStringList dropped;
        DropAction action;
        // For a link this is the target it leads to, not the link itself. It stays empty when no
        // file name could be found.
        QString path;
        QString message;
    } cases[] = {
        {"nothing", {}, DropAction::NoFileName, {}, NoFileName},
        {"an image", {image}, DropAction::OpenImage, image, {}},
        {"two images: the first", {second, image}, DropAction::OpenImage, second, {}},
        {"a missing file", {gone}, DropAction::OpenImage, gone, {}},
        {"a text file", {text}, DropAction::OpenImage, text, {}},
        {"a folder", {folder}, DropAction::RefuseFolder, folder, FolderRefused},
        {"a folder with its backslash",
         {folder + u'\\'},
         DropAction::RefuseFolder,
         folder + u'\\',
         FolderRefused},
        {"a TGA file",
         {tga},
         DropAction::RefuseImport,
         tga,
         QStringLiteral(".TGA") + ImportFirst + tga},
        {"a PCX file",
         {pcx},
         DropAction::RefuseImport,
         pcx,
         QStringLiteral(".PCX") + ImportFirst + pcx},
        {"a show", {show}, DropAction::PlayShow, show, {}},
        {"a shortcut to an image",
         {shortcut(QStringLiteral("a.lnk"), image)},
         DropAction::OpenImage,
         image,
         {}},
        {"a shortcut named in capitals",
         {shortcut(QStringLiteral("B.LNK"), second)},
         DropAction::OpenImage,
         second,
         {}},
        {"a shortcut to a folder",
         {shortcut(QStringLiteral("folder.lnk"), folder)},
         DropAction::RefuseFolder,
         folder,
         FolderRefused},
        {"a shortcut to a show",
         {shortcut(QStringLiteral("show.lnk"), show)},
         DropAction::PlayShow,
         show,
         {}},
        {"a shortcut to a TGA file",
         {shortcut(QStringLiteral("tga.lnk"), tga)},
         DropAction::RefuseImport,
         tga,
         QStringLiteral(".TGA") + ImportFirst + tga},
        {"a dangling shortcut: its target is tried",
         {shortcut(QStringLiteral("gone.lnk"), gone)},
         DropAction::OpenImage,
         gone,
         {}},
        {"a shortcut that is no shortcut",
         {onC(QStringLiteral("Desktop/bad.lnk"), "GIF89a")},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a missing shortcut",
         {QStringLiteral("C:\\Desktop\\missing.lnk")},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a link file to an image",
         {desktopEntry(QStringLiteral("a.desktop"), "Type=Link\nURL=" + urlOnC("Pictures/a.bmp"))},
         DropAction::OpenImage,
         image,
         {}},
        {"a link file to a folder",
         {desktopEntry(QStringLiteral("f.desktop"),
                       "Type=Link\nURL=" + urlOnC("Pictures/Holiday/"))},
         DropAction::RefuseFolder,
         folder,
         FolderRefused},
        {"a link file to a show",
         {desktopEntry(QStringLiteral("s.Desktop"), "Type=Link\nURL=" + urlOnC("Shows/trip.pxs"))},
         DropAction::PlayShow,
         show,
         {}},
        {"a link file to a web address",
         {desktopEntry(QStringLiteral("web.desktop"), "Type=Link\nURL=https://example.com/a.bmp")},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a link file to a file of another machine",
         {desktopEntry(QStringLiteral("unc.desktop"), "Type=Link\nURL=file://server/c/a.bmp")},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a link file climbing out of every drive",
         {desktopEntry(QStringLiteral("up.desktop"),
                       "Type=Link\nURL=" + urlOnC("../../../../../../etc/passwd"))},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a link file with a NUL in its URL",
         {desktopEntry(QStringLiteral("nul.desktop"),
                       "Type=Link\nURL=" + urlOnC("Pictures/a.bmp") + "%00.txt")},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a link file naming its target twice",
         {desktopEntry(QStringLiteral("twice.desktop"),
                       "Type=Link\nURL=" + urlOnC("Pictures/a.bmp") +
                           "\nURL=" + urlOnC("Pictures/notes.txt"))},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a link file to a link file: not followed",
         {desktopEntry(QStringLiteral("again.desktop"),
                       "Type=Link\nURL=" + urlOnC("Desktop/a.desktop"))},
         DropAction::OpenImage,
         QStringLiteral("C:\\Desktop\\a.desktop"),
         {}},
        {"an application's entry is itself no picture",
         {desktopEntry(QStringLiteral("app.desktop"), "Type=Application\nExec=rm -rf ~\n")},
         DropAction::OpenImage,
         QStringLiteral("C:\\Desktop\\app.desktop"),
         {}},
        {"a .desktop name on no entry",
         {onC(QStringLiteral("Desktop/junk.desktop"), "\x89PNG")},
         DropAction::NoFileName,
         {},
         NoFileName},
        {"a pipe named .desktop",
         {QStringLiteral("C:\\Desktop\\pipe.desktop")},
         DropAction::NoFileName,
         {},
         NoFileName},
    };
    for (const auto &c : cases) {
        const MainModule::DropOutcome outcome = MainModule::droppedFileOutcome(c.dropped);
        EXPECT_EQ(outcome.action, c.action) << c.name;
        // Compared in capitals, since a path that came through a host file URL may differ in case
        // from the Windows path in the row. The exact spelling of the refusals is checked in
        // ARefusalLeavesTheOpenImage.
        EXPECT_EQ(outcome.path.toUpper(), c.path.toUpper()) << c.name;
        EXPECT_EQ(outcome.message.toUpper(), c.message.toUpper()) << c.name;
    }
}

// Refusing a drop must cost the user nothing: the file, its picture and the pointer stay as they
// were. This differs from a drop that is accepted and then fails to open, which empties the
// window.
TEST_F(MainModuleDropTest, ARefusalLeavesTheOpenImage)
{
    // An unusual size, so that the check on the picture below can tell this image from any other.
    const QString open = picture(QStringLiteral("open.bmp"), 6, 5);
    const QString tga = onC(QStringLiteral("Pictures/photo.tga"));
    makeFile(QStringLiteral("c/Pictures/Holiday/x.bmp"));
    MainViewFrm &w = window();
    MainModule::OpenImageFile(open);
    const struct
    {
        QStringList dropped;
        QString message;
    } cases[] = {
        {{tga}, QStringLiteral(".TGA") + ImportFirst + tga},
        {{QStringLiteral("C:\\Pictures\\Holiday")}, FolderRefused},
        {{}, NoFileName},
    };
    for (const auto &c : cases) {
        driver().answer(forms::vbOK);
        MainModule::OpenDroppedFiles(c.dropped);
        // last() may not be called on an empty list, so the test has to stop here if no box came
        // up.
        ASSERT_FALSE(driver().shown().isEmpty());
        const forms::ShownWindow &shown = driver().shown().last();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.icon, forms::vbInformation);
        // A refusal is a notice under the plain program name. The drag and drop error title is
        // kept for images that failed to open.
        EXPECT_EQ(shown.title, QStringLiteral("Pictavo"));
        EXPECT_EQ(MainModule::CurrentImageFile, open);
        EXPECT_EQ(w.MainImage->Picture().size(), QSize(6, 5));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

// Follows a shortcut through to the window. Everything the user sees afterwards must name the
// target in C:\Pictures, with no trace of the shortcut on the desktop.
TEST_F(MainModuleDropTest, ADroppedImageOpensInTheWindow)
{
    const QString file = picture(QStringLiteral("wide.bmp"), 10, 7);
    const QString other = picture(QStringLiteral("other.bmp"));
    MainViewFrm &w = window();
    // Two files are dropped and only the first is opened; nothing is said about the second.
    MainModule::OpenDroppedFiles({shortcut(QStringLiteral("wide.lnk"), file), other});

    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(MainModule::CurrentImageFile, file);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [") + file + QStringLiteral("]"));
    EXPECT_EQ(panel2(), QStringLiteral("wide.bmp"));
    EXPECT_EQ(w.StatusBar1->panel(2).toolTipText(), QStringLiteral("wide.bmp"));
    EXPECT_EQ(w.StatusBar1->panel(4).text(), QStringLiteral("10x7 pixels"));
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(10, 7));
    EXPECT_EQ(MainModule::RecentFiles[1], file);
    EXPECT_EQ(MainModule::FileTitleTemp, QStringLiteral("wide.bmp"));
    // The current folder becomes that of the target, not C:\Desktop where the shortcut lies.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
    EXPECT_TRUE(w.mnuEdit->menuAction()->isVisible());
    // isHidden() asks whether the frame itself was hidden. isVisible() would also be false when
    // merely the window around it has not been shown.
    EXPECT_FALSE(w.picFrame->isHidden());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// Covers drops that pass the decision but fail on opening. The image that was open is given up as
// well, so the window ends as it looks with no file: plain title, plain status text and no Edit
// menu.
TEST_F(MainModuleDropTest, WhatCannotBeShownEmptiesTheWindow)
{
    const QString open = picture(QStringLiteral("open.bmp"));
    const QString text = onC(QStringLiteral("Pictures/notes.txt"));
    const QString gone = QStringLiteral("C:\\Pictures\\gone.jpg");
    // An application's entry is treated as the dropped file itself. Its Exec line is not run; the
    // entry simply fails to load as a picture.
    const QString application =
        desktopEntry(QStringLiteral("app.desktop"), "Type=Application\nExec=viewer %f\n");
    const struct
    {
        QString dropped;
        int error;
    } cases[] = {
        {text, rt::errInvalidPicture},
        {shortcut(QStringLiteral("gone.lnk"), gone), rt::errFileNotFound},
        {application, rt::errInvalidPicture},
    };
    MainViewFrm &w = window();
    for (const auto &c : cases) {
        // Each case empties the window, so the image is opened anew. Otherwise the later cases
        // would find nothing to lose and prove nothing.
        MainModule::OpenImageFile(open);
        ASSERT_EQ(MainModule::CurrentImageFile, open);
        driver().answer(forms::vbOK);
        MainModule::OpenDroppedFiles({c.dropped});

        ASSERT_FALSE(driver().shown().isEmpty());
        const forms::ShownWindow &shown = driver().shown().last();
        // The whole text for the dangling shortcut, for example, is DropError, the runtime's words
        // for a file not found and "...".
        EXPECT_EQ(shown.text, DropError + rt::errorText(c.error) + QStringLiteral("..."));
        EXPECT_EQ(shown.icon, forms::vbCritical);
        EXPECT_EQ(shown.title, DropErrorTitle);
        EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo"));
        EXPECT_EQ(panel2(), QStringLiteral("Pictavo"));
        EXPECT_FALSE(w.mnuEdit->menuAction()->isVisible());
        EXPECT_FALSE(w.picFrame->isHidden());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

// A drop must not throw away work. The same file is dropped twice, and only the answer differs: No
// keeps the unsaved image and Yes replaces it.
TEST_F(MainModuleDropTest, AnUnsavedImageIsOnlyReplacedAfterTheUserAgrees)
{
    const QString file = picture(QStringLiteral("a.bmp"));
    window();
    // The name alone marks the image as unsaved: Untitled.BMP in the temporary folder. The test
    // never writes that file, yet the question is asked.
    const QString unsaved = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    MainModule::CurrentImageFile = unsaved;
    driver().answer(forms::vbNo);
    MainModule::OpenDroppedFiles({file});
    EXPECT_EQ(MainModule::CurrentImageFile, unsaved);
    EXPECT_EQ(MainModule::DialogResult, forms::vbNo);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The current file has not been saved.\r\n\r\nDiscard changes and "
                             "continue?"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    driver().answer(forms::vbYes);
    MainModule::OpenDroppedFiles({file});
    EXPECT_EQ(MainModule::CurrentImageFile, file);
}

// A dropped show starts at once in the full view, without a question and without its image
// becoming the window's current file. The view is still open when the test ends, and TearDown
// unloads it.
TEST_F(MainModuleDropTest, ADroppedShowPlaysFromItsFolder)
{
    const QString image = picture(QStringLiteral("a.bmp"));
    const QString show = onC(QStringLiteral("Shows/trip.pxs"), showFile({image}));
    window();
    MainModule::OpenDroppedFiles({shortcut(QStringLiteral("trip.lnk"), show)});

    EXPECT_TRUE(driver().shown().isEmpty());
    auto *full = forms::Form<FullViewFrm>::find();
    // The view is used through this pointer below, so the test must stop if no show was started.
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isVisible());
    EXPECT_EQ(full->shownFile(), image);
    EXPECT_TRUE(MainModule::SlideShowMode);
    EXPECT_TRUE(MainModule::StandaloneShow);
    // The show's own folder, neither the shortcut's nor that of the image on the slide.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Shows"));
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    // The show must be able to close: nothing is left looking busy.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(MainModuleDropTest, AShowWithoutImagesIsReportedAndTheWindowStays)
{
    const QString open = picture(QStringLiteral("open.bmp"));
    // The second slide names an image that exists, and still the show counts as having none: a
    // first slide with an empty name is enough for that.
    const QString show = onC(QStringLiteral("Shows/empty.pxs"),
                             showFile({QString(), QStringLiteral("C:\\Pictures\\open.bmp")}));
    MainViewFrm &w = window();
    MainModule::OpenImageFile(open);
    driver().answer(forms::vbOK);
    MainModule::OpenDroppedFiles({show});

    ASSERT_FALSE(driver().shown().isEmpty());
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("This slide show file does not contain any images, nothing to "
                             "show..."));
    EXPECT_EQ(driver().shown().last().icon, forms::vbInformation);
    // The file is checked before any full view is created, so the main window keeps its image and
    // title.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
    EXPECT_EQ(MainModule::CurrentImageFile, open);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [") + open + QStringLiteral("]"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// With ViewFullScreen set, a drop both loads the window and opens the full view. The order matters
// because the window is what the user returns to, so it must already hold the new image when the
// view appears.
TEST_F(MainModuleDropTest, WithFullScreenViewTheImageIsShownInTheWindowFirst)
{
    const QString file = picture(QStringLiteral("a.bmp"), 5, 5);
    MainViewFrm &w = window();
    MainModule::ViewFullScreen = true;
    int views = 0;
    // Runs while the full view is up, so the checks inside see the state at that moment. The
    // status bar already reading 5x5 proves that the window was filled first.
    driver().work<FullViewFrm>([&](QWidget &) {
        ++views;
        EXPECT_EQ(MainModule::CurrentImageFile, file);
        EXPECT_EQ(MainModule::FullScreenFile, file);
        EXPECT_EQ(w.StatusBar1->panel(4).text(), QStringLiteral("5x5 pixels"));
    });
    MainModule::OpenDroppedFiles({file});
    // If the view never opened, the checks in the callback would not run and could not fail. The
    // count guards against that.
    EXPECT_EQ(views, 1);
    EXPECT_FALSE(w.picFrame->isHidden());
}

// Goes the whole way from a drag to the open picture, through the event handlers that the other
// tests bypass.
TEST_F(MainModuleDropTest, AFileManagersDropOpensThePicture)
{
    // The space becomes %20 in the URL, so the name only matches if the drop code decodes it.
    const QString file = picture(QStringLiteral("sea view.bmp"), 9, 4);
    MainViewFrm &w = window();
    QMimeData mime;
    // A text/uri-list ends each URL with a carriage return and line feed. The second file was
    // never created, which does no harm because only the first is opened.
    mime.setData(
        QStringLiteral("text/uri-list"),
        QUrl::fromLocalFile(hostC() + QStringLiteral("/Pictures/sea view.bmp")).toEncoded() +
            "\r\n" +
            QUrl::fromLocalFile(hostC() + QStringLiteral("/Pictures/other.bmp")).toEncoded() +
            "\r\n");
    // As a drag arrives: it enters the picture, then is let go over it.
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take the event over, so the events can live on the
    // stack and be asked afterwards whether they were accepted.
    QCoreApplication::sendEvent(w.MainImage, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.MainImage, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The drop is handled once the file manager has been let go.
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    // Runs the work that the drop handler put off. Before this call the drop has been accepted but
    // no file is open yet.
    QCoreApplication::processEvents();

    EXPECT_EQ(MainModule::CurrentImageFile.toUpper(), file.toUpper());
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(9, 4));
    EXPECT_EQ(panel2(), QStringLiteral("sea view.bmp"));
}
