/*
 * Asks for a folder and file name, then has MainModule::saveShowFile() write the current show
 * there. The constructor builds the controls around a FolderDialogKit and calls Form_Load(), which
 * proposes a name and folder from MainModule::SaveShowName or the last slide show. Choosing a file
 * copies its name into txtFilename, and CmdOK_Click() takes the name from that box alone, joined
 * to the kit's folder. Closing the window goes through Form_Unload(), which has the kit keep the
 * folder.
 */
#include "SaveSlideFile.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int innerWidth = 7575;
constexpr int innerHeight = 5655;

const QString Untitled = QStringLiteral("Untitled.PXS");
const QString Title = QStringLiteral("Pictavo");
const QString Para = QStringLiteral("\r\n\r\n");

} // namespace

SaveSlideFile::SaveSlideFile()
{
    setObjectName(QStringLiteral("SaveSlideFile"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Save - Pictavo Slide Show  (.pxs)"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(back);
    setAutoFillBackground(true);

    Label1 = forms::label(*this, "Label1", QString(), {0, 0, innerWidth, innerHeight});
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);

    Label5 = FolderDialogKit::heading(*this, "Label5", QStringLiteral("Enter Slide Show Filename:"),
                                      240, 4380, 5415);
    Label5->setToolTip(QStringLiteral("Enter a filename in the box below."));
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    // Qt applies this limit to text set by code as well as to typing.
    txtFilename->setMaxLength(50);
    txtFilename->setToolTip(QStringLiteral("Enter a filename."));
    forms::moveInTwips(*txtFilename, 240, 4635, 5415, 285);

    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 510, 5880, 315);
    setup.CmdFF = QRect(6120, 480, 1185, 345);
    setup.Dir1 = QRect(240, 1110, 7080, 2115);
    setup.File1 = QRect(225, 3510, 5445, 870);
    setup.CmdNew = QRect(5880, 3720, 1455, 495);
    setup.pattern = QStringLiteral("*.pxs");
    // The dialog has no tabs, so it serves as both the owner and the page on which the kit places
    // its controls.
    m_folderKit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    // Sets File1 and the other shared pointers; the tool tip, the tab order and the connections
    // below depend on it.
    m_folderKit->shareControls(*this);
    File1->setToolTip(QStringLiteral("This lists the slide show files in the selected directory."));
    Label3 =
        FolderDialogKit::heading(*this, "Label3", QStringLiteral("Select Drive:"), 240, 240, 7080);
    Label4 = FolderDialogKit::heading(*this, "Label4", QStringLiteral("Select Directory:"), 240,
                                      840, 7080);
    Label2 = FolderDialogKit::heading(
        *this, "Label2", QStringLiteral("Select Existing Slide Show File:"), 240, 3255, 5415);

    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5880, 4320, 1455, 495}, QStringLiteral("Don't save slide show."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&Save"), {5880, 4920, 1455, 495},
                          QStringLiteral("Click here to save slide show."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CheckAddFavorite =
        forms::checkBox(*this, "CheckAddFavorite",
                        QStringLiteral("Add saved slide show to your Fa&vorite Shows List."),
                        {240, 5160, 4575, 255});

    setTabOrder(txtFilename, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, CmdOK);

    connect(CmdOK, &QPushButton::clicked, this, &SaveSlideFile::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SaveSlideFile::CmdCancel_Click);
    connect(File1, &forms::FileListBox::Click, this, &SaveSlideFile::File1_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &SaveSlideFile::File1_DblClick);

    Form_Load();
    m_folderKit->fillFolderCombo();
}

SaveSlideFile::~SaveSlideFile() = default;

void SaveSlideFile::Form_Load()
{
    m_folderKit->openAppFolder(QStringLiteral("SLIDES\\"));

    const QString &name = MainModule::SaveShowName;
    // The comparison is case-sensitive: just this exact spelling counts as a show without a name,
    // and anything else is treated as a path.
    if (name != Untitled) {
        const QString file = ModuleIO::GetFileNamePart(name);
        txtFilename->setText(file);
        // The folder is what remains before the name: C:\SHOWS\Tour.PXS has 17 characters, the
        // name 8, so the first 9 are used, C:\SHOWS\.
        if (m_folderKit->moveTo(name.left(name.size() - file.size()))) {
            // Marks the show's own file if the folder holds it. Without a match this loop selects
            // nothing, so the proposed name is not swapped for that of some other file.
            for (int i = 0; i < File1->listCount(); ++i) {
                if (File1->list(i).compare(file, Qt::CaseInsensitive) == 0) {
                    File1->setListIndex(i);
                    break;
                }
            }
        }
    } else {
        txtFilename->setText(Untitled);
        // An untitled show has no folder of its own, so the folder of the last slide show is
        // offered, if there is one.
        const QString &last = MainModule::LastSlideShow;
        if (!last.isEmpty())
            m_folderKit->moveTo(last.left(last.size() - ModuleIO::GetFileNamePart(last).size()));
    }
    // With the whole name selected, the first key typed replaces it.
    txtFilename->selectAll();
}

void SaveSlideFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::vbDefault);
    txtFilename->setFocus();
}

