#pragma once

// What this build puts into its program folder, and the names it gives there to the program
// files of the Windows suite.
//
// The build lists its program folder's entries itself (every program and library it makes,
// every data file and folder), so that the uninstaller and the packager cannot drift from what
// is really installed. The Windows suite's tables of program files (PICTAVO.EXE, PICTAVO.HLP,
// Shortcutter.DLL) stay as they are; each name reaches this build's entry through the rules
// the rest of the suite follows: a program is the executable without the extension (the
// launcher's and the drive layer's program rule), a help file the folder of its pages (the
// help engine's), a library or control the shared library of its name.
//
//     const QString found = ProgramFolderFiles::locate(folder, QStringLiteral("PICTAVO.HLP"));
//     // "PICTAVO.HLP" in a folder laid out as the Windows suite's, "help" in this build's,
//     // empty where neither is.

#include <QString>
#include <QStringList>

namespace ProgramFolderFiles {

// The entries of this build's program folder (bare names, as the build lists them).
const QStringList &builtEntries();

// The entry of that name (in any case) that this build puts into its program folder, spelled
// as the build spells it ("Remover" for "REMOVER"); empty when the build has none.
QString builtEntry(const QString &entry);

// The entry of this build's program folder that stands for a program file of the Windows
// suite: NAME.EXE (.COM, .SCR) is the program NAME, NAME.DLL and NAME.OCX the library NAME.so,
// NAME.HLP the folder help that holds its pages (help\NAME\). Any other name is its own.
QString buildEntry(const QString &windowsName);

// Where a folder (a Windows path with its trailing backslash) holds a program file of the
// Windows suite, as a name in that folder: the name itself when the folder holds an entry of
// that very name (a folder laid out as the Windows suite's, or an entry of this build named as
// the build names it); else this build's entry for it, spelled as on disk, when it is there (a
// program must be an executable file); else empty.
QString locate(const QString &folder, const QString &windowsName);

} // namespace ProgramFolderFiles
