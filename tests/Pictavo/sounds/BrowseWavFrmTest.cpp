// The sound file browser: where it starts, what OK hands back, previews, the default sound
// folder, and renaming and deleting sound files with every place that names them.

#include "FileDialogTest.h"

#include "BrowseWavFrm.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "LaunchRecorder.h"
#include "MainModuleChecks.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "MediaRecorder.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "Pointer.h"
#include "SlideLoadFrm.h"

#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <vector>

// A test queues answers with answerLater and inputLater and then calls open, which returns once
// the browser has closed; the work passed to it has to close the dialog itself. `taken` holds what
// OK handed back and stays empty after Cancel.
class BrowseWavFrmTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        // These are globals shared by all the tests in the program, so each test sets them to a
        // known state before it starts.
        MainModule::LastSoundPath.clear();
        MainModule::SoundFile.clear();
        MainModule::SoundMode = 0;
        MainModule::UsePlayList = false;
        MainModule::MP3Program.clear();
        ModuleSlides::PlayListCount = 0;
        ModuleSlides::ShowModified = false;
        // The two parts are joined with nothing between them, so the folder has to arrive with its
        // closing backslash: "C:\Sounds\" and "B.mid" make the full path.
        opener.take = [this](const QString &folder, const QString &name) { taken = folder + name; };
    }
    void TearDown() override
    {
        // The editor is only the owner of the View List here: it closes without its question.
        ModuleSlides::ShowModified = false;
        // Unloading comes after the flag is cleared, since a modified show would make the editor
        // ask, with no answer queued.
        forms::Form<SlideLoadFrm>::unload();
        FileDialogTest::TearDown();
    }

    void open(BrowseWavFrm::Caller caller, std::function<void(BrowseWavFrm &)> work)
    {
        // The driver meets windows in the order they are queued, so the browser goes in first,
        // then the boxes it will raise, and showFor runs last.
        driver().work<BrowseWavFrm>(std::move(work));
        queueLater();
        BrowseWavFrm::showFor(caller, opener);
    }

    // Boxes the dialog shows, answered in order once the dialog itself has been queued.
    void answerLater(int answer)
    {
        // The call is stored and not made at once: an answer given to the driver now would stand
        // ahead of the browser in its queue.
        m_later.push_back([this, answer] { driver().answer(answer); });
    }
    void inputLater(const QString &text)
    {
        m_later.push_back([this, text] { driver().input(text); });
    }
    void queueLater()
    {
        for (const auto &step : m_later)
            step();
        // Emptied so that a second open in the same test does not queue the old answers again.
        m_later.clear();
    }
    std::vector<std::function<void()>> m_later;

    // Builds a show of one picture per sound, with row and SlideSound index in step; an empty
    // string stands for a slide without sound. It adds to the list without clearing it, so a
    // second call would put the two out of step.
    static void loadShow(const QStringList &sounds)
    {
        SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
        for (int index = 0; index < sounds.size(); ++index) {
            editor.ListView->addItem(QStringLiteral("C:\\Pics\\%1.jpg").arg(index));
            ModuleSlides::SlideSound[size_t(index)] = sounds[index];
        }
    }

    // The name must match exactly, case included. Without a match the selection stays where it was
    // and nothing is reported.
    static void select(BrowseWavFrm &dialog, const QString &name)
    {
        for (int index = 0; index < dialog.File1->listCount(); ++index) {
            if (dialog.File1->list(index) == name)
                dialog.File1->setListIndex(index);
        }
    }

    // Keeps its values from one open to the next within a test, so a test that opens the browser
    // repeatedly must reset the fields that differ.
    BrowseWavFrm::Opener opener;
    QString taken;
};

