#include "MainModuleStartup.h"

#include "Application.h"
#include "Drives.h"
#include "Files.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "MainModuleChecks.h"
#include "MainModuleRecent.h"
#include "MainModuleRegistry.h"
#include "MainModuleSaver.h"
#include "MainModuleSaverSetup.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleShowWindow.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "ModuleLang.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PicturePrefetch.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeFiles.h"
#include "SaverSetup.h"
#include "SlideShowReader.h"
#include "SystemInfo.h"
#include "WaitCopyFrm.h"
#include "WaitFrm.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace MainModuleStartup {

namespace {

using MainModule::CommandLine;

const QString ScreenSaverWord = QStringLiteral("SCRNSAVE");

// The help owner until the main window loads and makes itself the owner.
std::unique_ptr<QWidget> g_helpOwner;

// The recent and favourite show lists are kept in the runs without the main window too (a show
// started from the command line, the screen saver settings): start-up connects them for the
// whole run.
std::optional<MainModule::RecentListHooks> g_recentListHooks;

// A statement of start-up failed: the user is told, and start-up goes on with the next one.
void reportStartupError(const rt::Error &error)
{
    if (!error.failed())
        return;
    forms::MsgBox(QStringLiteral("An error occurred while starting Pictavo, will try to continue "
                                 "anyway.") +
                      MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbCritical | forms::vbSystemModal);
}

void closeWaitWindow()
{
    forms::Form<WaitFrm>::unload();
}

Outcome endProgram()
{
    forms::setMousePointer(forms::vbDefault);
    forms::unloadAll();
    g_helpOwner.reset();
    g_recentListHooks.reset();
    return Outcome::Ended;
}

bool startsWithUpper(const QString &text, QStringView word)
{
    return text.left(word.size()).toUpper() == word;
}

bool isScreenSaverLine()
{
    return CommandLine.left(ScreenSaverWord.size()) == ScreenSaverWord;
}

// The first six characters of a GIF89a file; a file that cannot be read is not animated.
bool isAnimatedGif(const QString &windowsPath)
{
    QByteArray head;
    if (platform::files::readHead(windowsPath, 6, head) != win::ERROR_SUCCESS)
        return false;
    return QString::fromLatin1(head).toUpper() == QStringLiteral("GIF89A");
}

// One leading and one trailing double quote off: a single path holding a blank arrives quoted.
QString withoutQuotes(QString text)
{
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}

// The words that take a path after them, as the other programs of the suite and the desktop
// send them (the slash is part of /EDIT; the others may have one in front).
struct PathWord
{
    QStringView word;
    Qt::CaseSensitivity caseSensitivity;
};
constexpr PathWord PathWords[] = {
    {u"/EDIT", Qt::CaseInsensitive},       {u"FULLSCREEN", Qt::CaseInsensitive},
    {u"/FULLSCREEN", Qt::CaseInsensitive}, {u"THUMBNAIL", Qt::CaseInsensitive},
    {u"/THUMBNAIL", Qt::CaseInsensitive},  {u"SCRNSAVE", Qt::CaseSensitive},
    {u"/SCRNSAVE", Qt::CaseSensitive},
};

// A path holding a blank comes after its word in quotes (Command() quotes such an argument, as
// shells and file managers hand it over). Taking the whole line's quotes off leaves the path's
// opening quote behind, and every step after this one would then miss the file; so the path
// after a word is taken without its own quotes, and the word and path are joined by one blank.
void unquotePathAfterWord()
{
    for (const PathWord &entry : PathWords) {
        if (!CommandLine.startsWith(entry.word, entry.caseSensitivity))
            continue;
        const QString path = CommandLine.mid(entry.word.size()).trimmed();
        if (path.startsWith(u'"'))
            CommandLine = CommandLine.left(entry.word.size()) + u' ' + withoutQuotes(path);
        return;
    }
}

void normaliseCommandLine()
{
    CommandLine = withoutQuotes(rt::Command().trimmed());
    if (startsWithUpper(CommandLine, u"LOADTIME")) {
        MainModule::LoadStartTick = qint32(win::GetTickCount());
        // What follows the prefix is a command line of its own, quotes included.
        CommandLine = withoutQuotes(CommandLine.mid(8).trimmed());
    } else {
        MainModule::LoadStartTick = -1;
    }
    unquotePathAfterWord();
}

void showWaitWindow()
{
    auto &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Loading Pictavo, please wait..."));
    forms::DoEvents();
    wait.show();
    forms::DoEvents();
}

// The 256-colour notice's Cancel: the notice stays off from the next start on.
void stopColorNotice()
{
    MainModule::Color256Msg = false;
    ModuleIO::saveSetting(MainModule::Color256Msg);
}

void takeEditCommand()
{
    MainModule::EditShowFile.clear();
    if (!startsWithUpper(CommandLine, u"/EDIT "))
        return;
    QString show = CommandLine.mid(6);
    const bool valid = show.contains(u':') && show.right(4).toUpper() == QStringLiteral(".PXS") &&
                       show.size() >= 5 && !show.contains(u'*') && !show.contains(u'?') &&
                       !rt::Dir(show).isEmpty();
    if (valid)
        MainModule::EditShowFile = show;
    CommandLine.clear();
}

enum class Step { GoOn, End };

// The photo a FULLSCREEN line names starts decoding, fitted to the screen, while the program
// loads its settings; the show window takes it when it opens. A photo named alone is decoded
// whole for the main window, which shows it at its own size and keeps a colour photo in three
// bytes a pixel. Only a full path is read ahead, as the current folder may change before the
// picture is shown. An animated GIF plays through its own reader and is left alone.
void prefetchStartPicture()
{
    QString line = CommandLine;
    if (line.startsWith(u'/'))
        line.remove(0, 1);
    if (!isImagePath(line) || line.right(4).toUpper() == QStringLiteral(".GIF"))
        return;
    if (startsWithUpper(line, u"FULLSCREEN")) {
        PicturePrefetch::start(line.mid(10).trimmed(), platform::machine::screenSize());
        return;
    }
    if (CommandLine.size() > 3 && CommandLine.at(1) == u':' && CommandLine.at(2) == u'\\')
        PicturePrefetch::start(CommandLine, QSize(), platform::pictures::Depth::Compact);
}

Step viewImageFullScreen()
{
    if (!isImagePath(CommandLine))
        return Step::GoOn;
    const bool fullScreenWord = startsWithUpper(CommandLine, u"FULLSCREEN");
    if (!fullScreenWord && !MainModule::StartFullScreen)
        return Step::GoOn;
    if (fullScreenWord)
        CommandLine = CommandLine.mid(10);
    MainModule::FullScreenFile = CommandLine.trimmed();
    if (MainModule::CmdLineAnimate &&
        MainModule::FullScreenFile.right(4).toUpper() == QStringLiteral(".GIF"))
        MainModule::ViewAnimatedGif = isAnimatedGif(MainModule::FullScreenFile);
    MainModule::SlideShowMode = false;
    forms::setMousePointer(forms::vbDefault);
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
    if (MainModule::CmdLineExit)
        return Step::End;
    CommandLine = MainModule::FullScreenFile;
    return Step::GoOn;
}

Step screenSaverSettings()
{
    if (CommandLine.trimmed().toUpper() != QStringLiteral("C"))
        return Step::GoOn;
    if (!MainModule::IsWindowAbsent(SaverMainFormCaption) ||
        !MainModule::IsWindowAbsent(SaverSetup::Caption)) {
        closeWaitWindow();
        return Step::End;
    }
    MainModule::ScreenSaverMode = true;
    closeWaitWindow();
    forms::setMousePointer(forms::vbDefault);
    const MainModule::SaverSetupHooks links = MainModule::installSaverSetupLinks();
    forms::Form<SaverSetup>::showModal(forms::AfterModal::Unload);
    return Step::End;
}

Step floppyPrompt()
{
    const QString root = CommandLine.left(3).toUpper();
    if (!platform::drives::isFloppyPath(root))
        return Step::GoOn;
    if (CommandLine.size() <= 7) {
        forms::MsgBox(CommandLine + QStringLiteral(" is not a valid filename..."),
                      forms::vbOKOnly | forms::vbInformation | forms::vbSystemModal);
        closeWaitWindow();
        return Step::End;
    }
    if (!rt::Dir(root + QStringLiteral("*.*")).isEmpty())
        return Step::GoOn;
    const QString text = QStringLiteral("Please be sure the disk that contains the file:") +
                         MainModule::CrLf2 + CommandLine.mid(3) + MainModule::CrLf2 +
                         QStringLiteral("...is in Floppy Drive ") + root + MainModule::CrLf2 +
                         QStringLiteral("Press the \"OK\" button to continue.");
    MainModule::DialogResult =
        forms::MsgBox(text, forms::vbOKCancel | forms::vbInformation | forms::vbSystemModal);
    if (MainModule::DialogResult == forms::vbCancel) {
        closeWaitWindow();
        return Step::End;
    }
    return Step::GoOn;
}

Step readShow()
{
    MainModule::prepareShowFiles();
    if (ModuleSlides::LoadSlideShowFile(CommandLine))
        MainModule::takeShowOptions();
    if (!ModuleSlides::SlideFile.empty() && !ModuleSlides::SlideFile.front().isEmpty())
        return Step::GoOn;
    if (MainModule::ScreenSaverMode)
        forms::MsgBox(QStringLiteral("There are no pictures in this screen saver to view..."),
                      forms::vbOKOnly | forms::vbInformation | forms::vbSystemModal);
    else
        forms::MsgBox(QStringLiteral("There are no pictures in this slide show to view..."),
                      forms::vbOKOnly | forms::vbInformation);
    closeWaitWindow();
    return Step::End;
}

void playShow()
{
    MainModule::StartFolder = rt::CurDir();
    reportStartupError(rt::ChDrive(CommandLine.left(2)));
    const QString folder =
        CommandLine.left(CommandLine.size() - ModuleIO::GetFileNamePart(CommandLine).size());
    reportStartupError(rt::ChDir(folder));
    MainModule::SlideShowMode = true;
    MainModule::StandaloneShow = true;
    closeWaitWindow();
    forms::setMousePointer(forms::vbDefault);
    forms::Form<FullViewFrm>::get().show();
}

Outcome openMainWindow()
{
    forms::setMousePointer(forms::vbDefault);
    MainViewFrm &window = forms::Form<MainViewFrm>::get();
    // The window's loading answered the command line with the end of the program (the help
    // words, a floppy start image that cannot be reached): it is never shown.
    if (window.loadEndsProgram()) {
        closeWaitWindow();
        return endProgram();
    }
    forms::setMainForm(window);
    window.show();
    return Outcome::MainWindow;
}

} // namespace

