#pragma once

// The runtime's picture loader, LoadPicture, for the image files of the suite: BMP and DIB
// (RLE-compressed ones too, often named .RLE), GIF, JPEG (.JPG, .JIF, .JPE, .JPEG), ICO and
// CUR through Qt's image readers, WMF and EMF through the layer's own metafile player.
//
// As on Windows, the file's contents decide its type, never its extension: a JPEG photo
// renamed to .BMP still opens, and a text file renamed to .JPG is an invalid picture. Types the
// loader did not know on Windows (PNG, TIFF, PCX, TGA) are refused even where Qt could read
// them, so the programs send PCX and TGA files to the image library as they always did.

#include "RuntimeError.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace rt {

// What LoadPicture gives: the picture, or the runtime error it raised and an empty picture.
struct LoadedPicture
{
    QImage picture;
    Error error;

    bool ok() const { return !error.failed(); }
    // Stopped by the program's end request (see LoadPicture): no verdict on the file.
    bool stopped() const { return error.stopped(); }
    // The runtime's description of the error ("Invalid picture", "File not found").
    QString description() const;
};

// Loads the picture file at a Windows path. An empty path gives an empty picture and no
// error, as the runtime's LoadPicture() clears a picture. Errors: errPathNotFound (76) for a
// path on no drive or in a missing folder, errFileNotFound (53) for a missing file,
// errPathFileAccess (75) for a folder or an unreadable file, errOutOfMemory (7) for a file or
// picture too large to hold, errInvalidPicture (481) for anything that is not a whole picture
// of a known type (a truncated or corrupt file included), errUserInterrupt (18) for a load that
// the program's end request stopped (platform::workers::endRequest: raised, a load ends at once).
// A stopped load says nothing of the file: its caller leaves everything as it was and reports
// nothing, and once the program goes on the same load gives the picture.
LoadedPicture LoadPicture(const QString &windowsPath);

} // namespace rt

