// The main window's image editing commands: the edit frame with its undo copy, the turns,
// flips and percent resizes, copy, crop and paste with the selection rectangle, Undo, the
// Temporary File command and the desktop capture. The picture work itself is ModuleEdit's.
//
// Every edit keeps the picture it made on the screen and writes it to the edited image
// Untitled.BMP (in this copy's own temporary folder), which becomes the current image. The undo
// copy is taken only once the edit is sure to go ahead, and Undo only ever writes the edited
// image: a refused resize or a cancelled paste leaves Undo as it was, so no picture the user
// opened is ever written over.

#include "MainViewFrm.h"

#include "Clipboard.h"
#include "MainModule.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "ModuleEdit.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "NewImageFrm.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "StatusBar.h"
#include "Toolbar.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace {

using namespace MainModule;

const QString Title = QStringLiteral("Pictavo");
const QString UntitledName = QStringLiteral("Untitled.BMP");
const QString CantUndo = QStringLiteral("Can't Undo");

// Builds the two-part error text of the edit commands: the message, a blank line, then the
// description closed by three dots.
QString withError(const QString &message, const QString &description)
{
    return message + CrLf2 + description + QStringLiteral("...");
}

constexpr int twipsX()
{
    return forms::TwipsPerPixel;
}

constexpr int twipsY()
{
    return forms::TwipsPerPixel;
}

// A point of MainImage's twips as a pixel of the picture.
QPoint pixelOf(float x, float y)
{
    // Rounds down and not towards zero: a point half a pixel left of the picture gives -1, where a
    // plain cast to int would give 0 and count it as part of the first column.
    return {int(std::floor(x / twipsX())), int(std::floor(y / twipsY()))};
}

} // namespace

// Window id 0 asks Qt for the screen itself and not for one window. Only the primary screen is
// taken, and without one the result is a null image, which callers have to test for.
QImage MainViewFrm::grabWholeDesktop()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0).toImage();
}

void MainViewFrm::setUndoState(const QString &caption, bool enabled)
{
    mnuUndo->setCaption(caption);
    mnuUndo->setEnabled(enabled);
}

// Takes the copy that Undo goes back to and names the Undo entry after the edit. It has to run
// while the picture and CurrentImageFile are still those from before the edit, so callers put it
// ahead of showEditedPicture and nameEditedImage. A paste with no image open finds the name empty
// and gets "Can't Undo".
bool MainViewFrm::takeUndoCopy(const QString &caption)
{
    mnuUndo->setCaption(caption);
    ModuleIO::SaveUndoCopy();
    const QString undo = ModuleIO::undoCopyPath();
    // The result of the copy is judged by looking for its file on disk, since SaveUndoCopy is
    // called here without taking a result from it.
    if (CurrentImageFile.isEmpty() || rt::Dir(undo).isEmpty()) {
        mnuUndo->setCaption(CantUndo);
        return false;
    }
    mnuUndo->setEnabled(true);
    return true;
}

// Makes Untitled.BMP the current image in name only: the path, the window title and the status bar
// panel change, but nothing is written. The save must follow, because other commands read the
// picture's file through CurrentImageFile.
void MainViewFrm::nameEditedImage()
{
    CurrentImageFile = NewImageFrm::untitledPath();
    setWindowTitle(QStringLiteral("Pictavo - [") + CurrentImageFile + u']');
    forms::Panel &name = StatusBar1->panel(2);
    name.setText(UntitledName);
    name.setToolTipText(UntitledName);
}

// Writes the picture on the screen to CurrentImageFile, whatever that names at the moment. Callers
// must have run nameEditedImage first, or the edit would land on the file the user opened. On
// failure the message is shown, the image is closed through mnuClear_Click and false comes back.
bool MainViewFrm::writeEditedImage(const QString &failure)
{
    const rt::Error saved = rt::SavePicture(MainImage->Image(), CurrentImageFile);
    if (saved.failed()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(withError(failure, saved.description()), forms::vbOKOnly | forms::vbCritical,
                      Title);
        CurrentImageFile.clear();
        mnuClear_Click();
        return false;
    }
    UpdateFileInfoPanels();
    // The current file is now a .BMP, which mnuAnimatedGIF_Click would refuse. The full-screen
    // button also looks at this entry's state, so once it is disabled the button opens the plain
    // view.
    mnuAnimatedGIF->setEnabled(false);
    Toolbar1->button("Fullscreen").buttonMenu("bmViewGif").setEnabled(false);
    return true;
}

