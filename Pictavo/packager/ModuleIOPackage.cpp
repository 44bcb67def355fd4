/*
 * Prepares and places the files of a slide show package and keeps the user's packaging choices.
 * The choices are shared variables, loaded from and saved to the settings file and read by the
 * writers of setup.ini and AUTORUN.INF. A build first gets a work folder from
 * makePackageWorkFolder, the writers put their files there, and placePackage moves the result into
 * the package folder and discards the work folder. Ini files already in the package folder are the
 * starting point for the new ones, but the new versions are written to the work folder. Most
 * writers report failure by returning false, some with a message box of their own.
 */
#include "ModuleIOPackage.h"

#include "FileIO.h"
#include "Files.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PackageChecksum.h"
#include "Profile.h"
#include "RuntimeFiles.h"
#include "RuntimeNumber.h"

namespace ModuleIO {

// These are shared by the whole program through the header. The starting values match those of
// resetPackage, so a change to one has to be made in the other too.
QString PackageName;
QString PackageSource;
QString PackageDestination;
QString PackageSize;
bool PackageRuntime = false;
bool PackageScreenSaver = false;
bool PackageDefaultSaver = true;
bool PackageShortcut = false;
bool PackageAutorun = false;

namespace {

const QString Title = QStringLiteral("Pictavo");
// The section names are part of the file formats. The removal dialog reads SlideShowName from the
// same [Pictavo Setup] section by its own literal, so a different name here would make it refuse
// new packages.
const QString PackageSection = QStringLiteral("Package");
const QString ViewerSection = QStringLiteral("Viewer");
const QString SetupSection = QStringLiteral("Pictavo Setup");
const QString SetupList = QStringLiteral("SETUP.LST");
const QString SetupIni = QStringLiteral("setup.ini");
// The name of a work folder: hidden, and telling whose it is.
const QString WorkSuffix = QStringLiteral(".package-build");

// The [Package] keys and their choices, in the order they are stored.
struct TextKey
{
    const char *key;
    QString *value;
    // Used only when loading: an empty or absent key gets this text. Saving writes the variable as
    // it is, so an emptied PackageName is stored empty and comes back as "Untitled".
    const char *whenEmpty;
};
// Loading and saving both run over this table and the next one, so a new choice needs just one row
// to be remembered. The rows hold addresses of the variables, not copies.
const TextKey TextKeys[] = {
    {"PackageName", &PackageName, "Untitled"},
    {"PackageSource", &PackageSource, ""},
    {"PackageDestination", &PackageDestination, ""},
    {"PackageSize", &PackageSize, "Unknown"},
};
struct FlagKey
{
    const char *key;
    bool *value;
    bool whenMissing; // true: only "FALSE" reads as false
};
// With the key absent the value read is empty. For PackageDefaultSaver that is not "FALSE", so it
// becomes true; for the others it is not "TRUE", so they become false.
const FlagKey FlagKeys[] = {
    {"PackageRuntime", &PackageRuntime, false},
    {"PackageScreenSaver", &PackageScreenSaver, false},
    {"PackageDefaultSaver", &PackageDefaultSaver, true},
    {"PackageShortcut", &PackageShortcut, false},
    {"PackageAutorun", &PackageAutorun, false},
};

// The spelling used in the ini files. LoadPackageSettings turns what it reads into capitals before
// comparing, so "True" is recognised again.
QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void failed(const QString &text, int error)
{
    forms::MsgBox(text + MainModule::CrLf2 + rt::errorText(error) + QStringLiteral("..."),
                  forms::vbCritical, Title);
}

// Writes lines, each ended by CR LF, replacing the file only once all are written.
bool writeLines(const QString &path, const QStringList &lines, int &error)
{
    rt::OutputFile file;
    // After the first failure the remaining lines and the close are skipped, which leaves an
    // existing file as it was. The error is taken from the file object only then; on success it is
    // set to 0.
    bool ok = file.open(path);
    for (const QString &line : lines) {
        if (ok)
            ok = file.printLine(line);
    }
    ok = ok && file.close();
    error = ok ? 0 : file.error();
    return ok;
}

// Deletes a folder and everything below it; only used on the builder's own work folders.
void removeTree(const QString &folder)
{
    win::DWORD error = 0;
    const win::DWORD all =
        win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_READONLY;
    // Sub-folders go first, since RemoveDirectory takes only an empty folder. The path must end in
    // a backslash, because names are appended to it directly.
    for (const QString &sub : platform::files::listFolders(folder, {QStringLiteral("*")}, error))
        removeTree(folder + sub + u'\\');
    for (const auto &file : platform::files::listFiles(folder, {QStringLiteral("*")}, all, error)) {
        // DeleteFile refuses a read-only file, so the attributes are reset first. Results are not
        // checked: a file that stays also keeps its folder, and the next attempt to create that
        // folder then fails and reports it.
        win::SetFileAttributes(folder + file.name, win::FILE_ATTRIBUTE_NORMAL);
        win::DeleteFile(folder + file.name);
    }
    win::RemoveDirectory(folder);
}

} // namespace

bool folderThere(const QString &path)
{
    rt::Error error;
    const int attributes = rt::GetAttr(path, &error);
    // The error is tested first because the attributes mean nothing after a failure. A plain file
    // with that name gives false.
    return !error.failed() && (attributes & rt::vbDirectory) != 0;
}

// --- Remembered choices ---

void LoadPackageSettings()
{
    ModuleINI::LoadIniFile(settingsFilePath());
    for (const TextKey &k : TextKeys) {
        const QString value = ModuleINI::GetIniValue(PackageSection, QString::fromLatin1(k.key));
        *k.value = value.isEmpty() ? QString::fromLatin1(k.whenEmpty) : value;
    }
    for (const FlagKey &k : FlagKeys) {
        const QString value =
            ModuleINI::GetIniValue(PackageSection, QString::fromLatin1(k.key)).toUpper();
        *k.value = k.whenMissing ? value != u"FALSE" : value == u"TRUE";
    }
    // The ini module holds one loaded file for everybody, so the settings are not left in it for
    // the next reader.
    ModuleINI::ClearIniCache();
}

void SavePackageSettings()
{
    // The file is read before it is changed so that its other sections and keys are there when the
    // whole is written back.
    ModuleINI::LoadIniFile(settingsFilePath());
    for (const TextKey &k : TextKeys)
        ModuleINI::SetIniValue(PackageSection, QString::fromLatin1(k.key), *k.value);
    for (const FlagKey &k : FlagKeys)
        ModuleINI::SetIniValue(PackageSection, QString::fromLatin1(k.key), flag(*k.value));
    ModuleINI::SaveIniFile(settingsFilePath());
}

int packageProgramSize(bool runtime)
{
    // Fixed figures, not measured from the files, so they do not follow when the contents of a
    // package change.
    return runtime ? 3 : 13;
}

// Blank text gives no number at all, which a caller can tell apart from zero: "   " gives nullopt,
// " 12.5 " is converted as "12.5".
std::optional<double> packageSizeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return rt::CDbl(trimmed);
}

