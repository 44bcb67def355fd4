#include "MainModuleDialogState.h"

namespace MainModule {

qint16 PopupCode = 0;
qint16 FileInfoCaller = 0;

void resetDialogState()
{
    PopupCode = 0;
    FileInfoCaller = 0;
}

} // namespace MainModule
