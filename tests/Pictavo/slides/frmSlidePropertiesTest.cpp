#include "SlideEditorCommandsFixture.h"

#include "CommonDialog.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "FullViewFrm.h"
#include "MainModuleDialogState.h"
#include "MainModulePlayMovie.h"
#include "MainModuleShowWindow.h"
#include "MainModuleState.h"
#include "PictureBox.h"
#include "PictureBoxGdi.h"
#include "ShowWindowState.h"
#include "SlideOptionsFrm.h"
#include "SlideRangeFrm.h"
#include "SystemInfo.h"
#include "TabControl.h"
#include "frmSlideProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ModuleSlides;

class frmSlidePropertiesTest : public SlideEditorCommandsTest
{
protected:
    void SetUp() override
    {
        SlideEditorCommandsTest::SetUp();
        platform::machine::Facts facts = platform::machine::facts();
        facts.screenSize = QSize(1024, 768);
        platform::machine::setFacts(facts);
        MainModule::LastTexturePath = QStringLiteral("C:\\Textures\\");
        MainModule::PreviewBackRGB = 0x123456;
        ModuleSlides::Options.UseSlideIntervals = true;
    }

    // A picture C:\<folder>\<name> of that size; its Windows path.
    QString picture(const QString &folder, const QString &name, QSize size = QSize(40, 30))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(makeFile(QStringLiteral("c/") + folder + u'/' + name)));
        return QStringLiteral("C:\\") + folder + u'\\' + name;
    }

    // `n` slides a.bmp, b.bmp ... in C:\Shows, SlideCount set as the editor's command sets it.
    void slides(int n)
    {
        for (int i = 0; i < n; ++i)
            SlideFile[size_t(i)] = QString(QChar(u'a' + i)) + QStringLiteral(".bmp");
        SlideCount = qint16(n);
    }

    // Opens the dialog on slide `selected`; `work` works it while it is open.
    template <class F> void open(F work, int selected = -1, bool fromOptions = false)
    {
        driver().work<frmSlideProperties>(work);
        result = frmSlideProperties::showFor({selected, Show, fromOptions});
    }

    bool result = false;
};

// The dialog shows the slide selected in the editor, its number and its full path, and starts
// on the position page.
TEST_F(frmSlidePropertiesTest, ItOpensOnTheSelectedSlide)
{
    slides(6);
    SlideFile[4] = QStringLiteral("D:\\elsewhere\\e.jpg");
    const struct
    {
        int selected;
        const char *caption;
        const char *file;
    } rows[] = {{-1, "Editing properties for slide 1:", "C:\\Shows\\a.bmp"},
                {4, "Editing properties for slide 5:", "D:\\elsewhere\\e.jpg"}};
    for (const auto &row : rows) {
        open(
            [&](frmSlideProperties &d) {
                EXPECT_EQ(d.FrameDesc->title(), row.caption);
                EXPECT_EQ(d.lblFilename->text(), row.file);
                EXPECT_EQ(d.SSTab1->tab(), 0);
                EXPECT_EQ(d.ComboInterval->count(), 61);
                EXPECT_EQ(d.ComboInterval->itemText(2), "2 seconds");
                EXPECT_EQ(d.ComboPos->count(), 11);
                EXPECT_TRUE(d.CmdNext->isEnabled());
                d.CmdCancel->click();
            },
            row.selected);
    }
}

TEST_F(frmSlidePropertiesTest, TheSlideNumberHasItsThousandsSeparator)
{
    slides(1300);
    open(
        [](frmSlideProperties &d) {
            EXPECT_EQ(d.FrameDesc->title(), "Editing properties for slide 1,234:");
            d.CmdCancel->click();
        },
        1233);
}

