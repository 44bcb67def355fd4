// The main window's way into the slide show editor: the window hides itself while the editor
// is open, and the editor shows it again when it closes.

#include "MainViewFrm.h"

#include "Forms.h"
#include "LoadSlideFile.h"
#include "Pointer.h"
#include "SlideLoadFrm.h"
#include "TabControl.h"

namespace {

// Loads the editor (its first touch), hides the main window and shows the editor modeless.
SlideLoadFrm &openEditor(MainViewFrm &window)
{
    forms::setMousePointer(forms::vbHourglass);
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    editor.File1_PathChange();
    window.SetNoTopmost();
    window.hide();
    MainViewFrm::probeCurrentDrive();
    editor.show();
    editor.raise();
    editor.activateWindow();
    forms::setMousePointer(forms::vbDefault);
    return editor;
}

} // namespace

void MainViewFrm::mnuSlideShow_Click()
{
    if (forms::isBusy())
        return;
    openEditor(*this);
}

void MainViewFrm::mnuOpenSlideShow_Click()
{
    if (forms::isBusy())
        return;
    openEditor(*this).CmdLoad_Click();
}

void MainViewFrm::loadShowFromList(int tab)
{
    SlideLoadFrm &editor = openEditor(*this);
    forms::Form<LoadSlideFile>::get().SSTab1->setTab(tab);
    forms::DoEvents();
    editor.CmdLoad_Click();
}
