// The [Utility] section of the suite's settings file, the main program's last files, and the
// two path routines of the utility's module.

#include "FixkitTest.h"

#include "UtilityModule.h"

using namespace UtilityModule;

class UtilitySettingsTest : public FixkitTest
{
protected:
    // Writes the whole settings file for one case and returns its Windows path.
    QString settings(const QByteArray &contents) { return onC("Suite\\PICTAVO.INI", contents); }
};

TEST_F(UtilitySettingsTest, ValuesAreReadByTheirRules)
{
    // Only the words true and false count, in any case and with blanks around them; "no" and "yes"
    // leave the defaults, sound on and Notepad off. A word for x, or a y beyond 32 bits, sends
    // both positions to 2000, while an empty x defaults alone and y keeps its 300. A fraction is
    // cut, so 2.5 gives 2.
    const struct
    {
        const char *name;
        QByteArray utility;
        qint32 x, y;
        bool sound, notepad;
    } cases[] = {
        {"no section", "", 2000, 2000, true, false},
        {"no and yes", "chkSound=no\r\nUseNotepad=yes\r\n", 2000, 2000, true, false},
        {"false and true", "chkSound= False \r\nUseNotepad=tRUE\r\n", 2000, 2000, false, true},
        {"a word for x", "UtilWinPosX=abc\r\nUtilWinPosY=300\r\n", 2000, 2000, true, false},
        {"empty x", "UtilWinPosX=\r\nUtilWinPosY=300\r\n", 2000, 300, true, false},
        {"negative", "UtilWinPosX=-500\r\nUtilWinPosY=2.5\r\n", -500, 2, true, false},
        {"beyond 32 bits", "UtilWinPosX=10\r\nUtilWinPosY=99999999999\r\n", 2000, 2000, true,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        settings("[Viewer]\r\nRecent1=x\r\n[Utility]\r\n" + c.utility);
        // No row expects 7, so a position that loading leaves untouched is noticed.
        UtilWinPosX = UtilWinPosY = 7;
        LoadUtilitySettings();
        EXPECT_EQ(UtilWinPosX, c.x);
        EXPECT_EQ(UtilWinPosY, c.y);
        EXPECT_EQ(chkSound, c.sound);
        EXPECT_EQ(UseNotepad, c.notepad);
        // No row sets these keys, so they must come out at their defaults.
        EXPECT_TRUE(chkSlide && chkTexture && chkPlayList && !SlideNumbers);
    }
}

TEST_F(UtilitySettingsTest, SavingWritesTheEightKeysAndLeavesTheRest)
{
    // The comment line and the foreign section must come through the save unchanged, with
    // [Utility] added behind them.
    const QString file = settings("; mine\r\n[Viewer]\r\nLastSlideShow=C:\\a.pxs\r\n");
    UtilWinPosX = -15;
    UtilWinPosY = 300;
    chkTexture = false;
    SlideNumbers = true;
    SaveUtilitySettings();
    EXPECT_EQ(readFile(hostOf(file)),
              "; mine\r\n[Viewer]\r\nLastSlideShow=C:\\a.pxs\r\n[Utility]\r\nUtilWinPosX=-15\r\n"
              "UtilWinPosY=300\r\nchkSlide=True\r\nchkTexture=False\r\nchkSound=True\r\n"
              "chkPlayList=True\r\nUseNotepad=False\r\nSlideNumbers=True\r\n");
}

TEST_F(UtilitySettingsTest, LastFilesAreTrimmedAndCut)
{
    // The first value has blanks on both sides. The second is 303 characters long, 3 for the drive
    // and 300 more, and is cut to 259.
    settings("[Viewer]\r\nLastOpenedFile=  C:\\Pics\\a.jpg  \r\nLastSlideShow=C:\\" +
             QByteArray(300, 'x') + "\r\n");
    LoadLastFiles();
    EXPECT_EQ(LastOpenedFile, "C:\\Pics\\a.jpg");
    EXPECT_EQ(LastSlideShow.size(), 259);
}

TEST_F(UtilitySettingsTest, FolderPartAndValidPaths)
{
    // The folder part runs up to and including the last backslash, so a bare name gives an empty
    // text and a folder gives itself.
    EXPECT_EQ(GetFolderPart("C:\\Pics\\Sub\\a.jpg"), "C:\\Pics\\Sub\\");
    EXPECT_EQ(GetFolderPart("a.jpg"), "");
    EXPECT_EQ(GetFolderPart("C:\\Pics\\"), "C:\\Pics\\");

    // Two dots in a row are refused like the listed characters, while the single dot, blanks and
    // brackets of the path further down are allowed.
    for (const char *refused : {"C:\\New..\\x", "C:\\a+b", "C:\\a\"b", "C:\\a?", "C:\\a,b",
                                "C:\\a*", "C:\\a;b", "C:\\a=b", "C:\\a>b", "C:\\a<b"})
        EXPECT_FALSE(IsValidPath(QString::fromUtf8(refused))) << refused;
    EXPECT_TRUE(IsValidPath("D:\\My Show (2)\\new.folder\\"));
}
