/*
 * Holds the one loaded show in global arrays in which index i describes the same slide throughout,
 * and offers the operations that clear it, measure it, set it aside and bring it back. The number
 * of slides in use is not taken from SlideCount but found by slideEnd, which looks for the first
 * empty SlideFile entry. Clearing takes its defaults from Options and Environment, so these must
 * be set beforehand. The file type tests look at the name alone, while plainFileExists asks the
 * system.
 */
#include "ModuleSlides.h"

#include "Files.h"
#include "MemoryPages.h"
#include "RuntimeNumber.h"

#include <algorithm>

namespace ModuleSlides {

std::vector<QString> SlideFile(SlideSlots);
std::vector<QString> SlideDescription(SlideSlots);
std::vector<qint16> SlideTransition(SlideSlots);
std::vector<QString> SlideSound(SlideSlots);
std::vector<qint16> SlidePosition(SlideSlots);
std::vector<qint16> SlideX(SlideSlots);
std::vector<qint16> SlideY(SlideSlots);
std::vector<qint16> SlideEnlarge(SlideSlots);
std::vector<qint16> SlideShrink(SlideSlots);
std::vector<qint16> SlideTime(SlideSlots);
std::vector<qint16> SlideColorIndex(SlideSlots);
std::vector<qint32> SlideColor(SlideSlots);
std::vector<QString> SlideTexture(SlideSlots);
std::vector<QString> SlideDescOptions(SlideSlots);
qint16 SlideCount = 0;

std::vector<QString> PlayList(PlayListSlots);
qint16 PlayListCount = 0;

namespace {

template <typename T> void releaseEmpty(std::vector<T> &array)
{
    platform::memory::releaseZeroPages(array.data(), array.size() * sizeof(T));
}

// The arrays hold room for the largest show and stay empty until a show is loaded: their
// memory goes back to the system, which gives it again as a show fills them.
const bool emptyArraysReleased = [] {
    for (auto *strings :
         {&SlideFile, &SlideDescription, &SlideSound, &SlideTexture, &SlideDescOptions})
        releaseEmpty(*strings);
    for (auto *numbers : {&SlideTransition, &SlidePosition, &SlideX, &SlideY, &SlideEnlarge,
                          &SlideShrink, &SlideTime, &SlideColorIndex})
        releaseEmpty(*numbers);
    releaseEmpty(SlideColor);
    return true;
}();

} // namespace
QString PlayListReserved1;
QString PlayListReserved2;

bool ShowModified = false;
bool SaveFromSlideArray = false;

ShowOptions Options;
ShowEnvironment Environment;

namespace {

// Gives the array exactly `size` entries, whatever it held before, which keeps the fixed length
// the index loops rely on.
template <typename T> void fillAll(std::vector<T> &array, int size, const T &value)
{
    array.assign(size, value);
}

// Upper-cases the path and not the extensions, so the lists must be written in capitals and with
// the dot. "photo.jpg" is tested as "PHOTO.JPG" and matches ".JPG".
bool hasExtension(const QString &path, std::initializer_list<const char *> extensions)
{
    const QString upper = path.toUpper();
    return std::any_of(extensions.begin(), extensions.end(), [&upper](const char *extension) {
        return upper.endsWith(QLatin1String(extension));
    });
}

} // namespace

void ClearLoadedShow()
{
    fillAll(SlideFile, SlideSlots, QString());
    fillAll(SlideDescription, SlideSlots, QString());
    fillAll(SlideSound, SlideSlots, QString());
    fillAll(SlideTexture, SlideSlots, QString());
    fillAll(SlideDescOptions, SlideSlots, QString());
    // The element type is named because deduction would find qint16 from the array and int from
    // the 0, and would not compile.
    fillAll<qint16>(SlideTransition, SlideSlots, 0);
    fillAll<qint16>(SlidePosition, SlideSlots, 0);
    fillAll<qint16>(SlideX, SlideSlots, 0);
    fillAll<qint16>(SlideY, SlideSlots, 0);
    fillAll<qint16>(SlideEnlarge, SlideSlots, Environment.EnlargeImages ? 1 : 0);
    fillAll<qint16>(SlideShrink, SlideSlots, Environment.StretchImages ? 1 : 0);
    // Takes the interval Options holds right now. Changing Options.SlideInterval afterwards does
    // not alter the entries already filled.
    fillAll<qint16>(SlideTime, SlideSlots, Options.SlideInterval);
    fillAll<qint16>(SlideColorIndex, SlideSlots, Environment.BackgroundColor);
    fillAll<qint32>(SlideColor, SlideSlots, Environment.PreviewBackRGB);
    fillAll(PlayList, PlayListSlots, QString());
}

bool playListInUse()
{
    return Options.UsePlayList && PlayListCount > 0;
}

// With files in entries 0, 1 and 3 the result is 2: a gap ends the show, and what lies behind it
// is not reached. An empty show gives 0. The bound is tested first, so a completely filled array
// gives SlideSlots without reading past its end.
int slideEnd()
{
    int index = 0;
    while (index < SlideSlots && !SlideFile[index].isEmpty())
        ++index;
    return index;
}

bool isCdTrack(const QString &sound)
{
    return rt::IsNumeric(sound);
}

bool isPictureFile(const QString &path)
{
    return hasExtension(path, {".BMP", ".DIB", ".GIF", ".JPG", ".JIF", ".JPE", ".JPEG", ".ICO",
                               ".WMF", ".EMF", ".RLE", ".CUR"});
}

bool isMovieFile(const QString &path)
{
    return hasExtension(
        path, {".AVI", ".MPEG", ".MPE", ".MPG", ".MPA", ".ENC", ".MOV", ".QT", ".M1V", ".MP2"});
}

bool isSoundFile(const QString &path)
{
    return hasExtension(path,
                        {".WAV", ".MID", ".RMI", ".MP3", ".AU", ".SND", ".AIF", ".AIFF", ".AIFC"});
}

bool plainFileExists(const QString &windowsPath)
{
    // Wildcards are turned away first, as they make a search pattern and not the name of one file.
    if (windowsPath.isEmpty() || windowsPath.contains(u'*') || windowsPath.contains(u'?'))
        return false;
    const win::DWORD attributes = win::GetFileAttributes(windowsPath);
    if (attributes == win::INVALID_FILE_ATTRIBUTES)
        return false;
    // One of these three attributes is enough to reject the path. Others do not matter, so a
    // read-only file still counts.
    return (attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_HIDDEN |
                          win::FILE_ATTRIBUTE_SYSTEM)) == 0;
}

