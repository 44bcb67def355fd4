/*
 * Checks deleting, the undo copy, shortcut targets and the animated GIF test against a C: drive
 * kept in a host folder. A test makes files with makeOnC, passes the Windows path it returns to
 * ModuleIO, then looks at the host files directly, so the result does not rest on the code being
 * tested. Settings, the current image and the last shell result travel through MainModule's
 * globals, which must be set before the call. Answers to the shell's questions are queued ahead
 * too.
 */
#include "KitFixture.h"

#include "ComObjects.h"
#include "Files.h"
#include "Fixtures.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleIODescriptions.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "ShellLink.h"
#include "ShortcutterTypeLib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace MainModule;

namespace {

// A description file starts with these two lines, followed by pairs of lines: a file name and its
// text. Dropping an entry must take both lines of its pair and leave the header.
const QByteArray descriptionHeader =
    "Pictavo Description File\r\n------------------------------\r\n";

class ModuleIOFilesTest : public KitTest
{
protected:
    QString makeOnC(const QString &relative, const QByteArray &contents = "picture")
    {
        // Takes a path with forward slashes, creates it on the host, and returns the same file as
        // a C: path with backslashes.
        makeFile(QStringLiteral("c/") + relative, contents);
        return QStringLiteral("C:\\") + QString(relative).replace(u'/', u'\\');
    }

    bool onC(const QString &relative) const { return QFileInfo::exists(hostC() + u'/' + relative); }

    bool inTrash(const QString &name) const
    {
        // The recycle bin is the desktop trash folder under the XDG data directory, where deleted
        // files keep their names.
        return QFileInfo::exists(hostXdg() + QStringLiteral("/data/Trash/files/") + name);
    }

    // Needed before any test that expects a shortcut to be read; the test that leaves it out gets
    // error 429.
    void registerShortcutter()
    {
        ASSERT_EQ(platform::com::registerServer(QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY)),
                  win::S_OK);
    }
};

// --- DeleteFileOrRecycle ----------------------------------------------------------------------

TEST_F(ModuleIOFilesTest, DeletesAsTheSettingsAsk)
{
    const struct
    {
        // The first three columns are the settings for the call; asked and trashed are what must
        // follow from them.
        bool recycle;
        bool confirm;
        bool oldNT;
        bool asked;
        bool trashed;
    } cases[] = {
        {false, false, false, false, false}, // directly, for good
        {false, true, false, true, false},   // the shell asks, then deletes for good
        {true, false, false, false, true},   // to the recycle bin without a question
        {true, true, false, true, true},
        {true, true, true, false, false}, // Windows NT 3.x: directly, whatever is set
    };
    int n = 0;
    for (const auto &c : cases) {
        // A new name for each case, so a file trashed by an earlier case cannot be taken for this
        // one.
        const QString name = QStringLiteral("case%1.jpg").arg(++n);
        const QString path = makeOnC(QStringLiteral("Pictures/") + name);
        UseRecycleBin = c.recycle;
        OldWindowsNT = c.oldNT;
        if (c.asked)
            driver().answer(forms::vbYes);
        // The driver's list grows over the whole loop, so the number of questions in this case is
        // the difference.
        const qsizetype shownBefore = driver().shown().size();
        ModuleIO::DeleteFileOrRecycle(path, c.confirm);
        EXPECT_FALSE(onC(QStringLiteral("Pictures/") + name)) << n;
        EXPECT_EQ(driver().shown().size() - shownBefore, c.asked ? 1 : 0) << n;
        EXPECT_EQ(inTrash(name), c.trashed) << n;
    }
}

TEST_F(ModuleIOFilesTest, AFileDeletedForGoodLosesItsDescriptionAndFirstFavourite)
{
    const QString path = makeOnC(QStringLiteral("Pictures/beach.jpg"));
    makeOnC(QStringLiteral("Pictures/!Description"),
            descriptionHeader + "beach.jpg\r\nThe beach\r\nhill.jpg\r\nThe hill\r\n");
    // Two slots name the same file, one in other letter case. Only slot 2, the first match, is
    // cleared, and slot 5 keeps its entry.
    FavoriteFiles[2] = QStringLiteral("c:\\pictures\\BEACH.JPG");
    FavoriteFiles[5] = QStringLiteral("C:\\Pictures\\beach.jpg");
    UseRecycleBin = false;
    ModuleIO::DeleteFileOrRecycle(path, false);
    EXPECT_FALSE(onC(QStringLiteral("Pictures/beach.jpg")));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pictures/!Description")),
              descriptionHeader + "hill.jpg\r\nThe hill\r\n");
    EXPECT_TRUE(FavoriteFiles[2].isEmpty());
    EXPECT_EQ(FavoriteFiles[5], QStringLiteral("C:\\Pictures\\beach.jpg"));
}

