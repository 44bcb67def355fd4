#pragma once

// The help engine: WinHelp opens the contents or a topic of a program's help file.
//
// A help file here is a set of HTML pages, one page per topic. The file the programs name,
// C:\Pictavo\PICTAVO.HLP, stands for the folder help\PICTAVO\ beside it (the file's title, the
// name without its extension, under a folder "help" in the same folder): index.html is the
// contents, and <context number>.html is the topic of that number. Several programs share one
// program folder, each with its own help file, so each help file has its own folder of pages.
// Pages open in the desktop's web browser through ShellExecute, so tests record them with a
// LaunchRecorder.
//
// As the Windows help engine did, WinHelp itself tells the user when the help file or a topic
// is missing; the window kit shows those messages (platform::help::setMessageHandler).

#include "WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace win {

// WinHelp commands.
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_FORCEFILE = 0x0009;
inline constexpr UINT HELP_FINDER = 0x000B;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_PARTIALKEY = 0x0105;
inline constexpr UINT HELP_SETWINPOS = 0x0203;

// The place of the help window for HELP_SETWINPOS, in the help engine's units (the screen
// is 1024 by 1024 of them whatever its size).
struct HELPWININFO
{
    int wStructSize = 14;
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    int wMax = 0;
    QString rgchMember; // the help window's name; empty for the main help window
};

// Asks the help engine for one of these, on the help file `helpFile` (a Windows path; a
// relative one is taken in the current folder, and a bare name is also looked for in the
// Windows folder, as the help engine looks there):
//   HELP_CONTEXT, HELP_CONTEXTPOPUP  `data` is the context number: opens <number>.html
//   HELP_CONTENTS (HELP_INDEX), HELP_FINDER, HELP_FORCEFILE
//                                    opens the contents, index.html
//   HELP_QUIT                        the program no longer needs help: forgets the file (the
//                                    browser's pages are the user's to close)
// TRUE when the page was handed to the browser. FALSE with ERROR_FILE_NOT_FOUND for a missing
// help file or topic (after the engine's message), ERROR_NO_ASSOCIATION when no browser opens
// web pages, ERROR_INVALID_PARAMETER for an empty file name or another command.
BOOL WinHelp(HWND owner, const QString &helpFile, UINT command, quintptr data);

// HELP_KEY and HELP_PARTIALKEY with a keyword: the pages carry no keyword index, so both open
// the contents, where the topics are listed. An empty key asks for the search, which is the
// contents here too; where a page of the file is open already it opens nothing more (TRUE).
BOOL WinHelp(HWND owner, const QString &helpFile, UINT command, const QString &key);

// HELP_SETWINPOS: remembers where the help window should be; a web browser places its own
// windows, so nothing else changes. TRUE.
BOOL WinHelp(HWND owner, const QString &helpFile, UINT command, const HELPWININFO &info);

} // namespace win

namespace platform::help {

// The engine's own messages, with its title.
struct HelpMessage
{
    QString title;
    QString text;
};

// The window kit shows the engine's messages; without a handler they go unshown (a program
// without windows). The handler stays through reset().
void setMessageHandler(std::function<void(const HelpMessage &)> handler);

// Forgets the files in use and the window place.
void reset();

// The Windows path of the folder of pages that a help file stands for (the folder
// C:\Pictavo\help\PICTAVO\ for the file C:\Pictavo\PICTAVO.HLP). Empty for an empty name, a
// folder or an unmapped drive.
QString pagesFolder(const QString &helpFile);
// The same folder relative to the help file's own: help\PICTAVO\ for the name PICTAVO.HLP.
QString pagesFolderName(const QString &helpFileName);

// The help files opened since the start or the last HELP_QUIT for them (full Windows paths),
// and the place the last HELP_SETWINPOS asked for.
QStringList openFiles();
win::HELPWININFO windowPlace();

} // namespace platform::help
