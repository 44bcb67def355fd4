/*
 * Checks the small chooser that asks whether thumbnails come from the source files or from the
 * slide list, first alone and then behind the slide editor's button. The first test passes counts
 * to frmThumbSlide::ask and compares the returned number with the way the dialog was left. The
 * second starts with both lists empty, adds pictures, cancels once and then picks the slides; its
 * steps build on one another and must keep their order.
 */
#include "SlideEditorCommandsFixture.h"

#include "FileListBox.h"
#include "MainModuleThumbnails.h"
#include "frmThumbSlide.h"
#include "frmThumbnail.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The counts show on the buttons' rows; an empty list's button is off and the focus starts on
// the other; every way out but the two buttons answers 0.
TEST_F(SlideEditorCommandsTest, TheThumbnailListChooserAnswers)
{
    // The first two rows leave one list empty to test the disabled button and the messages. The
    // last two fill both, so that 0 comes from the way out and not from a lack of choice.
    const struct
    {
        int sources;
        int slides;
        const char *press; // "source", "view", "cancel", "close"
        int answer;
    } rows[] = {{1200, 0, "source", 1}, {0, 3, "view", 2}, {2, 2, "cancel", 0}, {2, 2, "close", 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.press);
        // Capturing row by reference is fine because the work runs inside ask() below, within the
        // same pass of the loop.
        driver().work<frmThumbSlide>([&row](frmThumbSlide &d) {
            EXPECT_EQ(d.windowTitle(), "Thumbnail Browser - [Select File List]");
            EXPECT_EQ(d.CmdSourceFiles->isEnabled(), row.sources > 0);
            EXPECT_EQ(d.CmdViewList->isEnabled(), row.slides > 0);
            if (row.sources == 1200) {
                EXPECT_EQ(d.lblSourceMsg->text(), "1,200 files.");
                EXPECT_EQ(d.lblViewMsg->text(), "No slides in current show...");
                EXPECT_EQ(d.focusWidget(), d.CmdSourceFiles);
            }
            if (row.slides == 3) {
                EXPECT_EQ(d.lblViewMsg->text(), "3 slides.");
            }
            const QString press = QString::fromLatin1(row.press);
            if (press == "source")
                d.CmdSourceFiles->click();
            else if (press == "view")
                d.CmdViewList->click();
            else if (press == "cancel")
                d.CmdCancel->click();
            else
                d.close();
        });
        EXPECT_EQ(frmThumbSlide::ask(row.sources, row.slides), row.answer);
    }
}

// The editor's Thumbnails button: both lists empty gives its message; the View List chosen
// selects every slide before the browser opens; Cancel changes no selection.
TEST_F(SlideEditorCommandsTest, TheThumbnailsButtonAsksWhichList)
{
    SlideLoadFrm &e = withShow(Show, {});
    // The folder has no matching pictures yet and the show has no slides, which is the case that
    // brings up the message.
    e.File1->setPath(QStringLiteral("C:\\Shows"));
    e.File1->setPattern(QStringLiteral("*.jpg"));
    driver().answer(forms::vbOK);
    e.CmdThumbnails_Click();
    EXPECT_EQ(shownText(), "There are no source files in the selected directory and/or slides in "
                           "the View List, unable to show thumbnails...");

    for (const char *name : {"a.jpg", "b.jpg"}) {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Real images are saved here because the browser will open them; Qt picks the format from
        // the file extension.
        ASSERT_TRUE(picture.save(makeFile(QStringLiteral("c/Shows/") + QLatin1String(name))));
    }
    // Fills the show with two slides; the reference e from the first call stays in use for the
    // editor.
    withShow(Show, {"a.jpg", "b.jpg"});
    driver().work<frmThumbSlide>([](frmThumbSlide &d) { d.CmdCancel->click(); });
    e.CmdThumbnails_Click();
    EXPECT_TRUE(e.ListView->selectedItems().isEmpty());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    driver().work<frmThumbSlide>([](frmThumbSlide &d) { d.CmdViewList->click(); });
    e.CmdThumbnails_Click();
    EXPECT_EQ(e.ListView->selectedItems().size(), 2);
    EXPECT_TRUE(forms::Form<frmThumbnail>::isLoaded());
    EXPECT_EQ(MainModule::ThumbFileCount, 2);
    // The browser is still loaded after the click, so the test closes it itself.
    forms::Form<frmThumbnail>::unload();
}