// --- Work folders ---

QString makePackageWorkFolder(const QString &packageFolder, int &error)
{
    error = 0;
    const QString folder = packageFolder.endsWith(u'\\') ? packageFolder : packageFolder + u'\\';
    const QString trimmed = folder.left(folder.size() - 1);
    const qsizetype cut = trimmed.lastIndexOf(u'\\');
    QStringList candidates;
    // The first choice is a sibling of the package folder: for "C:\Out\Trip\" the cut is at 6 and
    // the result is "C:\Out\.Trip.package-build\". A drive root such as "A:\" has no backslash
    // left after trimming, so only the folder inside it is tried. The second test excludes a path
    // whose last name is empty.
    if (cut > 0 && cut + 1 < trimmed.size())
        candidates << trimmed.left(cut + 1) + u'.' + trimmed.mid(cut + 1) + WorkSuffix + u'\\';
    candidates << folder + WorkSuffix + u'\\';
    for (const QString &work : candidates) {
        // A work folder left by a build that never ended is this program's own: it goes.
        if (folderThere(work))
            removeTree(work);
        const rt::Error made = rt::MkDir(work);
        if (!made.failed())
            return work;
        // Holds the latest refusal, also when the second place then succeeds. Success is therefore
        // told by the returned path, and the number counts only when that path is empty.
        error = made.number;
    }
    return {};
}

void discardPackageWork(const QString &workFolder)
{
    // makePackageWorkFolder returns an empty path on failure, so a caller may pass its result on
    // without checking. An empty path must not reach removeTree, which would then build names
    // relative to the current folder.
    if (!workFolder.isEmpty() && folderThere(workFolder))
        removeTree(workFolder);
}

