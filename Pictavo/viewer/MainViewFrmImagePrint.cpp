// The main window's Print submenu: Print Image, Printer Setup and Output Options.
//
// Printing goes through Qt's print support to the printer chosen in the print dialog (the
// desktop's printers), or to a PDF file, which every machine has: the dialogs name the file
// beside that printer, Printer Setup's choice first, else the picture's name. The picture
// prints at its screen size (15 twips to a pixel) or fitted to the printable area as the output
// options say.

#include "MainViewFrm.h"

#include "CommonDialog.h"
#include "Drives.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleEdit.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "Twips.h"
#include "WaitFrm.h"
#include "frmPrintOptions.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

using namespace MainModule;

const QString Title = QStringLiteral("Pictavo");

// A twip is 1/1440 of an inch, so 300 device pixels at 1200 to the inch give 360 twips. The
// resolution is a divisor and must not be zero.
int twips(int devicePixels, int resolution)
{
    return int(std::nearbyint(double(devicePixels) * 1440 / resolution));
}

// The inverse of twips(). An exact half goes to the even number under the default rounding mode:
// 15 twips at 1200 to the inch are 12.5 pixels and come out as 12.
int devicePixels(int twipsValue, int resolution)
{
    return int(std::nearbyint(double(twipsValue) * resolution / 1440));
}

// The PDF file a print of the picture proposes: the picture's name with .pdf, in the picture's
// folder, or in the current folder for the edited image, whose folder is not the user's.
QString proposedPdfName(const QString &picture)
{
    // Without a backslash lastIndexOf gives -1, so the name is the whole string and the folder
    // below is empty.
    QString name = picture.mid(picture.lastIndexOf(u'\\') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes, so a.b.jpg becomes a.b.pdf. A name whose only dot comes first
    // is kept whole.
    if (dot > 0)
        name.truncate(dot);
    QString folder = picture.left(picture.lastIndexOf(u'\\') + 1);
    if (CurrentImageUnsaved()) {
        folder = rt::CurDir();
        // A root folder may already end in a backslash, which must not be doubled.
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
    }
    return folder + name + QStringLiteral(".pdf");
}

} // namespace

void MainViewFrm::mnuPrinterSetup_Click()
{
    CommonDialog1->setFlags(forms::cdlPDPrintSetup);
    CommonDialog1->setHelpContext(frmPrintOptions::PrinterHelpContext);
    // With no picture open there is no name to propose, and the dialog's file name is left as it
    // was.
    if (!CurrentImageFile.isEmpty())
        CommonDialog1->setPrintFileName(proposedPdfName(CurrentImageFile));
    CommonDialog1->ShowPrinter();
}

void MainViewFrm::mnuPrintOptions_Click()
{
    // The check comes before the pointer is touched, so a refused call leaves the pointer as it
    // stands.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::Form<frmPrintOptions>::showModal();
    forms::setMousePointer(forms::vbDefault);
}

