#pragma once

// The show packager's files: the package choices remembered in [Package] of PICTAVO.INI, the
// packaged show with its media, the setup list with the package checksum, setup.ini,
// AUTORUN.INF and the first settings file of the program that runs the package.
//
// A package is built in a work folder beside the package folder (PackageBuild) and moved into
// the package folder only when every file is written, so that a Cancel or a failure never
// leaves a half package that the removal dialog or setup would take for whole. The writers
// therefore take both folders: questions about files "already in the package" and settings
// files kept from an earlier package look at the package folder, new files go to the work
// folder.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace ModuleIO {

// --- The package choices, mirrored in [Package] of PICTAVO.INI ---
extern QString PackageName;
extern QString PackageSource;      // folder and file of the source show
extern QString PackageDestination; // the package folder, with a trailing backslash
extern QString PackageSize;        // the size as typed
extern bool PackageRuntime;        // a player package
extern bool PackageScreenSaver;
extern bool PackageDefaultSaver;
extern bool PackageShortcut;
extern bool PackageAutorun;

// Reads the nine [Package] keys: an empty name is "Untitled", an empty size "Unknown"; the
// flags are true only for "TRUE" in any case, except PackageDefaultSaver, false only for
// "FALSE".
void LoadPackageSettings();
// Stores the nine choices in [Package], keeping the rest of the file.
void SavePackageSettings();

// The fixed size of the program files in megabytes, 3 for a player package and 13 for a full
// one.
int packageProgramSize(bool runtime);
// The megabytes a size box holds: a number written with the grouping and decimal characters of
// the user's regional settings, as the size estimate writes it ("12,345.7" in the US, "12.345,7"
// in Germany). Empty for any other text, "Unknown" among them.
std::optional<double> packageSizeNumber(const QString &text);

// True when the path (a Windows path) names an existing folder.
bool folderThere(const QString &path);

// --- Where a build writes ---
struct PackageFolders
{
    QString package; // the package folder the user chose (trailing backslash)
    QString work;    // the work folder of this build (trailing backslash)
    QString packageSlides() const { return package + QStringLiteral("SLIDES\\"); }
    QString workSlides() const { return work + QStringLiteral("SLIDES\\"); }
};

// Makes an empty work folder for a package folder: a hidden folder beside it, or inside it
// when the folder beside cannot be made (a drive's root, a parent the user cannot write).
// Empty on failure, with `error`.
QString makePackageWorkFolder(const QString &packageFolder, int &error);
// Moves every file of the work folder (and of its folders: SLIDES, this build's help pages and
// pictures) into the package folder, replacing files of the same names, the setup list and
// setup.ini last, and removes the work folder. False with `error` and the file when a move
// failed.
bool placePackage(const PackageFolders &folders, QString &failedFile, int &error);
// Deletes the work folder with everything in it.
void discardPackageWork(const QString &workFolder);

// --- The packaged show and its media ---
struct PackagedShow
{
    bool ok = false;        // false: the build stops (a message was shown, or it was cancelled)
    bool cancelled = false; // the user cancelled (progress window or a question)
    QStringList slideFiles; // where each slide's file of the package lies, in show order
    QString firstTexture;   // the first slide's texture as the package names it
    int copied = 0;         // media files copied
    QStringList leftOut;    // sounds and textures the show names that are not on disk
};
// Writes the loaded show into the work folder's SLIDES folder as `showName`, every file named
// by its bare name, and copies its images, sounds and textures beside it. Files of one name from
// different folders get names of their own ("A (2).JPG"), so none overwrites another; a file
// that the package folder already holds is replaced only after a question. A sound or texture
// that is not on disk is left out (its entry of the packaged show is empty) and named in
// `leftOut`. Runs under the copy progress window, which the caller has shown.
PackagedShow WritePackageFiles(const PackageFolders &folders, const QString &showName);

// --- The setup files ---
// The run-time library of the suite's programs, first in the setup list.
inline const QString RuntimeLibrary = QStringLiteral("PICTAVORT.DLL");
// The files the setup list names for the bootstrap, in order.
QStringList bootstrapFiles();
// The checksum of the packaged show (PackageChecksum.h), or empty after the message with the
// step that failed.
QString BuildPackageChecksum(const PackagedShow &show, const QString &showFilePath,
                             const QString &showName);
// Writes SETUP.LST of a player package with the checksum as its last line. An empty checksum
// sets CopyCancelled and writes nothing. False after a failure (with its message).
bool WriteSetupList(const QString &workFolder, const QString &checksum);
// Makes the setup list name, among the files the bootstrap installs, those the package holds
// under this build's names (Shortcutter.DLL as Shortcutter.so; keys of Windows names in upper
// case), so that setup finds every file it is told to install. Other lines stay as they are.
void nameFilesInSetupList(const QString &setupList, const QHash<QString, QString> &packagedAs);
// Writes setup.ini of a full package: [Pictavo Setup] over the package folder's file.
bool WriteSetupIni(const PackageFolders &folders, const QString &showName, const QString &sizeText);
// Writes AUTORUN.INF, the player's or the setup bootstrap's by PackageRuntime. False after a
// failure (with its message).
bool WriteAutorunInf(const QString &workFolder);

// --- The package's first settings file ---
// PICTAVO.INI of a full package and Showplay.INI of a player package, each over the package
// folder's file of that name.
bool WritePackageViewerIni(const PackageFolders &folders);
bool WritePackagePlayerIni(const PackageFolders &folders);

// Puts the package choices back to their start values.
void resetPackage();

} // namespace ModuleIO
