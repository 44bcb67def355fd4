// The file-name listing window: its options, the listing file and the viewer it starts.

#include "FixkitTest.h"

#include "MainModule.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "UtilityModule.h"
#include "UtilityShow.h"
#include "UtilityStartup.h"
#include "frmMain.h"
#include "frmSelectView.h"

#include "Application.h"
#include "Forms.h"
#include "SignalRows.h"
#include "TitleButtons.h"
#include "Twips.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace UtilityModule;

class frmSelectViewTest : public FixkitTest
{
protected:
    void SetUp() override
    {
        FixkitTest::SetUp();
        UtilityShow::ReadShowForEdit(show("Shows\\l.pxs", {{"a.jpg"}, {"b.jpg", "", "t.bmp"}}));
        ModuleSlides::SlideCount = 2;
    }

    void TearDown() override
    {
        forms::Form<frmSelectView>::unload();
        FixkitTest::TearDown();
    }

    frmSelectView &window() { return forms::Form<frmSelectView>::get(); }
    QString listingHost() const { return hostApp() + "/Fixkit.tmp"; }
};

// OK writes the listing as a file and hands that file to the text editor as one argument.
TEST_F(frmSelectViewTest, OkWritesTheListingAndOpensIt)
{
    LaunchRecorder launches;
    plainTextEditor("text-editor %F");
    frmSelectView &w = window();
    EXPECT_EQ(frmSelectView::listingPath(), MainModule::AppPath + "Fixkit.tmp");
    w.CheckSound->setChecked(false);
    w.CheckPlayList->setChecked(false);
    w.CheckSlideNumbers->setChecked(true);
    w.OptionNotepad->setChecked(true);
    w.CmdOK->click();

    EXPECT_FALSE(forms::Form<frmSelectView>::isLoaded());
    EXPECT_EQ(readFile(listingHost()),
              "\r\n\t*** Slide Show Image and/or Movie Files\r\n\r\n(1) C:\\Shows\\a.jpg\r\n(2) "
              "C:\\Shows\\b.jpg\r\n\r\n\t*** Slide Show Background Textures\r\n\r\n(2) "
              "C:\\Shows\\t.bmp\r\n");
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().program, "text-editor");
    EXPECT_EQ(launches.last().arguments, QStringList({listingHost()}));
    EXPECT_FALSE(chkSound || chkPlayList);
    EXPECT_TRUE(SlideNumbers && UseNotepad);

    // The next time the window opens with those choices, and a second listing replaces the
    // first.
    frmSelectView &again = window();
    EXPECT_TRUE(again.OptionNotepad->isChecked());
    EXPECT_FALSE(again.CheckSound->isChecked());
    again.CheckSlideNumbers->setChecked(false);
    again.CheckTexture->setChecked(false);
    again.CmdOK->click();
    EXPECT_EQ(readFile(listingHost()), "\r\n\t*** Slide Show Image and/or Movie Files\r\n\r\n"
                                       "C:\\Shows\\a.jpg\r\nC:\\Shows\\b.jpg\r\n");
}

TEST_F(frmSelectViewTest, OkNeedsASectionAndEscapeSetsTheDefaults)
{
    chkSlide = chkTexture = chkSound = chkPlayList = false;
    frmSelectView &w = window();
    EXPECT_FALSE(w.CmdOK->isEnabled());
    w.CheckTexture->setChecked(true);
    EXPECT_TRUE(w.CmdOK->isEnabled());

    w.OptionNotepad->setChecked(true);
    w.CheckSlideNumbers->setChecked(true);
    w.reject();
    EXPECT_TRUE(forms::Form<frmSelectView>::isLoaded());
    EXPECT_TRUE(w.CheckSlide->isChecked() && w.CheckSound->isChecked() &&
                w.CheckPlayList->isChecked());
    EXPECT_TRUE(w.OptionWordpad->isChecked());
    EXPECT_FALSE(w.CheckSlideNumbers->isChecked());
    // Nothing is stored until OK.
    EXPECT_FALSE(chkSlide);

    w.CmdCancel->click();
    EXPECT_FALSE(forms::Form<frmSelectView>::isLoaded());
    EXPECT_FALSE(chkSlide);
    EXPECT_FALSE(QFile::exists(listingHost()));
}

