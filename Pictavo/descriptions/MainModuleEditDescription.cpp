/*
 * Leads from a running show to the description editor in a fixed order: timers off, show and
 * toolbar hidden, show unloaded, editor run modally. DoEvents runs between the steps and may let a
 * form go, so each step looks its form up again with find() instead of keeping a pointer. The
 * hourglass marks the work as busy and has to be lifted for the unload in the middle.
 */
#include "MainModuleEditDescription.h"

#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModuleState.h"
#include "Pointer.h"
#include "SlideLoadFrm.h"
#include "Timer.h"
#include "frmDescription.h"
#include "frmToolbar.h"

#include <QListWidget>

namespace MainModule {

void EditSlideDescription()
{
    if (StandaloneShow || forms::isBusy())
        return;

    if (FullViewFrm *show = forms::Form<FullViewFrm>::find())
        show->SlideTimer->setEnabled(false);
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (FullViewFrm *show = forms::Form<FullViewFrm>::find())
        show->TimerMouse->setEnabled(false);
    // The show hid the pointer; the editor needs it.
    while (forms::ShowCursor(true) <= 5) {
    }

    if (FullViewFrm *show = forms::Form<FullViewFrm>::find()) {
        show->hide();
        forms::DoEvents();
    }
    if (frmToolbar *toolbar = forms::Form<frmToolbar>::find()) {
        toolbar->hide();
        forms::DoEvents();
    }
    // The show refuses to end while the hourglass stands.
    forms::setMousePointer(forms::vbDefault);
    if (FullViewFrm *show = forms::Form<FullViewFrm>::find())
        show->FormUnload();
    forms::DoEvents();

    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    // With an empty list no row is chosen, and the editor still opens.
    if (editor.ListView->count() > 0)
        editor.ListView->setCurrentRow(0);
    forms::Form<frmDescription>::showModal(forms::AfterModal::Unload);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace MainModule