TEST_F(frmSlidePropertiesTest, AOneSlideShowHasNothingToStepToOrToSetForAll)
{
    slides(1);
    Options.UseSlideIntervals = false;
    open([](frmSlideProperties &d) {
        for (QPushButton *off :
             {d.CmdCenterAll, d.CmdEnlargeAll, d.CmdEnlargeNone, d.CmdShrinkAll, d.CmdShrinkNone,
              d.CmdSetAllColors, d.CmdSetAllInt, d.CmdNext, d.CmdPrevious})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        for (QPushButton *on :
             {d.CmdRandomAll, d.CmdRandomize, d.CmdSetAllPos, d.CmdColorDefault, d.CmdSetTextures})
            EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
        // The show's own interval is in use: the slide's time cannot be changed.
        EXPECT_TRUE(d.CheckUseOptInt->isChecked());
        EXPECT_FALSE(d.ComboInterval->isEnabled());
        EXPECT_FALSE(d.CmdNoTimer->isEnabled());
        d.CheckUseOptInt->setChecked(false);
        EXPECT_TRUE(d.ComboInterval->isEnabled());
        EXPECT_TRUE(d.CmdSetAllInt->isEnabled());
        d.CmdCancel->click();
    });
}

// Next and Previous store the slide shown and wrap around the ends; OK stores the last one,
// marks the show modified and turns the per-slide times on.
TEST_F(frmSlidePropertiesTest, NextPreviousAndOkStoreEachSlide)
{
    slides(3);
    SlidePosition[2] = 10;
    SlideX[2] = 120;
    SlideY[2] = 40;
    Options.UseSlideIntervals = false;
    open(
        [](frmSlideProperties &d) {
            EXPECT_EQ(d.ComboPos->currentIndex(), 10);
            EXPECT_EQ(d.txtX->text(), "120");
            EXPECT_EQ(d.txtY->text(), "40");
            EXPECT_FALSE(d.txtX->isHidden());
            d.ComboPos->setCurrentIndex(1);
            d.ComboPos_Click();
            EXPECT_TRUE(d.txtX->isHidden());
            d.CheckShrink->setChecked(true);
            d.ComboInterval->setCurrentIndex(7);
            d.colourOptions[4]->setChecked(true);
            d.CmdNext->click(); // wraps to slide 1
            EXPECT_EQ(d.CurrentSlide, 0);
            EXPECT_EQ(SlidePosition[2], 1);
            EXPECT_EQ(SlideX[2], 0);
            EXPECT_EQ(SlideY[2], 0);
            EXPECT_EQ(SlideShrink[2], 1);
            EXPECT_EQ(SlideTime[2], 7);
            EXPECT_EQ(SlideColorIndex[2], 4);

            // Custom with an empty X: the field gets "0" and the slide X 0.
            d.CmdXY->click();
            EXPECT_EQ(d.ComboPos->currentIndex(), 10);
            d.txtX->clear();
            d.txtY->setText(QStringLiteral("33"));
            d.CmdPrevious->click(); // wraps to slide 3
            EXPECT_EQ(d.CurrentSlide, 2);
            EXPECT_EQ(d.txtX->text(), "0");
            EXPECT_EQ(SlidePosition[0], 10);
            EXPECT_EQ(SlideX[0], 0);
            EXPECT_EQ(SlideY[0], 33);
            d.CheckUseOptInt->setChecked(false);
            d.CheckEnlarge->setChecked(true);
            d.CmdOK->click();
        },
        2);
    EXPECT_EQ(SlideEnlarge[2], 1);
    EXPECT_TRUE(ShowModified);
    EXPECT_TRUE(Options.UseSlideIntervals);
    EXPECT_FALSE(result); // not opened from the show options
    EXPECT_FALSE(forms::Form<frmSlideProperties>::isLoaded());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmSlidePropertiesTest, NextWhileBusyDoesNothing)
{
    slides(2);
    open([](frmSlideProperties &d) {
        d.ComboPos->setCurrentIndex(3);
        forms::setMousePointer(forms::vbHourglass);
        d.CmdNext->click();
        EXPECT_EQ(d.CurrentSlide, 0);
        EXPECT_EQ(SlidePosition[0], 0);
        forms::setMousePointer(forms::vbDefault);
        d.CmdCancel->click();
    });
}

