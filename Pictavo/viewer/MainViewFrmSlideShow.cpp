// The Slide Show menu: loading a favourite or recent show, playing or saving the favourite
// files as a show, the show file utilities and the show package, and the commands that start
// another program (the utility module, the screen saver settings, the demo show). Each checks
// a condition, sets a few program-wide values and opens a window of its own part of the
// program, or starts the program.

#include "MainViewFrm.h"

#include "DelPackageFrm.h"
#include "DeleteSlideFrm.h"
#include "FindSlideFrm.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PackageFrm.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeFiles.h"
#include "SaveSlideFile.h"
#include "WaitFrm.h"
#include "frmRenameShow.h"
#include "frmSlideWizard.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <memory>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString DemoTitle = QStringLiteral("Pictavo - [Add-on Set Demo]");
// Help topics of the messages about empty show lists.
constexpr int FavoriteShowsHelpTopic = 1430;
constexpr int RecentShowsHelpTopic = 400;

// The opening steps of most commands.
void openingSteps(MainViewFrm &window)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    window.SetNoTopmost();
}

void closingSteps(MainViewFrm &window)
{
    window.SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

// The favourite files as a show in the loaded show's place: new slides with the defaults of
// the settings, one for each favourite file in list order. Returns the number of slides.
int makeFavoritesShow()
{
    using namespace ModuleSlides;
    for (auto *texts :
         {&SlideFile, &SlideDescription, &SlideSound, &SlideTexture, &SlideDescOptions, &PlayList})
        std::fill(texts->begin(), texts->end(), QString());
    for (auto *numbers : {&SlideTransition, &SlidePosition, &SlideX, &SlideY})
        std::fill(numbers->begin(), numbers->end(), qint16(0));
    std::fill(SlideEnlarge.begin(), SlideEnlarge.end(), qint16(EnlargeImages ? 1 : 0));
    std::fill(SlideShrink.begin(), SlideShrink.end(), qint16(StretchImages ? 1 : 0));
    std::fill(SlideTime.begin(), SlideTime.end(), SlideInterval);
    std::fill(SlideColorIndex.begin(), SlideColorIndex.end(), BackgroundColor);
    std::fill(SlideColor.begin(), SlideColor.end(), PreviewBackRGB);
    Options.UseSlideIntervals = false;
    int count = 0;
    for (const QString &favorite : FavoriteFiles) {
        if (!favorite.isEmpty())
            SlideFile[std::size_t(count++)] = favorite;
    }
    return count;
}

// Starts a program of the suite without waiting. While the window stays above all others it
// makes way for the program; a failed start says what failed, and why.
void startProgram(MainViewFrm &window, const QStringList &arguments, const QString &failure,
                  const QString &title)
{
    rt::Error error;
    rt::Shell(platform::process::joinArguments(arguments), rt::vbNormalFocus, &error);
    if (!error.failed()) {
        if (TopMostWindow)
            window.showMinimized();
        return;
    }
    window.SetNoTopmost();
    forms::MsgBox(failure + CrLf2 + arguments.join(u' ') + CrLf2 + error.description() +
                      QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbCritical, title);
    window.SetTopmost();
    window.showNormal();
}

bool anyEntry(const std::array<QString, 20> &list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const QString &entry) { return !entry.isEmpty(); });
}

} // namespace

void MainViewFrm::mnuLoadFavoriteShow_Click()
{
    if (forms::isBusy())
        return;
    if (anyEntry(FavoriteShows)) {
        loadShowFromList(LoadSlideFile::FavoriteShowsTab);
        return;
    }
    openingSteps(*this);
    forms::MsgBox(QStringLiteral("There are no favorite slide shows to load..."),
                  forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, Title,
                  QString(), FavoriteShowsHelpTopic);
    closingSteps(*this);
}

void MainViewFrm::mnuLoadRecentShow_Click()
{
    if (forms::isBusy())
        return;
    if (anyEntry(RecentShows)) {
        loadShowFromList(LoadSlideFile::RecentShowsTab);
        return;
    }
    openingSteps(*this);
    forms::MsgBox(QStringLiteral("There are no recent slide shows to load..."),
                  forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, Title,
                  QString(), RecentShowsHelpTopic);
    closingSteps(*this);
}

