/*
 * Exercises the two toolbars of the main window: their pictures, layout, help mode and the
 * commands behind each button or drop-down entry. Tests either click the real widget or call the
 * window's handler directly, then read the outcome from the launch recorder, the dialog driver,
 * the mouse pointer or a replaced menu item. The pointer, the MainModule values and Qt's icon
 * theme settings are shared by the whole process, so tests set what they depend on first. Where
 * files or icons decide how the window is built, they must be in place before window() is called.
 */
#include "MainWindowTest.h"

#include "DesktopPrograms.h"
#include "LaunchRecorder.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "Registry.h"
#include "Toolbar.h"
#include "Twips.h"
#include "frmCopyImages.h"
#include "frmFileBrowser.h"

#include "DirListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Every button that shows a picture (not the separators, not the action list's place).
QList<forms::Button *> pictureButtons(forms::Toolbar &bar)
{
    // Toolbar buttons are numbered from 1, so the loop runs up to and including count(). The list
    // holds pointers to the bar's own buttons and must not be used after the form is unloaded.
    QList<forms::Button *> buttons;
    for (int i = 1; i <= bar.buttons().count(); ++i) {
        forms::Button &button = bar.button(i);
        if (button.style() != forms::tbrSeparator && button.style() != forms::tbrPlaceholder)
            buttons << &button;
    }
    return buttons;
}

} // namespace

// Fixture for the toolbar tests. It keeps the icon theme settings across a test and supplies help
// pages, icons and menu items whose command can be watched.
class MainViewFrmToolbarsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // QIcon keeps these settings in statics for the whole process. They are read here, before
        // a test body can change them, and put back in TearDown so that later tests see the
        // original theme.
        m_themePaths = QIcon::themeSearchPaths();
        m_themeName = QIcon::themeName();
        m_fallbackPaths = QIcon::fallbackSearchPaths();
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(m_themePaths);
        QIcon::setThemeName(m_themeName);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
        MainWindowTest::TearDown();
    }

    // The suite's own icons in the program folder, as the build puts them beside the programs.
    void installOwnIcons()
    {
        // The macro must expand to a string literal, since QStringLiteral accepts nothing else.
        const QDir source(QStringLiteral(PICTAVO_ICONS_SOURCE));
        QDir().mkpath(hostApp() + QStringLiteral("/icons"));
        // QFile::copy does not overwrite, so a second call with the icons still in place fails the
        // assertion. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        for (const QString &name : source.entryList({QStringLiteral("*.svg")}, QDir::Files))
            ASSERT_TRUE(
                QFile::copy(source.filePath(name), hostApp() + QStringLiteral("/icons/") + name));
    }

    // A help topic page for the help engine to open.
    QString topicPage(int topic)
    {
        // Topic 560, for example, becomes c/Pictavo/help/PICTAVO/560.html under base(). The full
        // path is returned so that a test can compare it with the argument of the recorded launch.
        const QString name = QStringLiteral("c/Pictavo/help/PICTAVO/") + QString::number(topic) +
                             QStringLiteral(".html");
        makeFile(name, "<html></html>");
        return base() + u'/' + name;
    }

    // A menu item of the window with `command` in place of its own, to see what reaches it.
    forms::MenuItem *replaced(const char *name, std::function<void()> command)
    {
        // Menu items are found by object name. An unknown name fails the expectation and gives
        // nullptr, so callers that ignore the result still get a failed test.
        auto *item = window().findChild<forms::MenuItem *>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        if (!item)
            return nullptr;
        // Cuts every receiver of Click, the window's own handler as well as a command from an
        // earlier call. Replacing the same item twice therefore leaves just the newer command,
        // which matters when the older one captured a local that is gone.
        QObject::disconnect(item, &forms::MenuItem::Click, nullptr, nullptr);
        // The item is also the context object, so the connection ends with it when the form is
        // unloaded.
        QObject::connect(item, &forms::MenuItem::Click, item, std::move(command));
        return item;
    }

    // Keeps each program start with its program and arguments, and can make starts fail through
    // failWith(). The list grows through a test, so checks use its size or its last entry.
    LaunchRecorder recorder;

