#include "ModuleIOFileInfo.h"

#include "Drives.h"
#include "Files.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "Registry.h"
#include "ResPictures.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "Timer.h"
#include "frmImageInfo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace ModuleIO {

namespace {

const QString programTitle = QStringLiteral("Pictavo");
const QString soundCaption = QStringLiteral("Sound Information");
const QString movieCaption = QStringLiteral("Movie Information");
constexpr int movieIcon = 129;

// The file's extension with its dot (".jpeg"), empty when its name has none.
QString extensionOf(const QString &path)
{
    const QString name = GetFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

// The first six characters of a GIF file, its signature.
QString gifSignature(const QString &path)
{
    QByteArray head;
    if (platform::files::readHead(path, 6, head) != win::ERROR_SUCCESS || head.size() != 6)
        return QStringLiteral(".GIF");
    return QString::fromLatin1(head);
}

// The default string value of a key under the machine's classes; empty when there is none.
QString classDefault(const QString &name)
{
    if (name.isEmpty())
        return {};
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Classes\\") + name, 0,
                          win::KEY_READ, key) != win::ERROR_SUCCESS) {
        return {};
    }
    win::DWORD type = win::REG_NONE;
    QString text;
    const bool read = win::RegQueryValueEx(key, QString(), type, text) == win::ERROR_SUCCESS &&
                      type == win::REG_SZ;
    win::RegCloseKey(key);
    return read ? text : QString();
}

// Enables the one-shot popup timer of a loaded window; false when the window is not loaded.
bool enablePopupTimer(const QString &formName)
{
    QWidget *form = forms::loadedForm(formName);
    forms::Timer *timer =
        form ? form->findChild<forms::Timer *>(QStringLiteral("TimerPopup")) : nullptr;
    if (!timer)
        return false;
    timer->setEnabled(true);
    return true;
}

void refuse(const QString &message)
{
    forms::MsgBox(message, forms::vbInformation, programTitle);
}

bool hasWildcards(const QString &path)
{
    return path.contains(u'*') || path.contains(u'?');
}

// Found by a directory search for normal files: it exists, is no folder, and is neither hidden
// nor a system file. A name with wildcards names no one file.
bool findsFile(const QString &path)
{
    if (hasWildcards(path))
        return false;
    const win::DWORD attributes = win::GetFileAttributes(path);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           !(attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_HIDDEN |
                           win::FILE_ATTRIBUTE_SYSTEM));
}

void setPicture(frmImageInfo &dialog, InfoPicture picture, const QString &path)
{
    switch (picture) {
    case InfoPicture::Unchanged:
        break;
    case InfoPicture::IconFile: {
        // Through the picture loader, as the viewer opens it: its checks refuse an image no
        // icon can be (a few kilobytes of PNG claiming a gigabyte), and it picks the image of
        // the size the viewer shows.
        const rt::LoadedPicture icon = rt::LoadPicture(path);
        if (icon.ok() && !icon.picture.isNull())
            dialog.Image1->setPixmap(QPixmap::fromImage(icon.picture));
        break;
    }
    case InfoPicture::Sound:
        dialog.Image1->setPixmap(dialog.Image2->pixmap());
        break;
    case InfoPicture::Movie: {
        const QPixmap icon = rt::LoadResPicture(movieIcon, rt::vbResIcon);
        if (!icon.isNull())
            dialog.Image1->setPixmap(icon);
        break;
    }
    }
}

// The creation, last-access and last-write times; zero when the file cannot be opened.
void readTimes(const QString &path, win::FILETIME &created, win::FILETIME &accessed,
               win::FILETIME &written)
{
    const win::HANDLE file =
        win::CreateFile(path, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING, 0);
    if (file == win::INVALID_HANDLE_VALUE)
        return;
    if (!win::GetFileTime(file, &created, &accessed, &written))
        created = accessed = written = win::FILETIME{};
    win::CloseHandle(file);
}

} // namespace

std::optional<FileInfoFormat> fileInfoFormat(const QString &path)
{
    struct Row
    {
        std::initializer_list<const char *> extensions;
        const char *format;
        InfoPicture picture;
    };
    // First match wins, in this order.
    static const Row rows[] = {
        {{".GIF"}, nullptr, InfoPicture::Unchanged},
        {{".JPG", ".JIF", ".JPE", ".JPEG"},
         "JPEG (.JPG, .JIF, .JPE or .JPEG)",
         InfoPicture::Unchanged},
        {{".WMF"}, "Windows Meta File (.WMF)", InfoPicture::Unchanged},
        {{".EMF"}, "Enhanced Metafile (.EMF)", InfoPicture::Unchanged},
        {{".ICO"}, "Windows Icon (.ICO)", InfoPicture::IconFile},
        {{".BMP"}, "Windows Bitmap (.BMP)", InfoPicture::Unchanged},
        {{".DIB"}, "Device Independent Bitmap (.DIB)", InfoPicture::Unchanged},
        {{".CUR"}, "Mouse Cursor (.CUR)", InfoPicture::Unchanged},
        {{".RLE"}, "RLE4 or RLE8 Compressed Bitmap (.RLE)", InfoPicture::Unchanged},
        {{".WAV"}, "Windows Wave (.WAV)", InfoPicture::Sound},
        {{".MID", ".RMI"}, "MIDI Sequence (.MID or .RMI)", InfoPicture::Sound},
        {{".AU", ".SND", ".AIF", ".AIFF", ".AIFC"},
         "Wave Sound (.AU, .SND, .AIF, .AIFF, .AIFC)",
         InfoPicture::Sound},
        {{".MP3"}, "MPEG Layer 3 Audio (.MP3)", InfoPicture::Sound},
        {{".AVI"}, "Video for Windows (.AVI)", InfoPicture::Movie},
        {{".MOV", ".QT"}, "Apple Quicktime (.MOV or .QT)", InfoPicture::Movie},
        {{".MPEG", ".MPE", ".MPG", ".MPA", ".ENC", ".M1V", ".MP2"}, nullptr, InfoPicture::Movie},
    };
    for (const Row &row : rows) {
        const bool matches =
            std::any_of(row.extensions.begin(), row.extensions.end(), [&path](const char *e) {
                return path.endsWith(QLatin1String(e), Qt::CaseInsensitive);
            });
        if (!matches)
            continue;
        FileInfoFormat result;
        result.picture = row.picture;
        if (row.picture == InfoPicture::Sound)
            result.caption = soundCaption;
        else if (row.picture == InfoPicture::Movie)
            result.caption = movieCaption;
        if (row.format) {
            result.format = QString::fromLatin1(row.format);
        } else if (row.picture == InfoPicture::Movie) {
            // The extension of the file itself, not the path from its first dot: a folder
            // whose name holds a dot must not end up in the format text.
            result.format = QStringLiteral("Active Movie (") + extensionOf(path).toUpper() + u')';
        } else {
            result.format =
                QStringLiteral("Graphics Interchange Format (") + gifSignature(path) + u')';
        }
        return result;
    }
    return std::nullopt;
}