void MainViewFrm::mnuViewFavorites_Click()
{
    if (forms::isBusy())
        return;
    if (!mnuFavoritesLine1->isVisible()) {
        forms::MsgBox(QStringLiteral("You don't have any files in your favorites list.") + CrLf2 +
                          QStringLiteral("Nothing to view, add files to your favorite files list "
                                         "and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    // A show is already playing: it keeps the screen, and the loaded show stays its own.
    if (forms::Form<FullViewFrm>::isLoaded())
        return;
    openingSteps(*this);
    // The favourites play as a show of their own: the show loaded before, with its per-slide
    // settings, comes back when the show window closes.
    auto setAside = std::make_shared<ModuleSlides::LoadedShow>(ModuleSlides::takeLoadedShow());
    makeFavoritesShow();
    SlideShowMode = true;
    StandaloneShow = true;
    // The show takes over the pointer and the window order; it could not be closed while the
    // hourglass stayed.
    forms::setMousePointer(forms::vbDefault);
    FullViewFrm &show = forms::Form<FullViewFrm>::get();
    connect(&show, &QObject::destroyed, this,
            [setAside] { ModuleSlides::restoreLoadedShow(std::move(*setAside)); });
    show.show();
}

void MainViewFrm::mnuSaveFavoritesAsShow_Click()
{
    if (forms::isBusy())
        return;
    if (!mnuFavoritesLine1->isVisible()) {
        forms::MsgBox(QStringLiteral("You don't have any files in your favorites list.") + CrLf2 +
                          QStringLiteral("Nothing to save, add files to your favorite files list "
                                         "and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    openingSteps(*this);
    ModuleSlides::LoadedShow setAside = ModuleSlides::takeLoadedShow();
    const int count = makeFavoritesShow();
    probeCurrentDrive();
    SaveShowName = UntitledShow;
    ModuleSlides::SaveFromSlideArray = true;
    ModuleSlides::SlideCount = qint16(count);
    // The dialog puts the default pointer back itself.
    forms::Form<SaveSlideFile>::showModal(forms::AfterModal::Unload);
    ModuleSlides::restoreLoadedShow(std::move(setAside));
    SetTopmost();
}

void MainViewFrm::mnuSlideShowWizard_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Loading slide show wizard, please wait..."));
    hide();
    wait.show();
    forms::DoEvents();
    WizardFinished = 0;
    // The wizard closes the wait window and puts the normal pointer back as it loads. It
    // takes the keyboard from the wait window that had it.
    frmSlideWizard &wizard = forms::Form<frmSlideWizard>::get();
    wizard.show();
    wizard.raise();
    wizard.activateWindow();
    forms::DoEvents();
}

void MainViewFrm::mnuFindSlideShow_Click()
{
    openingSteps(*this);
    probeCurrentDrive();
    forms::Form<FindSlideFrm>::showModal(forms::AfterModal::Unload);
    forms::DoEvents();
    if (DialogReturn == FindSlideFrm::StartSlideShow) {
        // The show takes over the pointer and the window order from here.
        forms::Form<FullViewFrm>::get().show();
        return;
    }
    closingSteps(*this);
}

void MainViewFrm::mnuRenameShow_Click()
{
    openingSteps(*this);
    probeCurrentDrive();
    forms::Form<frmRenameShow>::showModal(forms::AfterModal::Unload);
    closingSteps(*this);
}

void MainViewFrm::mnuDeleteSlideShow_Click()
{
    openingSteps(*this);
    probeCurrentDrive();
    forms::Form<DeleteSlideFrm>::showModal(forms::AfterModal::Unload);
    closingSteps(*this);
}

void MainViewFrm::mnuDeletePackage_Click()
{
    openingSteps(*this);
    probeCurrentDrive();
    forms::Form<DelPackageFrm>::showModal(forms::AfterModal::Unload);
    closingSteps(*this);
}

void MainViewFrm::mnuUtilityModule_Click()
{
    if (forms::isBusy())
        return;
    startProgram(*this, {AppPath + QStringLiteral("Fixkit.EXE")},
                 QStringLiteral("Unable to start the Pictavo Utility Module."), Title);
}

void MainViewFrm::mnuSSaverSettings_Click()
{
    if (forms::isBusy())
        return;
    startProgram(*this, {AppPath + QStringLiteral("PICTAVO.EXE"), QStringLiteral("/C")},
                 QStringLiteral("Unable to start Pictavo to show the screen saver settings."),
                 Title);
}

void MainViewFrm::mnuDemo_Click()
{
    const QString show = AppPath + QStringLiteral("Bonus\\Demo\\Pictavo Demo.PXS");
    rt::Error error;
    if (rt::Dir(show, rt::vbNormal, &error).isEmpty() || error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to show Pictavo Demo:") + CrLf2 + show + CrLf2 +
                          QStringLiteral("File could not be found..."),
                      forms::vbOKOnly | forms::vbInformation, DemoTitle);
        return;
    }
    // The show's name holds a blank: it goes to the program as one argument.
    startProgram(*this, {AppPath + QStringLiteral("PICTAVO.EXE"), show},
                 QStringLiteral("Unable to start Pictavo to show the demo."), DemoTitle);
}