TEST_F(ModuleIOFilesTest, AnsweringNoKeepsTheFileWithItsDescriptionAndFavourite)
{
    const QString path = makeOnC(QStringLiteral("Pictures/beach.jpg"));
    const QByteArray descriptions = descriptionHeader + "beach.jpg\r\nThe beach\r\n";
    makeOnC(QStringLiteral("Pictures/!Description"), descriptions);
    FavoriteFiles[0] = path;
    UseRecycleBin = true;
    driver().answer(forms::vbNo);
    ModuleIO::DeleteFileOrRecycle(path, true);
    EXPECT_TRUE(onC(QStringLiteral("Pictures/beach.jpg")));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pictures/!Description")), descriptions);
    EXPECT_EQ(FavoriteFiles[0], path);
    // The shell's refusal stays readable in ApiResult, while file, description and favourite
    // remain as they were.
    EXPECT_EQ(ApiResult, qint32(win::ERROR_CANCELLED));
}

TEST_F(ModuleIOFilesTest, WhatTheSearchDoesNotFindIsLeftAlone)
{
    makeOnC(QStringLiteral("Pictures/a.jpg"));
    makeOnC(QStringLiteral("Pictures/b.jpg"));
    const QString hidden = makeOnC(QStringLiteral("Pictures/.hidden.jpg"));
    // This file does not exist, so its favourite must stay: the lists are cleaned up only for a
    // file that was found.
    FavoriteFiles[0] = QStringLiteral("C:\\Pictures\\gone.jpg");
    UseRecycleBin = false;
    // A pattern would find one file and delete every one it matches.
    ModuleIO::DeleteFileOrRecycle(QStringLiteral("C:\\Pictures\\*.jpg"), false);
    ModuleIO::DeleteFileOrRecycle(QStringLiteral("C:\\Pictures\\?.jpg"), false);
    ModuleIO::DeleteFileOrRecycle(QStringLiteral("C:\\Pictures\\gone.jpg"), false);
    ModuleIO::DeleteFileOrRecycle(hidden, false);
    ModuleIO::DeleteFileOrRecycle(QString(), false);
    EXPECT_TRUE(onC(QStringLiteral("Pictures/a.jpg")));
    EXPECT_TRUE(onC(QStringLiteral("Pictures/b.jpg")));
    EXPECT_TRUE(onC(QStringLiteral("Pictures/.hidden.jpg")));
    EXPECT_EQ(FavoriteFiles[0], QStringLiteral("C:\\Pictures\\gone.jpg"));
}

// --- SaveUndoCopy -----------------------------------------------------------------------------

TEST_F(ModuleIOFilesTest, TheUndoCopyIsTheImageAsItWas)
{
    EXPECT_EQ(ModuleIO::undoCopyPath(), QStringLiteral("C:\\TEMP\\~undo.tmp"));
    CurrentImageFile = makeOnC(QStringLiteral("Pictures/a.bmp"), "first");
    ModuleIO::SaveUndoCopy();
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/TEMP/~undo.tmp")), QByteArray("first"));
    // There is a single undo file, so the second image replaces the first.
    CurrentImageFile = makeOnC(QStringLiteral("Pictures/b.bmp"), "second");
    ModuleIO::SaveUndoCopy();
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/TEMP/~undo.tmp")), QByteArray("second"));
}

TEST_F(ModuleIOFilesTest, AReadOnlyImageLeavesAnUndoCopyTheNextEditCanReplace)
{
    CurrentImageFile = makeOnC(QStringLiteral("Pictures/locked.bmp"), "locked");
    ASSERT_TRUE(win::SetFileAttributes(CurrentImageFile, win::FILE_ATTRIBUTE_READONLY));
    ModuleIO::SaveUndoCopy();
    // A plain copy would take over the read-only attribute, and then the next SaveUndoCopy could
    // not overwrite the file.
    EXPECT_EQ(win::GetFileAttributes(ModuleIO::undoCopyPath()) & win::FILE_ATTRIBUTE_READONLY, 0u);
    CurrentImageFile = makeOnC(QStringLiteral("Pictures/next.bmp"), "next");
    ModuleIO::SaveUndoCopy();
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/TEMP/~undo.tmp")), QByteArray("next"));
}

TEST_F(ModuleIOFilesTest, AFailedCopyChangesNothing)
{
    CurrentImageFile = makeOnC(QStringLiteral("Pictures/a.bmp"), "kept");
    ModuleIO::SaveUndoCopy();
    // A missing file and an empty name both fail to copy; the earlier undo copy must not be
    // emptied or removed in the attempt.
    for (const QString &image : {QStringLiteral("C:\\Pictures\\missing.bmp"), QString()}) {
        CurrentImageFile = image;
        ModuleIO::SaveUndoCopy();
        EXPECT_EQ(readFile(hostC() + QStringLiteral("/TEMP/~undo.tmp")), QByteArray("kept"));
    }
}

// --- GetShortcutTarget ------------------------------------------------------------------------

