#pragma once

// The common dialog control: the system's file open and save, colour, font and printer
// dialogs behind one object that a window keeps (`CommonDialog1`), with the control's
// properties, flags and results.
//
// Each Show... call returns what the control would raise: 0 when the user confirmed, cdlCancel
// when he cancelled and CancelError is on, or another cdl... error (cdlNoFonts when no font
// kind is asked for, cdlNoDefaultPrn when there is no printer). With CancelError off a Cancel
// returns 0 and leaves the properties as they were, as the control leaves them. Cancel is thus
// a result the caller reads; nothing is thrown.
//
// The dialogs are Qt's own (not the desktop's native ones, so that they work without a
// display); paths in and out are Windows paths, converted at this boundary. Around each
// dialog the main window gives up its always-on-top state (Modal.h). In tests a DialogDriver
// answers them (chooseFile, chooseColor, chooseFont, choosePrinter, answer, closeWindow, or a
// worker on the real dialog) and nothing is shown.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace forms {

struct CommonDialogReply;
struct ShownWindow;

// Errors the control raises.
enum CommonDialogError : int {
    cdlCancel = 32755,
    cdlHelp = 32751,
    cdlNoFonts = 24574,
    cdlInvalidFileName = 20477,
    cdlBufferTooSmall = 20476,
    cdlPrinterNotFound = 28660,
    cdlNoDefaultPrn = 28663,
    cdlInvalidPropertyValue = 380,
};

// Colour dialog flags.
enum ColorConstants : long {
    cdlCCRGBInit = 0x1,
    cdlCCFullOpen = 0x2,
    cdlCCPreventFullOpen = 0x4,
    cdlCCHelpButton = 0x8,
};

// Font dialog flags.
enum FontsConstants : long {
    cdlCFScreenFonts = 0x1,
    cdlCFPrinterFonts = 0x2,
    cdlCFBoth = 0x3,
    cdlCFHelpButton = 0x4,
    cdlCFEffects = 0x100,
    cdlCFApply = 0x200,
    cdlCFANSIOnly = 0x400,
    cdlCFNoVectorFonts = 0x800,
    cdlCFNoSimulations = 0x1000,
    cdlCFLimitSize = 0x2000,
    cdlCFFixedPitchOnly = 0x4000,
    cdlCFWYSIWYG = 0x8000,
    cdlCFForceFontExist = 0x10000,
    cdlCFScalableOnly = 0x20000,
    cdlCFTTOnly = 0x40000,
    cdlCFNoFaceSel = 0x80000,
    cdlCFNoStyleSel = 0x100000,
    cdlCFNoSizeSel = 0x200000,
};

// File dialog flags.
enum FileOpenConstants : long {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNHelpButton = 0x10,
    cdlOFNNoValidate = 0x100,
    cdlOFNAllowMultiselect = 0x200,
    cdlOFNExtensionDifferent = 0x400,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNCreatePrompt = 0x2000,
    cdlOFNShareAware = 0x4000,
    cdlOFNNoReadOnlyReturn = 0x8000,
    cdlOFNNoLongNames = 0x40000,
    cdlOFNExplorer = 0x80000,
    cdlOFNNoDereferenceLinks = 0x100000,
    cdlOFNLongNames = 0x200000,
};

// Printer dialog flags.
enum PrinterConstants : long {
    cdlPDAllPages = 0x0,
    cdlPDSelection = 0x1,
    cdlPDPageNums = 0x2,
    cdlPDNoSelection = 0x4,
    cdlPDNoPageNums = 0x8,
    cdlPDCollate = 0x10,
    cdlPDPrintToFile = 0x20,
    cdlPDPrintSetup = 0x40,
    cdlPDNoWarning = 0x80,
    cdlPDReturnDC = 0x100,
    cdlPDReturnIC = 0x200,
    cdlPDReturnDefault = 0x400,
    cdlPDHelpButton = 0x800,
    cdlPDUseDevModeCopies = 0x40000,
    cdlPDDisablePrintToFile = 0x80000,
    cdlPDHidePrintToFile = 0x100000,
};

// Page orientation of the printer dialog.
enum PrinterOrientation : int { cdlPortrait = 1, cdlLandscape = 2 };

// HelpCommand values that open a topic by its context number.
enum HelpCommandConstants : int { cdlHelpContext = 1, cdlHelpContextPopup = 8 };

// The printers of the machine and the one printing goes to by default.
struct PrinterList
{
    QStringList names;
    QString defaultName;
};

// Where the printer dialog finds the printers: Qt's print support when it is built in, else
// none. Tests put their own list in place; an empty function restores the machine's.
using PrinterSource = std::function<PrinterList()>;
// The printer that writes a PDF file, which the machine's printers always include (the
// default where the machine has none). The printer dialogs always offer it by this name,
// with the name of the file it writes.
inline const QString PdfPrinterName = QStringLiteral("Print to PDF File");
void setPrinterSource(PrinterSource source);
PrinterList printers();

// The printer that a printer dialog chose for the program (empty while none was chosen: the
// machine's default), with the orientation and copies chosen there. Printing goes to it.
struct PrinterChoice
{
    QString name;
    int orientation = cdlPortrait;
    int copies = 1;
    QString fileName; // the file the PDF printer writes (a Windows path), once one was chosen
};
const PrinterChoice &printerChoice();