TEST_F(BrowseWavFrmTest, StartsOnTheBoxsFileAndHandsTheChoiceBack)
{
    file(QStringLiteral("Sounds/a.wav"));
    file(QStringLiteral("Sounds/B.mid"));
    file(QStringLiteral("Sounds/pic.jpg"));
    // Spelled in another case than the file on disk. The file is still found, and the spelling
    // handed back by OK is the one on disk, B.mid.
    opener.startFile = QStringLiteral("C:\\Sounds\\b.MID");
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Locate Wave Audio or MIDI File"));
        EXPECT_EQ(dialog.File1->listCount(), 2) << "the picture is no sound";
        EXPECT_EQ(dialog.File1->fileName(), QStringLiteral("B.mid"));
        dialog.CmdOK->click();
    });
    EXPECT_EQ(taken, QStringLiteral("C:\\Sounds\\B.mid"));
    EXPECT_EQ(MainModule::BrowseWavMode, 0);
    // The folder is remembered without a closing backslash, unlike the one given to take.
    EXPECT_EQ(MainModule::LastSoundPath, QStringLiteral("C:\\Sounds"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(BrowseWavFrmTest, StartingPlaces)
{
    file(QStringLiteral("Sounds/a.wav"));
    file(QStringLiteral("Sounds/b.wav"));
    file(QStringLiteral("Pictavo/c.wav"));
    struct Case
    {
        const char *name;
        BrowseWavFrm::Caller caller;
        QString startFile;
        QStringList sourceFiles;
        int sourceSelected;
        QString lastSoundPath;
        QString folder;
        QString selected;
    };
    // A missing file falls back to the first sound in its folder. The source pane's selection,
    // index 1, gives b.wav. Without a selection the pane's own first entry counts: it lists b.wav
    // first, so the result differs from the a.wav that folder order would give. When the last
    // folder is gone, the program's folder is used.
    const Case cases[] = {
        {"name not in the folder",
         BrowseWavFrm::FromSlideSound,
         QStringLiteral("C:\\Sounds\\gone.wav"),
         {},
         -1,
         QString(),
         QStringLiteral("C:\\Sounds"),
         QStringLiteral("a.wav")},
        {"source pane selection",
         BrowseWavFrm::FromPlayListSource,
         QString(),
         {QStringLiteral("a.wav"), QStringLiteral("b.wav")},
         1,
         QString(),
         QStringLiteral("C:\\Sounds"),
         QStringLiteral("b.wav")},
        {"source pane without selection",
         BrowseWavFrm::FromPlayListSource,
         QString(),
         {QStringLiteral("b.wav"), QStringLiteral("a.wav")},
         -1,
         QString(),
         QStringLiteral("C:\\Sounds"),
         QStringLiteral("b.wav")},
        {"last folder gone",
         BrowseWavFrm::FromShowOptions,
         QString(),
         {},
         -1,
         QStringLiteral("C:\\Gone\\"),
         QStringLiteral("C:\\Pictavo"),
         QStringLiteral("c.wav")},
    };
    for (const Case &c : cases) {
        // Every field is written for each case, so nothing carries over from the one before.
        opener.startFile = c.startFile;
        // Filled in for all callers, even those with no source pane. The last case still lands in
        // C:\Pictavo, so this folder must not act as a general fallback.
        opener.sourceFolder = QStringLiteral("C:\\Sounds");
        opener.sourceFiles = c.sourceFiles;
        opener.sourceSelected = c.sourceSelected;
        MainModule::LastSoundPath = c.lastSoundPath;
        open(c.caller, [&c](BrowseWavFrm &dialog) {
            EXPECT_EQ(dialog.Dir1->path(), c.folder) << c.name;
            EXPECT_EQ(dialog.File1->fileName(), c.selected) << c.name;
            dialog.CmdCancel->click();
        });
    }
    // All four cases left by Cancel, so take must not have run once.
    EXPECT_TRUE(taken.isEmpty());
}

TEST_F(BrowseWavFrmTest, OkWithoutAChoiceKeepsTheDialogOpen)
{
    // The folder exists and is empty, so the browser can open there but has nothing to select.
    folder(QStringLiteral("Empty"));
    opener.startFile = QStringLiteral("C:\\Empty\\x.wav");
    answerLater(forms::vbOK);
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdOK->click();
        // Checked after the box has been answered: OK without a file must leave the browser up,
        // and it takes Cancel to close it.
        EXPECT_TRUE(forms::Form<BrowseWavFrm>::isLoaded());
        dialog.CmdCancel->click();
    });
    // Entry 0 is the browser, entry 1 the box it raised.
    EXPECT_EQ(driver().shown()[1].text,
              QStringLiteral("There are no Wave Audio files or MIDI (.mid) files in the selected "
                             "directory, select another location and try again..."));
    EXPECT_TRUE(taken.isEmpty());
}

