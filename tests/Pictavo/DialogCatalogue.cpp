// Every dialog of the main program, opened as its command opens it, and its main windows, with
// their keys pressed in them (DialogKeys.h).

#include "DialogKeys.h"
#include "MainWindowTest.h"

#include "BrowseWavFrm.h"
#include "Drives.h"
#include "MainModuleOpen.h"
#include "MainModuleSaverSetup.h"
#include "MainModuleSettings.h"
#include "ModuleSlides.h"
#include "SaverSetup.h"
#include "SlideLoadFrm.h"
#include "Timer.h"
#include "frmAddDesc.h"
#include "frmAdvDescEdit.h"
#include "frmAdvDescription.h"
#include "frmBrowseQuick.h"
#include "frmMainTexture.h"
#include "frmOpenWith.h"
#include "frmThumbFolder.h"
#include "frmThumbSelect.h"

#include <QDir>
#include <QImage>
#include <QListWidget>

namespace {

MainViewFrm &mainWindow()
{
    return forms::Form<MainViewFrm>::get();
}

// A small picture in a folder (C:\Pictures\ unless named).
QString picture(const QString &name, const QString &folder = QStringLiteral("C:\\Pictures\\"))
{
    const QString path = folder + name;
    QDir().mkpath(platform::toHost(folder));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(platform::toHost(path));
    return path;
}

// Runs a main window's menu command, and the dialog it opens once the menu has closed.
void runMenu(const char *item)
{
    MainViewFrm &window = mainWindow();
    window.runMenuItem(item);
    if (window.TimerPopup->isEnabled())
        window.TimerPopup_Timer();
}

std::function<void()> menu(const char *item)
{
    return [item] { runMenu(item); };
}

// The command of a window that takes the main window's place: run from the main window as the
// user has it on the screen.
std::function<void()> shownMenu(const char *item)
{
    return [item] {
        mainWindow().show();
        QCoreApplication::processEvents();
        runMenu(item);
    };
}

// The command with a picture open, for the commands on the current image.
std::function<void()> pictureMenu(const char *item, const QString &name = QStringLiteral("one.bmp"))
{
    return [item, name] {
        mainWindow();
        MainModule::OpenImageFile(picture(name));
        runMenu(item);
    };
}

// The command with a picture on the floppy disk.
std::function<void()> floppyMenu(const char *item)
{
    return [item] {
        picture(QStringLiteral("one.bmp"), QStringLiteral("A:\\"));
        runMenu(item);
    };
}

template <class T> std::function<void()> form()
{
    return [] { forms::Form<T>::showModal(forms::AfterModal::Unload); };
}

// The slide show editor with two slides, the first selected; runs the command, and the dialog
// it opens a moment later.
std::function<void()> editor(void (SlideLoadFrm::*command)(),
                             const QString &second = QStringLiteral("two.bmp"))
{
    return [command, second] {
        SlideLoadFrm &e = forms::Form<SlideLoadFrm>::get();
        e.ListView->clear();
        e.ListView->addItems({picture(QStringLiteral("one.bmp")), picture(second)});
        e.ListView->setCurrentRow(0);
        e.ListView->item(0)->setSelected(true);
        (e.*command)();
        if (e.TimerPopup->isEnabled())
            e.TimerPopup_Timer();
    };
}

DialogCase dialog(const char *name, std::function<void()> open, EnterKey enter = EnterKey::Closes,
                  const char *enterButton = "", TitleButtons buttons = {})
{
    return {QString::fromLatin1(name), std::move(open), enter, QString::fromLatin1(enterButton),
            buttons};
}

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        // The main window's commands.
        dialog("NewImageFrm", menu("mnuNewImage")),
        dialog("OpenFrm", menu("mnuOpen"), EnterKey::Stays),
        dialog("FindImageFrm", menu("mnuFindImage"), EnterKey::Stays),
        dialog("frmDuplicateFiles", menu("mnuSearchDuplicate"), EnterKey::Stays),
        dialog("frmSetWallpaper", pictureMenu("mnuSetWallpaper")),
        dialog("frmImportImage", menu("mnuImportTGA"), EnterKey::Stays),
        dialog("ExportBmpFrm", pictureMenu("mnuExportBMP", QStringLiteral("one.jpg")),
               EnterKey::Stays),
        dialog("ExportJpgFrm", pictureMenu("mnuExportJPG"), EnterKey::Stays),
        dialog("frmPrintOptions", menu("mnuPrintOptions")),
        dialog("SaveCopyFrm", pictureMenu("mnuSaveCopy"), EnterKey::Stays),
        dialog("frmCopyImages", menu("mnuFileCopyImages")),
        dialog("frmCopyFloppy", floppyMenu("mnuCopyFromFloppy")),
        dialog("frmPutOnFloppy", menu("mnuCopyImgToFloppy")),
        dialog("frmDiskcopy", floppyMenu("mnuDiskcopyFloppy")),
        dialog("DeleteImgFrm", menu("mnuDeleteImages")),
        dialog("frmDeleteFloppy", floppyMenu("mnuDelImgOnFloppy")),
        dialog("DeleteFolderFrm", menu("mnuDelEmptyFolder"), EnterKey::Stays),
        dialog("frmMoveCurrentImg", pictureMenu("mnuMoveCurrentImg")),
        dialog("frmMoveImages", menu("mnuMoveImages")),
        dialog("RenameImgFrm", menu("mnuRenameImg"), EnterKey::Stays),
        dialog("frmZipFolder", menu("mnuZipFolder"), EnterKey::NotTested),
        dialog("frmZipProgram", menu("mnuZipSelProgram"), EnterKey::Stays),
        dialog(
            "SaverSetup",
            [] {
                const MainModule::SaverSetupHooks links = MainModule::installSaverSetupLinks();
                forms::Form<SaverSetup>::showModal(forms::AfterModal::Unload);
            },
            EnterKey::Stays),
        dialog("frmImageSize", pictureMenu("mnuEditImageSize"), EnterKey::Stays),
        dialog("frmRotateImg", pictureMenu("mnuArbitrary")),
        // Enter in the name box, where the keyboard starts, goes on with Next. The wizard and the
        // package dialog take the main window's place, and can be minimised and maximised as it
        // can.
        dialog("frmSlideWizard", shownMenu("mnuSlideShowWizard"), EnterKey::Stays, "CmdNext",
               AllTitleButtons),
        dialog("LoadSlideFile", menu("mnuOpenSlideShow"), EnterKey::Stays),
        dialog("FindSlideFrm", menu("mnuFindSlideShow"), EnterKey::Stays),
        dialog("frmRenameShow", menu("mnuRenameShow"), EnterKey::Stays),
        dialog("DeleteSlideFrm", menu("mnuDeleteSlideShow"), EnterKey::Stays),
        dialog("PackageFrm", shownMenu("mnuPackage"), EnterKey::Stays, "", AllTitleButtons),
        dialog("DelPackageFrm", menu("mnuDeletePackage"), EnterKey::NotTested),
        dialog("frmFavFolder",
               [] {
                   picture(QStringLiteral("one.bmp"));
                   MainModule::FavoriteFolder = QStringLiteral("C:\\Pictures\\");
                   runMenu("mnuFavoriteFolder");
               }),
        dialog("frmQuickFolders", menu("mnuQuickFolders")),
        dialog("frmImageInfo", pictureMenu("mnuImageSize")),
        dialog("frmAdvDescription", menu("mnuDescOptions"), EnterKey::NotTested),
        dialog("frmPreferences", menu("mnuPref")),
        dialog("frmAdvanced", menu("mnuAdvancedSettings")),
        dialog("frmLanguage", menu("mnuSelectLanguage")),
        dialog("frmAbout", menu("mnuAbout")),
        dialog("SysInfoFrm", menu("mnuSysInfo")),
        dialog("frmTip", menu("mnuTipOfDay")),
        dialog(
            "frmEditorProgram", [] { mainWindow().mnuSelectProgram_Click(1); }, EnterKey::Stays),
        // Dialogs opened from other dialogs.
        dialog("frmMainTexture", form<frmMainTexture>()),
        dialog("frmOpenWith", form<frmOpenWith>(), EnterKey::Stays),
        dialog("frmBrowseQuick", form<frmBrowseQuick>()),
        dialog("frmAddDesc", form<frmAddDesc>(), EnterKey::Stays),
        dialog("frmAdvDescEdit", form<frmAdvDescEdit>(), EnterKey::Stays),
        dialog("frmThumbFolder", form<frmThumbFolder>(), EnterKey::Stays),
        dialog("frmThumbSelect", form<frmThumbSelect>(), EnterKey::Stays),
        dialog("BrowseWavFrm", form<BrowseWavFrm>(), EnterKey::Stays),
        // The slide show editor's commands.
        dialog("SlideOptionsFrm", editor(&SlideLoadFrm::CmdOptions_Click)),
        dialog("frmDescription", editor(&SlideLoadFrm::mnuEditDescription_Click)),
        dialog("frmTransition", editor(&SlideLoadFrm::mnuEditTransitions_Click)),
        dialog("frmEditSounds", editor(&SlideLoadFrm::mnuEditSounds_Click)),
        dialog("frmSlideProperties", editor(&SlideLoadFrm::mnuSlideProperties_Click)),
        dialog("frmSelectSome", editor(&SlideLoadFrm::mnuSelectSome2_Click), EnterKey::Stays),
        dialog("SlideRangeFrm", editor(&SlideLoadFrm::mnuSelectRange2_Click)),
        dialog("frmListFilenames", editor(&SlideLoadFrm::mnuListFilenames_Click)),
        dialog("frmSlideDup",
               editor(&SlideLoadFrm::mnuCheckDuplicate_Click, QStringLiteral("one.bmp"))),
        dialog("frmSlideInfo", editor(&SlideLoadFrm::mnuSlideShowInfo_Click)),
        dialog("frmThumbSlide", editor(&SlideLoadFrm::CmdThumbnails_Click), EnterKey::NotTested),
        dialog("frmSlideCopyImages", editor(&SlideLoadFrm::mnuCopyImages_Click), EnterKey::Stays),
        dialog("SaveSlideFile", editor(&SlideLoadFrm::CmdSaveAs_Click), EnterKey::Stays),
        dialog(
            "frmFavorites",
            [] {
                // Enter is pressed twice (Return and keypad Enter): the picture is added once.
                if (MainModule::FavoriteFiles[0].isEmpty()) {
                    const std::function<void()> add = pictureMenu("mnuFavoritesAdd");
                    add();
                }
                runMenu("mnuFavoritesRemove");
            },
            EnterKey::Stays),
        dialog(
            "frmShowFavorites",
            [] {
                MainModule::FavoriteShows[0] = QStringLiteral("C:\\Shows\\a.pxs");
                const std::function<void()> remove = editor(&SlideLoadFrm::mnuRemoveFromList_Click);
                remove();
            },
            EnterKey::Stays),
        // The save question of an editor whose show has changed.
        dialog(
            "ExitFrm",
            [] {
                const std::function<void()> selectAll =
                    editor(&SlideLoadFrm::mnuListSelectAll_Click);
                selectAll();
                ModuleSlides::ShowModified = true;
                forms::Form<SlideLoadFrm>::get().CmdCancel_Click();
                ModuleSlides::ShowModified = false;
            },
            EnterKey::Stays),
        dialog("frmArrangeList",
               [] {
                   MainModule::FavoriteFiles[0] = picture(QStringLiteral("one.bmp"));
                   MainModule::FavoriteFiles[1] = picture(QStringLiteral("two.bmp"));
                   runMenu("mnuArrangeList");
               }),
    };
    return dialogs;
}

// The slide show editor as the viewer opens it: over the main window.
QWidget *showEditor()
{
    mainWindow().show();
    return showForm<SlideLoadFrm>();
}

// The program's main windows: the viewer, as it starts with no picture, and the slide show
// editor.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("MainViewFrm"), showForm<MainViewFrm>, QString(), EscapeKey::Closes},
        {QStringLiteral("SlideLoadFrm"), showEditor, QStringLiteral("CmdOK"), EscapeKey::Closes},
    };
    return windows;
}

} // namespace

using PictavoDialogKeys = DialogKeysTest<MainWindowTest>;

DIALOG_KEY_TESTS(Pictavo, PictavoDialogKeys, catalogue());

using PictavoMainWindowKeys = MainWindowKeysTest<MainWindowTest>;

MAIN_WINDOW_KEY_TESTS(Pictavo, PictavoMainWindowKeys, mainWindows());

using PictavoFirstStarts = FirstStartTest<MainWindowTest>;

FIRST_START_TESTS(Pictavo, PictavoFirstStarts, mainWindows());

using PictavoWindowSystemChanges = WindowSystemChangeTest<MainWindowTest>;

WINDOW_SYSTEM_CHANGE_TESTS(Pictavo, PictavoWindowSystemChanges, mainWindows());
