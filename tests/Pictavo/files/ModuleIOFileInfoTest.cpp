#include "KitFixture.h"

#include "Clock.h"
#include "Files.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "ModuleIOFileInfo.h"
#include "MsgBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "Registry.h"
#include "Runtime.h"
#include "Timer.h"
#include "frmImageInfo.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Stand-ins for the two windows whose popup timers open the dialog later.
class SlideLoadFrm : public QWidget
{
    Q_OBJECT

public:
    SlideLoadFrm()
    {
        TimerPopup = new forms::Timer(this);
        // The object name matches the field's name, so the timer can be found through Qt's object
        // tree as well as through the pointer.
        TimerPopup->setObjectName(QStringLiteral("TimerPopup"));
        // Starts disabled, so a running timer in a test proves that ShowFileInfo enabled it.
        TimerPopup->setEnabled(false);
        TimerPopup->setInterval(1);
    }
    forms::Timer *TimerPopup = nullptr;
};

// Inherits the timer, while its own Q_OBJECT gives it a class name of its own in Qt's meta-object
// system. Both classes are declared in a .cpp, so the .moc include at the end of the file has to
// supply their meta-objects.
class frmThumbnail : public SlideLoadFrm
{
    Q_OBJECT
};

// What the dialog showed, read while it was open.
struct Shown
{
    QString caption, filename, frame, location, size, format, type, msdos, created, modified,
        accessed, tip;
    bool archive = false, readOnly = false, hidden = false, soundPicture = false;
    // This and caller start at values no test expects, so a dialog that was never read fails the
    // checks for false and 7.
    bool busy = true;
    qint16 caller = -1;
    QImage picture;
};

class ModuleIOFileInfoTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The expected texts depend on the locale: the comma in "1,234 bytes", the English day and
        // month names and the PM of the time.
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // Fixes the present at noon UTC on 1 March 2024, so results do not vary with the day or
        // the time zone of the machine running the tests.
        platform::clock::set(
            [] { return QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 0); });
    }

    // Answers the next modal dialog by reading it and pressing OK.
    void readDialog(Shown &shown)
    {
        // This only queues the work. The lambda runs once the dialog opens and writes through a
        // reference, so the caller's Shown must live until ShowFileInfo has returned.
        driver().work<frmImageInfo>([&shown](frmImageInfo &d) {
            shown.caption = d.windowTitle();
            shown.filename = d.lblFilename->text();
            shown.frame = d.FrameComments->title();
            shown.location = d.lblLocation->text();
            shown.size = d.lblSize->text();
            shown.format = d.lblFormat->text();
            shown.type = d.lblType->text();
            shown.msdos = d.lblMSDOS->text();
            shown.created = d.lblCreated->text();
            shown.modified = d.lblModified->text();
            shown.accessed = d.lblAccessed->text();
            shown.tip = d.Image1->toolTip();
            shown.archive = d.CheckArchive->isChecked();
            shown.readOnly = d.CheckReadOnly->isChecked();
            shown.hidden = d.CheckHidden->isChecked();
            shown.picture = d.Image1->pixmap().toImage();
            // Image2 holds the stock sound picture within the same dialog, so comparing the two
            // labels needs no picture file in the test.
            shown.soundPicture = shown.picture == d.Image2->pixmap().toImage();
            // The busy state and the caller are globals that may change after the dialog closes,
            // so they are copied while it is still open.
            shown.busy = forms::isBusy();
            shown.caller = MainModule::FileInfoCaller;
            // Pressed after all the reading, because OK ends the dialog and lets ShowFileInfo go
            // on to unload it.
            d.CmdOK->click();
        });
    }

    // Registers a type in two steps, as the lookup follows them: the extension's key names a
    // class, and the class's key holds the readable name, for example .jpg to jpegfile to "JPEG
    // Image". A failed ASSERT leaves this helper but not the test that called it.
    void registerType(const QString &extension, const QString &className, const QString &name)
    {
        ASSERT_EQ(win::RegSetValue(win::HKEY_LOCAL_MACHINE,
                                   QStringLiteral("SOFTWARE\\Classes\\") + extension, win::REG_SZ,
                                   className),
                  win::ERROR_SUCCESS);
        ASSERT_EQ(win::RegSetValue(win::HKEY_LOCAL_MACHINE,
                                   QStringLiteral("SOFTWARE\\Classes\\") + className, win::REG_SZ,
                                   name),
                  win::ERROR_SUCCESS);
    }

    void expectRefusal(const QString &path, const QString &message)
    {
        driver().answer(forms::vbOK);
        ModuleIO::ShowFileInfo(path, 1, 0, 0, 0);
        // Guards the last() below, which must not be called on an empty list.
        ASSERT_FALSE(driver().shown().isEmpty()) << path.toStdString();
        // The driver's list grows through the test, so after several refusals in a row the newest
        // box is the last one.
        const forms::ShownWindow &box = driver().shown().last();
        EXPECT_EQ(box.kind, forms::ShownWindow::MessageBox);
        EXPECT_EQ(box.text, message) << path.toStdString();
        EXPECT_EQ(box.icon, forms::vbInformation);
        EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
        // A refusal leaves ShowFileInfo early, and the pointer must be back to normal on that way
        // out too.
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
};

} // namespace