QString registeredTypeName(const QString &path)
{
    // The extension from the name's last dot: the last four characters would look up "jpeg"
    // for a .JPEG file and "a.qt" for a .QT file, and find no type for either.
    const QString type = classDefault(classDefault(extensionOf(path).toLower()));
    return type.isEmpty() ? QStringLiteral("(This file type is not registered.)") : type;
}

void ShowFileInfo(const QString &path, qint16 callerCode, qint16 width, qint16 height,
                  qint16 showMode)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString file = rt::Trim(path);

    if (file.isEmpty()) {
        refuse(QStringLiteral("A file has not been specified.") + MainModule::CrLf2 +
               QStringLiteral("Click the Browse button and/or specify a file and then try "
                              "again..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (file.endsWith(u'\\') || file.endsWith(u':')) {
        refuse(QStringLiteral("A file has not been specified, unable to show information..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (!findsFile(file)) {
        refuse(QStringLiteral("The specified file could not be found, unable to show "
                              "information..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }

    rt::Error error;
    const qint64 length = rt::FileLen(file, &error);
    QString sizeText = error.failed() ? QStringLiteral("Unknown...")
                                      : rt::Format(double(length), QStringLiteral("###,##0")) +
                                            QStringLiteral(" bytes");

    frmImageInfo &dialog = forms::Form<frmImageInfo>::get();
    forms::DoEvents();

    const std::optional<FileInfoFormat> format = fileInfoFormat(file);
    if (!format) {
        refuse(QStringLiteral("The filename that was specified is not a supported file type, "
                              "unable to show information..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (!format->caption.isEmpty())
        dialog.setWindowTitle(format->caption);
    setPicture(dialog, format->picture, file);

    win::FILETIME created;
    win::FILETIME accessed;
    win::FILETIME written;
    readTimes(file, created, accessed, written);

    const QString name = GetFileNamePart(file);
    const QString extension = extensionOf(file);
    dialog.lblFilename->setText(name.left(name.size() - extension.size()));
    dialog.FrameComments->setTitle(name);
    dialog.lblLocation->setText(file.left(file.size() - name.size()));
    if (width > 0 && height > 0)
        sizeText += QStringLiteral("  (%1x%2 pixels)").arg(width).arg(height);
    dialog.lblSize->setText(sizeText);
    dialog.lblFormat->setText(format->format);
    const QString type = registeredTypeName(file);
    dialog.lblType->setText(type);
    dialog.Image1->setToolTip(type);
    dialog.lblMSDOS->setText(GetShortPath(file).chopped(1));
    dialog.lblCreated->setText(FormatFileTime(created, true));
    dialog.lblModified->setText(FormatFileTime(written, true));
    dialog.lblAccessed->setText(FormatFileTime(accessed, false));

    // Every box is set, not only the ticked ones: the dialog may still be loaded from the file
    // it showed before.
    const win::DWORD attributes = win::GetFileAttributes(file);
    const auto has = [attributes](win::DWORD flag) {
        return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & flag) != 0;
    };
    dialog.CheckArchive->setChecked(has(win::FILE_ATTRIBUTE_ARCHIVE));
    dialog.CheckReadOnly->setChecked(has(win::FILE_ATTRIBUTE_READONLY));
    dialog.CheckHidden->setChecked(has(win::FILE_ATTRIBUTE_HIDDEN));

    MainModule::FileInfoCaller = callerCode;

    bool deferred = false;
    if (showMode == ShowInfoFromEditor) {
        MainModule::PopupCode = 1;
        deferred = enablePopupTimer(QStringLiteral("SlideLoadFrm"));
    } else if (showMode == ShowInfoFromThumbnails) {
        MainModule::PopupCode = 2;
        deferred = enablePopupTimer(QStringLiteral("frmThumbnail"));
    }
    if (!deferred) {
        // The dialog is the user's to read: the hourglass must not stand over it.
        forms::setMousePointer(forms::vbDefault);
        forms::Form<frmImageInfo>::showModal(forms::AfterModal::Unload);
    }
    forms::setMousePointer(forms::vbDefault);
}

} // namespace ModuleIO
