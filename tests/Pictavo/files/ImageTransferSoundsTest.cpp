// The move and copy dialogs opened by the sound file browser: they list its sounds, and a moved
// sound keeps its place in the loaded show, the settings file and the sound dialogs.

#include "FileDialogTest.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "SlideLoadFrm.h"
#include "frmCopyImages.h"
#include "frmMoveImages.h"

#include <QListWidget>
#include <QPushButton>

#include <vector>

// Drives the move and copy dialogs with the globals set as the sound browser sets them, then
// checks files, show, settings and notifications. SetUp installs hooks in place of the browser,
// the options window and the sound editor; the notification hooks append a line to calls, so a
// test can compare who was told and in what order. A test makes its files, fills the show through
// loadShow, then gives run a dialog, which selects names and clicks. The files must exist before
// the dialog is fetched, because run can select only names that its list already holds.
class ImageTransferSoundsTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        MainModule::CopyFilesCaller = 1;
        // The mode picks who hears of a move: with 0 the options hook is called, with 2 the sound
        // editor hook.
        MainModule::BrowseWavMode = 0;
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        folder(QStringLiteral("To"));
        // A picture among the sounds: if the dialogs ignored the browser's pattern, their lists
        // would count one entry too many.
        file(QStringLiteral("Sounds/pic.jpg"));
        // The lambda reads browserEntry when a dialog asks for it, so a test may change the entry
        // up to that moment.
        m_hooks.push_back(MainModule::SoundBrowserListsHook.install([this] {
            return MainModule::SoundBrowserLists{QStringLiteral("*.wav;*.mid"), browserEntry,
                                                 QStringLiteral("C:\\Sounds")};
        }));
        m_hooks.push_back(MainModule::SoundBrowserGoHook.install(
            [this](const QString &path) { calls << QStringLiteral("browser ") + path; }));
        // The flag is written as 1 or 0; it is 1 when the moved file is the show's own music.
        m_hooks.push_back(MainModule::OptionsSoundMovedHook.install(
            [this](const QString &from, const QString &to, bool showSound) {
                calls << QStringLiteral("options %1 %2 %3").arg(from, to).arg(showSound);
            }));
        m_hooks.push_back(MainModule::SoundEditorSoundMovedHook.install(
            [this](const QString &from, const QString &to, bool slideSound) {
                calls << QStringLiteral("editor %1 %2 %3").arg(from, to).arg(slideSound);
            }));
    }
    void TearDown() override
    {
        forms::Form<SlideLoadFrm>::unload();
        // The callbacks capture this, so they are dropped while the fixture still exists.
        m_hooks.clear();
        MainModule::CopyFilesCaller = 0;
        FileDialogTest::TearDown();
    }

    // The editor holds a show of `slides` slides whose sounds are given, in that order.
    static void loadShow(const QStringList &sounds)
    {
        SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
        // List row and SlideSound share one zero-based index, so an empty string in the list gives
        // that slide no sound.
        for (int index = 0; index < sounds.size(); ++index) {
            editor.ListView->addItem(QStringLiteral("C:\\Pics\\%1.jpg").arg(index));
            ModuleSlides::SlideSound[size_t(index)] = sounds[index];
        }
        // Cleared last, so that a true value found later comes from the transfer and not from
        // filling the list.
        ModuleSlides::ShowModified = false;
    }

    // Selects `names` in the open dialog and runs its confirming button, answering Yes, and OK
    // to the slide show notice when one is `expected`.
    void run(ImageTransferDialog &dialog, const QStringList &names, bool notice = false)
    {
        // Sets the state of every row, which also drops the row the dialog selected by itself
        // (b.wav) unless it is named.
        for (int i = 0; i < dialog.File1->listCount(); ++i)
            dialog.File1->setSelected(i, names.contains(dialog.File1->list(i)));
        // The click does not return until its boxes are answered, so the answers are queued first,
        // in the order the boxes appear: question, then notice.
        driver().answer(forms::vbYes);
        if (notice)
            driver().answer(forms::vbOK);
        dialog.CmdCopy->click();
    }

    QString browserEntry = QStringLiteral("b.wav");
    QStringList calls;

private:
    std::vector<platform::HookInstallation> m_hooks;
};

TEST_F(ImageTransferSoundsTest, BothDialogsOpenOnTheSoundBrowsersFolderAndSounds)
{
    file(QStringLiteral("Sounds/a.wav"));
    file(QStringLiteral("Sounds/b.wav"));
    const auto check = [](ImageTransferDialog &d, const QString &caption) {
        EXPECT_EQ(d.windowTitle(), caption);
        EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Sounds"));
        EXPECT_EQ(d.File1->listCount(), 2) << "the picture is not a sound";
        // The list holds a.wav at 0 and b.wav at 1, and browserEntry names b.wav.
        EXPECT_EQ(d.File1->listIndex(), 1);
        EXPECT_TRUE(d.File1->selected(1));
        EXPECT_EQ(d.Dir2->path(), QStringLiteral("C:\\To"));
        d.CmdCancel->click();
    };
    check(forms::Form<frmMoveImages>::get(), QStringLiteral("Move Sound(s)"));
    check(forms::Form<frmCopyImages>::get(), QStringLiteral("Copy Sound(s)"));
}

