/*
 * Checks a popup menu of quick folders that moves a folder list to the folder chosen. The popup
 * gets its places from a callback, listens for right presses on a button and on the folder list,
 * and shows the entry of a slot only while the slot has a name. Menus and message boxes run inside
 * the call that opens them, so a test queues its work, answer or close with driver() first and
 * looks at shown() or the folder list afterwards.
 */
#include "KitFixture.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "Keys.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "PopupMenu.h"
#include "QuickFolderPopup.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

class QuickFolderPopupTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        places.appPath = QStringLiteral("C:\\Pictavo\\");
        QDir().mkpath(hostC() + QStringLiteral("/Cats"));
        dialog = std::make_unique<QDialog>();
        CmdFF = new QPushButton(dialog.get());
        Drive1 = new forms::DriveListBox(dialog.get());
        Dir1 = new forms::DirListBox(dialog.get());
        // The popup is handed a function, not a copy of places, so names a test sets later are in
        // the menu at its next opening.
        popup = new QuickFolderPopup(*dialog, *CmdFF, *Drive1, *Dir1, [this] { return places; });
    }

    void TearDown() override
    {
        dialog.reset();
        KitTest::TearDown();
    }

    ModuleIO::FolderPlaces places;
    std::unique_ptr<QDialog> dialog;
    QPushButton *CmdFF = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    QuickFolderPopup *popup = nullptr;
};

TEST_F(QuickFolderPopupTest, ShowsTheNamedSlotsAndOpensTheChosenFolder)
{
    places.quickFolderName[2] = QStringLiteral("Cats");
    places.quickFolderPath[2] = QStringLiteral("C:\\Cats\\");
    places.quickFolderName[7] = QStringLiteral("Dogs");
    // Runs while the menu is open, inside the MouseDown below, which is when the visibility of the
    // items is checked and one is chosen.
    driver().work<QMenu>([this](QMenu &menu) {
        EXPECT_EQ(menu.objectName(), QStringLiteral("mnuPopup"));
        EXPECT_EQ(forms::popupInfo(menu)->defaultItem, QStringLiteral("mnuCloseMenu"));
        EXPECT_FALSE(popup->mnuFolder[1]->isVisible());
        EXPECT_TRUE(popup->mnuFolder[7]->isVisible());
        EXPECT_EQ(popup->mnuFolder[2]->caption(), QStringLiteral("Cats"));
        EXPECT_TRUE(forms::choose(menu, QStringLiteral("mnuFolder2")));
    });
    popup->MouseDown(forms::vbRightButton);
    EXPECT_EQ(Dir1->path(), QStringLiteral("C:\\Cats"));
}

TEST_F(QuickFolderPopupTest, RightButtonOnTheFolderListOrButtonOnlyAndNotWithoutNames)
{
    popup->MouseDown(forms::vbRightButton); // every name empty: nothing opens
    places.quickFolderName[1] = QStringLiteral("One");
    popup->MouseDown(forms::vbLeftButton);
    EXPECT_TRUE(driver().shown().isEmpty());

    // From here a popup is expected, so a close is queued; the two calls above must open nothing.
    // Emitting the folder list's signal also proves that the popup connected itself to it.
    driver().closeWindow();
    Q_EMIT Dir1->MouseDown(forms::vbRightButton, 0, 0, 0);
    EXPECT_EQ(driver().shown().size(), 1);
}

TEST_F(QuickFolderPopupTest, ARightPressOnTheButtonPopsUpEvenAfterTheButtonHasGone)
{
    places.quickFolderName[1] = QStringLiteral("One");
    const auto press = [](QObject &target, Qt::MouseButton button) {
        // sendEvent delivers the event before it returns, so the checks can follow at once.
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    };
    press(*CmdFF, Qt::LeftButton);
    EXPECT_TRUE(driver().shown().isEmpty());
    driver().closeWindow();
    press(*CmdFF, Qt::RightButton);
    EXPECT_EQ(driver().shown().size(), 1);

    // A dialog may take its button down before the popup; the popup keeps working for the
    // folder list (and the button's last events, no longer a button's, are passed over).
    delete CmdFF;
    CmdFF = nullptr;
    driver().closeWindow();
    Q_EMIT Dir1->MouseDown(forms::vbRightButton, 0, 0, 0);
    // shown() keeps adding up: one popup from the button, one from the folder list.
    EXPECT_EQ(driver().shown().size(), 2);
}

TEST_F(QuickFolderPopupTest, AFolderThatCannotBeOpenedIsReportedAndTheProgramFolderShown)
{
    places.quickFolderName[5] = QStringLiteral("Gone");
    places.quickFolderPath[5] = QStringLiteral("C:\\Gone\\");
    driver().answer(forms::vbOK);
    // Called directly, without opening the menu, so the message box is the one window shown.
    popup->mnuFolder_Click(5);
    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().first();
    // The slot number, 5, stands in the message. Only its start and end are compared.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Unable to change directory to Quick Path 5."
                                                   "\r\n\r\n")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("...")));
    EXPECT_EQ(box.icon, forms::vbInformation);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
    EXPECT_EQ(Dir1->path(), QStringLiteral("C:\\Pictavo"));
}

TEST_F(QuickFolderPopupTest, FavoriteFolderFailureIsPassedOver)
{
    Dir1->setPath(QStringLiteral("C:\\Pictavo"));
    moveToFavoriteFolder(*Drive1, *Dir1, QStringLiteral("C:\\Missing\\"));
    EXPECT_EQ(Dir1->path(), QStringLiteral("C:\\Pictavo"));
    // The second move, to a folder that exists, shows that the first stayed put because of the
    // missing folder and not because the function does nothing.
    moveToFavoriteFolder(*Drive1, *Dir1, QStringLiteral("C:\\Cats\\"));
    EXPECT_EQ(Dir1->path(), QStringLiteral("C:\\Cats"));
}