TEST_F(ModuleIOFileInfoTest, TheFormatTableGoesByTheEndOfThePath)
{
    using ModuleIO::InfoPicture;
    const struct
    {
        const char *path;
        const char *format;
        // Empty for pictures, for which the dialog shows "Image Information"; sounds and movies
        // bring a caption of their own.
        const char *caption;
        InfoPicture picture;
    } rows[] = {
        {"C:\\a.jpg", "JPEG (.JPG, .JIF, .JPE or .JPEG)", "", InfoPicture::Unchanged},
        {"C:\\a.JPEG", "JPEG (.JPG, .JIF, .JPE or .JPEG)", "", InfoPicture::Unchanged},
        {"C:\\a.jif", "JPEG (.JPG, .JIF, .JPE or .JPEG)", "", InfoPicture::Unchanged},
        {"C:\\a.Wmf", "Windows Meta File (.WMF)", "", InfoPicture::Unchanged},
        {"C:\\a.emf", "Enhanced Metafile (.EMF)", "", InfoPicture::Unchanged},
        {"C:\\a.ico", "Windows Icon (.ICO)", "", InfoPicture::IconFile},
        {"C:\\a.bmp", "Windows Bitmap (.BMP)", "", InfoPicture::Unchanged},
        {"C:\\a.dib", "Device Independent Bitmap (.DIB)", "", InfoPicture::Unchanged},
        {"C:\\a.cur", "Mouse Cursor (.CUR)", "", InfoPicture::Unchanged},
        {"C:\\a.rle", "RLE4 or RLE8 Compressed Bitmap (.RLE)", "", InfoPicture::Unchanged},
        {"C:\\a.wav", "Windows Wave (.WAV)", "Sound Information", InfoPicture::Sound},
        {"C:\\a.rmi", "MIDI Sequence (.MID or .RMI)", "Sound Information", InfoPicture::Sound},
        {"C:\\a.aiff", "Wave Sound (.AU, .SND, .AIF, .AIFF, .AIFC)", "Sound Information",
         InfoPicture::Sound},
        {"C:\\a.au", "Wave Sound (.AU, .SND, .AIF, .AIFF, .AIFC)", "Sound Information",
         InfoPicture::Sound},
        {"C:\\a.mp3", "MPEG Layer 3 Audio (.MP3)", "Sound Information", InfoPicture::Sound},
        {"C:\\a.avi", "Video for Windows (.AVI)", "Movie Information", InfoPicture::Movie},
        {"C:\\a.qt", "Apple Quicktime (.MOV or .QT)", "Movie Information", InfoPicture::Movie},
        {"C:\\a.mpeg", "Active Movie (.MPEG)", "Movie Information", InfoPicture::Movie},
        {"C:\\a.m1v", "Active Movie (.M1V)", "Movie Information", InfoPicture::Movie},
        // Only the file's own extension shows, whatever dots its folders hold.
        {"C:\\My.Movies\\v1.2\\clip.mpg", "Active Movie (.MPG)", "Movie Information",
         InfoPicture::Movie},
    };
    for (const auto &row : rows) {
        // None of these files is created here, so the answers must come from the path's text
        // alone. The mixed case in .JPEG and .Wmf shows that case does not count.
        const auto format = ModuleIO::fileInfoFormat(QString::fromLatin1(row.path));
        // Stops the test on an empty result, since the next lines dereference the optional.
        ASSERT_TRUE(format.has_value()) << row.path;
        EXPECT_EQ(format->format, QString::fromLatin1(row.format)) << row.path;
        EXPECT_EQ(format->caption, QString::fromLatin1(row.caption)) << row.path;
        EXPECT_EQ(format->picture, row.picture) << row.path;
    }
    // Unknown endings and a name without an extension give no format. In a.jpg.txt only the last
    // extension counts, so the .jpg inside the name does not help.
    for (const char *path : {"C:\\a.pcx", "C:\\a.tga", "C:\\a", "C:\\a.jpg.txt"})
        EXPECT_FALSE(ModuleIO::fileInfoFormat(QString::fromLatin1(path)).has_value()) << path;
}

