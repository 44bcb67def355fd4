// The slide show editor's report commands: the slide show information dialog with the figures
// of the loaded show, the thumbnail browser on the View List's selection, and the image
// information of the current file of either list.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "Timer.h"

#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleThumbnails.h"
#include "ModuleIOFileInfo.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SlideEditorRules.h"
#include "SlideShowReport.h"
#include "TabControl.h"
#include "frmSlideInfo.h"
#include "frmThumbnail.h"
// Slide editing dialogs.
#include "frmThumbSlide.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Shared by the notices of the commands below, so that every box raised through inform() carries
// the same caption.
const QString Title = QStringLiteral("Pictavo");

// For notices that need no answer: the box has a single OK button and its result is dropped. The
// commands call it when they have nothing to work on.
void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

} // namespace

// The dialog is filled completely before it is shown modally. InfoTabRequest is a hidden input:
// lblNumSlides_Click sets it to 2 for the length of this call.
void SlideLoadFrm::mnuSlideShowInfo_Click()
{
    // The busy test must come before the hourglass is set. isBusy() answers to the pointer, which
    // is why CmdThumbnails_Click restores it before calling another command; in the reverse order
    // the command would refuse itself. A second click delivered by DoEvents ends here.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();

    // The facts come from the window's label and list, from MainModule and from
    // ModuleSlides::Options. Gathering them first lets the report be built from one struct instead
    // of from widgets.
    SlideShowReport::ShowFacts facts;
    facts.showPath = lblFilename->text();
    facts.lines = viewListLines();
    facts.soundMode = MainModule::SoundMode;
    facts.soundFile = MainModule::SoundFile;
    facts.usePlayList = MainModule::UsePlayList;
    facts.useSlideIntervals = ModuleSlides::Options.UseSlideIntervals;
    facts.slideInterval = MainModule::SlideInterval;
    const SlideShowReport::Report report = SlideShowReport::build(facts);
    const bool untitled = SlideEditorRules::isUntitled(facts.showPath);

    frmSlideInfo &dialog = forms::Form<frmSlideInfo>::get();
    forms::DoEvents();
    // Cutting the folder's length off the front of the path leaves the file name: with a folder
    // part of 9 characters, mid(9) starts at the tenth. An untitled show has no folder, so its
    // text is taken whole.
    const QString name =
        SlideEditorRules::isUntitled(facts.showPath)
            ? facts.showPath
            : facts.showPath.mid(SlideEditorRules::folderOf(facts.showPath).size());
    // Drops the last four characters, the room of a dot and a three-letter extension, so
    // "Trip.abc" is shown as "Trip". The frame's title keeps the full name.
    dialog.lblFilename->setText(name.left(name.size() - 4));
    dialog.FrameComments->setTitle(name);
    dialog.lblSize->setText(report.size);
    if (untitled) {
        dialog.lblLocation->setText(frmSlideInfo::UnsavedLocation);
        // Nothing to click on and no file whose attributes could be set.
        for (QLabel *label :
             {static_cast<QLabel *>(dialog.lblLocation), static_cast<QLabel *>(dialog.lblMSDOS)}) {
            label->unsetCursor();
            label->setToolTip(QString());
        }
        for (QCheckBox *box : {dialog.CheckArchive, dialog.CheckReadOnly, dialog.CheckHidden})
            box->setEnabled(false);
    } else {
        const MainModule::ShowDetails details = MainModule::showDetailsOf(facts.showPath);
        // An empty name leaves the label with the text it already has, while the dates and
        // attributes below are written in any case.
        if (!details.msdos.isEmpty())
            dialog.lblMSDOS->setText(details.msdos);
        dialog.lblLocation->setText(SlideEditorRules::showFolder(facts.showPath));
        dialog.lblAccessed->setText(details.accessed);
        dialog.lblCreated->setText(details.created);
        dialog.lblModified->setText(details.modified);
        dialog.CheckArchive->setChecked(details.archive);
        dialog.CheckReadOnly->setChecked(details.readOnly);
        dialog.CheckHidden->setChecked(details.hidden);
    }
    dialog.lblSoundFile->setText(report.soundFile);
    dialog.lblSoundSize->setText(report.soundSize);
    dialog.lblNumSlides->setText(report.numSlides);
    dialog.lblTotalSlide->setText(report.totalSlide);
    dialog.lblTotalSize->setText(report.totalSize);
    dialog.lblTextureFiles->setText(report.textureFiles);
    dialog.lblTextureSize->setText(report.textureSize);
    dialog.lblEstTime->setText(report.estTime);
    forms::DoEvents();
    if (InfoTabRequest == 2)
        dialog.SSTab1->setTab(2);
    // The dialog is the user's to read and edit: the hourglass must not stand over it.
    forms::setMousePointer(forms::vbDefault);
    // The form is unloaded once it closes, so the reference taken above must not be used after
    // this call.
    forms::Form<frmSlideInfo>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::CmdThumbnails_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // One filled list is enough to go on. The notice appears when both are empty, and ask()
    // receives both counts for the choice.
    if (ListView->count() == 0 && File1->listCount() == 0) {
        inform(QStringLiteral("There are no source files in the selected directory and/or slides "
                              "in the View List, unable to show thumbnails..."));
    } else {
        // Slide editing dialogs: which list to browse.
        switch (frmThumbSlide::ask(File1->listCount(), ListView->count())) {
        case frmThumbSlide::SourceFiles:
            // Hidden while its rows are selected one by one, so the list does not repaint for each
            // of them.
            File1->hide();
            for (int i = 0; i < File1->listCount(); ++i)
                File1->setSelected(i, true);
            File1->show();
            // The browser command makes its own busy test.
            forms::setMousePointer(forms::vbDefault);
            mnuSourceThumbnails_Click();
            break;
        case frmThumbSlide::ViewList: {
            // The inner braces end this guard's life before the browser command runs, so the list
            // is back in view by then. Selecting every line matters because
            // mnuSlideThumbnails_Click browses the selection, not the whole list.
            forms::HiddenWhileChanged hidden(*ListView);
            ListView->selectAll();
        }
            forms::setMousePointer(forms::vbDefault);
            mnuSlideThumbnails_Click();
            break;
        default:
            break;
        }
    }
    CmdOK->setFocus();
    // Needed for the paths that called no browser command: after the notice or a dismissed
    // question the hourglass is still set.
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuSlideThumbnails_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    if (ListView->count() == 0) {
        inform(QStringLiteral("There are no images in the View List to browse.") +
               MainModule::CrLf2 +
               QStringLiteral("Add files to the list or load a slide show and then try again..."));
        return end();
    }
    // Relative lines name files of the show folder, its drive letter in upper case.
    QString folder = SlideEditorRules::showFolder(lblFilename->text());
    // Indexing the first character needs a folder that is not empty. A leading "c" becomes "C"; a
    // character without case stays as it is.
    if (!folder.isEmpty())
        folder[0] = folder[0].toUpper();
    // Walking the rows from top to bottom keeps the paths in show order, whatever order the user
    // selected them in.
    QStringList selected;
    for (int i = 0; i < ListView->count(); ++i)
        if (ListView->item(i)->isSelected())
            selected << SlideEditorRules::resolveLine(ListView->item(i)->text(), folder);
    // On false no browser was opened, so the pointer is put back here; on true the browser does
    // that itself.
    if (!openThumbnails(selected, QStringLiteral("No files in the View List were selected, "
                                                 "nothing to show thumbnails of...")))
        end();
}