// Cancel and the close box undo every store and every whole-show command; they leave the
// show's flags alone.
TEST_F(frmSlidePropertiesTest, CancelAndTheCloseBoxPutEverySlideBack)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        slides(3);
        for (int i = 0; i < 3; ++i) {
            SlidePosition[size_t(i)] = qint16(i + 1);
            SlideTexture[size_t(i)] = QStringLiteral("C:\\gone%1.bmp").arg(i);
            SlideTime[size_t(i)] = 5;
        }
        const auto before = takeLoadedShow();
        ShowModified = false;
        Options.UseSlideIntervals = true;
        driver().answer(forms::vbOK); // the texture of slide 1 is gone
        open([this, closeBox](frmSlideProperties &d) {
            EXPECT_FALSE(d.CheckUseTexture->isChecked());
            driver().answer(forms::vbOK); // ... and of slide 2
            driver().answer(forms::vbYes);
            d.ComboPos->setCurrentIndex(9);
            d.CmdNext->click();
            d.CmdCenterAll->click();
            EXPECT_EQ(SlidePosition[2], 0);
            d.CheckUseOptInt->setChecked(true);
            if (closeBox)
                d.close();
            else
                d.CmdCancel->click();
        });
        const auto after = takeLoadedShow();
        EXPECT_EQ(after.SlidePosition, before.SlidePosition);
        EXPECT_EQ(after.SlideTexture, before.SlideTexture);
        EXPECT_EQ(after.SlideX, before.SlideX);
        EXPECT_FALSE(ShowModified);
        EXPECT_TRUE(Options.UseSlideIntervals);
        EXPECT_FALSE(forms::Form<frmSlideProperties>::isLoaded());
    }
}

// From the show options dialog, OK with the slide's own times on asks that dialog to show
// "Slide Properties"; with the show's interval in use it does not.
TEST_F(frmSlidePropertiesTest, OkTellsTheShowOptionsWhetherSlideTimesAreOn)
{
    slides(2);
    for (const bool useOptions : {false, true}) {
        open(
            [useOptions](frmSlideProperties &d) {
                EXPECT_EQ(MainModule::SlidePropsFromOptions, 1);
                d.CheckUseOptInt->setChecked(useOptions);
                d.CmdOK->click();
            },
            -1, true);
        EXPECT_EQ(result, !useOptions);
        EXPECT_EQ(MainModule::SlidePropsFromOptions, 0);
    }
}

// The all-or-none buttons store the page's control first, say so when every slide already has
// the value, and otherwise ask; on Yes every slide gets it.
TEST_F(frmSlidePropertiesTest, TheAllOrNoneButtons)
{
    struct Row
    {
        QPushButton *frmSlideProperties::*button;
        std::vector<qint16> *array;
        qint16 target;
        const char *question;
        const char *notice;
    };
    const Row rows[] = {
        {&frmSlideProperties::CmdCenterAll, &SlidePosition, 0,
         "Show all of the slides in the center of the screen?",
         "All slides are already set to display in the center of the screen..."},
        {&frmSlideProperties::CmdRandomAll, &SlidePosition, 9,
         "Set all slides to the random location setting?",
         "All slides are already set to the random location setting..."},
        {&frmSlideProperties::CmdEnlargeAll, &SlideEnlarge, 1,
         "Enlarge all of the slides to fit the screen?",
         "All slides are already set to enlarge to fit the screen..."},
        {&frmSlideProperties::CmdEnlargeNone, &SlideEnlarge, 0,
         "Enlarge none of the slides to fit the screen?",
         "All slides are already set to not enlarge to fit the screen..."},
        {&frmSlideProperties::CmdShrinkAll, &SlideShrink, 1,
         "Shrink all of the slides to fit the screen?",
         "All slides are already set to shrink to fit the screen..."},
        {&frmSlideProperties::CmdShrinkNone, &SlideShrink, 0,
         "Shrink none of the slides to fit the screen?",
         "All slides are already set not to shrink to fit the screen..."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.question);
        slides(3);
        std::fill(row.array->begin(), row.array->begin() + 3, row.target);
        SlideX[1] = 7;
        open([this, &row](frmSlideProperties &d) {
            driver().answer(forms::vbOK);
            driver().answer(forms::vbYes);
            (d.*row.button)->click(); // every slide has it: the notice
            (*row.array)[2] = qint16(row.target == 0 ? 1 : 0);
            (d.*row.button)->click(); // one differs: the question
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ((*row.array)[size_t(i)], row.target);
            d.CmdOK->click();
        });
        const auto &shown = driver().shown();
        EXPECT_EQ(shown.at(shown.size() - 2).text, row.notice);
        EXPECT_EQ(shown.at(shown.size() - 1).text, row.question);
        // The two position buttons clear every custom place.
        EXPECT_EQ(SlideX[1], row.array == &SlidePosition ? 0 : 7);
    }
}

