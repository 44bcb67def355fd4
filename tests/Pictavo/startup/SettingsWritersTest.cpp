/*
 * Checks the writers that store MainModule's variables in PICTAVO.INI. A test sets variables,
 * calls a ModuleIO writer and looks at the file: as raw bytes, as the ordered key names of
 * [Viewer], or as one value read through ModuleINI. The rows of MainModule::settingsTable() tie a
 * variable to its key and to the group whose writer stores it, if it has one. Round-trip tests
 * call resetSettings before LoadSettings, so that the values have to come from the file. The exit
 * writer also deletes temporary images and may ask about the clipboard, so tests of it prepare
 * that state as well.
 */
#include "FileSizeLimit.h"
#include "KitFixture.h"
#include "NoPermissionOverride.h"
#include "UnknownKeys.h"

#include "Clipboard.h"
#include "Drives.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <type_traits>
#include <variant>

class SettingsWritersTest : public KitTest
{
protected:
    // The clipboard outlives a single test. A picture left on it could make a later
    // SaveExitSettings ask its question.
    void SetUp() override
    {
        KitTest::SetUp();
        rt::Clipboard::Clear();
    }
    void TearDown() override
    {
        rt::Clipboard::Clear();
        KitTest::TearDown();
    }

    QString hostIni() const { return hostApp() + QStringLiteral("/PICTAVO.INI"); }
    void writeIni(const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"), bytes);
    }
    QByteArray ini() const { return readFile(hostIni()); }

    // The [Viewer] value of a key as the file now holds it (empty when it is missing).
    static QString stored(const QString &key)
    {
        // The value comes from the cache that LoadIniFile fills, and the cache is cleared again so
        // that later calls do not meet this copy of the file. A bare key such as RecentShow1= also
        // gives an empty string, so a test that must tell it from a missing key looks at the
        // bytes.
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"), key);
        ModuleINI::ClearIniCache();
        return value;
    }

    // The [Viewer] key names of the file in their order.
    QStringList viewerKeys() const
    {
        // The bytes are parsed here rather than through ModuleINI, so the keys come out in file
        // order and a key written twice would show twice.
        QStringList keys;
        bool inViewer = false;
        for (const QByteArray &line : ini().split('\n')) {
            // Splitting at the line feed leaves the carriage return on the line, which would make
            // the comparison with [Viewer] fail.
            const QByteArray text = line.trimmed();
            if (text.startsWith('['))
                inViewer = text == "[Viewer]";
            else if (inViewer && text.contains('='))
                keys.append(QString::fromLatin1(text.left(text.indexOf('='))));
        }
        return keys;
    }

    QString hostTemp() const { return platform::toHost(ModuleIO::GetTempFolder()); }

    // Leaves the clipboard offer out of a test that is not about it.
    static void noClipboardOffer() { MainModule::ClearClipboard = false; }
};