TEST_F(ImageTransferSoundsTest, AMovedSoundIsRenamedEverywhereInTheShowWithOneNotice)
{
    const QString a = file(QStringLiteral("Sounds/a.wav"), "A");
    const QString b = file(QStringLiteral("Sounds/b.wav"), "B");
    const QString music = file(QStringLiteral("Sounds/music.mid"), "M");
    // The show's music, two slides and a play list entry name the sounds, in any letter case.
    MainModule::SoundFile = music.toLower();
    MainModule::SoundMode = 3;
    MainModule::UsePlayList = true;
    ModuleSlides::PlayList[0] = QStringLiteral("C:\\Other\\x.wav");
    ModuleSlides::PlayList[1] = a.toUpper();
    ModuleSlides::PlayListCount = 2;
    // Slides 0 and 2 share one sound in different case, slide 1 has none and slide 3 has another,
    // so one move must change several slides and skip the empty one.
    loadShow({a, QString(), a.toLower(), b});
    MainModule::RecentFiles[1] = a;

    run(forms::Form<frmMoveImages>::get(),
        {QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("music.mid")}, true);

    EXPECT_TRUE(exists(QStringLiteral("To/a.wav")));
    EXPECT_FALSE(exists(QStringLiteral("Sounds/a.wav")));
    EXPECT_EQ(MainModule::SoundFile, QStringLiteral("C:\\To\\music.mid"));
    // Reads the value back through the settings file, since the global alone would not show that
    // the new path was saved.
    ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
    EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("SoundFile")),
              QStringLiteral("C:\\To\\music.mid"));
    ModuleINI::ClearIniCache();
    EXPECT_EQ(ModuleSlides::SlideSound[0], QStringLiteral("C:\\To\\a.wav"));
    EXPECT_EQ(ModuleSlides::SlideSound[1], QString());
    // The slide held the path in lower case; the whole entry is replaced, so it ends up identical
    // to slide 0.
    EXPECT_EQ(ModuleSlides::SlideSound[2], QStringLiteral("C:\\To\\a.wav"));
    EXPECT_EQ(ModuleSlides::SlideSound[3], QStringLiteral("C:\\To\\b.wav"));
    EXPECT_EQ(ModuleSlides::PlayList[0], QStringLiteral("C:\\Other\\x.wav"));
    EXPECT_EQ(ModuleSlides::PlayList[1], QStringLiteral("C:\\To\\a.wav"));
    EXPECT_TRUE(ModuleSlides::ShowModified);
    // One notice for the run, no progress window, and the recent lists untouched.
    EXPECT_EQ(
        shownTexts(),
        (QStringList{QStringLiteral("Move 3 files to the following directory?\r\n\r\nC:\\To\\"),
                     QStringLiteral("At least one of the selected file(s) is in the current "
                                    "slide show, the entry(s) were updated as a result...")}));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
    EXPECT_EQ(MainModule::RecentFiles[1], a);
    // One line for each moved file in list order, then a single browser line once the moves are
    // done.
    EXPECT_EQ(calls, (QStringList{
                         QStringLiteral("options %1 C:\\To\\a.wav 0").arg(a),
                         QStringLiteral("options %1 C:\\To\\b.wav 0").arg(b),
                         QStringLiteral("options %1 C:\\To\\music.mid 1").arg(music),
                         QStringLiteral("browser C:\\To"),
                     }));
}

TEST_F(ImageTransferSoundsTest, ASoundTheShowDoesNotUseChangesNothingButTheSoundEditor)
{
    const QString a = file(QStringLiteral("Sounds/a.wav"));
    MainModule::BrowseWavMode = 2;
    loadShow({QStringLiteral("C:\\Other\\x.wav")});

    // No notice is queued, because the one slide names a sound in another folder.
    run(forms::Form<frmMoveImages>::get(), {QStringLiteral("a.wav")});

    EXPECT_TRUE(exists(QStringLiteral("To/a.wav")));
    EXPECT_FALSE(ModuleSlides::ShowModified);
    EXPECT_EQ(shownTexts().size(), 1) << "only the question";
    EXPECT_EQ(calls, (QStringList{QStringLiteral("editor %1 C:\\To\\a.wav 0").arg(a),
                                  QStringLiteral("browser C:\\To")}));
}

TEST_F(ImageTransferSoundsTest, ACopiedSoundLeavesTheShowAndTheBrowserAlone)
{
    const QString a = file(QStringLiteral("Sounds/a.wav"), "A");
    // The copied file is both the show's music and a slide's sound, so an update made by mistake
    // would show in either place.
    MainModule::SoundFile = a;
    loadShow({a});

    run(forms::Form<frmCopyImages>::get(), {QStringLiteral("a.wav")});

    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.wav")), "A");
    EXPECT_TRUE(exists(QStringLiteral("Sounds/a.wav")));
    EXPECT_EQ(MainModule::SoundFile, a);
    EXPECT_EQ(ModuleSlides::SlideSound[0], a);
    EXPECT_FALSE(ModuleSlides::ShowModified);
    // Neither sound window is told, and the browser is not sent to the destination folder as it is
    // after a move.
    EXPECT_TRUE(calls.isEmpty());
}
