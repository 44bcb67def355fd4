// The path editor: its folder lists, the Modify command and its refusals, OK and Cancel.

#include "FixkitTest.h"

#include "ModuleSlides.h"
#include "MsgBox.h"
#include "UtilityShow.h"
#include "UtilityStartup.h"
#include "frmEditPath.h"
#include "frmMain.h"

#include "Controls.h"
#include "Forms.h"
#include "Pointer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ModuleSlides;

class frmEditPathTest : public FixkitTest
{
protected:
    void SetUp() override
    {
        FixkitTest::SetUp();
        ASSERT_EQ(UtilityStartup::Main(), UtilityStartup::Outcome::Running);
    }

    void TearDown() override
    {
        forms::Form<frmEditPath>::unload();
        forms::Form<frmMain>::unload();
        FixkitTest::TearDown();
    }

    // The show of the moved pictures, opened as the main window opens it.
    void openMovedShow(const QString &soundFile = "C:\\Pics\\music.mid")
    {
        QStringList lines = showfiles::header30();
        lines[3] = showfiles::q(soundFile);
        lines << showfiles::slide("C:\\Pics\\a.jpg", "C:\\Pics\\s.wav", "C:\\Pics\\t.bmp")
              << showfiles::slide("c:\\PICS\\Sub\\b.jpg", "5")
              << showfiles::slide("C:\\Pics\\Sub\\c.jpg", "", "C:\\Tex\\u.bmp");
        driver().chooseFile(onC("Shows\\moved.pxs", showfiles::lines(lines)));
        forms::Form<frmMain>::get().CmdOpenSS->click();
    }

    frmEditPath &editor() { return forms::Form<frmEditPath>::get(); }

    // Selects entry `index` of a list as the user does, which makes it the area Modify works on.
    void choose(frmEditPath &e, forms::ListBox *list, int index, int area)
    {
        list->setListIndex(index);
        e.ActiveList = area;
    }
};

TEST_F(frmEditPathTest, ListsShowEachFolderOnce)
{
    openMovedShow();
    frmEditPath &e = editor();
    EXPECT_EQ(e.ListSlide->listCount(), 2);
    EXPECT_EQ(e.ListSlide->list(0), "C:\\Pics\\");
    EXPECT_EQ(e.ListSlide->list(1), "c:\\PICS\\Sub\\");
    EXPECT_EQ(e.ListTexture->listCount(), 2);
    EXPECT_EQ(e.ListSound->listCount(), 1);
    EXPECT_EQ(e.TextSound->text(), "C:\\Pics\\music.mid");
    EXPECT_EQ(e.ActiveList, frmEditPath::NoArea);
}

// A show whose pictures moved: the folder is changed once, in every kind of path, and the user
// is told how many paths changed; OK puts them into the show.
TEST_F(frmEditPathTest, ChangingAFolderRewritesEveryPathInIt)
{
    openMovedShow();
    frmEditPath &e = editor();
    choose(e, e.ListSlide, 0, frmEditPath::SlideArea);
    driver().input("D:\\Show");
    e.CmdModify_Click();
    EXPECT_EQ(driver().shown().last().kind, forms::ShownWindow::InputBox);
    EXPECT_EQ(driver().shown().last().defaultText, "C:\\Pics\\");
    EXPECT_EQ(driver().shown().last().helpContext, 450) << "the box's Help and F1";
    EXPECT_EQ(e.lblChanged->text(), "5 paths were changed.");
    EXPECT_EQ(e.ListSlide->list(0), "D:\\Show\\");
    EXPECT_EQ(e.ListSlide->list(1), "c:\\PICS\\Sub\\");
    EXPECT_EQ(e.ListSlide->listIndex(), -1);
    EXPECT_EQ(e.ListTexture->list(0), "D:\\Show\\");
    EXPECT_EQ(e.ListSound->list(0), "D:\\Show\\");
    // Nothing reaches the show before OK.
    EXPECT_EQ(SlideFile[0], "C:\\Pics\\a.jpg");

    e.CmdOK->click();
    EXPECT_FALSE(forms::Form<frmEditPath>::isLoaded());
    EXPECT_EQ(SlideFile[0], "D:\\Show\\a.jpg");
    EXPECT_EQ(SlideFile[1], "D:\\Show\\Sub\\b.jpg");
    EXPECT_EQ(SlideSound[0], "D:\\Show\\s.wav");
    EXPECT_EQ(SlideSound[1], "5");
    EXPECT_EQ(SlideTexture[0], "D:\\Show\\t.bmp");
    EXPECT_EQ(SlideTexture[2], "C:\\Tex\\u.bmp");
    EXPECT_EQ(Options.SoundFile, "C:\\Pics\\music.mid");
    EXPECT_EQ(forms::Form<frmMain>::get().lblFilePaths->text(), "Yes");
}