TEST_F(SettingsWritersTest, PreferencesAreStoredInOrderAndTheRestOfTheFileStays)
{
    writeIni("; written by hand\r\n[Launcher]\r\nRecent1=C:\\other.jpg\r\n"
             "[Viewer]\r\nKeepRecent=True\r\nQualityJPG=3\r\n[Utility]\r\nX=1\r\n");
    MainModule::WindowMaximized = true;
    MainModule::BackgroundColor = 6;
    MainModule::PreviewBackRGB = 255;
    MainModule::StartupDialog = 4;
    MainModule::KeepRecent = false;
    ModuleIO::SavePreferences();

    // Both old [Viewer] keys keep their places: KeepRecent gets its new value where it stands, and
    // QualityJPG, which this writer does not store, keeps its 3. The other keys follow in the
    // writer's order.
    EXPECT_EQ(viewerKeys(),
              QStringList({QStringLiteral("KeepRecent"),        QStringLiteral("QualityJPG"),
                           QStringLiteral("WindowMaximized"),   QStringLiteral("SaveWindowSize"),
                           QStringLiteral("BackgroundColor"),   QStringLiteral("PreviewBackRGB"),
                           QStringLiteral("StartupDialog"),     QStringLiteral("DeleteUntitled"),
                           QStringLiteral("ClearClipboard"),    QStringLiteral("AutosizeWindow"),
                           QStringLiteral("ViewFullScreen"),    QStringLiteral("StartFullScreen"),
                           QStringLiteral("CmdLineExit"),       QStringLiteral("CmdLineAnimate"),
                           QStringLiteral("StretchImages"),     QStringLiteral("EnlargeImages"),
                           QStringLiteral("ClickScreenOpen"),   QStringLiteral("UseHalftoneMode"),
                           QStringLiteral("ShowMainToolbar"),   QStringLiteral("ShowQuickToolbar"),
                           QStringLiteral("ShowStatusBar"),     QStringLiteral("DisplayLastOpened"),
                           QStringLiteral("UseRecentDocuments")}));
    const QByteArray file = ini();
    // Only the spacing of the other sections changes: a blank line is put before a section header
    // that does not open the file.
    EXPECT_TRUE(file.startsWith("; written by hand\r\n\r\n[Launcher]\r\nRecent1=C:\\other.jpg\r\n"
                                "\r\n[Viewer]\r\nKeepRecent=False\r\nQualityJPG=3\r\n"
                                "WindowMaximized=True\r\nSaveWindowSize=False\r\n"
                                "BackgroundColor=6\r\nPreviewBackRGB=255\r\nStartupDialog=4\r\n"));
    // New keys go to the end of their own section, not of the file, so [Utility] still comes last.
    EXPECT_TRUE(file.endsWith("UseRecentDocuments=True\r\n\r\n[Utility]\r\nX=1\r\n"));
}

// The keys of a table row as the file names them.
static QStringList keysOf(const MainModule::Setting &setting)
{
    QStringList keys;
    // get_if gives null for a row with a single variable, which then has one key. A list has a key
    // for each entry, counted from 1: the 20 favourite shows give FavoriteShow1 to FavoriteShow20.
    const auto *list = std::get_if<MainModule::SettingList>(&setting.variable);
    for (int n = 1; n <= (list ? list->count : 1); ++n)
        keys << MainModule::settingKey(setting, n);
    return keys;
}

TEST_F(SettingsWritersTest, EachGroupWriterStoresItsRowsOfTheTableInOrder)
{
    using MainModule::SettingGroup;
    noClipboardOffer();
    const std::pair<SettingGroup, void (*)()> writers[] = {
        {SettingGroup::Preferences, ModuleIO::SavePreferences},
        {SettingGroup::Exit, [] { ModuleIO::SaveExitSettings(nullptr); }},
        {SettingGroup::ShowOptions, ModuleIO::SaveSlideShowOptions},
        {SettingGroup::FavoriteShows, ModuleIO::SaveFavoriteShows},
        {SettingGroup::RecentShows, ModuleIO::SaveRecentShows},
        {SettingGroup::RecentFiles, ModuleIO::SaveRecentFiles},
    };
    for (const auto &[group, write] : writers) {
        // A key already in the file keeps its place, so the order is the writer's own only if each
        // one starts without a file.
        QFile::remove(hostIni());
        write();
        QStringList expected;
        for (const MainModule::Setting &setting : MainModule::settingsTable()) {
            if (setting.group == group)
                expected << keysOf(setting);
        }
        // An empty list would match a writer that stores nothing, and the comparison below would
        // prove nothing.
        EXPECT_FALSE(expected.isEmpty());
        // At exit the recent files follow, stored again once a vanished temporary image is
        // dropped from them.
        if (group == SettingGroup::Exit) {
            for (const MainModule::Setting &setting : MainModule::settingsTable()) {
                if (setting.group == SettingGroup::RecentFiles)
                    expected << keysOf(setting);
            }
        }
        EXPECT_EQ(viewerKeys().join(u' ').toStdString(), expected.join(u' ').toStdString())
            << int(group);
    }
}

