#include "SlideShowReader.h"

#include "MainModuleState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "RuntimeText.h"
#include "ShowFileFormat.h"

#include "FileIO.h"
#include "RuntimeFormat.h"

namespace ModuleSlides {

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString &Para = rt::vbCrLf2;

void warning(const QString &text)
{
    forms::MsgBox(text, forms::vbExclamation | forms::vbSystemModal, Title);
}

void errorBox(const QString &text)
{
    forms::MsgBox(text, forms::vbCritical | forms::vbSystemModal, Title);
}

void information(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation, Title);
}

QString maximumText(int n)
{
    return rt::Format(static_cast<double>(n), QStringLiteral("###,###"));
}

void removeMissingRecent(const QString &path, bool saver)
{
    if (!saver && Environment.removeMissingRecentShow)
        Environment.removeMissingRecentShow(path);
}

QString showFolder(const QString &path)
{
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

} // namespace

QString resolveShowPath(const QString &path, const QString &folder)
{
    if (path.contains(u':')) {
        if (plainFileExists(path))
            return path;
        const QString moved = folder + ModuleIO::GetFileNamePart(path);
        return plainFileExists(moved) ? moved : path;
    }
    return folder + path;
}

namespace detail {

QString withError(int error)
{
    return format::errorText(error) + QStringLiteral("...");
}

ReadResult readShow(const QString &path, bool saver, bool &oldFormat)
{
    const QString kind = (saver || Environment.ScreenSaverMode) ? QStringLiteral("Screen Saver")
                                                                : QStringLiteral("Slide Show");
    oldFormat = false;
    ClearLoadedShow();
    // The play list belongs to the show: one read before, or switched on in the settings,
    // would otherwise silence the slides' own sounds of a show that has none.
    PlayListCount = 0;
    Options.UsePlayList = false;
    if (!saver)
        MainModule::DialogReturn = kind;
    const QString folder = showFolder(path);

    rt::InputFile file;
    if (!file.open(path)) {
        errorBox((saver ? QStringLiteral("Unable to open the current Screen Saver data file.")
                        : QStringLiteral("Unable to open ") + kind + QStringLiteral(" file.")) +
                 Para + withError(file.error()));
        removeMissingRecent(path, saver);
        return ReadResult::Failed;
    }

    const auto headerError = [&] {
        errorBox(QStringLiteral("An error occurred while reading the ") + kind +
                 QStringLiteral(" file header.") + Para + withError(file.error()));
        removeMissingRecent(path, saver);
        return ReadResult::Failed;
    };
    const auto dataError = [&] {
        const QString first = saver ? QStringLiteral("An error occurred while reading the Screen "
                                                     "Saver data.")
                                    : QStringLiteral("An error occurred while reading ") + kind +
                                          QStringLiteral(" data.");
        const QString second =
            file.error() != 0 ? withError(file.error())
            : saver
                ? QStringLiteral("This may not be a valid screen saver file...")
                : QStringLiteral("This may not be a valid ") + kind + QStringLiteral(" file...");
        errorBox(first + Para + second);
        removeMissingRecent(path, saver);
        return ReadResult::Failed;
    };

    QString magic;
    if (!file.input(magic))
        return headerError();
    if (magic != Magic) {
        removeMissingRecent(path, saver);
        warning(QStringLiteral("The selected file is not a valid Pictavo ") + kind +
                QStringLiteral(" file...") + Para +
                QStringLiteral("Filenames with .PXS in the last 4 positions are normally "
                               "associated with Pictavo files."));
        return ReadResult::Refused;
    }
    QString version;
    if (!file.input(version))
        return headerError();

    const bool old = version == Version1X || version == Version15;
    if (!old && version != Version20 && version != Version30) {
        removeMissingRecent(path, saver);
        warning(QStringLiteral("The selected ") + kind +
                QStringLiteral(" file was created with a different release (") + version +
                QStringLiteral(") of Pictavo.") + Para +
                QStringLiteral("You are currently running:") + u'\t' + QStringLiteral("Version: ") +
                Environment.ProgramVersion + Para + QStringLiteral("Unable to open this ") + kind +
                QStringLiteral("..."));
        return ReadResult::Refused;
    }
    const bool showOldBox =
        !Environment.ScreenSaverMode && (version == Version1X || (!saver && version == Version15));
    if (showOldBox) {
        information(QStringLiteral("This ") + kind +
                    QStringLiteral(" file was created with an earlier version of Pictavo.") + Para +
                    QStringLiteral("NOTE:") + Para +
                    (saver ? QStringLiteral("If the file is saved, it will be stored in the new "
                                            "format...")
                           : QStringLiteral("When the file is saved, it will be stored in the "
                                            "new format...")));
        oldFormat = !saver;
    }

    const bool headerRead = version == Version1X   ? format::readHeader1X(file, Options)
                            : version == Version15 ? format::readHeader15(file, Options)
                                                   : format::readHeader30(file, Options);
    if (!headerRead)
        return headerError();

    const QString limitLoaded = QStringLiteral("The maximum of ") + maximumText(MaxSlides) +
                                QStringLiteral(" slides has been loaded. Any remaining images in "
                                               "the ") +
                                kind + QStringLiteral(" file will be ignored...");
    int count = 0;
    if (old) {
        while (!file.eof()) {
            if (count == MaxSlides) {
                warning(limitLoaded);
                break;
            }
            if (!file.input(SlideFile[count]))
                return dataError();
            if (version == Version15) {
                QString &description = SlideDescription[count];
                if (!file.input(description))
                    return dataError();
                description.truncate(DescriptionLimit);
            }
            ++count;
        }
    } else {
        while (!file.eof()) {
            QString first;
            if (!file.input(first))
                return dataError();
            if (first == PlayListMarker) {
                ReadPlayList(file, folder, kind);
                break;
            }
            if (count == MaxSlides) {
                warning(saver ? limitLoaded
                              : QStringLiteral("The maximum of ") + maximumText(MaxSlides) +
                                    QStringLiteral(" slides has been reached.") + Para +
                                    QStringLiteral("Any remaining images in the ") + kind +
                                    QStringLiteral(" file will be ignored..."));
                break;
            }
            SlideFile[count] = first;
            if (!format::readSlideRest(file, count))
                return dataError();
            ++count;
        }
    }
    return ReadResult::Read;
}

} // namespace detail

