// The slide show editor's per-slide attribute commands: the dialogs that edit descriptions,
// transitions, sounds, slide properties and the show options, and the three commands that
// clear one kind of attribute for the whole show.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "Timer.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SlideEditorRules.h"
#include "SlideOptionsFrm.h"
#include "frmDescription.h"
#include "frmEditSounds.h"
#include "frmSlideProperties.h"
#include "frmTransition.h"

#include <QLabel>
#include <QListWidget>

namespace {

// Edits and clears the per-slide data held in the ModuleSlides arrays, which are indexed by the
// slide's position in the View List. A menu edit command turns away an empty list, raises the
// hourglass, copies the list into SlideFile and opens its dialog at once or through deferDialog. A
// clear command tests the entries behind the current lines, asks, blanks the array and marks the
// show modified. The options command skips the test for slides and gives its dialog callbacks into
// this form.
const QString Title = QStringLiteral("Pictavo");

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// Says why an editing dialog cannot open on an empty View List, naming what it edits.
void noSlidesToEdit(const QString &showName, const char *what)
{
    // Both openings share this tail. For a named show and "sounds" the box reads: There are no
    // slides in the View List, unable to edit sounds...
    const QString tail =
        QStringLiteral(", unable to edit ") + QString::fromLatin1(what) + QStringLiteral("...");
    inform((SlideEditorRules::isUntitled(showName)
                ? QStringLiteral("A slide show has not been loaded or created")
                : QStringLiteral("There are no slides in the View List")) +
           tail);
}

// Asks a clear question; true on Yes. The answer goes to DialogResult.
bool confirmClear(const QString &firstSentence)
{
    MainModule::DialogResult =
        qint16(forms::MsgBox(firstSentence + MainModule::CrLf2 + QStringLiteral("Are you sure?"),
                             forms::vbYesNo | forms::vbQuestion, Title));
    return MainModule::DialogResult == forms::vbYes;
}

const QString NothingToClear =
    QStringLiteral("There are no slides in the View List, nothing to clear...");

} // namespace

// Makes SlideFile entry i the text of list line i and sets SlideCount to match. Commands call it
// before their dialog because edits to the list alone leave both behind. The list must not hold
// more lines than SlideFile has entries.
void SlideLoadFrm::refreshSlideFiles()
{
    // Blanking the whole array first drops leftovers: after going from 5 slides to 3, entries 3
    // and 4 would otherwise keep old names.
    std::fill(ModuleSlides::SlideFile.begin(), ModuleSlides::SlideFile.end(), QString());
    const int n = ListView->count();
    for (int i = 0; i < n; ++i)
        ModuleSlides::SlideFile[size_t(i)] = ListView->item(i)->text();
    ModuleSlides::SlideCount = qint16(n);
}

void SlideLoadFrm::mnuEditDescription_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        inform(QStringLiteral("There are no slides in the View List, unable to edit file "
                              "descriptions..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    refreshSlideFiles();
    // This dialog opens straight from the command, so the hourglass has to come down before
    // showModal or it would stand over the dialog.
    forms::setMousePointer(forms::vbDefault);
    forms::Form<frmDescription>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuEditTransitions_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        noSlidesToEdit(lblFilename->text(), "transitions");
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    refreshSlideFiles();
    // A true result switches transitions on; a false one leaves EnableTransitions as it was
    // instead of turning it off.
    if (frmTransition::showFor({lblFilename->text(), selectedSlide()}))
        MainModule::EnableTransitions = true;
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuEditSounds_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        noSlidesToEdit(lblFilename->text(), "sounds");
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    refreshSlideFiles();
    // This only stores the code and starts the timer, so the hourglass stays up on return.
    // TimerPopup_Timer opens the sound editor, sets SoundMode to 3 if it returns true and then
    // restores the pointer.
    deferDialog(PopupEditSounds);
}

void SlideLoadFrm::mnuSlideProperties_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        inform(QStringLiteral("There are no slides in the View List, unable to edit slide "
                              "properties..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    refreshSlideFiles();
    deferDialog(PopupSlideProperties);
}

// The callbacks capture this form and read its list and labels when they are called, not now, so
// they must not outlive it.
void SlideLoadFrm::CmdOptions_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    refreshSlideFiles();
    SlideOptionsFrm::Editor editor;
    editor.viewList = [this] { return viewListLines(); };
    editor.showPath = [this] { return lblFilename->text(); };
    editor.slideShowInfo = [this] { mnuSlideShowInfo_Click(); };
    // The dialog itself, past the menu command's busy test: the options dialog has put the
    // hourglass up for it, and the dialog takes it down.
    editor.listFilenames = [this] { showFilenameList(); };
    // This callback and the transition one only pass the result back to the options dialog.
    // Setting SoundMode or EnableTransitions, as the menu routes do, does not happen in them.
    editor.editSounds = [this] {
        return frmEditSounds::showFor(frmEditSounds::fromSlideEditor(*this));
    };
    // The transition chooser works on the slide arrays the options dialog copied.
    editor.editTransitions = [this] {
        return frmTransition::showFor({lblFilename->text(), selectedSlide()});
    };
    editor.slideProperties = [this] {
        return frmSlideProperties::showFor({selectedSlide(), lblFilename->text(), true});
    };
    SlideOptionsFrm::showFor(editor);
}

void SlideLoadFrm::mnuClearDescriptions_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const int n = ListView->count();
    if (n == 0) {
        inform(NothingToClear);
    } else {
        // The slides are the View List's lines: SlideCount is only brought in line with them
        // before a show or a dialog, so slides added or moved since would be passed over.
        const auto begin = ModuleSlides::SlideDescription.begin();
        // Only the first n entries decide: with 3 slides, entries 0 to 2 are tested and a text
        // left in entry 3 does not count.
        if (std::all_of(begin, begin + n, [](const QString &text) { return text.isEmpty(); })) {
            inform(QStringLiteral("There are no descriptions to clear..."));
        } else if (confirmClear(QStringLiteral("You are about to clear ALL of the image "
                                               "descriptions for this slide show."))) {
            // The fill goes past the current slides to the end of the array, so no old text waits
            // at an index that a later slide may take.
            std::fill(ModuleSlides::SlideDescription.begin(), ModuleSlides::SlideDescription.end(),
                      QString());
            ModuleSlides::ShowModified = true;
        }
    }
    forms::setMousePointer(forms::vbDefault);
}

