/*
 * Connects the program to the WinHelp engine. InitHelp has to run first: it fixes the owner window
 * and the full help path that the later calls pass on, and registers the two handlers through
 * which the window kit asks for topics and the engine shows its messages. Apart from placing the
 * help window, each engine call leaves its result in ApiResult.
 */
#include "ModuleHelp.h"

#include "Files.h"
#include "Help.h"
#include "HelpEngine.h"
#include "MainModule.h"
#include "ModuleIO.h"
#include "ModuleIOAppFolder.h"
#include "MsgBox.h"
#include "RuntimeFiles.h"

namespace ModuleHelp {

namespace {

const QString mainHelpFileName = QStringLiteral("PICTAVO.HLP");

// The place of the help window, in the help engine's 1024-unit screen.
constexpr int helpWindowLeft = 256;
constexpr int helpWindowTop = 256;
// 256 + 512 + 256 makes 1024, so the window sits centred and takes half the screen each way.
constexpr int helpWindowSize = 512;

void showEngineMessage(const platform::help::HelpMessage &message)
{
    forms::MsgBox(message.text, forms::vbOKOnly | forms::vbExclamation, message.title);
}

// F1 and the Help buttons of message boxes: the help engine opens the topic, owned by the help
// owner, without changing the current folder.
void showKitHelp(const QString &helpFile, int contextId)
{
    // Going through DWORD keeps a negative id to 32 bits: -1 becomes 0xFFFFFFFF and is not
    // sign-extended in a 64-bit quintptr.
    MainModule::ApiResult =
        win::WinHelp(HelpOwnerHwnd, helpFile, win::HELP_CONTEXT, quintptr(win::DWORD(contextId)));
}

} // namespace

qint32 HelpOwnerHwnd = 0;
QString HelpFileName = mainHelpFileName;
QString HelpFile;

void InitHelp(win::HWND owner)
{
    HelpOwnerHwnd = qint32(owner);
    // The two parts are joined as they are, so AppPath must already be set and end with a
    // backslash.
    HelpFile = MainModule::AppPath + HelpFileName;

    forms::setHelpFile(HelpFile);
    forms::setHelpHandler(showKitHelp);
    platform::help::setMessageHandler(showEngineMessage);

    win::HELPWININFO place;
    place.x = helpWindowLeft;
    place.y = helpWindowTop;
    place.dx = helpWindowSize;
    place.dy = helpWindowSize;
    win::WinHelp(HelpOwnerHwnd, HelpFile, win::HELP_SETWINPOS, place);
}

void ShowHelpContents()
{
    const ModuleIO::AppFolderScope inAppFolder;
    MainModule::ApiResult = win::WinHelp(HelpOwnerHwnd, HelpFile, win::HELP_CONTENTS, 0);
}

void ShowHelpTopic(qint32 contextId)
{
    const ModuleIO::AppFolderScope inAppFolder;
    MainModule::ApiResult =
        win::WinHelp(HelpOwnerHwnd, HelpFile, win::HELP_CONTEXT, quintptr(win::DWORD(contextId)));
}

void ShowHelpSearch(qint32 contextId)
{
    // ShowHelpTopic's own scope ends before the search call, so this outer one keeps the program
    // folder current for both.
    const ModuleIO::AppFolderScope inAppFolder;
    ShowHelpTopic(contextId);
    // This overwrites the topic call's result, so ApiResult tells only how the search went.
    MainModule::ApiResult =
        win::WinHelp(HelpOwnerHwnd, HelpFile, win::HELP_PARTIALKEY, QString());
}

void CloseHelp()
{
    MainModule::ApiResult = win::WinHelp(HelpOwnerHwnd, HelpFile, win::HELP_QUIT, 0);
}

void ReleaseDirHandle()
{
    rt::Error error;
    QString folder = rt::CurDir(QString(), &error);
    const win::DWORD attributes =
        error.failed() ? win::INVALID_FILE_ATTRIBUTES : win::GetFileAttributes(folder);
    // INVALID_FILE_ATTRIBUTES has all its bits set, so the directory test alone would let a
    // missing folder through.
    if (attributes == win::INVALID_FILE_ATTRIBUTES ||
        !(attributes & win::FILE_ATTRIBUTE_DIRECTORY)) {
        ModuleIO::ChangeToAppFolder();
        return;
    }
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    // A new search takes the place of the one left open.
    rt::Dir(folder + QStringLiteral("*.*"), rt::vbNormal, &error);
    if (error.failed())
        ModuleIO::ChangeToAppFolder();
}

void reset()
{
    platform::help::setMessageHandler({});
    HelpOwnerHwnd = 0;
    HelpFileName = mainHelpFileName;
    HelpFile.clear();
}

} // namespace ModuleHelp
