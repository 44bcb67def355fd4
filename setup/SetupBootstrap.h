#pragma once

// The setup bootstrap: the small program that a package folder starts first. It works in its
// current folder (the setup folder), shows a status window, reads the setup list SETUP.LST of
// that folder, installs the system files the list names into the suite's system folder by
// their versions (SetupInstall.h), and then starts the package's main setup program, or, when
// a file in use had to wait for a restart, restarts the machine and leaves the main setup
// program's command line in the RunOnce entry.
//
// Everything runs on the one thread before the message loop; every failure is reported by a
// message box where it is found, and all texts come from the string table below.

#include <QString>
#include <QWidget>

#include <array>

namespace SetupBootstrap {

// The string table's text of an id (103 to 124); empty for an id the table does not hold.
QString LoadString(int id);

inline constexpr int EntryCount = 20;
// Values of the setup list are read with a buffer of this many characters (one for the end).
inline constexpr int ValueBuffer = 200;

// The program-wide state, put back by reset().
struct State
{
    QString setupFolder;  // the current folder at start, ending with a backslash
    QString systemFolder; // the suite's system folder, ending with a backslash
    std::array<QString, EntryCount> entries;
    QString mainSetup; // the main setup program's file name in the setup folder
    int restartNeeded = 0;
};
State &state();
void reset();

// The status window: a dialog frame with the status text centred in it.
class StatusWindow : public QWidget
{
    Q_OBJECT

public:
    StatusWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The status window while it exists; nullptr before it is created and after it is destroyed.
QWidget *statusWindow();

// The exit code of a setup that ends without its main setup program for a failure: a setup
// list it refused, a file it could not install or the user's Abort, a main setup program that
// would not start, or the session's end in the middle of the copy. A machine left to restart
// (whatever the user answered) and a started main setup program end with 0.
inline constexpr int FailureCode = 1;

// The program: window, folders, list, installation, start. Returns the exit code: 0, or
// FailureCode.
int WinMain();

void GetCurrentFolder();
void GetSystemDir();
// 1 on the Windows NT family, else 0.
int IsWindowsNT();
// 1 when the list was read; 0 after its failure has been reported.
int ReadSetupList();

} // namespace SetupBootstrap
