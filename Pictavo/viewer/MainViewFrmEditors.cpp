// The main window's commands that hand the current image to outside programs: the five
// external editors of the Open With menu, and the zip program, the floppy drive in the file
// manager and the desktop's programs that format and copy disks.
//
// The image or folder reaches the program as arguments of their own: a file name with blanks
// or quotes once decided how the program split its command line, and opened the wrong files
// or none.

#include "MainViewFrm.h"

#include "DesktopPrograms.h"
#include "FloppyDrive.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeFiles.h"

namespace {

using platform::desktop::Program;

QString withErrorText(const QString &message, const QString &errorText)
{
    return message + MainModule::CrLf2 + errorText + QStringLiteral("...");
}

// The folder of a file, with its trailing backslash.
QString folderOf(const QString &file)
{
    return file.left(file.size() - ModuleIO::GetFileNamePart(file).size());
}

// The files a Windows "folder\*.*" stood for: every plain file of the folder, as the zip
// programs expanded the pattern themselves. Here no shell or program expands it, so the
// names go over one by one.
QStringList filesOf(const QString &folder)
{
    QStringList files;
    for (QString name = rt::Dir(folder + QStringLiteral("*.*")); !name.isEmpty(); name = rt::Dir())
        files << folder + name;
    return files;
}

} // namespace

// --- External editors --------------------------------------------------------------------------

void MainViewFrm::mnuOpenEditor_Click(int slot)
{
    if (slot < 1 || slot > 5)
        return;
    using namespace MainModule;
    const QString program = OpenWithProgram[std::size_t(slot)].trimmed();
    // With no image open the program starts with nothing to open.
    const QStringList arguments =
        CurrentImageFile.isEmpty() ? QStringList() : QStringList{CurrentImageFile};
    rt::Error error;
    const double task = rt::ShellProgram(program, arguments, rt::vbNormalFocus, &error);
    if (task <= 0) {
        forms::MsgBox(QStringLiteral("Unable to start the selected editor:") + CrLf2 + program +
                          CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
}

// --- Zip program --------------------------------------------------------------------------------

namespace {

void startZip(MainViewFrm &window, const QStringList &arguments)
{
    using namespace MainModule;
    rt::Error error;
    const double task = rt::ShellProgram(ZipProgram, arguments, rt::vbNormalFocus, &error);
    if (task <= 0) {
        window.SetNoTopmost();
        forms::MsgBox(withErrorText(QStringLiteral("Unable to start your zip program, you may "
                                                   "need to select another application."),
                                    error.description()),
                      forms::vbOKOnly | forms::vbCritical);
        window.SetTopmost();
        window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        return;
    }
    if (TopMostWindow)
        window.showMinimized();
}

} // namespace

void MainViewFrm::mnuZipStartProgram_Click()
{
    if (forms::isBusy())
        return;
    startZip(*this, {});
}

void MainViewFrm::mnuZipCurImage_Click()
{
    if (forms::isBusy())
        return;
    startZip(*this, {MainModule::CurrentImageFile});
}

void MainViewFrm::mnuZipImgFolder_Click()
{
    if (forms::isBusy())
        return;
    startZip(*this, filesOf(folderOf(MainModule::CurrentImageFile)));
}

// --- Floppy and disks -------------------------------------------------------------------------

void MainViewFrm::mnuExploreFloppy_Click()
{
    if (forms::isBusy())
        return;
    if (!FloppyDrive::isMapped()) {
        SetNoTopmost();
        FloppyDrive::check();
        SetTopmost();
        return;
    }
    const platform::desktop::Started started =
        platform::desktop::start(Program::FileManager, {MainModule::DefaultFloppy});
    if (!started.ok()) {
        SetNoTopmost();
        forms::MsgBox(withErrorText(QStringLiteral("Error, unable to start Windows Explorer."),
                                    started.errorText),
                      forms::vbOKOnly | forms::vbCritical);
        SetTopmost();
        return;
    }
    minimiseWhenTopmost();
}

void MainViewFrm::mnuShellDiskcopy_Click()
{
    // The desktop's disk utility asks for the drives itself: it is handed none.
    const platform::desktop::Started started = platform::desktop::start(Program::DiskCopy);
    MainModule::ApiResult = qint32(started.pid);
    if (!started.ok())
        forms::MsgBox(QStringLiteral("An error occurred while trying to open the diskcopy "
                                     "dialog..."),
                      forms::vbOKOnly | forms::vbInformation);
}

void MainViewFrm::mnuFormatFloppy_Click()
{
    const platform::desktop::Started started = platform::desktop::start(Program::FormatDisk);
    MainModule::ApiResult = qint32(started.pid);
    if (!started.ok())
        forms::MsgBox(QStringLiteral("An error occurred while trying to open the format floppy "
                                     "dialog..."),
                      forms::vbOKOnly | forms::vbInformation);
}