private:
    QStringList m_themePaths;
    QString m_themeName;
    QStringList m_fallbackPaths;
};

TEST_F(MainViewFrmToolbarsTest, NoButtonIsBlankWhateverTheMachineHasInstalled)
{
    // No icon theme at all: the suite's own pictures, or, without them, lettered tiles.
    QIcon::setThemeSearchPaths({});
    // The fallback paths are cleared as well, because Qt looks there for icons that the theme does
    // not have.
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QString());
    for (const bool ownIcons : {true, false}) {
        SCOPED_TRACE(ownIcons ? "with the suite's icons" : "without them");
        if (ownIcons)
            installOwnIcons();
        else
            QDir(hostApp() + QStringLiteral("/icons")).removeRecursively();
        // The pictures are chosen while the form is built. Without the unload, the second pass
        // would look at the window made while the icons folder still existed.
        forms::Form<MainViewFrm>::unload();
        MainViewFrm &w = window();
        // Holds one hash per different picture over both bars; equal pictures count once.
        QSet<size_t> distinct;
        for (forms::Toolbar *bar : {w.Toolbar1, w.Toolbar2}) {
            for (forms::Button *button : pictureButtons(*bar)) {
                SCOPED_TRACE(button->key().toStdString());
                ASSERT_NE(button->widget(), nullptr);
                const QPixmap shown = button->widget()->icon().pixmap(16, 16);
                ASSERT_FALSE(shown.isNull());
                const QImage image = shown.toImage();
                // Hashes the raw pixels, so two buttons count as different only when what they
                // show differs. A hash collision could only lower the count, never raise it.
                distinct.insert(qHashBits(image.constBits(), image.sizeInBytes()));
            }
        }
        // 21 buttons on the main toolbar, 19 on the quick one.
        EXPECT_EQ(pictureButtons(*w.Toolbar1).size(), 21);
        // Together the bars have 21 + 19 = 40 pictures. The next check asks for more than 10
        // different ones, which leaves room for commands that share a picture.
        EXPECT_EQ(pictureButtons(*w.Toolbar2).size(), 19);
        // Pictures of their own, not one shared stand-in.
        EXPECT_GT(distinct.size(), 10);
    }
}

TEST_F(MainViewFrmToolbarsTest, TheDesktopsIconThemeComesFirst)
{
    // A desktop whose theme has a picture for New and none for the show wizard.
    const QString themes = base() + QStringLiteral("/icons");
    // Qt searches only the folders listed under Directories, and the section of the same name
    // gives their size. Fixed at 16, it matches the 16 by 16 pixmaps requested below.
    makeFile(QStringLiteral("icons/pictest/index.theme"),
             "[Icon Theme]\nName=pictest\nDirectories=16x16/actions\n\n"
             "[16x16/actions]\nSize=16\nType=Fixed\n");
    // QImage::save does not create folders, so the path has to exist first.
    ASSERT_TRUE(QDir().mkpath(themes + QStringLiteral("/pictest/16x16/actions")));
    QImage themed(16, 16, QImage::Format_ARGB32);
    themed.fill(Qt::magenta);
    ASSERT_TRUE(themed.save(themes + QStringLiteral("/pictest/16x16/actions/document-new.png")));
    // The theme must be selected before window() builds the toolbars. The fallback paths are
    // emptied so that no icon of the machine can stand in for the missing Wizard picture.
    QIcon::setThemeSearchPaths({themes});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QStringLiteral("pictest"));
    installOwnIcons();

    MainViewFrm &w = window();
    // The centre pixel is enough, since the themed image is filled with one colour. Magenta at (8,
    // 8) means the picture came from the theme.
    const QImage fromTheme = w.Toolbar1->button("New").widget()->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(fromTheme.pixelColor(8, 8), QColor(Qt::magenta));
    // The theme has no picture for this button, so it must show one from elsewhere: present, but
    // not magenta.
    const QImage own = w.Toolbar1->button("Wizard").widget()->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(own.isNull());
    EXPECT_NE(own.pixelColor(8, 8), QColor(Qt::magenta));
}

