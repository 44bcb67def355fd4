#include "Platform.h"

#include "Clock.h"
#include "DesktopPrograms.h"
#include "Drives.h"
#include "FileLock.h"
#include "Files.h"
#include "FontSubstitutes.h"
#include "HelpEngine.h"
#include "ImageLibrary.h"
#include "Media.h"
#include "PictureLoader.h"
#include "Process.h"
#include "Profile.h"
#include "Registry.h"
#include "Runtime.h"
#include "ShellServices.h"
#include "SoundDevices.h"
#include "SpecialFolders.h"
#include "SystemInfo.h"
#include "SystemRoot.h"
#include "TextFile.h"
// Version-checked installation and the emulated restart.
#include "VersionInstall.h"
#include "WindowFinder.h"
#include "WorkerPools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace win {

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD code)
{
    lastError = code;
}

} // namespace win

namespace platform {

void initialise(const QString &programPath)
{
    // 100-megapixel photographs must open: Qt refuses images above 256 MB by default.
    QImageReader::setAllocationLimit(1024);
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");

    // The system root comes first: drives.ini lives in it.
    systemroot::reset();
    drives::reset();
    clock::reset();
    files::reset();
    files::resetWriteLocks();
    textfile::reset();
    runtime::reset();
    registry::reset();
    profile::reset();
    specialfolders::reset();
    process::reset(programPath);
    shell::reset();
    desktop::reset();
    windowfinder::reset();
    machine::reset();
    help::reset();
    imagelibrary::reset();
    pictures::reset();
    workers::reset();
    media::reset();
    sounddevices::reset();
    // Version-checked installation and the emulated restart.
    versioninstall::reset();
    // Fonts: the machine decides what is installed again.
    setFontFamilyProbe({});
}

} // namespace platform