TEST_F(SettingsWritersTest, TheSingleKeyWriterStoresJustItsSettingAndKeepsTheRest)
{
    using MainModule::SettingGroup;
    const QByteArray other = "[Launcher]\r\nRecent1=C:\\other.jpg\r\n";
    for (const MainModule::Setting &setting : MainModule::settingsTable()) {
        if (setting.group != SettingGroup::None)
            continue;
        // The file is written anew for each row; otherwise the keys of earlier rows would still be
        // in it.
        writeIni(other);
        // saveSettingOf is given nothing but an address: for a list that of its entries, for the
        // others the pointer the table holds. The choice must be made by if constexpr, since a
        // plain pointer has no entries member and an ordinary if would not compile.
        const void *variable = std::visit(
            [](auto held) -> const void * {
                if constexpr (std::is_same_v<decltype(held), MainModule::SettingList>)
                    return held.entries;
                else
                    return held;
            },
            setting.variable);
        ModuleIO::saveSettingOf(variable);
        EXPECT_EQ(viewerKeys().join(u' ').toStdString(), keysOf(setting).join(u' ').toStdString());
        EXPECT_TRUE(ini().startsWith(other)) << setting.key.toString().toStdString();
    }

    // What it stores is the variable's value in the form the loader reads back.
    MainModule::ImageLastDisplayed = 17;
    ModuleIO::saveSetting(MainModule::ImageLastDisplayed);
    MainModule::Color256Msg = false;
    ModuleIO::saveSetting(MainModule::Color256Msg);
    // The array counts from 0 and the keys from 1, so entry 19 is stored as FavoriteFile20. The
    // writer is given the whole array, not the entry.
    MainModule::FavoriteFiles[19] = QStringLiteral("C:\\Fav\\20.bmp");
    ModuleIO::saveSetting(MainModule::FavoriteFiles);
    EXPECT_EQ(stored(QStringLiteral("ImageLastDisplayed")), QStringLiteral("17"));
    EXPECT_EQ(stored(QStringLiteral("Color256Msg")), QStringLiteral("False"));
    EXPECT_EQ(stored(QStringLiteral("FavoriteFile20")), QStringLiteral("C:\\Fav\\20.bmp"));
    MainModule::resetSettings();
    ModuleIO::LoadSettings();
    EXPECT_EQ(MainModule::ImageLastDisplayed, 17);
    EXPECT_FALSE(MainModule::Color256Msg);
    EXPECT_EQ(MainModule::FavoriteFiles[19], QStringLiteral("C:\\Fav\\20.bmp"));
}

TEST_F(SettingsWritersTest, HalftoneIsNotStoredWhileThe256ColourPrecautionsAreOn)
{
    // With the 256-colour precautions on, the false in memory does not replace the stored True.
    // The same false is written once they are off, so Mode256Colors alone makes the difference.
    writeIni("[Viewer]\r\nUseHalftoneMode=True\r\n");
    MainModule::UseHalftoneMode = false;
    MainModule::Mode256Colors = true;
    ModuleIO::SavePreferences();
    EXPECT_EQ(stored(QStringLiteral("UseHalftoneMode")), QStringLiteral("True"));

    MainModule::Mode256Colors = false;
    ModuleIO::SavePreferences();
    EXPECT_EQ(stored(QStringLiteral("UseHalftoneMode")), QStringLiteral("False"));
}

TEST_F(SettingsWritersTest, SoundModesOutsideTheKnownOnesAreStoredAsThree)
{
    const std::pair<qint16, const char *> rows[] = {{0, "0"}, {1, "1"}, {2, "2"},
                                                    {3, "3"}, {5, "3"}, {-1, "3"}};
    for (const auto &[mode, expected] : rows) {
        MainModule::SoundMode = mode;
        ModuleIO::SaveSlideShowOptions();
        EXPECT_EQ(stored(QStringLiteral("SoundMode")), QString::fromLatin1(expected)) << mode;
    }
}

