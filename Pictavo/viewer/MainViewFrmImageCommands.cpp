// The main window's image commands that work through a dialog of their own: the rotate and
// resize dialogs, export as JPEG and BMP, import of PCX and TGA files, and the wallpaper.

#include "MainViewFrm.h"

#include "ExportImageFrm.h"
#include "Forms.h"
#include "Help.h"
#include "ImageLibrary.h"
#include "MainModule.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeError.h"
#include "frmImageSize.h"
#include "frmImportImage.h"
#include "frmRotateImg.h"
#include "frmSetWallpaper.h"

#include <QScrollBar>

// Frames a dialog that edits the open picture: the busy pointer while things are made ready, the
// selection taken off, the topmost state dropped for the dialog and put back after it. The dialog
// comes in as a callable, so rotate and resize share one sequence. When the program is busy or no
// image is open, show is not called at all.
void MainViewFrm::openEditDialog(const std::function<void()> &show)
{
    using MainModule::CurrentImageFile;
    if (forms::isBusy() || CurrentImageFile.isEmpty())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The selection goes even when the dialog is cancelled.
    EraseSelection();
    SetNoTopmost();
    // The dialog's own edit tests the pointer as every edit does.
    forms::setMousePointer(forms::vbDefault);
    show();
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuArbitrary_Click()
{
    openEditDialog([] { forms::Form<frmRotateImg>::showModal(); });
}

void MainViewFrm::mnuEditImageSize_Click()
{
    openEditDialog([] { forms::Form<frmImageSize>::showModal(); });
}

void MainViewFrm::mnuExportJPG_Click()
{
    exportImage(true);
}

void MainViewFrm::mnuExportBMP_Click()
{
    exportImage(false);
}

// Sorts the cases by the file's ending before a dialog opens: JPEG export turns away .JPG files,
// icons and metafiles, BMP export of a .BMP becomes a plain copy, and what remains goes to the
// dialog of the chosen format.
void MainViewFrm::exportImage(bool jpeg)
{
    using namespace MainModule;
    if (forms::isBusy())
        return;
    // From here on each way out has to pass SetTopmost: refuse does it for the refused cases, the
    // copy branch and the normal end do it themselves. A new early return must keep the pairing.
    SetNoTopmost();
    const auto refuse = [this](const QString &message) {
        forms::MsgBox(message, forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
        SetTopmost();
    };
    if (CurrentImageFile.isEmpty()) {
        refuse(QStringLiteral("An image has not been opened yet, nothing to export..."));
        return;
    }
    // The last four characters in upper case, so that "photo.jpg" and "PHOTO.JPG" both give
    // ".JPG". Only the name decides; the file's content is not looked at.
    const QString ending = CurrentImageFile.right(4).toUpper();
    if (jpeg && ending == QStringLiteral(".JPG")) {
        refuse(QStringLiteral("The current image is already in the JPEG (.JPG) format, unable to "
                              "export file..."));
        return;
    }
    if (jpeg && ending == QStringLiteral(".ICO")) {
        refuse(QStringLiteral("Icon (.ICO) files can't be directly converted to JPEG (.JPG) "
                              "files.") +
               CrLf2 + QStringLiteral("Export the icon as a Bitmap (.BMP) and then try again..."));
        return;
    }
    if (jpeg && (ending == QStringLiteral(".WMF") || ending == QStringLiteral(".EMF"))) {
        refuse(QStringLiteral("Metafiles (.WMF and .EMF) can't be directly converted to JPEG "
                              "(.JPG) files.") +
               CrLf2 +
               QStringLiteral("Export the Metafile as a Bitmap (.BMP) and then try again..."));
        return;
    }
    // A bitmap needs no conversion to BMP, so the request goes to the command that saves a copy.
    if (!jpeg && ending == QStringLiteral(".BMP")) {
        mnuSaveCopy_Click();
        SetTopmost();
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    probeCurrentDrive();
    if (jpeg)
        forms::Form<ExportJpgFrm>::showModal();
    else
        forms::Form<ExportBmpFrm>::showModal();
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuImportPCX_Click()
{
    importImage(QStringLiteral("*.pcx"), QStringLiteral("Import PCX Image File"), 1140);
}

void MainViewFrm::mnuImportTGA_Click()
{
    importImage(QStringLiteral("*.tga"), QStringLiteral("Import TGA Image File"), 1130);
}

void MainViewFrm::importImage(const QString &pattern, const QString &caption, int helpContext)
{
    using namespace MainModule;
    if (!ConfirmDiscardUnsaved())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The dialog hands its choice back in this static field. It is emptied first, so that a dialog
    // left without a choice reads as empty and not as the file of an earlier import.
    frmImportImage::ImportFile.clear();
    frmImportImage &dialog = forms::Form<frmImportImage>::get();
    dialog.setPattern(pattern);
    dialog.setWindowTitle(caption);
    forms::setHelpContextId(dialog, helpContext);
    forms::Form<frmImportImage>::showModal();
    const QString file = frmImportImage::ImportFile;
    if (file.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    importImageFile(file);
}

// Loads the file through the image library, shows it and writes it out as the edited image, so
// that later commands work on a bitmap and not on the PCX or TGA file.
void MainViewFrm::importImageFile(const QString &file)
{
    using namespace MainModule;
    const auto failed = [this](const QString &message, const QString &description) {
        picFrame->setVisible(true);
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(message + CrLf2 + description + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, QStringLiteral("Pictavo"));
        CurrentImageFile.clear();
        mnuClear_Click();
    };
    // Hidden while the picture and the layout change. Both the failure helper and the normal path
    // have to show the frame again.
    picFrame->setVisible(false);
    forms::DoEvents();
    // A file the library cannot read is reported rather than shown as an empty picture.
    const win::HBITMAP bitmap = nviewlib::NViewLibLoad(file, 1);
    const QImage picture = platform::imagelibrary::bitmapImage(bitmap);
    // The library's bitmap is freed here whether or not the conversion worked, once the QImage has
    // been made from it.
    if (bitmap)
        platform::imagelibrary::deleteBitmap(bitmap);
    if (picture.isNull()) {
        failed(QStringLiteral("Unable to import selected file."),
               rt::errorText(rt::errInvalidPicture));
        return;
    }
    EraseSelection();
    MainImage->setPicture(picture.convertToFormat(QImage::Format_RGB32));
    forms::DoEvents();
    Form_Resize();
    hsbPict->setValue(0);
    vsbPict->setValue(0);
    picFrame->setVisible(true);
    forms::DoEvents();
    // Has to come before the save: it points CurrentImageFile at the Untitled.BMP path, which
    // SavePicture then writes. In the other order the save would go to the file that was open
    // before the import.
    nameEditedImage();
    const rt::Error saved = rt::SavePicture(MainImage->Image(), CurrentImageFile);
    if (saved.failed()) {
        failed(QStringLiteral("Unable to write imported image to a temporary file."),
               saved.description());
        return;
    }
    UpdateFileInfoPanels();
    SetImageOpenState();
    forms::setMousePointer(forms::vbDefault);
}

// Checks for an open image before the pointer or the window order is touched, so the early return
// has nothing to restore.
void MainViewFrm::mnuSetWallpaper_Click()
{
    if (MainModule::CurrentImageFile.isEmpty()) {
        forms::MsgBox(QStringLiteral("Unable to set wallpaper, open an image and then try "
                                     "again..."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    forms::Form<frmSetWallpaper>::showModal();
    SetTopmost();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}
