/*
 * Checks the print options dialog against a printer that the test itself supplies. The fixture
 * fixes the locale and installs a printer source that reads m_printer when called, so a test sets
 * or empties that member before it gets the form and then reads the labels. The text helpers are
 * tested on their own, without a form. The last test follows the three check boxes through OK into
 * MainModule and on to the INI file.
 */
#include "MainWindowTest.h"

#include "Forms.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "PictureBox.h"
#include "Runtime.h"
#include "frmPrintOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

class frmPrintOptionsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The expected sizes hold a decimal point and a thousands comma, as in "1,500.", so the
        // locale is fixed before a number is formatted.
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        frmPrintOptions::PrinterDetails printer;
        printer.deviceName = QStringLiteral("Office");
        printer.driverName = QStringLiteral("LaserJet");
        printer.port = QStringLiteral("LPT1:");
        printer.paperSize = 9;
        printer.printQuality = 600;
        m_printer = printer;
        // The lambda looks at m_printer when it is called, not now, so a later reset() reaches the
        // next form that loads.
        frmPrintOptions::setPrinterSource([this] { return m_printer; });
    }
    void TearDown() override
    {
        // The installed source captures this fixture; it has to go before the fixture does, or it
        // would point at a destroyed object.
        frmPrintOptions::setPrinterSource({});
        MainWindowTest::TearDown();
    }

    // An empty optional means that no printer is installed.
    std::optional<frmPrintOptions::PrinterDetails> m_printer;
};

TEST_F(frmPrintOptionsTest, PaperAndResolutionTexts)
{
    const QList<std::pair<int, QString>> papers = {{1, "Letter, 8 1/2 x 11 in."},
                                                   {28, "Envelope C5, 162 x 229 mm"},
                                                   {29, "Envelope C3, 324 x 458 mm"},
                                                   {30, "Envelope C4, 229 x 324 mm"},
                                                   {256, "User-defined"},
                                                   {42, "Unknown paper size."},
                                                   {0, "Unknown paper size."}};
    for (const auto &[code, text] : papers)
        EXPECT_EQ(frmPrintOptions::paperText(code), text) << code;
    // 601 shows as "600+", while zero and negative values both give "Unknown" instead of a number.
    const QList<std::pair<int, QString>> qualities = {{600, "  (600 dpi)"},
                                                      {601, "  (600+ dpi)"},
                                                      {0, "  (Unknown dpi)"},
                                                      {-4, "  (Unknown dpi)"},
                                                      {300, "  (300 dpi)"}};
    for (const auto &[quality, text] : qualities)
        EXPECT_EQ(frmPrintOptions::resolutionText(quality), text) << quality;
    // 9600 / 1440 is 6.666..., rounded to 6.67; 7200 / 1440 is exactly 5 and keeps its bare point,
    // "5.".
    EXPECT_EQ(frmPrintOptions::imageSizeText(9600.0 / 1440, 7200.0 / 1440, QString()),
              QStringLiteral("6.67 x 5. in."));
    EXPECT_EQ(frmPrintOptions::imageSizeText(0.5, 1500.0, QString()),
              QStringLiteral(".5 x 1,500. in."));
}

TEST_F(frmPrintOptionsTest, ThePrinterAndTheImageSize)
{
    frmPrintOptions *d = &forms::Form<frmPrintOptions>::get();
    EXPECT_EQ(d->lblPrinterName->text(), QStringLiteral("Office  (LaserJet) on LPT1:"));
    EXPECT_EQ(d->lblOrientation->text(), QStringLiteral("A4, 210 x 297 mm  (Portrait)"));
    EXPECT_EQ(d->lblImageSize->text(), QStringLiteral("An image file is currently not open."));
    // Unloading makes the next get() load the form afresh, with the picture and the missing
    // printer set below.
    forms::Form<frmPrintOptions>::unload();

    MainViewFrm &w = window();
    MainModule::CurrentImageFile = picture(QStringLiteral("wide.bmp"), 144, 48);
    w.MainImage->resize(144, 48);
    m_printer.reset();
    d = &forms::Form<frmPrintOptions>::get();
    EXPECT_EQ(d->lblPrinterName->text(), QStringLiteral("No printers are installed..."));
    EXPECT_EQ(d->lblOrientation->text(), QString());
    EXPECT_TRUE(d->lblImageSize->text().endsWith(QStringLiteral(" in.")))
        << d->lblImageSize->text().toStdString();
}

TEST_F(frmPrintOptionsTest, OkWritesAllThreeKeysAndCancelNone)
{
    frmPrintOptions &d = forms::Form<frmPrintOptions>::get();
    d.CmdCancel->click();
    // Cancel is tried first, while nothing has been written yet, so an empty read shows that it
    // saved nothing.
    EXPECT_TRUE(readFile(hostApp() + QStringLiteral("/PICTAVO.INI")).isEmpty());

    frmPrintOptions &again = forms::Form<frmPrintOptions>::get();
    again.CheckShrink->setChecked(true);
    again.CheckEnlarge->setChecked(true);
    again.CheckCenter->setChecked(true);
    again.CmdOK->click();
    EXPECT_TRUE(MainModule::PrintShrinkFit && MainModule::PrintEnlargeFit &&
                MainModule::PrintCenterFit);
    // The values are read back from the file, so the check covers what reached the disk as well as
    // the variables.
    ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
    for (const char *key : {"PrintEnlargeFit", "PrintShrinkFit", "PrintCenterFit"})
        EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QString::fromLatin1(key)),
                  QStringLiteral("True"))
            << key;
    ModuleINI::ClearIniCache();
}
