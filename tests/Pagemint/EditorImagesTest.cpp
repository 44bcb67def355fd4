/*
 * Runs the editor's image list commands through their three ways in: the click methods called
 * directly, the menu actions and the buttons of the images tab. A test fills the list with
 * addImages, sets a selection, runs a command and compares the entries, the selection and the
 * messages shown. Answers are queued before a command that asks. The list commands work on paths
 * without files behind them, while the preview test makes a real picture because a missing file
 * changes its outcome.
 */
#include "EditorFixture.h"

#include "LaunchRecorder.h"
#include "Pointer.h"
#include "TabControl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Gives one flag for each entry in list order, so a single comparison catches entries wrongly
// selected as well as those missed. An empty list gives an empty result, which the Clear row of
// the button test expects.
QList<bool> selection(const frmMain &w)
{
    QList<bool> selected;
    for (int i = 0; i < w.ListImages->count(); ++i)
        selected << w.ListImages->item(i)->isSelected();
    return selected;
}

// Shared by several tests that refer to the entries by position. No such files are made.
const QStringList Three = {QStringLiteral("C:\\P\\a.jpg"), QStringLiteral("C:\\P\\b.jpg"),
                           QStringLiteral("C:\\P\\c.jpg")};

TEST_F(EditorTest, SelectionCommandsWorkOnEveryEntry)
{
    frmMain &w = start();
    w.addImages(Three);
    struct Row
    {
        QList<bool> before;
        void (frmMain::*command)();
        QList<bool> after;
    };
    // The mixed start tells the commands apart: from false, true, false, All gives three times
    // true and Invert gives true, false, true. With nothing selected Invert ends like All.
    const Row rows[] = {
        {{false, true, false}, &frmMain::CmdAll_Click, {true, true, true}},
        {{false, true, false}, &frmMain::CmdNone_Click, {false, false, false}},
        {{false, true, false}, &frmMain::CmdInvert_Click, {true, false, true}},
        {{false, false, false}, &frmMain::CmdInvert_Click, {true, true, true}},
    };
    for (const Row &row : rows) {
        // Sets all three flags, false ones included, since the selection of the row before is
        // still there.
        for (int i = 0; i < 3; ++i)
            w.ListImages->item(i)->setSelected(row.before.at(i));
        (w.*row.command)();
        EXPECT_EQ(selection(w), row.after);
    }
    // Selecting entries does not put a name in the label, which still shows its prompt with all
    // three selected. Making a row current does, as the long file name test shows.
    EXPECT_EQ(w.lblImageFile->text(),
              QStringLiteral("Select an image to display filename here..."));
}

TEST_F(EditorTest, RemoveTakesTheSelectedEntriesAndClearAsksFirst)
{
    frmMain &w = start();
    w.addImages(Three);
    // The outer two are selected so that the removal has to cope with shifting rows: once entry 0
    // is gone, entry 2 has become entry 1.
    w.ListImages->item(0)->setSelected(true);
    w.ListImages->item(2)->setSelected(true);
    w.mnuRemoveFiles->trigger();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ImagesTab);
    EXPECT_EQ(w.images(), QStringList{Three.at(1)});
    EXPECT_EQ(panel(w, 2), QStringLiteral("1 File(s)"));

    // A filled list without a selection has its own message, different from the one for an empty
    // list.
    driver().answer(forms::vbOK);
    w.CmdRemove_Click(); // nothing selected
    EXPECT_EQ(lastText(driver()), QStringLiteral("No files are selected, nothing to remove..."));

    w.txtPageName->setText(QStringLiteral("x")); // panel 2 back to another text
    w.addImages({Three.at(0)});
    // No keeps both entries, yet the panel shows the file count again.
    driver().answer(forms::vbNo);
    w.CmdClear_Click();
    EXPECT_EQ(w.ListImages->count(), 2);
    EXPECT_EQ(panel(w, 2), QStringLiteral("2 File(s)"));
    driver().answer(forms::vbYes);
    w.CmdClear_Click();
    EXPECT_EQ(w.ListImages->count(), 0);
    EXPECT_FALSE(forms::isBusy());
}