TEST_F(SettingsWritersTest, TheUsersSoundModeSurvivesAMachineWithoutAWaveDevice)
{
    writeIni("[Viewer]\r\nSoundMode=2\r\n");
    MainModule::HasWaveDevice = false;
    ModuleIO::LoadSettings();
    // Without a device playback uses 0, but SoundMode itself stays at the loaded 2. If the loader
    // lowered the variable instead, the next save would overwrite the user's choice.
    EXPECT_EQ(MainModule::playbackSoundMode(), 0);
    ModuleIO::SaveSlideShowOptions();
    EXPECT_EQ(stored(QStringLiteral("SoundMode")), QStringLiteral("2"));
}

TEST_F(SettingsWritersTest, ShowOptionsAreStoredInOrder)
{
    MainModule::SoundFile = QStringLiteral("C:\\Sounds\\a,b.mid");
    MainModule::PromptSavePXS = QStringLiteral("101");
    MainModule::SlideInterval = 12;
    ModuleIO::SaveSlideShowOptions();
    EXPECT_EQ(viewerKeys(),
              QStringList({QStringLiteral("EnableTransitions"), QStringLiteral("ClearTransition"),
                           QStringLiteral("RandomTransitions"), QStringLiteral("TransitionSpeed"),
                           QStringLiteral("SoundMode"),         QStringLiteral("SoundFile"),
                           QStringLiteral("CDTrack"),           QStringLiteral("SoundLoop"),
                           QStringLiteral("DontRestartSound"),  QStringLiteral("UsePlayList"),
                           QStringLiteral("PlayListRandom"),    QStringLiteral("SlideInterval"),
                           QStringLiteral("RandomSlides"),      QStringLiteral("ShowFilenames"),
                           QStringLiteral("ShowToolbar"),       QStringLiteral("AnimateGIF89"),
                           QStringLiteral("PromptSavePXS"),     QStringLiteral("SlideIgnoreError"),
                           QStringLiteral("LMousePrev"),        QStringLiteral("RMouseNext"),
                           QStringLiteral("SaveSlides"),        QStringLiteral("ShowDescription"),
                           QStringLiteral("LoopSlideShow")}));
    EXPECT_EQ(stored(QStringLiteral("SoundFile")), QStringLiteral("C:\\Sounds\\a,b.mid"));
    EXPECT_EQ(stored(QStringLiteral("PromptSavePXS")), QStringLiteral("101"));
    EXPECT_EQ(stored(QStringLiteral("SlideInterval")), QStringLiteral("12"));
    EXPECT_EQ(stored(QStringLiteral("TransitionSpeed")), QStringLiteral("3"));
}

