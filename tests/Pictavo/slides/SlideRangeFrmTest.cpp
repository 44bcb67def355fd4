/*
 * Works the range dialog through its list and buttons, in the texture mode, the sound mode and as
 * the editor's two selection commands. The dialog is told what to list and where to get its
 * texture or sound by an Opener, and its results are read from SlideTexture and SlideSound or from
 * the editor's lists. Since showFor() returns only when the dialog has ended, the code that works
 * it is queued on the driver first, and that code must also close it.
 */
#include "SlideEditorCommandsFixture.h"

#include "FileListBox.h"
#include "SlideRangeFrm.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace ModuleSlides;

namespace {

// Gives the marked rows as text, counted from 0, so a whole selection can be compared in one go,
// for example as "3 4 5 6 7".
QStringList marked(const SlideRangeFrm &r)
{
    QStringList rows;
    const std::vector<bool> marks = r.marks();
    for (size_t n = 0; n < marks.size(); ++n)
        if (marks[n])
            rows << QString::number(n);
    return rows;
}

QStringList names(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("p%1.jpg").arg(i);
    return list;
}

} // namespace

// Builds on the editor's fixture, which supplies the show arrays and the driver. showOver() is for
// tests that need just the dialog, without an editor behind it.
class SlideRangeFrmTest : public SlideEditorCommandsTest
{
protected:
    // Shows the dialog in the texture mode over `n` slides and works it.
    template <class F> void showOver(int n, F work)
    {
        SlideRangeFrm::Opener opener;
        opener.caption = SlideRangeFrm::TextureCaption;
        opener.entries = names(n);
        opener.texture = [] { return QStringLiteral("C:\\t.bmp"); };
        // Has to come before showFor(), which blocks until this work has closed the dialog.
        driver().work<SlideRangeFrm>(work);
        SlideRangeFrm::showFor(opener);
    }
};

// START and END mark exactly the range between them; an END before the START marks nothing;
// START never pressed runs from the first entry.
TEST_F(SlideRangeFrmTest, StartAndEndMarkTheRange)
{
    // With 3 and 7 both ends are included. With 5 and 2 the result is empty, not the range turned
    // round. In the last row START is left alone, so the range begins at entry 0 and gives 0 1 2.
    const struct
    {
        int start; // -2: START not pressed
        int end;
        const char *marks;
    } rows[] = {{3, 7, "3 4 5 6 7"}, {5, 2, ""}, {-2, 2, "0 1 2"}};
    for (const auto &row : rows) {
        showOver(10, [&row](SlideRangeFrm &r) {
            EXPECT_EQ(marked(r), QStringList{"0"}); // the first entry when it opens
            if (row.start >= 0) {
                r.List1->setCurrentRow(row.start);
                r.CmdStart->click();
            }
            r.List1->setCurrentRow(row.end);
            r.CmdEnd->click();
            EXPECT_EQ(marked(r).join(u' '), row.marks) << row.start << "-" << row.end;
            // END leaves the current row where the user put it, even when nothing was marked.
            EXPECT_EQ(r.List1->currentRow(), row.end);
            r.CmdCancel->click();
        });
    }
}

TEST_F(SlideRangeFrmTest, InvertAndNone)
{
    // Entry 0 is marked on opening, so adding entry 2 gives 0 and 2. Inverting the four entries
    // gives 1 and 3, and inverting again restores 0 and 2.
    showOver(4, [this](SlideRangeFrm &r) {
        r.List1->item(2)->setSelected(true);
        r.CmdInverse->click();
        EXPECT_EQ(marked(r).join(u' '), "1 3");
        r.CmdInverse->click();
        EXPECT_EQ(marked(r).join(u' '), "0 2");
        r.CmdNone->click();
        EXPECT_TRUE(marked(r).isEmpty());
        driver().answer(forms::vbOK);
        // With nothing left marked, a second press raises a message, for which the answer was
        // queued, and the dialog stays open.
        r.CmdNone->click();
        EXPECT_TRUE(r.isVisible());
        r.CmdCancel->click();
    });
    EXPECT_EQ(driver().shown().last().text, "There are no selected items to de-select...");
}

