/*
 * Carries a drop from a list of paths to a shown picture, a running show or a refusal.
 * OpenDroppedFiles sets the hourglass, brings the window forward, takes it off the top, and passes
 * the DropOutcome to refuse, playShow or openImage. finish is the usual ending and undoes the
 * pointer and window order changes. DoEvents can let the window be unloaded, so it travels as a
 * QPointer and is tested with standing after each such call.
 */
#include "MainModuleDrop.h"

#include "DesktopLink.h"
#include "Files.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleBackground.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SlideShowReader.h"
#include "StatusBar.h"

#include <QPointer>
#include <QScrollBar>

namespace MainModule {

namespace {

const QString Title = QStringLiteral("Pictavo");

// The path a dropped file stands for: a shortcut's target, or the file itself. Empty when a
// shortcut cannot be read or points to no file.
QString fileMeant(const QString &dropped)
{
    if (dropped.right(4).toUpper() == QStringLiteral(".LNK"))
        return ModuleIO::GetShortcutTarget(dropped);
    if (platform::desktoplink::isDesktopFileName(dropped)) {
        const platform::desktoplink::Entry entry = platform::desktoplink::read(dropped);
        switch (entry.type) {
        // An empty path makes droppedFileOutcome answer NoFileName.
        case platform::desktoplink::Type::NotAnEntry:
            return {};
        case platform::desktoplink::Type::Link:
            return platform::desktoplink::windowsPathOfUrl(entry.url);
        case platform::desktoplink::Type::Application:
        case platform::desktoplink::Type::Other:
            break;
        }
    }
    return dropped;
}

bool isFolder(QString path)
{
    // The backslash matters for a bare drive: "C:" means the current folder of that drive, "C:\"
    // its root.
    if (!path.endsWith(u'\\'))
        path.append(u'\\');
    const win::DWORD attributes = win::GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit included; without the first
    // test a missing path would count as a folder.
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void setPanel2(MainViewFrm &window, const QString &text)
{
    forms::Panel &panel = window.StatusBar1->panel(2);
    panel.setText(text);
    panel.setToolTipText(text);
}

// The window may be unloaded (the program ends) while the drop lets events run.
bool standing(const QPointer<MainViewFrm> &window)
{
    // The QPointer turns null when the window object is destroyed; stands() is asked as well, and
    // only after the null test, since it needs a live object.
    return window && forms::stands(*window);
}

// The drop's end: the normal pointer, and the window back on top when the option wants it.
void finish(MainViewFrm *window)
{
    // The pointer is restored even without a window, which is why callers may pass null.
    forms::setMousePointer(forms::vbDefault);
    if (window)
        window->SetTopmost();
}

void refuse(MainViewFrm *window, const QString &message)
{
    // Shown before finish, while the window is still off the top and cannot cover the box.
    forms::MsgBox(message, forms::vbOKOnly | forms::vbInformation, Title);
    finish(window);
}

void playShow(QPointer<MainViewFrm> window, const QString &path)
{
    prepareShowFiles();
    if (ModuleSlides::LoadSlideShowFile(path))
        takeShowOptions();
    // Tests the slide list rather than the load's result, so a failed load that leaves no slides
    // gets this message too. The empty() test must come first, as front() needs an element.
    if (ModuleSlides::SlideFile.empty() || ModuleSlides::SlideFile.front().isEmpty()) {
        refuse(window, QStringLiteral("This slide show file does not contain any images, nothing "
                                      "to show..."));
        return;
    }
    // Slide paths inside a show are relative to its folder.
    rt::ChDrive(path.left(1));
    // ChDir does not switch the current drive, hence the ChDrive before it. "C:\Shows\a.pxs" gives
    // drive "C" and folder "C:\Shows\".
    rt::ChDir(path.left(path.size() - ModuleIO::GetFileNamePart(path).size()));
    // Both flags are set before show(), so the full-screen window finds them when it opens.
    SlideShowMode = true;
    StandaloneShow = true;
    // The show takes over the window order. Its window in this build does not put the pointer
    // back when it opens, and while the hourglass stayed it could never be closed.
    forms::setMousePointer(forms::vbDefault);
    forms::Form<FullViewFrm>::get().show();
}

// The drop error: the window is left empty, whatever it showed before.
void dropError(MainViewFrm &window, const QString &description)
{
    forms::MsgBox(QStringLiteral("Unable to display image, an unexpected error occurred during "
                                 "the drag and drop operation.") +
                      CrLf2 + description + QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbCritical,
                  QStringLiteral("Pictavo - [Drag & Drop Error]"));
    ApplyMainBackground();
    window.setWindowTitle(Title);
    setPanel2(window, Title);
    // With no current file, the browse commands do nothing and the question about an unsaved image
    // is not asked.
    CurrentImageFile.clear();
    SetNoImageState();
    window.Form_Resize();
    window.hsbPict->setValue(0);
    window.vsbPict->setValue(0);
    // openImage hid the frame before loading, so it has to be shown again here.
    window.picFrame->setVisible(true);
    finish(&window);
}

void openImage(QPointer<MainViewFrm> window, const QString &path)
{
    // Asked before anything in the window changes, so a No needs only the pointer and window order
    // put back.
    if (!ConfirmDiscardUnsaved()) {
        finish(window);
        return;
    }
    if (!standing(window))
        return;
    // From here on, each way out that still has a window must make the frame visible again.
    window->picFrame->setVisible(false);
    forms::DoEvents();
    if (!standing(window)) {
        finish(nullptr);
        return;
    }
    const rt::LoadedPicture loaded = rt::LoadPicture(path);
    // The program is being asked to end: the window keeps what it shows.
    if (loaded.stopped()) {
        // Tested ahead of the failure branch, which would report an error and empty the window.
        window->picFrame->setVisible(true);
        finish(window);
        return;
    }
    // A load can succeed and still give no picture. It has no error of its own to describe then,
    // so the invalid picture text is used.
    if (!loaded.ok() || loaded.picture.isNull()) {
        dropError(*window,
                  loaded.ok() ? rt::errorText(rt::errInvalidPicture) : loaded.description());
        return;
    }
    window->MainImage->setPicture(loaded.picture);
    window->Form_Resize();
    window->hsbPict->setValue(0);
    window->vsbPict->setValue(0);
    // Set only once the picture is in MainImage. UpdateFileInfoPanels reads the file length
    // through this name and the size from MainImage, so both must be new before it runs.
    CurrentImageFile = path;

    FileTitleTemp = ModuleIO::GetFileNamePart(path);
    rt::ChDrive(path.left(1));
    rt::ChDir(path.left(path.size() - FileTitleTemp.size()));
    window->setWindowTitle(QStringLiteral("Pictavo - [") + CurrentImageFile + QStringLiteral("]"));
    setPanel2(*window, FileTitleTemp);
    UpdateFileInfoPanels();
    QString recent = path;
    AddRecentFile(recent);
    SetImageOpenState();
    window->picFrame->setVisible(true);
    finish(window);
    // Comes after finish, because the full-screen command does nothing while the pointer is busy.
    if (ViewFullScreen)
        window->mnuFullScreen_Click();
}

} // namespace

DropOutcome droppedFileOutcome(const QStringList &files)
{
    // The empty list is caught here, since front() needs an element.
    const QString path = files.isEmpty() ? QString() : fileMeant(files.front());
    if (path.isEmpty())
        return {DropAction::NoFileName, path,
                QStringLiteral("An unexpected error occurred while getting filename that was "
                               "dropped here, unable to open file...")};
    // Checked before the extension, so a folder named "trip.pxs" is refused as a folder and not
    // played as a show.
    if (isFolder(path))
        return {DropAction::RefuseFolder, path,
                QStringLiteral("You may not drop a folder here, unable to open...")};
    // Takes four characters, dot included: "photo.Tga" gives ".TGA" and is refused, while
    // "photo.jpeg" gives "JPEG", matches nothing below and goes on as an image.
    const QString extension = path.right(4).toUpper();
    if (extension == QStringLiteral(".TGA") || extension == QStringLiteral(".PCX"))
        return {DropAction::RefuseImport, path,
                extension +
                    QStringLiteral(" files must be imported into Pictavo and then saved as a "
                                   "supported format first, unable to open:") +
                    CrLf2 + path};
    if (extension == QStringLiteral(".PXS"))
        return {DropAction::PlayShow, path, {}};
    return {DropAction::OpenImage, path, {}};
}

void OpenDroppedFiles(const QStringList &files)
{
    QPointer<MainViewFrm> window = MainViewFrm::current();
    if (!window)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (standing(window)) {
        window->activateWindow();
        window->setFocus();
    }
    forms::DoEvents();
    // Only the pointer is put back here, as the window order has not been touched yet.
    if (!standing(window)) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Done before the outcome is acted on, so that the message boxes of the branches do not end up
    // behind a topmost window.
    window->SetNoTopmost();

    const DropOutcome outcome = droppedFileOutcome(files);
    switch (outcome.action) {
    case DropAction::NoFileName:
    case DropAction::RefuseFolder:
    case DropAction::RefuseImport:
        refuse(window, outcome.message);
        return;
    case DropAction::PlayShow:
        playShow(window, outcome.path);
        return;
    case DropAction::OpenImage:
        openImage(window, outcome.path);
        return;
    }
}

} // namespace MainModule