TEST_F(SettingsWritersTest, ListsAreStoredWholeWithEmptyEntriesAsBareKeys)
{
    MainModule::FavoriteShows[0] = QStringLiteral("C:\\Shows\\a.pxs");
    MainModule::FavoriteShows[1] = QStringLiteral("C:\\Shows\\b.pxs");
    MainModule::FavoriteShows[2] = QStringLiteral("C:\\Shows\\c.pxs");
    ModuleIO::SaveFavoriteShows();
    // Entries without a value are written too. Since a writer keeps the keys it does not store, an
    // old show removed from the list would otherwise stay in the file.
    QByteArray expected = "[Viewer]\r\nFavoriteShow1=C:\\Shows\\a.pxs\r\n"
                          "FavoriteShow2=C:\\Shows\\b.pxs\r\nFavoriteShow3=C:\\Shows\\c.pxs\r\n";
    for (int n = 4; n <= 20; ++n)
        expected += "FavoriteShow" + QByteArray::number(n) + "=\r\n";
    EXPECT_EQ(ini(), expected);

    MainModule::RecentShows[19] = QStringLiteral("C:\\Shows\\last.pxs");
    ModuleIO::SaveRecentShows();
    EXPECT_EQ(stored(QStringLiteral("RecentShow20")), QStringLiteral("C:\\Shows\\last.pxs"));
    EXPECT_EQ(stored(QStringLiteral("RecentShow1")), QString());

    // RecentFiles is used from index 1: entry 1 is stored as Recent1 and entry 7, the last, as
    // Recent7. MoreRecentFiles starts at 0, so its entry 0 becomes MoreRecentFiles1. The checks
    // for Recent0 and Recent8 below guard both ends of the first list.
    MainModule::RecentFiles[1] = QStringLiteral("C:\\Pictures\\1.jpg");
    MainModule::RecentFiles[7] = QStringLiteral("C:\\Pictures\\7.jpg");
    MainModule::MoreRecentFiles[0] = QStringLiteral("C:\\Old\\1.jpg");
    MainModule::MoreRecentFiles[19] = QStringLiteral("C:\\Old\\20.jpg");
    ModuleIO::SaveRecentFiles();
    EXPECT_EQ(stored(QStringLiteral("Recent1")), QStringLiteral("C:\\Pictures\\1.jpg"));
    EXPECT_EQ(stored(QStringLiteral("Recent7")), QStringLiteral("C:\\Pictures\\7.jpg"));
    EXPECT_EQ(stored(QStringLiteral("MoreRecentFiles1")), QStringLiteral("C:\\Old\\1.jpg"));
    EXPECT_EQ(stored(QStringLiteral("MoreRecentFiles20")), QStringLiteral("C:\\Old\\20.jpg"));
    EXPECT_TRUE(ini().contains("\r\nRecent2=\r\n"));
    EXPECT_FALSE(ini().contains("Recent0="));
    EXPECT_FALSE(ini().contains("Recent8="));
}

TEST_F(SettingsWritersTest, WhatTheWritersStoreTheLoaderReadsBack)
{
    using namespace MainModule;
    noClipboardOffer();
    WindowMaximized = true;
    BackgroundColor = 3;
    // The three bytes differ, so a colour with swapped bytes would not pass. In the file it is the
    // decimal number 1193046.
    PreviewBackRGB = 0x123456;
    // A stored 0 has to come back as 0 and not be taken for a missing value; QualityJPG and
    // SlideInterval check the same.
    StartupDialog = 0;
    StretchImages = false;
    UseHalftoneMode = true;
    OpenDlgX = 7000;
    NewImageX = 800;
    BackColorRGB = 0xFF;
    ToolbarX = 1200;
    FileBrowserWidth = 2500;
    FileBrowserBar = 1000;
    DefaultImage = QStringLiteral("(None)");
    CurrentImageFile = QStringLiteral("C:\\Pictures\\a.jpg");
    ThumbnailExtension = QStringLiteral("tn");
    ThumbnailOrder = 2;
    QualityJPG = 0;
    RotateAngle = 90;
    RotateDirection = 1;
    RotatePreserve = false;
    SelectSomePattern = QStringLiteral("*.gif");
    LastSlideShow = QStringLiteral("C:\\Shows\\a.pxs");
    EnableTransitions = true;
    TransitionSpeed = 6;
    SoundMode = 3;
    CDTrack = 4;
    SlideInterval = 0;
    LoopSlideShow = false;
    RecentShows[0] = QStringLiteral("C:\\Shows\\a.pxs");
    FavoriteShows[5] = QStringLiteral("C:\\Shows\\f.pxs");
    RecentFiles[2] = QStringLiteral("C:\\Pictures\\b.jpg");

    ModuleIO::SavePreferences();
    ModuleIO::SaveExitSettings(nullptr);
    ModuleIO::SaveSlideShowOptions();
    ModuleIO::SaveRecentShows();
    ModuleIO::SaveFavoriteShows();
    ModuleIO::SaveRecentFiles();

    resetSettings();
    ModuleIO::LoadSettings();
    EXPECT_TRUE(WindowMaximized);
    EXPECT_EQ(BackgroundColor, 3);
    EXPECT_EQ(PreviewBackRGB, 0x123456);
    EXPECT_EQ(StartupDialog, 0);
    EXPECT_FALSE(StretchImages);
    EXPECT_TRUE(UseHalftoneMode);
    EXPECT_EQ(OpenDlgX, 7000);
    EXPECT_EQ(NewImageX, 800);
    EXPECT_EQ(BackColorRGB, 0xFF);
    EXPECT_EQ(ToolbarX, 1200);
    EXPECT_EQ(FileBrowserWidth, 2500);
    EXPECT_EQ(FileBrowserBar, 1000);
    EXPECT_EQ(DefaultImage, QStringLiteral("(None)"));
    EXPECT_EQ(CurrentImageFile, QStringLiteral("C:\\Pictures\\a.jpg"));
    EXPECT_EQ(ThumbnailExtension, QStringLiteral("tn"));
    EXPECT_EQ(ThumbnailOrder, 2);
    EXPECT_EQ(QualityJPG, 0);
    EXPECT_EQ(RotateAngle, 90);
    EXPECT_EQ(RotateDirection, 1);
    EXPECT_FALSE(RotatePreserve);
    EXPECT_EQ(SelectSomePattern, QStringLiteral("*.gif"));
    EXPECT_EQ(LastSlideShow, QStringLiteral("C:\\Shows\\a.pxs"));
    EXPECT_TRUE(EnableTransitions);
    EXPECT_EQ(TransitionSpeed, 6);
    EXPECT_EQ(SoundMode, 3);
    EXPECT_EQ(CDTrack, 4);
    EXPECT_EQ(SlideInterval, 0);
    EXPECT_FALSE(LoopSlideShow);
    EXPECT_EQ(RecentShows[0], QStringLiteral("C:\\Shows\\a.pxs"));
    EXPECT_EQ(FavoriteShows[5], QStringLiteral("C:\\Shows\\f.pxs"));
    EXPECT_EQ(RecentFiles[2], QStringLiteral("C:\\Pictures\\b.jpg"));
}