// Returns false after telling the user why, with the shared thumbnail state untouched. The paths
// must already be resolved, since they are stored as given.
bool SlideLoadFrm::openThumbnails(const QStringList &paths, const QString &noneText)
{
    const int n = int(paths.size());
    if (n == 0) {
        inform(noneText);
        return false;
    }
    // Tested before anything is stored, because the count is narrowed to 16 bits and used to fill
    // the list below. Exactly MaxThumbnails files still pass.
    if (n > MainModule::MaxThumbnails) {
        inform(QStringLiteral("There are ") + SlideEditorRules::countText(n) +
               QStringLiteral(" files selected, you may only browse ") +
               SlideEditorRules::countText(MainModule::MaxThumbnails) +
               QStringLiteral(" thumbnails at a time.") + MainModule::CrLf2 +
               QStringLiteral("Select less files at one time and then try again..."));
        return false;
    }
    MainModule::ThumbFileCount = qint16(n);
    // Cleared before filling: three new paths write entries 0 to 2 and would not overwrite the
    // rest of a longer earlier list.
    MainModule::eraseThumbFileList();
    for (int i = 0; i < n; ++i)
        MainModule::ThumbFileList[size_t(i)] = paths[i];
    // The list holds single files, not a whole folder.
    MainModule::ThumbFolder.clear();
    MainModule::ThumbOpener = 1;
    MainModule::ThumbnailsLoaded = false;
    // The browser hides the editor, shows it again when it closes and puts the pointer back.
    frmThumbnail::showBrowser();
    return true;
}

void SlideLoadFrm::mnuShowFileInfo_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0) {
        inform(QStringLiteral("There are no images in the selected directory, unable to show "
                              "information..."));
        return;
    }
    // A negative index means that no row is current; the information command then receives an
    // empty path.
    const int current = File1->listIndex();
    ModuleIO::ShowFileInfo(current < 0 ? QString() : sourcePath(File1->list(current)),
                           ModuleIO::ShowInfoFromEditor, 0, 0, ModuleIO::ShowInfoFromEditor);
}

void SlideLoadFrm::mnuShowImagePath_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        inform(QStringLiteral("There are no files in the current slide show, unable to show "
                              "information..."));
        return;
    }
    // Without a current row the first line stands in. Row 0 exists here, because the empty list
    // was turned away above.
    QListWidgetItem *current = ListView->currentItem();
    const QString file =
        SlideEditorRules::resolveLine(current ? current->text() : ListView->item(0)->text(),
                                      SlideEditorRules::showFolder(lblFilename->text()));
    // A line is just text and can outlive its file, so the resolved path is checked before it is
    // handed on.
    if (!ModuleSlides::plainFileExists(file)) {
        inform(QStringLiteral("The selected file could not be found, unable to show "
                              "information..."));
        return;
    }
    ModuleIO::ShowFileInfo(file, ModuleIO::ShowInfoFromEditor, 0, 0, ModuleIO::ShowInfoFromEditor);
}
