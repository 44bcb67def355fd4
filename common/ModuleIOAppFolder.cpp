#include "ModuleIOAppFolder.h"

#include "MainModule.h"
#include "ModuleIO.h"
#include "RuntimeFiles.h"

namespace ModuleIO {

namespace {

// Makes `folder` (as CurDir gives it: "C:\Pictures", "C:\") its drive's current folder, or the
// nearest folder above it that can be made current.
void enterNearestFolder(QString folder)
{
    while (rt::ChDir(folder).failed()) {
        const qsizetype cut = folder.lastIndexOf(u'\\');
        if (cut < 2 || folder.size() <= 3)
            return;
        folder = cut == 2 ? folder.left(3) : folder.left(cut);
    }
}

} // namespace

AppFolderScope::AppFolderScope() : m_appDriveFolder(rt::CurDir(MainModule::AppPath.left(2)))
{
    const QString current = rt::CurDir();
    if (!current.isEmpty())
        m_drive = current.at(0);
    ChangeToAppFolder();
}

AppFolderScope::~AppFolderScope()
{
    // The program drive's folder first: ChDir leaves the current drive as it is.
    if (!m_appDriveFolder.isEmpty())
        enterNearestFolder(m_appDriveFolder);
    if (!m_drive.isNull())
        rt::ChDrive(QString(m_drive));
}

rt::Error RemoveFolder(const QString &folder)
{
    const AppFolderScope inAppFolder;
    return rt::RmDir(folder);
}

} // namespace ModuleIO