TEST_F(frmSlidePropertiesTest, RandomPlacesAreFixedPlaces)
{
    slides(40);
    std::fill(SlidePosition.begin(), SlidePosition.begin() + 40, qint16(10));
    SlideX[3] = 99;
    open([this](frmSlideProperties &d) {
        driver().answer(forms::vbYes);
        d.CmdRandomize->click();
        EXPECT_EQ(d.ComboPos->currentIndex(), SlidePosition[0]);
        EXPECT_EQ(d.txtX->text(), "0");
        d.CmdOK->click();
    });
    for (int i = 0; i < 40; ++i) {
        EXPECT_GE(SlidePosition[size_t(i)], 0);
        EXPECT_LE(SlidePosition[size_t(i)], 8);
    }
    EXPECT_EQ(SlideX[3], 0);
    EXPECT_EQ(driver().shown().at(1).text, "Pick a random location to display all of the slides?");
}

// Position Set All: with "<Custom>" a slide at another X or Y differs; X and Y are written to
// every slide.
TEST_F(frmSlidePropertiesTest, PositionSetAll)
{
    slides(2);
    SlidePosition[0] = 10;
    SlideX[0] = 5;
    SlidePosition[1] = 10;
    SlideX[1] = 5;
    open([this](frmSlideProperties &d) {
        driver().answer(forms::vbOK);
        driver().answer(forms::vbYes);
        d.CmdSetAllPos->click(); // same place everywhere
        d.txtX->setText(QStringLiteral("60"));
        d.txtY->clear();
        d.CmdSetAllPos->click();
        d.CmdOK->click();
    });
    EXPECT_EQ(driver().shown().at(1).text,
              "All slides are already set to use the currently selected location...");
    EXPECT_EQ(driver().shown().at(2).text,
              "Set all of the slides to use the currently selected location?");
    EXPECT_EQ(SlideX[1], 60);
    EXPECT_EQ(SlideY[1], 0);
}

TEST_F(frmSlidePropertiesTest, IntervalSetAllQuotesTheChoice)
{
    slides(3);
    open([this](frmSlideProperties &d) {
        driver().answer(forms::vbYes);
        driver().answer(forms::vbNo);
        d.ComboInterval->setCurrentIndex(12);
        d.CmdSetAllInt->click();
        d.CmdNoTimer->click();
        d.CmdSetAllInt->click();
        d.CmdOK->click();
    });
    EXPECT_EQ(driver().shown().at(1).text,
              "Set all of the slides to the \"12 seconds\" interval setting?");
    EXPECT_EQ(driver().shown().at(2).text,
              "Set all of the slides to the \"No Timer\" interval setting?");
    EXPECT_EQ(SlideTime[1], 12);
    EXPECT_EQ(SlideTime[0], 0); // the store of OK
}

// A fixed colour for all carries the default custom colour along; Use Default selects the
// default's option and shows the default custom colour in the swatch.
TEST_F(frmSlidePropertiesTest, ColourSetAllAndUseDefault)
{
    slides(2);
    SlideColor[1] = 0x00FF00;
    MainModule::BackgroundColor = 4;
    open([this](frmSlideProperties &d) {
        driver().answer(forms::vbYes);
        driver().answer(forms::vbYes);
        d.colourOptions[3]->setChecked(true);
        EXPECT_EQ(d.swatchColor(), 0x400000);
        d.CmdSetAllColors->click();
        EXPECT_EQ(SlideColorIndex[1], 3);
        EXPECT_EQ(SlideColor[1], 0x123456);
        d.CmdColorDefault->click();
        EXPECT_TRUE(d.colourOptions[4]->isChecked());
        EXPECT_EQ(d.swatchColor(), 0x123456);
        EXPECT_EQ(SlideColorIndex[1], 4);
        d.CmdCancel->click();
    });
}