TEST_F(frmEditPathTest, ModifyRefusesWhatItCannotUse)
{
    openMovedShow();
    frmEditPath &e = editor();
    const QString select = "Select the path you would like to edit and then try again...";
    // Nothing had the focus yet.
    driver().answer(forms::vbOK);
    e.CmdModify_Click();
    EXPECT_EQ(driver().shown().last().text, select);

    const char *invalid = "The path that was specified contains one or more of the following "
                          "invalid characters:\r\n\r\n.. <  > \" = ; * , ? +\r\n\r\nEnter a "
                          "new path and then try again...";
    const struct
    {
        const char *answer;
        const char *message;
    } refused[] = {
        {"Pics\\New", "Unable to modify file path, you must specify the drive and/or folder..."},
        {"C:\\New..\\x", invalid},
        {"C:\\a+b", invalid},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.answer);
        choose(e, e.ListSlide, 0, frmEditPath::SlideArea);
        driver().input(QString::fromUtf8(c.answer));
        driver().answer(forms::vbOK);
        e.CmdModify_Click();
        EXPECT_EQ(driver().shown().last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(e.paths().slides[0], "C:\\Pics\\a.jpg");
    }
    // Cancel in the input box, or the same text, changes nothing silently.
    choose(e, e.ListSlide, 0, frmEditPath::SlideArea);
    driver().answer(forms::vbCancel);
    e.CmdModify_Click();
    driver().input("C:\\Pics\\");
    e.CmdModify_Click();
    EXPECT_EQ(e.lblChanged->text(), "");

    // After a change nothing is selected in that list.
    driver().input("E:\\");
    e.CmdModify_Click();
    driver().answer(forms::vbOK);
    e.CmdModify_Click();
    EXPECT_EQ(driver().shown().last().text, select);
}

// A folder changed into one that a list already shows is listed once, the entry the user
// chose in another list staying chosen.
TEST_F(frmEditPathTest, AFolderChangedIntoAListedOneIsListedOnce)
{
    openMovedShow();
    frmEditPath &e = editor();
    e.ListTexture->setListIndex(1);
    choose(e, e.ListSound, 0, frmEditPath::SoundArea);
    driver().input("c:\\tex");
    e.CmdModify_Click();
    EXPECT_EQ(e.ListTexture->listCount(), 1);
    EXPECT_EQ(e.ListTexture->list(0), "C:\\Tex\\");
    EXPECT_EQ(e.ListTexture->listIndex(), 0);
    EXPECT_EQ(e.ListSound->list(0), "c:\\tex\\");
    EXPECT_EQ(e.ListSlide->list(0), "c:\\tex\\");
    EXPECT_EQ(e.paths().textures[0], "c:\\tex\\t.bmp");

    // The chosen entry itself changed into a listed folder: it goes, and nothing is chosen.
    choose(e, e.ListTexture, 0, frmEditPath::TextureArea);
    driver().input("D:\\Sub");
    e.CmdModify_Click();
    choose(e, e.ListSlide, 1, frmEditPath::SlideArea);
    driver().input("D:\\Sub\\");
    e.CmdModify_Click();
    EXPECT_EQ(e.ListSlide->listCount(), 1);
    EXPECT_EQ(e.ListSlide->list(0), "D:\\Sub\\");
    EXPECT_EQ(e.ListSlide->listIndex(), -1);
}