TEST_F(ModuleIOFileInfoTest, AGifShowsItsSignature)
{
    // The length is given because the data holds zero bytes: 6 signature bytes and 5 more make 11.
    // Without it the array would end at the first zero, after 7 bytes.
    makeFile(QStringLiteral("c/Pics/new.gif"), QByteArray("GIF89a\x01\x00\x01\x00\x80", 11));
    makeFile(QStringLiteral("c/Pics/old.GIF"), "GIF87a");
    // Three bytes are too few for a signature, so the text falls back to the general "(.GIF)", as
    // it does for the missing file below.
    makeFile(QStringLiteral("c/Pics/short.gif"), "GIF");
    const auto format = [](const char *path) {
        return ModuleIO::fileInfoFormat(QString::fromLatin1(path))->format;
    };
    EXPECT_EQ(format("C:\\Pics\\new.gif"), QStringLiteral("Graphics Interchange Format (GIF89a)"));
    EXPECT_EQ(format("C:\\Pics\\old.GIF"), QStringLiteral("Graphics Interchange Format (GIF87a)"));
    EXPECT_EQ(format("C:\\Pics\\short.gif"), QStringLiteral("Graphics Interchange Format (.GIF)"));
    EXPECT_EQ(format("C:\\Pics\\missing.gif"),
              QStringLiteral("Graphics Interchange Format (.GIF)"));
}

TEST_F(ModuleIOFileInfoTest, TheTypeNameComesFromTheRegisteredClass)
{
    registerType(QStringLiteral(".jpg"), QStringLiteral("jpegfile"), QStringLiteral("JPEG Image"));
    registerType(QStringLiteral(".jpeg"), QStringLiteral("jpegfile"), QStringLiteral("JPEG Image"));
    registerType(QStringLiteral(".qt"), QStringLiteral("QuickTime"), QStringLiteral("Movie Clip"));
    EXPECT_EQ(ModuleIO::registeredTypeName(QStringLiteral("C:\\a.JPG")),
              QStringLiteral("JPEG Image"));
    // The extension is taken from the last dot, whatever its length.
    EXPECT_EQ(ModuleIO::registeredTypeName(QStringLiteral("C:\\a.JPEG")),
              QStringLiteral("JPEG Image"));
    // A two-letter extension, so a lookup that took a fixed three letters after the dot would fail
    // here.
    EXPECT_EQ(ModuleIO::registeredTypeName(QStringLiteral("C:\\a.qt")),
              QStringLiteral("Movie Clip"));
    EXPECT_EQ(ModuleIO::registeredTypeName(QStringLiteral("C:\\a.bmp")),
              QStringLiteral("(This file type is not registered.)"));

    // A class key without a name of its own registers no type.
    ASSERT_EQ(win::RegSetValue(win::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Classes\\.dib"),
                               win::REG_SZ, QStringLiteral("dibfile")),
              win::ERROR_SUCCESS);
    EXPECT_EQ(ModuleIO::registeredTypeName(QStringLiteral("C:\\a.dib")),
              QStringLiteral("(This file type is not registered.)"));
}