TEST_F(SettingsWritersTest, TheWindowPlacementIsStoredOnlyFromANormalWindow)
{
    noClipboardOffer();
    // The numbers 1 to 4 differ from what this window would give, so they show whether the writer
    // left the keys alone.
    writeIni("[Viewer]\r\nMainPosX=1\r\nMainPosY=2\r\nMainSizeX=3\r\nMainSizeY=4\r\n");
    QWidget window;
    window.setGeometry(40, 30, 400, 300);
    window.showMaximized();
    ModuleIO::SaveExitSettings(&window);
    EXPECT_EQ(stored(QStringLiteral("MainPosX")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("MainSizeY")), QStringLiteral("4"));

    window.showNormal();
    window.setGeometry(40, 30, 400, 320);
    // Positions and sizes are stored in twips, 1440 to the inch: at 96 dots per inch a pixel is 15
    // twips, and 400 pixels are 6000. The expected numbers are computed from the window itself
    // rather than fixed, as the window system may place it differently.
    const QRect twips = forms::twipsGeometry(window);
    ModuleIO::SaveExitSettings(&window);
    EXPECT_EQ(stored(QStringLiteral("MainPosX")), QString::number(twips.x()));
    EXPECT_EQ(stored(QStringLiteral("MainPosY")), QString::number(twips.y()));
    EXPECT_EQ(stored(QStringLiteral("MainSizeX")), QString::number(twips.width()));
    EXPECT_EQ(stored(QStringLiteral("MainSizeY")), QString::number(twips.height()));
}

// A window caught below its least size as the program ends (a drag past its own top, the snap
// back not done yet) stores the size it snaps back to; the next start would refuse less.
TEST_F(SettingsWritersTest, TheStoredWindowSizeIsNeverBelowTheLeast)
{
    noClipboardOffer();
    QWidget window;
    // At 15 twips to a pixel this is 135 by 675. Both sizes are raised to the least ones, while
    // the position is stored as it is.
    window.setGeometry(40, 30, 9, 45);
    window.show();
    ModuleIO::SaveExitSettings(&window);
    EXPECT_EQ(stored(QStringLiteral("MainSizeX")), QString::number(MainModule::LeastMainSizeX));
    EXPECT_EQ(stored(QStringLiteral("MainSizeY")), QString::number(MainModule::LeastMainSizeY));
    EXPECT_EQ(stored(QStringLiteral("MainPosX")),
              QString::number(forms::twipsGeometry(window).x()));
}