// The colour dialog: its colour goes into the swatch and PreviewBackRGB and selects the custom
// option; cancelled, the swatch's colour stays (the system colour as it is now).
TEST_F(frmSlidePropertiesTest, TheColourDialogChoosesTheCustomColour)
{
    slides(2);
    SlideColorIndex[0] = 6;
    SlideColor[0] = 0x0000FF;
    SlideColorIndex[1] = 2;
    open([this](frmSlideProperties &d) {
        driver().chooseColor(0x00AA00);
        driver().answer(forms::vbCancel);
        EXPECT_TRUE(d.OptionCustomColor->isChecked());
        EXPECT_EQ(d.swatchColor(), 0x0000FF);
        d.CmdBackground->click();
        EXPECT_EQ(d.swatchColor(), 0x00AA00);
        EXPECT_EQ(MainModule::PreviewBackRGB, 0x00AA00);
        d.CmdNext->click();
        EXPECT_EQ(SlideColor[0], 0x00AA00);
        EXPECT_TRUE(d.colourOptions[2]->isChecked());
        d.CmdBackground->click(); // cancelled over the system colour
        EXPECT_TRUE(d.OptionCustomColor->isChecked());
        const QColor face = forms::qColor(forms::vbButtonFace);
        EXPECT_EQ(d.swatchColor(), forms::RGB(face.red(), face.green(), face.blue()));
        d.CmdOK->click();
    });
    EXPECT_EQ(SlideColorIndex[1], 6);
    EXPECT_EQ(driver().shown().at(1).name, "Color");
}

// The position box: a cell sets the list, the current position's cell is marked, a hovered
// other cell is white, and "<Random>" and "<Custom>" mark none.
TEST_F(frmSlidePropertiesTest, ThePositionBox)
{
    slides(1);
    open([](frmSlideProperties &d) {
        d.cell_Click(6);
        EXPECT_EQ(d.ComboPos->currentIndex(), 6);
        EXPECT_EQ(d.markedCell(), 6);
        d.cell_MouseMove(2);
        EXPECT_EQ(d.hoveredCell(), 2);
        d.cell_MouseMove(6);
        EXPECT_EQ(d.hoveredCell(), -1);
        d.Picture1_MouseMove();
        EXPECT_EQ(d.hoveredCell(), -1);
        d.ComboPos->setCurrentIndex(9);
        d.ComboPos_Click();
        EXPECT_EQ(d.markedCell(), -1);
        d.CmdCancel->click();
    });
}

TEST_F(frmSlidePropertiesTest, TheCustomFieldsTakeFourDigits)
{
    slides(1);
    open([](frmSlideProperties &d) {
        d.CmdXY->click();
        d.txtX->clear();
        QTest::keyClicks(d.txtX, QStringLiteral("-1a 23456"));
        EXPECT_EQ(d.txtX->text(), "1234");
        d.CmdCancel->click();
    });
}

class frmSlidePropertiesTextureTest : public frmSlidePropertiesTest
{
protected:
    void SetUp() override
    {
        frmSlidePropertiesTest::SetUp();
        wood = picture(QStringLiteral("Textures"), QStringLiteral("Wood.bmp"), QSize(8, 8));
        stone = picture(QStringLiteral("Textures"), QStringLiteral("stone.bmp"), QSize(8, 8));
        makeFile(QStringLiteral("c/Empty/readme.txt"));
    }
    QString wood, stone;
};

// A texture named in another letter case is found and selected; Next and OK keep it. A
// texture whose file is gone is reported and dropped by the next store.
TEST_F(frmSlidePropertiesTextureTest, TheSlidesTextureIsSelectedOrReported)
{
    slides(2);
    SlideTexture[0] = QStringLiteral("C:\\Textures\\WOOD.BMP");
    SlideTexture[1] = QStringLiteral("C:\\Textures\\gone.bmp");
    open([this](frmSlideProperties &d) {
        EXPECT_TRUE(d.CheckUseTexture->isChecked());
        EXPECT_EQ(d.File1->fileName(), "Wood.bmp");
        driver().answer(forms::vbOK);
        d.CmdNext->click();
        EXPECT_FALSE(d.CheckUseTexture->isChecked());
        d.CmdOK->click();
    });
    EXPECT_EQ(driver().shown().at(1).text,
              "The background texture specified for this slide could not be found...");
    EXPECT_EQ(SlideTexture[0], QStringLiteral("C:\\Textures\\Wood.bmp"));
    EXPECT_EQ(SlideTexture[1], QString());
    EXPECT_EQ(MainModule::LastTexturePath, QStringLiteral("C:\\Textures\\"));
}