TEST_F(ModuleIOFileInfoTest, PathsThatNameNoFileAreRefused)
{
    // The leading dot makes this file hidden and the next one gets the system attribute; both
    // exist, yet both must be reported as not found.
    makeFile(QStringLiteral("c/Pics/.secret.jpg"), "x");
    makeFile(QStringLiteral("c/Pics/sys.jpg"), "x");
    ASSERT_TRUE(
        win::SetFileAttributes(QStringLiteral("C:\\Pics\\sys.jpg"), win::FILE_ATTRIBUTE_SYSTEM));
    // An ordinary file that *.jpg would match, so the pattern is refused for being a pattern and
    // not for lack of a match.
    makeFile(QStringLiteral("c/Pics/a.jpg"), "x");

    expectRefusal(QStringLiteral("   "),
                  QStringLiteral("A file has not been specified.\r\n\r\nClick the Browse button "
                                 "and/or specify a file and then try again..."));
    const QString unspecified =
        QStringLiteral("A file has not been specified, unable to show information...");
    // A folder with its closing backslash and a bare drive have no file name part. They get a
    // different message from "C:\\Pics", which reads as a file name and is then not found.
    expectRefusal(QStringLiteral("C:\\Pics\\"), unspecified);
    expectRefusal(QStringLiteral("C:"), unspecified);
    const QString notFound =
        QStringLiteral("The specified file could not be found, unable to show information...");
    for (const char *path : {"C:\\Pics\\missing.jpg", "C:\\Pics\\.secret.jpg", "C:\\Pics\\sys.jpg",
                             "C:\\Pics", "C:\\Pics\\*.jpg", "Q:\\a.jpg"}) {
        expectRefusal(QString::fromLatin1(path), notFound);
    }
    // These refusals come before the dialog is loaded, unlike the one for an unsupported type.
    EXPECT_FALSE(forms::Form<frmImageInfo>::isLoaded());
}

TEST_F(ModuleIOFileInfoTest, AnUnsupportedTypeIsRefusedWithTheDialogLoadedButHidden)
{
    // The file has to exist, because the search comes before the type check and a missing file
    // would get the "could not be found" message.
    makeFile(QStringLiteral("c/Pics/scan.pcx"), "x");
    expectRefusal(QStringLiteral("C:\\Pics\\scan.pcx"),
                  QStringLiteral("The filename that was specified is not a supported file type, "
                                 "unable to show information..."));
    // Tested before get() is called, since get() would load the form itself and hide a failure.
    ASSERT_TRUE(forms::Form<frmImageInfo>::isLoaded());
    EXPECT_FALSE(forms::Form<frmImageInfo>::get().isVisible());
}

