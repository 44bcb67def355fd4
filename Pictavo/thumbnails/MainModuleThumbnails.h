#pragma once

// The thumbnail list that the thumbnail browser pages through, and the arithmetic of the
// browser that needs no window: which files it shows as movies and which a click accepts, the
// size of a thumbnail, the page size a window's size allows, where each paging command starts,
// which list entry a cell shows, the four orders of a folder's files, and the intake of a drop.
//
// Whoever fills the list erases it first (eraseThumbFileList), writes entries 0 to n - 1 and
// ThumbFileCount = n, sets ThumbFolder (the folder with a trailing backslash, or empty for
// files picked one by one) and ThumbOpener, and clears ThumbnailsLoaded: the browser rebuilds
// its first page when it next becomes active.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace MainModule {

// The most files the browser takes at one time.
inline constexpr int MaxThumbnails = 5000;

// Full paths, indexes 0 to MaxThumbnails; "*" marks a file deleted from the browser and an
// empty entry ends the list.
extern std::vector<QString> ThumbFileList;
extern qint16 ThumbFileCount;
extern QString ThumbFolder;
// Who filled the list: 0 the main window, 1 the slide show editor.
extern qint16 ThumbOpener;
extern bool ThumbnailsLoaded;

// The mark of a deleted entry.
inline const QString DeletedThumbnail = QStringLiteral("*");

// Every entry empty; the count is left to the caller.
void eraseThumbFileList();
// The list, the folder, the opener and the flag back to their start values.
void resetThumbnails();

// The page shows an entry as a movie by the end of its path, in any case: .AVI, .MPEG, .MPE,
// .MPG, .MPA, .ENC, .MOV, .QT, .M1V, .MP2.
bool isThumbnailMovie(const QString &path);

// What a click on a thumbnail accepts: the twelve picture types and the ten movie types of the
// suite, by extension; anything else is refused.
enum class ThumbnailKind { Image, Movie, Unsupported };
ThumbnailKind thumbnailKind(const QString &path);

// The cell's picture box in pixels, and the size a picture of `source` pixels is shown at in
// it: fitted into the box with its shape kept, rounded half to even, never enlarged.
inline constexpr QSize ThumbnailBox{160, 120};
QSize thumbnailSize(QSize source);

// Cells per page for a window of this outer size in pixels: 25 above 1000 x 740, 16 above
// 799 x 599, else 9 (every comparison strict).
int thumbnailsPerPage(double widthPixels, double heightPixels);

// Where the paging commands start. `lastShown` is the list index after the last file of the
// page on screen, `perPage` the page size, `count` the list's length; `filled` the number of
// cells of the page with a visible picture before the first empty one (a deleted file's cell
// ends it), which only the previous-page command needs.
struct PagePlace
{
    int lastShown = 0;
    int perPage = 9;
    int count = 0;
    int filled = 0;
};
int nextPageStart(const PagePlace &place);
int previousPageStart(const PagePlace &place);
int forwardOneStart(const PagePlace &place);
int backOneStart(const PagePlace &place);

// The list index of the file in `cell` of the page: `filledCells` is the number of cells that
// show a file or a deleted file (they fill from cell 0 without gaps).
int cellFileIndex(int lastShown, int cell, int filledCells);

// The four orders of the thumbnail list (ThumbnailOrder): 0 A to Z, 1 Z to A, 2 oldest to
// newest, 3 newest to oldest. `names` are in list order (alphabetical without regard to case);
// the result holds folder + name. The date orders ask `modified` for each file and keep the
// list order among files of the same time (reversed, with the rest, for newest first). A file
// whose time cannot be read stops the ordering: the result is empty and `failedName` names it.
// `keepGoing` is asked after every step; false stops the ordering with an empty result.
using ModifiedTime = std::function<std::optional<QDateTime>(const QString &path)>;
QStringList orderThumbnails(const QString &folder, const QStringList &names, int order,
                            const ModifiedTime &modified,
                            const std::function<bool()> &keepGoing = {},
                            QString *failedName = nullptr);

// The names of a drop, as the list takes them: shortcuts replaced by their targets (through
// `shortcutTarget`, which gives nullopt when it fails and ends the intake there), at most
// MaxThumbnails of them; `overLimit` tells whether names were left out.
QStringList
takeDroppedNames(const QStringList &names,
                 const std::function<std::optional<QString>(const QString &)> &shortcutTarget,
                 bool *overLimit);

// Puts a list in place of the thumbnail list: count, entries, folder; clears ThumbnailsLoaded.
void setThumbnailList(const QStringList &paths, const QString &folder);

} // namespace MainModule
