/*
 * Runs one export from folder and name to written file. The constructor builds the controls, lets
 * the folder kit add its own, wires the signals and calls Form_Load, which proposes a name from
 * the current image. CmdExport_Click checks and completes the name, asks for confirmation, hides
 * the dialog, writes the file and then updates the description, the browser pane and the current
 * image. Cancel, Esc and a finished or failed export all go through forms::unload, and closeEvent
 * stores the folder and quality. The current file, the quality and the last answer are shared
 * through MainModule.
 */
#include "ExportImageFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleDescriptions.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "ModuleIOImageLibrary.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Pictavo");

} // namespace

ExportImageFrm::ExportImageFrm(bool jpeg) : m_jpeg(jpeg)
{
    setObjectName(jpeg ? QStringLiteral("ExportJpgFrm") : QStringLiteral("ExportBmpFrm"));
    // CustomizeWindowHint drops the default title bar hints, so only the title and the close
    // button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(jpeg ? QStringLiteral("Export JPG") : QStringLiteral("Export BMP"));
    setFixedSize(forms::pixelsFromTwips(7575), forms::pixelsFromTwips(5775));

    forms::label(*this, "Label2", QStringLiteral("Select Drive:"), {240, 240, 5535, 255});
    forms::label(*this, "Label3", QStringLiteral("Select Directory:"), {240, 855, 5535, 255});
    // The name Label1 goes to the quality caption in the JPEG dialog, so there this caption is
    // called Label5.
    forms::label(*this, jpeg ? "Label5" : "Label1", QStringLiteral("Select Existing File:"),
                 {240, 2595, 5535, 255});
    forms::label(*this, "Label4", QStringLiteral("Enter a name for the file to export:"),
                 {240, 3735, 4095, 255});
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    txtFilename->setMaxLength(MaxNameLength);
    txtFilename->setToolTip(QStringLiteral("Enter a filename."));
    // The JPEG field is narrower to leave room for the quality list: it ends at 240 + 4095 = 4335,
    // before the list at 4440, and the list ends at 5775, where the bitmap dialog's wider field
    // does.
    forms::moveInTwips(*txtFilename, 240, 4005, jpeg ? 4095 : 5535, 315);
    if (jpeg) {
        forms::label(*this, "Label1", QStringLiteral("Image quality:"), {4440, 3735, 1335, 255});
        ComboQuality = new QComboBox(this);
        ComboQuality->setObjectName(QStringLiteral("ComboQuality"));
        ComboQuality->setToolTip(QStringLiteral("Click here to select image quality."));
        forms::moveInTwips(*ComboQuality, 4440, 4005, 1335, 315);
        // The position in the list is the value used, not the text: entry 0 to 10 stands for
        // quality 0 to 100 in steps of ten. An entry added or moved here would change what
        // QualityJPG means.
        ComboQuality->addItem(QStringLiteral("0 (Small File)"));
        for (int n = 1; n <= 7; ++n)
            ComboQuality->addItem(QString::number(n * 10));
        ComboQuality->addItem(QStringLiteral("80 (Default)"));
        ComboQuality->addItem(QStringLiteral("90"));
        ComboQuality->addItem(QStringLiteral("100 (Big File)"));
    }

    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 510, 5535, 315);
    setup.CmdFF = QRect(5880, 495, 1455, 345);
    setup.Dir1 = QRect(240, 1125, 5535, 1440);
    setup.File1 = QRect(240, 2850, 5535, 870);
    setup.CmdNew = QRect(6000, 1125, 1335, 495);
    setup.pattern = jpeg ? QStringLiteral("*.jpg") : QStringLiteral("*.bmp");
    m_folderKit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    // File1 and ImageCombo1 are null until this call, so it has to come before the lines that use
    // them, the tab order and the connections included.
    m_folderKit->shareControls(*this);
    File1->setHiddenFiles(false);

    const QString pathTip = QStringLiteral("Shows path of the image currently being displayed.");
    lblCurMsg = forms::label(*this, "lblCurMsg", QStringLiteral("Current filename:"),
                             {240, 4440, 5535, 255});
    lblCurrent = forms::label(*this, "lblCurrent", QString(), {240, 4680, 5535, 855});
    lblCurrent->setWordWrap(true);
    lblCurrent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (forms::Label *label : {lblCurMsg, lblCurrent}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(pathTip);
    }
    CmdCancel = forms::button(
        *this, "CmdCancel", QStringLiteral("&Cancel"), {6000, 4440, 1335, 495},
        jpeg ? QStringLiteral("Don't export JPG file.") : QStringLiteral("Don't export BMP file."));
    CmdExport =
        forms::button(*this, "CmdExport", QStringLiteral("&Export"), {6000, 5040, 1335, 495},
                      jpeg ? QStringLiteral("Export the current image as a JPG.")
                           : QStringLiteral("Export the current image as a BMP."));
    // Enter in the dialog then presses Export.
    CmdExport->setDefault(true);
    QFont bold = CmdExport->font();
    bold.setBold(true);
    CmdExport->setFont(bold);

    setTabOrder(txtFilename, ImageCombo1);

    connect(CmdExport, &QPushButton::clicked, this, &ExportImageFrm::CmdExport_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &ExportImageFrm::CmdCancel_Click);
    connect(File1, &forms::FileListBox::Click, this, &ExportImageFrm::File1_Click);
    // A double click exports at once. The handler reads the name from txtFilename and not from the
    // list, so it depends on File1_Click having copied it there.
    connect(File1, &forms::FileListBox::DblClick, this, &ExportImageFrm::CmdExport_Click);
    connect(lblCurMsg, &forms::Label::Click, this, &ExportImageFrm::lblCurrent_Click);
    connect(lblCurrent, &forms::Label::Click, this, &ExportImageFrm::lblCurrent_Click);

    // Comes last because it fills and reads the controls created above.
    Form_Load();
}

