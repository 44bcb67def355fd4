#pragma once

// The program folder made current for a piece of work and the user's folder given back after
// it: help and the About boxes look for their files beside the program, and a folder is removed
// with another one current, while the file dialogs that start in the current folder still open
// where the user left off. Part of ModuleIO (ModuleIO.h has ChangeToAppFolder itself).

#include "RuntimeError.h"

#include <QChar>
#include <QString>

namespace ModuleIO {

// The program folder is current (as ChangeToAppFolder makes it) for the life of the object;
// when it ends, the drive and folder that were current before are current again. A folder that
// is gone by then gives way to the nearest folder above it that is left.
//
//     {
//         const ModuleIO::AppFolderScope inAppFolder;
//         win::WinHelp(...);
//     }
class AppFolderScope
{
public:
    AppFolderScope();
    ~AppFolderScope();
    AppFolderScope(const AppFolderScope &) = delete;
    AppFolderScope &operator=(const AppFolderScope &) = delete;

private:
    QChar m_drive;
    QString m_appDriveFolder;
};

// Removes a folder with the program folder current meanwhile (a folder that is current cannot
// be removed), then gives the drive and folder back as AppFolderScope does: where the removed
// folder was the current one, its parent (or the nearest folder above it) becomes current. The
// runtime's error of the removal; nothing is shown.
rt::Error RemoveFolder(const QString &folder);

} // namespace ModuleIO
