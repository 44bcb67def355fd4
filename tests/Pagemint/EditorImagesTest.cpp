#include "EditorFixture.h"

#include "LaunchRecorder.h"
#include "Pointer.h"
#include "TabControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QList<bool> selection(const frmMain &w)
{
    QList<bool> selected;
    for (int i = 0; i < w.ListImages->count(); ++i)
        selected << w.ListImages->item(i)->isSelected();
    return selected;
}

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
    const Row rows[] = {
        {{false, true, false}, &frmMain::CmdAll_Click, {true, true, true}},
        {{false, true, false}, &frmMain::CmdNone_Click, {false, false, false}},
        {{false, true, false}, &frmMain::CmdInvert_Click, {true, false, true}},
        {{false, false, false}, &frmMain::CmdInvert_Click, {true, true, true}},
    };
    for (const Row &row : rows) {
        for (int i = 0; i < 3; ++i)
            w.ListImages->item(i)->setSelected(row.before.at(i));
        (w.*row.command)();
        EXPECT_EQ(selection(w), row.after);
    }
    EXPECT_EQ(w.lblImageFile->text(),
              QStringLiteral("Select an image to display filename here..."));
}

TEST_F(EditorTest, RemoveTakesTheSelectedEntriesAndClearAsksFirst)
{
    frmMain &w = start();
    w.addImages(Three);
    w.ListImages->item(0)->setSelected(true);
    w.ListImages->item(2)->setSelected(true);
    w.mnuRemoveFiles->trigger();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ImagesTab);
    EXPECT_EQ(w.images(), QStringList{Three.at(1)});
    EXPECT_EQ(panel(w, 2), QStringLiteral("1 File(s)"));

    driver().answer(forms::vbOK);
    w.CmdRemove_Click(); // nothing selected
    EXPECT_EQ(lastText(driver()), QStringLiteral("No files are selected, nothing to remove..."));

    w.txtPageName->setText(QStringLiteral("x")); // panel 2 back to another text
    w.addImages({Three.at(0)});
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
    w.SSTab1->setTab(frmMain::HeaderTab);
    w.mnuSelectAll->trigger();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ImagesTab);
    EXPECT_EQ(driver().shown().size(), 5);
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(EditorTest, PreviewShowsTheFirstSelectedFileInTheMainProgram)
{
    LaunchRecorder launches;
    mainProgramFile();
    frmMain &w = start();
    const QString a = picture(QStringLiteral("My Photos\\a.jpg"));
    const QString gone = QStringLiteral("C:\\My Photos\\gone.jpg");
    w.addImages({gone, a});
    w.SSTab1->setTab(frmMain::ImagesTab);
    w.ListImages->item(1)->setSelected(true);
    w.mnuPreview->trigger();
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().arguments, QStringList{a});

    w.ListImages->item(0)->setSelected(true);
    driver().answer(forms::vbOK);
    w.mnuPreview->trigger();
    EXPECT_EQ(lastText(driver()), QStringLiteral("Unable to show preview, the following file could "
                                                 "not be found:\r\n\r\n") +
                                      gone);

    w.SSTab1->setTab(frmMain::ThumbnailsTab);
    driver().answer(forms::vbOK);
    w.mnuPreview->trigger();
    EXPECT_EQ(lastText(driver()),
              QStringLiteral("Select an image file to preview and then try again..."));
    EXPECT_EQ(launches.starts().size(), 1);
}

} // namespace
