/*
 * Shows the standard colour, font and printer dialogs and keeps what the user chose in the
 * object's members. Each of these methods describes its dialog, gives run() a function that builds
 * it, and reads the reply: either a dialog that was worked, or values supplied through
 * DriverHooks. The members are written after the reply has been accepted and checked, so a
 * cancelled or refused dialog leaves them as they were. Results are error codes, with 0 for
 * success. The printer source and the remembered printer choice are shared by all CommonDialog
 * objects.
 */
#include "CommonDialog.h"

#include "DialogDriver.h"
#include "DriverHooks.h"
#include "Drives.h"
#include "Help.h"
#include "Modal.h"
#include "MsgBox.h"
#include "PictureBoxGdi.h"
#include "ThemeIcon.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPushButton>

#ifdef PICTAVO_HAVE_PRINTSUPPORT
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#endif

#include <cmath>

namespace forms {

namespace {

// Replaces the machine's printers in printers() while it is set.
PrinterSource printerSource;
// The last printer taken by a dialog with m_printerDefault set; startPrinter and the PDF file name
// of the next dialog begin from it.
PrinterChoice choice;

// Without print support the list stays empty, and ShowPrinter then reports that no printers are
// installed.
PrinterList machinePrinters()
{
    PrinterList list;
#ifdef PICTAVO_HAVE_PRINTSUPPORT
    list.names = QPrinterInfo::availablePrinterNames();
    list.defaultName = QPrinterInfo::defaultPrinterName();
    // Printing to a PDF file: always there, so that a machine without printers still prints.
    list.names.append(PdfPrinterName);
    if (list.defaultName.isEmpty())
        list.defaultName = PdfPrinterName;
#endif
    return list;
}

// The printer a printer dialog starts with: the one the program chose before while it is
// still there, else the machine's default, else the first.
QString startPrinter(const PrinterList &list)
{
    // The candidates are the outer loop, so the remembered printer wins over the default wherever
    // the two stand in the list. An empty candidate is skipped, as when nothing has been chosen
    // yet.
    for (const QString &candidate : {choice.name, list.defaultName})
        for (const QString &name : list.names)
            if (!candidate.isEmpty() && name.compare(candidate, Qt::CaseInsensitive) == 0)
                return name;
    return list.names.value(0);
}

// Returns the list's own spelling, not the wanted one, so a later exact comparison with
// PdfPrinterName holds whatever case was asked for. A printer that is not listed gives an empty
// string.
QString knownPrinter(const PrinterList &list, const QString &wanted)
{
    for (const QString &name : list.names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

bool fontExists(const QString &family)
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&](const QString &known) {
        return known.compare(family, Qt::CaseInsensitive) == 0;
    });
}

#ifdef PICTAVO_HAVE_PRINTSUPPORT
// A print dialog that owns the printer it sets up, so the choice can be read after it closed.
// The printer is set up before the dialog reads it: the dialog takes its printer and file
// name from it as it is built.
struct OwnedPrinter
{
    // The member's initialiser runs before this body, so the printer exists when setup receives
    // it.
    explicit OwnedPrinter(const std::function<void(QPrinter &)> &setup) { setup(*ownedPrinter); }
    std::unique_ptr<QPrinter> ownedPrinter = std::make_unique<QPrinter>();
};

// OwnedPrinter has to stay the first base: bases are built in order, so the printer is ready when
// QPrintDialog takes its pointer, and it is destroyed after the dialog that uses it.
class OwnedPrintDialog : private OwnedPrinter, public QPrintDialog
{
public:
    OwnedPrintDialog(QWidget *parent, const std::function<void(QPrinter &)> &setup)
        : OwnedPrinter(setup), QPrintDialog(ownedPrinter.get(), parent)
    {}
    QPrinter &chosen() { return *ownedPrinter; }
};

// Qt's print dialog lists the PDF printer last, under a name of its own: it is given the
// program's name for it once the dialog has filled its list.
class PdfPrinterNaming : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Looked up through Qt's own translation, so the entry is also found when the dialog
            // is shown in another language.
            const QString qtName =
                QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
            for (QComboBox *list : watched->findChildren<QComboBox *>(QStringLiteral("printers"))) {
                const int pdf = list->findText(qtName);
                if (pdf >= 0)
                    list->setItemText(pdf, PdfPrinterName);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
#endif

} // namespace

void setPrinterSource(PrinterSource source)
{
    printerSource = std::move(source);
}

PrinterList printers()
{
    if (printerSource) {
        try {
            return printerSource();
        } catch (...) {
            // A source that throws counts as a machine without printers; the exception does not
            // reach the caller.
            return {};
        }
    }
    return machinePrinters();
}

const PrinterChoice &printerChoice()
{
    return choice;
}

void resetCommonDialogs()
{
    printerSource = nullptr;
    choice = PrinterChoice();
}

CommonDialog::CommonDialog(QObject *parent) : QObject(parent) {}

// The window that holds the parent widget. A parent that is no widget gives nullptr, and the
// dialog then has no parent window.
QWidget *CommonDialog::dialogParent() const
{
    auto *widget = qobject_cast<QWidget *>(parent());
    return widget ? widget->window() : nullptr;
}

// With m_cancelError off, a cancelled dialog returns 0 just as a completed one does, and the
// caller can tell it only by the unchanged values.
int CommonDialog::cancelled() const
{
    return m_cancelError ? cdlCancel : 0;
}

// The same description goes to the driver and supplies the real dialog's title, so both see the
// same text. The program's own title comes before the standard one.
ShownWindow CommonDialog::describe(const QString &kind, const QString &standardTitle,
                                   bool helpButton) const
{
    ShownWindow shown;
    shown.kind = ShownWindow::StandardDialog;
    shown.name = kind;
    shown.title = m_dialogTitle.isEmpty() ? standardTitle : m_dialogTitle;
    shown.helpButton = helpButton;
    shown.helpFile = m_helpFile;
    shown.helpContext = m_helpContext;
    return shown;
}

CommonDialogReply CommonDialog::run(const ShownWindow &shown,
                                    const std::function<std::unique_ptr<QDialog>()> &make) const
{
    // Held until the function returns, so it spans the driver's answer as well as the modal
    // dialog.
    TopmostLift lift;
    // An active driver receives the building function as well, and decides the reply in place of
    // showModal.
    if (DriverHooks::active())
        return DriverHooks::commonDialog(shown, make);
    CommonDialogReply reply;
    reply.dialog = make();
    if (!reply.dialog)
        return reply;
    reply.kind = CommonDialogReply::Worked;
    showModal(*reply.dialog);
    // The reply owns the closed dialog, which lets the caller still read the chosen values from
    // it.
    return reply;
}

// A worked dialog is judged by its own result. Of the other kinds, whatever is not Cancel counts
// as accepted, Confirm included.
bool CommonDialog::accepted(const CommonDialogReply &reply)
{
    if (reply.kind == CommonDialogReply::Worked)
        return reply.dialog && reply.dialog->result() == QDialog::Accepted;
    return reply.kind != CommonDialogReply::Cancel;
}

// Called from the building functions, before the dialog is shown. A dialog without a button box
// gets no Help button but keeps its help topic.
void CommonDialog::prepare(QDialog &dialog, bool helpButton) const
{
    // F1 opens the dialog's topic, as in every window of the programs.
    setHelpContextId(dialog, m_helpContext);
    if (!m_helpFile.isEmpty())
        detail::setWindowHelpFile(dialog, m_helpFile);
    if (!helpButton)
        return;
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    if (!buttons)
        return;
    // The suite's help picture, as on the Help buttons of its own windows.
    buttons->addButton(QDialogButtonBox::Help)->setIcon(buttonPicture("help-contents", u"Help"));
    // Copied, so the button works with the values the dialog was opened with and the handler does
    // not refer to this object.
    const QString file = m_helpFile;
    const int helpContext = m_helpContext;
    const int command = m_helpCommand;
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [file, helpContext, command] {
        if (command == cdlHelpContext || command == cdlHelpContextPopup)
            showHelp(file, helpContext);
    });
}