TEST_F(ModuleIOFileInfoTest, TheDialogShowsTheFilesData)
{
    registerType(QStringLiteral(".jpg"), QStringLiteral("jpegfile"), QStringLiteral("JPEG Image"));
    const QString host = makeFile(QStringLiteral("c/Pics/Sunset.JPG"), QByteArray(1234, 'x'));
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Qt can set file times only on an open file, so this is done before close(). The attributes
    // follow last, because a read-only file could refuse the ReadWrite open.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2000, 10, 30), QTime(14, 5, 9), Qt::UTC),
                                 QFileDevice::FileModificationTime));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 2), QTime(3, 4, 5), Qt::UTC),
                                 QFileDevice::FileAccessTime));
    file.close();
    ASSERT_TRUE(win::SetFileAttributes(QStringLiteral("C:\\Pics\\Sunset.JPG"),
                                       win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_ARCHIVE));

    Shown shown;
    readDialog(shown);
    // The blanks and the lower-case folder are deliberate: the path is trimmed, the location keeps
    // the typed "c:\\pics\\", and lblMSDOS shows the spelling found on disk.
    ModuleIO::ShowFileInfo(QStringLiteral("  c:\\pics\\Sunset.JPG  "), 7, 640, 480, 0);

    EXPECT_EQ(shown.caption, QStringLiteral("Image Information"));
    EXPECT_EQ(shown.filename, QStringLiteral("Sunset"));
    EXPECT_EQ(shown.frame, QStringLiteral("Sunset.JPG"));
    EXPECT_EQ(shown.location, QStringLiteral("c:\\pics\\"));
    EXPECT_EQ(shown.size, QStringLiteral("1,234 bytes  (640x480 pixels)"));
    EXPECT_EQ(shown.format, QStringLiteral("JPEG (.JPG, .JIF, .JPE or .JPEG)"));
    EXPECT_EQ(shown.type, QStringLiteral("JPEG Image"));
    EXPECT_EQ(shown.tip, QStringLiteral("JPEG Image"));
    EXPECT_EQ(shown.msdos, QStringLiteral("C:\\Pics\\Sunset.JPG"));
    EXPECT_EQ(shown.modified, QStringLiteral("Monday October 30, 2000 2:05:09 PM"));
    // The access time was set to 03:04:05, but only its date is shown, while the modified line
    // carries the time as well.
    EXPECT_EQ(shown.accessed, QStringLiteral("Tuesday January 2, 2001"));
    // The test sets no creation time, so it can check only that some value other than "Unknown" is
    // shown.
    EXPECT_FALSE(shown.created.isEmpty());
    EXPECT_NE(shown.created, QStringLiteral("Unknown"));
    EXPECT_TRUE(shown.readOnly);
    EXPECT_TRUE(shown.archive);
    EXPECT_FALSE(shown.hidden);
    // Copied while the dialog was open: the busy state must end before the modal wait begins, not
    // after it.
    EXPECT_FALSE(shown.busy);
    EXPECT_EQ(shown.caller, 7);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // The dialog is unloaded once it has been read.
    EXPECT_FALSE(forms::Form<frmImageInfo>::isLoaded());
}

TEST_F(ModuleIOFileInfoTest, WithoutBothPixelSizesOnlyTheBytesShow)
{
    makeFile(QStringLiteral("c/Pics/a.bmp"), QByteArray(2'500'000, 'x'));
    // Three ways to lack a usable size: no width, no height and both negative. One good number,
    // such as 480, is not enough to show the pixel part.
    for (const auto &size : {std::pair<qint16, qint16>{0, 480}, {640, 0}, {-1, -1}}) {
        // A new Shown for each round, so values from the round before cannot pass for a dialog
        // that was not read.
        Shown shown;
        readDialog(shown);
        ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\a.bmp"), 1, size.first, size.second, 0);
        EXPECT_EQ(shown.size, QStringLiteral("2,500,000 bytes"));
        EXPECT_EQ(shown.type, QStringLiteral("(This file type is not registered.)"));
    }
}

TEST_F(ModuleIOFileInfoTest, ANameWithALongExtensionLosesTheWholeExtension)
{
    makeFile(QStringLiteral("c/Pics/holiday.jpeg"), "x");
    Shown shown;
    readDialog(shown);
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\holiday.jpeg"), 1, 0, 0, 0);
    // Cutting a fixed four characters from "holiday.jpeg" would leave "holiday.", with the dot
    // still on it.
    EXPECT_EQ(shown.filename, QStringLiteral("holiday"));
    EXPECT_EQ(shown.frame, QStringLiteral("holiday.jpeg"));
}

