#include "MainModuleDialogState.h"

namespace MainModule {

qint16 PopupCode = 0;
qint16 FileInfoCaller = 0;
// Slide editing dialogs.
qint16 SlidePropsFromOptions = 0;
qint16 ArrangeShows = 0;

void resetDialogState()
{
    PopupCode = 0;
    FileInfoCaller = 0;
    // Slide editing dialogs.
    SlidePropsFromOptions = 0;
    ArrangeShows = 0;
}

} // namespace MainModule