int CommonDialog::ShowColor()
{
    // The stored colour is the starting one only when cdlCCRGBInit is set; otherwise the dialog
    // starts at black.
    const long initial = (m_flags & cdlCCRGBInit) ? m_color : vbBlack;
    ShownWindow shown = describe(QStringLiteral("Color"), QStringLiteral("Color"),
                                 (m_flags & cdlCCHelpButton) != 0);
    shown.defaultText = QString::number(initial);
    const CommonDialogReply reply = run(shown, [&] {
        auto dialog = std::make_unique<QColorDialog>(qColor(initial), dialogParent());
        // Qt's own dialog has the button box that prepare looks for.
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        dialog->setWindowTitle(shown.title);
        prepare(*dialog, shown.helpButton);
        return std::unique_ptr<QDialog>(std::move(dialog));
    });
    if (!accepted(reply))
        return cancelled();
    switch (reply.kind) {
    case CommonDialogReply::Color:
        m_color = reply.color;
        break;
    case CommonDialogReply::Worked:
        m_color = rgbValue(static_cast<QColorDialog &>(*reply.dialog).currentColor());
        break;
    // An accepting reply that carries no colour takes the starting colour, as pressing OK at once
    // would.
    default:
        m_color = initial;
        break;
    }
    return 0;
}