TEST_F(MainViewFrmToolbarsTest, TheMainToolbarHasItsDesignLayout)
{
    MainViewFrm &w = window();
    // Separators are written as a bar sign, so one string checks the order of the buttons and
    // their grouping together.
    QStringList keys;
    for (int i = 1; i <= w.Toolbar1->buttons().count(); ++i)
        keys << (w.Toolbar1->button(i).style() == forms::tbrSeparator
                     ? QStringLiteral("|")
                     : w.Toolbar1->button(i).key());
    EXPECT_EQ(keys.join(u','), QStringLiteral("New,Open,File,|,Print,PrintOptions,|,Copy,Paste,|,"
                                              "Find,Fullscreen,Thumbnail,|,Slide Show Editor,"
                                              "Wizard,Load Slide Show,|,Add,Arrange,Remove,|,"
                                              "Description,Preferences,|,About,Help2,Help"));
    EXPECT_EQ(w.Toolbar1->button("Arrange").toolTipText(),
              QStringLiteral("Arrange Favorites List  (Backspace Key)"));
    EXPECT_EQ(w.Toolbar1->button("Help2").toolTipText(),
              QStringLiteral("Click here to show help on selected item."));
    // The check style lets the button stay down, which is how the toolbar shows that help mode is
    // on.
    EXPECT_EQ(w.Toolbar1->button("Help2").style(), forms::tbrCheck);
    EXPECT_EQ(w.Toolbar1->button("Remove").description(),
              QStringLiteral("Remove from Favorites List"));

    // Collects the entries of all six drop-down buttons in one list, in the order of the buttons
    // named here: three each, and two for Description, 17 in all.
    QStringList entries;
    for (const char *key :
         {"Open", "Find", "Fullscreen", "Thumbnail", "Load Slide Show", "Description"}) {
        forms::ButtonMenus &menu = w.Toolbar1->button(key).buttonMenus();
        for (int i = 1; i <= menu.count(); ++i)
            entries << menu.item(i).key();
    }
    EXPECT_EQ(entries.join(u','),
              QStringLiteral("bmOpen,bmFavorite,bmRecent,bmFind,bmFindShows,bmFindDup,"
                             "bmFullscreen,bmViewGif,bmTile,bmThumbnail,bmThumbnail2,"
                             "bmThumbnail3,bmLoadShow,bmLoadFavShow,bmLoadRecShow,bmDescOpt,"
                             "bmImgInfo"));
    EXPECT_EQ(w.Toolbar1->button("Open").buttonMenu("bmRecent").text(),
              QStringLiteral("Open Recent File  (Shift+F10)"));
}

