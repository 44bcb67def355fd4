#pragma once

// The help calls every program with a help file shares: one routine names the help file and
// the owner window, one opens the contents, one opens a topic by its context number, and one
// tells the help engine that the program is done with it. InitHelp also hands the help file to
// the window kit, so that F1 in any window and the Help button of a message box open their
// topics of it, and lets the kit show the help engine's own messages (a missing help file).
//
// The main program's help file is PICTAVO.HLP in the program folder; the other programs set
// their own name (HelpFileName) before they call InitHelp.

#include "WinTypes.h"

#include <QString>

namespace ModuleHelp {

// The owner window of every help call.
extern qint32 HelpOwnerHwnd;

// The name of the program's help file in the program folder, and its full path once InitHelp
// has run.
extern QString HelpFileName;
extern QString HelpFile;

// Makes `owner` the help owner and AppPath + HelpFileName the help file.
void InitHelp(win::HWND owner);

// Open the contents, or the topic with that context number, with the program folder current
// while the help engine is called (a help file or a file its topics call on that is named
// without a folder is then found beside the program); the current drive and folder are given
// back afterwards, so that help never moves where the file dialogs start. The result goes to
// ApiResult; failures are the help engine's to report.
void ShowHelpContents();
void ShowHelpTopic(qint32 contextId);

// The Help menu's Search command: the topic with that context number, then the help file's
// search with an empty keyword, in the same way.
void ShowHelpSearch(qint32 contextId);

// Tells the help engine that the program no longer needs the help file. The current folder
// stays as it is.
void CloseHelp();

// Ends the folder search left open by the last Dir, so that it holds on to no folder; when the
// current folder can no longer be searched (it was deleted), the program folder becomes the
// current folder instead. Reports nothing.
void ReleaseDirHandle();

// Puts the module back to its start values (the main program's help file name, no owner) and
// stops showing the help engine's messages until InitHelp runs again.
void reset();

} // namespace ModuleHelp
