/*
 * Reads slide show files into the ModuleSlides arrays, either replacing the held show or adding to
 * it, and lists, edits and writes that show. Both readers check the first two lines with
 * readStart, read the header, then loop: a line is either the play-list marker or the file name
 * that begins the next slide. ReadShowForEdit does not set SlideCount, so the caller sets it, for
 * which countSlides() gives the number, before appending, listing, copying paths or writing.
 * Folder changes are made on a PathSet copy and reach the show through copyPathsToShow.
 */
#include "UtilityShow.h"

#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "ShowFileFormat.h"
#include "SlideShowReader.h"
#include "UtilityModule.h"

#include "FileIO.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"

namespace UtilityShow {

// ReadShowForEdit and reset() raise this flag; ReadShowToAppend can just lower it. A good append
// after a failed one therefore does not hide the earlier failure.
bool ShowReadWhole = true;

namespace {

using namespace ModuleSlides;

const QString &Para = rt::vbCrLf2;
const QString Kind = QStringLiteral("slide show");

void box(const QString &text, int style)
{
    forms::MsgBox(text, style, UtilityModule::Title);
}

QString withError(int error)
{
    return format::errorText(error) + QStringLiteral("...");
}

QString thousands(int n)
{
    return rt::Format(static_cast<double>(n), QStringLiteral("###,###"));
}

// Cuts the file name off by its length, so the closing backslash stays: "C:\Shows\a.pxs" without
// the 5 characters of "a.pxs" is "C:\Shows\". The callers join folder and name without adding a
// separator and depend on that.
QString showFolder(const QString &path)
{
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

// A colon is this module's mark of a full path. Paths that have one are left alone, which makes a
// second pass over the same slide harmless.
bool hasColon(const QString &path)
{
    return path.contains(u':');
}

void refuseNotAShow()
{
    box(QStringLiteral("The selected file is not a valid Pictavo slide show file...") + Para +
            QStringLiteral("Filenames with .PXS in the last 4 positions are normally associated "
                           "with Pictavo files."),
        forms::vbExclamation | forms::vbSystemModal);
}

void refuseVersion(const QString &version)
{
    box(QStringLiteral("The selected slide show file was created with a different release (") +
            version + QStringLiteral(") of Pictavo.") + Para +
            QStringLiteral("Open the file in Pictavo and then save it again.  Then try to open it "
                           "with this utility..."),
        forms::vbInformation);
}

void slideLimit()
{
    box(QStringLiteral("The maximum of ") + thousands(MaxSlides) +
            QStringLiteral(" slides has been reached.") + Para +
            QStringLiteral("Any remaining images in the slide show file will be ignored..."),
        forms::vbExclamation);
}

void openFailed(int error)
{
    box(QStringLiteral("Unable to open slide show file.") + Para + withError(error),
        forms::vbCritical);
}

void headerFailed(int error)
{
    box(QStringLiteral("An error occurred while reading the slide show file header.") + Para +
            withError(error),
        forms::vbCritical);
}

// An error of 0 means that the read failed without an error code, so the message points to the
// file's content instead.
void dataFailed(int error)
{
    box(QStringLiteral("An error occurred while reading slide show data.") + Para +
            (error != 0 ? withError(error)
                        : QStringLiteral("This may not be a valid slide show file...")),
        forms::vbCritical);
}

// A slide that failed part-way is put back to an empty slide: half of its values would
// otherwise travel into the merged show as if they were the file's.
void clearSlide(int i)
{
    // An empty file name is also what slideEnd() stops at, so the cleared slot is not taken for a
    // slide.
    SlideFile[i].clear();
    SlideDescription[i].clear();
    SlideSound[i].clear();
    SlideTexture[i].clear();
    SlideDescOptions[i].clear();
    SlideTransition[i] = 0;
    SlidePosition[i] = 0;
    SlideX[i] = 0;
    SlideY[i] = 0;
    SlideEnlarge[i] = 0;
    // 1, not 0, to match the value ReadShowForEdit gives unused slides.
    SlideShrink[i] = 1;
    SlideTime[i] = 0;
    SlideColorIndex[i] = 0;
    SlideColor[i] = 0;
}

// The play-list section after its marker line. An opened show's order line and reserved lines
// become the loaded show's; an appended show's are dropped. Entries are added after those held.
// False when a read failed (the entries read so far stay).
bool readPlayList(rt::InputFile &file, const QString &folder, bool appended)
{
    const auto failed = [] {
        box(QStringLiteral("There was a problem reading the Sound Play List from the selected "
                           "slide show file, the remaining files will be skipped..."),
            forms::vbCritical);
        return false;
    };
    QString order, reserved1, reserved2;
    // The three lines are read in file order and stored after all of them have arrived. A failure
    // here leaves the held order and reserved lines untouched.
    if (!(file.input(order) && file.input(reserved1) && file.input(reserved2)))
        return failed();
    if (!appended) {
        // Any text other than exactly "1" means not random.
        Options.PlayListRandom = order == QLatin1String("1");
        PlayListReserved1 = reserved1;
        PlayListReserved2 = reserved2;
    }
    while (!file.eof()) {
        QString entry;
        if (!file.input(entry))
            return failed();
        // Blank lines are skipped before the limit is tested, so blank lines after a full list do
        // not bring up the message.
        if (entry.isEmpty())
            continue;
        if (PlayListCount >= MaxPlayList) {
            box(QStringLiteral("The maximum number of ") + thousands(MaxPlayList) +
                    QStringLiteral(" sound files has been reached, unable to add the remaining "
                                   "files to the Play List..."),
                forms::vbExclamation);
            // Reaching the limit is not a failure: the routine goes on to return true and the read
            // can still count as whole.
            break;
        }
        // The limit is applied to the text as the file has it, before the entry is resolved
        // against the show folder.
        entry.truncate(PathLimit);
        PlayList[PlayListCount] = resolveShowPath(entry, folder);
        ++PlayListCount;
    }
    // Tests the total held, not what this section added. During an append, entries from an earlier
    // show are enough to switch the play list on.
    if (PlayListCount > 0)
        Options.UsePlayList = true;
    return true;
}

// Puts the show folder in front of every slide sound, texture and slide file without a colon,
// from the first slide up to the first empty slide file.
void makeSlidesAbsolute(const QString &folder)
{
    // Slides held before an append are passed over again as well; those that already have a colon
    // do not change. With the folder "D:\Show\", "a.jpg" becomes "D:\Show\a.jpg".
    const int end = slideEnd();
    for (int i = 0; i < end; ++i) {
        QString &sound = SlideSound[i];
        // A CD track is a track number and not a path, so a folder in front would spoil it.
        if (!sound.isEmpty() && !isCdTrack(sound) && !hasColon(sound))
            sound = folder + sound;
    }
    for (int i = 0; i < end; ++i) {
        if (!SlideTexture[i].isEmpty() && !hasColon(SlideTexture[i]))
            SlideTexture[i] = folder + SlideTexture[i];
    }
    for (int i = 0; i < end; ++i) {
        // No test for an empty name is needed, because the range ends before the first empty slide
        // file.
        if (!hasColon(SlideFile[i]))
            SlideFile[i] = folder + SlideFile[i];
    }
}

// Opens the file and reads the magic and version lines. Whole when both are accepted.
ReadReport readStart(rt::InputFile &file, const QString &path)
{
    // The report starts as Failed, so the returns after an open or read error need not set the
    // outcome. Refused and Whole are set explicitly.
    ReadReport report;
    if (!file.open(path)) {
        openFailed(file.error());
        return report;
    }
    QString magic;
    if (!file.input(magic)) {
        headerFailed(file.error());
        return report;
    }
    if (magic != Magic) {
        refuseNotAShow();
        report.outcome = ReadOutcome::Refused;
        return report;
    }
    if (!file.input(report.version)) {
        headerFailed(file.error());
        return report;
    }
    // Set before the version test, so that a file refused for its version still reports the magic
    // line as read and carries its version text.
    report.magicRead = true;
    if (report.version != Version30 && report.version != Version20) {
        refuseVersion(report.version);
        report.outcome = ReadOutcome::Refused;
        return report;
    }
    report.outcome = ReadOutcome::Whole;
    return report;
}

// Each reader calls this on every way out after readStart, once the outcome is final. It never
// raises the flag.
void noteOutcome(const ReadReport &report)
{
    if (report.outcome != ReadOutcome::Whole)
        ShowReadWhole = false;
}

ShowOptions emptyOptions()
{
    ShowOptions o;
    o.SlideInterval = 0;
    o.LoopSlideShow = false;
    o.AnimateGIF89 = false;
    o.TransitionSpeed = 0;
    o.RMouseNext = false;
    o.DontRestartSound = false;
    return o;
}

} // namespace

ReadReport ReadShowForEdit(const QString &path)
{
    // Raised before anything can fail, so that noteOutcome() below has the last word.
    ShowReadWhole = true;
    ClearLoadedShow();
    // A new slide here is all zeros but for its shrink flag, whatever the main program's
    // defaults say.
    std::fill(SlideEnlarge.begin(), SlideEnlarge.end(), qint16(0));
    std::fill(SlideShrink.begin(), SlideShrink.end(), qint16(1));
    std::fill(SlideTime.begin(), SlideTime.end(), qint16(0));
    std::fill(SlideColorIndex.begin(), SlideColorIndex.end(), qint16(0));
    std::fill(SlideColor.begin(), SlideColor.end(), 0);
    // readPlayList adds at PlayListCount, so it must be 0 for the new list to start at the first
    // entry.
    PlayListCount = 0;
    const QString folder = showFolder(path);

    rt::InputFile file;
    ReadReport report = readStart(file, path);
    if (report.outcome != ReadOutcome::Whole) {
        noteOutcome(report);
        return report;
    }
    // Reads straight into the live options, so a failure part-way can leave some of them already
    // replaced. Version 2.0 and 3.0 files both go through this routine.
    if (!format::readHeader30(file, Options)) {
        headerFailed(file.error());
        report.outcome = ReadOutcome::Failed;
        noteOutcome(report);
        return report;
    }
    int index = 0;
    bool slidesFailed = false;
    while (!file.eof()) {
        QString first;
        if (!file.input(first)) {
            dataFailed(file.error());
            slidesFailed = true;
            break;
        }
        // Tested before the slide limit: a show with exactly MaxSlides slides followed by a play
        // list loads fully and without a message. With one slide more, the loop ends there and the
        // play list is not reached.
        if (first == PlayListMarker) {
            if (!readPlayList(file, folder, false))
                report.outcome = ReadOutcome::Failed;
            break;
        }
        if (index == MaxSlides) {
            slideLimit();
            break;
        }
        // The name is stored before the rest of the slide is read, which is why a failure has to
        // clear the slot.
        SlideFile[index] = first;
        if (!format::readSlideRest(file, index)) {
            clearSlide(index);
            dataFailed(file.error());
            slidesFailed = true;
            break;
        }
        ++index;
    }
    file.close();
    // A failure among the slides leaves the paths as the file has them: the path pass runs
    // only over slides read to the end (a failed play list still gets its pass).
    if (slidesFailed) {
        report.outcome = ReadOutcome::Failed;
    } else {
        if (!Options.SoundFile.isEmpty() && !hasColon(Options.SoundFile))
            Options.SoundFile = folder + Options.SoundFile;
        makeSlidesAbsolute(folder);
    }
    // Noted at the end because the slides or the play list may have turned the Whole from
    // readStart into Failed.
    noteOutcome(report);
    return report;
}

ReadReport ReadShowToAppend(const QString &path)
{
    const QString folder = showFolder(path);
    rt::InputFile file;
    ReadReport report = readStart(file, path);
    if (report.outcome != ReadOutcome::Whole) {
        noteOutcome(report);
        return report;
    }
    // The header must still be read to bring the file to its first slide, but its values go into a
    // local record so that the held show keeps its own options.
    ShowOptions dropped;
    if (!format::readHeader30(file, dropped)) {
        headerFailed(file.error());
        report.outcome = ReadOutcome::Failed;
        noteOutcome(report);
        return report;
    }
    bool slidesFailed = false;
    while (!file.eof()) {
        QString first;
        if (!file.input(first)) {
            dataFailed(file.error());
            slidesFailed = true;
            break;
        }
        if (first == PlayListMarker) {
            if (!readPlayList(file, folder, true))
                report.outcome = ReadOutcome::Failed;
            break;
        }
        if (SlideCount >= MaxSlides) {
            slideLimit();
            break;
        }
        // SlideCount is the first free slot. It grows after the slide is complete, so a failed
        // slide stays outside the count while those read before it remain in the show.
        const int index = SlideCount;
        SlideFile[index] = first;
        if (!format::readSlideRest(file, index)) {
            clearSlide(index);
            dataFailed(file.error());
            slidesFailed = true;
            break;
        }
        ++SlideCount;
    }
    file.close();
    if (slidesFailed)
        report.outcome = ReadOutcome::Failed;
    else
        makeSlidesAbsolute(folder);
    noteOutcome(report);
    return report;
}

int countSlides()
{
    return slideEnd();
}

QString slidesText(int count)
{
    if (count == 0)
        return QStringLiteral("Zero slides");
    if (count == 1)
        return QStringLiteral("One slide");
    return thousands(count) + QStringLiteral(" slides");
}

// Writes header, slides and play list in the order the readers expect. The folder must bring its
// closing backslash, since the name is simply put behind it.
bool WriteShowFile(const QString &folder, const QString &name)
{
    const QString path = folder + name;
    rt::OutputFile file;
    if (!file.open(path)) {
        box(QStringLiteral("Unable to save new slide show file.") + Para + withError(file.error()),
            forms::vbCritical);
        return false;
    }
    if (!format::writeHeader(file, Options, Options.SoundFile)) {
        box(QStringLiteral("An error occurred while trying to write the new slide show header.") +
                Para + withError(file.error()),
            forms::vbCritical);
        return false;
    }
    bool written = true;
    // The loop stops at the first failed write, so the error reported below belongs to that write.
    for (int i = 0; i < SlideCount && written; ++i)
        written = format::writeSlide(file, i, SlideFile[i], SlideSound[i], SlideTexture[i]);
    // All three conditions must hold. Entries that are held but not in use are left out of the new
    // file.
    if (written && Options.UsePlayList && Options.SoundMode == 3 && PlayListCount > 0) {
        written = format::writePlayListStart(file, Options);
        for (int i = 0; i < PlayListCount && written; ++i)
            written = format::writeText(file, PlayList[i]);
    }
    if (!written) {
        box(QStringLiteral("An error occurred while saving new slide show data.") + Para +
                withError(file.error()),
            forms::vbCritical);
        return false;
    }
    // Nothing reaches the disk before this point, so a failure leaves no half-written show.
    if (!file.close()) {
        box(QStringLiteral("Unable to save new slide show file.") + Para + withError(file.error()),
            forms::vbCritical);
        return false;
    }
    // Set after the close has succeeded, so a failed save keeps the previous show as the last one.
    UtilityModule::LastSlideShow = path;
    return true;
}

QStringList FileListing()
{
    using namespace UtilityModule;
    QStringList lines;
    // The number is the entry's place in the show, not in the printed section: if the third slide
    // is the first with a texture, its line begins with "(3) ".
    const auto numbered = [](int index, const QString &text) {
        return SlideNumbers ? u'(' + QString::number(index + 1) + QStringLiteral(") ") + text
                            : text;
    };
    // Each heading is three lines: a blank one, the title after a tab, and another blank one.
    const auto heading = [&lines](const char *title) {
        lines << QString() << u'\t' + QString::fromLatin1(title) << QString();
    };
    if (chkSlide) {
        heading("*** Slide Show Image and/or Movie Files");
        if (SlideCount == 0)
            lines << QStringLiteral("No slides were read from the slide show file...");
        for (int i = 0; i < SlideCount; ++i)
            lines << numbered(i, SlideFile[i]);
    }
    if (chkTexture) {
        heading("*** Slide Show Background Textures");
        // Counts as found any slide with a texture; without one the section gets a line saying so
        // instead of staying empty.
        bool any = false;
        for (int i = 0; i < SlideCount; ++i) {
            if (!SlideTexture[i].isEmpty()) {
                lines << numbered(i, SlideTexture[i]);
                any = true;
            }
        }
        if (!any)
            lines << QStringLiteral("There are no background textures specified...");
    }
    if (chkSound) {
        heading("*** Main Sound File");
        lines << (Options.SoundFile.isEmpty() ? QStringLiteral("No main sound file...")
                                              : Options.SoundFile);
        heading("*** Sound Files for Each Slide");
        bool any = false;
        for (int i = 0; i < SlideCount; ++i) {
            const QString &sound = SlideSound[i];
            if (sound.isEmpty())
                continue;
            lines << numbered(i, isCdTrack(sound) ? QStringLiteral("CD-Audio Track #") + sound
                                                  : sound);
            any = true;
        }
        if (!any)
            lines << QStringLiteral("There are no sounds specified for each slide...");
    }
    if (chkPlayList) {
        heading("*** Slide Show Play List");
        if (PlayListCount == 0)
            lines << QStringLiteral("No sounds are in the Play List...");
        for (int i = 0; i < PlayListCount; ++i)
            lines << numbered(i, PlayList[i]);
    }
    return lines;
}

// Empty textures and sounds are copied too, so that one index means the same slide in all three
// lists. replaceFolder and copyPathsToShow rely on this.
PathSet copyPathsFromShow()
{
    PathSet paths;
    for (int i = 0; i < SlideCount; ++i) {
        paths.slides << SlideFile[i];
        paths.textures << SlideTexture[i];
        paths.sounds << SlideSound[i];
    }
    for (int i = 0; i < PlayListCount; ++i)
        paths.playList << PlayList[i];
    return paths;
}

// Stops at the shorter of the show and the copy. The slide list's size stands for the textures and
// sounds as well, so those lists must be at least as long.
void copyPathsToShow(const PathSet &paths)
{
    for (int i = 0; i < SlideCount && i < paths.slides.size(); ++i) {
        SlideFile[i] = paths.slides[i];
        SlideTexture[i] = paths.textures[i];
        SlideSound[i] = paths.sounds[i];
    }
    for (int i = 0; i < PlayListCount && i < paths.playList.size(); ++i)
        PlayList[i] = paths.playList[i];
}

namespace {

// The first spelling met is the one kept: after "C:\Pics\", the folder "c:\pics\" is not added. A
// path without a backslash gives an empty folder, which is listed like any other.
void addFolder(QStringList &folders, const QString &path)
{
    const QString folder = UtilityModule::GetFolderPart(path);
    for (const QString &held : folders) {
        if (held.compare(folder, Qt::CaseInsensitive) == 0)
            return;
    }
    folders << folder;
}

bool isSoundPath(const QString &sound)
{
    return !sound.isEmpty() && !isCdTrack(sound);
}

} // namespace

QStringList slideFolders(const PathSet &paths)
{
    QStringList folders;
    // The first slide's folder is listed even for a show without slides, as an empty entry:
    // the list then shows that there is nothing to change.
    folders << UtilityModule::GetFolderPart(paths.slides.value(0));
    // Starts at 1 because the first slide's folder is already in the list.
    for (int i = 1; i < paths.slides.size(); ++i)
        addFolder(folders, paths.slides[i]);
    return folders;
}

QStringList textureFolders(const PathSet &paths)
{
    QStringList folders;
    for (const QString &texture : paths.textures) {
        if (!texture.isEmpty())
            addFolder(folders, texture);
    }
    return folders;
}

QStringList soundFolders(const PathSet &paths)
{
    QStringList folders;
    for (const QString &sound : paths.sounds) {
        if (isSoundPath(sound))
            addFolder(folders, sound);
    }
    // Play-list entries come after the slide sounds and are not tested for CD tracks.
    for (const QString &entry : paths.playList)
        addFolder(folders, entry);
    return folders;
}

// With "C:\Old\" and "D:\New\", the path "c:\old\sub\a.jpg" loses its first 7 characters and
// becomes "D:\New\sub\a.jpg", so subfolders move along. The match is a plain prefix: without the
// closing backslash, "C:\Old" would also match "C:\Older\".
int replaceFolder(PathSet &paths, const QString &oldFolder, const QString &newFolder)
{
    // Every path starts with an empty text, so without this test the new folder would be put in
    // front of them all.
    if (oldFolder.isEmpty())
        return 0;
    int changed = 0;
    const auto replace = [&](QString &path) {
        if (path.startsWith(oldFolder, Qt::CaseInsensitive)) {
            path = newFolder + path.mid(oldFolder.size());
            // Counts paths, not slides: one slide can add up to three, for its file, texture and
            // sound.
            ++changed;
        }
    };
    for (int i = 0; i < paths.slides.size(); ++i) {
        replace(paths.slides[i]);
        if (!paths.textures[i].isEmpty())
            replace(paths.textures[i]);
        if (isSoundPath(paths.sounds[i]))
            replace(paths.sounds[i]);
    }
    for (QString &entry : paths.playList)
        replace(entry);
    return changed;
}

void reset()
{
    // Runs first so that the options and counts set below are the ones that remain.
    ModuleSlides::reset();
    Options = emptyOptions();
    SlideCount = 0;
    PlayListCount = 0;
    ShowReadWhole = true;
}

} // namespace UtilityShow
