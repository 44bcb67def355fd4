/*
 * Builds a text that identifies a screen saver package from its slides, show file, texture and
 * comment, and extracts such a text from the contents of a setup list. The pieces are appended in
 * a fixed order, without padding and mostly without separators, so any change of order or format
 * gives a different checksum. Each step first records its number in the result's location; a
 * failure clears the text but keeps that number, which tells where the building stopped.
 */
#include "PackageChecksum.h"

#include "Files.h"
#include "RuntimeFiles.h"

#include <QByteArray>

namespace ModuleSlides::checksum {

namespace {

// Without a backslash lastIndexOf gives -1, so mid starts at 0 and the whole text is the name.
QString bareName(const QString &path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

// A name goes into a text that must stay one line of SETUP.LST: a Linux file name may hold a
// line break, which would cut the stored checksum short.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    }
    return text;
}

// Returns false on an error and for a folder. `size` may have been overwritten even then, so use
// it only after true.
bool fileSize(const QString &path, qint64 &size)
{
    rt::Error error;
    size = rt::FileLen(path, &error);
    if (error.failed())
        return false;
    // A folder has no bytes to sample: only files count.
    return (rt::GetAttr(path) & rt::vbDirectory) == 0;
}

bool readStart(const QString &path, QByteArray &bytes)
{
    return platform::files::readHead(path, qint64(LastChunkRead) * 2, bytes) == win::ERROR_SUCCESS;
}

// The sample of a file's first bytes; false for a file too short to supply every chunk read.
bool sample(const QByteArray &bytes, qint64 length, QString &text)
{
    text.clear();
    if (length == 0)
        return true;
    // The length counts bytes but each chunk takes two. If LastChunkRead is above 10, a file of 10
    // bytes gives 10 chunks, needs 20 bytes and fails.
    const qint64 chunks = std::min<qint64>(LastChunkRead, length);
    if (bytes.size() < chunks * 2)
        return false;
    for (qint64 chunk = 1; chunk <= chunks; ++chunk) {
        // Only the first byte of a pair is used: chunk 3 reads offset 4. The cast to quint8 keeps
        // high bytes positive, so 0xC8 gives "200" and not "-56".
        if (chunk >= FirstSampledChunk && chunk <= LastSampledChunk)
            text += QString::number(quint8(bytes.at((chunk - 1) * 2)));
    }
    return true;
}

} // namespace

Result buildPackageChecksum(const Input &input)
{
    Result result;
    // A reference into the result, so each assignment below is already in place when fail returns.
    int &at = result.location;
    const auto fail = [&result] {
        result.text.clear();
        return result;
    };
    QString text;

    at = 0;
    if (input.slideFiles.isEmpty())
        return fail();
    const QString first = input.slideFiles.first();
    text = OpeningMarker + oneLine(first.right(3).toUpper());

    at = 1;
    qint64 firstSize = 0;
    if (!fileSize(first, firstSize))
        return fail();
    text += QString::number(firstSize);

    at = 2;
    QByteArray bytes;
    if (!readStart(first, bytes))
        return fail();
    at = 3;
    QString piece;
    if (!sample(bytes, firstSize, piece))
        return fail();
    text += piece;

    at = 4;
    if (input.slideFiles.size() > 1) {
        const QString second = input.slideFiles.at(1);
        qint64 secondSize = 0;
        // The three calls share step 4, so the location does not tell which failed. The order
        // matters, as sample needs both the size and the bytes.
        if (!fileSize(second, secondSize) || !readStart(second, bytes) ||
            !sample(bytes, secondSize, piece))
            return fail();
        text += piece;
    } else {
        text += NoSecondSlideMarker;
    }

    at = 5;
    const QString texture = bareName(input.firstTexture);
    text += texture.size() >= TexturePrefix ? oneLine(texture.left(TexturePrefix).toUpper())
                                            : NoTextureMarker;

    at = 6;
    // Drops the last four characters, "SHOW.PXS" giving "SHOW". The lower bound matters for names
    // shorter than that: QString::left returns the whole text for a negative count.
    text += oneLine(input.showFileName.left(std::max<qsizetype>(0, input.showFileName.size() - 4))
                        .toUpper()) +
            QChar(NameSeparator);

    at = 7;
    qint64 showSize = 0;
    if (!fileSize(input.showFilePath, showSize))
        return fail();
    text += QString::number(showSize);

    at = 8;
    text += oneLine(input.showFileName.left(ShowNamePrefix).toUpper());

    at = 9;
    QString initials;
    int jpg = 0, gif = 0, bmp = 0, other = 0;
    qint64 total = 0;
    for (qsizetype i = 0; i < input.slideFiles.size(); ++i) {
        const QString &path = input.slideFiles.at(i);
        if (i < InitialSlides)
            initials += oneLine(bareName(path).left(1).toUpper());
        // Exactly four characters are compared, so "A.JPEG" ends in "JPEG" and is counted under
        // other.
        const QString end = path.right(4).toUpper();
        if (end == u".JPG")
            ++jpg;
        else if (end == u".GIF")
            ++gif;
        else if (end == u".BMP")
            ++bmp;
        else
            ++other;
        qint64 size = 0;
        // Every slide must be a readable file, not just the sampled ones; a single missing slide
        // fails the whole checksum.
        if (!fileSize(path, size))
            return fail();
        total += size;
    }

    at = 10;
    // The numbers run together: 2 JPG, 0 GIF, 1 BMP, 0 others, 5000 bytes and 3 slides give
    // "201050003" after the initials.
    text += initials + QString::number(jpg) + QString::number(gif) + QString::number(bmp) +
            QString::number(other) + QString::number(total) +
            QString::number(input.slideFiles.size());

    at = 11;
    // In a show of one slide this is the first slide again, so its size and sample appear twice.
    const QString last = input.slideFiles.last();
    qint64 lastSize = 0;
    if (!fileSize(last, lastSize))
        return fail();
    text += QString::number(lastSize);
    at = 12;
    if (!readStart(last, bytes))
        return fail();
    at = 13;
    if (!sample(bytes, lastSize, piece))
        return fail();
    text += piece;

    at = 14;
    // Unlike the names, the comment keeps its case. One shorter than CommentPrefix is replaced by
    // the marker, not used in part.
    text += input.comment.size() >= CommentPrefix ? oneLine(input.comment.left(CommentPrefix))
                                                  : NoCommentMarker;

    at = 15;
    // The length is taken before the append, so it covers neither its own digits nor the closing
    // marker.
    text += QString::number(text.size()) + ClosingMarker;
    result.text = text;
    return result;
}

// Takes everything after the first occurrence of the key, less the last two characters, which fits
// a value that ends the text with a CR LF. After the key, "ABC" plus that line end gives "ABC". A
// missing key gives an empty string.
QString checksumFromSetupList(const QString &fileText)
{
    const qsizetype key = fileText.indexOf(SetupListKey);
    if (key < 0)
        return {};
    const QString rest = fileText.mid(key + SetupListKey.size());
    return rest.left(std::max<qsizetype>(0, rest.size() - 2));
}

} // namespace ModuleSlides::checksum