namespace {

// Moves the files of `from` into `to` and goes on into its folders (the show's SLIDES, this
// build's help pages and pictures), making them where missing; files of the same names are
// replaced. In the package folder itself the setup list and setup.ini come last: setup and the
// removal dialog take a folder with them for a whole package.
bool moveTree(const QString &from, const QString &to, bool packageFolder, QString &failedFile,
              int &error)
{
    win::DWORD listError = 0;
    // Folders are handled before the files of the same level. Together with the reordering below,
    // this puts the two setup files after everything else in the package, the contents of SLIDES
    // included.
    for (const QString &sub :
         platform::files::listFolders(from, {QStringLiteral("*")}, listError)) {
        const QString target = to + sub + u'\\';
        if (!folderThere(target)) {
            const rt::Error made = rt::MkDir(target);
            if (made.failed()) {
                failedFile = target;
                error = made.number;
                return false;
            }
        }
        // The sub-folders pass false, so a file that happens to be called setup.ini deeper down
        // gets no special place. The first failure ends all levels at once, with failedFile and
        // error still naming it; what has been moved by then stays moved.
        if (!moveTree(from + sub + u'\\', target, false, failedFile, error))
            return false;
    }
    const win::DWORD all = win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM;
    QStringList names;
    for (const auto &file : platform::files::listFiles(from, {QStringLiteral("*")}, all, listError))
        names << file.name;
    if (packageFolder) {
        // The order of the two matters, as each pass sends its file to the end. SETUP.LST, a.exe,
        // setup.ini first stays as it is, then becomes a.exe, setup.ini, SETUP.LST, so the setup
        // list is the very last file.
        for (const QString &marker : {SetupIni, SetupList}) {
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (names.at(i).compare(marker, Qt::CaseInsensitive) == 0)
                    names.move(i, names.size() - 1);
            }
        }
    }
    for (const QString &name : std::as_const(names)) {
        const platform::files::MoveResult moved =
            platform::files::moveFile(from + name, to + name, true);
        if (moved.failed != platform::files::MoveStep::None) {
            failedFile = to + name;
            // A failed move may come without an error number. Access denied stands in for it, so
            // the caller is not told of a failure with error 0.
            error = rt::errorFromWin(moved.error ? moved.error : win::ERROR_ACCESS_DENIED);
            return false;
        }
    }
    return true;
}

} // namespace

bool placePackage(const PackageFolders &folders, QString &failedFile, int &error)
{
    error = 0;
    // On failure the work folder is kept with the files not yet moved, and discarding it is up to
    // the caller.
    if (!moveTree(folders.work, folders.package, true, failedFile, error))
        return false;
    discardPackageWork(folders.work);
    return true;
}

// --- Setup files ---

QStringList bootstrapFiles()
{
    // The position decides the key in SETUP.LST: the runtime library becomes File1 and
    // OLEPRO32.DLL File9. nameFilesInSetupList looks no further than File20, so the list must not
    // outgrow that.
    return {RuntimeLibrary,
            QStringLiteral("COMDLG32.OCX"),
            QStringLiteral("TABCTL32.OCX"),
            QStringLiteral("GIF89.DLL"),
            QStringLiteral("COMCAT.DLL"),
            QStringLiteral("ASYCFILT.DLL"),
            QStringLiteral("STDOLE2.TLB"),
            QStringLiteral("OLEAUT32.DLL"),
            QStringLiteral("OLEPRO32.DLL")};
}

QString BuildPackageChecksum(const PackagedShow &show, const QString &showFilePath,
                             const QString &showName)
{
    ModuleSlides::checksum::Input input;
    input.slideFiles = show.slideFiles;
    input.firstTexture = show.firstTexture;
    input.showFileName = showName;
    input.showFilePath = showFilePath;
    // The comment comes from the show options currently loaded, not from the show passed in, so
    // those must belong to the show being packaged when this is called.
    input.comment = ModuleSlides::Options.ShowComment;
    const ModuleSlides::checksum::Result result =
        ModuleSlides::checksum::buildPackageChecksum(input);
    // An empty text is the sign of failure. The user is told here, with the place where it
    // stopped, and WriteSetupList later accepts the empty checksum as a reason to cancel without a
    // second message.
    if (result.text.isEmpty()) {
        forms::MsgBox(QStringLiteral("There was a problem creating this package, make sure all of "
                                     "the files in this slide show still exist and then try "
                                     "again...") +
                          MainModule::CrLf2 + QStringLiteral("Error location code:") +
                          QString::number(result.location),
                      forms::vbExclamation, Title);
    }
    return result.text;
}