TEST_F(EditorTest, EmptyListCommandsSayWhy)
{
    frmMain &w = start();
    // Each command reports the empty list before anything else. Remove therefore does not complain
    // about a missing selection here, and Clear does not ask its question.
    const std::pair<void (frmMain::*)(), const char *> rows[] = {
        {&frmMain::CmdAll_Click, "There are no files in the image list to select..."},
        {&frmMain::CmdInvert_Click, "There are no files in the image list to select..."},
        {&frmMain::CmdNone_Click, "There are no files in the image list to de-select..."},
        {&frmMain::CmdRemove_Click, "There are no files in the image list to remove..."},
        {&frmMain::CmdClear_Click, "There are no files in the image list to remove..."},
    };
    for (const auto &[command, text] : rows) {
        driver().answer(forms::vbOK);
        (w.*command)();
        EXPECT_EQ(lastText(driver()), QString::fromUtf8(text));
    }
    // While the hourglass shows they do nothing, and the menu forms still bring the tab.
    forms::setMousePointer(forms::vbHourglass);
    // Away from the images tab first, so the check below shows that the menu action brought it
    // forward. The count of five shown messages, one from each row above, proves that the command
    // itself stayed silent.
    w.SSTab1->setTab(frmMain::HeaderTab);
    w.mnuSelectAll->trigger();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ImagesTab);
    EXPECT_EQ(driver().shown().size(), 5);
    // The pointer is program-wide state, not part of the window, so the test puts it back itself.
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(EditorTest, TheTabsButtonsRunTheirCommandsByMouseAndKeys)
{
    frmMain &w = start();
    w.SSTab1->setTab(frmMain::ImagesTab);
    // Gives each row the same start. The list is cleared first because addImages appends to it.
    const auto fill = [&w] {
        w.ListImages->clear();
        w.addImages(Three);
        w.ListImages->item(1)->setSelected(true);
    };
    struct Row
    {
        QPushButton *frmMain::*button;
        QStringList images;
        QList<bool> selected;
    };
    // Each row names the button, then the entries and selection expected after the click. Remove
    // takes only the middle entry. The add button changes nothing, because its picker is closed
    // without a choice.
    const Row rows[] = {
        {&frmMain::CmdAll, Three, {true, true, true}},
        {&frmMain::CmdNone, Three, {false, false, false}},
        {&frmMain::CmdInvert, Three, {true, false, true}},
        {&frmMain::CmdRemove, {Three.at(0), Three.at(2)}, {false, false}},
        {&frmMain::CmdClear, {}, {}},
        {&frmMain::CmdAddFiles, Three, {false, true, false}},
    };
    for (const Row &row : rows) {
        fill();
        QPushButton *button = w.*row.button;
        // Dialogs of earlier rows stay in the record, so a new one is found by comparing with the
        // count before the click.
        const qsizetype seen = driver().shown().size();
        // Only Clear asks and only the add button opens a window, so the other rows queue nothing.
        if (button == w.CmdClear)
            driver().answer(forms::vbYes);
        if (button == w.CmdAddFiles)
            driver().closeWindow();
        QTest::mouseClick(button, Qt::LeftButton);
        const std::string name = button->objectName().toStdString();
        EXPECT_EQ(w.images(), row.images) << name;
        EXPECT_EQ(selection(w), row.selected) << name;
        if (button == w.CmdClear) {
            // An assertion, so the test ends here rather than read an older dialog as the new one.
            ASSERT_EQ(driver().shown().size(), seen + 1);
            EXPECT_EQ(lastText(driver()),
                      QStringLiteral("Remove all of the files from the image list?"));
        } else if (button == w.CmdAddFiles) {
            ASSERT_EQ(driver().shown().size(), seen + 1);
            EXPECT_EQ(driver().shown().last().name, QStringLiteral("frmBrowse"));
        }
    }

    // The Tab key goes from the list along the bottom row, then to the add button; Space
    // presses the button that has the focus.
    fill();
    // Keyboard focus needs an active window. Without one focusWidget() is null and the key clicks
    // below have no target.
    activeEditor(w);
    w.ListImages->setFocus();
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("CmdAll"), QStringLiteral("CmdNone"),
                                    QStringLiteral("CmdInvert"), QStringLiteral("CmdRemove"),
                                    QStringLiteral("CmdClear"), QStringLiteral("CmdAddFiles")}));
    // Back on the list, one Tab reaches CmdAll.
    w.ListImages->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(selection(w), (QList<bool>{true, true, true}));
    // After its command the button has given the focus back to the list.
    EXPECT_EQ(QApplication::focusWidget(), w.ListImages);
}

