/*
 * Shows the program's windows and checks that their captions appear whole. Each test prepares a
 * picture, some slides or a wizard step, then feeds windows to one report, either directly or
 * through the visitor that checker() gives to a tour. The report is asserted once at the end, so a
 * single failure lists what was found in all the windows visited. Every test is skipped when
 * dialogFontMissing() returns a reason.
 */
#include "MainWindowTest.h"

#include "CaptionCheck.h"
#include "LaunchRecorder.h"
#include "MainModuleOpen.h"
#include "ModuleSlides.h"
#include "ProgramTour.h"
#include "SlideLoadFrm.h"
#include "frmSlideWizard.h"

#include <QListWidget>

namespace {

// Texts that are facts of the test machine, not captions (its temporary folder's path).
CaptionCheckOptions machineTexts()
{
    CaptionCheckOptions options;
    options.dataTexts = {QStringLiteral("lblTempDir")};
    options.captionLists = {QStringLiteral("ListTrans")};
    return options;
}

} // namespace

class WindowCaptionsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Every command gets drivers of its own: what it asks is the tour's business.
        withoutDriver();
    }

    WindowVisitor checker()
    {
        // The visitor holds a pointer to the fixture, so it must not be kept beyond the test.
        return [this](QWidget &opened, const QString &route) { m_report.check(opened, route); };
    }

    // GoogleTest builds a new fixture for each test, so findings don't carry over from one to the
    // next.
    CaptionReport m_report{machineTexts()};
};

TEST_F(WindowCaptionsTest, MainWindowAndEveryWindowOfItsMenusShowWholeCaptions)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    LaunchRecorder launches;
    MainViewFrm &w = window();
    w.show();
    // Opened before the tour, which passes over the menu items that are disabled at their turn.
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    m_report.check(w, QStringLiteral("start"));
    tourMainWindowMenus(w, checker());
    EXPECT_TRUE(m_report.clean()) << m_report.text();
}

TEST_F(WindowCaptionsTest, SlideShowEditorAndEveryWindowOfItsMenusAndButtonsShowWholeCaptions)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    LaunchRecorder launches;
    const QString first = picture(QStringLiteral("beach.bmp"), 40, 30);
    const QString second = picture(QStringLiteral("dunes.bmp"), 30, 40);
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    editor.show();
    editor.ListView->addItems({first, second});
    editor.ListView->setCurrentRow(0);
    m_report.check(editor, QStringLiteral("start"));
    tourSlideShowEditor(editor, checker());
    // A changed show asks to be saved when the editor unloads, and no driver is there to answer.
    ModuleSlides::ShowModified = false;
    forms::Form<SlideLoadFrm>::unload();
    EXPECT_TRUE(m_report.clean()) << m_report.text();
}

TEST_F(WindowCaptionsTest, EachStepOfTheSlideShowWizardShowsWholeCaptions)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    frmSlideWizard &wizard = forms::Form<frmSlideWizard>::get();
    wizard.show();
    // Each step in its turn, as Next and Back show them.
    for (int step = 0; step < 6; ++step) {
        // Exactly one of the six frames is left visible. Setting them directly avoids the Next
        // button and whatever it requires of a step; index 0 is reported as "step 1".
        for (int other = 0; other < 6; ++other)
            wizard.FrameStep[other]->setVisible(other == step);
        m_report.check(wizard, QStringLiteral("step %1").arg(step + 1));
    }
    forms::Form<frmSlideWizard>::unload();
    EXPECT_TRUE(m_report.clean()) << m_report.text();
}

TEST_F(WindowCaptionsTest, WindowsOpenedFromOtherWindowsShowWholeCaptions)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    LaunchRecorder launches;
    // The tour doesn't open a picture itself, so one is opened here for the windows that need it.
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    tourOtherWindows(checker());
    EXPECT_TRUE(m_report.clean()) << m_report.text();
}
