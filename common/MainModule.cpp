#include "MainModule.h"

#include "Process.h"

namespace MainModule {

QString AppPath;

void initialiseAppPath()
{
    AppPath = rt::App().Path;
    if (!AppPath.endsWith(u'\\'))
        AppPath += u'\\';
}

void reset()
{
    initialiseAppPath();
}

} // namespace MainModule