TEST_F(EditorTest, ALongFileNameIsShortenedInTheMiddle)
{
    frmMain &w = start();
    w.SSTab1->setTab(frmMain::ImagesTab);
    const QString name = QStringLiteral("A very long file name of a holiday picture taken at the "
                                        "beach in summer 2023 number one.jpg");
    w.addImages({QStringLiteral("C:\\Pictures\\") + name, QStringLiteral("C:\\Pictures\\a1.jpg")});
    w.ListImages->setCurrentRow(0);
    // text() keeps the whole name without its folder, while shownText() is what fits in the label.
    EXPECT_EQ(w.lblImageFile->text(), name);
    const QString shown = w.lblImageFile->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("A very"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("one.jpg"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // Measured in the label's own font, so the test holds whatever font is installed.
    EXPECT_LE(w.lblImageFile->fontMetrics().horizontalAdvance(shown),
              w.lblImageFile->contentsRect().width());
    EXPECT_EQ(w.lblImageFile->toolTip(), QStringLiteral("Shows filename of selected file."));
    // A name that fits is shown whole, and a wider window shows more of a long one.
    w.ListImages->setCurrentRow(1);
    EXPECT_EQ(w.lblImageFile->shownText(), QStringLiteral("a1.jpg"));
    w.ListImages->setCurrentRow(0);
    // The label grows with the window. The earlier shortened text is the measure for the longer
    // one.
    w.resize(w.width() + 400, w.height());
    EXPECT_GT(w.lblImageFile->shownText().size(), shown.size());
}

TEST_F(EditorTest, PreviewShowsTheFirstSelectedFileInTheMainProgram)
{
    LaunchRecorder launches;
    mainProgramFile();
    frmMain &w = start();
    const QString a = picture(QStringLiteral("My Photos\\a.jpg"));
    const QString gone = QStringLiteral("C:\\My Photos\\gone.jpg");
    // The missing file comes first and only the second entry is selected, so the launch with a.jpg
    // shows that the selection counts, not the list order.
    w.addImages({gone, a});
    w.SSTab1->setTab(frmMain::ImagesTab);
    w.ListImages->item(1)->setSelected(true);
    w.mnuPreview->trigger();
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().arguments, QStringList{a});

    // Now both are selected and the first of them is missing. That stops the preview, and the
    // existing second file is not tried.
    w.ListImages->item(0)->setSelected(true);
    driver().answer(forms::vbOK);
    w.mnuPreview->trigger();
    EXPECT_EQ(lastText(driver()), QStringLiteral("Unable to show preview, the following file could "
                                                 "not be found:\r\n\r\n") +
                                      gone);

    // Both entries are still selected, but with another tab in front the command asks for a
    // selection all the same.
    w.SSTab1->setTab(frmMain::ThumbnailsTab);
    driver().answer(forms::vbOK);
    w.mnuPreview->trigger();
    EXPECT_EQ(lastText(driver()),
              QStringLiteral("Select an image file to preview and then try again..."));
    // Neither failed preview started the program.
    EXPECT_EQ(launches.starts().size(), 1);
}

} // namespace