bool isImagePath(const QString &line)
{
    static const QStringList extensions = {
        QStringLiteral(".BMP"), QStringLiteral(".DIB"), QStringLiteral(".JPG"),
        QStringLiteral(".JIF"), QStringLiteral(".JPE"), QStringLiteral(".GIF"),
        QStringLiteral(".WMF"), QStringLiteral(".EMF"), QStringLiteral(".ICO"),
        QStringLiteral(".RLE"), QStringLiteral(".CUR")};
    return extensions.contains(line.right(4).toUpper()) ||
           line.right(5).toUpper() == QStringLiteral(".JPEG");
}

Outcome Main()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    WaitCopyFrm::setTopMostOption(&MainModule::TopMostWindow);
    g_recentListHooks.emplace(MainModule::installRecentListHooks());

    normaliseCommandLine();
    MainModule::initialiseAppPath();
    ModuleLang::LoadLanguageList();

    prefetchStartPicture();
    if (isScreenSaverLine()) {
        // A screen saver show that is already running (the handler's own window, or this
        // program's show window in screen saver mode) is not started a second time.
        if (!MainModule::IsWindowAbsent(SaverMainFormCaption) ||
            !MainModule::IsWindowAbsent(FullViewFrm::SaverCaption))
            return endProgram();
        MainModule::ReadScreenSaverPasswordFlag();
    } else {
        showWaitWindow();
    }

    MainModule::DetectWindowsVersion();
    ModuleIO::LoadSettings();
    // The show window takes the settings afresh each time it loads.
    MainModule::installShowWindowLinks();
    forms::DoEvents();

    switch (MainModule::CheckDisplayColors(MainModule::Color256Msg, isScreenSaverLine())) {
    case MainModule::DisplayCheck::TooFewColors:
        return endProgram();
    case MainModule::DisplayCheck::NoticeStopped:
        stopColorNotice();
        break;
    case MainModule::DisplayCheck::Passed:
        break;
    }
    forms::DoEvents();

    MainModule::DetectMultimediaDevices(MainModule::CdRomDriveLetter);
    forms::DoEvents();
    MainModule::LoadAddonSetInfo();

    g_helpOwner = std::make_unique<QWidget>();
    ModuleHelp::InitHelp(win::HWND(g_helpOwner->winId()));
    forms::DoEvents();

    if (!MainModuleRegistry::ProgramRegistrySettings())
        return endProgram();
    forms::DoEvents();

    takeEditCommand();
    // A word may come with a switch's slash (/FULLSCREEN); a host path that no drive holds
    // keeps its own.
    const QString firstWord = CommandLine.section(u' ', 0, 0);
    if (firstWord.startsWith(u'/') && firstWord.indexOf(u'/', 1) < 0)
        CommandLine.remove(0, 1);
    MainModule::resetTransientState();
    if (CommandLine.isEmpty())
        return openMainWindow();

    if (viewImageFullScreen() == Step::End)
        return endProgram();

    if (isScreenSaverLine()) {
        CommandLine = CommandLine.mid(ScreenSaverWord.size()).trimmed();
        MainModule::ScreenSaverMode = true;
    }

    if (screenSaverSettings() == Step::End)
        return endProgram();

    if (CommandLine.right(4).toUpper() != QStringLiteral(".PXS")) {
        if (!MainModule::ScreenSaverMode)
            return openMainWindow();
        closeWaitWindow();
        return endProgram();
    }

    if (floppyPrompt() == Step::End || readShow() == Step::End)
        return endProgram();

    playShow();
    return Outcome::ShowPlaying;
}

void reset()
{
    g_helpOwner.reset();
    g_recentListHooks.reset();
}

} // namespace MainModuleStartup