// The box follows the file list: a selection checks it, a new folder unchecks it; checked by
// hand it picks the first picture.
TEST_F(frmSlidePropertiesTextureTest, TheUseBoxFollowsTheFileList)
{
    slides(1);
    open([](frmSlideProperties &d) {
        EXPECT_FALSE(d.CheckUseTexture->isChecked());
        d.CheckUseTexture->setChecked(true);
        EXPECT_EQ(d.File1->fileName(), "stone.bmp");
        d.Dir1->setPath(QStringLiteral("C:\\Empty"));
        EXPECT_FALSE(d.CheckUseTexture->isChecked());
        d.CheckUseTexture->setChecked(true);
        EXPECT_TRUE(d.CheckUseTexture->isChecked());
        EXPECT_EQ(d.chosenTexture(), QString());
        d.CmdOK->click();
    });
    EXPECT_EQ(SlideTexture[0], QString());
    EXPECT_EQ(MainModule::LastTexturePath, QStringLiteral("C:\\Empty\\"));
}

TEST_F(frmSlidePropertiesTextureTest, SetAllAndClearAll)
{
    slides(3);
    SlideTexture[30000] = QStringLiteral("C:\\x.bmp");
    open([this](frmSlideProperties &d) {
        for (int answer : {forms::vbOK, forms::vbOK, forms::vbYes, forms::vbYes})
            driver().answer(answer);
        d.Dir1->setPath(QStringLiteral("C:\\Empty"));
        d.CmdSetTextures->click();
        d.Dir1->setPath(QStringLiteral("C:\\Textures"));
        d.CmdSetTextures->click();
        d.File1->setListIndex(1);
        d.CmdSetTextures->click();
        EXPECT_EQ(SlideTexture[2], QStringLiteral("C:\\Textures\\Wood.bmp"));
        d.CmdClrTextures->click();
        EXPECT_FALSE(d.CheckUseTexture->isChecked());
        EXPECT_EQ(d.File1->listIndex(), -1);
        d.CmdOK->click();
    });
    EXPECT_EQ(driver().shown().at(1).text,
              "There are no image files in the selected folder to use as a background "
              "texture.\r\n\r\nUnable to set textures...");
    EXPECT_EQ(driver().shown().at(2).text,
              "Select the image file that you would like to use as a background texture and "
              "then try again.");
    for (int i : {0, 2, 30000})
        EXPECT_EQ(SlideTexture[size_t(i)], QString()) << i;
}

// Set Range stores the current slide's texture first; the range dialog then gives the marked
// slides the texture of the page, or none when the box is unchecked. Cancel of the range
// dialog keeps the first store.
TEST_F(frmSlidePropertiesTextureTest, SetRangeGivesTheMarkedSlidesTheTexture)
{
    slides(4);
    SlideTexture[3] = QStringLiteral("C:\\Textures\\stone.bmp");
    driver().work<frmSlideProperties>([](frmSlideProperties &d) {
        d.File1->setListIndex(1);
        d.CmdSetRange->click();
        EXPECT_EQ(SlideTexture[0], QStringLiteral("C:\\Textures\\Wood.bmp"));
        d.CmdSetRange->click();
        d.CheckUseTexture->setChecked(false);
        d.CmdSetRange->click();
        d.CmdOK->click();
    });
    driver().work<SlideRangeFrm>([](SlideRangeFrm &r) {
        EXPECT_EQ(r.Frame1->title(), "Select range of files to set background texture:");
        EXPECT_EQ(r.List1->count(), 4);
        EXPECT_EQ(r.List1->item(1)->text(), "b.bmp");
        r.CmdCancel->click();
    });
    driver().work<SlideRangeFrm>([](SlideRangeFrm &r) {
        r.List1->setCurrentRow(1);
        r.CmdStart->click();
        r.List1->setCurrentRow(2);
        r.CmdEnd->click();
        r.CmdSelect->click();
    });
    driver().work<SlideRangeFrm>([](SlideRangeFrm &r) {
        r.List1->clearSelection();
        r.List1->item(3)->setSelected(true);
        r.CmdSelect->click();
    });
    frmSlideProperties::showFor({-1, Show, false});
    EXPECT_EQ(SlideTexture[1], QStringLiteral("C:\\Textures\\Wood.bmp"));
    EXPECT_EQ(SlideTexture[2], QStringLiteral("C:\\Textures\\Wood.bmp"));
    EXPECT_EQ(SlideTexture[3], QString());
    EXPECT_EQ(SlideTexture[0], QString()); // OK stored the unchecked box
}

