/*
 * Sorts a selected path by its ending and sends it to the program or window that can handle it.
 * Both entry points check for an empty list and then for a missing selection before they read the
 * path, and both choose the route through kindOf(). Movies and sounds leave the dialog open,
 * whereas images and imports hide it, work on the current MainViewFrm and finally unload it. The
 * hourglass set in OpenFoundFile() has to be taken back on each way out, which playSound() does
 * for sounds.
 */
#include "FoundFiles.h"

#include "Controls.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Process.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "ShellServices.h"

#include <QDialog>

namespace FoundFiles {

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString FindImageTitle = QStringLiteral("Pictavo - [Find Image(s)]");

// Compares plain endings, so the order within a list does not matter: "clip.mpeg" does not end in
// ".MPE" and is matched by ".MPEG" alone.
bool endsWithAny(const QString &path, std::initializer_list<const char *> endings)
{
    for (const char *ending : endings) {
        if (path.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString quoted(const QString &text)
{
    // Nothing is escaped, since a Windows file name cannot contain a double quote.
    return u'"' + text + u'"';
}

void defaultPointer()
{
    // Pending events are handled first, while the hourglass is still showing.
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// The media player gets the path as one argument: quoted, so that a path with blanks is not
// split into several.
void startMediaPlayer(QDialog &dialog, const QString &path, const QString &failure)
{
    const qintptr result =
        win::ShellExecute(win::HWND(dialog.winId()), QStringLiteral("open"), MainModule::MPlayerEXE,
                          quoted(path), MainModule::AppPath, win::SW_SHOW);
    // ShellExecute signals success with a value above 32. The value itself is not decoded: each
    // failure shows the same error text below the path.
    if (result <= 32) {
        forms::MsgBox(failure + MainModule::CrLf2 + path + MainModule::CrLf2 + rt::errorText(53) +
                          QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
    }
}

// An MP3 file goes to the user's own program if one is set; other sounds, and MP3 files without
// such a program, go to the media player. A failed start is reported in a box, and the pointer is
// restored either way.
void playSound(QDialog &dialog, const QString &path)
{
    if (path.endsWith(QStringLiteral(".MP3"), Qt::CaseInsensitive) &&
        !MainModule::MP3Program.isEmpty()) {
        rt::Error error;
        // Program and path are passed as separate items, so joinArguments() can keep a path with
        // blanks in one piece.
        rt::Shell(platform::process::joinArguments({MainModule::MP3Program, path}),
                  rt::vbMinimizedNoFocus, &error);
        if (error.failed())
            forms::MsgBox(QStringLiteral("Unable to start ") + MainModule::MP3Name +
                              QStringLiteral(" to play the following sound file:") +
                              MainModule::CrLf2 + path + MainModule::CrLf2 + error.description() +
                              QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbCritical, Title);
    } else {
        startMediaPlayer(dialog, path,
                         QStringLiteral("Unable to start Media Player to play the following "
                                        "sound file:"));
    }
    defaultPointer();
}

} // namespace

// Anything not listed counts as an image, even a name without an extension. The movie and sound
// endings mirror FindImageFrm::MoviePattern and SoundPattern; a type added only there would be
// found by the search but opened here as an image. For example, "a.mp2" is a movie and "a.mp3" a
// sound.
Kind kindOf(const QString &path)
{
    if (endsWithAny(
            path, {".AVI", ".MPEG", ".MPE", ".MPG", ".MPA", ".ENC", ".MOV", ".QT", ".M1V", ".MP2"}))
        return Kind::Movie;
    if (endsWithAny(path,
                    {".WAV", ".MID", ".RMI", ".MP3", ".AU", ".SND", ".AIF", ".AIFF", ".AIFC"}))
        return Kind::Sound;
    if (endsWithAny(path, {".PCX", ".TGA"}))
        return Kind::Import;
    return Kind::Image;
}

void OpenFoundFile(QDialog &dialog, forms::ListBox &list, Caller caller)
{
    const bool findImage = caller == Caller::FindImage;
    // Only the Find Image(s) dialog gives up silently while the program is busy; the duplicate
    // search goes on.
    if (findImage && forms::isBusy())
        return;
    const QString title = findImage ? FindImageTitle : Title;
    if (list.listCount() == 0) {
        forms::MsgBox(findImage
                          ? QStringLiteral("No valid image files were found, select a drive "
                                           "and press the \"Find\" button to search for "
                                           "files...")
                          : QStringLiteral("No valid image files were found.") + MainModule::CrLf2 +
                                QStringLiteral("Select drive(s) and press the \"Search\" "
                                               "button to find duplicate files..."),
                      forms::vbOKOnly | forms::vbInformation, title);
        return;
    }
    const int index = list.listIndex();
    // A negative index means that no row is selected, which can happen in a filled list too.
    if (index < 0) {
        forms::MsgBox(QStringLiteral("Select a file to open and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, title);
        return;
    }
    // Held as a string of its own, because the path is still needed after events have run and the
    // dialog is hidden.
    const QString path = list.list(index);
    if (!findImage) {
        // Only the duplicate search asks first. The answer is also left in the shared
        // MainModule::DialogResult.
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("Open the following file?") + MainModule::CrLf2 + path,
                          forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbNo)
            return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    switch (kindOf(path)) {
    case Kind::Movie:
        startMediaPlayer(dialog, path,
                         QStringLiteral("Unable to start Media Player to show the following movie "
                                        "file:"));
        defaultPointer();
        return;
    case Kind::Sound:
        playSound(dialog, path);
        return;
    case Kind::Import:
    case Kind::Image:
        break;
    }

    MainViewFrm *main = MainViewFrm::current();
    // Without a main window there is nowhere to show an image: the pointer is restored and the
    // dialog stays open.
    if (!main) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The picture frame stays hidden while the new image is brought in and is shown again below,
    // before the dialog is unloaded.
    main->picFrame->setVisible(false);
    dialog.hide();
    forms::DoEvents();
    if (kindOf(path) == Kind::Import) {
        main->importImageFile(path);
        // The import branch sets the current folder itself. Keeping everything up to and including
        // the last backslash turns "C:\Pics\a.pcx" into "C:\Pics\".
        rt::ChDrive(path.left(2));
        rt::ChDir(path.left(path.lastIndexOf(u'\\') + 1));
    } else {
        // The open makes the file's folder current and shows it full screen when asked to.
        MainModule::OpenChosenImageFile(path);
    }
    forms::setMousePointer(forms::vbDefault);
    main->picFrame->setVisible(true);
    // Unloading comes last, so nothing here uses the dialog afterwards.
    forms::unload(dialog);
}

void PreviewFoundFile(QDialog &dialog, forms::ListBox &list)
{
    if (list.listCount() == 0) {
        forms::MsgBox(QStringLiteral("No supported files were found.") + MainModule::CrLf2 +
                          QStringLiteral("Select drive(s) and press the \"Search\" button to find "
                                         "duplicate files..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    const int index = list.listIndex();
    if (index < 0) {
        forms::MsgBox(QStringLiteral("Select a file to preview and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    const QString path = list.list(index);
    switch (kindOf(path)) {
    case Kind::Sound:
        // Sounds have no picture to preview, so they are played through the open routine. As
        // Caller::Duplicates, it asks before playing.
        OpenFoundFile(dialog, list, Caller::Duplicates);
        return;
    case Kind::Import:
        // The last four characters name the type in the message: "scan.pcx" gives ".PCX". This
        // suits both Import endings, which are four characters long.
        forms::MsgBox(QStringLiteral("Unable to show a preview of a ") + path.right(4).toUpper() +
                          QStringLiteral(" file, it needs to be imported first.") +
                          MainModule::CrLf2 +
                          QStringLiteral("Click the \"Open\" button to import this file..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    case Kind::Movie:
    case Kind::Image:
        break;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The full screen view takes no argument, so the file and the mode are set in MainModule
    // before it is shown.
    MainModule::FullScreenFile = path;
    MainModule::SlideShowMode = false;
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
}

} // namespace FoundFiles
