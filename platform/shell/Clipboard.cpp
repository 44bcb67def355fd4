/*
 * Answers the programs' clipboard calls through Qt's clipboard. Each call fetches the clipboard
 * anew and, when there is none, returns an empty result or does nothing. Format questions are
 * settled by the MIME types on offer, with metafile types told apart from other pictures by a
 * fixed list of names.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace rt::Clipboard {

namespace {

QClipboard *systemClipboard()
{
    // The clipboard belongs to the application object; a tool without one has none.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

bool isMetafileType(const QString &mimeType)
{
    // Four of these names also start with "image/", so holdsPicture() has to rule them out by this
    // list and not by the prefix.
    static const QStringList metafileTypes = {
        QStringLiteral("image/x-wmf"), QStringLiteral("image/wmf"), QStringLiteral("image/x-emf"),
        QStringLiteral("image/emf"), QStringLiteral("application/x-msmetafile")};
    return metafileTypes.contains(mimeType, Qt::CaseInsensitive);
}

bool holdsPicture(const QMimeData &data)
{
    // An image that Qt itself reports settles the question, even when metafile types are offered
    // beside it.
    if (data.hasImage())
        return true;
    const QStringList types = data.formats();
    for (const QString &type : types) {
        // By name alone, "image/png" counts as a picture while "image/x-emf" does not.
        if (type.startsWith(QStringLiteral("image/"), Qt::CaseInsensitive) && !isMetafileType(type))
            return true;
    }
    return false;
}

bool holdsMetafile(const QMimeData &data)
{
    const QStringList types = data.formats();
    for (const QString &type : types) {
        if (isMetafileType(type))
            return true;
    }
    return false;
}

bool holdsFiles(const QMimeData &data)
{
    // One local file among the URLs is enough; a list of web links alone does not count as files.
    const QList<QUrl> urls = data.urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

} // namespace

bool GetFormat(int format)
{
    QClipboard *clipboard = systemClipboard();
    // The data belongs to the clipboard and may go when its contents change, so the pointer is
    // used within this call only.
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return false;
    switch (format) {
    case vbCFText:
        return data->hasText();
    case vbCFBitmap:
    case vbCFDIB:
        return holdsPicture(*data);
    case vbCFMetafile:
    case vbCFEMetafile:
        return holdsMetafile(*data);
    case vbCFFiles:
        return holdsFiles(*data);
    default:
        return false;
    }
}

void Clear()
{
    if (QClipboard *clipboard = systemClipboard())
        clipboard->clear();
}

QImage GetData()
{
    QClipboard *clipboard = systemClipboard();
    return clipboard ? clipboard->image() : QImage();
}

void SetData(const QImage &picture)
{
    if (QClipboard *clipboard = systemClipboard())
        clipboard->setImage(picture);
}

QString GetText()
{
    QClipboard *clipboard = systemClipboard();
    return clipboard ? clipboard->text() : QString();
}

void SetText(const QString &text)
{
    if (QClipboard *clipboard = systemClipboard())
        clipboard->setText(text);
}

} // namespace rt::Clipboard