// View Texture refuses an empty folder and a missing choice with the default pointer; with a
// choice it tiles the picture over the screen and clears the request afterwards.
TEST_F(frmSlidePropertiesTextureTest, ViewTexture)
{
    slides(1);
    driver().work<frmSlideProperties>([](frmSlideProperties &d) {
        d.Dir1->setPath(QStringLiteral("C:\\Empty"));
        d.CmdViewTexture->click();
        d.Dir1->setPath(QStringLiteral("C:\\Textures"));
        d.CmdViewTexture->click();
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        d.File1->setListIndex(0);
        d.CmdViewTexture->click();
        EXPECT_FALSE(MainModule::ViewTiled);
        d.CmdCancel->click();
    });
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    driver().work<FullViewFrm>([](FullViewFrm &show) {
        EXPECT_TRUE(MainModule::ViewTiled);
        EXPECT_EQ(MainModule::FullScreenFile, QStringLiteral("C:\\Textures\\stone.bmp"));
        EXPECT_FALSE(MainModule::SlideShowMode);
        show.close();
    });
    frmSlideProperties::showFor({-1, Show, false});
    EXPECT_EQ(driver().shown().at(1).text,
              "There are no files in the selected directory, unable to view background "
              "texture...");
    EXPECT_EQ(driver().shown().at(2).text,
              "Select the file to preview as a background texture and then try again...");
}

// The default texture folder is offered for creation, with the program's Bonus folder when
// that is missing too, and then opened.
TEST_F(frmSlidePropertiesTextureTest, TheDefaultTextureFolderIsCreatedOnRequest)
{
    slides(1);
    open([this](frmSlideProperties &d) {
        driver().answer(forms::vbYes);
        d.CmdTextureFolder->click();
        EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictavo\\Bonus\\Textures"));
        d.CmdCancel->click();
    });
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        "The default texture folder does not exist:\r\n\r\nC:\\Pictavo\\Bonus\\Textures\\"));
}

// The Preview shows the slide with the dialog's unsaved choices, stores nothing, and puts the
// program's defaults back afterwards.
TEST_F(frmSlidePropertiesTextureTest, PreviewShowsTheUnsavedChoices)
{
    slides(1);
    SlideFile[0] = picture(QStringLiteral("Shows"), QStringLiteral("a.bmp"));
    SlideTransition[0] = 5;
    MainModule::EnableTransitions = false;
    MainModule::StretchImages = true;
    MainModule::BackgroundColor = 1;
    // The show window takes the program's settings when it loads, as it does in the program.
    MainModule::installShowWindowLinks();
    driver().work<frmSlideProperties>([](frmSlideProperties &d) {
        d.CmdXY->click();
        d.txtX->setText(QStringLiteral("30"));
        d.txtY->clear();
        d.CheckShrink->setChecked(false);
        d.CheckEnlarge->setChecked(true);
        d.colourOptions[4]->setChecked(true);
        d.File1->setListIndex(1);
        d.CmdPreview->click();
        EXPECT_TRUE(ShowWindow::settings.PreviewTexture.isEmpty());
        EXPECT_EQ(MainModule::PreviewPosition, 0);
        d.CmdCancel->click();
    });
    driver().work<FullViewFrm>([](FullViewFrm &show) {
        EXPECT_EQ(MainModule::PreviewPosition, 10);
        EXPECT_EQ(MainModule::PreviewX, 30);
        EXPECT_EQ(MainModule::PreviewY, 0);
        EXPECT_EQ(MainModule::PreviewEnlarge, 2);
        EXPECT_EQ(MainModule::PreviewShrink, 1);
        EXPECT_EQ(MainModule::PreviewTransition, 0);
        EXPECT_EQ(ShowWindow::settings.PreviewTexture, QStringLiteral("C:\\Textures\\Wood.bmp"));
        EXPECT_EQ(show.picBackground->BackColor(), 0x000040);
        EXPECT_EQ(show.Image1->pos(), QPoint(30, 0));
        show.close();
    });
    frmSlideProperties::showFor({-1, Show, false});
    EXPECT_TRUE(MainModule::StretchImages);
    EXPECT_EQ(MainModule::BackgroundColor, 1);
    EXPECT_EQ(SlidePosition[0], 0);
}

