#include "ModuleSlides.h"

#include "Sandbox.h"

using namespace ModuleSlides;

using ModuleSlidesTest = Sandbox;

TEST_F(ModuleSlidesTest, ALoadedShowSetAsideComesBackWhole)
{
    SlideFile[0] = QStringLiteral("C:\\Shows\\a.jpg");
    SlideDescription[0] = QStringLiteral("The harbour");
    SlideSound[0] = QStringLiteral("C:\\Sounds\\gulls.wav");
    SlideTexture[0] = QStringLiteral("C:\\Textures\\sand.bmp");
    SlideDescOptions[0] = QStringLiteral("Arial");
    SlideTransition[0] = 4;
    SlidePosition[0] = 2;
    SlideX[0] = 10;
    SlideY[0] = 20;
    SlideEnlarge[0] = 1;
    SlideShrink[0] = 0;
    SlideTime[0] = 9;
    SlideColorIndex[0] = 6;
    SlideColor[0] = 0x123456;
    SlideCount = 1;
    PlayList[0] = QStringLiteral("C:\\Music\\song.mid");
    Options.UseSlideIntervals = true;
    Options.ShowComment = QStringLiteral("Summer");
    ShowModified = true;
    SaveFromSlideArray = false;

    LoadedShow aside = takeLoadedShow();
    ClearLoadedShow();
    SlideFile[0] = QStringLiteral("C:\\Pictures\\other.jpg");
    SlideFile[1] = QStringLiteral("C:\\Pictures\\more.jpg");
    SlideCount = 2;
    Options = ShowOptions();
    ShowModified = false;
    SaveFromSlideArray = true;
    restoreLoadedShow(std::move(aside));

    EXPECT_EQ(SlideFile[0], QStringLiteral("C:\\Shows\\a.jpg"));
    EXPECT_TRUE(SlideFile[1].isEmpty());
    EXPECT_EQ(SlideDescription[0], QStringLiteral("The harbour"));
    EXPECT_EQ(SlideSound[0], QStringLiteral("C:\\Sounds\\gulls.wav"));
    EXPECT_EQ(SlideTexture[0], QStringLiteral("C:\\Textures\\sand.bmp"));
    EXPECT_EQ(SlideDescOptions[0], QStringLiteral("Arial"));
    EXPECT_EQ(SlideTransition[0], 4);
    EXPECT_EQ(SlidePosition[0], 2);
    EXPECT_EQ(SlideX[0], 10);
    EXPECT_EQ(SlideY[0], 20);
    EXPECT_EQ(SlideEnlarge[0], 1);
    EXPECT_EQ(SlideShrink[0], 0);
    EXPECT_EQ(SlideTime[0], 9);
    EXPECT_EQ(SlideColorIndex[0], 6);
    EXPECT_EQ(SlideColor[0], 0x123456);
    EXPECT_EQ(SlideCount, 1);
    EXPECT_EQ(PlayList[0], QStringLiteral("C:\\Music\\song.mid"));
    EXPECT_TRUE(Options.UseSlideIntervals);
    EXPECT_EQ(Options.ShowComment, QStringLiteral("Summer"));
    EXPECT_TRUE(ShowModified);
    EXPECT_FALSE(SaveFromSlideArray);
    EXPECT_EQ(int(SlideFile.size()), SlideSlots);
    EXPECT_EQ(int(PlayList.size()), PlayListSlots);
}
