// The main window's full-screen view commands: the picture open in the window shown on the
// full-screen window, plain, tiled or as an animated GIF, from the View menu or the window's
// full-screen button. The main window waits until the view ends.

#include "MainViewFrm.h"

#include "PictureBox.h"

#include "Files.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "Modal.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeError.h"

namespace {

const QString Title = QStringLiteral("Pictavo");

// A GIF file's signature and version, as its first six characters give them.
constexpr qint64 GifHeaderLength = 6;

} // namespace

void MainViewFrm::showFullScreen(FullScreenKind kind)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The view leaves the picture: the rectangle must not be found on it afterwards.
    EraseSelection();
    MainModule::FullScreenFile = MainModule::CurrentImageFile;
    MainModule::SlideShowMode = false;
    // Only the view asked for: a flag left on by another caller must not tile or animate it.
    MainModule::ViewTiled = kind == FullScreenKind::Tiled;
    MainModule::ViewAnimatedGif = kind == FullScreenKind::AnimatedGif;
    SetNoTopmost();
    FullViewFrm &view = forms::Form<FullViewFrm>::get();
    // The view closes on a key or a click only while the pointer is the default one; it has
    // loaded its picture, so the wait is over.
    forms::setMousePointer(forms::vbDefault);
    forms::showModal(view, forms::AfterModal::Unload);
    switch (kind) {
    case FullScreenKind::Plain:
        SetTopmost();
        break;
    case FullScreenKind::Tiled:
        MainModule::ViewTiled = false;
        SetTopmost();
        break;
    case FullScreenKind::AnimatedGif:
        SetTopmost();
        MainModule::ViewAnimatedGif = false;
        break;
    }
}

void MainViewFrm::mnuFullScreen_Click()
{
    if (forms::isBusy())
        return;
    if (MainModule::CurrentImageFile.isEmpty()) {
        SetNoTopmost();
        forms::MsgBox(QStringLiteral("An image has not been opened yet, unable to view full "
                                     "screen..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        SetTopmost();
        return;
    }
    showFullScreen(FullScreenKind::Plain);
}

void MainViewFrm::mnuTileImage_Click()
{
    if (forms::isBusy())
        return;
    if (MainModule::CurrentImageFile.isEmpty()) {
        SetNoTopmost();
        forms::MsgBox(QStringLiteral("An image has not been opened yet, unable to tile full "
                                     "screen..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        SetTopmost();
        return;
    }
    showFullScreen(FullScreenKind::Tiled);
}

void MainViewFrm::mnuAnimatedGIF_Click()
{
    if (forms::isBusy())
        return;
    const QString file = MainModule::CurrentImageFile;
    if (file.isEmpty()) {
        SetNoTopmost();
        forms::MsgBox(QStringLiteral("An image has not been opened yet, unable to view animated "
                                     "gif..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        SetTopmost();
        return;
    }
    if (file.right(4).toUpper() != u".GIF") {
        SetNoTopmost();
        forms::MsgBox(QStringLiteral("The current image is not a .GIF file, unable to animate..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        SetTopmost();
        return;
    }

    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QByteArray head;
    const win::DWORD error = platform::files::readHead(file, GifHeaderLength, head);
    // A file shorter than the header cannot be read as far as the version: reading it as
    // text runs past its end.
    const int failure = error != win::ERROR_SUCCESS     ? rt::errorFromWin(error)
                        : head.size() < GifHeaderLength ? rt::errInputPastEndOfFile
                                                        : rt::errNone;
    if (failure != rt::errNone) {
        forms::MsgBox(QStringLiteral("Unable to determine format of this GIF file, will attempt "
                                     "to animate anyway.") +
                          MainModule::CrLf2 + rt::errorText(failure) + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    } else if (!FromFullScreenButton && head.toUpper() != "GIF89A") {
        SetNoTopmost();
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("The current file is not in the GIF89a format, unable to "
                                     "animate..."),
                      forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, Title,
                      QString(), 1330);
        SetTopmost();
        return;
    }
    showFullScreen(FullScreenKind::AnimatedGif);
}

void MainViewFrm::CmdFullScreen_Click()
{
    PictureTemp->setFocus();
    forms::DoEvents();
    if (forms::mousePointer() == forms::vbArrowQuestion) {
        ShowContextHelp(290);
        return;
    }
    if (mnuAnimatedGIF->isEnabled()) {
        FromFullScreenButton = true;
        mnuAnimatedGIF_Click();
        FromFullScreenButton = false;
    } else {
        mnuFullScreen_Click();
    }
}

void MainViewFrm::CmdFullScreen_MouseUp()
{
    PictureTemp->setFocus();
}
