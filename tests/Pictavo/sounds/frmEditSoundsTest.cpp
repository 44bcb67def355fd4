// The sound editor: the slides' sounds on the first tab, what OK stores and Cancel gives back,
// the play list on the second tab with its source pane, and the players it starts.

#include "FileDialogTest.h"
#include "SlideEditorCommandsFixture.h"

#include "BrowseWavFrm.h"
#include "CaptionCheck.h"
#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "FullViewFrm.h"
#include "Help.h"
#include "ImageCombo.h"
#include "LaunchRecorder.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "MediaRecorder.h"
#include "MenuArray.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "PopupMenu.h"
#include "SlideOptionsFrm.h"
#include "SlideRangeFrm.h"
#include "TabControl.h"
#include "Timer.h"
#include "frmEditSounds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <functional>

namespace {

// Runs the sound editor window against the show held in ModuleSlides' static arrays. The helpers
// slides and playList fill those arrays, open hands a callback to the driver and reports whether
// the window was left by OK, and the tests then read the arrays, the options and the settings
// file. The window writes into the arrays while it is open, so several tests look at them both
// inside the callback and after it. A second fixture further down starts from the slide editor
// instead and follows the chosen sounds into the running show, where a recorder notes which files
// are opened. Answers and work for inner windows must be queued before the click that brings them
// up.
class frmEditSoundsTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        MainModule::SoundMode = 0;
        MainModule::UsePlayList = false;
        MainModule::PlayListRandom = false;
        MainModule::DontRestartSound = true;
        ModuleSlides::ShowModified = false;
        // The arrays are static, so entries of an earlier test would still be there. playList
        // relies on this, as it writes just the slots it is given.
        std::fill(ModuleSlides::PlayList.begin(), ModuleSlides::PlayList.end(), QString());
        ModuleSlides::PlayListCount = 0;
        std::fill(ModuleSlides::SlideSound.begin(), ModuleSlides::SlideSound.end(), QString());
        editor.showPath = QStringLiteral("C:\\Shows\\Trip.pxs");
        bell = file(QStringLiteral("Sounds/bell.wav"));
    }

    // The show in the editor: its slides and their sounds.
    static void slides(const QStringList &files, const QStringList &sounds)
    {
        std::fill(ModuleSlides::SlideFile.begin(), ModuleSlides::SlideFile.end(), QString());
        for (int index = 0; index < files.size(); ++index) {
            ModuleSlides::SlideFile[size_t(index)] = files[index];
            // value gives an empty string past the end of the list, so a test may pass fewer
            // sounds than slides: with {} the slides it names have no sound.
            ModuleSlides::SlideSound[size_t(index)] = sounds.value(index);
        }
        ModuleSlides::SlideCount = qint16(files.size());
    }
    static void playList(const QStringList &entries)
    {
        for (int index = 0; index < entries.size(); ++index)
            ModuleSlides::PlayList[size_t(index)] = entries[index];
        ModuleSlides::PlayListCount = qint16(entries.size());
    }

    // Shows the window and lets `work` use it; true when it was left by OK.
    bool open(std::function<void(frmEditSounds &)> work)
    {
        // The work has to be registered before showFor, which returns once the window has been
        // left. The callback must therefore end with OK, Cancel or another way out.
        driver().work<frmEditSounds>(std::move(work));
        return frmEditSounds::showFor(editor);
    }

    // Gives the rows as text with a star after a selected one, so a single comparison covers both
    // order and selection: a.wav* is a selected a.wav.
    static QStringList entries(const QListWidget &list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text() + QString(list.item(row)->isSelected() ? "*" : "");
        return texts;
    }

    // A key pressed and let go in the widget (a release alone belongs to no window).
    static void stroke(QWidget &widget, int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        // sendEvent delivers at once and to this very widget, whatever has the focus, so the
        // effect of the key can be checked on the next line.
        QCoreApplication::sendEvent(&widget, &press);
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(&widget, &event);
    }

    static QString stored(const char *key)
    {
        ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
        const QString value =
            ModuleINI::GetIniValue(QStringLiteral("Viewer"), QString::fromLatin1(key));
        ModuleINI::ClearIniCache();
        return value;
    }

    QString lastText() const
    {
        // driver() is not a const method, hence the cast. Before a first window there is no text
        // to give, and last() must not be called on an empty list.
        const auto &shown = const_cast<frmEditSoundsTest *>(this)->driver().shown();
        return shown.isEmpty() ? QString() : shown.last().text;
    }

    frmEditSounds::Editor editor;
    QString bell;
};

