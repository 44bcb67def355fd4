/*
 * Lets the user pick one file from a folder list and leaves its full path in the static
 * ImportFile. FolderDialogKit supplies the drive, folder and file controls, while this class adds
 * the two buttons and keeps a file selected whenever the list has one. Import, or a double click
 * on a file, stores the path and unloads the dialog; closing it has the kit keep the current
 * folder.
 */
#include "frmImportImage.h"

#include "Controls.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPushButton>

// Being static, the path can still be read after the dialog object is gone.
QString frmImportImage::ImportFile;

frmImportImage::frmImportImage()
{
    setObjectName(QStringLiteral("frmImportImage"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Import Image"));
    setFixedSize(forms::pixelsFromTwips(7575), forms::pixelsFromTwips(5295));

    forms::label(*this, "Label2", QStringLiteral("Select Drive:"), {240, 240, 5535, 255});
    forms::label(*this, "Label3", QStringLiteral("Select Directory:"), {240, 855, 5535, 255});
    forms::label(*this, "Label4", QStringLiteral("Select file to import:"), {240, 2595, 5535, 255});
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 510, 5535, 315);
    setup.CmdFF = QRect(5880, 495, 1455, 345);
    setup.Dir1 = QRect(240, 1125, 5535, 1440);
    setup.File1 = QRect(240, 2850, 5535, 2175);
    setup.pattern = QStringLiteral("*.tga");
    m_folderKit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    // File1 is null until this call has run, so the connections to it have to come later.
    m_folderKit->shareControls(*this);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {6000, 3960, 1335, 495}, QStringLiteral("Don't import file."));
    CmdImport =
        forms::button(*this, "CmdImport", QStringLiteral("&Import"), {6000, 4560, 1335, 495},
                      QStringLiteral("Click here to import the selected file."));
    CmdImport->setDefault(true);
    QFont bold = CmdImport->font();
    bold.setBold(true);
    CmdImport->setFont(bold);

    connect(CmdImport, &QPushButton::clicked, this, &frmImportImage::CmdImport_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmImportImage::CmdCancel_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &frmImportImage::CmdImport_Click);
    // A folder change selects the first file of the new list, so Import has something to act on
    // without a further click.
    connect(File1, &forms::FileListBox::PathChange, this, [this] {
        if (File1->listCount() > 0)
            File1->setListIndex(0);
    });
    m_folderKit->fillFolderCombo();
    forms::setMousePointer(forms::vbDefault);
}

frmImportImage::~frmImportImage() = default;

void frmImportImage::setPattern(const QString &pattern)
{
    File1->setPattern(pattern);
    // A new pattern can change the list, so the selection starts again at the first match.
    if (File1->listCount() > 0)
        File1->setListIndex(0);
}

void frmImportImage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only fills in a missing selection; a file that is already selected when the dialog appears
    // stays selected.
    if (File1->listCount() > 0 && File1->listIndex() < 0)
        File1->setListIndex(0);
}

void frmImportImage::CmdImport_Click()
{
    if (File1->listCount() == 0) {
        // Dropping the leading star turns "*.tga" into ".TGA" for the message.
        forms::MsgBox(QStringLiteral("There are no ") + File1->pattern().mid(1).toUpper() +
                          QStringLiteral(" image files in the selected directory..."),
                      forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    if (File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select a file to import and then try again..."),
                      forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    // The two parts are joined with nothing between them, so this relies on folder() ending in a
    // separator. Both are read before the dialog is unloaded.
    ImportFile = m_folderKit->folder() + File1->fileName();
    forms::unload(*this);
}

void frmImportImage::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmImportImage::reject()
{
    // Escape arrives here through QDialog and is treated as a click on Cancel.
    CmdCancel_Click();
}

void frmImportImage::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_folderKit->keepCurrentFolder();
    // The event is accepted here without calling QDialog::closeEvent, which would call reject() on
    // a visible dialog and so start another unload.
    event->accept();
}
