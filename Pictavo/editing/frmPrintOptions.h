#pragma once

// The Print Output Options dialog: whether printing shrinks a large picture to the page,
// enlarges a small one and centres it on the printable area, with the default printer's
// details (name, driver and port, paper and orientation) and the size at which the open image
// prints. OK keeps the three choices and writes them to the settings file; Cancel and Escape
// keep nothing; Setup shows the printer set-up dialog and the details again.

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace forms {
class CommonDialog;
}

class frmPrintOptions : public QDialog
{
    Q_OBJECT

public:
    frmPrintOptions();
    ~frmPrintOptions() override;

    static constexpr int HelpContextID = 1610;
    // F1's page in the print and printer set-up dialogs, here and in the main window's print
    // commands.
    static constexpr int PrinterHelpContext = 1620;

    // What the dialog shows of the default printer, with the Windows paper size code and the
    // print quality in dots per inch (below 1 for a quality named rather than measured).
    struct PrinterDetails
    {
        QString deviceName;
        QString driverName;
        QString port;
        int orientation = 1; // 1 portrait, 2 landscape
        int paperSize = 9;
        int printQuality = 600;
    };
    // The default printer, or nothing when the machine has no printer. Tests put their own in
    // place; an empty function asks the machine's print system.
    using PrinterSource = std::function<std::optional<PrinterDetails>()>;
    static void setPrinterSource(PrinterSource source);
    static std::optional<PrinterDetails> defaultPrinter();

    // The paper text of a Windows paper size code ("A4, 210 x 297 mm").
    static QString paperText(int paperSize);
    // The resolution text after the image size ("  (600 dpi)").
    static QString resolutionText(int printQuality);
    // "6.67 x 5. in." for an image 9600 by 7200 twips, followed by the resolution text.
    static QString imageSizeText(double widthInches, double heightInches,
                                 const QString &resolution);

    QLabel *lblPrinterName = nullptr;
    QLabel *lblOrientation = nullptr;
    QLabel *lblImageSize = nullptr;
    QCheckBox *CheckShrink = nullptr;
    QCheckBox *CheckEnlarge = nullptr;
    QCheckBox *CheckCenter = nullptr;
    QPushButton *CmdSetup = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdHelp = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdSetup_Click();
    void CmdHelp_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void ShowPrinterDetails();
};