TEST_F(frmEditSoundsTest, OpensOnTheSelectedSlideAndWalksTheShow)
{
    // A slide's sound is one string in three forms: a path is a sound file, a number is a CD
    // track, and an empty string is no sound.
    slides({QStringLiteral("a.jpg"), QStringLiteral("C:\\Pics\\b.jpg"), QStringLiteral("c.jpg")},
           {bell, QStringLiteral("5"), QString()});
    // Slides are counted from 0 here but from 1 in the window, so this is the slide titled as
    // slide 2.
    editor.selectedSlide = 1;
    const bool confirmed = open([this](frmEditSounds &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Slide Sounds"));
        EXPECT_EQ(w.SSTab1->tab(), 0);
        EXPECT_EQ(w.lblModeMsg->text(), QStringLiteral("Use Slide Interval settings..."));
        ASSERT_EQ(w.ComboCD->count(), frmEditSounds::TrackEntries);
        EXPECT_EQ(w.ComboCD->itemText(0), QStringLiteral("All Tracks"));
        EXPECT_EQ(w.ComboCD->itemText(99), QStringLiteral("Track 99"));
        // Slide 2 plays track 5.
        EXPECT_TRUE(w.Option3->isChecked());
        EXPECT_EQ(w.ComboCD->currentIndex(), 5);
        EXPECT_TRUE(w.ComboCD->isEnabled());
        EXPECT_FALSE(w.txtWavFile->isEnabled());
        EXPECT_EQ(w.FrameFilename->title(), QStringLiteral("Editing sound for slide 2:"));
        EXPECT_EQ(w.lblFilename->text(), QStringLiteral("C:\\Pics\\b.jpg"));
        // The list holds the sound files used in the show. The track of slide 2 and the empty
        // sound of slide 3 do not appear in it.
        ASSERT_EQ(w.ListSounds->listCount(), 1);
        EXPECT_EQ(w.ListSounds->list(0), bell);
        EXPECT_EQ(w.lblShowName->text(), QStringLiteral("C:\\Shows\\Trip.pxs"));

        w.CmdPrevious->click();
        EXPECT_TRUE(w.Option2->isChecked());
        EXPECT_EQ(w.txtWavFile->text(), bell);
        EXPECT_EQ(w.lblFile->text(), QStringLiteral("bell.wav"));
        // A slide named without a drive lies in the show's folder.
        EXPECT_EQ(w.lblFilename->text(), QStringLiteral("C:\\Shows\\a.jpg"));
        // Before the first comes the last.
        w.CmdPrevious->click();
        EXPECT_EQ(w.FrameFilename->title(), QStringLiteral("Editing sound for slide 3:"));
        EXPECT_TRUE(w.Option1->isChecked());
        w.CmdNext->click();
        EXPECT_EQ(w.FrameFilename->title(), QStringLiteral("Editing sound for slide 1:"));
        w.CmdCancel->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(forms::Form<frmEditSounds>::isLoaded());
    // Walking past a slide must not alter its sound, and Cancel leaves the value as it was.
    EXPECT_EQ(ModuleSlides::SlideSound[1], QStringLiteral("5"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmEditSoundsTest, OkStoresEachSlidesSoundAndTheShowsSoundMode)
{
    slides({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, {});
    const bool confirmed = open([this](frmEditSounds &w) {
        w.Option2->click();
        EXPECT_TRUE(w.txtWavFile->isEnabled());
        // The blanks around the path are there to be trimmed: the slide is expected to hold the
        // bare path.
        w.txtWavFile->setText(QStringLiteral("  ") + bell + QStringLiteral(" "));
        // Moving on stores the sound of the slide being left straight into the array, before OK.
        // This is why leaving by Cancel has to put the sounds back.
        w.CmdNext->click();
        EXPECT_EQ(ModuleSlides::SlideSound[0], bell);
        w.Option3->click();
        w.ComboCD->setCurrentIndex(7);
        // SetUp turned this option on, so finding it off after OK proves that the box was read.
        w.CheckDontRestart->setChecked(false);
        w.CmdOK->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(ModuleSlides::SlideSound[0], bell);
    EXPECT_EQ(ModuleSlides::SlideSound[1], QStringLiteral("7"));
    EXPECT_EQ(MainModule::SoundMode, 3);
    EXPECT_FALSE(MainModule::UsePlayList);
    EXPECT_FALSE(MainModule::DontRestartSound);
    EXPECT_TRUE(ModuleSlides::ShowModified);
    EXPECT_EQ(stored("SoundMode"), QStringLiteral("3"));
    // The window counts as one shown entry. A second one would be the question about clearing the
    // play list, which has no place here because the list is empty.
    EXPECT_TRUE(driver().shown().size() == 1) << "the window only: no question for an empty list";
}

// A choice that will not do keeps the window open on either tab, and the slide keeps its sound.
TEST_F(frmEditSoundsTest, OkChecksTheCurrentSlidesFileFirst)
{
    struct Case
    {
        const char *typed;
        int tab;
        const char *message;
    };
    // The empty name is tried with the play list tab in front, so the slide's file is checked
    // whichever tab is up. No bell.txt is created, yet it gets the message about the extension, so
    // that check comes before the search for the file.
    const Case cases[] = {
        {"", 1, "You need to specify the sound file to play first..."},
        {"C:\\Sounds\\bell.txt", 0,
         "An extension, such as .WAV, was not found in the specified filename.\r\n\r\n"
         "Specify a valid sound file type and then try again..."},
        {"C:\\Sounds\\gone.wav", 0,
         "The specified sound file could not be found.\r\n\r\n"
         "Correct the filename and then try again..."},
    };
    for (const Case &c : cases) {
        // Track 2 is a valid sound that differs from the typed ones, so the check after the window
        // closes can tell whether a refused name got through.
        slides({QStringLiteral("a.jpg")}, {QStringLiteral("2")});
        open([&](frmEditSounds &w) {
            // A show of one slide has nowhere to move to.
            EXPECT_FALSE(w.CmdNext->isEnabled());
            EXPECT_FALSE(w.CmdClearAll->isEnabled());
            EXPECT_FALSE(w.CmdSetRange->isEnabled());
            w.Option2->click();
            w.txtWavFile->setText(QString::fromLatin1(c.typed));
            w.SSTab1->setTab(c.tab);
            // Queued right before the click, since the box appears during it and the click does
            // not return until the box is answered.
            driver().answer(forms::vbOK);
            w.CmdOK->click();
            EXPECT_TRUE(w.isVisible()) << c.typed;
            EXPECT_EQ(lastText(), QString::fromLatin1(c.message));
            // The refused OK left the window open. Without this, open would not return and the
            // next case would not run.
            w.CmdCancel->click();
        });
        EXPECT_EQ(ModuleSlides::SlideSound[0], QStringLiteral("2")) << c.typed;
        EXPECT_EQ(MainModule::SoundMode, 0);
    }
}

// A value that is neither a sound file nor a track of the list (another program's, or typed
// into the show file) stays unless the user changes that slide.
TEST_F(frmEditSoundsTest, AValueOfNoKnownFormStaysUntilTheUserChangesIt)
{
    // read.txt has an extension, but not that of a sound, and 150 lies beyond the 99 tracks of the
    // list. The last two slides share a value so that one can be changed and the other serve as
    // the comparison.
    slides({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")},
           {QStringLiteral("C:\\Notes\\read.txt"), QStringLiteral("150"), QStringLiteral("150")});
    open([](frmEditSounds &w) {
        // Shown as a CD track, the list on its previous entry.
        EXPECT_TRUE(w.Option3->isChecked());
        EXPECT_EQ(w.ComboCD->currentIndex(), 0);
        EXPECT_TRUE(w.txtWavFile->text().isEmpty());
        // Each step stores the slide it leaves. The value must survive that although the controls
        // cannot show it: writing back what the list displays would turn 150 into track 0.
        w.CmdNext->click();
        w.CmdNext->click();
        w.ComboCD->setCurrentIndex(3);
        w.CmdOK->click();
    });
    EXPECT_EQ(ModuleSlides::SlideSound[0], QStringLiteral("C:\\Notes\\read.txt"));
    EXPECT_EQ(ModuleSlides::SlideSound[1], QStringLiteral("150"));
    EXPECT_EQ(ModuleSlides::SlideSound[2], QStringLiteral("3"));
}

// Cancel, Escape and the close box give every slide back its sound, with the renames the
// sound file browser made meanwhile: a renamed file is not given back its old name.
TEST_F(frmEditSoundsTest, LeavingWithoutOkRestoresTheSoundsAfterRenames)
{
    const QString ring = file(QStringLiteral("Sounds/ring.wav"));
    const std::pair<const char *, std::function<void(frmEditSounds &)>> ways[] = {
        {"Cancel", [](frmEditSounds &w) { w.CmdCancel->click(); }},
        {"Escape", [](frmEditSounds &w) { w.reject(); }},
        {"close box", [](frmEditSounds &w) { w.close(); }},
    };
    for (const auto &[way, leaveWay] : ways) {
        // Clang before 16 cannot capture a structured binding in a lambda.
        const auto &leave = leaveWay;
        // Filled again for each way of leaving, because the round before leaves the renamed file
        // in slide 1.
        slides({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, {bell, ring});
        const bool confirmed = open([&](frmEditSounds &w) {
            // No Sound, stored by the step to the next slide, empties slide 1 before the rename.
            // When the rename happens, the old path of that slide survives only in what the window
            // keeps for Cancel.
            w.Option1->click();
            w.CmdNext->click();
            EXPECT_TRUE(ModuleSlides::SlideSound[0].isEmpty());
            // The browser renamed bell.wav: every place naming it follows.
            MainModule::BrowseWavMode = BrowseWavFrm::FromSlideSound;
            // The rename has to reach the kept sounds as well as the current ones. Were it to miss
            // them, Cancel would give slide 1 back bell.wav, a name that no longer belongs to the
            // file.
            BrowseWavFiles::followSound(bell, QStringLiteral("C:\\Sounds\\gong.wav"));
            EXPECT_EQ(w.ListSounds->list(0), QStringLiteral("C:\\Sounds\\gong.wav"));
            leave(w);
        });
        EXPECT_FALSE(confirmed) << way;
        EXPECT_EQ(ModuleSlides::SlideSound[0], QStringLiteral("C:\\Sounds\\gong.wav")) << way;
        // The second slide's file was not renamed, so it comes back unchanged.
        EXPECT_EQ(ModuleSlides::SlideSound[1], ring) << way;
    }
}

TEST_F(frmEditSoundsTest, SetSetAllAndClearAll)
{
    const QString ring = file(QStringLiteral("Sounds/ring.wav"));
    slides({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")},
           {bell, QString(), ring});
    open([&](frmEditSounds &w) {
        // The list has two entries for three slides, as slide 2 has no sound: index 0 is bell.wav
        // and index 1 is ring.wav.
        w.ListSounds->setListIndex(1);
        w.Option1->click();
        w.CmdSet->click();
        EXPECT_TRUE(w.Option2->isChecked());
        EXPECT_EQ(w.txtWavFile->text(), ring);
        // Set with the box already holding the entry in other letters says so, and sets it.
        w.txtWavFile->setText(ring.toUpper());
        driver().answer(forms::vbOK);
        w.CmdSet->click();
        EXPECT_EQ(lastText(), QStringLiteral("The current slide is already set to the selected "
                                             "sound..."));
        EXPECT_EQ(w.txtWavFile->text(), ring);

        w.Option3->click();
        w.ComboCD->setCurrentIndex(5);
        driver().answer(forms::vbYes);
        // The choice reaches all three slides as soon as the question is answered with Yes. The
        // loop below reads the array while the window is still open.
        w.CmdSetAll->click();
        EXPECT_EQ(lastText(), QStringLiteral("Set all of the slides in your slide show to "
                                             "\"Track 5\" on a CD Audio disk?"));
        for (int slide = 0; slide < 3; ++slide)
            EXPECT_EQ(ModuleSlides::SlideSound[size_t(slide)], QStringLiteral("5"));

        driver().answer(forms::vbYes);
        w.CmdClearAll->click();
        // With no slide naming a sound file any more, the list of the show's sounds is empty too.
        EXPECT_EQ(w.ListSounds->listCount(), 0);
        EXPECT_TRUE(w.Option1->isChecked());
        // This second time there is nothing left to clear, so the window shows a notice with OK
        // where it asked a Yes or No question before.
        driver().answer(forms::vbOK);
        w.CmdClearAll->click();
        EXPECT_EQ(lastText(), QStringLiteral("All slides are already set to \"No Sound\"..."));
        w.CmdOK->click();
    });
    for (int slide = 0; slide < 3; ++slide)
        EXPECT_TRUE(ModuleSlides::SlideSound[size_t(slide)].isEmpty());
}

// Set Range stores the current slide's choice, then the range dialog gives it to the slides
// picked there and leaves the others alone.
TEST_F(frmEditSoundsTest, SetRangeGivesThePickedSlidesTheChoice)
{
    slides({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")},
           {QString(), QStringLiteral("5"), QString()});
    open([this](frmEditSounds &w) {
        w.Option2->click();
        w.txtWavFile->setText(bell);
        // The range dialog comes up inside the click on CmdSetRange below, so its work is queued
        // first.
        driver().work<SlideRangeFrm>([](SlideRangeFrm &range) {
            EXPECT_EQ(range.Frame1->title(), SlideRangeFrm::SoundCaption);
            ASSERT_EQ(range.List1->count(), 3);
            // Picks slide 3. Slide 1 gets the sound because it is the current slide, and slide 2
            // keeps track 5 because it was neither.
            range.List1->item(2)->setSelected(true);
            range.CmdSelect->click();
        });
        w.CmdSetRange->click();
        EXPECT_FALSE(forms::Form<SlideRangeFrm>::isLoaded());
        w.CmdOK->click();
    });
    EXPECT_EQ(ModuleSlides::SlideSound[0], bell);
    EXPECT_EQ(ModuleSlides::SlideSound[1], QStringLiteral("5"));
    EXPECT_EQ(ModuleSlides::SlideSound[2], bell);
}

TEST_F(frmEditSoundsTest, TheTabAtOkDecidesBetweenSlideSoundsAndThePlayList)
{
    const QString tune = file(QStringLiteral("Music/tune.mp3"));
    slides({QStringLiteral("a.jpg")}, {});
    playList({bell, tune});
    MainModule::UsePlayList = true;
    MainModule::PlayListRandom = true;
    open([&](frmEditSounds &w) {
        // UsePlayList is set, so the window opens on the second tab, and its help topic changes
        // with the tab.
        EXPECT_EQ(w.SSTab1->tab(), 1);
        EXPECT_EQ(w.lblModeMsg->text(), QStringLiteral("Use specified Play List..."));
        EXPECT_EQ(forms::helpContextId(w), frmEditSounds::PlayListHelpContextID);
        EXPECT_TRUE(w.CheckRandom->isChecked());
        EXPECT_EQ(entries(*w.ListPlay), (QStringList{bell, tune}));
        EXPECT_EQ(w.lblNumSounds->text(), QStringLiteral("2 sound files total..."));
        // The source pane shows the folder of the first entry.
        EXPECT_EQ(w.Dir1->path(), QStringLiteral("C:\\Sounds"));

        // Removing the first of two entries moves tune.mp3 up to slot 0. OK must then also empty
        // slot 1, which held it before, as the check of PlayList[1] shows.
        w.ListPlay->item(0)->setSelected(true);
        w.CmdRemove->click();
        EXPECT_EQ(w.lblNumSounds->text(), QStringLiteral("One sound file total..."));
        w.CheckRandom->setChecked(false);
        w.CmdOK->click();
    });
    EXPECT_TRUE(MainModule::UsePlayList);
    EXPECT_FALSE(MainModule::PlayListRandom);
    EXPECT_EQ(ModuleSlides::PlayListCount, 1);
    EXPECT_EQ(ModuleSlides::PlayList[0], tune);
    EXPECT_TRUE(ModuleSlides::PlayList[1].isEmpty());
    EXPECT_EQ(stored("UsePlayList"), QStringLiteral("True"));

    // Back on the first tab, OK asks before it empties the play list.
    open([this](frmEditSounds &w) {
        // The option is still on from the first window, so this one opens on the play list, and
        // the click on the mode label switches to the slide tab.
        w.lblMode_Click();
        EXPECT_EQ(w.SSTab1->tab(), 0);
        EXPECT_EQ(forms::helpContextId(w), frmEditSounds::HelpContextID);
        // The first OK is answered with No, which keeps the window and the play list. The second
        // is answered with Yes and empties the list, so the count falls from 1 to 0.
        driver().answer(forms::vbNo);
        w.CmdOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(lastText().startsWith(QStringLiteral("The specified \"Play List\" will be "
                                                         "cleared if you choose to use the "
                                                         "\"Slide Interval\" setting now.")));
        driver().answer(forms::vbYes);
        w.CmdOK->click();
    });
    EXPECT_FALSE(MainModule::UsePlayList);
    EXPECT_EQ(ModuleSlides::PlayListCount, 0);
    EXPECT_TRUE(ModuleSlides::PlayList[0].isEmpty());
}

TEST_F(frmEditSoundsTest, AddingFromTheSourcePane)
{
    for (const char *name : {"x.wav", "y.mid", "z.mp3", "pic.jpg"})
        file(QStringLiteral("Add/") + QLatin1String(name));
    slides({QStringLiteral("a.jpg")}, {});
    playList({QStringLiteral("C:\\L\\a.wav"), QStringLiteral("C:\\L\\b.wav"),
              QStringLiteral("C:\\L\\c.wav")});
    open([this](frmEditSounds &w) {
        w.SSTab1->setTab(1);
        w.Dir1->setPath(QStringLiteral("C:\\Add"));
        // Four files were made, and the picture is left out of the count.
        ASSERT_EQ(w.File1->listCount(), 3) << "sounds only";
        EXPECT_EQ(w.lblSourceMsg->text(), QStringLiteral("There are 3 sound files in this "
                                                         "folder..."));
        // New files go before the first selected entry, in the source's order.
        w.ListPlay->item(1)->setSelected(true);
        // Entries 0 and 2 are x.wav and z.mp3. They land between a.wav and b.wav, while b.wav
        // keeps its selection, so a further Add would go in at the same place.
        w.File1->setSelected(0, true);
        w.File1->setSelected(2, true);
        w.CmdAdd->click();
        EXPECT_EQ(entries(*w.ListPlay),
                  (QStringList{QStringLiteral("C:\\L\\a.wav"), QStringLiteral("C:\\Add\\x.wav"),
                               QStringLiteral("C:\\Add\\z.mp3"), QStringLiteral("C:\\L\\b.wav*"),
                               QStringLiteral("C:\\L\\c.wav")}));
        EXPECT_EQ(w.lblNumSounds->text(), QStringLiteral("5 sound files total..."));

        // The selection in the source pane outlives Add, so it is cleared by hand to reach the
        // case with nothing selected.
        for (int index = 0; index < 3; ++index)
            w.File1->setSelected(index, false);
        driver().answer(forms::vbOK);
        w.CmdAdd->click();
        EXPECT_EQ(lastText(), QStringLiteral("No sound files are selected, nothing to add..."));
        EXPECT_EQ(w.ListPlay->count(), 5);

        // Nothing is added unless all of it fits into 1,000 entries.
        for (int row = w.ListPlay->count(); row < 999; ++row)
            w.ListPlay->addItem(QStringLiteral("C:\\L\\more.wav"));
        // The list now has 999 entries and the folder three sounds. 999 + 3 = 1,002 is too many,
        // so none of them is added, not even the one that would fit. The single file added
        // afterwards makes exactly 1,000, which is still allowed.
        driver().answer(forms::vbOK);
        w.CmdAddAll->click();
        EXPECT_EQ(lastText(), QStringLiteral("You can only have 1,000 sound files in a Play "
                                             "List..."));
        EXPECT_EQ(w.ListPlay->count(), 999);
        w.File1->setSelected(1, true);
        w.CmdAdd->click();
        EXPECT_EQ(w.ListPlay->count(), 1000);
        w.CmdCancel->click();
    });
    // Cancel keeps the play list as it was.
    EXPECT_EQ(ModuleSlides::PlayListCount, 3);
}

TEST_F(frmEditSoundsTest, ThePlayListsDriveBoxShowsEachEntryWhole)
{
    // The test measures text in pixels, which says nothing about the real window if the dialog's
    // font is not installed.
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // A drive of each kind the box names in its own words: the floppy, a fixed disk by its
    // label, a removable drive and a CD-ROM drive.
    for (const char *folder : {"/stick", "/cd"})
        QDir().mkpath(base() + QString::fromUtf8(folder));
    // Each part gives a drive letter, the host folder behind it and the kind of drive. E and F lie
    // under the same base folder, so %3 is used twice.
    qputenv("PICTAVO_DRIVES", QStringLiteral("A=%1:removable;C=%2:fixed;E=%3/stick:removable;"
                                             "F=%3/cd:cdrom")
                                  .arg(hostA(), hostC(), base())
                                  .toLocal8Bit());
    // The drives are read from the environment variable during initialisation, so it is repeated
    // before the window builds its drive box.
    reinitialise();
    slides({QStringLiteral("a.jpg")}, {});
    open([](frmEditSounds &w) {
        w.SSTab1->setTab(1);
        forms::ImageCombo &box = *w.ImageCombo1;
        ASSERT_TRUE(box.isVisible());
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.subControls = QStyle::SC_All;
        // The style is asked for the part of the box that holds the text, which is narrower than
        // the box because of the arrow button. Taking the width of the whole box would let an
        // entry pass whose end is cut off.
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, &box);
        // The entry's picture and the gap after it stand before its text.
        const int room = field.width() - box.iconSize().width() - 4;
        QStringList seen;
        for (int row = 0; row < box.count(); ++row) {
            const QString text = box.itemText(row);
            seen << text;
            EXPECT_LE(box.fontMetrics().horizontalAdvance(text), room) << text.toStdString();
        }
        EXPECT_TRUE(seen.contains(QStringLiteral("E: Removeable Disk")))
            << seen.join(u'|').toStdString();
        w.CmdCancel->click();
    });
}

// The play list's source pane as a home folder gives it: the desktop's dot-folders stay out of
// the folder list, as they do in every folder list of the programs, and the menu button beside
// the file list's caption leaves its first letter clear.
TEST_F(frmEditSoundsTest, TheSourcePaneHidesDotFoldersAndKeepsItsCaptionClear)
{
    for (const char *name : {".config/a.wav", ".local/b.wav", "Music/c.wav"})
        file(QStringLiteral("Home/") + QLatin1String(name));
    slides({QStringLiteral("a.jpg")}, {});
    open([](frmEditSounds &w) {
        w.SSTab1->setTab(1);
        w.Dir1->setPath(QStringLiteral("C:\\Home"));
        QStringList folders;
        for (int index = 0; index < w.Dir1->listCount(); ++index)
            folders << w.Dir1->list(index);
        // Making the three files made three folders as well. The two whose names begin with a dot
        // must be missing here.
        EXPECT_EQ(folders, QStringList{QStringLiteral("C:\\Home\\Music")});

        const auto *caption = w.findChild<QLabel *>(QStringLiteral("Label5"));
        ASSERT_NE(caption, nullptr);
        // This is the area the letters themselves cover, according to the label's alignment, not
        // the whole label, which may reach under the button without harm. Adding the label's
        // position brings it into the coordinates of its parent, which the button's geometry uses
        // as well.
        const QRect text =
            caption->fontMetrics()
                .boundingRect(caption->contentsRect(), int(caption->alignment()), caption->text())
                .translated(caption->pos());
        EXPECT_FALSE(text.intersects(w.CmdMenu1->geometry()))
            << "text from x " << text.left() << ", button to x " << w.CmdMenu1->geometry().right();
        w.CmdCancel->click();
    });
}

TEST_F(frmEditSoundsTest, PlayListKeysRunTheirCommands)
{
    slides({QStringLiteral("a.jpg")}, {});
    const QString tune = file(QStringLiteral("Sounds/tune.mid"));
    playList({bell, QStringLiteral("C:\\Gone\\lost.wav"), tune});
    MainModule::UsePlayList = true;
    open([&](frmEditSounds &w) {
        QListWidget &list = *w.ListPlay;
        list.item(2)->setSelected(true);
        // NoUpdate makes the row current without touching the selection, so the star stays where
        // the line above put it.
        list.setCurrentRow(2, QItemSelectionModel::NoUpdate);
        // Minus moves the selection up by one: tune.mid goes from row 2 to row 1, past the missing
        // file. F8 then takes it to the bottom and F7 to the top, and it stays selected
        // throughout.
        stroke(list, Qt::Key_Minus);
        EXPECT_EQ(entries(list),
                  (QStringList{bell, tune + u'*', QStringLiteral("C:\\Gone\\lost.wav")}));
        // The current entry's path shows under the list.
        EXPECT_EQ(w.lblSelected->text(), tune);
        stroke(list, Qt::Key_F8);
        EXPECT_EQ(entries(list),
                  (QStringList{bell, QStringLiteral("C:\\Gone\\lost.wav"), tune + u'*'}));
        stroke(list, Qt::Key_F7);
        EXPECT_EQ(entries(list),
                  (QStringList{tune + u'*', bell, QStringLiteral("C:\\Gone\\lost.wav")}));

        // Remove missing selects exactly the missing entries and asks before removing them.
        driver().answer(forms::vbYes);
        // The folder Gone was not created, so lost.wav is the one missing entry. tune.mid was
        // selected before the key, and yet it stays in the list and has no star afterwards: the
        // command replaces the selection instead of adding to it.
        stroke(list, Qt::Key_F2, Qt::ControlModifier);
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("One sound file is missing and has been selected in the Play "
                                 "List.\r\n\r\nRemove missing file from the Play List?"));
        EXPECT_EQ(entries(list), (QStringList{tune, bell}));
        // The window's keys act on the second tab only.
        w.SSTab1->setTab(0);
        stroke(w, Qt::Key_A, Qt::AltModifier);
        w.CmdCancel->click();
    });
}

// Players and the file manager get the file or folder as one argument; one that cannot be
// started is reported.
TEST_F(frmEditSoundsTest, PlayersAndTheFileManager)
{
    LaunchRecorder launches;
    bool installed = true;
    // The finder captures installed by reference, so setting the flag to false later on makes the
    // programs unfindable without a new finder.
    platform::desktop::setProgramFinder([&installed](const QString &name) {
        return installed ? QStringLiteral("/usr/bin/") + name : QString();
    });
    // The name has blanks and quotation marks in it. Were the command line put together as one
    // string, it would fall apart into several arguments, which the size check below would catch.
    const QString spaced = file(QStringLiteral("My Sounds/a \"b\" c.wav"));
    slides({QStringLiteral("a.jpg")}, {});
    playList({spaced});
    MainModule::UsePlayList = true;
    editor.showPath = MainModule::UntitledShow;
    open([&](frmEditSounds &w) {
        w.ListPlay->item(0)->setSelected(true);
        w.mnuPOpenSelected_Click();
        // ASSERT is used because the lines after it read the last start, which must exist.
        ASSERT_EQ(launches.starts().size(), 1);
        ASSERT_EQ(launches.last().arguments.size(), 1);
        EXPECT_TRUE(
            launches.last().arguments.at(0).endsWith(QStringLiteral("/My Sounds/a \"b\" c.wav")));

        // Alt+M (with Ctrl held too) starts the player without a file.
        stroke(*w.ListPlay, Qt::Key_M, Qt::AltModifier | Qt::ControlModifier);
        ASSERT_EQ(launches.starts().size(), 2);
        EXPECT_TRUE(launches.last().arguments.isEmpty());

        w.ListPlay->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        w.mnuExploreSelFile_Click();
        ASSERT_EQ(launches.starts().size(), 3);
        // The folder may be passed with or without its closing slash, so both are accepted.
        EXPECT_TRUE(launches.last().arguments.value(0).endsWith(QStringLiteral("/My Sounds/")) ||
                    launches.last().arguments.value(0).endsWith(QStringLiteral("/My Sounds")));

        // The show is untitled, so it has no folder. A notice appears, and the number of starts
        // has to stay at three.
        driver().answer(forms::vbOK);
        w.mnuExploreShow_Click();
        EXPECT_EQ(lastText(), QStringLiteral("The current slide show has not been saved, no "
                                             "folder to browse..."));

        installed = false;
        driver().answer(forms::vbOK);
        w.mnuPOpenSelected_Click();
        EXPECT_TRUE(lastText().startsWith(QStringLiteral("Unable to start Media Player.\r\n\r\n")));
        EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
        // The player was not found, so nothing was started: the count is still that of the three
        // launches above.
        EXPECT_EQ(launches.starts().size(), 3);
        w.CmdCancel->click();
    });
    // The finder refers to a local variable of this test, so it must be taken out before that
    // variable goes.
    platform::desktop::setProgramFinder(nullptr);
}

TEST_F(frmEditSoundsTest, SourceFolderInformation)
{
    // The sizes differ so that the total tells which files were counted: 1,000 + 2,000 + 500 =
    // 3,500 is the whole folder, where the selected b.wav alone would give 2,000.
    file(QStringLiteral("Info/a.wav"), QByteArray(1000, 'a'));
    file(QStringLiteral("Info/b.wav"), QByteArray(2000, 'b'));
    file(QStringLiteral("Info/c.wav"), QByteArray(500, 'c'));
    folder(QStringLiteral("Empty"));
    slides({QStringLiteral("a.jpg")}, {});
    open([this](frmEditSounds &w) {
        w.SSTab1->setTab(1);
        w.Dir1->setPath(QStringLiteral("C:\\Info"));
        w.File1->setSelected(1, true);
        driver().answer(forms::vbOK);
        w.lblSourceMsg->Click();
        EXPECT_EQ(driver().shown().last().title,
                  QStringLiteral("Pictavo - [Source Folder Information]"));
        EXPECT_EQ(lastText(), QStringLiteral("Current source file folder:\r\n\r\nC:\\Info\\\r\n"
                                             "_____________________\r\n\r\n"
                                             "Number of valid files = 3\r\n"
                                             "Number of files selected = 1\r\n"
                                             "Total file size = 3,500 bytes"));
        w.Dir1->setPath(QStringLiteral("C:\\Empty"));
        // In an empty folder the number of valid files is written as None, while the number
        // selected and the size are written as 0.
        EXPECT_EQ(w.lblSourceMsg->text(), QStringLiteral("There are no sound files in this "
                                                         "folder..."));
        driver().answer(forms::vbOK);
        w.mnuFolderInfo_Click();
        EXPECT_TRUE(lastText().endsWith(QStringLiteral("Number of valid files = None\r\n"
                                                       "Number of files selected = 0\r\n"
                                                       "Total file size = 0 bytes")));
        // A right click on the empty list offers no file commands.
        driver().work<QMenu>([&w](QMenu &menu) {
            EXPECT_EQ(forms::popupInfo(menu)->defaultItem, QStringLiteral("mnuCloseMenu2"));
            EXPECT_FALSE(w.mnuAddSelected->isEnabled());
            EXPECT_FALSE(w.mnuSelect1->menuAction()->isEnabled());
            // The menu has to be closed for the click on CmdMenu1, which opens it, to return.
            menu.close();
        });
        w.CmdMenu1->click();
        w.CmdCancel->click();
    });
}

// Both Browse commands open the sound file browser: the first tab's puts the file into the
// box, the source pane's (through the timer) adds it to the play list.
TEST_F(frmEditSoundsTest, BrowsingForASound)
{
    const QString ring = file(QStringLiteral("Sounds/ring.wav"));
    slides({QStringLiteral("a.jpg")}, {});
    open([&](frmEditSounds &w) {
        w.Option2->click();
        // The box starts with ring.wav so that the change to bell.wav can only come from the
        // browser.
        w.txtWavFile->setText(ring);
        driver().work<BrowseWavFrm>([](BrowseWavFrm &browser) {
            EXPECT_EQ(MainModule::BrowseWavMode, BrowseWavFrm::FromSlideSound);
            browser.File1->setListIndex(0); // bell.wav
            browser.CmdOK->click();
        });
        w.CmdBrowse->click();
        EXPECT_EQ(w.txtWavFile->text(), bell);
        // The new file replaces ring.wav in the show's list of sounds as well, so there is still
        // one entry.
        EXPECT_EQ(w.ListSounds->listCount(), 1);

        w.SSTab1->setTab(1);
        w.Dir1->setPath(QStringLiteral("C:\\Sounds"));
        stroke(w, Qt::Key_B, Qt::ControlModifier);
        // The key does no more than start the timer, and the browser opens when that fires. The
        // test fires it by hand, after queuing the work for the browser.
        EXPECT_TRUE(w.TimerPopup->isEnabled());
        driver().work<BrowseWavFrm>([](BrowseWavFrm &browser) {
            EXPECT_EQ(MainModule::BrowseWavMode, BrowseWavFrm::FromPlayListSource);
            browser.File1->setListIndex(1); // ring.wav
            browser.CmdOK->click();
        });
        w.TimerPopup->fire();
        EXPECT_EQ(entries(*w.ListPlay), (QStringList{ring}));
        EXPECT_EQ(w.Dir1->path(), QStringLiteral("C:\\Sounds"));
        // The file just chosen is also selected in the source pane: ring.wav is the second sound
        // in the folder, after bell.wav.
        EXPECT_TRUE(w.File1->selected(1));
        w.CmdOK->click();
    });
    EXPECT_EQ(ModuleSlides::SlideSound[0], bell);
    EXPECT_EQ(ModuleSlides::PlayList[0], ring);
    // OK was pressed on the play list tab, which turns the play list on. The slide nevertheless
    // keeps the sound it got on the first tab.
    EXPECT_TRUE(MainModule::UsePlayList);
}

// The browse button by keyboard alone: Alt+M picks the file option, Tab goes on to the browse
// button, and Space presses it, as Enter does. (The window's key preview takes the releases of
// its controls, and Space presses a button when it comes up.)
TEST_F(frmEditSoundsTest, SpacePressesTheBrowseButton)
{
    slides({QStringLiteral("a.jpg")}, {});
    open([&](frmEditSounds &w) {
        // Focus and shortcuts belong to the active window, so the window is made active before
        // keys are sent.
        QApplication::setActiveWindow(&w);
        // Asks again for the focused widget at each key, because Alt+M and Tab move the focus. The
        // window itself takes the key when none of its widgets has the focus.
        const auto keyboard = [&w]() -> QWidget * {
            return w.focusWidget() ? w.focusWidget() : static_cast<QWidget *>(&w);
        };
        QTest::keyClick(keyboard(), Qt::Key_M, Qt::AltModifier);
        // Runs the event loop until the option is chosen or the time is up, so the test does not
        // depend on the option being set before keyClick returns.
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.Option2->isChecked(); }));
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        EXPECT_EQ(keyboard(), w.CmdBrowse);
        bool browsed = false;
        // Queued before Space is sent, since the browser opens while the key is being handled.
        driver().work<BrowseWavFrm>([&browsed](BrowseWavFrm &browser) {
            browsed = true;
            browser.CmdCancel->click();
        });
        QTest::keyClick(keyboard(), Qt::Key_Space);
        EXPECT_TRUE(browsed) << "Space did not press the browse button";
        EXPECT_FALSE(w.CmdBrowse->isDown()) << "the button was left held down";
        w.CmdCancel->click();
    });
}

// From the editor's Edit Sounds command to the running show: the sounds given in the window
// are what the show plays.
class EditSoundsInTheEditorTest : public SlideEditorCommandsTest
{
protected:
    void SetUp() override
    {
        SlideEditorCommandsTest::SetUp();
        MainModule::HasWaveDevice = true;
        MainModule::SoundMode = 0;
        MainModule::UsePlayList = false;
        // No program is set for MP3 files, and the tests expect them to turn up in the media log.
        MainModule::MP3Program.clear();
        ModuleSlides::PlayListCount = 0;
        std::fill(ModuleSlides::SlideSound.begin(), ModuleSlides::SlideSound.end(), QString());
        for (const char *name : {"a.bmp", "b.bmp"}) {
            // Real pictures, small as they are, so that the running show has something to load.
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            image.save(makeFile(QStringLiteral("c/Shows/") + QLatin1String(name)), "BMP");
        }
        makeFile(QStringLiteral("c/Sounds/tune.mp3"));
        makeFile(QStringLiteral("c/Sounds/song.mp3"));
    }

    // Looks for a line in the media log that begins with open and contains the name. Lines of
    // other commands that mention the file do not count as playing it.
    bool played(const QString &name) const
    {
        for (const QString &line : media.log()) {
            if (line.startsWith(u"open") && line.contains(name))
                return true;
        }
        return false;
    }

    // Mutable because played is const and log gives access that can also change the log, as the
    // clear in the test below does.
    mutable MediaRecorder media;
};

TEST_F(EditSoundsInTheEditorTest, TheRunningShowPlaysWhatTheEditorGave)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    e.show();
    driver().work<frmEditSounds>([](frmEditSounds &w) {
        w.Option2->click();
        w.txtWavFile->setText(QStringLiteral("C:\\Sounds\\tune.mp3"));
        w.CmdOK->click();
    });
    e.mnuEditSounds_Click();
    // The menu command leaves the opening to the timer, so the window appears here and not in the
    // line before.
    e.TimerPopup->fire();
    EXPECT_EQ(MainModule::SoundMode, 3);
    EXPECT_EQ(ModuleSlides::SlideSound[0], QStringLiteral("C:\\Sounds\\tune.mp3"));
    e.CmdOK_Click();
    ASSERT_TRUE(forms::Form<FullViewFrm>::isLoaded());
    EXPECT_TRUE(played(QStringLiteral("tune.mp3"))) << media.log().join(u'|').toStdString();
    // The view is closed so that the second run below starts a new one.
    forms::Form<FullViewFrm>::unload();

    // The play list, from the Options dialog's Edit Sounds.
    driver().work<SlideOptionsFrm>([this](SlideOptionsFrm &options) {
        // Two windows deep: the sound editor opens from a button of the options dialog, so its
        // work is queued from inside that dialog's work.
        driver().work<frmEditSounds>([](frmEditSounds &w) {
            w.SSTab1->setTab(1);
            w.Dir1->setPath(QStringLiteral("C:\\Sounds"));
            // Selects both sounds in the folder, song.mp3 and tune.mp3, which gives the count of 2
            // below.
            w.mnuSSelectAll_Click();
            w.CmdAdd->click();
            w.CmdOK->click();
        });
        options.CmdEditSounds->click();
        EXPECT_TRUE(options.Option4->isChecked());
        options.CmdOK->click();
    });
    e.CmdOptions_Click();
    EXPECT_TRUE(MainModule::UsePlayList);
    ASSERT_EQ(ModuleSlides::PlayListCount, 2);
    // The first run has already opened tune.mp3. Its line would satisfy the last check even if the
    // play list played nothing.
    media.log().clear();
    e.CmdOK_Click();
    FullViewFrm *view = forms::Form<FullViewFrm>::find();
    ASSERT_NE(view, nullptr);
    auto *timer = view->findChild<forms::Timer *>(QStringLiteral("TimerPlayList"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isEnabled());
    // The play list is started by a timer of the view, fired by hand here so that the test need
    // not wait for it.
    timer->fire();
    // Either file will do, as the test asks whether the play list plays and not which entry comes
    // first.
    EXPECT_TRUE(played(QStringLiteral("song.mp3")) || played(QStringLiteral("tune.mp3")))
        << media.log().join(u'|').toStdString();
    forms::Form<FullViewFrm>::unload();
}

} // namespace
