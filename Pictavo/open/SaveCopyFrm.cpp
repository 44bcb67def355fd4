#include "SaveCopyFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int programIcon = 101;
constexpr int copyPicture = 105;
constexpr int innerWidth = 7575;
constexpr int innerHeight = 5775;

const QString Title = QStringLiteral("Pictavo");

QString extensionOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

bool isJpegExtension(const QString &extension)
{
    return extension.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

QLabel *plainLabel(QWidget &parent, const char *name, const QString &text, const QRect &twips)
{
    return forms::label(parent, name, text, twips);
}

} // namespace

SaveCopyFrm::SaveCopyFrm()
{
    setObjectName(QStringLiteral("SaveCopyFrm"));
    forms::setHelpContextId(*this, HelpContextID);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Save Copy"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));

    Label4 = plainLabel(*this, "Label4", QStringLiteral("Select Drive:"), {240, 240, 7095, 255});
    Label5 = plainLabel(*this, "Label5", QStringLiteral("Select Directory"), {240, 855, 7095, 255});
    Label3 = plainLabel(*this, "Label3", QStringLiteral("Select Existing File:"),
                        {240, 2595, 7095, 255});
    Label2 =
        plainLabel(*this, "Label2", QStringLiteral("&Enter a Filename:"), {240, 3735, 5535, 300});

    // The name box comes first in the tab order and has the focus when the dialog opens.
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    txtFilename->setMaxLength(MaxNameLength);
    txtFilename->setToolTip(QStringLiteral("Enter a filename."));
    forms::moveInTwips(*txtFilename, 240, 4065, 5535, 300);
    txtFilename->installEventFilter(this);
    Label2->setBuddy(txtFilename);

    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 510, 5895, 315);
    setup.CmdFF = QRect(6135, 495, 1185, 345);
    setup.Dir1 = QRect(240, 1125, 7095, 1440);
    setup.File1 = QRect(225, 2850, 7125, 870);
    setup.CmdNew = QRect(6000, 3840, 1335, 495);
    setup.pattern = QStringLiteral("*.bmp");
    m_folderKit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    m_folderKit->shareControls(*this);
    // Only plain files are offered: the replace question looks among them too.
    File1->setHiddenFiles(false);

    const QString pathTip = QStringLiteral("Shows path of the image currently being displayed.");
    lblCurMsg = forms::label(*this, "lblCurMsg", QStringLiteral("Current filename:"),
                             {240, 4560, 4815, 255});
    QFont bold = lblCurMsg->font();
    bold.setBold(true);
    lblCurMsg->setFont(bold);
    lblCurrent = forms::label(*this, "lblCurrent", QStringLiteral("Unable to get filename..."),
                              {240, 4800, 4815, 735});
    lblCurrent->setWordWrap(true);
    lblCurrent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (forms::Label *label : {lblCurMsg, lblCurrent}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(pathTip);
    }
    Image1 = forms::label(*this, "Image1", QString(), {5280, 4920, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(copyPicture, rt::vbResIcon));

    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {6000, 4440, 1335, 495}, QStringLiteral("Don't save copy of file."));
    CmdSave = forms::button(*this, "CmdSave", QStringLiteral("&Save"), {6000, 5040, 1335, 495},
                            QStringLiteral("Click here to save a copy of the file."));
    CmdSave->setDefault(true);
    QFont boldButton = CmdSave->font();
    boldButton.setBold(true);
    CmdSave->setFont(boldButton);

    setTabOrder(txtFilename, ImageCombo1);
    setTabOrder(ImageCombo1, CmdFF);
    setTabOrder(CmdFF, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, CmdNew);
    setTabOrder(CmdNew, CmdCancel);
    setTabOrder(CmdCancel, CmdSave);

    connect(CmdSave, &QPushButton::clicked, this, &SaveCopyFrm::CmdSave_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SaveCopyFrm::CmdCancel_Click);
    connect(File1, &forms::FileListBox::Click, this, &SaveCopyFrm::File1_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &SaveCopyFrm::File1_DblClick);
    connect(lblCurMsg, &forms::Label::Click, this, &SaveCopyFrm::lblCurMsg_Click);
    connect(lblCurrent, &forms::Label::Click, this, &SaveCopyFrm::lblCurrent_Click);

    Form_Load();
}

SaveCopyFrm::~SaveCopyFrm() = default;

QString SaveCopyFrm::patternFor(const QString &fileName)
{
    const QString extension = extensionOf(fileName);
    if (isJpegExtension(extension))
        return QStringLiteral("*.jpeg;*.jpg");
    return extension.isEmpty() ? QStringLiteral("*.*") : QStringLiteral("*.") + extension;
}