ExportImageFrm::~ExportImageFrm() = default;

// Only the last four characters count. For JPEG, "photo.jpg" stays as typed, "photo" becomes
// "photo.JPG" and "photo.bmp" becomes "photo.bmp.JPG".
QString ExportImageFrm::completedName(const QString &typed, bool jpeg)
{
    const QString extension = jpeg ? QStringLiteral(".JPG") : QStringLiteral(".BMP");
    return typed.right(4).toUpper() == extension ? typed : typed + extension;
}

void ExportImageFrm::Form_Load()
{
    const QString current = MainModule::CurrentImageFile;
    lblCurrent->setText(current);
    const QString name = ModuleIO::GetFileNamePart(current);
    // The edited image (in the temporary folder, or in the program folder when the temporary
    // one is locked) has no folder of its own: the lists stay where the last dialog left them.
    if (!MainModule::CurrentImageUnsaved())
        m_folderKit->moveTo(current.left(current.size() - name.size()));
    // Swaps the last three characters for the new extension and keeps the dot: "Sunset.bmp" gives
    // "Sunset.JPG". The lower limit of 0 matters for names shorter than three characters, since
    // QString::left returns the whole string for a negative count.
    QString proposed = name.left(std::max<qsizetype>(0, name.size() - 3)) +
                       (m_jpeg ? QStringLiteral("JPG") : QStringLiteral("BMP"));
    txtFilename->setText(proposed);
    // If the folder already holds a file of the proposed name, it is selected and its own spelling
    // goes into the field. This has to follow moveTo, which decides the folder being listed.
    for (int i = 0; i < File1->listCount(); ++i) {
        if (File1->list(i).compare(proposed, Qt::CaseInsensitive) == 0) {
            File1->setListIndex(i);
            txtFilename->setText(File1->list(i));
            break;
        }
    }
    txtFilename->selectAll();
    // ComboQuality is null in the bitmap dialog. The clamp keeps a stored value outside 0 to 10
    // from selecting no entry.
    if (ComboQuality)
        ComboQuality->setCurrentIndex(std::clamp<int>(MainModule::QualityJPG, 0, 10));
    m_folderKit->fillFolderCombo();
}

void ExportImageFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::vbDefault);
    txtFilename->setFocus();
}

void ExportImageFrm::File1_Click()
{
    // With nothing selected, the name already typed is left alone.
    if (File1->listIndex() < 0)
        return;
    txtFilename->setText(File1->fileName());
    txtFilename->selectAll();
    txtFilename->setFocus();
}

void ExportImageFrm::lblCurrent_Click()
{
    forms::MsgBox(QStringLiteral("Complete path to current image file:") + MainModule::CrLf2 +
                      lblCurrent->text(),
                  forms::vbInformation, Title);
}

