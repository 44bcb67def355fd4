/*
 * Runs the main form's menu commands for wallpaper, screen saver, the About box and help as a user
 * would, and checks the messages, the system settings and the current folder afterwards. open()
 * writes the favorites, loads them and shows the form; a test then queues answers or dialog work
 * on driver() and calls a click handler. The answers are used up in the order of the boxes, so
 * each queue has to match the exact run of questions the command asks.
 */
#include "LauncherFixture.h"

#include "AboutFrm.h"
#include "Controls.h"
#include "Forms.h"
#include "LaunchRecorder.h"
#include "MainModuleSaver.h"
#include "MenuArray.h"
#include "PictureBox.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeFiles.h"
#include "SystemInfo.h"
#include "TabControl.h"
#include "frmMain.h"

#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QTest>

using namespace LauncherModule;

namespace {

class WallpaperSaverCommandsTest : public LauncherTest
{
protected:
    // The lines given become the [Viewer] section, and a FavoriteFile1 or FavoriteShow1 among them
    // is the entry the Set commands then act on. Settings are loaded before the form is fetched,
    // so that it finds the favorites when it is built.
    frmMain &open(const QStringList &viewer)
    {
        writeSettings(QStringList{QStringLiteral("[Viewer]")} + viewer);
        LoadLauncherSettings();
        frmMain &w = forms::Form<frmMain>::get();
        w.show();
        return w;
    }

    static QString wallpaper()
    {
        QString path;
        win::SystemParametersInfo(win::SPI_GETDESKWALLPAPER, 0, path, 0);
        return path;
    }

    // Collects the texts of message boxes only, leaving out other windows, so that an index counts
    // boxes. The list covers the whole test so far, not just the last command.
    QStringList boxes()
    {
        QStringList texts;
        for (const forms::ShownWindow &shown : driver().shown())
            if (shown.kind == forms::ShownWindow::MessageBox)
                texts << shown.text;
        return texts;
    }
};

TEST_F(WallpaperSaverCommandsTest, SetWallpaperAlwaysWritesTheSuitesBitmap)
{
    // An uneven size, so that the bitmap checked below can be recognised as made from this
    // picture.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_FALSE(rt::SavePicture(picture, QStringLiteral("C:\\pic.bmp")).failed());
    frmMain &w = open({QStringLiteral("FavoriteFile1=C:\\pic.bmp")});
    // Rotation has to be on for the command to ask its second question, whether to stop rotating.
    Wallpaper.on = true;

    driver().answer(forms::vbNo); // not this file
    w.mnuWallpaperSet_Click();
    EXPECT_EQ(wallpaper(), QString());

    // One answer for each box: yes to the file, no to stopping the rotation. The refusal above was
    // box 0, so these two are boxes 1 and 2.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbNo); // keep rotating
    w.mnuWallpaperSet_Click();
    const QString bitmap = QStringLiteral("C:\\WINDOWS\\Pictavo Wallpaper.BMP");
    EXPECT_EQ(wallpaper(), bitmap);
    // The wallpaper setting names this copy in the Windows folder, not C:\pic.bmp itself, so the
    // picture has to have been converted and written there.
    const QImage written(hostC() + QStringLiteral("/WINDOWS/Pictavo Wallpaper.BMP"));
    EXPECT_EQ(written.size(), QSize(7, 5));
    EXPECT_TRUE(Wallpaper.on);
    EXPECT_EQ(boxes().at(1),
              QStringLiteral("Set your wallpaper to the following file?\r\n\r\nC:\\pic.bmp"));
    EXPECT_EQ(boxes().at(2), QStringLiteral("Do you want to stop rotating wallpaper files?"));

    driver().answer(forms::vbYes);
    driver().answer(forms::vbYes);
    w.mnuWallpaperSet_Click();
    EXPECT_FALSE(Wallpaper.on);

    // Wallpaper None asks with the path, then clears it.
    driver().answer(forms::vbYes);
    w.mnuWallpaperClear_Click();
    EXPECT_EQ(boxes().last(), QStringLiteral("Stop showing the following desktop wallpaper "
                                             "file?\r\n\r\n") +
                                  bitmap);
    EXPECT_EQ(wallpaper(), QString());
    // With no wallpaper left the same command only informs, so it takes a single OK.
    driver().answer(forms::vbOK);
    w.mnuWallpaperClear_Click();
    EXPECT_EQ(boxes().last(),
              QStringLiteral("Nothing to clear, desktop wallpaper is currently not in use..."));
}

TEST_F(WallpaperSaverCommandsTest, APictureThatCannotBeLoadedChangesNothing)
{
    // The file exists but holds no image, so the failure comes from decoding it, after the user
    // has already agreed to the question.
    makeC(QStringLiteral("broken.jpg"), "not a picture");
    frmMain &w = open({QStringLiteral("FavoriteFile1=C:\\broken.jpg")});
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);
    w.mnuWallpaperSet_Click();
    EXPECT_TRUE(boxes().last().startsWith(
        QStringLiteral("Could not open the selected file, unable to set wallpaper.\r\n\r\n")));
    EXPECT_EQ(driver().shown().last().icon, forms::vbExclamation);
    EXPECT_EQ(wallpaper(), QString());
    // Loading comes before writing, so a failure leaves no bitmap behind.
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/WINDOWS/Pictavo Wallpaper.BMP")));
}

