// The slide show editor's show commands: Start runs the View List in the full-screen window,
// which stays modeless over the editor; the previews show one file full screen and return;
// the animated GIF views play a GIF89a file; the media player commands start the desktop's
// media player; the two start-at commands start the show at a chosen slide.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "DesktopPrograms.h"
#include "Files.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "ShowWindowState.h"
#include "SlideEditorRules.h"
#include "Timer.h"

#include "FileListBox.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Pictavo");

void refuse(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// The folder of the last show read or written: relative lines of the previews resolve there.
QString lastShowFolder()
{
    return SlideEditorRules::folderOf(MainModule::LastSlideShow);
}

// Shows FullScreenFile alone, modally; the editor waits until it closes.
void viewOneFile()
{
    MainModule::SlideShowMode = false;
    // The view closes on a key or a click only while the pointer is the default one.
    forms::setMousePointer(forms::vbDefault);
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
}

} // namespace

QString SlideLoadFrm::sourcePath(const QString &name) const
{
    return sourceFolder() + name;
}

void SlideLoadFrm::CmdOK_Click()
{
    if (forms::isBusy())
        return;
    const int n = ListView->count();
    if (n == 0) {
        refuse(QStringLiteral("There are no slides in the View List to show.") + MainModule::CrLf2 +
               QStringLiteral("Add files to the list and then try again..."));
        return;
    }
    // One show at a time: a second Start while the window plays would take its slides away.
    if (forms::Form<FullViewFrm>::isLoaded())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    CmdOK->setEnabled(false);
    forms::DoEvents();

    std::fill(ModuleSlides::SlideFile.begin(), ModuleSlides::SlideFile.end(), QString());
    for (int i = 0; i < n; ++i)
        ModuleSlides::SlideFile[size_t(i)] = ListView->item(i)->text();
    const QString show = lblFilename->text();
    if (!SlideEditorRules::isUntitled(show)) {
        // Relative slide paths are relative to the show folder; a folder that cannot be made
        // current is skipped and the show starts all the same.
        rt::ChDrive(show.left(2));
        rt::ChDir(SlideEditorRules::showFolder(show));
    }
    MainModule::SlideShowMode = true;
    MainModule::StandaloneShow = false;
    ModuleSlides::SlideCount = qint16(n);
    // The show plays with the current show options.
    MainModule::prepareShowFiles();

    // The show window does not put the pointer back when it opens, and it cannot be closed
    // while the hourglass stands.
    forms::setMousePointer(forms::vbDefault);
    FullViewFrm &view = forms::Form<FullViewFrm>::get();
    // The editor comes to the front again when the show ends.
    QPointer<SlideLoadFrm> editor(this);
    connect(&view, &QObject::destroyed, this, [editor] {
        if (editor && editor->isVisible()) {
            editor->raise();
            editor->activateWindow();
        }
    });
    view.show();
    forms::DoEvents();
    CmdOK->setEnabled(true);
}

