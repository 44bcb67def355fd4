/*
 * Builds a fixed-size dialog from a Design and runs the commands its derived dialogs share. The
 * constructor lays out the folder pane through a FolderDialogKit, which creates the lists and
 * hands their pointers to this class; a derived constructor then places Cancel, Help and its own
 * buttons. Folder changes come back from the kit through the virtual Dir1_Change, and selection
 * commands go on to FileListSelection. Cancel and Escape both lead to forms::unload, and the close
 * event calls the virtual Form_Unload, which makes the shown folder current.
 */
#include "FileManagementDialog.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FileListSelection.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOFolderCombo.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
constexpr int headingHeight = 255;
constexpr int paneLeft = 120;
constexpr int paneWidth = 5040;
constexpr int favoriteWidth = 420;
// The button column: the picture at its top, the buttons' first row below it.
constexpr int columnTop = 120;
constexpr int pictureSize = 480;
constexpr int firstRowTop = 840;
// The picture ends at 600, 240 above the first button row; a change that makes them meet stops the
// build.
static_assert(columnTop + pictureSize < firstRowTop);

} // namespace

FileManagementDialog::FileManagementDialog(const Design &design)
    : m_helpTopic(design.helpTopic), m_activation(design.activation)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(design.caption);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(design.width), forms::pixelsFromTwips(design.height));
    if (design.helpTopic > 0)
        forms::setHelpContextId(*this, design.helpTopic);

    const int top = design.paneTop;
    // An empty file heading means no visible file list: it decides the folder list's height here
    // and hides File1 below.
    const bool files = !design.fileHeading.isEmpty();
    const int folderTop = top + 720;
    const int bottom = design.paneBottom;
    // With the default pane (120 to 5955) the folder list ends at 3120 above a file list; without
    // one it ends at 5835, or at 5355 to leave room for the New Folder button.
    const int folderBottom = files ? top + 3000 : bottom - (design.newFolder ? 600 : 120);

    Label2 = FolderDialogKit::heading(*this, "Label2", QStringLiteral("Select Drive:"), paneLeft,
                                      top, paneWidth);
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(paneLeft, top + 285, paneWidth - favoriteWidth - 60, 315);
    setup.CmdFF = QRect(paneLeft + paneWidth - favoriteWidth, top + 255, favoriteWidth, 375);
    setup.Dir1 = QRect(paneLeft, folderTop + headingHeight, paneWidth,
                       folderBottom - folderTop - headingHeight);
    setup.File1 = files ? QRect(paneLeft, top + 3120 + headingHeight, paneWidth,
                                bottom - 120 - (top + 3120 + headingHeight))
                        : QRect();
    if (design.newFolder)
        setup.CmdNew = QRect(paneLeft, bottom - 495, 495, 375);
    setup.pattern = design.pattern;
    m_kit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    // Fills this class's control pointers from the kit; CmdFF and File1 are null until then, so
    // the lines below depend on it.
    m_kit->shareControls(*this);
    CmdFF->setObjectName(QString::fromLatin1(design.favoriteName));
    Label3 = FolderDialogKit::heading(*this, "Label3", design.folderHeading, paneLeft, folderTop,
                                      paneWidth);
    if (files) {
        Label4 = FolderDialogKit::heading(*this, "Label4", design.fileHeading, paneLeft, top + 3120,
                                          paneWidth);
    } else {
        // The dialogs without a visible file list keep it for their own counts only.
        File1->hide();
        File1->setFocusPolicy(Qt::NoFocus);
    }

    // The picture heads the button column, above its first row, wherever the pane begins: a
    // dialog with lines over its pane (the current image's path) has its buttons beside them.
    Image1 = forms::label(
        *this, "Image1", QString(),
        {buttonLeft + (buttonWidth - pictureSize) / 2, columnTop, pictureSize, pictureSize});
    Image1->setPixmap(rt::LoadResPicture(design.picture, rt::vbResIcon));
    Image1->setToolTip(design.pictureTip);
    Image1->setVisible(design.picture != 0);

    // Cancel and Help are made without a position; the derived constructor puts them in place, as
    // ImageTransferDialog does with Cancel.
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {}, design.cancelTip);
    if (design.helpButton) {
        CmdHelp = forms::button(*this, "CmdHelp", QString(), {},
                                QStringLiteral("Press \"F1\" for help on any dialog."));
        FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                          QStringLiteral("?"));
        connect(CmdHelp, &QPushButton::clicked, this, &FileManagementDialog::CmdHelp_Click);
    }
    connect(CmdCancel, &QPushButton::clicked, this, &FileManagementDialog::CmdCancel_Click);
    // Dir1_Change is virtual, so a derived dialog follows a folder change by overriding it, with
    // no connection of its own.
    connect(m_kit, &FolderDialogKit::Dir1Changed, this, [this] { Dir1_Change(); });
}

