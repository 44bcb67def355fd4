// The web album engine's settings: PICTAVO.INI's [Thumbnailer] and [Viewer] keys and the four
// page text files of the program folder.

#include "PageSettings.h"
#include "Profile.h"
#include "Sandbox.h"

#include <QDir>

namespace {

using namespace Pagemint;

// App is the Windows name of the program folder, and it ends in a backslash because names are
// joined straight onto it, as in App + "SLIDES". hostApp() is the same folder on the host, used
// where a test makes or reads the files themselves.
const QString App = QStringLiteral("C:\\Pictavo\\");
// The screen in the unit of the stored window sizes: 19200 wide and 15360 high. Loaded sizes are
// cut to this.
const QSize Screen(1280 * 15, 1024 * 15);

class EngineSettings : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        QDir().mkpath(hostApp());
    }
    // Writes one key into the file that settingsFile(App) names, the one the load functions read,
    // so a test can plant values that the save functions would not write.
    void setKey(const char *section, const char *key, const QString &value)
    {
        win::WritePrivateProfileString(QLatin1String(section), QLatin1String(key), value,
                                       settingsFile(App));
    }
    // The file as it lies on disk, so a test can check how a value is spelled and not only what it
    // is read back as.
    QString ini() const { return QString::fromLatin1(readFile(hostApp() + "/PICTAVO.INI")); }
};

TEST_F(EngineSettings, StartValuesWithoutAFile)
{
    const ThumbnailerSettings s = LoadThumbnailerSettings(App, Screen);
    EXPECT_TRUE(s.SaveWindowPos);
    EXPECT_FALSE(s.StartFullscreen);
    EXPECT_TRUE(s.SavePageData);
    EXPECT_FALSE(s.WindowMaximized);
    EXPECT_EQ(s.MainPosX, 0);
    EXPECT_EQ(s.MainSizeX, MinWindowWidth);
    EXPECT_EQ(s.MainSizeY, MinWindowHeight);
    EXPECT_EQ(s.LastImagePath, App);
    EXPECT_EQ(s.LastImportPath, App);
    // No SLIDES folder either: the favourite folder is the program folder.
    EXPECT_EQ(s.FavoriteFolder, App);
    QDir().mkpath(hostApp() + "/SLIDES");
    // The folder is looked up at each load, so making it between two loads changes the answer. The
    // result carries no closing backslash, unlike a quick folder path.
    EXPECT_EQ(LoadThumbnailerSettings(App, Screen).FavoriteFolder, App + "SLIDES");

    PageOptions options;
    LoadPageOptions(App, options);
    PageOptions expected;
    // The load itself supplies the underscore when the key is absent, so it is set by hand here.
    // The comparison then proves that the other options keep the values a new PageOptions has.
    expected.ThumbChar = QStringLiteral("_");
    EXPECT_EQ(options, expected);
    EXPECT_EQ(options.thumbsPerPage(), 25);
    EXPECT_EQ(options.thumbWidth(), 64);
    EXPECT_EQ(options.thumbHeight(), 48);
}

