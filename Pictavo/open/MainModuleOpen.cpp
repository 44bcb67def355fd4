#include "MainModuleOpen.h"

#include "Drives.h"
#include "MainModule.h"
#include "MainModuleCommandStates.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "PicturePrefetch.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "StatusBar.h"
#include "Twips.h"

#include <QScrollBar>

#include <limits>
#include <optional>

namespace MainModule {

QString FileTitleTemp;

namespace {

const QString Title = QStringLiteral("Pictavo");

void setPanel(MainViewFrm &window, int index, const QString &text)
{
    forms::Panel &panel = window.StatusBar1->panel(index);
    panel.setText(text);
    panel.setToolTipText(text);
}

// The picture at its own size: the one start-up decoded ahead for this path when there is
// one (a failed decode is read again here, which reports its error as always), else read now.
// A colour photo comes in three bytes a pixel, as the main window keeps it.
rt::LoadedPicture loadWhole(const QString &path)
{
    std::optional<platform::pictures::Thumbnail> ahead = PicturePrefetch::take(path);
    // A picture read ahead for another path or size is not kept waiting for nobody.
    PicturePrefetch::reset();
    if (ahead && !ahead->picture.isNull() && ahead->picture.size() == ahead->sourceSize) {
        rt::LoadedPicture loaded;
        loaded.picture = std::move(ahead->picture);
        return loaded;
    }
    ahead.reset();
    return platform::pictures::loadPicture(path, platform::pictures::Depth::Compact);
}

// Loads the picture into MainImage and lays the window out for it; on failure the picture
// shown before stays and the runtime's error is given back (errUserInterrupt for a load the
// program's end stopped, which its caller passes over without a word).
rt::Error loadIntoWindow(MainViewFrm &window, const QString &path)
{
    rt::LoadedPicture loaded = loadWhole(path);
    // The runtime's LoadPicture of an empty name clears the picture; here it names no file.
    if (loaded.ok() && loaded.picture.isNull())
        return rt::Error{rt::errFileNotFound};
    if (!loaded.ok())
        return loaded.error;
    // Handed over whole, so the window keeps the picture's only copy.
    window.MainImage->setPicture(std::move(loaded.picture));
    window.Form_Resize();
    window.hsbPict->setValue(0);
    window.vsbPict->setValue(0);
    return {};
}

// The window names the image it now shows: CurrentImageFile, the caption, status panel 2 and
// the file panels, and the file goes to the top of the recent files.
void nameShownImage(MainViewFrm &window, const QString &file, const QString &fileTitle)
{
    CurrentImageFile = file;
    window.setWindowTitle(QStringLiteral("Pictavo - [") + CurrentImageFile + QStringLiteral("]"));
    setPanel(window, 2, fileTitle);
    UpdateFileInfoPanels();
    AddRecentFile(CurrentImageFile);
}

// The current drive and folder become those of the file; a failure is passed over.
void enterFolderOf(const QString &path, const QString &fileTitle)
{
    rt::ChDrive(path.left(1));
    rt::ChDir(path.left(path.size() - fileTitle.size()));
}

} // namespace

bool CurrentImageUnsaved()
{
    if (CurrentImageFile.isEmpty())
        return false;
    const QString untitled = QStringLiteral("Untitled.BMP");
    const QString current = CurrentImageFile.toUpper();
    return current == (ModuleIO::GetTempFolder() + untitled).toUpper() ||
           current == (AppPath + untitled).toUpper();
}

bool ConfirmDiscardUnsaved()
{
    if (!CurrentImageUnsaved())
        return true;
    DialogResult = forms::MsgBox(QStringLiteral("The current file has not been saved.") + CrLf2 +
                                     QStringLiteral("Discard changes and continue?"),
                                 forms::vbYesNo | forms::vbQuestion, Title);
    return DialogResult == forms::vbYes;
}

void OpenImageFile(const QString &path)
{
    if (MainViewFrm::current() && ConfirmDiscardUnsaved())
        OpenChosenImageFile(path);
}

void OpenChosenImageFile(const QString &path)
{
    MainViewFrm *window = MainViewFrm::current();
    if (!window)
        return;
    // The caller may hand over CurrentImageFile itself, which changes below.
    const QString file = path;
    if (const rt::Error error = loadIntoWindow(*window, file); error.failed()) {
        if (!error.stopped())
            forms::MsgBox(QStringLiteral("Unable to open the selected file.") + CrLf2 +
                              error.description() + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbCritical, Title);
        window->picFrame->setVisible(true);
        return;
    }
    const QString fileTitle = ModuleIO::GetFileNamePart(file);
    enterFolderOf(file, fileTitle);
    nameShownImage(*window, file, fileTitle);
    SetImageOpenState();
    // The full-screen command does nothing while the pointer says another command runs.
    forms::setMousePointer(forms::vbDefault);
    if (ViewFullScreen)
        window->mnuFullScreen_Click();
    window->picFrame->setVisible(true);
}

bool OpenStartImage(const QString &path, rt::Error *error)
{
    MainViewFrm *window = MainViewFrm::current();
    if (!window)
        return false;
    const QString file = path;
    if (const rt::Error failure = loadIntoWindow(*window, file); failure.failed()) {
        if (error)
            *error = failure;
        return false;
    }
    nameShownImage(*window, file, ModuleIO::GetFileNamePart(file));
    return true;
}

void OpenRecentFile(const QString &recentPath)
{
    MainViewFrm *window = MainViewFrm::current();
    if (!window || forms::isBusy() || !ConfirmDiscardUnsaved())
        return;
    // The entry itself moves when a vanished file leaves the list.
    const QString path = recentPath;
    const QString drive = path.left(3).toUpper();
    if (platform::drives::isFloppyPath(drive)) {
        window->SetNoTopmost();
        DialogResult = forms::MsgBox(QStringLiteral("Insert the disk that contains the file:") +
                                         CrLf2 + path.mid(3) + CrLf2 +
                                         QStringLiteral("...into Floppy Drive ") + drive + CrLf2 +
                                         QStringLiteral("Press the \"OK\" button to continue."),
                                     forms::vbOKCancel | forms::vbInformation, Title);
        window->SetTopmost();
        if (DialogResult == forms::vbCancel)
            return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    window->picFrame->setVisible(false);
    forms::DoEvents();

    if (const rt::Error error = loadIntoWindow(*window, path); error.failed()) {
        // The program is being asked to end: the image shown stays, and the entry with it.
        if (error.stopped()) {
            window->picFrame->setVisible(true);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        window->SetNoTopmost();
        forms::MsgBox(QStringLiteral("Unable to open the recent file:") + CrLf2 + path + CrLf2 +
                          error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
        window->SetTopmost();
        // The picture shown before is gone from the window already: no image is open now.
        CurrentImageFile.clear();
        window->showNoImage();
        forms::DoEvents();
        RemoveMissingRecentFile(path);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    FileTitleTemp = ModuleIO::GetFileNamePart(path);
    rt::ChDrive(path.left(2));
    rt::ChDir(path.left(path.size() - FileTitleTemp.size()));
    window->setWindowTitle(QStringLiteral("Pictavo - [") + path + QStringLiteral("]"));
    setPanel(*window, 2, FileTitleTemp);
    CurrentImageFile = path;
    UpdateFileInfoPanels();
    SetImageOpenState();
    window->picFrame->setVisible(true);
    forms::DoEvents();
    AddToShellRecentDocs(CurrentImageFile);
    forms::setMousePointer(forms::vbDefault);
    if (ViewFullScreen)
        window->mnuFullScreen_Click();
}

void NameWrittenImage(const QString &path)
{
    // The caller may hand over a path that the naming changes.
    const QString file = path;
    if (MainViewFrm *window = MainViewFrm::current()) {
        nameShownImage(*window, file, ModuleIO::GetFileNamePart(file));
    } else {
        CurrentImageFile = file;
        AddRecentFile(CurrentImageFile);
    }
    SetImageOpenState();
}

void UpdateFileInfoPanels()
{
    MainViewFrm *window = MainViewFrm::current();
    if (!window)
        return;
    rt::Error error;
    qint64 length = rt::FileLen(CurrentImageFile, &error);
    // The length is read as a 32-bit number: a file too long for it counts as unreadable.
    if (error.failed() || length < 0 || length > std::numeric_limits<qint32>::max())
        length = 0;
    setPanel(*window, 3,
             rt::Format(double(length), QStringLiteral("###,###")) + QStringLiteral(" bytes"));
    const int width = int(qRound64(window->MainImage->Width())) / forms::Screen::TwipsPerPixelX();
    const int height = int(qRound64(window->MainImage->Height())) / forms::Screen::TwipsPerPixelY();
    setPanel(*window, 4,
             QString::number(width) + QStringLiteral("x") + QString::number(height) +
                 QStringLiteral(" pixels"));
    if (ShowFileBrowser)
        SetBrowserFileHook(CurrentImageFile);
}

void resetOpen()
{
    FileTitleTemp.clear();
}

} // namespace MainModule