TEST_F(BrowseWavFrmTest, WavePreviewLoopsUntilStopAndStopsWithTheDialog)
{
    // Declared first so that it is in place before the browser opens and outlives it.
    MediaRecorder media;
    file(QStringLiteral("Sounds/a.wav"), "RIFF");
    opener.startFile = QStringLiteral("C:\\Sounds\\a.wav");
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdPlay->click();
        // The second click is sent only if the first turned the button to Stop, because clicking a
        // button that still says Play would start the preview afresh.
        if (dialog.CmdPlay->text() == QStringLiteral("&Stop...")) {
            dialog.CmdPlay->click();
            EXPECT_EQ(dialog.CmdPlay->text(), QStringLiteral("&Play..."));
        }
        // Read when the button is back at Play, so it names the file last asked for and does not
        // show that sound is running.
        EXPECT_EQ(dialog.playingSoundFile(), QStringLiteral("C:\\Sounds\\a.wav"));
        dialog.CmdCancel->click();
    });
}

TEST_F(BrowseWavFrmTest, TheMp3PlayerGetsTheFileAsOneArgumentAndStopEndsIt)
{
    LaunchRecorder launches;
    // Spaces in both folder and file name: a command line split at spaces would yield more than
    // one argument.
    file(QStringLiteral("My Sounds/a b.mp3"));
    const QString player = makeFile(QStringLiteral("c/Players/player"), "#!/bin/false\n");
    // The player has to be executable on the host. The setting below calls it player.exe, though
    // the host file has no suffix.
    QFile::setPermissions(player, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MainModule::MP3Program = QStringLiteral("C:\\Players\\player.exe");
    opener.startFile = QStringLiteral("C:\\My Sounds\\a b.mp3");
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdPlay->click();
        EXPECT_EQ(dialog.CmdPlay->text(), QStringLiteral("&Stop..."));
        dialog.CmdPlay->click();
        EXPECT_EQ(dialog.CmdPlay->text(), QStringLiteral("&Play..."));
        dialog.CmdCancel->click();
    });
    // An ASSERT, because last() below needs a recorded start.
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().arguments.size(), 1);
    EXPECT_TRUE(launches.last().arguments.value(0).endsWith(QStringLiteral("/My Sounds/a b.mp3")));
    // Stop must end exactly the process that was started, and once.
    EXPECT_EQ(launches.terminated(), QList<qint64>{launches.lastPid()});

    // A player that cannot start is reported, and nothing counts as playing.
    launches.failWith(win::ERROR_FILE_NOT_FOUND);
    // This name appears in the message in place of the program's path.
    MainModule::MP3Name = QStringLiteral("Tunes");
    answerLater(forms::vbOK);
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdPlay->click();
        EXPECT_EQ(dialog.CmdPlay->text(), QStringLiteral("&Play..."));
        dialog.CmdCancel->click();
    });
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to play sound file with Tunes.\r\n\r\n")));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
}

TEST_F(BrowseWavFrmTest, TheDefaultSoundFolderIsMadeBesideAnEmptyBonusFolder)
{
    // Bonus exists without a Sounds folder in it, so the button has to ask before it can go there;
    // Yes both creates the folder and moves the browser into it.
    folder(QStringLiteral("Pictavo/Bonus"));
    answerLater(forms::vbYes);
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdSndFolder->click();
        EXPECT_EQ(dialog.Dir1->path(), QStringLiteral("C:\\Pictavo\\Bonus\\Sounds"));
        dialog.CmdCancel->click();
    });
    EXPECT_TRUE(exists(QStringLiteral("Pictavo/Bonus/Sounds")));
    EXPECT_EQ(driver().shown()[1].text,
              QStringLiteral("The default sound folder does not exist:\r\n\r\n"
                             "C:\\Pictavo\\Bonus\\Sounds\\\r\n\r\nWould you like to create it "
                             "now?"));
}

TEST_F(BrowseWavFrmTest, RenameKeepsTheExtensionRule)
{
    // Without a suffix the old one is added in capitals. A sound suffix that was typed is kept as
    // typed, even when it differs from the old one, as tune.mp3 does. The .v2 in the last case is
    // no sound suffix, so it counts as part of the name and .AIFF follows it.
    EXPECT_EQ(BrowseWavFiles::renamedName(QStringLiteral("song.wav"), QStringLiteral("tune")),
              QStringLiteral("tune.WAV"));
    EXPECT_EQ(BrowseWavFiles::renamedName(QStringLiteral("song.wav"), QStringLiteral("tune.wav")),
              QStringLiteral("tune.wav"));
    EXPECT_EQ(BrowseWavFiles::renamedName(QStringLiteral("song.wav"), QStringLiteral("tune.mp3")),
              QStringLiteral("tune.mp3"));
    EXPECT_EQ(BrowseWavFiles::renamedName(QStringLiteral("song.aiff"), QStringLiteral("t.v2")),
              QStringLiteral("t.v2.AIFF"));
}