// The user's way: the editor's Slide Properties command opens the dialog through its popup
// timer; what OK stored is what the show lays out.
TEST_F(frmSlidePropertiesTextureTest, TheShowLaysOutWhatTheDialogSet)
{
    picture(QStringLiteral("Shows"), QStringLiteral("a.bmp"), QSize(400, 300));
    picture(QStringLiteral("Shows"), QStringLiteral("b.bmp"), QSize(1600, 1200));
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    MainModule::LastSlideShow = Show;
    Environment.lastSlideShow = [] { return Show; };
    e.mnuSlideProperties_Click();
    ASSERT_TRUE(e.TimerPopup->isEnabled());
    driver().work<frmSlideProperties>([](frmSlideProperties &d) {
        d.CmdXY->click();
        d.txtX->setText(QStringLiteral("100"));
        d.txtY->setText(QStringLiteral("50"));
        d.CheckShrink->setChecked(false);
        d.colourOptions[3]->setChecked(true);
        d.CheckUseOptInt->setChecked(false);
        d.ComboInterval->setCurrentIndex(9);
        d.CmdNext->click();
        d.cell_Click(8);
        d.CheckShrink->setChecked(true);
        d.File1->setListIndex(1);
        d.CmdOK->click();
    });
    e.TimerPopup->fire();
    EXPECT_TRUE(ShowModified);
    EXPECT_EQ(SlideTime[0], 9);

    MainModule::SlideShowMode = true;
    Options.LoopSlideShow = true;
    FullViewFrm &show = forms::Form<FullViewFrm>::get();
    show.show();
    EXPECT_EQ(show.Image1->geometry(), QRect(100, 50, 400, 300));
    EXPECT_EQ(show.picBackground->BackColor(), 0x400000);
    EXPECT_EQ(show.SlideTimer->interval(), 9000);
    show.SlideTimer->fire();
    EXPECT_EQ(show.Image1->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(show.CurrentTexture, QStringLiteral("C:\\TEXTURES\\WOOD.BMP"));
    forms::Form<FullViewFrm>::unload();
}

// The show options dialog's Slide Properties button opens it too; OK with the slide's own
// times on shows "Slide Properties" in that dialog's interval list.
TEST_F(frmSlidePropertiesTest, TheShowOptionsOpenIt)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    Options.UseSlideIntervals = false;
    driver().work<SlideOptionsFrm>([](SlideOptionsFrm &options) {
        options.ComboInterval->setCurrentIndex(3);
        options.CmdSlideProperties->click();
        EXPECT_EQ(options.ComboInterval->currentIndex(), options.ComboInterval->count() - 1);
        options.CmdCancel->click();
    });
    driver().work<frmSlideProperties>([](frmSlideProperties &d) {
        EXPECT_EQ(MainModule::SlidePropsFromOptions, 1);
        d.CheckUseOptInt->setChecked(false);
        d.CmdOK->click();
    });
    e.CmdOptions_Click();
    EXPECT_EQ(MainModule::SlidePropsFromOptions, 0);
}