TEST_F(SettingsWritersTest, ExitWithNoImageStoresTheCurrentFolderForTheNextStart)
{
    noClipboardOffer();
    QDir().mkpath(hostC() + QStringLiteral("/Pictures"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    ModuleIO::SaveExitSettings(nullptr);
    // The closing backslash marks the stored path as a folder. The loader then makes it the
    // current folder and leaves CurrentImageFile empty, instead of taking it for an image.
    EXPECT_EQ(stored(QStringLiteral("LastOpenedFile")), QStringLiteral("C:\\Pictures\\"));

    rt::ChDir(QStringLiteral("C:\\"));
    MainModule::resetSettings();
    ModuleIO::LoadSettings();
    EXPECT_EQ(MainModule::CurrentImageFile, QString());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
}

TEST_F(SettingsWritersTest, ExitWithTheUnsavedImageKeepsTheStoredLastFile)
{
    noClipboardOffer();
    writeIni("[Viewer]\r\nLastOpenedFile=C:\\Pictures\\before.jpg\r\n");
    // The unsaved image has its place in the temporary folder. Its path must not replace
    // before.jpg, since the exit writer can delete that image and the next start would be pointed
    // at a file that is gone.
    MainModule::CurrentImageFile = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    ModuleIO::SaveExitSettings(nullptr);
    EXPECT_EQ(stored(QStringLiteral("LastOpenedFile")), QStringLiteral("C:\\Pictures\\before.jpg"));
}

TEST_F(SettingsWritersTest, ExitDeletesTheUndoCopyAndTheUntitledImagesWhenAsked)
{
    noClipboardOffer();
    const QString undo = hostTemp() + QStringLiteral("/~undo.tmp");
    const QString tempUntitled = hostTemp() + QStringLiteral("/Untitled.BMP");
    const QString appUntitled = hostApp() + QStringLiteral("/Untitled.BMP");
    // The undo copy goes in both passes; DeleteUntitled decides only about the two Untitled.BMP
    // files, in the temporary folder and in the program folder.
    for (bool deleteUntitled : {false, true}) {
        for (const QString &path : {undo, tempUntitled, appUntitled}) {
            // The files are made again in each pass because the exit writer deletes them. QFile
            // closes at the end of this scope, so none is open when the writer runs.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        }
        MainModule::DeleteUntitled = deleteUntitled;
        ModuleIO::SaveExitSettings(nullptr);
        EXPECT_FALSE(QFileInfo::exists(undo));
        EXPECT_EQ(QFileInfo::exists(tempUntitled), !deleteUntitled);
        EXPECT_EQ(QFileInfo::exists(appUntitled), !deleteUntitled);
    }
}

TEST_F(SettingsWritersTest, ExitOffersToClearAPictureFromTheClipboard)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);

    rt::Clipboard::SetData(picture);
    // The question is about keeping the picture, so No clears the clipboard and Yes leaves it. The
    // answer is queued before the call because the box opens inside it.
    driver().answer(forms::vbNo);
    ModuleIO::SaveExitSettings(nullptr);
    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().at(0);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
    EXPECT_EQ(box.text, QStringLiteral("There is an image on the clipboard.\r\n\r\n"
                                       "Do you want this data to be available to other "
                                       "applications?"));
    EXPECT_EQ(box.buttons, forms::vbYesNo);
    EXPECT_EQ(box.icon, forms::vbQuestion);
    EXPECT_EQ(MainModule::DialogResult, forms::vbNo);
    EXPECT_FALSE(rt::Clipboard::GetFormat(rt::vbCFBitmap));

    rt::Clipboard::SetData(picture);
    driver().answer(forms::vbYes);
    ModuleIO::SaveExitSettings(nullptr);
    EXPECT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFBitmap));
}

