/*
 * Drives ApplyMainBackground through the DefaultImage setting and looks at what MainImage on the
 * main window ends up holding. The tests load the window, set DefaultImage, apply it, and then
 * check both the picture and the setting, because a choice that can't be loaded is also cleared.
 * The last test turns to the slide show flags and how they decide whether texture errors stay
 * silent.
 */
#include "KitFixture.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleBackground.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "PictureBox.h"
#include "ResPictures.h"

#include <QImage>

class MainModuleBackgroundTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        MainModule::UseRecentDocuments = false;
    }

    // Getting the form is what loads the window, so a test about the unloaded state must call
    // neither this nor shown().
    static MainViewFrm &window() { return forms::Form<MainViewFrm>::get(); }
    static QImage shown() { return window().MainImage->Picture(); }
    static QImage builtIn()
    {
        return rt::LoadResPicture(MainModule::DefaultPictureResource, rt::vbResBitmap).toImage();
    }

    // The content is BMP whatever extension the name has. Saving goes to the host folder that
    // stands for drive C, while the returned path is the drive-letter form that DefaultImage
    // expects.
    QString picture(const QString &name, int width, int height)
    {
        makeFile(QStringLiteral("c/") + name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        EXPECT_TRUE(image.save(hostC() + u'/' + name, "BMP"));
        return QStringLiteral("C:\\") + name;
    }
};

TEST_F(MainModuleBackgroundTest, TheLoadedWindowShowsTheBuiltInPicture)
{
    EXPECT_EQ(shown().size(), QSize(126, 68));
    EXPECT_EQ(shown(), builtIn());
    EXPECT_EQ(window().MainImage->size(), QSize(126, 68));
}

TEST_F(MainModuleBackgroundTest, NoneShowsNothingInATinyBox)
{
    MainViewFrm &w = window();
    MainModule::DefaultImage = QStringLiteral("(None)");
    MainModule::ApplyMainBackground();
    EXPECT_TRUE(shown().isNull());
    EXPECT_LE(w.MainImage->width(), 1);
    EXPECT_LE(w.MainImage->height(), 1);
    // "(None)" is a valid choice and is kept, unlike a path that fails to load.
    EXPECT_EQ(MainModule::DefaultImage, QStringLiteral("(None)"));
}

TEST_F(MainModuleBackgroundTest, APictureFileIsShown)
{
    window();
    MainModule::DefaultImage = picture(QStringLiteral("mine.bmp"), 30, 20);
    MainModule::ApplyMainBackground();
    EXPECT_EQ(shown().size(), QSize(30, 20));
    EXPECT_EQ(shown().pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_EQ(MainModule::DefaultImage, QStringLiteral("C:\\mine.bmp"));
}

TEST_F(MainModuleBackgroundTest, UnloadableChoicesFallBackSilentlyAndAreForgotten)
{
    makeFile(QStringLiteral("c/broken.jpg"), "not a picture");
    const QString cases[] = {
        QStringLiteral("(none)"), // only the exact spelling means no picture
        QStringLiteral("(NONE)"),         QStringLiteral("C:\\missing.bmp"),
        QStringLiteral("C:\\broken.jpg"), QStringLiteral("Q:\\no drive.bmp"),
    };
    window();
    for (const QString &value : cases) {
        // Applying "(None)" first empties the box, so the built-in picture found afterwards must
        // come from this case's fallback and not from loading or the previous case.
        MainModule::DefaultImage = QStringLiteral("(None)");
        MainModule::ApplyMainBackground();
        MainModule::DefaultImage = value;
        MainModule::ApplyMainBackground();
        EXPECT_EQ(shown(), builtIn()) << value.toStdString();
        EXPECT_TRUE(MainModule::DefaultImage.isEmpty()) << value.toStdString();
    }
    // The fixture fails the test on any message box.
}

TEST_F(MainModuleBackgroundTest, WithoutTheMainWindowNothingHappens)
{
    MainModule::DefaultImage = QStringLiteral("C:\\missing.bmp");
    MainModule::ApplyMainBackground();
    // With the window loaded, this same missing path would have been cleared, so its survival
    // shows that the fallback did not run.
    EXPECT_EQ(MainModule::DefaultImage, QStringLiteral("C:\\missing.bmp"));
}

TEST_F(MainModuleBackgroundTest, TextureFailuresAreSilentOnlyInAShowThatPassesOverThem)
{
    const struct
    {
        bool show;
        bool ignore;
        bool silent;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        MainModule::SlideShowMode = c.show;
        MainModule::SlideIgnoreError = c.ignore;
        const MainModule::TextureOptions options = MainModule::mainTextureOptions();
        EXPECT_EQ(options.silent(), c.silent) << c.show << c.ignore;
        EXPECT_TRUE(options.showPointer);
        EXPECT_TRUE(options.title.isEmpty());
    }
    MainModule::SlideShowMode = false;
}
