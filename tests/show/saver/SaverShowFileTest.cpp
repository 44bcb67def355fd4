#include "SaverShowFile.h"
#include "ModuleSlides.h"
#include "ShowFiles.h"

#include "KitFixture.h"
#include "MsgBox.h"

using namespace showfiles;
using namespace ModuleSlides;

class SaverShowFileTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        Environment.addRecentShow = [this](const QString &path) { recent << path; };
    }
    QString show(const QString &name, const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/Shows/") + name, bytes);
        return QStringLiteral("C:\\Shows\\") + name;
    }
    static QStringList colourSlide(const QString &file, int choice, int colour)
    {
        QStringList one = slide(file);
        one[10] = QString::number(choice);
        one[11] = QString::number(colour);
        return one;
    }
    QStringList recent;
};

TEST_F(SaverShowFileTest, OldVersionsReadQuietlyAndNeverCountAsModified)
{
    const auto state = LoadSaverSlideShow(
        show("v15.pxs", lines({q("Pictavo Slide Show"), q("Version 1.5"), "0", q({}), "0", "0", "0",
                               "0", "0", "0", "0", "0", q("a.jpg"), q("d")})));
    ASSERT_TRUE(state);
    EXPECT_FALSE(ShowModified);
    EXPECT_EQ(Options.SlideInterval, 5);
    EXPECT_EQ(state->intervalIndex, 4);
    EXPECT_EQ(state->soundText, "A sound file was not included with this screen saver package...");
    EXPECT_FALSE(state->soundOptionsEnabled);

    driver().answer(forms::vbOK);
    ASSERT_TRUE(
        LoadSaverSlideShow(show("v1x.pxs", lines({q("Pictavo Slide Show"), q("Version 1.X"), "2",
                                                  q({}), "4", "0", "9", "-1", "0", q("a.jpg")}))));
    EXPECT_TRUE(driver().shown().last().text.contains("If the file is saved"));
    EXPECT_FALSE(ShowModified);
    EXPECT_TRUE(recent.isEmpty());
}

TEST_F(SaverShowFileTest, BackgroundsAreKeptWhenTheSlidesDiffer)
{
    auto same =
        LoadSaverSlideShow(show("same.pxs", lines(header30() + colourSlide("a.jpg", 6, 255) +
                                                  colourSlide("b.jpg", 6, 255))));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->background, SaverDialogState::Custom);
    EXPECT_TRUE(same->paintColor);
    EXPECT_EQ(same->color, 255);
    EXPECT_FALSE(same->keepStoredVisible);

    auto mixed =
        LoadSaverSlideShow(show("mixed.pxs", lines(header30() + colourSlide("a.jpg", 6, 255) +
                                                   colourSlide("b.jpg", 6, 254))));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->background, SaverDialogState::KeepStored);
    EXPECT_TRUE(mixed->keepStoredVisible);
}

TEST_F(SaverShowFileTest, TheShowSoundIsFoundInTheShowFolder)
{
    makeFile("c/Shows/tune.wav", "x");
    QStringList all = header30();
    all[2] = "1";
    all[3] = q("D:\\Gone\\tune.wav");
    auto state = LoadSaverSlideShow(show("s.pxs", lines(all + slide("a.jpg"))));
    ASSERT_TRUE(state);
    EXPECT_EQ(Options.SoundFile, "C:\\Shows\\tune.wav");
    EXPECT_EQ(state->soundText, "C:\\Shows\\tune.wav");
    EXPECT_TRUE(state->soundTextLeft);
}

TEST_F(SaverShowFileTest, RefusedAndMissingFiles)
{
    driver().answer(forms::vbOK);
    EXPECT_FALSE(LoadSaverSlideShow(show("bad.pxs", "not a show\r\n")));
    driver().answer(forms::vbOK);
    bool whole = true;
    const auto state = LoadSaverSlideShow("C:\\Shows\\missing.pxs", &whole);
    ASSERT_TRUE(state);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(driver().shown().last().text.startsWith("Unable to open the current Screen Saver "
                                                        "data file."));
}

TEST_F(SaverShowFileTest, WritesBackEveryPathAsHeld)
{
    QStringList all = header30();
    all[2] = "2";
    all[3] = q("C:\\Music\\kept.wav");
    const QString path =
        show("w.pxs", lines(all + slide("Pics\\a.jpg", "Sounds\\s.wav") + slide("D:\\b.jpg")));
    ASSERT_TRUE(LoadSaverSlideShow(path));
    SlideFile[1].clear();
    ASSERT_TRUE(SaveSaverSlideShow(path));
    EXPECT_EQ(readFile(hostC() + "/Shows/w.pxs"),
              lines(all + slide("Pics\\a.jpg", "Sounds\\s.wav")));
}