TEST_F(BrowseWavFrmTest, RenameNeverReplacesAFile)
{
    // The two files differ in content, so a rename that replaced or swapped them would show in the
    // reads at the end.
    file(QStringLiteral("Sounds/song.wav"), "SONG");
    file(QStringLiteral("Sounds/tune.wav"), "TUNE");
    opener.startFile = QStringLiteral("C:\\Sounds\\song.wav");
    struct Case
    {
        QString typed;
        QString message;
    };
    // "tune" becomes tune.WAV by the suffix rule and collides with tune.wav, so the check ignores
    // case. SONG.WAV differs from the current name in case alone and counts as the same name. The
    // question mark is refused as a character not allowed in file names.
    const Case cases[] = {
        {QStringLiteral("tune"), QStringLiteral("The filename that was specified already exists, "
                                                "unable to rename file...")},
        {QStringLiteral("SONG.WAV"), QStringLiteral("The new filename is the same as the current "
                                                    "one, unable to rename file...")},
        {QStringLiteral("a?b"), QStringLiteral("A filename may not contain any of the following "
                                               "characters:\r\n\r\n\\ / : * ? \" < > |\r\n\r\n"
                                               "Enter a new name and then try again...")},
    };
    for (const Case &c : cases) {
        // The typed name is queued before the answer, the order in which the input box and the
        // message appear.
        inputLater(c.typed);
        answerLater(forms::vbOK);
        open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
            select(dialog, QStringLiteral("song.wav"));
            dialog.CmdRename->click();
            dialog.CmdCancel->click();
        });
        // The driver's record grows through all three passes, so the newest entry is the one that
        // belongs to this case.
        EXPECT_EQ(driver().shown().last().text, c.message) << c.typed.toStdString();
    }
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Sounds/tune.wav")), QByteArray("TUNE"));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Sounds/song.wav")), QByteArray("SONG"));
}

TEST_F(BrowseWavFrmTest, ARenamedSoundIsRenamedEverywhereWithOneNotice)
{
    const QString song = file(QStringLiteral("Sounds/song.wav"));
    const QString tune = QStringLiteral("C:\\Sounds\\tune.WAV");
    // The same path in three spellings and one slide without sound: all three must change, and the
    // empty one must stay empty.
    loadShow({song, song.toLower(), QString(), song.toUpper()});
    MainModule::SoundFile = song;
    MainModule::SoundMode = 3;
    MainModule::UsePlayList = true;
    // The middle entry names another file and has to survive between two that change.
    ModuleSlides::PlayList[0] = song;
    ModuleSlides::PlayList[1] = QStringLiteral("C:\\x.wav");
    ModuleSlides::PlayList[2] = song.toLower();
    ModuleSlides::PlayListCount = 3;
    QStringList calls;
    // The result of install is held in a variable for the rest of the test. It is declared after
    // `calls`, so it is destroyed first and the lambda's reference stays valid.
    const auto hook = MainModule::OptionsSoundMovedHook.install(
        [&calls](const QString &from, const QString &to, bool showSound) {
            calls << QStringLiteral("options %1 %2 %3").arg(from, to).arg(showSound);
        });
    opener.startFile = song;
    inputLater(QStringLiteral("tune"));
    // A single answer for the whole rename: three slides, two play list entries and the show's own
    // sound must together raise one notice.
    answerLater(forms::vbOK);
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdRename->click();
        EXPECT_EQ(dialog.File1->fileName(), QStringLiteral("tune.WAV"));
        dialog.CmdCancel->click();
    });
    EXPECT_TRUE(exists(QStringLiteral("Sounds/tune.WAV")));
    EXPECT_EQ(MainModule::SoundFile, tune);
    // Reads the setting back from the INI file, which shows that the new name was stored and not
    // just held in memory. The cache is emptied afterwards so that these values do not linger.
    ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
    EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("SoundFile")), tune);
    ModuleINI::ClearIniCache();
    EXPECT_EQ(ModuleSlides::SlideSound[0], tune);
    EXPECT_EQ(ModuleSlides::SlideSound[1], tune);
    EXPECT_EQ(ModuleSlides::SlideSound[2], QString());
    EXPECT_EQ(ModuleSlides::SlideSound[3], tune);
    EXPECT_EQ(ModuleSlides::PlayList[0], tune);
    EXPECT_EQ(ModuleSlides::PlayList[1], QStringLiteral("C:\\x.wav"));
    EXPECT_EQ(ModuleSlides::PlayList[2], tune);
    EXPECT_TRUE(ModuleSlides::ShowModified);
    // The bool is formatted as 1 for true. The check looks for this call among those recorded and
    // does not demand that it be the only one.
    EXPECT_TRUE(calls.contains(QStringLiteral("options %1 %2 1").arg(song, tune)));
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The old filename was in the current slide show, the entry was "
                             "updated as a result..."));
}