TEST_F(EngineSettings, EverythingSavedReadsBackTheSame)
{
    // The [Viewer] keys are planted before the save. The fields of s that belong to them stay
    // empty, and the load further down still finds C:\Fav, so the save must leave these keys
    // alone.
    QDir().mkpath(hostC() + "/Fav");
    setKey("Viewer", "FavoriteFolder", QStringLiteral("C:\\Fav"));
    // The keys count from 1 and the arrays from 0, so QuickFolder3 arrives in QuickFolderName[2].
    // Its 50 letters are cut to 40 on loading, and the path beside it gains a closing backslash.
    setKey("Viewer", "QuickFolder3", QString(50, u'n'));
    setKey("Viewer", "QuickFolderPath3", QStringLiteral("C:\\Quick"));

    ThumbnailerSettings s;
    // The flags are the opposite of their start values, so one that was not saved would show. The
    // sizes lie between the smallest window and the screen, otherwise the load would change them.
    s.SaveWindowPos = false;
    s.StartFullscreen = true;
    s.SavePageData = false;
    s.WindowMaximized = true;
    s.MainPosX = 300;
    s.MainPosY = 450;
    s.MainSizeX = 12000;
    s.MainSizeY = 9000;
    s.LastImagePath = QStringLiteral("C:\\Pictures\\");
    s.LastSavePath = QStringLiteral("C:\\Web\\");
    s.LastImportPath = QStringLiteral("C:\\Shows\\");

    PageOptions o;
    // The accented letter, quotation marks, equals sign and semicolon could each upset a line of
    // an INI file; the name must come back unchanged.
    o.PageName = QStringLiteral("Caf\u00E9 <b>\"best\"</b> = 1; ok");
    o.PageFilename = QStringLiteral("pics.htm");
    o.HeadBack = QStringLiteral("#12AB9C");
    o.FontSize = 11;
    o.CreatedWith = false;
    // 49, 288 and 10 are the largest values accepted for ThumbX, PixelsX and Quality: the next
    // test has 50, 289 and 11 refused. ThumbY takes the lowest, 0.
    o.ThumbX = 49;
    o.ThumbY = 0;
    o.PixelsX = 288;
    o.PixelsY = 216;
    o.Quality = 10;
    o.Aspect = false;
    o.ThumBorderSize = 9;
    o.ThumbChar = QString();
    o.FullLinkNext = false;
    o.IncludeStats = true;
    o.MetaCharset = QStringLiteral("UTF-8");
    SaveThumbnailerSettings(App, s, o);

    ThumbnailerSettings read = LoadThumbnailerSettings(App, Screen);
    EXPECT_EQ(read.FavoriteFolder, "C:\\Fav");
    EXPECT_EQ(read.QuickFolderName[2], QString(40, u'n'));
    EXPECT_EQ(read.QuickFolderPath[2], "C:\\Quick\\");
    EXPECT_EQ(read.QuickFolderPath[0], QString());
    read.FavoriteFolder.clear();
    read.QuickFolderName = {};
    read.QuickFolderPath = {};
    EXPECT_EQ(read.SaveWindowPos, s.SaveWindowPos);
    EXPECT_EQ(read.StartFullscreen, s.StartFullscreen);
    EXPECT_EQ(read.SavePageData, s.SavePageData);
    EXPECT_EQ(read.WindowMaximized, s.WindowMaximized);
    EXPECT_EQ(QList<int>({read.MainPosX, read.MainPosY, read.MainSizeX, read.MainSizeY}),
              QList<int>({300, 450, 12000, 9000}));
    EXPECT_EQ(read.LastSavePath, s.LastSavePath);

    PageOptions back;
    LoadPageOptions(App, back);
    // An empty file character is saved empty and read back as the default one.
    o.ThumbChar = QStringLiteral("_");
    EXPECT_EQ(back, o);
    // Flags are stored in two spellings: the window's as True and False, the page options' as 1
    // and 0.
    EXPECT_TRUE(ini().contains("ThumbSavePos=False"));
    EXPECT_TRUE(ini().contains("ThumbX=49"));
    EXPECT_TRUE(ini().contains("Aspect=0"));
}

TEST_F(EngineSettings, ValuesThatDoNotFitLeaveTheStartValue)
{
    struct Case
    {
        const char *key;
        const char *value;
    };
    // The numbers lie one step outside their ranges or are no numbers at all. The page flags take
    // neither 2, "yes" nor -1 as on, and a colour of blanks counts as no colour.
    const Case cases[] = {
        {"ThumbX", "50"},    {"ThumbY", "-1"},         {"PixelsX", "289"},  {"Quality", "11"},
        {"FontSize", "abc"}, {"FullBorderSize", "10"}, {"Aspect", "2"},     {"CreatedWith", "yes"},
        {"NoThumbs", "-1"},  {"ThumbChar", ""},        {"HeadBack", "   "},
    };
    // All the bad values stand in the file together before the one load, so each must be refused
    // without disturbing the others.
    for (const Case &c : cases)
        setKey("Thumbnailer", c.key, QString::fromLatin1(c.value));
    PageOptions options;
    // ThumbChar is the exception: with an empty key the load does not leave the caller's "~" but
    // puts the underscore in its place.
    options.ThumbChar = QStringLiteral("~");
    LoadPageOptions(App, options);
    PageOptions expected;
    expected.ThumbChar = QStringLiteral("_");
    EXPECT_EQ(options, expected);

    // A fraction is rounded, not cut off, so 2.6 gives 3, and blanks around a number are ignored.
    setKey("Thumbnailer", "ThumbX", QStringLiteral("2.6"));
    setKey("Thumbnailer", "Quality", QStringLiteral(" 3 "));
    LoadPageOptions(App, options);
    EXPECT_EQ(options.ThumbX, 3);
    EXPECT_EQ(options.Quality, 3);
}

