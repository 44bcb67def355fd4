/*
 * Turns files back into editor data: a web page into PageOptions, and a slide show into a page
 * name, a description and the paths of images that still exist. It also encodes pictures as JPEG.
 * The page import flattens the text to single spaces and then searches it with patterns. The slide
 * show import reads strictly forward through magic, version, header and slides. It borrows the
 * shared rows of the loaded show, so two such imports must not overlap. Failures come back as
 * message text or an empty result.
 */
#include "PageImport.h"

#include "FileIO.h"
#include "Files.h"
#include "PageRecord.h"
#include "PageText.h"
#include "RuntimeError.h"
#include "RuntimeFormat.h"
#include "ShowFileFormat.h"
#include "TextFile.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

namespace Pagemint {

namespace {

const QString CrLf2 = QStringLiteral("\r\n\r\n");

// A page larger than this is no page the writer wrote; reading it whole would only fill memory.
constexpr qint64 MaxPageBytes = 64 * 1024 * 1024;

QString errorSuffix(int error)
{
    return CrLf2 + rt::errorText(error) + QStringLiteral("...");
}

// The text of an element as a browser shows it: the references the writer puts in turned back
// into characters.
QString unescape(const QString &html)
{
    // The digit limits keep the numbers within 32 bits, though values above 0x10FFFF still match
    // and are refused below. Names match in lower case only, so "&AMP;" stays as typed.
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[a-z0-9]{2,8});"));
    static const QHash<QString, QString> named = [] {
        QHash<QString, QString> map = {{QStringLiteral("amp"), QStringLiteral("&")},
                                       {QStringLiteral("lt"), QStringLiteral("<")},
                                       {QStringLiteral("gt"), QStringLiteral(">")},
                                       {QStringLiteral("quot"), QStringLiteral("\"")},
                                       {QStringLiteral("apos"), QStringLiteral("'")},
                                       {QStringLiteral("nbsp"), QString(QChar(0xA0))}};
        // The 27 named entities of the writer, found by encoding each character once.
        for (char16_t c = 0xA1; c <= 0xBF; ++c) {
            const QString encoded = EncodeSpecialCharacters(QString(QChar(c)));
            // A character that encodes to itself gets no entry. For a result such as "&copy;", six
            // characters long, mid(1, 4) keeps the bare name "copy", which is the form the pattern
            // captures.
            if (encoded.size() > 1)
                map.insert(encoded.mid(1, encoded.size() - 2), QString(QChar(c)));
        }
        return map;
    }();
    QString out;
    qsizetype last = 0;
    // One pass over the input, so replaced text is not scanned again: "&amp;lt;" becomes "&lt;"
    // and not "<".
    for (auto it = reference.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        QString replacement;
        if (name.startsWith(u'#')) {
            bool ok = false;
            // The captured name still holds its "#", so decimal digits start at 1 and hex digits
            // at 2: "#65" and "#x41" both give "A".
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            // Zero, surrogates and values beyond Unicode are no characters; they leave the
            // replacement empty.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else {
            replacement = named.value(name);
        }
        // An unknown reference stays in the text. Because last does not move, the next copy
        // includes it: in "a&foo;b&lt;" the step at "&lt;" copies all seven characters of
        // "a&foo;b" first.
        if (replacement.isEmpty())
            continue;
        out += html.mid(last, match.capturedStart() - last) + replacement;
        last = match.capturedEnd();
    }
    return out + html.mid(last);
}

bool isFile(const QString &path)
{
    const win::DWORD attributes = win::GetFileAttributes(path);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           !(attributes & win::FILE_ATTRIBUTE_DIRECTORY);
}

QString folderOf(const QString &path)
{
    // Keeps the final backslash so that a file name can be appended directly. Without any
    // backslash, lastIndexOf gives -1 and the result is empty.
    return path.left(path.lastIndexOf(u'\\') + 1);
}

// Where a slide's image is: as stored (relative to the show's folder when it has no drive),
// else by its file name in the show's folder, else in the program folder; empty when nowhere.
QString findSlideImage(const QString &stored, const QString &showFolder, const QString &appPath)
{
    if (stored.isEmpty())
        return {};
    // A colon marks a path with a drive. Otherwise "sub\a.jpg" of a show in "C:\Shows\" is tried
    // as "C:\Shows\sub\a.jpg".
    const QString direct = stored.contains(u':') ? stored : showFolder + stored;
    if (isFile(direct))
        return direct;
    const QString name = GetFileNamePart(stored);
    if (name.isEmpty())
        return {};
    // The show's own folder wins when both hold the name. The name is appended as is, so appPath
    // must end in a backslash.
    for (const QString &folder : {showFolder, appPath}) {
        if (isFile(folder + name))
            return folder + name;
    }
    return {};
}

QString limitText()
{
    return rt::Format(double(MaxImages), QStringLiteral("###,###"));
}

} // namespace

bool ImportWebPage(const QString &path, PageOptions &options, ImportMessage *message)
{
    QByteArray bytes;
    const win::DWORD error = platform::files::readHead(path, MaxPageBytes, bytes);
    if (error != win::ERROR_SUCCESS) {
        // A missing, refused or unreadable file cannot be opened; the runtime names its reason.
        if (message)
            *message = {QStringLiteral("Unable to open the specified file:") + CrLf2 + path +
                            errorSuffix(rt::errorFromWin(error)),
                        MessageIcon::Exclamation};
        return false;
    }
    // Without this, a title broken over two lines would be missed, since "." in the title pattern
    // does not match a line feed.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t ]+"));
    const QString page = platform::textfile::decode(bytes).replace(breaks, QStringLiteral(" "));

    PageOptions read = options;
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch titleMatch = title.match(page);
    // A page without a title element keeps the caller's PageName, while an empty title clears it.
    if (titleMatch.hasMatch())
        read.PageName = unescape(titleMatch.captured(1)).trimmed();
    read.PageFilename = GetFileNamePart(path);
    // The last argument is the folder with its backslash: "C:\Web\index.html" has 17 characters,
    // less 10 for the name, which leaves "C:\Web\".
    readRecordedOptions(page, read, path.left(path.size() - read.PageFilename.size()));
    options = std::move(read);
    if (message)
        *message = {};
    return true;
}

