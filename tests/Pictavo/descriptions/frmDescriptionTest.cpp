/*
 * Tests the slide description dialog from outside: a test fills the global slide arrays and
 * settings, opens the real dialog, works its controls and then reads the globals or the INI file
 * back. The dialog is modal, so the work is handed over as a callback before it is shown, and the
 * callback has to close it. What a slide looks like travels as one comma-separated options string,
 * and an empty string means that the slide has no settings of its own. Message boxes get their
 * answers queued before the click that raises them.
 */
#include "KitFixture.h"

#include "FontSubstitutes.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "frmDescription.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Shared set-up for the tests below: a three-slide show, a known application path and a font probe
// that accepts every family. A test that needs something else overrides it before calling open.
class frmDescriptionTest : public KitTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values assigned below are the ones the test starts
        // with.
        KitTest::SetUp();
        // The path ends in a backslash because iniText appends the file name to it directly.
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        // Every face a show names is installed unless a test says otherwise.
        platform::setFontFamilyProbe([](const QString &) { return true; });
        slides({"C:\\Pics\\a.jpg", "C:\\Pics\\b.jpg", "C:\\Pics\\c.jpg"});
    }

    // Fills the show from the front and sets the count. Entries past the new count are not
    // cleared, and the options strings are not touched, so a test sets SlideDescOptions itself
    // where it matters.
    void slides(std::initializer_list<const char *> files)
    {
        int i = 0;
        for (const char *file : files) {
            ModuleSlides::SlideFile[size_t(i)] = QString::fromLatin1(file);
            // Descriptions count from one while the arrays count from zero: index 0 holds "Slide
            // 1".
            ModuleSlides::SlideDescription[size_t(i)] = QStringLiteral("Slide %1").arg(i + 1);
            ++i;
        }
        ModuleSlides::SlideCount = qint16(i);
    }

    // Opens the dialog, works it, and returns when it has closed.
    template <class F> void open(F work)
    {
        // The callback has to be registered first, since showModal does not return until the
        // dialog has closed. A callback that left the dialog open would hang the test.
        driver().work<frmDescription>(work);
        forms::Form<frmDescription>::showModal(forms::AfterModal::Unload);
    }

    static QString iniText()
    {
        // Loads the file again, so that the checks look at what the dialog wrote to it and not at
        // lines held from before.
        ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
        return ModuleINI::IniLines().join(u'\n');
    }
};

// Opens the dialog on a stored string and presses OK untouched, so any difference comes from
// loading the controls or from reading them back. The empty case shows that the defaults on
// display are not written into a slide that had no settings.
TEST_F(frmDescriptionTest, OptionsStringsComeBackThroughTheControlsUnchanged)
{
    const struct
    {
        const char *name;
        const char *stored;
        const char *expected; // what storing the slide gives back
    } cases[] = {
        {"no settings of its own", "", ""},
        {"at a place, plain", "1,3,5,Arial,12,0,16777215,0,-1,1,0,0,3,12632256",
         "1,3,5,Arial,12,0,16777215,0,-1,1,0,0,3,12632256"},
        {"scrolling, every option set",
         "2,21,10,Times New Roman,36,3,255,1,65280,2,1,49,0,16711680",
         "2,21,10,Times New Roman,36,3,255,1,65280,2,1,49,0,16711680"},
        {"italic on the slide's colour", "2,0,1,Courier New,8,1,0,1,-1,0,1,0,1,0",
         "2,0,1,Courier New,8,1,0,1,-1,0,1,0,1,0"},
        {"bold at the bottom-left", "1,8,5,Arial,72,2,8421504,0,-1,2,0,4,2,12632256",
         "1,8,5,Arial,72,2,8421504,0,-1,2,0,4,2,12632256"},
        // A movement belongs to scrolling: shown at a place, the slide starts at the centre.
        {"a place mode with a movement", "1,15,5,Arial,12,0,16777215,0,-1,1,0,0,3,12632256",
         "1,0,5,Arial,12,0,16777215,0,-1,1,0,0,3,12632256"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModuleSlides::SlideDescOptions[0] = QString::fromLatin1(c.stored);
        open([](frmDescription &dialog) { dialog.CmdOK->click(); });
        EXPECT_EQ(ModuleSlides::SlideDescOptions[0], QString::fromLatin1(c.expected));
    }
}

TEST_F(frmDescriptionTest, CancelAndTheCloseBoxPutEverySlideBack)
{
    // The second slide has settings and the first has none, so putting back is checked for both
    // kinds.
    ModuleSlides::SlideDescOptions[1] = QStringLiteral("1,3,5,Arial,12,0,16777215,0,-1,1,0,0,3,0");
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // Cleared for each pass, so that the check at the end of a pass tells whether that pass
        // set it.
        ModuleSlides::ShowModified = false;
        open([closeBox](frmDescription &dialog) {
            dialog.Text1->setPlainText(QStringLiteral("changed"));
            dialog.OptionScroll->click();
            dialog.CmdNext->click();
            dialog.OptionOverlay->click();
            // Leaving a slide stores it, so by now two slides have been edited and stored, and
            // cancelling has to undo more than the slide on display.
            dialog.CmdNext->click();
            if (closeBox)
                dialog.close();
            else
                dialog.CmdCancel->click();
        });
        EXPECT_EQ(ModuleSlides::SlideDescription[0], QStringLiteral("Slide 1"));
        EXPECT_EQ(ModuleSlides::SlideDescOptions[0], QString());
        EXPECT_EQ(ModuleSlides::SlideDescOptions[1],
                  QStringLiteral("1,3,5,Arial,12,0,16777215,0,-1,1,0,0,3,0"));
        // 0 is the result for both Cancel and the close box; OK gives 1.
        EXPECT_EQ(MainModule::DialogResult, 0);
        EXPECT_FALSE(ModuleSlides::ShowModified);
    }
    // The display settings shown last are the new defaults all the same.
    EXPECT_TRUE(iniText().contains(QStringLiteral("SlideDescLoc=3")));
}