int CommonDialog::ShowFont()
{
    // The control asks for screen fonts, printer fonts or both; asked for neither, the dialog
    // has no fonts to offer and does not open.
    if ((m_flags & cdlCFBoth) == 0)
        return cdlNoFonts;
    // An empty name or a size of 0 leaves the default font's value in place.
    QFont initial;
    if (!m_fontName.isEmpty())
        initial.setFamily(m_fontName);
    if (m_fontSize > 0)
        initial.setPointSizeF(m_fontSize);
    initial.setBold(m_fontBold);
    initial.setItalic(m_fontItalic);
    initial.setUnderline(m_fontUnderline);
    initial.setStrikeOut(m_fontStrikethru);
    const bool effects = (m_flags & cdlCFEffects) != 0;
    // The limits count only when the flag is set and m_max is above 0. With 8 and 72, a size of 6
    // is refused and both ends are allowed.
    const bool limited = (m_flags & cdlCFLimitSize) != 0 && m_max > 0;

    ShownWindow shown =
        describe(QStringLiteral("Font"), QStringLiteral("Font"), (m_flags & cdlCFHelpButton) != 0);
    shown.defaultText = m_fontName;
    // A refused font brings a message and then the dialog again, which starts from the same
    // initial font and not from the refused one.
    for (;;) {
        CommonDialogReply reply = run(shown, [&] {
            auto dialog = std::make_unique<QFontDialog>(initial, dialogParent());
            QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
            if (m_flags & (cdlCFScalableOnly | cdlCFTTOnly))
                options |= QFontDialog::ScalableFonts;
            if (m_flags & cdlCFFixedPitchOnly)
                options |= QFontDialog::MonospacedFonts;
            dialog->setOptions(options);
            dialog->setWindowTitle(shown.title);
            prepare(*dialog, shown.helpButton);
            return std::unique_ptr<QDialog>(std::move(dialog));
        });
        if (!accepted(reply))
            return cancelled();
        // A plain confirmation carries no font, so the members stay as they are.
        if (reply.kind == CommonDialogReply::Confirm)
            return 0;
        const QFont font = reply.kind == CommonDialogReply::Font
                               ? reply.font
                               : static_cast<QFontDialog &>(*reply.dialog).selectedFont();
        // pointSizeF gives -1 for a font sized in pixels; the stored size is kept then.
        const double size = font.pointSizeF() > 0 ? font.pointSizeF() : m_fontSize;
        if ((m_flags & cdlCFForceFontExist) && !fontExists(font.family())) {
            MsgBox(QStringLiteral("There is no font with that name.\r\nChoose a font from the "
                                  "list of fonts."),
                   vbExclamation, shown.title);
            continue;
        }
        if (limited && (size < m_min || size > m_max)) {
            MsgBox(QStringLiteral("Size must be between %1 and %2 points.").arg(m_min).arg(m_max),
                   vbExclamation, shown.title);
            continue;
        }
        // Reached after both checks, so a refused font never gets into the members.
        m_fontName = font.family();
        m_fontSize = size;
        m_fontBold = font.bold();
        m_fontItalic = font.italic();
        // Without the effects flag, underline, strikeout and colour keep their values. A colour
        // can come only from a driver's reply, and a negative one means that none was given.
        if (effects) {
            m_fontUnderline = font.underline();
            m_fontStrikethru = font.strikeOut();
            if (reply.kind == CommonDialogReply::Font && reply.fontColor >= 0)
                m_color = reply.fontColor;
        }
        return 0;
    }
}