TEST_F(MainViewFrmToolbarsTest, InHelpModeEveryButtonAndEntryShowsItsTopicAndRunsNothing)
{
    struct Row
    {
        const char *button;
        const char *entry; // nullptr: the button itself
        int topic;
    };
    // Covers 19 of the 21 picture buttons, leaving out Help2 and Help, which control the mode
    // itself, and all 17 entries. An entry can have a topic of its own: the Thumbnail button shows
    // 1280, its entry bmThumbnail 1260.
    const Row rows[] = {
        {"New", nullptr, 560},
        {"Open", nullptr, 300},
        {"File", nullptr, 30},
        {"Print", nullptr, 1620},
        {"PrintOptions", nullptr, 1610},
        {"Copy", nullptr, 790},
        {"Paste", nullptr, 800},
        {"Find", nullptr, 570},
        {"Fullscreen", nullptr, 290},
        {"Thumbnail", nullptr, 1280},
        {"Slide Show Editor", nullptr, 820},
        {"Load Slide Show", nullptr, 830},
        {"Add", nullptr, 880},
        {"Remove", nullptr, 890},
        {"Preferences", nullptr, 270},
        {"About", nullptr, 120},
        {"Description", nullptr, 1560},
        {"Wizard", nullptr, 1440},
        {"Arrange", nullptr, 1580},
        {"Open", "bmOpen", 300},
        {"Open", "bmFavorite", 910},
        {"Open", "bmRecent", 260},
        {"Find", "bmFind", 570},
        {"Find", "bmFindDup", 1060},
        {"Find", "bmFindShows", 840},
        {"Fullscreen", "bmFullscreen", 290},
        {"Fullscreen", "bmViewGif", 1340},
        {"Fullscreen", "bmTile", 1730},
        {"Thumbnail", "bmThumbnail", 1260},
        {"Thumbnail", "bmThumbnail2", 1270},
        {"Thumbnail", "bmThumbnail3", 1830},
        {"Load Slide Show", "bmLoadShow", 830},
        {"Load Slide Show", "bmLoadFavShow", 830},
        {"Load Slide Show", "bmLoadRecShow", 400},
        {"Description", "bmDescOpt", 1560},
        {"Description", "bmImgInfo", 280},
    };
    MainViewFrm &w = window();
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.button) + " " + (row.entry ? row.entry : ""));
        const QString page = topicPage(row.topic);
        // Help mode shows in two places, the pointer and the pressed Help2 button. Both are set
        // again for every row because each click ends the mode.
        forms::setMousePointer(forms::vbArrowQuestion);
        w.Toolbar1->button("Help2").setValue(forms::tbrPressed);
        forms::Button &button = w.Toolbar1->button(row.button);
        if (row.entry)
            w.Toolbar1_ButtonMenuClick(&button.buttonMenu(row.entry));
        else
            w.Toolbar1_ButtonClick(&button);
        // Stops the test before last() is asked of an empty list.
        ASSERT_FALSE(recorder.starts().isEmpty());
        // The single argument must be the whole path of the page. For Find with bmFindDup it ends
        // in 1060.html, not in the 570.html of the button itself.
        EXPECT_EQ(recorder.last().arguments, QStringList{page});
        // The mode is over: the button is up and the pointer is the default one.
        EXPECT_EQ(w.Toolbar1->button("Help2").value(), forms::tbrUnpressed);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    // Nothing ran: no message, no dialog.
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainViewFrmToolbarsTest, TheHelpButtonsEnterAndLeaveTheMode)
{
    // The contents page is made before the click so that the help command has a file to open, and
    // its path is kept for the comparison at the end.
    const QString contents =
        makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/index.html"), "<html></html>");
    MainViewFrm &w = window();
    w.show();
    // Goes through the real widget instead of the handler, because the click itself has to toggle
    // the check button.
    QToolButton *help2 = w.Toolbar1->button("Help2").widget();
    help2->click();
    EXPECT_EQ(forms::mousePointer(), forms::vbArrowQuestion);
    EXPECT_EQ(w.Toolbar1->button("Help2").value(), forms::tbrPressed);
    // A second click ends it without a topic.
    help2->click();
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_EQ(w.Toolbar1->button("Help2").value(), forms::tbrUnpressed);
    EXPECT_TRUE(recorder.starts().isEmpty());

    // Help in the mode ends it and opens the contents.
    help2->click();
    w.Toolbar1->button("Help").widget()->click();
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_EQ(w.Toolbar1->button("Help2").value(), forms::tbrUnpressed);
    // Exactly one start in the whole test: entering and leaving the mode by Help2 launched
    // nothing.
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, QStringList{contents});
}