TEST_F(frmDescriptionTest, NextAndPreviousStoreTheSlideLeftAndWrapAround)
{
    open([](frmDescription &dialog) {
        EXPECT_EQ(dialog.currentSlide(), 0);
        EXPECT_FALSE(forms::isBusy());
        dialog.Text1->setPlainText(QStringLiteral("  first  "));
        dialog.OptionLocation->click();
        // Previous on the first of three slides wraps to index 2, which the title shows as slide
        // 3. Next then wraps back to index 0, where the stored text has lost its outer spaces.
        dialog.CmdPrevious->click();
        EXPECT_EQ(dialog.currentSlide(), 2);
        EXPECT_EQ(dialog.FrameDesc->title(), QStringLiteral("Editing description for slide 3:"));
        dialog.CmdNext->click();
        EXPECT_EQ(dialog.currentSlide(), 0);
        EXPECT_EQ(dialog.Text1->toPlainText(), QStringLiteral("first"));
        EXPECT_TRUE(dialog.OptionLocation->isChecked());
        dialog.CmdOK->click();
    });
    EXPECT_EQ(ModuleSlides::SlideDescription[0], QStringLiteral("first"));
    EXPECT_TRUE(ModuleSlides::SlideDescOptions[0].startsWith(u"1,"));
    EXPECT_TRUE(ModuleSlides::ShowModified);
    EXPECT_EQ(MainModule::DialogResult, 1);
    // Choosing a mode by hand turned the display of descriptions on.
    EXPECT_TRUE(iniText().contains(QStringLiteral("ShowDescription=True")));
    EXPECT_TRUE(MainModule::ShowDescription);
}

TEST_F(frmDescriptionTest, AOneSlideShowOffersNoWholeShowCommands)
{
    slides({"C:\\Pics\\a.jpg"});
    open([](frmDescription &dialog) {
        // The list is typed as QWidget pointers so that buttons and a radio button can share one
        // loop.
        for (QWidget *off : std::initializer_list<QWidget *>{dialog.CmdClearAll, dialog.CmdNext,
                                                             dialog.CmdPrevious, dialog.OptionAll})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        for (QWidget *hidden : std::initializer_list<QWidget *>{dialog.CmdSetAll, dialog.CmdSetBack,
                                                                dialog.CmdAllShadow})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_TRUE(dialog.OptionCurrent->isChecked());
        dialog.CmdCancel->click();
    });
}

