#include "SaveSlideFile.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "ImageList.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleIO.h"
#include "ModuleIOFolderCombo.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "SlideShowWriter.h"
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

// The characters Windows refuses in a file or folder name.
const QString forbidden = QStringLiteral("\\/:*?\"<>|");

QLabel *heading(QWidget &parent, const char *name, const QString &text, int left, int top,
                int width)
{
    auto *label = new QLabel(text, &parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    forms::moveInTwips(*label, left, top, width, 255);
    return label;
}

QPushButton *button(QWidget &parent, const char *name, const QString &caption, int left, int top,
                    int width, int height, const QString &toolTip)
{
    auto *result = new QPushButton(caption, &parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setToolTip(toolTip);
    result->setAutoDefault(false);
    forms::moveInTwips(*result, left, top, width, height);
    return result;
}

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

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    forms::moveInTwips(*Label1, 0, 0, innerWidth, innerHeight);

    Label5 =
        heading(*this, "Label5", QStringLiteral("Enter Slide Show Filename:"), 240, 4380, 5415);
    Label5->setToolTip(QStringLiteral("Enter a filename in the box below."));
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    txtFilename->setMaxLength(50);
    txtFilename->setToolTip(QStringLiteral("Enter a filename."));
    forms::moveInTwips(*txtFilename, 240, 4635, 5415, 285);

    Label3 = heading(*this, "Label3", QStringLiteral("Select Drive:"), 240, 240, 7080);
    Drive1 = new forms::DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    forms::moveInTwips(*Drive1, 240, 510, 5880, 315);
    Drive1->hide();
    ImageCombo1 = new forms::ImageCombo(this);
    ImageCombo1->setObjectName(QStringLiteral("ImageCombo1"));
    forms::moveInTwips(*ImageCombo1, 240, 510, 5880, 315);
    CmdFF = button(*this, "CmdFF", QString(), 6120, 480, 1185, 345,
                   QStringLiteral("Change directory to your Favorite Folder."));
    CmdFF->setIcon(QIcon(rt::LoadResPicture(108, rt::vbResBitmap)));
    Label4 = heading(*this, "Label4", QStringLiteral("Select Directory:"), 240, 840, 7080);
    Dir1 = new forms::DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    forms::moveInTwips(*Dir1, 240, 1110, 7080, 2115);
    Label2 = heading(*this, "Label2", QStringLiteral("Select Existing Slide Show File:"), 240, 3255,
                     5415);
    File1 = new forms::FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(QStringLiteral("*.pxs"));
    File1->setHiddenFiles(true);
    File1->setToolTip(QStringLiteral("This lists the slide show files in the selected directory."));
    forms::moveInTwips(*File1, 225, 3510, 5445, 870);
    CmdNew = button(*this, "CmdNew", QString(), 5880, 3720, 1455, 495,
                    QStringLiteral("Create a new folder in the selected directory."));
    CmdNew->setIcon(QIcon(rt::LoadResPicture(113, rt::vbResBitmap)));
    CmdCancel = button(*this, "CmdCancel", QStringLiteral("&Cancel"), 5880, 4320, 1455, 495,
                       QStringLiteral("Don't save slide show."));
    CmdOK = button(*this, "CmdOK", QStringLiteral("&Save"), 5880, 4920, 1455, 495,
                   QStringLiteral("Click here to save slide show."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CheckAddFavorite =
        new QCheckBox(QStringLiteral("Add saved slide show to your Fa&vorite Shows List."), this);
    CheckAddFavorite->setObjectName(QStringLiteral("CheckAddFavorite"));
    forms::moveInTwips(*CheckAddFavorite, 240, 5160, 4575, 255);

    setTabOrder(txtFilename, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, CmdOK);

    connect(CmdOK, &QPushButton::clicked, this, &SaveSlideFile::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SaveSlideFile::CmdCancel_Click);
    connect(CmdNew, &QPushButton::clicked, this, &SaveSlideFile::CmdNew_Click);
    connect(CmdFF, &QPushButton::clicked, this, &SaveSlideFile::CmdFF_Click);
    connect(Dir1, &forms::DirListBox::Change, this, &SaveSlideFile::Dir1_Change);
    ImageListDrv = new forms::ImageList(this);
    ImageListDrv->setObjectName(QStringLiteral("ImageListDrv"));
    ImageCombo1->setImageList(ImageListDrv);
    connect(ImageCombo1, &forms::ImageCombo::Click, this, &SaveSlideFile::ImageCombo1_Click);
    QuickFolderPopup =
        new ::QuickFolderPopup(*this, *CmdFF, *Drive1, *Dir1, &MainModule::folderPlaces);
    connect(File1, &forms::FileListBox::Click, this, &SaveSlideFile::File1_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &SaveSlideFile::File1_DblClick);

    Form_Load();
    ModuleIO::FillFolderCombo(*Drive1, *ImageCombo1, *ImageListDrv, MainModule::folderPlaces());
    ModuleIO::SelectFolderComboItem(Dir1->path(), *ImageCombo1, MainModule::folderPlaces());
}

SaveSlideFile::~SaveSlideFile() = default;

QString SaveSlideFile::folder() const
{
    QString path = Dir1->path();
    if (!path.endsWith(u'\\'))
        path += u'\\';
    return path;
}

bool SaveSlideFile::moveTo(const QString &folderPath)
{
    if (Drive1->setDrive(folderPath.left(2)).failed())
        return false;
    return !Dir1->setPath(folderPath).failed();
}

void SaveSlideFile::Form_Load()
{
    const QString &app = MainModule::AppPath;
    rt::ChDrive(app.left(2));
    Drive1->setDrive(app.left(2));
    rt::ChDir(app);
    Dir1->setPath(app);
    const QString slides = app + QStringLiteral("SLIDES\\");
    if (!rt::ChDir(slides).failed())
        Dir1->setPath(slides);

    const QString &name = MainModule::SaveShowName;
    if (name != Untitled) {
        const QString file = ModuleIO::GetFileNamePart(name);
        txtFilename->setText(file);
        if (moveTo(name.left(name.size() - file.size()))) {
            for (int i = 0; i < File1->listCount(); ++i) {
                if (File1->list(i).compare(file, Qt::CaseInsensitive) == 0) {
                    File1->setListIndex(i);
                    break;
                }
            }
        }
    } else {
        txtFilename->setText(Untitled);
        const QString &last = MainModule::LastSlideShow;
        if (!last.isEmpty())
            moveTo(last.left(last.size() - ModuleIO::GetFileNamePart(last).size()));
    }
    txtFilename->selectAll();
}

void SaveSlideFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::vbDefault);
    txtFilename->setFocus();
}

void SaveSlideFile::Dir1_Change()
{
    ModuleIO::SelectFolderComboItem(Dir1->path(), *ImageCombo1, MainModule::folderPlaces());
    File1->setPath(Dir1->path());
}

void SaveSlideFile::File1_Click()
{
    if (File1->listIndex() < 0)
        return;
    txtFilename->setText(File1->fileName());
    txtFilename->selectAll();
    txtFilename->setFocus();
}

void SaveSlideFile::File1_DblClick()
{
    CmdOK_Click();
}

void SaveSlideFile::ImageCombo1_Click()
{
    ModuleIO::FolderComboClick(*ImageCombo1, *Drive1, *Dir1, MainModule::folderPlaces());
}

void SaveSlideFile::CmdFF_Click()
{
    moveTo(MainModule::FavoriteFolder);
}

void SaveSlideFile::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const auto stay = [this] {
        forms::setMousePointer(forms::vbDefault);
        txtFilename->setFocus();
    };
    QString name = txtFilename->text().trimmed();
    txtFilename->setText(name);
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("You forgot to enter a filename.") + Para +
                          QStringLiteral("Enter a name and then try again..."),
                      forms::vbInformation, Title);
        stay();
        return;
    }
    if (std::any_of(forbidden.begin(), forbidden.end(),
                    [&name](QChar c) { return name.contains(c); })) {
        QStringList shown;
        for (const QChar c : forbidden)
            shown << QString(c);
        forms::MsgBox(
            QStringLiteral("A filename may not contain any of the following characters:") + Para +
                shown.join(u' ') + Para + QStringLiteral("Enter a new name and then try again..."),
            forms::vbInformation, Title);
        txtFilename->selectAll();
        stay();
        return;
    }
    if (name.right(4).toUpper() != QLatin1String(".PXS")) {
        name += QStringLiteral(".pxs");
        txtFilename->setText(name);
    }
    const QString showFolder = folder();
    const QString path = showFolder + name;
    const bool exists = !rt::Dir(path, rt::vbNormal).isEmpty();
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
    if (MainModule::SaveSlides) {
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("Save a copy of all files in the slide show directory?"),
                          forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbNo)
            MainModule::SaveSlides = false;
    }
    hide();
    forms::DoEvents();
    MainModule::prepareShowFiles();
    ModuleSlides::SaveSlideShowFile(showFolder, name);
    MainModule::SoundFile = ModuleSlides::Options.SoundFile;
    forms::DoEvents();
    if (CheckAddFavorite->isChecked() && ModuleSlides::plainFileExists(path) &&
        MainModule::AddFavoriteShowHook)
        MainModule::AddFavoriteShowHook(path);
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void SaveSlideFile::CmdNew_Click()
{
    MainModule::DialogReturn = QStringLiteral("New Folder");
    for (;;) {
        MainModule::DialogReturn =
            forms::InputBox(QStringLiteral("Enter the name of the folder to create:"), Title,
                            MainModule::DialogReturn);
        if (MainModule::DialogReturn.isEmpty())
            return;
        QString name = MainModule::DialogReturn.trimmed();
        if (name.startsWith(u'\\'))
            name.remove(0, 1);
        if (name.endsWith(u'\\'))
            name.chop(1);
        if (name.isEmpty()) {
            forms::MsgBox(QStringLiteral("A folder name was not entered, try again..."),
                          forms::vbExclamation, Title);
            continue;
        }
        // A folder name is a file name: every character Windows refuses in one is refused here.
        const auto bad = std::find_if(forbidden.begin(), forbidden.end(),
                                      [&name](QChar c) { return name.contains(c); });
        if (bad != forbidden.end()) {
            forms::MsgBox(QStringLiteral("You may not use the ") + *bad +
                              QStringLiteral(" character in a folder name, enter folder name "
                                             "again..."),
                          forms::vbExclamation, Title);
            continue;
        }
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        const QString created = folder() + name;
        rt::Error error = rt::MkDir(created);
        if (!error.failed())
            error = Dir1->setPath(created);
        if (error.failed())
            forms::MsgBox(QStringLiteral("Unable to create folder.") + Para + error.description() +
                              QStringLiteral("..."),
                          forms::vbCritical, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
}

void SaveSlideFile::CmdCancel_Click()
{
    forms::unload(*this);
}

void SaveSlideFile::reject()
{
    CmdCancel_Click();
}

void SaveSlideFile::Form_Unload()
{
    rt::ChDrive(Drive1->drive());
    rt::ChDir(Dir1->path());
}

void SaveSlideFile::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