bool WriteSetupList(const QString &workFolder, const QString &checksum)
{
    if (checksum.isEmpty()) {
        // Marks the whole copy as cancelled, as a package without its checksum is not to be
        // completed. A failure to write the file, below, is told by its own message and the false
        // result instead.
        MainModule::CopyCancelled = true;
        return false;
    }
    QStringList lines{QStringLiteral("[BootStrap]")};
    const QStringList files = bootstrapFiles();
    // The keys count from 1 while the list counts from 0, so the first file is written as File1.
    // The empty line after them separates the [Setup] section.
    for (qsizetype i = 0; i < files.size(); ++i)
        lines << QStringLiteral("File%1=").arg(i + 1) + files.at(i);
    lines << QString() << QStringLiteral("[Setup]") << QStringLiteral("Setup=SHOWPLAY.EXE")
          << ModuleSlides::checksum::SetupListKey + checksum;
    int error = 0;
    if (!writeLines(workFolder + SetupList, lines, error)) {
        failed(QStringLiteral("Unable to create the SETUP.LST file for this package."), error);
        return false;
    }
    return true;
}

void nameFilesInSetupList(const QString &setupList, const QHash<QString, QString> &packagedAs)
{
    if (packagedAs.isEmpty())
        return;
    const QString section = QStringLiteral("BootStrap");
    // The bootstrap reads File1 to File20.
    for (int n = 1; n <= 20; ++n) {
        const QString key = QStringLiteral("File%1").arg(n);
        QString value;
        win::GetPrivateProfileString(section, key, QString(), value, setupList);
        // The keys of packagedAs have to be in capitals, because the name read is trimmed and
        // capitalised before the lookup. With "COMCAT.DLL" in the map, a line File5=comcat.dll
        // gets the mapped name; a name that is not in the map, or a missing key, is left alone.
        // The list must have been written before this runs.
        const auto packaged = packagedAs.constFind(value.trimmed().toUpper());
        if (packaged != packagedAs.constEnd())
            win::WritePrivateProfileString(section, key, *packaged, setupList);
    }
}

bool WriteSetupIni(const PackageFolders &folders, const QString &showName, const QString &sizeText)
{
    // Read from the package folder but saved to the work folder: keys of an earlier package in the
    // same place are carried over, while the old file stays intact until placePackage replaces it.
    ModuleINI::LoadIniFile(folders.package + SetupIni);
    const std::pair<const char *, QString> keys[] = {
        {"SlideShowFile", showName},
        {"SlideShowName", PackageName},
        {"InstallSize", sizeText},
        {"ScreenSaver", flag(PackageScreenSaver)},
        {"MakeDefaultSaver", flag(PackageDefaultSaver)},
        {"SlideShowShortcut", flag(PackageShortcut)},
    };
    for (const auto &[key, value] : keys)
        ModuleINI::SetIniValue(SetupSection, QString::fromLatin1(key), value);
    return ModuleINI::SaveIniFile(folders.work + SetupIni);
}

bool WriteAutorunInf(const QString &workFolder)
{
    // A runtime package starts the player straight from the disc and takes its icon from it. A
    // full package starts SETUP.EXE but shows the icon of the main program.
    const QString program =
        PackageRuntime ? QStringLiteral("SHOWPLAY.EXE") : QStringLiteral("SETUP.EXE");
    const QString icon =
        PackageRuntime ? QStringLiteral("SHOWPLAY.EXE") : QStringLiteral("PICTAVO.EXE");
    int error = 0;
    if (!writeLines(workFolder + QStringLiteral("AUTORUN.INF"),
                    {QStringLiteral("[AutoRun]"), QStringLiteral("Open = ") + program,
                     QStringLiteral("Icon = ") + icon},
                    error)) {
        failed(QStringLiteral("Unable to create the AUTORUN.INF file for this package, will try "
                              "to continue anyway."),
               error);
        // The user has been told that the build goes on, so false is here a notice to the caller
        // and not a demand to stop.
        return false;
    }
    return true;
}

// --- Settings files ---