TEST_F(MainViewFrmToolbarsTest, ButtonsAndEntriesRunTheirMenuItems)
{
    struct Row
    {
        const char *button;
        const char *entry;
        const char *item;
    };
    // Each row names a button, an optional entry and the menu item that must be clicked. Some
    // items appear twice, as mnuOpenSlideShow does for the Load Slide Show button and its entry
    // bmLoadShow.
    const Row rows[] = {
        {"New", nullptr, "mnuNewImage"},
        {"Print", nullptr, "mnuPrintImage"},
        {"PrintOptions", nullptr, "mnuPrintOptions"},
        {"Copy", nullptr, "mnuCopy"},
        {"Paste", nullptr, "mnuPaste"},
        {"Thumbnail", nullptr, "mnuThumbnailBrowse"},
        {"Slide Show Editor", nullptr, "mnuSlideShow"},
        {"Wizard", nullptr, "mnuSlideShowWizard"},
        {"Load Slide Show", nullptr, "mnuOpenSlideShow"},
        {"Add", nullptr, "mnuFavoritesAdd"},
        {"Arrange", nullptr, "mnuArrangeList"},
        {"Remove", nullptr, "mnuFavoritesRemove"},
        {"Description", nullptr, "mnuDescOptions"},
        {"Preferences", nullptr, "mnuPref"},
        {"About", nullptr, "mnuAbout"},
        {"Open", "bmRecent", "mnuMoreRecent"},
        {"Find", "bmFindShows", "mnuFindSlideShow"},
        {"Thumbnail", "bmThumbnail", "mnuThumbnailBrowse"},
        {"Thumbnail", "bmThumbnail2", "mnuThumbnailSelect"},
        {"Load Slide Show", "bmLoadShow", "mnuOpenSlideShow"},
        {"Load Slide Show", "bmLoadFavShow", "mnuLoadFavoriteShow"},
        {"Load Slide Show", "bmLoadRecShow", "mnuLoadRecentShow"},
        {"Description", "bmDescOpt", "mnuDescOptions"},
    };
    MainViewFrm &w = window();
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.button) + " " + (row.entry ? row.entry : ""));
        // Lives for one row only. An item that returns in a later row is replaced again before its
        // click, so no command with a reference to an old counter runs.
        int clicks = 0;
        replaced(row.item, [&clicks] { ++clicks; });
        forms::Button &button = w.Toolbar1->button(row.button);
        if (row.entry)
            w.Toolbar1_ButtonMenuClick(&button.buttonMenu(row.entry));
        else
            w.Toolbar1_ButtonClick(&button);
        // One click must reach the item exactly once; a second connection to the same command
        // would show up here as 2.
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainViewFrmToolbarsTest, CommandsOfTheWindowRunFromTheirButtons)
{
    MainViewFrm &w = window();
    // The image information needs an image.
    driver().answer(forms::vbOK);
    // The answer is queued before the click, as the message box opens inside the handler and waits
    // there for it.
    w.Toolbar1_ButtonMenuClick(&w.Toolbar1->button("Description").buttonMenu("bmImgInfo"));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().last().text.startsWith(u"An image has not been opened yet"));

    // The web album maker starts from the program folder.
    makeFile(QStringLiteral("c/Pictavo/Pagemint"), "#!/bin/false\n");
    // The script needs the owner's execute permission to count as a program. hostApp() is the
    // host's path of c/Pictavo, so this is the file just made.
    QFile::setPermissions(hostApp() + QStringLiteral("/Pagemint"),
                          QFile::ReadOwner | QFile::ExeOwner);
    w.Toolbar1_ButtonMenuClick(&w.Toolbar1->button("Thumbnail").buttonMenu("bmThumbnail3"));
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, hostApp() + QStringLiteral("/Pagemint"));

    // Open Favorite File opens the favourite files, and says when there are none.
    driver().answer(forms::vbOK);
    w.Toolbar1_ButtonMenuClick(&w.Toolbar1->button("Open").buttonMenu("bmFavorite"));
    // Shown messages add up over the test: this is the second, after the one about the image.
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("There are no Favorite Files to open..."));

    // A key that names nothing does nothing.
    forms::ButtonMenu &stray = w.Toolbar1->button("Open").buttonMenus().add(0, "bmStray", "x");
    // The count of messages stays at 2, so an entry with an unknown key passes through the handler
    // without effect.
    w.Toolbar1_ButtonMenuClick(&stray);
    EXPECT_EQ(driver().shown().size(), 2);
}