// Works on local copies of the name, file, copies and orientation and stores them at the end, so
// every early return leaves the members and the shared choice untouched.
int CommonDialog::ShowPrinter()
{
    const PrinterList list = printers();
    const bool setup = (m_flags & cdlPDPrintSetup) != 0;
    const QString title = setup ? QStringLiteral("Print Setup") : QStringLiteral("Print");
    // Comes before the cdlPDReturnDefault test, so asking for the default printer fails here too
    // when there is none. cdlPDNoWarning drops the message but not the error.
    if (list.names.isEmpty()) {
        if (!(m_flags & cdlPDNoWarning))
            MsgBox(QStringLiteral("No printers are installed.\r\nInstall a printer, then try "
                                  "again."),
                   vbExclamation, m_dialogTitle.isEmpty() ? title : m_dialogTitle);
        return cdlNoDefaultPrn;
    }
    const QString start = startPrinter(list);
    QString name = start;
    // The file the PDF printer writes: the program's, once it chose one, else the caller's.
    QString fileName =
        choice.fileName.isEmpty() || !m_printerDefault ? m_printFileName : choice.fileName;
    // At least one copy: an m_copies of 0 becomes 1.
    int copies = std::max(1, m_copies);
    int orientation = m_orientation;
    // With cdlPDReturnDefault no dialog opens, and the starting printer is the result.
    if (!(m_flags & cdlPDReturnDefault)) {
        ShownWindow shown =
            describe(QStringLiteral("Printer"), title, (m_flags & cdlPDHelpButton) != 0);
        shown.defaultText = start;
        const CommonDialogReply reply = run(shown, [&]() -> std::unique_ptr<QDialog> {
#ifdef PICTAVO_HAVE_PRINTSUPPORT
            auto dialog = std::make_unique<OwnedPrintDialog>(dialogParent(), [&](QPrinter &p) {
                if (start == PdfPrinterName) {
                    // An empty name would take the printer back to the machine's printers.
                    p.setOutputFormat(QPrinter::PdfFormat);
                    // A name with no host path is not set, so the printer keeps its own output
                    // name.
                    if (const QString host = platform::toHost(fileName); !host.isEmpty())
                        p.setOutputFileName(host);
                } else {
                    p.setPrinterName(start);
                }
                p.setCopyCount(copies);
            });
            QAbstractPrintDialog::PrintDialogOptions options =
                QAbstractPrintDialog::PrintShowPageSize;
            if (!(m_flags & cdlPDNoSelection))
                options |= QAbstractPrintDialog::PrintSelection;
            if (!(m_flags & cdlPDNoPageNums))
                options |= QAbstractPrintDialog::PrintPageRange;
            // The PDF printer is one of the printers, not the print-to-file box that the flags
            // hide: on a machine without printers it is the only one, and the list would be
            // empty without it.
            if (!knownPrinter(list, PdfPrinterName).isEmpty() ||
                !(m_flags & (cdlPDHidePrintToFile | cdlPDDisablePrintToFile)))
                options |= QAbstractPrintDialog::PrintToFile;
            dialog->setOptions(options);
            // The filter is a child of the dialog and is deleted with it. It has to be in place
            // before the dialog is shown, as it acts on the Show event.
            dialog->installEventFilter(new PdfPrinterNaming(dialog.get()));
            dialog->setWindowTitle(shown.title);
            prepare(*dialog, shown.helpButton);
            return dialog;
#else
            return nullptr;
#endif
        });
        if (!accepted(reply))
            return cancelled();
        if (reply.kind == CommonDialogReply::Printer) {
            // An empty name in the reply keeps the starting printer; one that is not in the list
            // becomes empty and ends in cdlPrinterNotFound below.
            if (!reply.printer.isEmpty())
                name = knownPrinter(list, reply.printer);
            copies = std::max(1, reply.copies);
        }
#ifdef PICTAVO_HAVE_PRINTSUPPORT
        if (reply.kind == CommonDialogReply::Worked) {
            // The dialog writes the user's settings into the printer it was built with, so they
            // are read from there.
            QPrinter &printer = static_cast<OwnedPrintDialog &>(*reply.dialog).chosen();
            const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
            name = pdf ? knownPrinter(list, PdfPrinterName)
                       : knownPrinter(list, printer.printerName());
            if (pdf) {
                // Turned back into the Windows form in which the members keep it. A PDF without a
                // file name is an error, since there would be nowhere to print to.
                fileName = platform::toWindows(printer.outputFileName());
                if (fileName.isEmpty())
                    return cdlInvalidFileName;
            }
            copies = std::max(1, printer.copyCount());
            orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                              ? cdlLandscape
                              : cdlPortrait;
        }
#endif
        if (name.isEmpty())
            return cdlPrinterNotFound;
    }
    m_printerName = name;
    m_copies = copies;
    m_orientation = orientation;
    if (name == PdfPrinterName)
        m_printFileName = fileName;
    // Choosing another printer keeps the remembered PDF file name, so a later change back to PDF
    // starts with the same file.
    if (m_printerDefault)
        choice = PrinterChoice{name, orientation, copies,
                               name == PdfPrinterName ? fileName : choice.fileName};
    return 0;
}

// Other help commands do nothing and still return 0.
int CommonDialog::ShowHelp()
{
    if (m_helpCommand == cdlHelpContext || m_helpCommand == cdlHelpContextPopup)
        showHelp(m_helpFile, m_helpContext);
    return 0;
}

// Runs the dialog that belongs to the number and returns its result: 3 shows the colour dialog,
// for example. A number outside 1 to 6 opens nothing and gives cdlInvalidPropertyValue.
int CommonDialog::setAction(int action)
{
    switch (action) {
    case 1:
        return ShowOpen();
    case 2:
        return ShowSave();
    case 3:
        return ShowColor();
    case 4:
        return ShowFont();
    case 5:
        return ShowPrinter();
    case 6:
        return ShowHelp();
    default:
        return cdlInvalidPropertyValue;
    }
}

} // namespace forms
