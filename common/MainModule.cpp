#include "MainModule.h"

#include "Process.h"

namespace MainModule {

QString AppPath;
qint32 ApiResult = 0;
bool CopyCancelled = false;

void initialiseAppPath()
{
    AppPath = rt::App().Path;
    if (!AppPath.endsWith(u'\\'))
        AppPath += u'\\';
}

void reset()
{
    initialiseAppPath();
    ApiResult = 0;
    CopyCancelled = false;
}

} // namespace MainModule