TEST_F(MainViewFrmToolbarsTest, FileUtilitiesOpensJustBelowItsButton)
{
    MainViewFrm &w = window();
    w.show();
    forms::Button &file = w.Toolbar1->button("File");
    // Stays empty if no menu opens, and the has_value() check then ends the test before info is
    // read.
    std::optional<forms::PopupInfo> info;
    QString popped;
    // Registered before the click, because the menu is open only while the click is being handled.
    // The name and position are copied out at that moment.
    driver().work<QMenu>([&](QMenu &menu) {
        popped = menu.objectName();
        info = forms::popupInfo(menu);
    });
    file.widget()->click();
    EXPECT_EQ(popped, QStringLiteral("mnuFileUtilities"));
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->atPointer);
    EXPECT_TRUE(info->flags & forms::vbPopupMenuRightButton);
    EXPECT_DOUBLE_EQ(info->x, file.left());
    // All values are in twips. The button's top is relative to the toolbar, so the toolbar's own
    // top is added: with tops of 0 and 30 and a height of 360, the menu opens at 390.
    EXPECT_DOUBLE_EQ(info->y, forms::twipsGeometry(*w.Toolbar1).top() + file.top() + file.height());
}

TEST_F(MainViewFrmToolbarsTest, ARearrangedLayoutIsSavedButEveryStartShowsTheDesign)
{
    MainViewFrm &w = window();
    w.Toolbar1->buttons().remove(QStringLiteral("New"));
    // The signal is sent by hand, as a user's rearranging would end with it; the window answers by
    // saving the layout.
    Q_EMIT w.Toolbar1->Change();
    EXPECT_FALSE(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                QStringLiteral("Toolbar1"))
                     .isEmpty());
    // Unloading makes the next window() build a new form, which is what a fresh start of the
    // program would show.
    forms::Form<MainViewFrm>::unload();
    MainViewFrm &again = window();
    EXPECT_EQ(again.Toolbar1->button(1).key(), QStringLiteral("New"));
    // The full design is 21 picture buttons and 7 separators, 28 in all; the changed bar had 27.
    EXPECT_EQ(again.Toolbar1->buttons().count(), 28);
}

// --- The quick toolbar --------------------------------------------------------------------------