TEST_F(ModuleIOFilesTest, TheTargetOfAShortcut)
{
    registerShortcutter();
    makeOnC(QStringLiteral("Desktop/windows.lnk"), windowsShortcut());
    rt::Error error;
    // The target is the path stored in the link; this test never creates that file.
    EXPECT_EQ(ModuleIO::GetShortcutTarget(QStringLiteral("C:\\Desktop\\windows.lnk"), &error),
              QStringLiteral("C:\\test\\a.txt"));
    EXPECT_FALSE(error.failed());

    // Blanks and a letter outside ASCII, in both the target and the link's own name, must survive
    // writing and reading.
    const QString picture = makeOnC(QStringLiteral("Pictures/Ferien am Meer/Straße.jpg"));
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    ASSERT_EQ(
        win::createInstance(Shortcutter::CLSID_cPTShellLink, Shortcutter::IID__cPTShellLink, link),
        win::S_OK);
    win::LONG created = 0;
    link->CreateShellLink(QStringLiteral("C:\\Desktop\\Straße.lnk"), picture, QString(), QString(),
                          QString(), 0, Shortcutter::SHOWNORMAL, created);
    // CreateShellLink reports success as -1 and not as 1.
    ASSERT_EQ(created, -1);
    EXPECT_EQ(ModuleIO::GetShortcutTarget(QStringLiteral("C:\\Desktop\\Straße.lnk"), &error),
              picture);
    EXPECT_FALSE(error.failed());
}

TEST_F(ModuleIOFilesTest, AShortcutToSomethingThatIsNotAFileHasAnEmptyTarget)
{
    registerShortcutter();
    platform::shelllink::LinkData computer;
    // The link holds only an item list for My Computer and no file path, so the empty result is a
    // valid answer and no error.
    computer.idList = {platform::shelllink::myComputerItem()};
    makeOnC(QStringLiteral("Desktop/My Computer.lnk"), platform::shelllink::serialize(computer));
    rt::Error error;
    EXPECT_EQ(ModuleIO::GetShortcutTarget(QStringLiteral("C:\\Desktop\\My Computer.lnk"), &error),
              QString());
    EXPECT_FALSE(error.failed());
}

TEST_F(ModuleIOFilesTest, WhatIsNotAShortcutIsReportedToTheCaller)
{
    registerShortcutter();
    makeOnC(QStringLiteral("Desktop/picture.lnk"), "GIF89a");
    // The first 100 bytes of a good shortcut: the file begins correctly but ends too early.
    makeOnC(QStringLiteral("Desktop/cut.lnk"), windowsShortcut().left(100));
    for (const char *path :
         {"C:\\Desktop\\picture.lnk", "C:\\Desktop\\cut.lnk", "C:\\Desktop\\missing.lnk"}) {
        // A new error for each path, so a number left by the path before cannot satisfy the check.
        rt::Error error;
        EXPECT_EQ(ModuleIO::GetShortcutTarget(QString::fromUtf8(path), &error), QString()) << path;
        EXPECT_EQ(error.number, rt::errInvalidProcedureCall) << path;
    }
}

TEST_F(ModuleIOFilesTest, AClassThatCannotBeCreatedIsReportedToo)
{
    // The shortcut itself is good; the call fails because registerShortcutter was not run, so the
    // class cannot be created.
    makeOnC(QStringLiteral("Desktop/windows.lnk"), windowsShortcut());
    rt::Error error;
    EXPECT_EQ(ModuleIO::GetShortcutTarget(QStringLiteral("C:\\Desktop\\windows.lnk"), &error),
              QString());
    EXPECT_EQ(error.number, 429);
}

// --- IsAnimatedGif ----------------------------------------------------------------------------

TEST_F(ModuleIOFilesTest, AnimatedGifs)
{
    // The text becomes a byte array only up to its zero byte, so the file holds 7 bytes, one more
    // than the 6-byte signature.
    makeOnC(QStringLiteral("a89.gif"), "GIF89a\x01\x00");
    makeOnC(QStringLiteral("lower.GIF"), "gif89a\x01\x00");
    makeOnC(QStringLiteral("a87.gif"), "GIF87a\x01\x00");
    // Shorter than the signature, so there is nothing complete to compare.
    makeOnC(QStringLiteral("short.gif"), "GIF8");
    makeOnC(QStringLiteral("named.jpg"), "GIF89a\x01\x00");
    makeOnC(QStringLiteral("named.gifx"), "GIF89a\x01\x00");
    // Opening a pipe that has no writer would block for good, so it has to be turned down before
    // any attempt to read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(hostC() + QStringLiteral("/pipe.gif")).constData(), 0600),
              0);
    const struct
    {
        const char *path;
        bool animate;
        bool result;
    } cases[] = {
        {"C:\\a89.gif", true, true},      {"C:\\A89.GIF", true, true},
        {"C:\\lower.GIF", true, true},    {"C:\\a89.gif", false, false},
        {"C:\\a87.gif", true, false},     {"C:\\short.gif", true, false},
        {"C:\\named.jpg", true, false},   {"C:\\named.gifx", true, false},
        {"C:\\missing.gif", true, false}, {"C:\\pipe.gif", true, false},
    };
    for (const auto &c : cases) {
        // With the setting off even a real GIF89a file must give false, as the a89.gif row with
        // false shows.
        AnimateGIF89 = c.animate;
        EXPECT_EQ(ModuleIO::IsAnimatedGif(QString::fromUtf8(c.path)), c.result) << c.path;
    }
}

} // namespace