// The texture mode gives every marked slide the texture; Cancel and the close box change
// nothing.
TEST_F(SlideRangeFrmTest, TextureModeAndCancel)
{
    SlideTexture[0] = QStringLiteral("C:\\old.bmp");
    // Entry 2 is marked in both rounds, so there is a selection that Select would have applied.
    for (const bool closeBox : {false, true})
        showOver(3, [closeBox](SlideRangeFrm &r) {
            r.List1->item(2)->setSelected(true);
            if (closeBox)
                r.close();
            else
                r.CmdCancel->click();
        });
    EXPECT_EQ(SlideTexture[0], QStringLiteral("C:\\old.bmp"));
    showOver(3, [](SlideRangeFrm &r) {
        r.List1->item(2)->setSelected(true);
        r.CmdSelect->click();
    });
    // Slide 0 changes too, although the test marks only entry 2, because the first entry is
    // already marked when the dialog opens.
    EXPECT_EQ(SlideTexture[0], QStringLiteral("C:\\t.bmp"));
    EXPECT_EQ(SlideTexture[1], QString());
    EXPECT_EQ(SlideTexture[2], QStringLiteral("C:\\t.bmp"));
}

// The sound mode asks the sound editor for its checked choice when Select is pressed; a refused
// choice changes no slide.
TEST_F(SlideRangeFrmTest, SoundMode)
{
    // An empty string and no value are different answers. The empty string is a valid choice and
    // replaces the sound of the marked slides, while std::nullopt is a refusal and leaves "before"
    // in place.
    const std::optional<QString> choices[] = {QStringLiteral("C:\\Sounds\\RING.WAV"),
                                              QStringLiteral("0"), QString(), std::nullopt};
    for (const std::optional<QString> &choice : choices) {
        SCOPED_TRACE(choice.value_or(QStringLiteral("(refused)")).toStdString());
        // Put back for each choice, as the round before may have changed slides 0 and 2.
        for (int n = 0; n < 3; ++n)
            SlideSound[size_t(n)] = QStringLiteral("before");
        SlideRangeFrm::Opener opener;
        opener.caption = SlideRangeFrm::SoundCaption;
        opener.entries = names(3);
        int asked = 0;
        opener.sound = [&] {
            ++asked;
            return choice;
        };
        driver().work<SlideRangeFrm>([](SlideRangeFrm &r) {
            r.List1->item(0)->setSelected(true);
            r.List1->item(2)->setSelected(true);
            r.CmdSelect->click();
        });
        SlideRangeFrm::showFor(opener);
        EXPECT_FALSE(forms::Form<SlideRangeFrm>::isLoaded());
        // The editor is asked once for the whole selection, not once per marked slide.
        EXPECT_EQ(asked, 1);
        const QString given = choice.value_or(QStringLiteral("before"));
        EXPECT_EQ(SlideSound[0], given);
        EXPECT_EQ(SlideSound[1], QStringLiteral("before"));
        EXPECT_EQ(SlideSound[2], given);
    }
}

// The editor's two range commands: an empty list is refused; Select replaces the list's whole
// selection.
TEST_F(SlideRangeFrmTest, TheEditorsRangeCommands)
{
    SlideLoadFrm &e = withShow(Show, {"a.jpg", "b.jpg", "c.jpg"});
    e.ListView->item(0)->setSelected(true);
    driver().work<SlideRangeFrm>([](SlideRangeFrm &r) {
        EXPECT_EQ(r.Frame1->title(), "View List Contents:");
        EXPECT_EQ(r.List1->count(), 3);
        // Needed because entry 0 starts out marked. Without it the result would be 0 and 2, and
        // the check that the editor's entry 0 is no longer selected would fail.
        r.List1->clearSelection();
        r.List1->item(2)->setSelected(true);
        r.CmdSelect->click();
    });
    e.mnuSelectRange2_Click();
    EXPECT_FALSE(e.ListView->item(0)->isSelected());
    EXPECT_TRUE(e.ListView->item(2)->isSelected());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    makeFile(QStringLiteral("c/Pics/x.jpg"));
    makeFile(QStringLiteral("c/Pics/y.jpg"));
    e.File1->setPath(QStringLiteral("C:\\Pics"));
    driver().work<SlideRangeFrm>([](SlideRangeFrm &r) {
        EXPECT_EQ(r.Frame1->title(), "Source Files List Contents:");
        // Pressing START and END on the same row marks that single entry, here the second file,
        // y.jpg.
        r.List1->setCurrentRow(1);
        r.CmdStart->click();
        r.CmdEnd->click();
        r.CmdSelect->click();
    });
    e.mnuSelectRange_Click();
    EXPECT_FALSE(e.File1->selected(0));
    EXPECT_TRUE(e.File1->selected(1));

    // With an empty list only a message is expected, so an answer is queued and no work for the
    // dialog.
    withShow(Show, {});
    driver().answer(forms::vbOK);
    e.mnuSelectRange2_Click();
    EXPECT_EQ(driver().shown().last().text, "There are no files in the View List to select...");
}