TEST_F(MainViewFrmToolbarsTest, QuickButtonsShowOneTopicInHelpModeAndNothingWhileBusy)
{
    // All buttons of this bar share one topic, unlike the main toolbar, where each has its own.
    const QString page = topicPage(1640);
    MainViewFrm &w = window();
    for (forms::Button *button : pictureButtons(*w.Toolbar2)) {
        SCOPED_TRACE(button->key().toStdString());
        // Set again for each button, since showing the topic puts the pointer back to the default.
        forms::setMousePointer(forms::vbArrowQuestion);
        w.Toolbar2_ButtonClick(button);
        ASSERT_FALSE(recorder.starts().isEmpty());
        EXPECT_EQ(recorder.last().arguments, QStringList{page});
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    // The count so far is the base for the checks below: the action list adds one start, and the
    // clicks under the hourglass add none.
    const qsizetype helpShown = recorder.starts().size();
    forms::setMousePointer(forms::vbArrowQuestion);
    w.ComboFAction_GotFocus();
    EXPECT_EQ(recorder.starts().size(), helpShown + 1);

    // While a command runs every click is ignored.
    forms::setMousePointer(forms::vbHourglass);
    for (forms::Button *button : pictureButtons(*w.Toolbar2))
        w.Toolbar2_ButtonClick(button);
    // The pointer belongs to the whole application, so the busy state is ended here and not left
    // for the next test.
    forms::setMousePointer(forms::vbDefault);
    EXPECT_EQ(recorder.starts().size(), helpShown + 1);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainViewFrmToolbarsTest, UndefinedMissingOrDefineOpensTheQuickFoldersDialogOnTheSlot)
{
    makeFile(QStringLiteral("c/Photos/a.jpg"));
    // Three kinds of slot: 3 names an existing folder, 4 a folder that is not there, and 5 is
    // empty.
    MainModule::QuickFolderPath[3] = QStringLiteral("C:\\Photos\\");
    MainModule::QuickFolderPath[4] = QStringLiteral("C:\\Gone\\");
    MainModule::QuickFolderPath[5].clear();
    struct Row
    {
        int folder;
        int action;
    };
    // Action 7 is <Define> and -1 is a combo box with nothing chosen; both open the dialog even
    // for the good slot 3. Slots 4 and 5 open it for any action tried here. Folder 13 lies past
    // the last slot.
    const Row rows[] = {{3, 7}, {3, -1}, {4, 1}, {4, 3}, {5, 0}, {5, 1}, {13, 7}};
    MainViewFrm &w = window();
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.folder << " " << row.action);
        int opened = 0;
        qint16 slot = 0;
        replaced("mnuQuickFolders", [&] {
            ++opened;
            slot = MainModule::QuickFolderSlot;
        });
        // Cleared so that a slot left by the row before cannot pass for this row's result.
        MainModule::QuickFolderSlot = 0;
        w.ClickQuickToolbar(row.folder, row.action);
        EXPECT_EQ(opened, 1);
        // Slots end at 12, so folder 13 opens the dialog on 12, while folder 4 stays 4.
        EXPECT_EQ(slot, row.folder > 12 ? 12 : row.folder);
    }
    EXPECT_TRUE(recorder.starts().isEmpty());
}

TEST_F(MainViewFrmToolbarsTest, CopyToAQuickFolderOpensTheCopyDialogAtIt)
{
    makeFile(QStringLiteral("c/My Photos/a.jpg"));
    MainModule::QuickFolderPath[5] = QStringLiteral("C:\\My Photos\\");
    MainViewFrm &w = window();
    QString shownAt;
    // The command runs when the copy dialog has been loaded and its folder set, but before it is
    // shown. Looking at it here checks that order: the dialog exists, is hidden, and the hourglass
    // is gone.
    replaced("mnuFileCopyImages", [&] {
        frmCopyImages *dialog = forms::Form<frmCopyImages>::find();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        shownAt = dialog->Dir1->path();
        // Unloads the dialog the window loaded, since the replaced command never shows or closes
        // it.
        forms::Form<frmCopyImages>::unload();
    });
    // Index 1 of the action list is the copy action; button F5 stands for quick folder 5.
    w.ComboFAction->setCurrentIndex(1);
    w.Toolbar2_ButtonClick(&w.Toolbar2->button("F5"));
    // Compared in upper case and without the closing backslash of the stored path. If the command
    // never ran, the string is still empty and the check fails.
    EXPECT_EQ(shownAt.toUpper(), QStringLiteral("C:\\MY PHOTOS"));
}

