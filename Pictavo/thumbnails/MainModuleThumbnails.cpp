/*
 * Holds the list of files shown as thumbnails and does the arithmetic around it. Names from a
 * folder are put in order, or dropped names are gathered, into a plain list of paths;
 * setThumbnailList then replaces the shared list with such paths. The paging functions work only
 * on the PagePlace they are given and return the number of files that come before the new page.
 * File kinds are judged by the ending of the name alone.
 */
#include "MainModuleThumbnails.h"

#include <cmath>

namespace MainModule {

// One slot more than setThumbnailList ever fills; it starts at slot 0.
std::vector<QString> ThumbFileList(MaxThumbnails + 1);
qint16 ThumbFileCount = 0;
QString ThumbFolder;
qint16 ThumbOpener = 0;
bool ThumbnailsLoaded = false;

// Restores the size as well as the contents. ThumbFileCount is not touched, so a caller has to set
// it too.
void eraseThumbFileList()
{
    ThumbFileList.assign(MaxThumbnails + 1, QString());
}

void resetThumbnails()
{
    eraseThumbFileList();
    ThumbFileCount = 0;
    ThumbFolder.clear();
    ThumbOpener = 0;
    ThumbnailsLoaded = false;
}

namespace {

bool endsWithAny(const QString &path, std::initializer_list<const char *> endings)
{
    for (const char *ending : endings) {
        if (path.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

bool isThumbnailMovie(const QString &path)
{
    return endsWithAny(
        path, {".AVI", ".MPEG", ".MPE", ".MPG", ".MPA", ".ENC", ".MOV", ".QT", ".M1V", ".MP2"});
}

ThumbnailKind thumbnailKind(const QString &path)
{
    // Endings are compared whole, without regard to case: "a.jpeg" does not end in .JPE, so .JPEG
    // needs its own entry.
    if (endsWithAny(path, {".BMP", ".DIB", ".JPG", ".JIF", ".JPE", ".GIF", ".WMF", ".EMF", ".ICO",
                           ".RLE", ".CUR", ".JPEG"}))
        return ThumbnailKind::Image;
    if (isThumbnailMovie(path))
        return ThumbnailKind::Movie;
    return ThumbnailKind::Unsupported;
}

// Shrinks to fit ThumbnailBox in the source's proportions and never enlarges. A source without
// area gives an invalid QSize.
QSize thumbnailSize(QSize source)
{
    if (source.width() < 1 || source.height() < 1)
        return {};
    const double ratio = double(source.width()) / source.height();
    int w = source.width();
    int h = source.height();
    if (w > ThumbnailBox.width()) {
        w = ThumbnailBox.width();
        h = roundHalfEven(ThumbnailBox.width() / ratio);
    }
    // Tests the height left by the width step. In a box of 100 by 100, a 400 by 800 picture first
    // becomes 100 by 200 and then 50 by 100.
    if (h > ThumbnailBox.height()) {
        h = ThumbnailBox.height();
        w = roundHalfEven(ThumbnailBox.height() * ratio);
    }
    // A sliver of a picture still shows as a line, never as nothing.
    return {std::max(w, 1), std::max(h, 1)};
}

// Both limits must be passed: 1001 by 741 gives 25, but 1000 by 740 gives 16, and so does 1900 by
// 700.
int thumbnailsPerPage(double widthPixels, double heightPixels)
{
    if (widthPixels > 1000 && heightPixels > 740)
        return 25;
    if (widthPixels > 799 && heightPixels > 599)
        return 16;
    return 9;
}

// With 30 files, 9 to a page, lastShown 18 starts the next page at 18; at 30 it wraps to the
// beginning.
int nextPageStart(const PagePlace &p)
{
    return p.lastShown >= p.count ? 0 : p.lastShown;
}

// With 30 files, 9 to a page, the first page wraps to 30 - 9 = 21. From a last page of 3 files,
// lastShown 30 gives 30 - (3 + 9) = 18.
int previousPageStart(const PagePlace &p)
{
    if (p.lastShown < p.perPage + 1)
        return p.count - p.perPage;
    if (p.lastShown - 2 * p.perPage < 0)
        return 0;
    // A page cut short by its end or by Stop steps back over what it shows, not a whole page;
    // a start before the list's beginning is the first page.
    return std::max(0, p.lastShown - (p.filled + p.perPage));
}

// The current start plus one: lastShown 18 with 9 to a page gives 10. At the end of the list it
// wraps to 0.
int forwardOneStart(const PagePlace &p)
{
    const int t = p.lastShown - p.perPage + 1;
    return t < 1 || p.lastShown >= p.count ? 0 : t;
}

// The current start less one: lastShown 18 with 9 to a page gives 8.
int backOneStart(const PagePlace &p)
{
    if (p.lastShown <= p.perPage)
        return p.count - p.perPage;
    return p.lastShown - p.perPage - 1;
}

// The result counts from the same base as the cell: with lastShown 18 and 9 filled cells, cell 0
// gives index 9 and cell 1 gives 10.
int cellFileIndex(int lastShown, int cell, int filledCells)
{
    return lastShown + cell - filledCells;
}

// Order 0 keeps the list order, 1 reverses it, 3 sorts newest first and other values oldest first.
// The folder must end in its separator, as names are appended directly. A stop gives an empty
// list, even after the last name.
QStringList orderThumbnails(const QString &folder, const QStringList &names, int order,
                            const ModifiedTime &modified, const std::function<bool()> &keepGoing,
                            QString *failedName)
{
    const auto going = [&] { return !keepGoing || keepGoing(); };
    QStringList paths;
    paths.reserve(names.size());
    if (order == 0 || order == 1) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const qsizetype k = order == 0 ? i : names.size() - 1 - i;
            paths.append(folder + names.at(k));
            if (!going())
                return {};
        }
        return paths;
    }
    // A stable sort by time: each file's time is read once (the order must not change under a
    // file touched while the list is built), and files of the same time keep the list order.
    std::vector<std::pair<QDateTime, QString>> dated;
    dated.reserve(names.size());
    for (const QString &name : names) {
        const QString path = folder + name;
        const std::optional<QDateTime> time = modified(path);
        // Only this failure sets failedName, which tells it from a stop; it is not cleared on
        // entry.
        if (!time) {
            if (failedName)
                *failedName = name;
            return {};
        }
        dated.emplace_back(*time, path);
        if (!going())
            return {};
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &entry : dated)
        paths.append(entry.second);
    // Files of the same time are turned round as well.
    if (order == 3)
        std::reverse(paths.begin(), paths.end());
    return paths;
}

QStringList
takeDroppedNames(const QStringList &names,
                 const std::function<std::optional<QString>(const QString &)> &shortcutTarget,
                 bool *overLimit)
{
    if (overLimit)
        *overLimit = false;
    QStringList taken;
    for (const QString &name : names) {
        if (name.isEmpty())
            break;
        // Tested only when a further name is waiting, so exactly MaxThumbnails names do not set
        // overLimit.
        if (taken.size() >= MaxThumbnails) {
            if (overLimit)
                *overLimit = true;
            break;
        }
        if (name.right(4).toUpper() == u".LNK") {
            // An unresolved shortcut ends the gathering but keeps the names already taken. A
            // target is added as it comes, without following it further.
            const std::optional<QString> target = shortcutTarget(name);
            if (!target)
                break;
            taken.append(*target);
        } else {
            taken.append(name);
        }
    }
    return taken;
}

// Paths beyond MaxThumbnails are dropped without notice.
void setThumbnailList(const QStringList &paths, const QString &folder)
{
    eraseThumbFileList();
    const qsizetype count = std::min<qsizetype>(paths.size(), MaxThumbnails);
    for (qsizetype i = 0; i < count; ++i)
        ThumbFileList[size_t(i)] = paths.at(i);
    ThumbFileCount = qint16(count);
    ThumbFolder = folder;
    ThumbnailsLoaded = false;
}

} // namespace MainModule
