#include "MainWindowTest.h"

#include "BrowseWavFrm.h"
#include "CaptionCheck.h"
#include "DeleteFolderFrm.h"
#include "DeleteImgFrm.h"
#include "ExitFrm.h"
#include "ExportImageFrm.h"
#include "LaunchRecorder.h"
#include "MainModuleOpen.h"
#include "ModuleSlides.h"
#include "SaveSlideFile.h"
#include "SlideLoadFrm.h"
#include "SlideOptionsFrm.h"
#include "WindowTour.h"
#include "frmAddDesc.h"
#include "frmAdvDescEdit.h"
#include "frmArrangeList.h"
#include "frmBrowseQuick.h"
#include "frmCopyFloppy.h"
#include "frmCopyImages.h"
#include "frmDeleteFloppy.h"
#include "frmDescription.h"
#include "frmDiskcopy.h"
#include "frmEditSounds.h"
#include "frmFavorites.h"
#include "frmImportImage.h"
#include "frmLanguage.h"
#include "frmMainTexture.h"
#include "frmMoveCurrentImg.h"
#include "frmMoveImages.h"
#include "frmOpenWith.h"
#include "frmPutOnFloppy.h"
#include "frmShowFavorites.h"
#include "frmSlideDup.h"
#include "frmSlideProperties.h"
#include "frmSlideWizard.h"
#include "frmThumbFolder.h"
#include "frmThumbSelect.h"
#include "frmThumbSlide.h"
#include "frmThumbnail.h"
#include "frmTransition.h"
#include "frmZipFolder.h"
#include "frmZipProgram.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

namespace {

// Items that end the program or leave it for another one: nothing of theirs to look at.
const QSet<QString> &notOpened()
{
    static const QSet<QString> items = {
        QStringLiteral("mnuExit"),
        QStringLiteral("mnuExitToLauncher"),
    };
    return items;
}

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
        return [this](QWidget &opened, const QString &route) { m_report.check(opened, route); };
    }

    CaptionReport m_report{machineTexts()};
};

TEST_F(WindowCaptionsTest, MainWindowAndEveryWindowOfItsMenusShowWholeCaptions)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    LaunchRecorder launches;
    MainViewFrm &w = window();
    w.show();
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    m_report.check(w, QStringLiteral("start"));
    const QList<QAction *> items = menuItems(*w.menuBar());
    ASSERT_FALSE(items.isEmpty());
    for (QAction *item : items) {
        if (notOpened().contains(item->objectName()) || !item->isEnabled())
            continue;
        visitWindowsOpenedBy(
            item->objectName(), [item] { item->trigger(); }, checker());
        // A command may have closed the picture or the window's state with it.
        if (!forms::Form<MainViewFrm>::isLoaded())
            break;
    }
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

    QList<QAction *> items = menuItems(*editor.mnuMenu1);
    items += menuItems(*editor.mnuMenu2);
    for (QAction *item : items) {
        if (!item->isEnabled() || item->objectName().startsWith(QStringLiteral("mnuClose")))
            continue;
        visitWindowsOpenedBy(
            item->objectName(), [item] { item->trigger(); }, checker());
        ASSERT_TRUE(forms::Form<SlideLoadFrm>::isLoaded()) << item->objectName().toStdString();
    }
    for (QPushButton *button : {editor.CmdOptions, editor.CmdLoad, editor.CmdSave, editor.CmdSaveAs,
                                editor.CmdThumbnails}) {
        if (!button->isEnabled())
            continue;
        visitWindowsOpenedBy(
            button->objectName(), [button] { button->click(); }, checker());
    }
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
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    visitWindowsOpenedBy(
        QStringLiteral("frmTransition"),
        [] {
            frmTransition::showFor({QStringLiteral("Untitled.PXS"), 0});
        },
        checker());
    visitForms<SlideOptionsFrm, SaveSlideFile, ExportJpgFrm, ExportBmpFrm, frmTransition,
               frmEditSounds, frmDescription, frmSlideProperties, frmThumbnail, frmSlideDup,
               frmThumbSlide, frmZipFolder, frmZipProgram, frmOpenWith, frmLanguage, frmCopyFloppy,
               frmDeleteFloppy, frmDiskcopy, frmImportImage, BrowseWavFrm, frmMainTexture,
               frmArrangeList, frmShowFavorites, frmFavorites, frmMoveImages, frmCopyImages,
               frmMoveCurrentImg, frmPutOnFloppy, frmBrowseQuick, frmThumbFolder, frmThumbSelect,
               frmAddDesc, frmAdvDescEdit, DeleteImgFrm, DeleteFolderFrm, ExitFrm>(checker());
    EXPECT_TRUE(m_report.clean()) << m_report.text();
}