void SlideLoadFrm::CmdPreview_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0) {
        refuse(QStringLiteral("There are no files in the selected directory to preview..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    bool anySelected = false;
    for (int i = 0; i < File1->listCount() && !anySelected; ++i)
        anySelected = File1->selected(i);
    if (!anySelected) {
        refuse(QStringLiteral("Select a file to preview and then try again..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    MainModule::FullScreenFile = sourcePath(File1->fileName());
    viewOneFile();
}

void SlideLoadFrm::mnuViewImage2_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        refuse(QStringLiteral("There are no files in the current slide show to preview..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QListWidgetItem *current = ListView->currentItem();
    if (ListView->selectedItems().isEmpty() || !current) {
        refuse(QStringLiteral("Select a file in the slide show to preview and then try again..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    MainModule::FullScreenFile = SlideEditorRules::resolveLine(current->text(), lastShowFolder());
    viewOneFile();
}

void SlideLoadFrm::CmdPreview2_Click()
{
    mnuViewImage2_Click();
}

// The movie items are the previews under another caption: the full-screen window tells a
// movie by its file.
void SlideLoadFrm::mnuViewImage_Click()
{
    CmdPreview_Click();
}

void SlideLoadFrm::mnuViewMovie_Click()
{
    CmdPreview_Click();
}

void SlideLoadFrm::mnuViewMovie2_Click()
{
    mnuViewImage2_Click();
}

void SlideLoadFrm::viewAnimatedGif(const QString &file)
{
    if (!SlideEditorRules::namesGif(file.right(4))) {
        refuse(QStringLiteral("The selected image is not a .GIF file, unable to animate..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QByteArray head;
    const win::DWORD error = platform::files::readHead(file, 6, head);
    if (error != win::ERROR_SUCCESS || head.size() < 6) {
        const rt::Error failed = error != win::ERROR_SUCCESS ? rt::Error{rt::errorFromWin(error)}
                                                             : rt::Error{rt::errInputPastEndOfFile};
        refuse(QStringLiteral("Unable to determine format of selected GIF file, will attempt to "
                              "animate anyway.") +
               MainModule::CrLf2 + failed.description() + QStringLiteral("..."));
    } else if (QString::fromLatin1(head).toUpper() != QLatin1String("GIF89A")) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(
            QStringLiteral("The selected file is not in the GIF89a format, unable to animate..."),
            forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, Title, QString(),
            GifFormatHelpTopic);
        return;
    }
    MainModule::ViewAnimatedGif = true;
    viewOneFile();
    MainModule::ViewAnimatedGif = false;
}

void SlideLoadFrm::mnuViewAnimatedGIF1_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listIndex() < 0) {
        refuse(QStringLiteral("An image has not been selected, unable to view animated gif..."));
        return;
    }
    viewAnimatedGif(sourcePath(File1->fileName()));
}

void SlideLoadFrm::mnuViewAnimatedGIF2_Click()
{
    if (forms::isBusy())
        return;
    QListWidgetItem *current = ListView->currentItem();
    if (!current) {
        refuse(QStringLiteral("An image has not been selected, unable to view animated gif..."));
        return;
    }
    viewAnimatedGif(SlideEditorRules::resolveLine(current->text(), lastShowFolder()));
}

void SlideLoadFrm::startMediaPlayer(const QString &movie)
{
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::MediaPlayer,
                                 movie.isEmpty() ? QStringList() : QStringList{movie});
    if (!started.ok())
        forms::MsgBox(QStringLiteral("Unable to start Media Player.") + MainModule::CrLf2 +
                          started.errorText + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
}

void SlideLoadFrm::mnuMediaPlayer1_Click()
{
    if (forms::isBusy())
        return;
    QString movie;
    if (File1->listCount() > 0) {
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        for (int i = 0; i < File1->listCount(); ++i) {
            if (File1->selected(i)) {
                if (SlideEditorRules::namesMovie(File1->list(i)))
                    movie = sourcePath(File1->list(i));
                break;
            }
        }
        forms::setMousePointer(forms::vbDefault);
    }
    startMediaPlayer(movie);
}

void SlideLoadFrm::mnuMediaPlayer2_Click()
{
    if (forms::isBusy())
        return;
    QString movie;
    if (ListView->count() > 0) {
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        for (int i = 0; i < ListView->count(); ++i) {
            if (ListView->item(i)->isSelected()) {
                const QString line = ListView->item(i)->text();
                if (SlideEditorRules::namesMovie(line))
                    movie = SlideEditorRules::resolveLine(line, lastShowFolder());
                break;
            }
        }
        forms::setMousePointer(forms::vbDefault);
    }
    startMediaPlayer(movie);
}

void SlideLoadFrm::mnuStartAtSelected_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        refuse(QStringLiteral("There are no files in the View List, unable to start slide "
                              "show..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    int first = -1;
    for (int i = 0; i < ListView->count() && first < 0; ++i)
        if (ListView->item(i)->isSelected())
            first = i;
    forms::setMousePointer(forms::vbDefault);
    if (first < 0) {
        refuse(QStringLiteral("Select the location in the View List to start the slide show "
                              "from and then try again..."));
        return;
    }
    MainModule::StartSlideIndex = first;
    deferDialog(PopupStart);
}

void SlideLoadFrm::mnuStartLastShown_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        refuse(QStringLiteral("There are no files in the View List, unable to start slide "
                              "show..."));
        return;
    }
    if (ShowWindow::LastShownSlide.isEmpty()) {
        refuse(QStringLiteral("A slide show has not been displayed yet, unable to start at last "
                              "shown slide..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const auto index =
        SlideEditorRules::lineOfLastShown(viewListLines(), ShowWindow::LastShownSlide);
    forms::setMousePointer(forms::vbDefault);
    if (!index) {
        refuse(QStringLiteral("The current slide show has changed, unable to start at the last "
                              "shown slide..."));
        return;
    }
    MainModule::StartSlideIndex = *index;
    deferDialog(PopupStart);
}

QStringList SlideLoadFrm::viewListLines() const
{
    QStringList lines;
    lines.reserve(ListView->count());
    for (int i = 0; i < ListView->count(); ++i)
        lines << ListView->item(i)->text();
    return lines;
}