void SaveSlideFile::File1_Click()
{
    // A click can leave no row selected; the typed name is then left alone.
    if (File1->listIndex() < 0)
        return;
    txtFilename->setText(File1->fileName());
    txtFilename->selectAll();
    txtFilename->setFocus();
}

// The name comes from txtFilename, where File1_Click() puts the chosen file, so a double click
// asks the same questions as the Save button.
void SaveSlideFile::File1_DblClick()
{
    CmdOK_Click();
}

void SaveSlideFile::ImageCombo1_Click()
{
    m_folderKit->ImageCombo1_Click();
}

void SaveSlideFile::CmdFF_Click()
{
    m_folderKit->CmdFF_Click();
}

// Checks the name, asks for consent and then saves. Up to hide() each refusal leaves the dialog
// open for another try; after it the method runs through to unloading.
void SaveSlideFile::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The early returns share this: it ends the busy pointer set above and puts the user back in
    // the name box.
    const auto stay = [this] {
        forms::setMousePointer(forms::vbDefault);
        txtFilename->setFocus();
    };
    QString name = txtFilename->text().trimmed();
    // Written back so that the box shows the name without outer spaces, which is the one used from
    // here on.
    txtFilename->setText(name);
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("You forgot to enter a filename.") + Para +
                          QStringLiteral("Enter a name and then try again..."),
                      forms::vbInformation, Title);
        stay();
        return;
    }
    // A null character means that nothing forbidden was found.
    if (!FolderDialogKit::forbiddenCharacter(name).isNull()) {
        forms::MsgBox(
            QStringLiteral("A filename may not contain any of the following characters:") + Para +
                FolderDialogKit::forbiddenCharacterList() + Para +
                QStringLiteral("Enter a new name and then try again..."),
            forms::vbInformation, Title);
        txtFilename->selectAll();
        stay();
        return;
    }
    // Adds the extension unless the name ends in it, in either case. Tour becomes Tour.pxs,
    // Tour.PXS stays, and Tour.txt becomes Tour.txt.pxs. This comes before the path is built, so
    // the test for an existing file uses the final name.
    if (name.right(4).toUpper() != QLatin1String(".PXS")) {
        name += QStringLiteral(".pxs");
        txtFilename->setText(name);
    }
    const QString showFolder = m_folderKit->folder();
    const QString path = showFolder + name;
    const bool exists = !rt::Dir(path, rt::vbNormal).isEmpty();
    // The user has to confirm either way; whether the file exists changes just the question.
    MainModule::DialogResult =
        forms::MsgBox(exists ? QStringLiteral("The following filename already exists:") + Para +
                                   path + Para + QStringLiteral("Replace this file?")
                             : QStringLiteral("About to save the slide show as:") + Para + path +
                                   Para + QStringLiteral("Is this filename OK?"),
                      forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult == forms::vbNo) {
        stay();
        return;
    }
    // The second question appears only while SaveSlides is on. No turns the shared flag off before
    // saveShowFile() runs, and this method does not turn it on again.
    if (MainModule::SaveSlides) {
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("Save a copy of all files in the slide show directory?"),
                          forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbNo)
            MainModule::SaveSlides = false;
    }
    // Hidden first, with DoEvents() letting the windows behind repaint before the save starts.
    // Hiding sends no close event, so the folder is kept later, when the dialog is unloaded.
    hide();
    forms::DoEvents();
    MainModule::saveShowFile(showFolder, name);
    forms::DoEvents();
    // No result is taken from saveShowFile(), so the file itself is looked for: a path with no
    // file behind it is not added to the favourites.
    if (CheckAddFavorite->isChecked() && ModuleSlides::plainFileExists(path))
        MainModule::AddFavoriteShowHook(path);
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void SaveSlideFile::CmdNew_Click()
{
    m_folderKit->CmdNew_Click();
}

void SaveSlideFile::CmdCancel_Click()
{
    forms::unload(*this);
}

// Escape arrives here. Passing it to CmdCancel_Click() unloads the form, where QDialog's own
// version would hide it without a close event and skip Form_Unload().
void SaveSlideFile::reject()
{
    CmdCancel_Click();
}

void SaveSlideFile::Form_Unload()
{
    m_folderKit->keepCurrentFolder();
}

// QDialog's version is not called, as it would go to reject() and start unloading again from
// inside the close.
void SaveSlideFile::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