bool ReadPlayList(rt::InputFile &file, const QString &folder, const QString &kind)
{
    QString random;
    const auto failed = [&kind] {
        forms::MsgBox(QStringLiteral("There was a problem reading the Sound Play List from the "
                                     "selected ") +
                          kind + QStringLiteral(" file, the remaining files will be skipped..."),
                      forms::vbCritical | forms::vbSystemModal, Title);
        return false;
    };
    if (!(file.input(random) && file.input(PlayListReserved1) && file.input(PlayListReserved2)))
        return failed();
    Options.PlayListRandom = random == QLatin1String("1");
    PlayListCount = 0;
    while (!file.eof()) {
        QString entry;
        if (!file.input(entry))
            return failed();
        if (entry.isEmpty())
            continue;
        if (PlayListCount == MaxPlayList) {
            warning(QStringLiteral("The maximum number of ") + maximumText(MaxPlayList) +
                    QStringLiteral(" sound files has been reached, unable to add the remaining "
                                   "files to the Play List..."));
            break;
        }
        entry.truncate(PathLimit);
        PlayList[PlayListCount] = resolveShowPath(entry, folder);
        ++PlayListCount;
    }
    if (PlayListCount > 0)
        Options.UsePlayList = true;
    return true;
}

bool LoadSlideShowFile(const QString &path)
{
    bool oldFormat = false;
    if (detail::readShow(path, false, oldFormat) != detail::ReadResult::Read)
        return false;

    const QString folder = showFolder(path);
    if (!Options.SoundFile.isEmpty())
        Options.SoundFile = resolveShowPath(Options.SoundFile, folder);
    const int end = slideEnd();
    for (int i = 0; i < end; ++i) {
        if (!SlideSound[i].isEmpty() && !isCdTrack(SlideSound[i]))
            SlideSound[i] = resolveShowPath(SlideSound[i], folder);
    }
    for (int i = 0; i < end; ++i) {
        if (!SlideTexture[i].isEmpty())
            SlideTexture[i] = resolveShowPath(SlideTexture[i], folder);
    }
    if (Environment.setLastSlideShow)
        Environment.setLastSlideShow(path);
    if (Environment.addRecentShow)
        Environment.addRecentShow(path);
    ShowModified = oldFormat;
    if (Environment.Mode256Colors && Options.EnableTransitions)
        information(QStringLiteral("This slide show contains slide transitions, they are disabled "
                                   "when running in 256 color mode.") +
                    Para +
                    QStringLiteral("Set your display properties to more than 256 colors or "
                                   "disable transitions to remove this message..."));
    return true;
}

QString GetSlideShowDescription(const QString &path)
{
    rt::InputFile file;
    if (!file.open(path))
        return {};
    QString magic, version;
    if (!file.input(magic) || !file.input(version) || magic != Magic ||
        (version != Version20 && version != Version30))
        return {};
    QString value;
    for (int line = 3; line <= 14; ++line) {
        if (!file.input(value))
            return {};
    }
    value.truncate(CommentLimit);
    return value;
}

} // namespace ModuleSlides