TEST_F(MainViewFrmToolbarsTest, ExploreAQuickFolderHandsItOverWhole)
{
    // The name holds spaces and quotation marks, which would split or end an argument pasted into
    // a command line. The variable holds the path of the file inside the folder, not of the
    // folder.
    const QString folder = makeFile(QStringLiteral("c/My \"Best\" Photos/a.jpg"));
    MainModule::QuickFolderPath[2] = QStringLiteral("C:\\My \"Best\" Photos\\");
    MainViewFrm &w = window();
    w.show();
    // With this set, the window has to get out of the way of the file manager, seen below in
    // isMinimized().
    MainModule::TopMostWindow = true;
    w.ClickQuickToolbar(2, 3);
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, QStringLiteral("xdg-open"));
    ASSERT_EQ(recorder.last().arguments.size(), 1);
    // Adding the file name must give the file's own path, so the argument is the folder in host
    // form, with no slash at its end.
    EXPECT_EQ(recorder.last().arguments.at(0) + QStringLiteral("/a.jpg"), folder);
    EXPECT_TRUE(w.isMinimized());

    // From here on a start fails with this error, and its text has to appear in the message after
    // the number of the folder.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    driver().answer(forms::vbOK);
    w.ClickQuickToolbar(2, 3);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Error, unable to start Windows Explorer to show the contents of "
                             "Quick Folder 2.\r\n\r\nFile not found..."));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(MainViewFrmToolbarsTest, TheOpenImageAndTheFavoriteFolderTakeTheirActions)
{
    MainViewFrm &w = window();
    // <Define> on the open image is its information; on the favourite folder its dialog.
    driver().answer(forms::vbOK);
    // The choice in the action list stays until it is changed, and each click on the bar reads it:
    // 7 is <Define>, 3 explores and 0 browses.
    w.ComboFAction->setCurrentIndex(7);
    w.Toolbar2_ButtonClick(&w.Toolbar2->button("COP"));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().last().text.startsWith(u"An image has not been opened yet"));

    int favoriteDialog = 0;
    replaced("mnuFavoriteFolder", [&] { ++favoriteDialog; });
    // Explore needs a folder that exists. An empty path and then a missing one each lead to the
    // dialog, so the count goes to 1 and then 2.
    MainModule::FavoriteFolder.clear();
    w.ComboFAction->setCurrentIndex(3);
    w.Toolbar2_ButtonClick(&w.Toolbar2->button("FF"));
    EXPECT_EQ(favoriteDialog, 1);
    MainModule::FavoriteFolder = QStringLiteral("C:\\Gone\\");
    w.Toolbar2_ButtonClick(&w.Toolbar2->button("FF"));
    EXPECT_EQ(favoriteDialog, 2);
    EXPECT_TRUE(recorder.starts().isEmpty());

    // Explore on an existing favourite folder starts the file manager there.
    const QString file = makeFile(QStringLiteral("c/Favs/a.jpg"));
    MainModule::FavoriteFolder = QStringLiteral("C:\\Favs\\");
    w.Toolbar2_ButtonClick(&w.Toolbar2->button("FF"));
    ASSERT_EQ(recorder.starts().size(), 1);
    // value(0) gives an empty string when there are no arguments, so the comparison fails instead
    // of reading past the list.
    EXPECT_EQ(recorder.last().arguments.value(0) + QStringLiteral("/a.jpg"), file);

    // Browse shows the pane at the folder.
    w.ComboFAction->setCurrentIndex(0);
    w.Toolbar2_ButtonClick(&w.Toolbar2->button("FF"));
    EXPECT_TRUE(MainModule::ShowFileBrowser);
    frmFileBrowser *pane = forms::Form<frmFileBrowser>::find();
    ASSERT_NE(pane, nullptr);
    // The pane is a form of its own, so it is unloaded here and not left open for the next test.
    forms::Form<frmFileBrowser>::unload();
}

TEST_F(MainViewFrmToolbarsTest, ChoosingAnActionGivesTheKeysBack)
{
    MainViewFrm &w = window();
    w.show();
    // hasFocus() is true only for a widget in the active window, so the window is made active
    // before the focus is moved.
    QApplication::setActiveWindow(&w);
    w.ComboFAction->setFocus();
    // After a choice the focus goes to the picture, so further keys reach the window's commands
    // and do not change the action in the list.
    w.ComboFAction_Click();
    EXPECT_TRUE(w.PictureTemp->hasFocus());
}