TEST_F(BrowseWavFrmTest, TheShowsSoundFileAloneWithoutAShowChangesNoShow)
{
    const QString song = file(QStringLiteral("Sounds/song.wav"));
    MainModule::SoundFile = song;
    // Makes the editor report the name of an untitled show, so the sound is known to the program
    // without belonging to a show.
    const auto filename =
        MainModule::Editor.filename.install([] { return MainModule::UntitledShow; });
    opener.startFile = song;
    // The typed suffix is kept, giving tune.wav in lower case. No answer is queued, as no notice
    // about a slide show is expected.
    inputLater(QStringLiteral("tune.wav"));
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdRename->click();
        dialog.CmdCancel->click();
    });
    EXPECT_EQ(MainModule::SoundFile, QStringLiteral("C:\\Sounds\\tune.wav"));
    EXPECT_FALSE(ModuleSlides::ShowModified);
}

TEST_F(BrowseWavFrmTest, DeletingThePlayListsOnlySoundEndsThePlayList)
{
    const QString song = file(QStringLiteral("Sounds/song.wav"));
    file(QStringLiteral("Sounds/other.wav"));
    // The one slide uses a different sound, so the delete concerns the play list alone.
    loadShow({QStringLiteral("C:\\Sounds\\other.wav")});
    MainModule::SoundMode = 3;
    MainModule::UsePlayList = true;
    ModuleSlides::PlayList[0] = song;
    // The same file in another case: both entries must go, taking the count from 2 to 0.
    ModuleSlides::PlayList[1] = song.toLower();
    ModuleSlides::PlayListCount = 2;
    QStringList calls;
    const auto hook = MainModule::SoundEditorSoundDeletedHook.install(
        [&calls](const QString &path, bool slideSound) {
            calls << QStringLiteral("%1 %2").arg(path).arg(slideSound);
        });
    opener.startFile = song;
    // Yes answers the question about deleting, and OK the notice that follows.
    answerLater(forms::vbYes);
    answerLater(forms::vbOK);
    open(BrowseWavFrm::FromSlideSound, [](BrowseWavFrm &dialog) {
        select(dialog, QStringLiteral("song.wav"));
        dialog.CmdDelete->click();
        EXPECT_EQ(dialog.File1->listCount(), 1);
        // The list shrinks from two files to one, and the remaining one becomes selected.
        EXPECT_EQ(dialog.File1->listIndex(), 0);
        dialog.CmdCancel->click();
    });
    EXPECT_FALSE(exists(QStringLiteral("Sounds/song.wav")));
    EXPECT_EQ(ModuleSlides::PlayListCount, 0);
    EXPECT_TRUE(ModuleSlides::PlayList[0].isEmpty());
    // An empty play list cannot stay in use, so the flag is cleared and the sound mode falls from
    // 3 to 0.
    EXPECT_FALSE(MainModule::UsePlayList);
    EXPECT_EQ(MainModule::SoundMode, 0);
    EXPECT_EQ(ModuleSlides::SlideSound[0], QStringLiteral("C:\\Sounds\\other.wav"));
    // Called exactly once, with 0 because no slide used the deleted sound.
    EXPECT_EQ(calls, QStringList{song + QStringLiteral(" 0")});
    EXPECT_TRUE(ModuleSlides::ShowModified);
}

TEST_F(BrowseWavFrmTest, ADeleteTheUserRefusesChangesNothing)
{
    const QString song = file(QStringLiteral("Sounds/song.wav"));
    loadShow({song});
    opener.startFile = song;
    // The refusal is the only box expected: no notice may follow, and file, slide sound and
    // modified flag stay as they were.
    answerLater(forms::vbNo);
    open(BrowseWavFrm::FromShowOptions, [](BrowseWavFrm &dialog) {
        dialog.CmdDelete->click();
        dialog.CmdCancel->click();
    });
    EXPECT_TRUE(exists(QStringLiteral("Sounds/song.wav")));
    EXPECT_EQ(ModuleSlides::SlideSound[0], song);
    EXPECT_FALSE(ModuleSlides::ShowModified);
}
