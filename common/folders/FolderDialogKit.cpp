#include "FolderDialogKit.h"

#include "ThemeIcon.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "ImageCombo.h"
#include "ImageList.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleIOFolderCombo.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int favoriteFolderPicture = 108;
constexpr int newFolderPicture = 113;

void place(QWidget &widget, const QRect &twips)
{
    forms::moveInTwips(widget, twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace

const QString FolderDialogKit::ForbiddenNameCharacters = QStringLiteral("\\/:*?\"<>|");

FolderDialogKit::FolderDialogKit(QWidget &dialog, QWidget &container, const Setup &setup,
                                 QuickFolderPopup::Provider folders)
    : QObject(&dialog), m_places(std::move(folders))
{
    Drive1 = new forms::DriveListBox(&container);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    place(*Drive1, setup.Drive1);
    Drive1->hide();
    ImageCombo1 = new forms::ImageCombo(&container);
    ImageCombo1->setObjectName(QStringLiteral("ImageCombo1"));
    place(*ImageCombo1, setup.Drive1);
    CmdFF = forms::button(container, "CmdFF", QString(), setup.CmdFF,
                          QStringLiteral("Change directory to your Favorite Folder."));
    setButtonPicture(*CmdFF, favoriteFolderPicture, "folder-favorites", QString(QChar(0x2605)));
    Dir1 = new forms::DirListBox(&container);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    place(*Dir1, setup.Dir1);
    File1 = new forms::FileListBox(&container);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(setup.pattern);
    File1->setHiddenFiles(true);
    place(*File1, setup.File1);
    if (!setup.CmdNew.isNull()) {
        CmdNew = forms::button(container, "CmdNew", QString(), setup.CmdNew,
                               QStringLiteral("Create a new folder in the selected directory."));
        setButtonPicture(*CmdNew, newFolderPicture, "folder-new", QStringLiteral("+"));
        connect(CmdNew, &QPushButton::clicked, this, &FolderDialogKit::CmdNew_Click);
    }

    ImageListDrv = new forms::ImageList(&dialog);
    ImageListDrv->setObjectName(QStringLiteral("ImageListDrv"));
    ImageCombo1->setImageList(ImageListDrv);
    QuickFolderPopup =
        new ::QuickFolderPopup(dialog, *CmdFF, *Drive1, *Dir1, m_places, setup.popup);

    connect(CmdFF, &QPushButton::clicked, this, &FolderDialogKit::CmdFF_Click);
    connect(Dir1, &forms::DirListBox::Change, this, &FolderDialogKit::Dir1_Change);
    connect(ImageCombo1, &forms::ImageCombo::Click, this, &FolderDialogKit::ImageCombo1_Click);
}

FolderDialogKit::~FolderDialogKit() = default;

ModuleIO::FolderPlaces FolderDialogKit::places() const
{
    return m_places ? m_places() : ModuleIO::FolderPlaces();
}

void FolderDialogKit::fillFolderCombo()
{
    const ModuleIO::FolderPlaces places = this->places();
    ModuleIO::FillFolderCombo(*Drive1, *ImageCombo1, *ImageListDrv, places);
    ModuleIO::SelectFolderComboItem(Dir1->path(), *ImageCombo1, places);
}

void FolderDialogKit::openAppFolder(const QString &subFolder)
{
    const QString app = places().appPath;
    rt::ChDrive(app.left(2));
    Drive1->setDrive(app.left(2));
    rt::ChDir(app);
    Dir1->setPath(app);
    const QString sub = app + subFolder;
    if (!rt::ChDir(sub).failed())
        Dir1->setPath(sub);
}

bool FolderDialogKit::moveTo(const QString &folderPath)
{
    if (Drive1->setDrive(folderPath.left(2)).failed())
        return false;
    return !Dir1->setPath(folderPath).failed();
}

QString FolderDialogKit::folder() const
{
    QString path = Dir1->path();
    if (!path.endsWith(u'\\'))
        path += u'\\';
    return path;
}

void FolderDialogKit::keepCurrentFolder() const
{
    rt::ChDrive(Drive1->drive());
    rt::ChDir(Dir1->path());
}

void FolderDialogKit::Dir1_Change()
{
    ModuleIO::SelectFolderComboItem(Dir1->path(), *ImageCombo1, places());
    File1->setPath(Dir1->path());
    Q_EMIT Dir1Changed();
}

void FolderDialogKit::ImageCombo1_Click()
{
    ModuleIO::FolderComboClick(*ImageCombo1, *Drive1, *Dir1, places());
}

void FolderDialogKit::CmdFF_Click()
{
    moveTo(places().favoriteFolder);
}

void FolderDialogKit::CmdNew_Click()
{
    const QString title = places().messageTitle;
    // The typed name stays the command's own: a dialog that hands its answer back in
    // DialogReturn (the move of the current image) must still hand back nothing after a folder
    // was made and the dialog then cancelled.
    QString answer = QStringLiteral("New Folder");
    for (;;) {
        answer = forms::InputBox(QStringLiteral("Enter the name of the folder to create:"), title,
                                 answer);
        if (answer.isEmpty())
            return;
        QString name = answer.trimmed();
        if (name.startsWith(u'\\'))
            name.remove(0, 1);
        if (name.endsWith(u'\\'))
            name.chop(1);
        if (name.isEmpty()) {
            forms::MsgBox(QStringLiteral("A folder name was not entered, try again..."),
                          forms::vbExclamation, title);
            continue;
        }
        // A folder name is a file name: every character Windows refuses in one is refused here.
        const QChar bad = forbiddenCharacter(name);
        if (!bad.isNull()) {
            forms::MsgBox(QStringLiteral("You may not use the ") + bad +
                              QStringLiteral(" character in a folder name, enter folder name "
                                             "again..."),
                          forms::vbExclamation, title);
            continue;
        }
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        const QString created = folder() + name;
        rt::Error error = rt::MkDir(created);
        if (!error.failed())
            error = Dir1->setPath(created);
        if (error.failed())
            forms::MsgBox(QStringLiteral("Unable to create folder.") + MainModule::CrLf2 +
                              error.description() + QStringLiteral("..."),
                          forms::vbCritical, title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
}

QChar FolderDialogKit::forbiddenCharacter(const QString &name)
{
    const auto bad = std::find_if(ForbiddenNameCharacters.begin(), ForbiddenNameCharacters.end(),
                                  [&name](QChar c) { return name.contains(c); });
    return bad == ForbiddenNameCharacters.end() ? QChar() : *bad;
}

QString FolderDialogKit::forbiddenCharacterList()
{
    QStringList shown;
    for (const QChar c : ForbiddenNameCharacters)
        shown << QString(c);
    return shown.join(u' ');
}

QString FolderDialogKit::forbiddenNameMessage()
{
    return QStringLiteral("A filename may not contain any of the following characters:") +
           MainModule::CrLf2 + forbiddenCharacterList() + MainModule::CrLf2 +
           QStringLiteral("Enter a new name and then try again...");
}

void FolderDialogKit::setButtonPicture(QPushButton &button, int resource, const char *themeIcon,
                                       const QString &caption)
{
    const QPixmap picture = rt::LoadResPicture(resource, rt::vbResBitmap);
    if (!picture.isNull()) {
        button.setIcon(QIcon(picture));
        return;
    }
    button.setIcon(forms::buttonPicture(themeIcon, caption));
}

void FolderDialogKit::stretchFolderPage(std::initializer_list<QWidget *> headings, int pageWidth,
                                        int pageHeight) const
{
    const int margin = headings.size() > 0 ? (*headings.begin())->x() : Dir1->x();
    const int inner = std::max(1, pageWidth - 2 * margin);
    for (QWidget *widget : headings)
        widget->resize(inner, widget->height());
    Dir1->resize(inner, Dir1->height());
    File1->resize(inner + 2, std::max(1, pageHeight - File1->y() - File1->x()));
    CmdFF->move(margin + inner - CmdFF->width(), CmdFF->y());
    ImageCombo1->resize(std::max(1, CmdFF->x() - ImageCombo1->x()), ImageCombo1->height());
}

void FolderDialogKit::stretchListPage(QLabel &heading, QLabel &name, QWidget &list, int pageWidth,
                                      int pageHeight)
{
    const int inner = std::max(1, pageWidth - 2 * heading.x());
    heading.resize(inner, heading.height());
    name.setGeometry(name.x(), pageHeight - name.height() - name.x(), inner, name.height());
    list.resize(inner, std::max(1, name.y() - list.y() - forms::pixelsFromTwips(100)));
}

QLabel *FolderDialogKit::heading(QWidget &parent, const char *name, const QString &text, int left,
                                 int top, int width)
{
    QLabel *label = forms::label(parent, name, text, {left, top, width, 255});
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}