void MainViewFrm::showEditedPicture(const QImage &picture, bool sameSize)
{
    MainImage->setPicture(picture);
    forms::DoEvents();
    // With the size unchanged the layout and the scroll positions still fit, so the user keeps
    // looking at the same spot. Otherwise the layout is worked out again and the view goes back to
    // the top left corner.
    if (!sameSize) {
        Form_Resize();
        hsbPict->setValue(0);
        vsbPict->setValue(0);
    }
}

// The common path of the turns, flips and resizes: change gets the picture without the selection
// outline and returns a new one, which is then shown, named and saved. The result is true only
// when the edited image reached the disk; a busy program, no open image, a null result from change
// or a failed save all give false.
bool MainViewFrm::runEdit(const QString &undoCaption,
                          const std::function<QImage(const QImage &)> &change, bool sameSize)
{
    if (forms::isBusy() || CurrentImageFile.isEmpty())
        return false;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    EraseSelection();
    const QImage result = change(MainImage->Image());
    // A null picture means the change could not be made. Leaving before takeUndoCopy keeps the
    // earlier undo copy and its caption.
    if (result.isNull()) {
        forms::setMousePointer(forms::vbDefault);
        return false;
    }
    takeUndoCopy(undoCaption);
    // The caller's promise of an equal size is checked against the picture still on the screen.
    // The comparison is done before the call replaces that picture, so it does set old against
    // new.
    showEditedPicture(result, sameSize && result.size() == MainImage->Picture().size());
    nameEditedImage();
    const bool written =
        writeEditedImage(QStringLiteral("Unable to write edited image to a temporary file."));
    forms::setMousePointer(forms::vbDefault);
    return written;
}

// --- Undo and the Temporary File command ------------------------------------------------------