TEST_F(WallpaperSaverCommandsTest, SetScreenSaverMakesTheShowTheSuitesScreenSaver)
{
    makeC(QStringLiteral("WINDOWS/SYSTEM/Pictavo Screen Saver.SCR"));
    frmMain &w = open({QStringLiteral("FavoriteShow1=C:\\Shows\\trip.pxs")});
    // The command works on the list of the current tab, so the shows tab must be in front for
    // FavoriteShow1 to be taken.
    w.SSTab1->setTab(frmMain::FavoriteShowsTab);
    Saver.on = true;
    driver().answer(forms::vbYes);
    driver().answer(forms::vbYes); // stop rotating
    w.mnuSetSaver_Click();
    EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                             QStringLiteral("CurrentSaver")),
              QStringLiteral("C:\\Shows\\trip.pxs"));
    EXPECT_EQ(MainModule::GetScreenSaverName(), QStringLiteral("Pictavo Screen Saver"));
    EXPECT_FALSE(Saver.on);

    // None names the current one, then switches the screen saver off.
    driver().answer(forms::vbYes);
    // Clearing removes the name and also turns the saver off; the second click below then finds
    // nothing active and only says so.
    w.mnuNone_Click();
    EXPECT_EQ(boxes().last(), QStringLiteral("Stop showing the following screen saver?\r\n\r\n"
                                             "\"Pictavo Screen Saver\""));
    EXPECT_EQ(MainModule::GetScreenSaverName(), QString());
    EXPECT_FALSE(MainModule::IsScreenSaverActive());
    driver().answer(forms::vbOK);
    w.mnuNone_Click();
    EXPECT_EQ(boxes().last(),
              QStringLiteral("A screen saver is currently not active on this computer..."));
}

TEST_F(WallpaperSaverCommandsTest, NothingPickedSaysSo)
{
    // Without favorites neither command has a file, so each shows its hint and stops, and the
    // boxes appear in the order of the two calls.
    frmMain &w = open({});
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    w.mnuSetSaver_Click();
    w.mnuWallpaperSet_Click();
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Select the slide show file that you would like "
                                                   "to make your current screen saver and then "
                                                   "try again..."),
                                    QStringLiteral("Select the file to set as your wallpaper and "
                                                   "then try again...")}));
}

TEST_F(WallpaperSaverCommandsTest, AboutBoxShowsTheVersionAndAnyWayOutClosesIt)
{
    EXPECT_EQ(AboutFrm::versionText(3, 1, 82), QStringLiteral("3.1.82 - November 2000"));
    frmMain &w = open({});
    // Each entry runs while the box is open and must close it itself: Escape, Return, a click on a
    // label and a click on the bare form. The first also checks the texts, which can only be read
    // during that time.
    const std::function<void(AboutFrm &)> ways[] = {
        [](AboutFrm &box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("About Pictavo Launcher"));
            EXPECT_EQ(box.lblVersionMsg->text(), QStringLiteral("Pictavo Launcher"));
            EXPECT_EQ(box.lblVersionMsg2->text(), QStringLiteral("Launcher Version:"));
            EXPECT_EQ(box.lblVersion->text(),
                      AboutFrm::versionText(rt::App().Major, rt::App().Minor, rt::App().Revision));
            EXPECT_EQ(box.lblVersion->toolTip(), box.lblVersion->text());
            QTest::keyClick(&box, Qt::Key_Escape);
        },
        [](AboutFrm &box) { QTest::keyClick(&box, Qt::Key_Return); },
        [](AboutFrm &box) { QTest::mouseClick(box.lblVersion, Qt::LeftButton); },
        [](AboutFrm &box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5)); },
    };
    for (const auto &way : ways) {
        driver().work<AboutFrm>(way);
        w.mnuAbout_Click();
        // The click returns after the box has closed, and a form that was merely hidden would
        // still count as loaded.
        EXPECT_FALSE(forms::Form<AboutFrm>::isLoaded());
    }
}

// The start, the About box and help find their files beside the program, yet leave the current
// folder where it was, so that a folder dialog without a chosen folder opens among the user's
// folders.
TEST_F(WallpaperSaverCommandsTest, TheStartTheAboutBoxAndHelpLeaveTheCurrentFolder)
{
    makeC(QStringLiteral("Pictavo/help/Traydock/index.html"), "<html></html>");
    makeC(QStringLiteral("Pictavo/help/Traydock/10.html"), "<html></html>");
    QDir().mkpath(hostC() + QStringLiteral("/Pictures"));
    LaunchRecorder launches;
    // Set to a folder other than the program's, so that a command which moves there and does not
    // come back is noticed.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());

    frmMain &w = open({});
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));

    // While the box is open the current folder is the program's; it is put back when the box
    // closes, as the check after the click shows.
    driver().work<AboutFrm>(
        [](AboutFrm &) { EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictavo")); });
    w.mnuAbout_Click();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));

    w.mnuHelpSearch_Click();
    EXPECT_EQ(launches.starts().size(), 1)
        << "the topic, and no second page for the search of a help file already open";
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
}

} // namespace