// Takes the same steps as the description command, with 0 standing for "No Transition".
// EnableTransitions keeps its setting.
void SlideLoadFrm::mnuClearTransitions_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const int n = ListView->count();
    if (n == 0) {
        inform(NothingToClear);
    } else {
        const auto begin = ModuleSlides::SlideTransition.begin();
        if (std::all_of(begin, begin + n, [](qint16 t) { return t == 0; })) {
            inform(QStringLiteral("All slides are already set to \"No Transition\", nothing to "
                                  "clear..."));
        } else if (confirmClear(QStringLiteral("You are about to clear ALL of the image "
                                               "transition settings for this slide show."))) {
            std::fill(ModuleSlides::SlideTransition.begin(), ModuleSlides::SlideTransition.end(),
                      qint16(0));
            ModuleSlides::ShowModified = true;
        }
    }
    forms::setMousePointer(forms::vbDefault);
}

// Clears either the play list or the per-slide sounds, not both in one run. After the play list is
// cleared, sounds stored for slides are still there, and running the command again offers to clear
// them.
void SlideLoadFrm::mnuClearSounds_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    // All three conditions must hold, otherwise the per-slide part runs. The test stands before
    // the slide count, so a play list can be cleared even with 0 slides.
    if (MainModule::UsePlayList && ModuleSlides::PlayListCount > 0 && MainModule::SoundMode == 3) {
        if (confirmClear(QStringLiteral("You are about to clear ALL of the sounds in the Play List "
                                        "for this slide show."))) {
            std::fill(ModuleSlides::PlayList.begin(), ModuleSlides::PlayList.end(), QString());
            // The flag is kept in MainModule and again in Options; both are reset with the count
            // and the mode so that they agree.
            MainModule::UsePlayList = false;
            ModuleSlides::Options.UsePlayList = false;
            ModuleSlides::PlayListCount = 0;
            MainModule::SoundMode = 0;
            ModuleSlides::ShowModified = true;
        }
        return end();
    }
    const int n = ListView->count();
    if (n == 0) {
        inform(NothingToClear);
        return end();
    }
    const auto begin = ModuleSlides::SlideSound.begin();
    const bool noSound =
        std::all_of(begin, begin + n, [](const QString &sound) { return sound.isEmpty(); });
    // Empty sounds alone are not enough to stop here: with SoundMode 3 and no sound on any slide
    // the question still comes, because a Yes also resets the mode to 0.
    if (noSound && MainModule::SoundMode == 0) {
        inform(QStringLiteral("All slides are already set to \"No Sound\", nothing to clear..."));
        return end();
    }
    if (confirmClear(QStringLiteral("You are about to clear ALL of the sound settings for this "
                                    "slide show."))) {
        std::fill(ModuleSlides::SlideSound.begin(), ModuleSlides::SlideSound.end(), QString());
        MainModule::SoundMode = 0;
        ModuleSlides::ShowModified = true;
    }
    end();
}