// Copies and does not clear, so the loaded show stays usable. The vectors are copied at full
// length, while the strings share their text with the originals until one side changes, as QString
// does.
LoadedShow takeLoadedShow()
{
    LoadedShow show;
    show.SlideFile = SlideFile;
    show.SlideDescription = SlideDescription;
    show.SlideSound = SlideSound;
    show.SlideTexture = SlideTexture;
    show.SlideDescOptions = SlideDescOptions;
    show.SlideTransition = SlideTransition;
    show.SlidePosition = SlidePosition;
    show.SlideX = SlideX;
    show.SlideY = SlideY;
    show.SlideEnlarge = SlideEnlarge;
    show.SlideShrink = SlideShrink;
    show.SlideTime = SlideTime;
    show.SlideColorIndex = SlideColorIndex;
    show.SlideColor = SlideColor;
    show.SlideCount = SlideCount;
    show.PlayList = PlayList;
    show.Options = Options;
    show.ShowModified = ShowModified;
    show.SaveFromSlideArray = SaveFromSlideArray;
    return show;
}

// Takes its argument by value and moves the arrays out of it, so a caller that passes a temporary
// or uses std::move avoids another full copy. The argument should come from takeLoadedShow: a
// default LoadedShow has empty vectors, and slideEnd would then index past their end.
void restoreLoadedShow(LoadedShow show)
{
    SlideFile = std::move(show.SlideFile);
    SlideDescription = std::move(show.SlideDescription);
    SlideSound = std::move(show.SlideSound);
    SlideTexture = std::move(show.SlideTexture);
    SlideDescOptions = std::move(show.SlideDescOptions);
    SlideTransition = std::move(show.SlideTransition);
    SlidePosition = std::move(show.SlidePosition);
    SlideX = std::move(show.SlideX);
    SlideY = std::move(show.SlideY);
    SlideEnlarge = std::move(show.SlideEnlarge);
    SlideShrink = std::move(show.SlideShrink);
    SlideTime = std::move(show.SlideTime);
    SlideColorIndex = std::move(show.SlideColorIndex);
    SlideColor = std::move(show.SlideColor);
    SlideCount = show.SlideCount;
    PlayList = std::move(show.PlayList);
    Options = std::move(show.Options);
    ShowModified = show.ShowModified;
    SaveFromSlideArray = show.SaveFromSlideArray;
}

void reset()
{
    // Options and Environment go first because ClearLoadedShow reads them. In the other order the
    // slides would be filled with the old interval, colours and sizing flags.
    Options = ShowOptions();
    Environment = ShowEnvironment();
    ClearLoadedShow();
    SlideCount = 0;
    PlayListCount = 0;
    PlayListReserved1.clear();
    PlayListReserved2.clear();
    ShowModified = false;
    SaveFromSlideArray = false;
}

} // namespace ModuleSlides
