#pragma once

// The importers of the web album maker: a page that the page writer wrote gives back the
// options it was written with; a slide show gives its name, comment and the images that can
// still be found. Neither shows a message: each returns what the editor tells the user.

#include "PageOptions.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace Pagemint {

// The most images the editor's image list holds, and the most slides an import reads.
inline constexpr int MaxImages = 30000;

enum class MessageIcon { None, Information, Exclamation, Critical };

struct ImportMessage
{
    QString text; // empty: nothing to tell
    MessageIcon icon = MessageIcon::None;
};

// Reads the page at `path` (Windows path) into `options`: the page name from its title, the
// page file name from the path's file name, and every option the writer recorded in the page.
// Options the page does not record stay. False, with the message, when the file cannot be
// opened or read; `options` is then unchanged.
bool ImportWebPage(const QString &path, PageOptions &options, ImportMessage *message);

struct SlideShowImport
{
    bool read = false;             // the file was a slide show of a known version
    QString pageName;              // the show's file name without its last four characters
    QString description;           // the show's comment; empty when it has none
    QStringList images;            // the slide images that exist, in show order
    QList<ImportMessage> messages; // in the order they are to be shown
};

// Reads the show at `path` (Windows path). `listCount` is how many images the editor's list
// already holds: the import stops where the list would pass MaxImages. `appPath` is the last
// place a missing image is looked for.
SlideShowImport ImportSlideShow(const QString &path, int listCount, const QString &appPath);

// Writes `picture` as a JPEG file at `path` (Windows path) with the quality of list position
// `qualityPosition` (ten times the position for 0 to 9, else 100). False when it cannot.
bool SavePictureAsJpeg(const QImage &picture, int qualityPosition, const QString &path);

// The JPEG file SavePictureAsJpeg writes, as bytes; empty when the picture cannot be encoded.
// Safe on any thread, so thumbnails can be encoded where they are decoded.
QByteArray encodeJpeg(const QImage &picture, int qualityPosition);

} // namespace Pagemint