namespace platform::pictures {

// The picture types the loader tells apart by their first bytes.
enum class Kind { Unknown, Bmp, Gif, Jpeg, Icon, Cursor, Wmf, Emf };

// The form a colour JPEG photo decoded at its own size comes in: as Qt's reader gives it, four
// bytes a pixel (Format_RGB32), or compact, the same pixels in three (Format_RGB888), for a
// window that keeps a photo to show it. Other pictures come as they always do.
enum class Depth { Usual, Compact };

// LoadPicture, with the photo in the form asked for.
rt::LoadedPicture loadPicture(const QString &windowsPath, Depth depth);

Kind sniff(const QByteArray &bytes);

// The Qt image format plugin a kind needs ("bmp", "gif", "jpeg", "ico"); empty for the
// metafiles, which the layer plays itself.
QByteArray qtFormat(Kind kind);

// Whether Qt's reader for the kind is present in this installation. Qt's JPEG, GIF and ICO
// readers are plugins that a stripped installation may lack; the loader then refuses those
// files as invalid pictures rather than failing in some other way.
bool formatAvailable(Kind kind);

// Decodes a whole picture file held in memory. Null for anything LoadPicture refuses with
// errInvalidPicture; `outOfMemory` (when given) is set when the picture would be too large.
QImage decode(const QByteArray &bytes, bool *outOfMemory = nullptr);

// Decodes a picture at most `bound` large (keeping its shape); a smaller picture keeps its
// size. JPEG photos are scaled while they are decoded, which is much faster than decoding
// the whole photo and shrinking it afterwards.
QImage decodeScaled(const QByteArray &bytes, QSize bound, bool *outOfMemory = nullptr);
// The same, giving the picture's own size (as it is shown, turned by its EXIF orientation) in
// `sourceSize`; an invalid size when nothing was decoded. Once `stop` (when given) is raised,
// or the program's background work ends (stopRaised), the decode ends within milliseconds: a
// JPEG photo's at libjpeg's next step (the layer's own reader, JpegReader.h), other pictures'
// when their reader next asks for the file, a metafile's before its next record. The picture
// comes back null.
QImage decodeScaled(const QByteArray &bytes, QSize bound, bool *outOfMemory, QSize *sourceSize,
                    Depth depth = Depth::Usual, const std::atomic<bool> *stop = nullptr);

// The memory that thumbnail jobs decode pictures into is one budget shared by all of them, the
// allocation limit: a job reserves what its picture takes before decoding it and gives it back
// after, and waits while other jobs leave too little (one alone always goes). So a page of
// thumbnails decoding on every core holds at most the budget at once, however large its
// pictures claim to be.
class DecodeReservation
{
public:
    explicit DecodeReservation(qint64 bytes);
    ~DecodeReservation();
    DecodeReservation(const DecodeReservation &) = delete;
    DecodeReservation &operator=(const DecodeReservation &) = delete;

private:
    qint64 m_bytes;
};

namespace detail {
// The budget in bytes; 0 gives back the allocation limit.
void setDecodeBudget(qint64 bytes);
// Called on a job's thread when its reservation has to wait for others.
void setDecodeWaitProbe(std::function<void()> probe);
// Called on the decoding thread, with the picture file's bytes, each time a decoder asks for
// more of them while it decodes the picture, before it is given them; a test holds a decode
// here for as long as it likes, and the other decodes of the program run on meanwhile. (The
// reads that pick the reader for the file are not probed: they happen under a lock of Qt's
// that every image reader of the program waits for.) A metafile's play calls it before its
// first record and after every 1,024 records.
using DecodeReadProbe = std::function<void(const QByteArray &picture)>;
void setDecodeReadProbe(DecodeReadProbe probe);
} // namespace detail

// Puts the budget and its probe back to their start values.
void reset();

// A thumbnail: the picture no larger than the bound it was asked for, the size of the picture
// it was made from, or the runtime error LoadPicture would have raised for the file.
struct Thumbnail
{
    QImage picture;
    QSize sourceSize;
    rt::Error error;
};
using ThumbnailJob = std::function<Thumbnail()>;

// Whether a decode given `stop` is to end: its owner raised it, or the program's background work
// is ending. A decode given none (nullptr) runs to its end.
bool stopRaised(const std::atomic<bool> *stop);

// What the owner of thumbnail jobs raises when it no longer wants their pictures (the user
// stopped the page, the window went): a job not yet begun does nothing, and one decoding is
// given no more of its file, so that it ends soon and gives its memory back to the budget. A
// stopped job's picture is null and its error errUserInterrupt, which says nothing of the file;
// its owner drops it without waiting for it.
// Copies share one flag; a default-made stop is never raised unless asked, or until the program's
// background work ends (platform::workers::endAll), which stops every job.
class JobStop
{
public:
    JobStop() : m_flag(std::make_shared<std::atomic<bool>>(false)) {}
    void raise() const { m_flag->store(true); }
    bool raised() const { return stopRaised(m_flag.get()); }
    const std::atomic<bool> *flag() const { return m_flag.get(); }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
};

// Prepares the decoding of one picture file (a Windows path) into a thumbnail. The name is
// resolved at once, on the calling thread; the job that comes back reads and decodes the file
// and may run on any thread, so that a page of thumbnails decodes on several cores. A large
// picture costs no more memory than its full view: it is shrunk as it is converted, never held
// at 32 bits a pixel at its full size.
ThumbnailJob thumbnailJob(const QString &windowsPath, QSize bound, Depth depth = Depth::Usual,
                          JobStop stop = JobStop());

// The size a picture file held in memory is shown at (a turned JPEG photo turned, a GIF's whole
// logical screen however small its first frame), read from its header without decoding its
// pixels; invalid when the header does not say (metafiles, files no reader knows) or holds
// more segments than any photo, which the loader refuses.
QSize shownSize(const QByteArray &bytes);

// How many times decode and decodeScaled have decoded a picture's pixels since the program
// started (a file refused by its header is not decoded and does not count). Decoding a photo
// is the dearest step of showing it, so each opened picture must cost one decode; tests and
// benchmarks compare the count before and after what they measure.
quint64 decodeCount();

// Reads a whole file named by a Windows path for a picture reader: rt::errNone, or the
// runtime error the loader gives for a file it cannot read (see LoadPicture).
int readFile(const QString &windowsPath, QByteArray &bytes);

// The largest picture any reader of the layer makes, in bytes of 32-bit pixels: Qt's image
// allocation limit, which the layer's start-up raises so that 100-megapixel photos open.
qint64 allocationLimitBytes();

// Whether a picture of this size fits under the allocation limit at 32 bits a pixel.
bool sizeAllowed(qint64 width, qint64 height);

// The pixels a picture may claim beyond those its data can paint: the margins of a GIF's
// screen that no image covers, the rows an RLE bitmap passes over, a blank page in a few bytes
// of arithmetic-coded JPEG. Honest files claim many: a sprite animation moves frames of a few
// hundred pixels over a screen of 5000 by 4000, and arithmetic coding packs a white page of
// 8000 by 8000 into 211 bytes. So many cost what a photo of 8192 by 8192 costs, 256 MB at 32
// bits a pixel and well under a second to fill, and no more than a GIF of 27 KB may
// honestly claim by its data alone. A picture that claims more than its data can paint and
// this too is out of proportion to its file, and each reader refuses it before allocating
// anything.
inline constexpr qint64 unpaintedAllowance = qint64(8192) * 8192;

// A picture of `size` fitted into `bound` with its shape kept: the long side fills the bound and
// the short side is rounded to the nearest pixel (at least one). A picture that fits already,
// and any size where the bound is empty or invalid, stays as it is: nothing is enlarged.
QSize boundedSize(QSize size, QSize bound);

// Whether a picture of `claimedPixels` is in proportion to data that can paint at most
// `paintablePixels` of them.
bool inProportion(qint64 claimedPixels, qint64 paintablePixels);

// Whether the loader takes a file held in memory for a whole picture of a known type, in
// proportion to its size, reading its headers and the layout of its data but decoding no pixel.
// What is false here LoadPicture refuses as an invalid picture (or as too large to hold).
bool wholePicture(const QByteArray &bytes);

} // namespace platform::pictures