QString SaveCopyFrm::completedName(const QString &typed, const QString &sourcePath)
{
    // The copy keeps the type of its source, so its name keeps the source's extension. The
    // extension is compared whole rather than as the last four characters, so that a source
    // such as "photo.jpeg" completes "Beach" to "Beach.jpeg" and not to "Beachjpeg"; a JPEG
    // source takes either spelling. A source without an extension adds none.
    const QString sourceExtension = extensionOf(ModuleIO::GetFileNamePart(sourcePath));
    if (sourceExtension.isEmpty())
        return typed;
    const QString typedExtension = extensionOf(typed);
    if (typedExtension.compare(sourceExtension, Qt::CaseInsensitive) == 0)
        return typed;
    if (isJpegExtension(sourceExtension) && isJpegExtension(typedExtension))
        return typed;
    return typed + u'.' + sourceExtension;
}

void SaveCopyFrm::Form_Load()
{
    const QString source =
        MainModule::SaveCopyMode == 0 ? MainModule::CurrentImageFile : MainModule::DialogReturn;
    lblCurrent->setText(source);
    const QString name = ModuleIO::GetFileNamePart(source);
    txtFilename->setText(name);
    txtFilename->selectAll();
    File1->setPattern(patternFor(name));
    // The lists show the process's current folder; the source's own name is picked there when
    // it is listed, in the spelling the list gives it.
    for (int i = 0; i < File1->listCount(); ++i) {
        if (File1->list(i).compare(name, Qt::CaseInsensitive) == 0) {
            File1->setListIndex(i);
            break;
        }
    }
    // Fills the picker and selects the entry of the folder the lists show.
    m_folderKit->fillFolderCombo();
}

void SaveCopyFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Form_Activate: the caller left the hourglass on.
    forms::setMousePointer(forms::vbDefault);
    txtFilename->setFocus();
}

bool SaveCopyFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFilename && event->type() == QEvent::FocusIn) {
        // txtFilename_GotFocus: the whole name is selected. Qt selects on a Tab into the box
        // but not on a click, so the selection waits until the click has been handled.
        QTimer::singleShot(0, txtFilename, [box = txtFilename] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void SaveCopyFrm::File1_Click()
{
    if (File1->listIndex() < 0)
        return;
    txtFilename->setText(File1->fileName());
    txtFilename->selectAll();
    txtFilename->setFocus();
}

void SaveCopyFrm::File1_DblClick()
{
    CmdSave_Click();
}

void SaveCopyFrm::ImageCombo1_Click()
{
    m_folderKit->ImageCombo1_Click();
}

void SaveCopyFrm::CmdFF_Click()
{
    m_folderKit->CmdFF_Click();
}

void SaveCopyFrm::CmdNew_Click()
{
    m_folderKit->CmdNew_Click();
}

void SaveCopyFrm::lblCurrent_Click()
{
    forms::MsgBox(QStringLiteral("Complete path to current file:") + MainModule::CrLf2 +
                      lblCurrent->text(),
                  forms::vbInformation, Title);
}

void SaveCopyFrm::lblCurMsg_Click()
{
    lblCurrent_Click();
}

void SaveCopyFrm::CmdSave_Click()
{
    const QString source = lblCurrent->text();
    const QString targetFolder = m_folderKit->folder();
    QString name = txtFilename->text().trimmed();
    txtFilename->setText(name);
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("You forgot to enter a filename, unable to save a copy of "
                                     "the current image..."),
                      forms::vbInformation, Title);
        txtFilename->setFocus();
        return;
    }
    if (!FolderDialogKit::forbiddenCharacter(name).isNull()) {
        forms::MsgBox(FolderDialogKit::forbiddenNameMessage(), forms::vbInformation, Title);
        txtFilename->selectAll();
        txtFilename->setFocus();
        return;
    }
    name = completedName(name, source);
    txtFilename->setText(name);
    const QString target = targetFolder + name;
    if (target.compare(source, Qt::CaseInsensitive) == 0) {
        forms::MsgBox(QStringLiteral("The filename and selected path are the same as the "
                                     "original image file, nothing to copy..."),
                      forms::vbInformation, Title);
        return;
    }
    // A hidden file of that name would be replaced as surely as a plain one, so the question
    // is asked for it too; a folder of that name fails in the copy with its own message.
    if (!rt::Dir(target, rt::vbHidden | rt::vbSystem).isEmpty()) {
        MainModule::DialogResult = forms::MsgBox(
            QStringLiteral("The following filename already exists:") + MainModule::CrLf2 + target +
                MainModule::CrLf2 + QStringLiteral("Replace this file?"),
            forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbNo)
            return;
    }

    forms::setMousePointer(forms::vbHourglass);
    hide();
    forms::DoEvents();
    // The layer writes a replaced file beside the old one and renames it over, so a copy that
    // fails half way leaves the old file whole.
    const rt::Error error = rt::FileCopy(source, target);
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to save a copy of the file:") + MainModule::CrLf2 +
                          source + MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbCritical, Title);
    } else {
        MainModule::CopyFileDescription(source, target, false);
        if (MainModule::SaveCopyMode == 0)
            MainModule::NameWrittenImage(target);
    }
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void SaveCopyFrm::CmdCancel_Click()
{
    forms::unload(*this);
}

void SaveCopyFrm::reject()
{
    CmdCancel_Click();
}

void SaveCopyFrm::Form_Unload()
{
    m_folderKit->keepCurrentFolder();
}

void SaveCopyFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
