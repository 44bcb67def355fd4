/*
 * Shows which printer, paper and image size a printout would use, and edits the three fitting
 * options: shrink, enlarge and center. Printer facts come through defaultPrinter(), which asks a
 * replaceable source if one is set and otherwise queries the machine; paperText() and
 * resolutionText() turn its numbers into words. Form_Load fills the labels and copies the
 * program-wide flags into the check boxes. OK copies them back and writes them to the settings
 * file, while Cancel leaves both untouched. Setup opens the printer dialog and then reads the
 * printer details again.
 */
#include "frmPrintOptions.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "InfoDialogPictures.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleIOSettings.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFormat.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <map>

namespace {

using namespace MainModule;

// Holds the replaceable printer query. The static is created on first use and handed out by
// reference, so setPrinterSource() can assign to it; until then it is empty and defaultPrinter()
// falls back to machinePrinter().
frmPrintOptions::PrinterSource &printerSource()
{
    static frmPrintOptions::PrinterSource source;
    return source;
}

// The Windows paper size codes of Qt's page sizes.
int paperCode(QPageSize::PageSizeId id)
{
    // The numbers are the keys of the table in paperText(), so the two must agree: A4 becomes 9
    // here and "A4, 210 x 297 mm" there.
    static const std::map<QPageSize::PageSizeId, int> codes = {
        {QPageSize::Letter, 1},
        {QPageSize::Tabloid, 3},
        {QPageSize::Ledger, 4},
        {QPageSize::Legal, 5},
        {QPageSize::Statement, 6},
        {QPageSize::Executive, 7},
        {QPageSize::A3, 8},
        {QPageSize::A4, 9},
        {QPageSize::A5, 11},
        {QPageSize::JisB4, 12},
        {QPageSize::JisB5, 13},
        {QPageSize::Folio, 14},
        {QPageSize::Quarto, 15},
        {QPageSize::Imperial10x14, 16},
        {QPageSize::Note, 18},
        {QPageSize::Envelope9, 19},
        {QPageSize::Envelope10, 20},
        {QPageSize::Envelope11, 21},
        {QPageSize::Envelope12, 22},
        {QPageSize::Envelope14, 23},
        {QPageSize::EnvelopeDL, 27},
        {QPageSize::EnvelopeC5, 28},
        {QPageSize::EnvelopeC3, 29},
        {QPageSize::EnvelopeC4, 30},
        {QPageSize::EnvelopeC6, 31},
        {QPageSize::EnvelopeC65, 32},
        {QPageSize::EnvelopeB4, 33},
        {QPageSize::EnvelopeB5, 34},
        {QPageSize::EnvelopeB6, 35},
        {QPageSize::EnvelopeItalian, 36},
        {QPageSize::EnvelopeMonarch, 37},
        {QPageSize::EnvelopePersonal, 38},
        {QPageSize::FanFoldUS, 39},
        {QPageSize::FanFoldGerman, 40},
        {QPageSize::FanFoldGermanLegal, 41},
        {QPageSize::Custom, 256},
    };
    const auto found = codes.find(id);
    // An unlisted page size gives 0, which has no entry in paperText() and is shown as "Unknown
    // paper size."
    return found == codes.end() ? 0 : found->second;
}

// Collects the details of the printer in use. The name is looked for in three places, in order:
// the printer chosen in the program, the list's default, and the first printer listed. Nothing is
// returned only when there is neither a name nor a list entry.
std::optional<frmPrintOptions::PrinterDetails> machinePrinter()
{
    frmPrintOptions::PrinterDetails details;
    const forms::PrinterList list = forms::printers();
    QString name = forms::printerChoice().name;
    if (name.isEmpty())
        name = list.defaultName;
    if (name.isEmpty() && list.names.isEmpty())
        return std::nullopt;
    // The return above guarantees a non-empty list whenever the name is still empty, so first()
    // has an element to give.
    if (name.isEmpty())
        name = list.names.first();
    details.deviceName = name;
    // Orientation is 1 for portrait and 2 for landscape; anything other than cdlLandscape counts
    // as portrait. ShowPrinterDetails() relies on the 1.
    details.orientation = forms::printerChoice().orientation == forms::cdlLandscape ? 2 : 1;
    // The PDF printer is recognised by its name and answered with fixed texts, before the system
    // is asked about a printer of that name.
    if (name == forms::PdfPrinterName) {
        // The machine's own printer writes PDF files at the page size of the user's locale.
        details.driverName = QStringLiteral("PDF");
        details.port = QStringLiteral("FILE:");
        details.paperSize = paperCode(QPrinter().pageLayout().pageSize().id());
        // Any value above 600 appears as "600+ dpi" in resolutionText(), so this one is never
        // shown as a number.
        details.printQuality = 1200;
        return details;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // Model and location may be empty, also when the system does not know the name; "CUPS" then
    // fills the gap so the printer line has no holes.
    details.driverName =
        info.makeAndModel().isEmpty() ? QStringLiteral("CUPS") : info.makeAndModel();
    details.port = info.location().isEmpty() ? QStringLiteral("CUPS") : info.location();
    details.paperSize = paperCode(info.defaultPageSize().id());
    // This printer object exists only to be asked for its resolution; nothing is printed with it.
    QPrinter printer(info, QPrinter::HighResolution);
    details.printQuality = printer.resolution();
    return details;
}

} // namespace

void frmPrintOptions::setPrinterSource(PrinterSource source)
{
    printerSource() = std::move(source);
}

std::optional<frmPrintOptions::PrinterDetails> frmPrintOptions::defaultPrinter()
{
    // The query runs anew on each call and nothing is cached, which is what lets the details
    // change after the setup dialog.
    return printerSource() ? printerSource()() : machinePrinter();
}

QString frmPrintOptions::paperText(int paperSize)
{
    // Covers more codes than paperCode() produces: 2, 10, 17 and 24 to 26 can only come from a
    // source set through setPrinterSource().
    static const std::map<int, const char *> texts = {
        {1, "Letter, 8 1/2 x 11 in."},
        {2, "Letter Small, 8 1/2 x 11 in."},
        {3, "Tabloid, 11 x 17 in."},
        {4, "Ledger, 17 x 11 in."},
        {5, "Legal, 8 1/2 x 14 in."},
        {6, "Statement, 5 1/2 x 8 1/2 in."},
        {7, "Executive, 7 1/2 x 10 1/2 in."},
        {8, "A3, 297 x 420 mm"},
        {9, "A4, 210 x 297 mm"},
        {10, "Small, 210 x 297 mm"},
        {11, "A5, 148 x 210 mm"},
        {12, "B4, 250 x 354 mm"},
        {13, "B5, 182 x 257 mm"},
        {14, "Folio, 8 1/2 x 13 in."},
        {15, "Quarto, 215 x 275 mm"},
        {16, "10 x 14 in."},
        {17, "11 x 17 in."},
        {18, "Note, 8 1/2 x 11 in."},
        {19, "Envelope #9, 3 7/8 x 8 7/8 in."},
        {20, "Envelope #10, 4 1/8 x 9 1/2 in."},
        {21, "Envelope #11, 4 1/2 x 10 3/8 in."},
        {22, "Envelope #12, 4 1/2 x 11 in."},
        {23, "Envelope #14, 5 x 11 1/2 in."},
        {24, "C size sheet"},
        {25, "D size sheet"},
        {26, "E size sheet"},
        {27, "Envelope DL, 110 x 220 mm"},
        {28, "Envelope C5, 162 x 229 mm"},
        {29, "Envelope C3, 324 x 458 mm"},
        {30, "Envelope C4, 229 x 324 mm"},
        {31, "Envelope C6, 114 x 162 mm"},
        {32, "Envelope C65, 114 x 229 mm"},
        {33, "Envelope B4, 250 x 353 mm"},
        {34, "Envelope B5, 176 x 250 mm"},
        {35, "Envelope B6, 176 x 125 mm"},
        {36, "Envelope, 110 x 230 mm"},
        {37, "Envelope Monarch, 3 7/8 x 7 1/2 in."},
        {38, "Envelope, 3 5/8 x 6 1/2 in."},
        {39, "U.S. Standard Fanfold, 14 7/8 x 11 in."},
        {40, "German Standard Fanfold, 8 1/2 x 12 in."},
        {41, "German Legal Fanfold, 8 1/2 x 13 in."},
        {256, "User-defined"},
    };
    const auto found = texts.find(paperSize);
    return found == texts.end() ? QStringLiteral("Unknown paper size.")
                                : QString::fromLatin1(found->second);
}

QString frmPrintOptions::resolutionText(int printQuality)
{
    // Exactly 600 is still shown as "(600 dpi)"; 601 becomes "(600+ dpi)". Zero and negative
    // values are reported as unknown. The two leading spaces set the text off from the size it is
    // appended to.
    if (printQuality > 600)
        return QStringLiteral("  (600+ dpi)");
    if (printQuality < 1)
        return QStringLiteral("  (Unknown dpi)");
    return QStringLiteral("  (") + QString::number(printQuality) + QStringLiteral(" dpi)");
}

QString frmPrintOptions::imageSizeText(double widthInches, double heightInches,
                                       const QString &resolution)
{
    // The pattern allows at most two decimals. The resolution text is added as it comes and may be
    // empty.
    const QString pattern = QStringLiteral("###,###.##");
    return rt::Format(widthInches, pattern) + QStringLiteral(" x ") +
           rt::Format(heightInches, pattern) + QStringLiteral(" in.") + resolution;
}

frmPrintOptions::frmPrintOptions()
{
    setObjectName(QStringLiteral("frmPrintOptions"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Print Output Options"));
    setFixedSize(forms::pixelsFromTwips(6360), forms::pixelsFromTwips(4500));
    forms::setHelpContextId(*this, HelpContextID);

    auto *details = new QGroupBox(QStringLiteral("Printer Details:"), this);
    forms::moveInTwips(*details, 120, 60, 6120, 1860);
    // Makes the bold captions of the left column: they start at 120 and are 1500 twips wide,
    // ending at 1620, just short of the values at 1680. They get no object name, as no code needs
    // to find them.
    const auto caption = [](QWidget &parent, const char *text, int top) {
        QLabel *label =
            forms::label(parent, nullptr, QString::fromLatin1(text), {120, top, 1500, 255});
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    };
    caption(*details, "Default Printer:", 300);
    lblPrinterName = forms::label(*details, "lblPrinterName", QString(), {1680, 300, 4320, 495});
    lblPrinterName->setWordWrap(true);
    caption(*details, "Paper Size:", 900);
    lblOrientation = forms::label(*details, "lblOrientation", QString(), {1680, 900, 4320, 255});
    caption(*details, "Image Size:", 1320);
    lblImageSize = forms::label(*details, "lblImageSize", QString(), {1680, 1320, 4320, 255});

    auto *output = new QGroupBox(QStringLiteral("Output Options:"), this);
    forms::moveInTwips(*output, 120, 2040, 6120, 1380);
    CheckShrink = forms::checkBox(*output, "CheckShrink",
                                  QStringLiteral("S&hrink image, if too large for current page "
                                                 "size."),
                                  {240, 300, 5760, 285});
    CheckEnlarge = forms::checkBox(*output, "CheckEnlarge",
                                   QStringLiteral("En&large image, if smaller than current page "
                                                  "size."),
                                   {240, 630, 5760, 285});
    CheckCenter = forms::checkBox(*output, "CheckCenter",
                                  QStringLiteral("&Print image in center of printable area."),
                                  {240, 960, 5760, 285});

    // Created without a text; Form_Load passes it to InfoDialogPictures::helpButton.
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 3720, 1200, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdSetup = forms::button(*this, "CmdSetup", QStringLiteral("&Setup"), {1440, 3720, 1380, 420},
                             QStringLiteral("Click here to show the printer setup dialog."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {3480, 3720, 1320, 420},
                          QStringLiteral("Save changes to print output options."));
    CmdOK->setDefault(true);
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4920, 3720, 1320, 420},
                      QStringLiteral("Don't save changes to print output options."));
    CommonDialog1 = new forms::CommonDialog(this);

    connect(CmdOK, &QPushButton::clicked, this, &frmPrintOptions::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmPrintOptions::CmdCancel_Click);
    connect(CmdSetup, &QPushButton::clicked, this, &frmPrintOptions::CmdSetup_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmPrintOptions::CmdHelp_Click);

    // Comes after all the controls exist, because it writes to the labels and check boxes straight
    // away.
    Form_Load();
}

frmPrintOptions::~frmPrintOptions() = default;

void frmPrintOptions::Form_Load()
{
    InfoDialogPictures::helpButton(*CmdHelp);
    setWindowIcon(ResPictures::windowIcon(101));
    ShowPrinterDetails();
    // The boxes are only a working copy of the flags; a click changes nothing outside the dialog
    // until OK.
    CheckEnlarge->setChecked(PrintEnlargeFit);
    CheckShrink->setChecked(PrintShrinkFit);
    CheckCenter->setChecked(PrintCenterFit);
    forms::setMousePointer(forms::vbDefault);
}

// Fills the three value labels, both when the dialog opens and after each printer setup. The
// printer and the image are handled separately, so the image size is still shown when no printer
// is installed.
void frmPrintOptions::ShowPrinterDetails()
{
    const std::optional<PrinterDetails> printer = defaultPrinter();
    if (!printer) {
        lblPrinterName->setText(QStringLiteral("No printers are installed..."));
    } else {
        lblPrinterName->setText(printer->deviceName + QStringLiteral("  (") + printer->driverName +
                                QStringLiteral(") on ") + printer->port);
        lblOrientation->setText(paperText(printer->paperSize) +
                                (printer->orientation == 1 ? QStringLiteral("  (Portrait)")
                                                           : QStringLiteral("  (Landscape)")));
    }
    // The image size needs an open file as well as a main window; without the file a message takes
    // its place.
    if (CurrentImageFile.isEmpty()) {
        lblImageSize->setText(QStringLiteral("An image file is currently not open."));
        return;
    }
    MainViewFrm *main = MainViewFrm::current();
    if (!main)
        return;
    // Without a printer there is no resolution to report, and the image size stands alone.
    const QString resolution = printer ? resolutionText(printer->printQuality) : QString();
    forms::PictureBox &image = *main->MainImage;
    // The size is read by switching the main window's own picture box to inches for a moment. Its
    // earlier scale mode must be put back, or other code that measures in that box would find
    // inches in place of its own unit.
    const int scale = image.ScaleMode();
    image.setScaleMode(forms::vbInches);
    const float width = float(image.ScaleWidth());
    const float height = float(image.ScaleHeight());
    image.setScaleMode(scale);
    lblImageSize->setText(imageSizeText(width, height, resolution));
}

void frmPrintOptions::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The flags are assigned before anything is written, since the iniFlag() calls below read them
    // and not the check boxes.
    PrintEnlargeFit = CheckEnlarge->isChecked();
    PrintShrinkFit = CheckShrink->isChecked();
    PrintCenterFit = CheckCenter->isChecked();
    // The settings are loaded first and saved last, with the same path, so the three values are
    // set on top of what the file already holds.
    ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
    const QString section = QStringLiteral("Viewer");
    ModuleINI::SetIniValue(section, QStringLiteral("PrintEnlargeFit"),
                           ModuleIO::iniFlag(PrintEnlargeFit));
    ModuleINI::SetIniValue(section, QStringLiteral("PrintShrinkFit"),
                           ModuleIO::iniFlag(PrintShrinkFit));
    ModuleINI::SetIniValue(section, QStringLiteral("PrintCenterFit"),
                           ModuleIO::iniFlag(PrintCenterFit));
    ModuleINI::SaveIniFile(ModuleIO::settingsFilePath());
    forms::unload(*this);
}

void frmPrintOptions::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmPrintOptions::reject()
{
    // Leaving with Escape goes through the Cancel handler and so keeps the stored options.
    CmdCancel_Click();
}

void frmPrintOptions::CmdSetup_Click()
{
    CommonDialog1->setFlags(forms::cdlPDPrintSetup);
    CommonDialog1->setHelpContext(PrinterHelpContext);
    CommonDialog1->ShowPrinter();
    // The details are read again however the setup dialog ended; after a cancelled setup this
    // repeats the query.
    ShowPrinterDetails();
}

void frmPrintOptions::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmPrintOptions::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Accepting directly bypasses QDialog::closeEvent, which would call reject() and through it
    // unload the dialog a second time.
    event->accept();
}
