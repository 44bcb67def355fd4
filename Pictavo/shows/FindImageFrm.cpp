/*
 * Adapts the shared FileSearchDialog to image files by handing it a set of texts at construction
 * and overriding its virtual methods. The file types come from patternFor(), which searchPattern()
 * calls with the state of the two check boxes, while nameMatches() decides on the typed text. The
 * current image in MainModule picks the starting drive and is the one file whose deletion is
 * refused. Opening is left to FoundFiles.
 */
#include "FindImageFrm.h"

#include "FoundFiles.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MsgBox.h"
#include "Pointer.h"

#include <QCheckBox>

namespace {

FileSearchDialog::Design searchDesign()
{
    FileSearchDialog::Design d;
    d.caption = QStringLiteral("Find Image(s)");
    d.helpTopic = FindImageFrm::HelpContextID;
    d.label4 = QStringLiteral("Enter filename pattern to search for or enter * to find ALL image "
                              "files:");
    d.searchTip = QStringLiteral("Enter * or part of a filename and press the \"Find\" button to "
                                 "search for images...");
    d.findTip = QStringLiteral("Click here to find images matching the specified pattern.");
    d.searchingTip = QStringLiteral("Click here to stop searching for files.");
    d.kindOfAll = QStringLiteral("image files");
    d.searching = QStringLiteral("Searching for files...");
    d.foundWord = QStringLiteral("file(s)");
    d.deletedWord = QStringLiteral("images");
    d.mediaChecks = true;
    return d;
}

} // namespace

const QString FindImageFrm::ImagePattern = QStringLiteral(
    "*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.pcx;*.tga;*.cur");
const QString FindImageFrm::MoviePattern =
    QStringLiteral(";*.avi;*.mpeg;*.mpe;*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");
const QString FindImageFrm::SoundPattern =
    QStringLiteral(";*.mp3;*.wav;*.mid;*.rmi;*.au;*.snd;*.aif;*.aiff;*.aifc");

QString FindImageFrm::patternFor(bool movies, bool sounds)
{
    // The movie and sound lists begin with a semicolon, so they can be appended directly;
    // ImagePattern has none and has to come first. With movies only, the result runs
    // "...;*.tga;*.cur;*.avi;...;*.mp2".
    return ImagePattern + (movies ? MoviePattern : QString()) + (sounds ? SoundPattern : QString());
}

FindImageFrm::FindImageFrm() : FileSearchDialog(searchDesign())
{
    startOnDrive(MainModule::CurrentImageFile.left(2));
    forms::setMousePointer(forms::vbDefault);
}

FindImageFrm::~FindImageFrm() = default;

QString FindImageFrm::searchPattern() const
{
    return patternFor(CheckMovies->isChecked(), CheckSounds->isChecked());
}

bool FindImageFrm::nameMatches(const QString &name, const QString &pattern) const
{
    // Only a lone "*" is a wildcard. Other text is looked for literally, so "sun" finds
    // "Sunset.JPG", but "s*n" needs a real asterisk in the name.
    return pattern == u"*" || pattern.isEmpty() || name.contains(pattern, Qt::CaseInsensitive);
}

bool FindImageFrm::refuseDeletion(const QString &path)
{
    // True means refused. Case is ignored because Windows treats paths differing only in case as
    // the same file.
    if (path.compare(MainModule::CurrentImageFile, Qt::CaseInsensitive) != 0)
        return false;
    forms::MsgBox(QStringLiteral("Unable to delete this file, image is currently open..."),
                  forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
    return true;
}

void FindImageFrm::afterDeletion(const QString &path)
{
    MainModule::RemoveMissingRecentFile(path);
}

void FindImageFrm::CmdOpen_Click()
{
    FoundFiles::OpenFoundFile(*this, *ListFiles, FoundFiles::Caller::FindImage);
}