TEST_F(EngineSettings, WindowPlaceIsKeptOnTheScreen)
{
    struct Case
    {
        const char *posX, *sizeX, *sizeY;
        int x, width, height;
    };
    // A position below 0 or unreadable becomes 0, and a size too small or empty becomes the
    // smallest one. In the second row the width is cut to the whole screen, which leaves 0 as the
    // one position that fits. The last row gives the smallest sizes themselves, which stand.
    const Case cases[] = {
        {"-20", "100", "", 0, MinWindowWidth, MinWindowHeight},
        {"999999", "99999", "99999", 0, Screen.width(), Screen.height()},
        {"abc", "12000", "8000", 0, 12000, 8000},
        {"1500", "9135", "7065", 1500, MinWindowWidth, MinWindowHeight},
    };
    for (const Case &c : cases) {
        setKey("Thumbnailer", "MainPosX", QString::fromLatin1(c.posX));
        setKey("Thumbnailer", "MainSizeX", QString::fromLatin1(c.sizeX));
        setKey("Thumbnailer", "MainSizeY", QString::fromLatin1(c.sizeY));
        const ThumbnailerSettings s = LoadThumbnailerSettings(App, Screen);
        EXPECT_EQ(s.MainPosX, c.x) << c.posX;
        EXPECT_EQ(s.MainSizeX, c.width) << c.sizeX;
        EXPECT_EQ(s.MainSizeY, c.height) << c.sizeY;
    }
    // The flags: anything but FALSE keeps the on flags on, only TRUE turns the off flags on.
    setKey("Thumbnailer", "ThumbSavePos", QStringLiteral("no"));
    // Case does not matter, so "false" and "tRUE" both take effect, while "no" and "yes" are
    // neither word and leave the start value.
    setKey("Thumbnailer", "ThumbSaveData", QStringLiteral("false"));
    setKey("Thumbnailer", "ThumbFullscreen", QStringLiteral("yes"));
    setKey("Thumbnailer", "WindowMaximized", QStringLiteral("tRUE"));
    const ThumbnailerSettings s = LoadThumbnailerSettings(App, Screen);
    EXPECT_TRUE(s.SaveWindowPos);
    EXPECT_FALSE(s.SavePageData);
    EXPECT_FALSE(s.StartFullscreen);
    EXPECT_TRUE(s.WindowMaximized);
}

TEST_F(EngineSettings, PageTextsLiveInTheirOwnFiles)
{
    PageOptions o;
    o.Description = QStringLiteral("Holiday \u00A9 2026");
    o.Keywords = QStringLiteral("sea, sand");
    // The empty line in the middle shows that reading goes on to the end of the file and does not
    // stop at the first blank line.
    o.HeaderHTML = QStringLiteral("<p>one</p>\r\n\r\n<p>two</p>");
    SavePageTexts(App, o);
    // Saving puts a line end after the text, so an empty text makes a file of two bytes. Loading
    // takes that line end off again, or the texts below would not compare equal.
    EXPECT_EQ(readFile(hostApp() + "/PGM-KEYW.TXT"), QByteArray("sea, sand\r\n"));
    EXPECT_EQ(readFile(hostApp() + "/PGM-FOOT.TXT"), QByteArray("\r\n"));

    PageOptions back;
    back.FooterHTML = QStringLiteral("kept");
    LoadPageTexts(App, back);
    EXPECT_EQ(back.Description, o.Description);
    EXPECT_EQ(back.Keywords, o.Keywords);
    EXPECT_EQ(back.HeaderHTML, o.HeaderHTML);
    // An empty text leaves the option as it was, and so does a missing file.
    EXPECT_EQ(back.FooterHTML, "kept");
    QFile::remove(hostApp() + "/PGM-DESC.TXT");
    PageOptions untouched;
    untouched.Description = QStringLiteral("mine");
    LoadPageTexts(App, untouched);
    EXPECT_EQ(untouched.Description, "mine");
}

} // namespace