TEST_F(frmDescriptionTest, ChoosingAModeByHandBringsBackTheRememberedBoxAndShadow)
{
    // The remembered values have to be in place before the dialog opens. They are not applied to a
    // slide without settings until a mode is clicked.
    MainModule::SlideDescUseBack = 1;
    MainModule::SlideDescShadow = 1;
    open([](frmDescription &dialog) {
        // Slide 1 has no settings of its own: overlay, with the box and shadow cleared.
        EXPECT_TRUE(dialog.OptionOverlay->isChecked());
        EXPECT_FALSE(dialog.CheckFontBack->isChecked());
        EXPECT_FALSE(dialog.CheckShadow->isEnabled());
        EXPECT_FALSE(dialog.CheckDescriptions->isChecked());
        dialog.OptionScroll->click();
        EXPECT_TRUE(dialog.CheckFontBack->isChecked());
        EXPECT_TRUE(dialog.CheckShadow->isChecked());
        EXPECT_TRUE(dialog.CheckDescriptions->isChecked());
        EXPECT_FALSE(dialog.SliderSpeed->isHidden());
        // A movement belongs to scrolling; a place mode takes the centre instead.
        dialog.ComboLocation->setCurrentIndex(12);
        dialog.OptionLocation->click();
        // The same rule as in the round-trip cases, where location 15 in a place mode came back as
        // 0; here the switch of mode moves index 12 to 0 at once.
        EXPECT_EQ(dialog.ComboLocation->currentIndex(), 0);
        EXPECT_TRUE(dialog.SliderSpeed->isHidden());
        dialog.CmdCancel->click();
    });
}

TEST_F(frmDescriptionTest, DistanceStepsWrapAndMoveTheShadowSample)
{
    // The twelfth field is the distance index and the thirteenth the corner. The index counts from
    // zero, so 2 means three pixels, and corner 0 puts the shadow up and to the left.
    ModuleSlides::SlideDescOptions[0] = QStringLiteral("1,0,5,Arial,12,0,0,0,-1,0,1,2,0,0");
    open([](frmDescription &dialog) {
        // Top-left, three pixels.
        EXPECT_EQ(dialog.lblDropShadow->pos(), dialog.lblDropFont->pos() + QPoint(-3, -3));
        // Index 49 is the last entry, fifty pixels: plus goes round to 0 and minus comes back to
        // 49.
        dialog.ComboDistance->setCurrentIndex(49);
        dialog.CmdPlus->click();
        EXPECT_EQ(dialog.ComboDistance->currentIndex(), 0);
        dialog.CmdMinus->click();
        EXPECT_EQ(dialog.ComboDistance->currentIndex(), 49);
        dialog.OptionBR->click();
        EXPECT_EQ(dialog.lblDropShadow->pos(), dialog.lblDropFont->pos() + QPoint(50, 50));
        dialog.CmdCancel->click();
    });
}

TEST_F(frmDescriptionTest, AFontThisMachineLacksIsDrawnWithWhatStandsInForIt)
{
    // Only one sans-serif face is installed: it stands in for Arial, nothing for a font of
    // the show's own making.
    platform::setFontFamilyProbe(
        [](const QString &family) { return family == QStringLiteral("Liberation Sans"); });
    ModuleSlides::SlideDescOptions[0] = QStringLiteral("1,0,5,Arial,12,0,0,0,-1,0,0,0,3,0");
    ModuleSlides::SlideDescOptions[1] = QStringLiteral("1,0,5,Fancy Face,12,0,0,0,-1,0,0,0,3,0");
    open([this](frmDescription &dialog) {
        // The label's text keeps the name the show asked for, while its font is the substitute, so
        // the stored name does not change with the machine.
        EXPECT_EQ(dialog.lblFontName->text(), QStringLiteral("Arial"));
        EXPECT_EQ(dialog.lblFontName->font().family(), QStringLiteral("Liberation Sans"));
        // Queued before the click, because moving to the slide with the unknown font raises the
        // message box inside that click.
        driver().answer(forms::vbOK);
        dialog.CmdNext->click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("The font that was specified for the current description could "
                                 "not be found on your system.\r\n\r\nNot Installed: Fancy Face"));
        // The sample keeps the font it had, and so does the slide when it is stored.
        EXPECT_EQ(dialog.sampleFontName(), QStringLiteral("Arial"));
        dialog.CmdOK->click();
    });
    EXPECT_TRUE(ModuleSlides::SlideDescOptions[1].startsWith(u"1,0,5,Arial,"));
}