// Cancel leaves the loaded show exactly as it was, whatever was changed in the window.
TEST_F(frmEditPathTest, CancelKeepsTheShow)
{
    openMovedShow();
    frmEditPath &e = editor();
    choose(e, e.ListTexture, 1, frmEditPath::TextureArea);
    driver().input("D:\\Tex");
    e.CmdModify_Click();
    EXPECT_EQ(e.paths().textures[2], "D:\\Tex\\u.bmp");
    e.TextSound->setText("C:\\other.mid");
    e.CmdCancel->click();
    EXPECT_EQ(SlideTexture[2], "C:\\Tex\\u.bmp");
    EXPECT_EQ(Options.SoundFile, "C:\\Pics\\music.mid");
    EXPECT_EQ(forms::Form<frmMain>::get().lblFilePaths->text(), "No");
}

TEST_F(frmEditPathTest, MainSoundFileIsEditedAsText)
{
    // Through the main window's button, modally, as the user opens it.
    openMovedShow(QString());
    driver().work<frmEditPath>([](frmEditPath &e) {
        EXPECT_FALSE(e.TextSound->isEnabled());
        e.CmdOK->click();
    });
    forms::Form<frmMain>::get().CmdEditSSPaths->click();
    EXPECT_EQ(Options.SoundFile, "");
    EXPECT_FALSE(forms::isBusy());

    openMovedShow();
    frmEditPath &e = editor();
    e.ActiveList = frmEditPath::SoundFileArea;
    driver().input("D:\\Music\\new.mid");
    e.CmdModify_Click();
    EXPECT_EQ(e.TextSound->text(), "D:\\Music\\new.mid");
    EXPECT_EQ(e.paths().slides[0], "C:\\Pics\\a.jpg");
    e.TextSound->setText("  D:\\Music\\typed.mid ");
    e.CmdOK->click();
    EXPECT_EQ(Options.SoundFile, "D:\\Music\\typed.mid");
}

// The lists, the sound file box and a double click choose what Modify works on.
TEST_F(frmEditPathTest, FocusChoosesTheArea)
{
    openMovedShow();
    frmEditPath &e = editor();
    e.show();
    QApplication::setActiveWindow(&e);
    e.ListSound->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(e.ActiveList, frmEditPath::SoundArea);
    e.TextSound->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(e.ActiveList, frmEditPath::SoundFileArea);
    e.CmdModify->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(e.ActiveList, frmEditPath::SoundFileArea);
}

// A keyboard user: the heading's access key moves into its list, the arrow keys choose a
// folder, and Modify's access key changes the folder chosen. The editor is opened by the main
// window's button and works as the modal window it is.
TEST_F(frmEditPathTest, KeysChooseAndModifyAFolder)
{
    openMovedShow();
    driver().work<frmEditPath>([this](frmEditPath &e) {
        QApplication::setActiveWindow(&e);
        QCoreApplication::processEvents();
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            QTest::keyClick(focus, key, modifiers);
        };
        press(Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(e.ActiveList, frmEditPath::SlideArea);
        press(Qt::Key_Down);
        EXPECT_EQ(e.ListSlide->listIndex(), 1);
        driver().input("D:\\Sub");
        // An access key clicks its button once the press has been shown.
        const qsizetype shown = driver().shown().size();
        press(Qt::Key_M, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver().shown().size() > shown; }));
        ASSERT_EQ(driver().shown().last().kind, forms::ShownWindow::InputBox);
        EXPECT_EQ(driver().shown().last().defaultText, "c:\\PICS\\Sub\\");
        EXPECT_EQ(e.lblChanged->text(), "2 paths were changed.");
        EXPECT_EQ(e.ListSlide->list(1), "D:\\Sub\\");
        press(Qt::Key_Return);
    });
    forms::Form<frmMain>::get().CmdEditSSPaths->click();
    EXPECT_FALSE(forms::Form<frmEditPath>::isLoaded());
    EXPECT_EQ(SlideFile[1], "D:\\Sub\\b.jpg");
}