// A listing that cannot be written is reported and nothing is opened: the viewer would show an
// earlier listing as if it were this show's.
TEST_F(frmSelectViewTest, UnwritableListingOpensNothing)
{
    LaunchRecorder launches;
    makeFile("c/Pictavo/Fixkit.tmp", "an older show's listing");
    QFile::setPermissions(listingHost(), QFile::ReadOwner);
    frmSelectView &w = window();
    driver().answer(forms::vbOK);
    w.CmdOK->click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        "Unable to create temporary file to hold slide show filenames.\r\n\r\n"));
    EXPECT_EQ(driver().shown().last().icon, forms::vbExclamation);
    EXPECT_TRUE(launches.starts().isEmpty());
    EXPECT_EQ(readFile(listingHost()), "an older show's listing");
}

TEST_F(frmSelectViewTest, ViewerThatCannotStartKeepsTheWindowOpen)
{
    LaunchRecorder launches;
    launches.failWith(win::ERROR_FILE_NOT_FOUND);
    frmSelectView &w = window();
    w.OptionNotepad->setChecked(true);
    driver().answer(forms::vbOK);
    w.CmdOK->click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        "Unable to start NOTEPAD.EXE to display the filenames.\r\n\r\n"));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    EXPECT_TRUE(forms::Form<frmSelectView>::isLoaded());
    EXPECT_FALSE(UseNotepad);
}

// The close box (and the window manager's close) unloads the window as Cancel does, with the
// choices as they were before it opened: it is not the Escape of the window, whose Defaults would
// be reset, and a later OK would store them.
TEST_F(frmSelectViewTest, TheCloseBoxClosesTheWindowWithTheChoicesAsTheyWere)
{
    LaunchRecorder launches;
    chkSound = false;
    UseNotepad = true;
    SlideNumbers = true;
    bool reset = false;
    driver().work<frmSelectView>([&reset](frmSelectView &w) {
        w.CheckPlayList->setChecked(false); // typed, never confirmed
        forms::closeByTheCloseBox(w);
        reset = w.CheckSound->isChecked() || !w.CheckSlideNumbers->isChecked();
    });
    EXPECT_EQ(forms::Form<frmSelectView>::showModal(), QDialog::Rejected);
    EXPECT_FALSE(reset) << "the close box pressed Defaults";
    EXPECT_FALSE(forms::Form<frmSelectView>::isLoaded());
    EXPECT_TRUE(chkSlide && chkTexture && chkPlayList);
    EXPECT_FALSE(chkSound);
    EXPECT_TRUE(UseNotepad && SlideNumbers);
    EXPECT_FALSE(QFile::exists(listingHost()));
    EXPECT_TRUE(launches.starts().isEmpty());

    frmSelectView &again = window();
    EXPECT_FALSE(again.CheckSound->isChecked());
    EXPECT_TRUE(again.CheckPlayList->isChecked());
    EXPECT_TRUE(again.OptionNotepad->isChecked());
    EXPECT_TRUE(again.CheckSlideNumbers->isChecked());
}

// The utility with the window up ends on one signal, as the session's end sends it: the window
// goes as its close box closes it, then the main window's close stores its place and the choices
// as they were (not the defaults), and the program ends with exit code 0. In a process of its
// own (SignalRows.h).
TEST_F(frmSelectViewTest, OneSignalWithTheWindowUpEndsTheUtilityAndStoresItsClose)
{
    if (signalrows::row() == "TERM") {
        forms::detail::endOnTerminationSignals();
        UtilityStartup::Main();
        frmMain &main = *forms::Form<frmMain>::find();
        main.move(140, 110);
        const QByteArray placeKey =
            "UtilWinPosX=" + QByteArray::number(forms::twipsGeometry(main).left()) + "\r\n";
        chkSound = false;
        UseNotepad = true;
        driver().work<frmSelectView>([](frmSelectView &w) {
            w.CheckSlideNumbers->setChecked(true);
            QTimer::singleShot(0, &w, [] { std::raise(SIGTERM); });
            w.exec();
        });
        QTimer::singleShot(0, &main, [&main] { main.CmdFilenames_Click(); });
        QObject failSafe;
        QTimer::singleShot(10'000, &failSafe, [] { forms::endProgram(3); });
        const int code = forms::runProgram();
        const QByteArray stored = readFile(hostC() + QStringLiteral("/Suite/PICTAVO.INI"));
        const bool choices =
            stored.contains("chkSound=False") && stored.contains("chkPlayList=True") &&
            stored.contains("UseNotepad=True") && stored.contains("SlideNumbers=False");
        const bool place = stored.contains(placeKey);
        std::printf("%s\nexpected %s\n", stored.constData(), placeKey.constData());
        std::exit(code != 0 ? 10 : !choices ? 11 : !place ? 12 : 0);
    }
    const signalrows::Ended ended = signalrows::runRow("TERM");
    EXPECT_TRUE(ended.normally(0)) << "exit " << ended.code << "\n" << ended.output;
}