TEST_F(frmDescriptionTest, WholeShowButtonsChangeOnlyTheirGroupOnSlidesWithSettings)
{
    // The current slide is the source. The box button copies its eighth to tenth fields
    // (1,65280,2) and the shadow button its last four (1,5,1,0), so the third slide keeps its own
    // first seven fields and its 99 becomes 0.
    ModuleSlides::SlideDescOptions[0] = QStringLiteral("2,4,7,Arial,20,1,255,1,65280,2,1,5,1,0");
    ModuleSlides::SlideDescOptions[2] = QStringLiteral("1,3,5,Arial,12,0,0,0,-1,0,0,0,3,99");
    open([this](frmDescription &dialog) {
        driver().answer(forms::vbYes);
        dialog.CmdSetBack->click();
        driver().answer(forms::vbYes);
        dialog.CmdAllShadow->click();
        // Answering No leaves the other slides alone; otherwise the third slide would also have
        // lost its mode, place and font.
        driver().answer(forms::vbNo);
        dialog.CmdSetAll->click();
        dialog.CmdOK->click();
    });
    // A slide without settings stays empty and is not given a partial options string.
    EXPECT_EQ(ModuleSlides::SlideDescOptions[1], QString());
    EXPECT_EQ(ModuleSlides::SlideDescOptions[2],
              QStringLiteral("1,3,5,Arial,12,0,0,1,65280,2,1,5,1,0"));
}

TEST_F(frmDescriptionTest, InsertsTheFileNameOnceAndSaysWhenThereIsNoFolderDescription)
{
    open([this](frmDescription &dialog) {
        dialog.Text1->setPlainText(QStringLiteral("Sunset"));
        dialog.CmdFilename->click();
        EXPECT_EQ(dialog.Text1->toPlainText(), QStringLiteral("a Sunset"));
        // The name is already there, so the second click selects it instead of inserting it again.
        dialog.CmdFilename->click();
        EXPECT_EQ(dialog.Text1->toPlainText(), QStringLiteral("a Sunset"));
        EXPECT_EQ(dialog.Text1->textCursor().selectedText(), QStringLiteral("a"));
        driver().answer(forms::vbOK);
        dialog.CmdFileDesc->click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("The selected image does not have a description, nothing to "
                                 "insert..."));
        // The picture does not exist on disk. No answer is queued, because this message goes into
        // the text box and not into a message box.
        dialog.CmdFileInfo->click();
        EXPECT_TRUE(dialog.Text1->toPlainText().startsWith(
            QStringLiteral("Selected file could not be found, unable to get information...")));
        dialog.CmdCancel->click();
    });
}

TEST_F(frmDescriptionTest, TheBoxRefusesQuotesAndTextPastItsLimit)
{
    open([](frmDescription &dialog) {
        dialog.Text1->setPlainText(QString(199, u'x'));
        // setPlainText leaves the cursor at the start, and the typed y is expected after the last
        // x.
        dialog.Text1->moveCursor(QTextCursor::End);
        // The order matters: at 199 characters there is still room, so the quote is refused for
        // what it is. The y then makes 200, and the z is refused for length.
        for (const QString &key :
             {QStringLiteral("\""), QStringLiteral("y"), QStringLiteral("z")}) {
            // The event carries only text and no key code, so the box has to judge by the
            // character typed.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QCoreApplication::sendEvent(dialog.Text1, &press);
        }
        EXPECT_EQ(dialog.Text1->toPlainText(), QString(199, u'x') + u'y');
        // A paste is mended as well.
        dialog.Text1->setPlainText(QStringLiteral("say \"cheese\"") + QString(300, u'!'));
        // The text set is 312 characters long, 310 without its two quotes, and is cut to 200.
        EXPECT_EQ(dialog.Text1->toPlainText().size(), 200);
        EXPECT_FALSE(dialog.Text1->toPlainText().contains(u'"'));
        dialog.CmdCancel->click();
    });
}

} // namespace