bool WritePackageViewerIni(const PackageFolders &folders)
{
    using namespace MainModule;
    const ModuleSlides::ShowOptions &show = ModuleSlides::Options;
    // Anything other than 0 or 1 is written as 2, so a value out of range, such as 5 or -1, cannot
    // get into the package.
    const QString soundMode = show.SoundMode == 0   ? QStringLiteral("0")
                              : show.SoundMode == 1 ? QStringLiteral("1")
                                                    : QStringLiteral("2");
    // Three kinds of values meet here: fixed ones for a fresh start, the user's current program
    // settings, and the options of the loaded show. SoundFile, LastOpenedFile and LastSlideShow
    // are written empty, which also wipes what an earlier ini file in the package held, so these
    // keys carry no path from this computer.
    const std::pair<const char *, QString> keys[] = {
        {"Color256Msg", flag(true)},
        {"MouseSensitivity", QStringLiteral("4")},
        {"BackgroundColor", QString::number(BackgroundColor)},
        {"StartupDialog", QString::number(StartupDialog)},
        {"ViewFullScreen", flag(false)},
        {"StretchImages", flag(StretchImages)},
        {"EnlargeImages", flag(EnlargeImages)},
        {"ClickScreenOpen", flag(false)},
        {"DisplayLastOpened", flag(false)},
        {"DeleteUntitled", flag(true)},
        {"ClearClipboard", flag(true)},
        {"TopMostWindow", flag(false)},
        {"SoundMode", soundMode},
        {"SoundFile", QString()},
        {"CDTrack", QString::number(show.CDTrack)},
        {"SoundLoop", flag(show.SoundLoop)},
        {"SlideInterval", QString::number(show.SlideInterval)},
        {"RandomSlides", flag(show.RandomSlides)},
        {"LoopSlideShow", flag(show.LoopSlideShow)},
        {"ShowFilenames", flag(show.ShowFilenames)},
        {"ShowDescription", flag(show.ShowDescription)},
        {"ShowToolbar", flag(show.ShowToolbar)},
        {"PasswordDelay", QString::number(PasswordDelay)},
        {"SaveSlides", flag(SaveSlides)},
        {"SelectDuplicates", flag(SelectDuplicates)},
        {"LastOpenedFile", QString()},
        {"LastSlideShow", QString()},
    };
    // Keys that are not in the table survive from an ini file already in the package folder. With
    // none there, the new file holds just the table.
    ModuleINI::LoadIniFile(folders.package + QStringLiteral("PICTAVO.INI"));
    for (const auto &[key, value] : keys)
        ModuleINI::SetIniValue(ViewerSection, QString::fromLatin1(key), value);
    return ModuleINI::SaveIniFile(folders.work + QStringLiteral("PICTAVO.INI"));
}

bool WritePackagePlayerIni(const PackageFolders &folders)
{
    using namespace MainModule;
    // The player has its own file but uses the same section name as the viewer. The MP3 program
    // and the CD drive letter depend on the computer, so they are written empty; the toolbar
    // position and the display settings are taken from the current ones.
    const std::pair<const char *, QString> keys[] = {
        {"MP3Program", QString()},
        {"MP3Name", QStringLiteral("MP3 Player")},
        {"CdRomDriveLetter", QString()},
        {"MouseSensitivity", QStringLiteral("4")},
        {"UseHalftoneMode", flag(UseHalftoneMode)},
        {"Color256Msg", flag(true)},
        {"BackgroundColor", QString::number(BackgroundColor)},
        {"PreviewBackRGB", QString::number(PreviewBackRGB)},
        {"StretchImages", flag(StretchImages)},
        {"EnlargeImages", flag(EnlargeImages)},
        {"PasswordDelay", QString::number(PasswordDelay)},
        {"DisableScreenSaver", flag(DisableScreenSaver)},
        {"MakePauseSnd", flag(MakePauseSnd)},
        {"SlideShowFileExt", flag(SlideShowFileExt)},
        {"SlideShowFilePath", flag(SlideShowFilePath)},
        {"ToolbarX", QString::number(ToolbarX)},
        {"ToolbarY", QString::number(ToolbarY)},
    };
    ModuleINI::LoadIniFile(folders.package + QStringLiteral("Showplay.INI"));
    for (const auto &[key, value] : keys)
        ModuleINI::SetIniValue(ViewerSection, QString::fromLatin1(key), value);
    return ModuleINI::SaveIniFile(folders.work + QStringLiteral("Showplay.INI"));
}

// Changes only the variables; the settings file keeps the old choices until SavePackageSettings is
// called. Texts become empty here, whereas loading would put "Untitled" and "Unknown" in place of
// an empty name and size.
void resetPackage()
{
    PackageName.clear();
    PackageSource.clear();
    PackageDestination.clear();
    PackageSize.clear();
    PackageRuntime = false;
    PackageScreenSaver = false;
    PackageDefaultSaver = true;
    PackageShortcut = false;
    PackageAutorun = false;
}

} // namespace ModuleIO