FileManagementDialog::~FileManagementDialog() = default;

QString FileManagementDialog::untitledImagePath()
{
    // No separator is added, so the temporary folder has to come with its trailing one.
    return ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
}

bool FileManagementDialog::isCurrentImage(const QString &path)
{
    // Without the empty check an empty path would count as the open image when none is open.
    return !MainModule::CurrentImageFile.isEmpty() &&
           path.toUpper() == MainModule::CurrentImageFile.toUpper();
}

QPushButton *FileManagementDialog::addButton(const char *name, const QString &caption, int row,
                                             const QString &toolTip)
{
    QPushButton *button = forms::button(*this, name, caption, {}, toolTip);
    placeButton(*button, row);
    return button;
}

void FileManagementDialog::placeButton(QPushButton &button, int row)
{
    // Rows are 465 apart and buttons 375 high, which leaves 90 between them: row 0 is at 840, row
    // 1 at 1305, row 2 at 1770.
    forms::moveInTwips(button, buttonLeft, firstRowTop + row * 465, buttonWidth, buttonHeight);
}

void FileManagementDialog::makeDefault(QPushButton &button)
{
    button.setDefault(true);
    QFont bold = button.font();
    bold.setBold(true);
    button.setFont(bold);
}

bool FileManagementDialog::openCurrentImageFolder()
{
    const QString &current = MainModule::CurrentImageFile;
    // Exact spelling: the unsaved image is recognised only as the program wrote its name.
    if (current == untitledImagePath())
        return false;
    const QString name = ModuleIO::GetFileNamePart(current);
    const QString folder = current.left(current.size() - name.size());
    // The drive is set before the path, and a drive that cannot be opened ends the attempt before
    // the path is tried.
    if (current.isEmpty() || Drive1->setDrive(current.left(2)).failed())
        return false;
    return !Dir1->setPath(folder).failed();
}

void FileManagementDialog::fillFolderCombo()
{
    ModuleIO::FillFolderCombo(*Drive1, *ImageCombo1, *ImageListDrv, MainModule::folderPlaces());
}

void FileManagementDialog::selectFolderComboItem()
{
    ModuleIO::SelectFolderComboItem(Dir1->path(), *ImageCombo1, MainModule::folderPlaces());
}

QString FileManagementDialog::folderPath() const
{
    return m_kit->folder();
}

void FileManagementDialog::keepCurrentFolder() const
{
    m_kit->keepCurrentFolder();
}

void FileManagementDialog::CmdCancel_Click()
{
    forms::unload(*this);
}

void FileManagementDialog::reject()
{
    CmdCancel_Click();
}

void FileManagementDialog::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(m_helpTopic);
}

void FileManagementDialog::ImageCombo1_Click()
{
    m_kit->ImageCombo1_Click();
}

void FileManagementDialog::Dir1_MouseDown(int button, int, double, double)
{
    QuickFolderPopup->MouseDown(button);
}

void FileManagementDialog::File1_MouseMove(int button, int, double, double)
{
    FileListSelection::dragSelect(*File1, button);
}

void FileManagementDialog::selectAll(const QString &emptyMessage)
{
    FileListSelection::selectAll(*File1, emptyMessage);
}

void FileManagementDialog::selectNone()
{
    FileListSelection::selectNone(*File1);
}

void FileManagementDialog::invertSelection()
{
    FileListSelection::invert(*File1);
}

void FileManagementDialog::Form_Activate()
{
    forms::setMousePointer(forms::vbDefault);
}

// Virtual so that a dialog can leave a different folder current: ImageTransferDialog keeps its
// destination folder instead.
void FileManagementDialog::Form_Unload()
{
    // The opener shows the normal pointer again when its modal showing returns.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    keepCurrentFolder();
}

bool FileManagementDialog::event(QEvent *event)
{
    // Opening the dialog can bring both events, so Form_Activate may run more than once and an
    // override has to bear that.
    if (m_activation && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show))
        Form_Activate();
    return QDialog::event(event);
}

void FileManagementDialog::closeEvent(QCloseEvent *event)
{
    // QDialog's own closeEvent is not called: it would go to reject(), which unloads the dialog
    // again.
    Form_Unload();
    event->accept();
}
