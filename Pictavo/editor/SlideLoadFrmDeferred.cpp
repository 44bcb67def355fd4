// The slide show editor's deferred dialogs: a command that opens its dialog only after its
// menu, key or button event has returned stores the dialog's code in PopupCode and enables the
// one-shot timer TimerPopup; the timer's tick opens the dialog. The tick also empties the
// editor when the delete dialog took the loaded show's file away.

#include "SlideLoadFrm.h"

#include "Controls.h"

// Show management
#include "DeleteSlideFrm.h"
#include "Forms.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SlideEditorRules.h"
#include "Timer.h"
#include "frmEditSounds.h"
#include "frmImageInfo.h"
#include "frmSlideCopyImages.h"
#include "frmSlideProperties.h"
#include "frmZipFolder.h"

#include <QLabel>
#include <QListWidget>

void SlideLoadFrm::deferDialog(qint16 code)
{
    MainModule::PopupCode = code;
    TimerPopup->setEnabled(true);
}

void SlideLoadFrm::TimerPopup_Timer()
{
    TimerPopup->setEnabled(false);
    switch (MainModule::PopupCode) {
    case PopupCopyFiles:
        frmSlideCopyImages::showFor(*this);
        break;
    case PopupImageInfo:
        if (forms::Form<frmImageInfo>::isLoaded()) {
            // The information is the user's to read: the hourglass must not stand over it.
            forms::setMousePointer(forms::vbDefault);
            forms::Form<frmImageInfo>::showModal(forms::AfterModal::Unload);
        }
        break;
    // The sound editor: its OK makes the show play per-slide sounds or the play list.
    case PopupEditSounds:
        if (frmEditSounds::showFor(frmEditSounds::fromSlideEditor(*this)))
            MainModule::SoundMode = 3;
        break;
    case PopupSlideProperties:
        frmSlideProperties::showFor({selectedSlide(), lblFilename->text(), false});
        break;
    case PopupLoadFavoriteShow:
        forms::Form<LoadSlideFile>::showModal(forms::AfterModal::Unload);
        break;
    case PopupDeleteShow:
        forms::Form<DeleteSlideFrm>::showModal(forms::AfterModal::Unload);
        emptyWhenShowFileGone();
        break;
    case PopupStart:
        CmdOK_Click();
        break;
    case PopupZip:
        forms::Form<frmZipFolder>::showModal(forms::AfterModal::Unload);
        break;
    default:
        break;
    }
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::emptyWhenShowFileGone()
{
    const QString show = lblFilename->text();
    if (SlideEditorRules::isUntitled(show) || ModuleSlides::plainFileExists(show) ||
        !rt::Dir(show, rt::vbHidden | rt::vbSystem).isEmpty())
        return;
    startEmptyShow();
}

// Show management
void SlideLoadFrm::startEmptyShow()
{
    ListView->clear();
    ModuleSlides::Options.UseSlideIntervals = false;
    // The slide defaults are the current settings.
    MainModule::prepareShowFiles();
    ModuleSlides::ClearLoadedShow();
    lblNumSlides->setText(QStringLiteral("Zero slides (images) total..."));
    lblFilename->setText(MainModule::UntitledShow);
    ModuleSlides::ShowModified = false;
}