// The size is worked out in twips throughout, from the page's printable area and the picture,
// through the shrink, enlarge and centre options. Only the final target rectangle is turned into
// printer pixels. Each early return has to undo what has been set up by then, first the pointer
// and later the wait window too.
void MainViewFrm::mnuPrintImage_Click()
{
    // This copy is taken before any dialog or DoEvents runs, so what is checked here is also what
    // gets drawn.
    const QImage picture = MainImage->Image();
    // The toolbar's button can be pressed while no image is open.
    if (CurrentImageFile.isEmpty() || picture.isNull()) {
        forms::MsgBox(QStringLiteral("An image has not been opened yet, nothing to print..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    CommonDialog1->setFlags(forms::cdlPDNoSelection | forms::cdlPDHidePrintToFile);
    CommonDialog1->setHelpContext(frmPrintOptions::PrinterHelpContext);
    CommonDialog1->setCopies(1);
    CommonDialog1->setPrintFileName(proposedPdfName(CurrentImageFile));
    // Cancel is told apart from OK only as an error; the window's other dialogs keep theirs.
    const bool cancelError = CommonDialog1->CancelError();
    CommonDialog1->setCancelError(true);
    const int chosen = CommonDialog1->ShowPrinter();
    // Put back before the result is looked at, so that both outcomes leave the shared dialog as it
    // was.
    CommonDialog1->setCancelError(cancelError);
    if (chosen != 0) {
        forms::DoEvents();
        return;
    }
    const QString printerName = CommonDialog1->PrinterName();
    // A count of 0 or less still prints one copy.
    const int copies = std::max(1, CommonDialog1->Copies());

    QPrinter printer(QPrinter::HighResolution);
    QString port;
    if (printerName == forms::PdfPrinterName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(platform::toHost(CommonDialog1->PrintFileName()));
        // The port is used only in the failure message, so it keeps the path as the dialog gave
        // it.
        port = CommonDialog1->PrintFileName();
    } else {
        printer.setPrinterName(printerName);
        port = QStringLiteral("CUPS");
    }
    // Orientation swaps the page's width and height, so it must be set before the printable area
    // is read.
    printer.setPageOrientation(forms::printerChoice().orientation == forms::cdlLandscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    // The painter's origin is then the corner of the printable area, not of the paper, and the
    // offsets below count from there.
    printer.setFullPage(false);

    forms::DoEvents();
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();

    const int resolution = printer.resolution();
    const QRect paint = printer.pageLayout().paintRectPixels(resolution);
    const QSize printable(twips(paint.width(), resolution), twips(paint.height(), resolution));
    QSize printed(forms::twipsFromPixels(picture.width()),
                  forms::twipsFromPixels(picture.height()));

    // With the option on, no question is asked. Answering No keeps the full size, and what passes
    // the printable area is cut off.
    bool shrink = PrintShrinkFit;
    if (!shrink && (printable.height() < printed.height() || printable.width() < printed.width())) {
        const int answer =
            forms::MsgBox(QStringLiteral("The current image is larger than the "
                                         "printable area.") +
                              CrLf2 + QStringLiteral("Shrink image to fit the page?"),
                          forms::vbYesNoCancel | forms::vbQuestion, Title);
        if (answer == forms::vbCancel) {
            // The wait window is not up yet, so only the pointer needs restoring.
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        shrink = answer == forms::vbYes;
    }

    WaitFrm &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Preparing to print, please wait..."));
    wait.setWindowTitle(printerName);
    wait.show();
    forms::DoEvents();
    const auto finish = [] {
        forms::Form<WaitFrm>::unload();
        forms::DoEvents();
        forms::setMousePointer(forms::vbDefault);
    };

    if (PrintEnlargeFit) {
        bool tooSmall = false;
        printed = ModuleEdit::fitPrintEnlarge(printed, printable, forms::TwipsPerPixel, &tooSmall);
        // The message box opens only when tooSmall was set; OK carries on with the print.
        if (tooSmall &&
            forms::MsgBox(QStringLiteral("Sorry, images smaller than 32 pixels can't be enlarged "
                                         "to fit the entire printable area.") +
                              CrLf2 +
                              QStringLiteral("Image will be printed using the actual size..."),
                          forms::vbOKCancel | forms::vbInformation, Title) == forms::vbCancel) {
            finish();
            return;
        }
    }
    // This runs after the enlargement and so works on its result.
    if (shrink)
        printed = ModuleEdit::fitPrintShrink(printed, printable);
    forms::DoEvents();
    QPoint offset;
    // A printable width of 11520 and a printed width of 8640 give an offset of 1440 twips, one
    // inch. A picture larger than the area gets a negative offset and loses the same on both
    // sides.
    if (PrintCenterFit)
        offset = {int(std::nearbyint((printable.width() - printed.width()) / 2.0)),
                  int(std::nearbyint((printable.height() - printed.height()) / 2.0))};
    const QRect target(devicePixels(offset.x(), resolution), devicePixels(offset.y(), resolution),
                       devicePixels(printed.width(), resolution),
                       devicePixels(printed.height(), resolution));

    // Declared after the printer, so it is destroyed first; a painter must not outlive its device.
    QPainter painter;
    bool ok = painter.begin(&printer);
    // Copies are drawn as pages of a single job, and the first failure ends the loop.
    for (int n = 1; ok && n <= copies; ++n) {
        wait.lblMsg->setText(copies == 1
                                 ? QStringLiteral("Printing image, please wait...")
                                 : QStringLiteral("Printing copy %1, please wait...").arg(n));
        forms::DoEvents();
        painter.drawImage(target, picture);
        forms::DoEvents();
        // No page is started after the last copy, which would leave a blank sheet.
        if (n < copies)
            ok = printer.newPage();
    }
    // end() stands first in the condition so that it runs even after a failed page. A painter
    // whose begin() failed is not active and is skipped.
    if (painter.isActive())
        ok = painter.end() && ok;
    if (!ok || printer.printerState() == QPrinter::Error) {
        // The wait window goes before the message opens, so finish() is not used here.
        forms::Form<WaitFrm>::unload();
        forms::DoEvents();
        forms::MsgBox(QStringLiteral("An unexpected problem occurred while sending image data to "
                                     "the default printer:") +
                          CrLf2 + printerName + QStringLiteral(" on ") + port + CrLf2 +
                          QStringLiteral("Unable to communicate with default printer..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        forms::DoEvents();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    forms::DoEvents();
    finish();
}