TEST_F(SettingsWritersTest, NoClipboardQuestionWhenSwitchedOffOrForAShowOrWithoutAPicture)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    rt::Clipboard::SetData(picture);
    MainModule::ClearClipboard = false;
    ModuleIO::SaveExitSettings(nullptr);

    // The option is on again here, so that the screen saver flag alone has to hold back the
    // question; the same goes for the standalone show after it.
    MainModule::ClearClipboard = true;
    MainModule::ScreenSaverMode = true;
    ModuleIO::SaveExitSettings(nullptr);
    MainModule::ScreenSaverMode = false;
    MainModule::StandaloneShow = true;
    ModuleIO::SaveExitSettings(nullptr);
    MainModule::StandaloneShow = false;

    // Text replaces the picture and must neither raise the question nor be cleared.
    rt::Clipboard::SetText(QStringLiteral("just text"));
    ModuleIO::SaveExitSettings(nullptr);

    // The driver's record covers all four exits, so one check at the end is enough.
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(rt::Clipboard::GetText(), QStringLiteral("just text"));
}

TEST_F(SettingsWritersTest, ASingleKeyWriterKeepsEverythingElse)
{
    writeIni("[Viewer]\r\nA=1\r\n[Package]\r\nB=2\r\n");
    MainModule::FavoriteFolder = QStringLiteral("C:\\Fav\\");
    ModuleIO::saveSetting(MainModule::FavoriteFolder);
    EXPECT_EQ(ini(), QByteArray("[Viewer]\r\nA=1\r\nFavoriteFolder=C:\\Fav\\\r\n\r\n"
                                "[Package]\r\nB=2\r\n"));
}

TEST_F(SettingsWritersTest, AVariableThatIsNoSettingIsReportedAndStoresNothing)
{
    const QByteArray old = "[Viewer]\r\nA=1\r\n";
    writeIni(old);
    // The text is the one FavoriteFolder holds in the test above, but this variable's address is
    // not in the table. A setting is known by its address, not by its value.
    const QString notASetting = QStringLiteral("C:\\Fav\\");
    const ExpectUnknownKeys unknown;
    ModuleIO::saveSetting(notASetting);
    EXPECT_EQ(unknown.reports().size(), 1);
    EXPECT_EQ(ini(), old);
}

TEST_F(SettingsWritersTest, AWriterNeverLeavesHalfAFile)
{
    // The old file has 12 + 10 x 17 + 90 x 18 = 1802 bytes, far over the 256 of the limit below. A
    // writer that emptied the file and wrote in place would run out of room and leave a fragment.
    QByteArray old = "[Launcher]\r\n";
    for (int i = 0; i < 100; ++i)
        old += "Key" + QByteArray::number(i) + "=some value\r\n";
    writeIni(old);
    {
        const FileSizeLimit full(256);
        ModuleIO::SaveSlideShowOptions();
    }
    EXPECT_EQ(ini(), old);
}

TEST_F(SettingsWritersTest, AWriterLeavesAFileItCouldNotReadAlone)
{
    // A writer that took an unreadable file for an empty one would store just the RecentShow keys
    // and lose [Launcher] and QualityJPG.
    const QByteArray old = "[Launcher]\r\nRecent1=C:\\other.jpg\r\n[Viewer]\r\nQualityJPG=3\r\n";
    writeIni(old);
    QFile::setPermissions(hostIni(), QFile::WriteOwner);
    {
        // A superuser can read the file whatever its permissions say. Where that right cannot be
        // dropped, the case cannot be set up and the test is skipped.
        const NoPermissionOverride denied;
        if (!denied.active())
            GTEST_SKIP() << "the superuser's file permission override cannot be dropped here";
        ModuleIO::SaveRecentShows();
    }
    QFile::setPermissions(hostIni(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ini(), old);
}