TEST_F(ModuleIOFileInfoTest, ASoundShowsTheStockSoundPicture)
{
    // Four bytes are no playable sound; the extension alone makes the format and the picture.
    makeFile(QStringLiteral("c/Sounds/ding.wav"), "RIFF");
    Shown shown;
    readDialog(shown);
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Sounds\\ding.wav"), 1, 0, 0, 0);
    EXPECT_EQ(shown.caption, QStringLiteral("Sound Information"));
    EXPECT_EQ(shown.format, QStringLiteral("Windows Wave (.WAV)"));
    EXPECT_TRUE(shown.soundPicture);
}

// An icon file whose first image is a PNG claiming 16000 by 16000 pixels and whose second is
// a red 32 by 32 icon.
QByteArray iconWithAHugePngFirst()
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A real 2 by 2 PNG is written first, and only its claimed size is changed below, so the
        // data stays tiny.
        QImage(2, 2, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    // The header's width and height: what the PNG claims to be.
    for (const int at : {16, 20}) {
        // A PNG has 8 signature bytes, then the header chunk's length and type of 4 bytes each, so
        // width starts at 16 and height at 20. Both are big-endian: 16000 is 0x3E80 and becomes 00
        // 00 3E 80.
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = char(16000 >> 8);
        png[at + 3] = char(16000 & 0xFF);
    }
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray ico;
    {
        QBuffer buffer(&ico);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "ICO");
    }
    // Skips the 6-byte icon header and its single 16-byte directory entry, which leaves the image
    // data from byte 22 on.
    const QByteArray redImage = ico.mid(6 + 16);
    // Icon files store numbers with the low byte first, the reverse of the PNG header: le(32, 2)
    // gives 20 00.
    const auto le = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    // The images follow the header and two directory entries, so the first one starts at 6 + 32 =
    // 38.
    const quint32 first = 6 + 2 * 16;
    // The icon header: reserved 0, type 1 for an icon, and a count of 2 images.
    QByteArray file = le(0, 2) + le(1, 2) + le(2, 2);
    // The four zero bytes are width, height, colour count and a reserved byte; a zero width or
    // height means 256 in an icon entry. Planes, bit depth, data size and offset follow.
    file += QByteArray(4, '\0') + le(1, 2) + le(32, 2) + le(quint32(png.size()), 4) + le(first, 4);
    // Keeps the first 8 bytes of the entry Qt wrote, from width to bit depth, and replaces size
    // and offset, as this image now starts right behind the PNG.
    file += ico.mid(6, 8) + le(quint32(redImage.size()), 4) + le(first + quint32(png.size()), 4);
    // The images must be joined in this order, since the two offsets above were worked out for it.
    return file + png + redImage;
}

TEST_F(ModuleIOFileInfoTest, AnIconShowsThePictureTheViewerShows)
{
    makeFile(QStringLiteral("c/Pics/two.ico"), iconWithAHugePngFirst());
    // The viewer's own loader gives the reference picture, so the test holds the dialog to the
    // same choice between the two images.
    const rt::LoadedPicture viewed = rt::LoadPicture(QStringLiteral("C:\\Pics\\two.ico"));
    ASSERT_TRUE(viewed.ok()) << viewed.error.number;
    Shown shown;
    readDialog(shown);
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\two.ico"), 1, 0, 0, 0);
    EXPECT_EQ(shown.format, QStringLiteral("Windows Icon (.ICO)"));
    ASSERT_EQ(shown.picture.size(), QSize(32, 32));
    // QImage treats pictures of different formats as unequal, so both sides are brought to one
    // format first.
    EXPECT_EQ(shown.picture.convertToFormat(QImage::Format_ARGB32),
              viewed.picture.convertToFormat(QImage::Format_ARGB32));
    // The red centre shows that the second image was really drawn; two equally blank pictures
    // would pass the comparison above.
    EXPECT_EQ(shown.picture.pixel(16, 16), qRgb(255, 0, 0));
}

TEST_F(ModuleIOFileInfoTest, AMovieChangesTheCaption)
{
    makeFile(QStringLiteral("c/My.Movies/clip.mpg"), "x");
    Shown shown;
    readDialog(shown);
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\My.Movies\\clip.mpg"), 1, 0, 0, 0);
    EXPECT_EQ(shown.caption, QStringLiteral("Movie Information"));
    EXPECT_EQ(shown.format, QStringLiteral("Active Movie (.MPG)"));
}