// An empty name, a forbidden character or any answer but Yes returns with the dialog still open,
// so the user can correct the entry. After a Yes the dialog closes whether or not the write
// succeeds.
void ExportImageFrm::CmdExport_Click()
{
    const QString folder = m_folderKit->folder();
    const QString typed = txtFilename->text().trimmed();
    txtFilename->setText(typed);
    if (typed.isEmpty()) {
        forms::MsgBox(QStringLiteral("A filename was not entered, unable to export image..."),
                      forms::vbInformation, Title);
        txtFilename->setFocus();
        return;
    }
    // A null character means that none was found. The check sees the typed name, before the
    // extension is added.
    if (!FolderDialogKit::forbiddenCharacter(typed).isNull()) {
        forms::MsgBox(FolderDialogKit::forbiddenNameMessage(), forms::vbInformation, Title);
        txtFilename->selectAll();
        txtFilename->setFocus();
        return;
    }
    const QString name = completedName(typed, m_jpeg);
    txtFilename->setText(name);
    // Nothing is put between the two parts, so folder() has to end with a separator. The path uses
    // name and not the field's text, because the field cuts text at MaxNameLength: 60 typed
    // characters plus the extension make 64.
    const QString target = folder + name;
    // A match changes only the question. A new name has to be confirmed as well.
    const bool exists = !rt::Dir(target).isEmpty();
    MainModule::DialogResult = forms::MsgBox(
        exists ? QStringLiteral("The following filename already exists:") + MainModule::CrLf2 +
                     target + MainModule::CrLf2 + QStringLiteral("Replace this file?")
               : QStringLiteral("About to export the image as:") + MainModule::CrLf2 + target +
                     MainModule::CrLf2 + QStringLiteral("Is this filename OK?"),
        forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult != forms::vbYes)
        return;

    forms::setMousePointer(forms::vbHourglass);
    // Pending events are handled before and after hiding, so the pointer and the uncovered window
    // can update before the write holds up the event loop.
    forms::DoEvents();
    hide();
    forms::DoEvents();
    MainViewFrm *window = MainViewFrm::current();
    rt::Error error;
    // The main window is looked up after those events have run. Without one there is no picture to
    // write, and the case joins the common error path below.
    if (!window) {
        error.number = rt::errInvalidPicture;
    } else if (m_jpeg) {
        // Stored as the list position, 0 to 10, and passed on in that form. SaveAsJpeg reports
        // only success or failure, so a failure is shown as a path or file access error.
        MainModule::QualityJPG = qint16(ComboQuality->currentIndex());
        if (!ModuleIO::SaveAsJpeg(*window->MainImage, MainModule::QualityJPG, target,
                                  MainModule::CurrentImageFile))
            error.number = rt::errPathFileAccess;
    } else {
        error = rt::SavePicture(window->MainImage->Image(), target);
    }
    if (error.failed()) {
        // Nothing was written: the current image stays the one shown.
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Unable to export image:") + MainModule::CrLf2 + target +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbCritical, Title);
        // The dialog is already hidden, so it is closed here and not offered for another try.
        forms::unload(*this);
        return;
    }
    // Has to run while CurrentImageFile still names the source of the description, so before
    // NameWrittenImage makes the new file the current one.
    MainModule::CopyFileDescription(MainModule::CurrentImageFile, target, false);
    // The file browser pane lists the new file, and selects it when it shows its folder.
    if (MainModule::ShowFileBrowser)
        MainModule::RefreshBrowserFilesHook();
    MainModule::NameWrittenImage(target);
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void ExportImageFrm::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog turns Esc into reject(). Sending it through Cancel makes it close the dialog the same
// way as the button.
void ExportImageFrm::reject()
{
    CmdCancel_Click();
}

// Runs on each close event, after Cancel too, so a folder or quality chosen without exporting is
// still kept for the next dialog.
void ExportImageFrm::Form_Unload()
{
    m_folderKit->keepCurrentFolder();
    if (ComboQuality)
        MainModule::QualityJPG = qint16(ComboQuality->currentIndex());
}

// The base handler is deliberately not called: QDialog::closeEvent calls reject() on a visible
// dialog, which here would start a second unload.
void ExportImageFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
