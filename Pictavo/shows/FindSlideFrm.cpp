/*
 * Adapts the shared FileSearchDialog to slide show files and turns the selected one into a running
 * show. CmdOpen_Click() loads the file into ModuleSlides and, if it holds a slide, sets the show
 * flags and leaves StartSlideShow in MainModule::DialogReturn as the answer. The constructor
 * empties that answer, so closing the dialog without opening a show leaves no start request
 * behind.
 */
#include "FindSlideFrm.h"

#include "Controls.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SlideShowReader.h"

namespace {

FileSearchDialog::Design searchDesign()
{
    FileSearchDialog::Design d;
    d.caption = QStringLiteral("Find Slide Show(s)");
    d.helpTopic = FindSlideFrm::HelpContextID;
    d.label4 = QStringLiteral("Enter filename to search for or enter * to find ALL slide show "
                              "files:");
    d.searchTip = QStringLiteral("Enter * or part of a filename and press the \"Find\" button to "
                                 "search for slide shows...");
    d.findTip = QStringLiteral("Click here to find slide shows matching the specified name.");
    d.searchingTip = QStringLiteral("Click here to stop searching for slide shows.");
    d.kindOfAll = QStringLiteral("slide show files");
    d.searching = QStringLiteral("Searching for slide shows...");
    d.foundWord = QStringLiteral("slide show(s)");
    d.deletedWord = QStringLiteral("slide shows");
    return d;
}

} // namespace

const QString FindSlideFrm::StartSlideShow = QStringLiteral("StartSlideShow");

FindSlideFrm::FindSlideFrm() : FileSearchDialog(searchDesign())
{
    // The drive is the first two characters, "D:" for "D:\Shows\a.pxs". The current image's drive
    // serves only when no last slide show is recorded.
    startOnDrive(MainModule::LastSlideShow.isEmpty() ? MainModule::CurrentImageFile.left(2)
                                                     : MainModule::LastSlideShow.left(2));
    MainModule::DialogReturn.clear();
    forms::setMousePointer(forms::vbDefault);
}

FindSlideFrm::~FindSlideFrm() = default;

QString FindSlideFrm::searchPattern() const
{
    return QStringLiteral("*.pxs");
}

bool FindSlideFrm::nameMatches(const QString &name, const QString &pattern) const
{
    // Four characters are cut for ".pxs", so "Holiday.pxs" is compared as "HOLIDAY": "DAY"
    // matches, "PXS" does not. The comparison is case-sensitive, so the pattern has to arrive in
    // upper case. The min() keeps chopped() within its allowed range for names shorter than four
    // characters.
    return pattern == u"*" ||
           name.chopped(std::min<qsizetype>(4, name.size())).toUpper().contains(pattern);
}

void FindSlideFrm::afterDeletion(const QString &path)
{
    MainModule::RemoveMissingRecentShow(path);
    // A file that is still there, hidden and system files included, keeps its favourite entry.
    if (!rt::Dir(path, rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty())
        return;
    for (QString &favorite : MainModule::FavoriteShows) {
        if (favorite.compare(path, Qt::CaseInsensitive) == 0) {
            // The entry is emptied in place, not removed, so the other favourites keep their
            // positions; the list is saved at once.
            favorite.clear();
            ModuleIO::SaveFavoriteShows();
            break;
        }
    }
}

void FindSlideFrm::CmdOpen_Click()
{
    if (forms::isBusy())
        return;
    if (ListFiles->listCount() == 0) {
        forms::MsgBox(QStringLiteral("No valid slide show files were found, select a drive and "
                                     "press the \"Find\" button to search for files..."),
                      forms::vbOKOnly | forms::vbInformation, boxTitle());
        return;
    }
    if (ListFiles->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select a file to open and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, boxTitle());
        return;
    }
    // The path is copied out of the list before events are processed and the dialog goes away.
    const QString path = ListFiles->list(ListFiles->listIndex());
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    hide();
    forms::DoEvents();
    ModuleSlides::LoadSlideShowFile(path);
    // The first slide decides, not the return value of the load: an empty first entry means there
    // is nothing to show.
    if (!ModuleSlides::SlideFile[0].isEmpty()) {
        rt::ChDrive(path.left(2));
        // Cutting the name off leaves the folder with its backslash: "C:\Shows\a.pxs" gives
        // "C:\Shows\". The drive is changed first because, as in Visual Basic, ChDir alone does
        // not switch drives.
        rt::ChDir(path.left(path.size() - ModuleIO::GetFileNamePart(path).size()));
        MainModule::SlideShowMode = true;
        MainModule::StandaloneShow = true;
        MainModule::DialogReturn = StartSlideShow;
    } else {
        forms::MsgBox(QStringLiteral("This slide show file does not contain any images, nothing "
                                     "to show..."),
                      forms::vbOKOnly | forms::vbInformation, boxTitle());
        MainModule::DialogReturn.clear();
    }
    // Reached with or without slides, so a show without images also closes the dialog after its
    // message.
    forms::unload(*this);
}