// Puts the printer source and the program's printer choice back to their start values.
void resetCommonDialogs();

class CommonDialog : public QObject
{
    Q_OBJECT

public:
    // A window that owns the control is the parent of its dialogs.
    explicit CommonDialog(QObject *parent = nullptr);

    int ShowOpen();
    int ShowSave();
    int ShowColor();
    int ShowFont();
    int ShowPrinter();
    // Opens the help file's topic HelpContext (for the context commands).
    int ShowHelp();
    // The control's Action property: 1 open, 2 save, 3 colour, 4 font, 5 printer, 6 help;
    // any other value gives cdlInvalidPropertyValue.
    int setAction(int action);

    // --- Common -----------------------------------------------------------------------------

    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString &title) { m_dialogTitle = title; }
    long Flags() const { return m_flags; }
    void setFlags(long flags) { m_flags = flags; }
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool on) { m_cancelError = on; }
    // The Help button of a dialog opens topic HelpContext of HelpFile (the program's help file
    // when empty) with HelpCommand cdlHelpContext.
    QString HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString &file) { m_helpFile = file; }
    int HelpContext() const { return m_helpContext; }
    void setHelpContext(int helpContext) { m_helpContext = helpContext; }
    int HelpCommand() const { return m_helpCommand; }
    void setHelpCommand(int command) { m_helpCommand = command; }

    // --- Colour (and the font colour with cdlCFEffects) -------------------------------------

    long Color() const { return m_color; }
    void setColor(long rgb) { m_color = rgb; }

    // --- Files ------------------------------------------------------------------------------

    // The full Windows path chosen; with cdlOFNAllowMultiselect and several files, the folder
    // and the names, each ended by a NUL except the last. Given beforehand, its folder is where
    // the dialog opens and its name the proposed name.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &windowsPath) { m_fileName = windowsPath; }
    // The name part of the file chosen.
    QString FileTitle() const { return m_fileTitle; }
    // Pairs of description and patterns: "Text Files|*.txt|All Files|*.*"; patterns of one
    // entry are separated by semicolons and match without regard to case.
    QString Filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    // The entry of the filter shown first (from 1), and after OK the one in use.
    int FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString &windowsFolder) { m_initDir = windowsFolder; }
    // Added to a name typed without an extension (without its dot: "pxs").
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString &extension) { m_defaultExt = extension; }
    // The longest FileName the caller takes; a longer result gives cdlBufferTooSmall.
    int MaxFileSize() const { return m_maxFileSize; }
    void setMaxFileSize(int size) { m_maxFileSize = size; }

    // --- Font -------------------------------------------------------------------------------

    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on) { m_fontItalic = on; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool on) { m_fontUnderline = on; }
    bool FontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool on) { m_fontStrikethru = on; }
    // The smallest and largest size offered with cdlCFLimitSize.
    int Min() const { return m_min; }
    void setMin(int points) { m_min = points; }
    int Max() const { return m_max; }
    void setMax(int points) { m_max = points; }

    // --- Printer ----------------------------------------------------------------------------

    int Copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }
    int FromPage() const { return m_fromPage; }
    void setFromPage(int page) { m_fromPage = page; }
    int ToPage() const { return m_toPage; }
    void setToPage(int page) { m_toPage = page; }
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }
    // With PrinterDefault (the start value) the printer chosen becomes the program's printer.
    bool PrinterDefault() const { return m_printerDefault; }
    void setPrinterDefault(bool on) { m_printerDefault = on; }
    // The printer chosen in the last printer dialog.
    QString PrinterName() const { return m_printerName; }
    // The file the PDF printer writes, a Windows path. Given beforehand, it is the name the
    // dialog proposes where the program has not chosen one yet; after the dialog, the one
    // chosen there.
    QString PrintFileName() const { return m_printFileName; }
    void setPrintFileName(const QString &windowsPath) { m_printFileName = windowsPath; }

private:
    QWidget *dialogParent() const;
    int cancelled() const;
    // What the driver records of a dialog of this kind.
    ShownWindow describe(const QString &kind, const QString &standardTitle, bool helpButton) const;
    // Shows the dialog that `make` builds (or lets the test driver answer it) and returns
    // how it ended.
    CommonDialogReply run(const ShownWindow &shown,
                          const std::function<std::unique_ptr<QDialog>()> &make) const;
    static bool accepted(const CommonDialogReply &reply);
    void prepare(QDialog &dialog, bool helpButton) const;
    int showFileDialog(bool save);

    QString m_dialogTitle;
    long m_flags = 0;
    bool m_cancelError = false;
    QString m_helpFile;
    int m_helpContext = 0;
    int m_helpCommand = 0;
    long m_color = 0;
    QString m_fileName;
    QString m_fileTitle;
    QString m_filter;
    int m_filterIndex = 0;
    QString m_initDir;
    QString m_defaultExt;
    int m_maxFileSize = 260;
    QString m_fontName;
    double m_fontSize = 8;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    bool m_fontStrikethru = false;
    int m_min = 0;
    int m_max = 0;
    int m_copies = 1;
    int m_fromPage = 0;
    int m_toPage = 0;
    int m_orientation = cdlPortrait;
    bool m_printerDefault = true;
    QString m_printerName;
    QString m_printFileName;
};

} // namespace forms