SlideShowImport ImportSlideShow(const QString &path, int listCount, const QString &appPath)
{
    using namespace ModuleSlides;
    SlideShowImport result;
    const auto tell = [&result](const QString &text, MessageIcon icon) {
        result.messages.append({text, icon});
    };

    rt::InputFile file;
    if (!file.open(path)) {
        tell(QStringLiteral("Unable to open the specified file:") + CrLf2 + path +
                 errorSuffix(file.error()),
             MessageIcon::Exclamation);
        return result;
    }
    QString magic, version;
    if (!file.input(magic) || magic != Magic) {
        tell(QStringLiteral("The selected file is not a valid Pictavo Slide Show file...") + CrLf2 +
                 QStringLiteral("Unable to import data..."),
             MessageIcon::Exclamation);
        return result;
    }
    if (!file.input(version) || (version != Version20 && version != Version30)) {
        tell(QStringLiteral("The selected Slide Show file was created with a different release (") +
                 version + QStringLiteral(") of Pictavo.") + CrLf2 +
                 QStringLiteral("Unable to import data."),
             MessageIcon::Exclamation);
        return result;
    }
    ShowOptions header;
    // Both accepted versions go through this header reader. A failure does not return here: it
    // sets readFailed, which skips the slide loop and leads to the message at the end.
    const bool headerRead = format::readHeader30(file, header);
    // Stays true even if the header or a slide fails later, so the messages matter as well.
    result.read = true;
    result.pageName = GetFileNamePart(path);
    result.pageName.chop(4);
    if (headerRead)
        result.description = header.ShowComment;

    // The slides go through the show reader's own line reader, into the loaded show's rows,
    // which this program does not otherwise use; they are cleared again afterwards.
    ClearLoadedShow();
    const QString showFolder = folderOf(path);
    int slides = 0;
    bool readFailed = !headerRead;
    while (!readFailed && !file.eof()) {
        QString first;
        if (!file.input(first)) {
            readFailed = true;
            break;
        }
        if (first == PlayListMarker)
            break;
        // Tested after the end marker, so a show of exactly MaxSlides slides ends without this
        // message.
        if (slides == MaxSlides) {
            tell(QStringLiteral("The maximum of ") + limitText() +
                     QStringLiteral(" slides has been loaded. Any remaining images in the slide "
                                    "show file will be ignored..."),
                 MessageIcon::Exclamation);
            break;
        }
        // The remaining fields must be consumed even when the image is missing, or the next input
        // would start inside this slide.
        if (!format::readSlideRest(file, 0)) {
            readFailed = true;
            break;
        }
        ++slides;
        const QString image = findSlideImage(first, showFolder, appPath);
        if (image.isEmpty())
            continue;
        // Only images that were found count here. With 29,998 in the list, two are added and the
        // third stops the import.
        if (listCount + int(result.images.size()) >= MaxImages) {
            tell(QStringLiteral("Unable to add more images to the image list, the maximum of ") +
                     limitText() + QStringLiteral(" has been reached..."),
                 MessageIcon::Exclamation);
            break;
        }
        result.images << image;
    }
    // The breaks above all lead here; a return inside the loop would leave the rows filled.
    ClearLoadedShow();
    if (readFailed) {
        // What was read before the fault is kept; the user hears where the file went wrong.
        tell(QStringLiteral("An error occurred while reading Slide Show data.") + CrLf2 +
                 (file.error() != 0 ? rt::errorText(file.error()) + QStringLiteral("...")
                                    : QStringLiteral("This may not be a valid Slide Show file...")),
             MessageIcon::Exclamation);
    }
    // This can follow another message, for instance when the header failed or the list was already
    // full.
    if (result.images.isEmpty())
        tell(QStringLiteral("None of the images from the slide show file could be added to the "
                            "Image List. The image files may have been moved and/or are no "
                            "longer available..."),
             MessageIcon::Information);
    return result;
}

QByteArray encodeJpeg(const QImage &picture, int qualityPosition)
{
    const int quality = qualityPosition >= 0 && qualityPosition <= 9 ? qualityPosition * 10 : 100;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    writer.setQuality(quality);
    // JPEG has no alpha: a picture with transparency is saved over white, as it shows.
    QImage opaque =
        picture.hasAlphaChannel() ? QImage(picture.size(), QImage::Format_RGB32) : picture;
    if (picture.hasAlphaChannel()) {
        // A new QImage has undefined pixels, so the fill must come before the drawing. The
        // temporary painter ends with its statement, before the writer reads the image.
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, picture);
    }
    if (opaque.isNull() || !writer.write(opaque))
        return {};
    return bytes;
}

bool SavePictureAsJpeg(const QImage &picture, int qualityPosition, const QString &path)
{
    // Encoding comes first, so a picture that cannot be encoded leaves a file already at the path
    // untouched.
    const QByteArray bytes = encodeJpeg(picture, qualityPosition);
    return !bytes.isEmpty() && rt::writeWholeFile(path, bytes) == 0;
}

} // namespace Pagemint