TEST_F(QuickFolderPopupTest, TheCloseItemAndLineComeFirstAndANamedSlotShowsAgain)
{
    const QList<QAction *> items = popup->mnuPopup->actions();
    // Close item, line and twelve slots make 14, so slot n sits at index n + 1: slot 12 at 13.
    ASSERT_EQ(items.size(), 14);
    EXPECT_EQ(items.at(0)->objectName(), QStringLiteral("mnuCloseMenu"));
    EXPECT_EQ(items.at(0)->text(), QStringLiteral(">>  Close Menu  <<          (Esc)"));
    EXPECT_TRUE(items.at(1)->isSeparator());
    EXPECT_EQ(items.at(13)->objectName(), QStringLiteral("mnuFolder12"));

    // A window that stays open: slot 3 is hidden while unnamed and back once it has a name.
    places.quickFolderName[7] = QStringLiteral("Seven");
    driver().work<QMenu>([this](QMenu &) { EXPECT_FALSE(popup->mnuFolder[3]->isVisible()); });
    popup->MouseDown(forms::vbRightButton);
    places.quickFolderName[3] = QStringLiteral("Three");
    driver().work<QMenu>([this](QMenu &) {
        EXPECT_TRUE(popup->mnuFolder[3]->isVisible());
        EXPECT_EQ(popup->mnuFolder[3]->caption(), QStringLiteral("Three"));
    });
    popup->MouseDown(forms::vbRightButton);
}

TEST_F(QuickFolderPopupTest, TheVariantsNameTheirMenusAfterTheirPane)
{
    struct Row
    {
        QuickFolderPopup::Names names;
        const char *popup, *close, *line, *first, *twelfth;
    };
    // In a pair of panes the second one's names end in 2, so its first slot is mnuFolder12
    // (mnuFolder1 and 2). The first pane's twelfth slot is mnuFolder12a, so the two names stay
    // apart.
    const Row rows[] = {
        {QuickFolderPopup::Names::firstOfTwo(), "mnuPopup", "mnuCloseMenu", "mnuLine1",
         "mnuFolder1", "mnuFolder12a"},
        {QuickFolderPopup::Names::secondPane(), "mnuPopup2", "mnuCloseMenu2", "mnuLine2",
         "mnuFolder12", "mnuFolder122"},
        {QuickFolderPopup::Names::soundEditor(), "mnuPopup", "mnuCloseMenu1", "mnuLine1",
         "mnuFolder1", "mnuFolder12"},
    };
    for (const Row &row : rows) {
        // Declared in this order so that the popup is destroyed before the button and the dialog
        // it was given.
        QDialog other;
        QPushButton button(&other);
        QuickFolderPopup variant(other, button, *Drive1, *Dir1, {}, row.names);
        EXPECT_EQ(variant.mnuPopup->objectName(), QString::fromLatin1(row.popup));
        EXPECT_EQ(variant.mnuCloseMenu->objectName(), QString::fromLatin1(row.close));
        EXPECT_EQ(variant.mnuLine1->objectName(), QString::fromLatin1(row.line));
        EXPECT_EQ(variant.mnuFolder[1]->objectName(), QString::fromLatin1(row.first));
        EXPECT_EQ(variant.mnuFolder[12]->objectName(), QString::fromLatin1(row.twelfth));
    }
}

TEST_F(QuickFolderPopupTest, OnePopupForTwoPanesMovesThePaneItIsAimedAt)
{
    auto *Drive2 = new forms::DriveListBox(dialog.get());
    auto *Dir2 = new forms::DirListBox(dialog.get());
    // A known starting folder, so that the last check can tell that this pane did not move.
    Dir1->setPath(QStringLiteral("C:\\"));
    // The two calls do different jobs: watch() makes a right press on the second list open the
    // popup, and setTarget() names the pane the choice moves.
    popup->watch(*Dir2);
    popup->setTarget(*Drive2, *Dir2);
    places.quickFolderName[2] = QStringLiteral("Cats");
    places.quickFolderPath[2] = QStringLiteral("C:\\Cats\\");
    driver().work<QMenu>([](QMenu &menu) { EXPECT_TRUE(forms::choose(menu, "mnuFolder2")); });
    Q_EMIT Dir2->MouseDown(forms::vbRightButton, 0, 0, 0);
    EXPECT_EQ(Dir2->path(), QStringLiteral("C:\\Cats"));
    EXPECT_EQ(Dir1->path(), QStringLiteral("C:\\"));
}

TEST_F(QuickFolderPopupTest, ThePopupOfTheReleaseVariantOpensWhenTheButtonIsLetGo)
{
    QuickFolderPopup::Names names;
    names.openOn = QuickFolderPopup::OpenOn::Release;
    QPushButton button(dialog.get());
    QuickFolderPopup variant(
        *dialog, button, *Drive1, *Dir1, [this] { return places; }, names);
    places.quickFolderName[1] = QStringLiteral("One");
    const auto send = [&button](QEvent::Type type) {
        // Qt reports the buttons still held after the event: the right one on a press, none on its
        // release.
        QMouseEvent event(type, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &event);
    };
    send(QEvent::MouseButtonPress);
    // The press must open nothing; a close is queued only for the release.
    EXPECT_TRUE(driver().shown().isEmpty());
    driver().closeWindow();
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(driver().shown().size(), 1);
}
