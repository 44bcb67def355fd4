/*
 * Drives the select-some dialog through the slide editor and checks which lines end up selected.
 * The first test calls the static matching functions directly. The others queue a handler with
 * driver().work, then call the editor command that opens the dialog, so the handler must be in
 * place before the command runs. The option, format and pattern kept in MainModule carry over from
 * one opening to the next, and the tests read them after the dialog has closed.
 */
#include "SlideEditorCommandsFixture.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "frmSelectSome.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

class frmSelectSomeTest : public SlideEditorCommandsTest
{
protected:
    // Rows are gathered from top to bottom, so the result is ascending and can be compared with a
    // literal list.
    QList<int> selectedLines()
    {
        QList<int> rows;
        for (int i = 0; i < editor().ListView->count(); ++i)
            if (editor().ListView->item(i)->isSelected())
                rows << i;
        return rows;
    }
};

TEST_F(frmSelectSomeTest, AFormatStandsForItsFamilyAndAPatternForItself)
{
    // Index 0 finds .JPEG, .JPE and even PHOTO.JPG.BAK, because the text may stand anywhere in the
    // name, not just at its end. A typed pattern ignores case and also searches the folder part,
    // so "jpe" finds JPEG\A.BMP. The dot is literal: "a.b" does not find AXB. Typing ".mov" still
    // finds CLIP.QT.
    const struct
    {
        bool format;
        const char *pattern;
        int index;
        const char *name;
        bool match;
    } cases[] = {
        {true, "", 0, "C:\\A\\PHOTO.JPEG", true},
        {true, "", 0, "PHOTO.JPE", true},
        {true, "", 0, "PHOTO.JPG.BAK", true},
        {true, "", 10, "CLIP.QT", true},
        {true, "", 11, "CLIP.MP2", true},
        {true, "", -1, "CLIP.MPG", true},
        {true, "", 1, "A.BMP", false},
        {false, "jpe", 0, "JPEG\\A.BMP", true},
        {false, ".mov", 0, "CLIP.QT", true},
        {false, "a.b", 0, "AXB", false},
    };
    for (const auto &c : cases) {
        const QString test =
            frmSelectSome::testText(c.format, QString::fromUtf8(c.pattern), c.index);
        EXPECT_EQ(frmSelectSome::matches(QString::fromUtf8(c.name), test), c.match) << c.name;
    }
}

TEST_F(frmSelectSomeTest, SelectMarksTheMatchingLinesOnlyAndIsKept)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.gif"), QStringLiteral("Pics\\b.JPG"),
                                      QStringLiteral("c.bmp"), QStringLiteral("d.jpeg")});
    e.ListView->item(2)->setSelected(true);
    driver().work<frmSelectSome>([](frmSelectSome &d) {
        EXPECT_EQ(d.Frame1->title(), frmSelectSome::ViewListCaption);
        EXPECT_FALSE(d.ComboFormat->isEnabled());
        d.OptionFormat->click();
        EXPECT_FALSE(d.txtPattern->isEnabled());
        d.ComboFormat->setCurrentIndex(0);
        d.CmdSelect->click();
    });
    e.mnuSelectSome2_Click();
    EXPECT_EQ(selectedLines(), (QList<int>{1, 3}));
    EXPECT_EQ(MainModule::SelectSomeOption, 1);
    EXPECT_EQ(MainModule::SelectSomeFormat, 0);
    EXPECT_FALSE(forms::Form<frmSelectSome>::isLoaded());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    // The next opening starts where the last Select left off; Cancel keeps it so.
    driver().work<frmSelectSome>([](frmSelectSome &d) {
        EXPECT_TRUE(d.OptionFormat->isChecked());
        EXPECT_TRUE(d.ComboFormat->isEnabled());
        d.OptionPattern->click();
        d.txtPattern->setText(QStringLiteral("xyz"));
        d.CmdCancel->click();
    });
    // Cancel drops both the switch to the pattern option and the text "xyz", so the option stays 1
    // and the selection stays as Select left it.
    e.mnuSelectSome2_Click();
    EXPECT_EQ(MainModule::SelectSomeOption, 1);
    EXPECT_EQ(selectedLines(), (QList<int>{1, 3}));
}

TEST_F(frmSelectSomeTest, AFruitlessSelectStaysOpenWithItsNotice)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
    e.ListView->item(0)->setSelected(true);
    driver().work<frmSelectSome>([this](frmSelectSome &d) {
        // Wildcards cannot be typed: the pattern is searched for as it stands.
        d.txtPattern->clear();
        // Key events are sent because setText does not pass through the box's key handling. Of the
        // three characters only the dot arrives.
        for (const QChar c : QStringLiteral("*?.")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(d.txtPattern, &press);
        }
        EXPECT_EQ(d.txtPattern->text(), ".");
        // Blanks are trimmed before the search, so three spaces count as no pattern and the box is
        // left empty.
        d.txtPattern->setText(QStringLiteral("   "));
        driver().answer(forms::vbOK);
        d.CmdSelect->click();
        EXPECT_EQ(d.txtPattern->text(), "");
        // The trimmed "png" is remembered although nothing matched and the dialog was then
        // cancelled.
        d.txtPattern->setText(QStringLiteral(" png "));
        driver().answer(forms::vbOK);
        d.CmdSelect->click();
        EXPECT_TRUE(d.isVisible());
        d.CmdCancel->click();
    });
    e.mnuSelectSome2_Click();
    // Index 0 is the dialog itself, so the messages start at 1.
    EXPECT_EQ(shownText(1), "Enter the characters to search for and then try again.\r\n\r\n"
                            "Unable to select files...");
    EXPECT_EQ(shownText(2), "No files were found that matched the specified pattern of "
                            "characters...");
    EXPECT_TRUE(selectedLines().isEmpty());
    EXPECT_EQ(MainModule::SelectSomePattern, "png");
    EXPECT_EQ(MainModule::SelectSomeOption, 0);
}

TEST_F(frmSelectSomeTest, TheSourceListsCommandSelectsThere)
{
    makeFile(QStringLiteral("c/Pics/one.jpg"));
    makeFile(QStringLiteral("c/Pics/two.gif"));
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("x.jpg")});
    ASSERT_FALSE(e.Dir1->setPath(QStringLiteral("C:\\Pics")).failed());
    e.File1->refresh();
    ASSERT_EQ(e.File1->listCount(), 2);
    driver().work<frmSelectSome>([](frmSelectSome &d) {
        EXPECT_EQ(d.Frame1->title(), frmSelectSome::SourceListCaption);
        d.OptionPattern->click();
        d.txtPattern->setText(QStringLiteral("TWO"));
        d.CmdSelect->click();
    });
    e.mnuSelectSome1_Click();
    // The order of the two files is not assumed: whichever row holds two.gif must be the selected
    // one.
    EXPECT_TRUE(e.File1->selected(e.File1->list(0) == "two.gif" ? 0 : 1));
    EXPECT_FALSE(e.File1->selected(e.File1->list(0) == "two.gif" ? 1 : 0));
    EXPECT_TRUE(selectedLines().isEmpty());
}

} // namespace