void MainViewFrm::mnuUndo_Click()
{
    if (forms::isBusy() || !mnuUndo->isEnabled())
        return;
    // Undo writes the picture before the last edit over the current image, which only the edited
    // image may be: any other file is one the user opened, and stays as it is.
    if (!CurrentImageUnsaved()) {
        setUndoState(CantUndo, false);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const rt::LoadedPicture loaded = rt::LoadPicture(ModuleIO::undoCopyPath());
    // The program is being asked to end: the copy is whole and stays, and Undo works again
    // should the user keep the program.
    if (loaded.stopped()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // One error value runs through loading, the test for an empty picture and saving, and each
    // step is skipped once an earlier one has failed. A load that reports success but gives no
    // picture counts as an invalid picture.
    rt::Error error = loaded.error;
    if (!error.failed() && loaded.picture.isNull())
        error.number = rt::errInvalidPicture;
    if (!error.failed()) {
        EraseSelection();
        MainImage->setPicture(loaded.picture);
        error = rt::SavePicture(MainImage->Image(), CurrentImageFile);
    }
    if (error.failed()) {
        forms::MsgBox(withError(QStringLiteral("Unable to undo changes."), error.description()),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    UpdateFileInfoPanels();
    Form_Resize();
    hsbPict->setValue(0);
    vsbPict->setValue(0);
    // Undo goes back one step only: once the copy has been restored, the entry stays off until the
    // next edit takes a new copy.
    setUndoState(CantUndo, false);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuTempFile_Click()
{
    if (forms::isBusy())
        return;
    if (CurrentImageUnsaved()) {
        forms::MsgBox(QStringLiteral("The temporary image file that was last created is already "
                                     "open..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Remembered because the frame may already be hidden, with no image open. A load that is
    // stopped then puts back the state it found and does not simply show the frame.
    const bool frameShown = !picFrame->isHidden();
    picFrame->setVisible(false);
    forms::DoEvents();
    // The window is named for the file only once a load has ended: a load the program's end
    // stops leaves the window with the image it shows and its name.
    rt::LoadedPicture loaded;
    QString file;
    // The temporary folder is tried first, then the program's own folder, and the first picture
    // that loads ends the search. If neither loads, file and loaded hold the outcome of the second
    // try, which the failure test after the loop looks at.
    for (const QString &folder : {ModuleIO::GetTempFolder(), AppPath}) {
        file = folder + UntitledName;
        loaded = rt::LoadPicture(file);
        if (loaded.stopped()) {
            picFrame->setVisible(frameShown);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        if (loaded.ok() && !loaded.picture.isNull())
            break;
    }
    CurrentImageFile = file;
    setWindowTitle(QStringLiteral("Pictavo - [") + CurrentImageFile + u']');
    StatusBar1->panel(2).setText(UntitledName);
    StatusBar1->panel(2).setToolTipText(UntitledName);
    if (!loaded.ok() || loaded.picture.isNull()) {
        SetNoTopmost();
        forms::MsgBox(QStringLiteral("Unable to import Pictavo's temporary file.") + CrLf2 +
                          QStringLiteral("Image may have already been deleted and/or moved..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
        SetTopmost();
        CurrentImageFile.clear();
        MainImage->setPicture(QImage());
        showNoImage();
        forms::DoEvents();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    MainImage->setPicture(loaded.picture);
    UpdateFileInfoPanels();
    Form_Resize();
    hsbPict->setValue(0);
    vsbPict->setValue(0);
    SetImageOpenState();
    picFrame->setVisible(true);
    // The pointer has to be back to normal before the full-screen command is called, as
    // mnuFullScreen_Click returns at once while the program is busy.
    forms::setMousePointer(forms::vbDefault);
    if (ViewFullScreen)
        mnuFullScreen_Click();
}

// --- Turns, flips and percent resizes ---------------------------------------------------------

void MainViewFrm::mnu90CW_Click()
{
    runEdit(QStringLiteral("&Undo Rotate 90° CW"), [](const QImage &picture) {
        return ModuleEdit::turnImage(picture, ModuleEdit::Turn::Clockwise90);
    });
}

void MainViewFrm::mnu90CCW_Click()
{
    runEdit(QStringLiteral("&Undo Rotate 90° CCW"), [](const QImage &picture) {
        return ModuleEdit::turnImage(picture, ModuleEdit::Turn::CounterClockwise90);
    });
}

void MainViewFrm::mnu180Degrees_Click()
{
    runEdit(QStringLiteral("&Undo Rotate 180°"), [](const QImage &picture) {
        return ModuleEdit::turnImage(picture, ModuleEdit::Turn::Half);
    });
}

void MainViewFrm::mnuFlipHorizontal_Click()
{
    // The closing true tells runEdit that a flip keeps width and height, so the scroll position is
    // kept.
    runEdit(
        QStringLiteral("&Undo Flip Horizontally"),
        [](const QImage &picture) { return ModuleEdit::flipImage(picture, true); }, true);
}

void MainViewFrm::mnuFlipVertically_Click()
{
    runEdit(
        QStringLiteral("&Undo Flip Vertically"),
        [](const QImage &picture) { return ModuleEdit::flipImage(picture, false); }, true);
}

// Tests the wanted size in pixels, then runs the resize as an ordinary edit. False means that the
// size was refused with a message or that runEdit did not finish.
bool MainViewFrm::resizeTo(QSize size, const QString &undoCaption)
{
    // The limits are tested before the undo copy is taken, so a refusal leaves Undo as it was.
    switch (ModuleEdit::checkResize(size)) {
    case ModuleEdit::SizeCheck::TooSmall:
        forms::MsgBox(QStringLiteral("You may not make the current image any smaller..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return false;
    case ModuleEdit::SizeCheck::TooLarge:
        forms::MsgBox(QStringLiteral("You may not make the current image any larger..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return false;
    case ModuleEdit::SizeCheck::Fits:
        break;
    }
    // A caller may arrive with the hourglass showing, and runEdit would take that for a busy
    // program and do nothing.
    forms::setMousePointer(forms::vbDefault);
    return runEdit(undoCaption, [size](const QImage &picture) {
        return ModuleEdit::resizeImage(picture, size);
    });
}

// The factor is the signed change and not the scale: -0.25 belongs to 25% smaller and 0.5 to 50%
// larger. Width and height are worked out separately from the picture's present pixels, and
// resizeTo then decides whether the result is allowed. The selection is gone even if it refuses.
void MainViewFrm::resizeByPercent(double factor, const QString &undoCaption)
{
    if (forms::isBusy() || CurrentImageFile.isEmpty())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    EraseSelection();
    const QSize size = MainImage->pixelSize();
    const QSize resized(ModuleEdit::percentSide(size.width(), factor, twipsX()),
                        ModuleEdit::percentSide(size.height(), factor, twipsY()));
    // Reset before resizeTo, so that a refusal there shows its message and returns with the normal
    // pointer.
    forms::setMousePointer(forms::vbDefault);
    resizeTo(resized, undoCaption);
}

void MainViewFrm::mnu25Smaller_Click()
{
    resizeByPercent(-0.25, QStringLiteral("&Undo Resize 25% Smaller"));
}

void MainViewFrm::mnu25Larger_Click()
{
    resizeByPercent(0.25, QStringLiteral("&Undo Resize 25% Larger"));
}

void MainViewFrm::mnu50Smaller_Click()
{
    resizeByPercent(-0.5, QStringLiteral("&Undo Resize 50% Smaller"));
}

void MainViewFrm::mnu50Larger_Click()
{
    resizeByPercent(0.5, QStringLiteral("&Undo Resize 50% Larger"));
}

// --- Copy, crop and paste ---------------------------------------------------------------------

QRect MainViewFrm::selectedPiece(bool inside) const
{
    const Selection &s = m_selection;
    const QPoint anchor = pixelOf(s.SelAnchorX, s.SelAnchorY);
    const QPoint corner = pixelOf(s.SelCornerX, s.SelCornerY);
    return inside ? ModuleEdit::selectionInside(anchor, corner)
                  : ModuleEdit::selectionPiece(anchor, corner);
}

// Puts the selected piece on the clipboard, or the whole picture when nothing is selected. The
// picture, its file and Undo are not touched.
void MainViewFrm::mnuCopy_Click()
{
    if (forms::isBusy())
        return;
    forms::DoEvents();
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    rt::Clipboard::Clear();
    forms::DoEvents();
    QImage picture;
    if (m_selection.SelectionShown) {
        const QRect piece = selectedPiece(false);
        if (piece.isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("The selected area is too small, nothing to copy..."),
                          forms::vbOKOnly | forms::vbInformation, Title);
            return;
        }
        picture = ModuleEdit::cutPiece(MainImage->Image(), piece);
    } else {
        picture = MainImage->Image();
    }
    if (picture.isNull()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(withError(QStringLiteral("Unable to copy current image to the clipboard."),
                                rt::errorText(rt::errInvalidPicture)),
                      forms::vbOKOnly | forms::vbCritical, Title);
        return;
    }
    rt::Clipboard::SetData(picture);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuCrop_Click()
{
    if (forms::isBusy() && !CurrentImageFile.isEmpty())
        return;
    forms::DoEvents();
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Without a selection the rectangle is a default QRect, which counts as empty. One test below
    // therefore covers both no selection and one too small to hold a pixel.
    const QRect piece = m_selection.SelectionShown ? selectedPiece(false) : QRect();
    if (piece.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Nothing is selected, unable to crop image.") + CrLf2 +
                          QStringLiteral("While holding the shift key and the left mouse button, "
                                         "select the area that you would like to crop and then "
                                         "try again..."),
                      forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton,
                      QStringLiteral("Pictavo - [Crop Image]"), ModuleHelp::HelpFile, 1310);
        return;
    }
    // The outline lies outside the piece, so the piece is cut from the picture as shown.
    const QImage cut = ModuleEdit::cutPiece(MainImage->Image(), piece);
    if (cut.isNull()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Taken only after the cut has succeeded, and before the picture and the current name change.
    takeUndoCopy(QStringLiteral("&Undo Crop"));
    // Only the flag is cleared: the picture that carries the outline is replaced as a whole by the
    // next call.
    m_selection.SelectionShown = false;
    showEditedPicture(cut, false);
    nameEditedImage();
    writeEditedImage(QStringLiteral("Unable to write new image data to a temporary file."));
    forms::setMousePointer(forms::vbDefault);
}

// Works out the complete result before it changes the picture: into the selection when there is
// one, otherwise centred on the current picture. An empty clipboard or Cancel leaves the open
// image alone, while image data that cannot be fetched or combined closes it through the failure
// helper.
void MainViewFrm::mnuPaste_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const auto failed = [this](const QString &message, const QString &description) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(withError(message, description), forms::vbOKOnly | forms::vbCritical, Title);
        CurrentImageFile.clear();
        mnuClear_Click();
    };
    // Any one of the three formats is enough; the message appears only when all of them are
    // missing.
    if (!rt::Clipboard::GetFormat(rt::vbCFBitmap) && !rt::Clipboard::GetFormat(rt::vbCFMetafile) &&
        !rt::Clipboard::GetFormat(rt::vbCFDIB)) {
        forms::MsgBox(QStringLiteral("There is nothing to paste.") + CrLf2 +
                          QStringLiteral("No image data was found on the clipboard..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QImage pasted = rt::Clipboard::GetData();
    if (pasted.isNull()) {
        failed(QStringLiteral("Unable to get image from the clipboard."),
               rt::errorText(rt::errInvalidPicture));
        return;
    }
    QImage result;
    if (m_selection.SelectionShown) {
        // Asked before the undo copy is taken: Cancel leaves everything, Undo included, as it
        // was.
        DialogResult = forms::MsgBox(QStringLiteral("Stretch clipboard data to fit the selected "
                                                    "area?"),
                                     forms::vbYesNoCancel | forms::vbQuestion, Title);
        if (DialogResult == forms::vbCancel) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        // Read before EraseSelection, because the rectangle comes from m_selection. The erase in
        // turn comes before Image() is read, so the outline is not pasted into the result.
        const QRect inside = selectedPiece(true);
        EraseSelection();
        result =
            ModuleEdit::pasteInto(MainImage->Image(), pasted, inside,
                                  DialogResult == forms::vbYes ? ModuleEdit::PasteFit::Stretch
                                                               : ModuleEdit::PasteFit::Unstretched);
    } else {
        result = ModuleEdit::pasteCentred(MainImage->Image(), pasted);
    }
    if (result.isNull()) {
        failed(QStringLiteral("Unable to get image from the clipboard."),
               rt::errorText(rt::errOutOfMemory));
        return;
    }
    takeUndoCopy(QStringLiteral("&Undo Paste"));
    picFrame->setVisible(false);
    showEditedPicture(result, false);
    picFrame->setVisible(true);
    forms::DoEvents();
    nameEditedImage();
    writeEditedImage(QStringLiteral("Unable to write clipboard data to a temporary file."));
    forms::setMousePointer(forms::vbDefault);
}

// --- Desktop capture --------------------------------------------------------------------------

void MainViewFrm::mnuCaptureDesktop_Click()
{
    // A capture replaces the current picture, so unsaved work is asked about first, while the
    // window is still visible.
    if (!ConfirmDiscardUnsaved())
        return;
    const auto failed = [this](const QString &message) {
        setVisible(true);
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(message, forms::vbOKOnly | forms::vbCritical, Title);
        CurrentImageFile.clear();
        mnuClear_Click();
    };
    // The main window is hidden so that it does not cover the desktop in the capture. The event
    // rounds that follow give the hiding time to take effect before the screen is read.
    setVisible(false);
    forms::DoEvents();
    forms::DoEvents();
    forms::DoEvents();
    // The grabber is a replaceable callable. When none is set, a null image takes its place and
    // ends in the same failure message as a screen that cannot be read.
    const QImage screen = desktopGrabber ? desktopGrabber() : QImage();
    forms::DoEvents();
    setVisible(true);
    forms::DoEvents();
    if (screen.isNull()) {
        // The display gives no picture of the screen (a Wayland session without the portal, a
        // headless display).
        failed(QStringLiteral("Unable to capture desktop window..."));
        return;
    }
    EraseSelection();
    // RGB32 has no alpha channel, so the capture is kept as an opaque picture.
    MainImage->setPicture(screen.convertToFormat(QImage::Format_RGB32));
    Form_Resize();
    hsbPict->setValue(0);
    vsbPict->setValue(0);
    // Named before it is saved, as with the edits: the capture goes to Untitled.BMP and not over
    // the file that was open until now.
    nameEditedImage();
    const rt::Error saved = rt::SavePicture(MainImage->Image(), CurrentImageFile);
    if (saved.failed()) {
        failed(withError(QStringLiteral("Unable to write image of desktop to a temporary file."),
                         saved.description()));
        return;
    }
    UpdateFileInfoPanels();
    SetImageOpenState();
    forms::setMousePointer(forms::vbDefault);
}