TEST_F(ModuleIOFileInfoTest, TheAttributeBoxesDoNotKeepAnEarlierFilesTicks)
{
    makeFile(QStringLiteral("c/Pics/locked.bmp"), "x");
    makeFile(QStringLiteral("c/Pics/open.bmp"), "x");
    ASSERT_TRUE(win::SetFileAttributes(QStringLiteral("C:\\Pics\\locked.bmp"),
                                       win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(
        win::SetFileAttributes(QStringLiteral("C:\\Pics\\open.bmp"), win::FILE_ATTRIBUTE_NORMAL));
    // The editor must be loaded, or mode 1 would show the dialog modally at once. With it the
    // dialog stays loaded after the first call, so the second call fills the same check boxes
    // again.
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\locked.bmp"), 1, 0, 0, 1);
    ASSERT_TRUE(forms::Form<frmImageInfo>::get().CheckReadOnly->isChecked());
    // Stops the timer that the first call started, so it cannot fire between the two calls.
    editor.TimerPopup->setEnabled(false);

    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\open.bmp"), 1, 0, 0, 1);
    const frmImageInfo &dialog = forms::Form<frmImageInfo>::get();
    EXPECT_FALSE(dialog.CheckReadOnly->isChecked());
    EXPECT_FALSE(dialog.CheckArchive->isChecked());
    EXPECT_FALSE(dialog.CheckHidden->isChecked());
}

TEST_F(ModuleIOFileInfoTest, ModeOneLeavesTheDialogToTheEditorsPopupTimer)
{
    makeFile(QStringLiteral("c/Pics/a.bmp"), "x");
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\a.bmp"), 3, 0, 0,
                           ModuleIO::ShowInfoFromEditor);
    EXPECT_EQ(MainModule::PopupCode, 1);
    EXPECT_EQ(MainModule::FileInfoCaller, 3);
    EXPECT_TRUE(editor.TimerPopup->isRunning());
    ASSERT_TRUE(forms::Form<frmImageInfo>::isLoaded());
    // The dialog is already filled although it is not visible, so the timer has only to show it.
    EXPECT_EQ(forms::Form<frmImageInfo>::get().FrameComments->title(), QStringLiteral("a.bmp"));
    EXPECT_FALSE(forms::Form<frmImageInfo>::get().isVisible());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // The driver saw no window at all, neither the dialog nor a message box.
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(ModuleIOFileInfoTest, ModeTwoLeavesTheDialogToTheThumbnailBrowsersPopupTimer)
{
    makeFile(QStringLiteral("c/Pics/a.bmp"), "x");
    // Fetching the form loads it; the test after next leaves this out and gets the dialog at once.
    frmThumbnail &browser = forms::Form<frmThumbnail>::get();
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\a.bmp"), 1, 0, 0,
                           ModuleIO::ShowInfoFromThumbnails);
    EXPECT_EQ(MainModule::PopupCode, 2);
    EXPECT_TRUE(browser.TimerPopup->isRunning());
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(ModuleIOFileInfoTest, WithoutItsWindowADeferredDialogIsShownAtOnce)
{
    makeFile(QStringLiteral("c/Pics/a.bmp"), "x");
    Shown shown;
    // No thumbnail window is loaded here, so the call falls back to a modal dialog, which needs
    // this queued reader to close it.
    readDialog(shown);
    ModuleIO::ShowFileInfo(QStringLiteral("C:\\Pics\\a.bmp"), 1, 0, 0,
                           ModuleIO::ShowInfoFromThumbnails);
    // The mode is still stored in PopupCode, even though no timer takes part.
    EXPECT_EQ(MainModule::PopupCode, 2);
    EXPECT_EQ(shown.frame, QStringLiteral("a.bmp"));
}

#include "ModuleIOFileInfoTest.moc"
