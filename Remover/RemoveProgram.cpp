/*
 * Runs the uninstall as one fixed series of steps, deleting files and folders, calling the
 * shortcut and registry removers and writing its findings to a log as it goes. RemoveProgram
 * builds a Removal and calls run, which goes through the step methods in order; a false result
 * from one of them ends the run there, and true leads to the next. The member m_step tells a
 * failed deletion how to behave, so it has to be set before a step deletes anything. RemoveLog,
 * RemoveProblems and RemoveCancelled live outside the class and keep the outcome after the Removal
 * object is gone. The named files go before the wildcard searches, so that those searches mostly
 * meet files the tables do not name.
 */
#include "RemoveProgram.h"

#include "RemoveWaitFrm.h"
#include "RemoverModule.h"

#include "Controls.h"
#include "Forms.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ProgramFolderFiles.h"

#include "Drives.h"
#include "Files.h"
#include "RuntimeText.h"

namespace RemoveProgram {

namespace {

using namespace RemoverModule;

// Decides what item does with a table entry. A missing Required file gets a log line and may set
// RemoveProblems, while a missing Optional or Hidden file passes in silence. Hidden entries are
// looked up by their attributes, which are reset before the deletion.
enum class Kind { Required, Optional, Hidden };

// One row of a removal table. Both strings are read with fromLatin1, so they must be plain Latin-1
// literals.
struct Item
{
    // File name without a folder; item and onDisk put the folder in front.
    const char *file;
    Kind kind;
    // Goes into the log line ahead of the file name, as in "(+) The help file (PICTAVO.HLP) was
    // REMOVED."
    const char *text;
};

// The main program files, in the order they are removed.
const QList<Item> &mainFiles()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for the caller's whole loop.
    static const QList<Item> items{
        {"PICTAVO.EXE", Kind::Required, "Main Pictavo progam"},
        {"Traydock.EXE", Kind::Required, "Pictavo Launcher progam"},
        {"Showplay.EXE", Kind::Required, "Pictavo Runtime Module"},
        {"Showplay.INI", Kind::Optional, "The Pictavo Runtime Module initialization file"},
        {"Fixkit.EXE", Kind::Required, "Pictavo Utility Module"},
        {"Fixkit.tmp", Kind::Optional, "Pictavo Utility Module temporary file"},
        {"Pagemint.EXE", Kind::Required, "Pictavo Thumbnailer progam"},
        {"Pagemint.HTM", Kind::Optional, "The Pictavo Thumbnailer temporary HTML file"},
        {"PGM-Desc.TXT", Kind::Optional, "The Pictavo Thumbnailer description file"},
        {"PGM-Foot.TXT", Kind::Optional, "The Pictavo Thumbnailer footer file"},
        {"PGM-Head.TXT", Kind::Optional, "The Pictavo Thumbnailer header file"},
        {"PGM-KeyW.TXT", Kind::Optional, "The Pictavo Thumbnailer keywords file"},
        {"PICTAVO.HLP", Kind::Required, "The help file"},
        {"PICTAVO.GID", Kind::Hidden, "The help file index data"},
        {"SETUP.HLP", Kind::Required, "The setup help file"},
        {"SETUP.GID", Kind::Hidden, "The setup help file index data"},
        {"Traydock.HLP", Kind::Required, "The Pictavo Launcher help file"},
        {"Traydock.GID", Kind::Hidden, "The Pictavo Launcher help file index data"},
        {"Fixkit.HLP", Kind::Required, "The Utility Module help file"},
        {"Fixkit.GID", Kind::Hidden, "The Utility Module help file index data"},
        {"Pagemint.HLP", Kind::Required, "The Pictavo Thumbnailer help file"},
        {"Pagemint.GID", Kind::Hidden, "The Pictavo Thumbnailer help file index data"},
        {"README.HTM", Kind::Required, "The HTML readme file"},
        {"WWWZARVEX.GIF", Kind::Required, "The HTML readme file graphic"},
        {"WWWHELP.GIF", Kind::Required, "The HTML readme file graphic"},
        {"WWWMAIL.GIF", Kind::Required, "The HTML readme file graphic"},
        {"WWWSETUP.GIF", Kind::Required, "The HTML readme file graphic"},
        {"WWWPTICO.GIF", Kind::Required, "The HTML readme file graphic"},
        {"WWWTILE.GIF", Kind::Required, "The HTML readme file graphic"},
        {"WWWTOP.GIF", Kind::Required, "The HTML readme file graphic"},
        {"WWWPGM.GIF", Kind::Required, "The Pictavo Thumbnailer web page graphic"},
        {"README.TXT", Kind::Required, "The readme file"},
        {"Showplay.TXT", Kind::Required, "The Pictavo Runtime Module readme file"},
        {"PXS.ICO", Kind::Required, "The slide show icon file"},
        {"PICTAVO.ICO", Kind::Required, "The Pictavo images icon file"},
        {"BLANK.WAV", Kind::Required, "The Pictavo sound file"},
        {"TIPOFDAY.DAT", Kind::Required, "The tip of the day data file"},
    };
    return items;
}

using ProgramFolderFiles::builtEntries;

// Whether this build installs the file a table entry names: a program's entry names it with
// the Windows extension its Linux build does without.
QString withoutExe(const QString &file)
{
    // Drops the four characters of ".EXE" in either case: "Fixkit.EXE" gives "Fixkit", while
    // "README.HTM" comes back unchanged.
    return file.endsWith(QLatin1String(".EXE"), Qt::CaseInsensitive) ? file.chopped(4) : file;
}

// True when builtEntries holds the name either as written or without its ".EXE". item uses it to
// decide whether a missing file counts as a problem, and onDisk to decide whether to try the
// shorter name.
bool installedByThisBuild(const QString &file)
{
    return builtEntries().contains(file, Qt::CaseInsensitive) ||
           builtEntries().contains(withoutExe(file), Qt::CaseInsensitive);
}

// The path of a table entry in `folder`: a program of this build has no ".EXE" on its name.
QString onDisk(const QString &folder, const QString &file)
{
    const QString path = folder + file;
    // The name as written wins whenever such a file exists. For "PICTAVO.EXE" the path without the
    // extension is returned only if no PICTAVO.EXE is there and this build lists the program. The
    // returned path need not exist, so callers still have to test it.
    if (NormalFileExists(path) || !installedByThisBuild(file))
        return path;
    return folder + withoutExe(file);
}

// Looked for in the program folder only; runtimeFiles leaves the copies in the system folder
// alone. MSVBVM60.DLL has to stay first, because runtimeFiles gives the first entry a fixed log
// text that names that file.
const QStringList RuntimeFiles{
    QStringLiteral("MSVBVM60.DLL"), QStringLiteral("Shortcutter.DLL"),
    QStringLiteral("GIF89.DLL"),    QStringLiteral("NVIEWLIB.DLL"),
    QStringLiteral("TABCTL32.OCX"), QStringLiteral("MSCOMCTL.OCX"),
    QStringLiteral("COMDLG32.OCX"), QStringLiteral("OLEAUT32.DLL"),
    QStringLiteral("OLEPRO32.DLL"), QStringLiteral("ASYCFILT.DLL"),
    QStringLiteral("COMCAT.DLL"),   QStringLiteral("STDOLE2.TLB"),
};

// Patterns are parted by semicolons alone, since listed splits the text at each one and a space
// beside it would become part of a pattern. The same list serves the program folder and its SLIDES
// folder.
const QString ImagePatterns = QStringLiteral(
    "*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;*.avi;*.mpeg;*.mpe;"
    "*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");
const QString SoundPatterns = QStringLiteral("*.WAV;*.MID;*.RMI;*.AU;*.SND;*.AIF;*.AIFF;*.AIFC");

// The names a folder's file list shows (hidden files too), in list order.
QStringList listed(const QString &folder, const QString &patterns)
{
    // listFiles needs somewhere to put its error code; this function does not pass the code on, so
    // callers see only the names.
    win::DWORD error = win::ERROR_SUCCESS;
    QStringList names;
    for (const platform::files::ListedFile &file : platform::files::listFiles(
             folder, patterns.split(u';'), win::FILE_ATTRIBUTE_HIDDEN, error))
        names << file.name;
    return names;
}

// One run of the removal: where a failure goes depends on the step it happens in.
class Removal
{
public:
    void run();

private:
    // After every item and listed file: events, then the cancel test.
    bool goOn()
    {
        // Pending events are handled before the test, so that a click on Cancel still waiting in
        // the queue counts at once and not one file later.
        forms::DoEvents();
        return !removalCancelled();
    }

    // A failure of steps 1 to 8 asks whether to go on; true: resume with the next action.
    bool failed(const QString &description)
    {
        // Steps after 8 never ask. With m_step at 9 the result is true and the deletions carry on;
        // with 11 it is false, which ends the SLIDES step but not the run, because slidesFolder
        // turns that into !RemoveCancelled. With m_step at 3 this line is passed over and the user
        // is asked.
        if (m_step > 8)
            return m_step != 11;
        // Set before the question, so the run counts as having had problems even when the user
        // chooses to continue.
        RemoveProblems = true;
        const QString prompt =
            description.isEmpty()
                ? QStringLiteral("An unexpected error occurred while removing files.") +
                      rt::vbCrLf2 + QStringLiteral("Do you want to continue anyway?")
                : QStringLiteral("An error occurred while removing files:") + rt::vbCrLf2 +
                      description + QStringLiteral("...") + rt::vbCrLf2 +
                      QStringLiteral("Do you want to continue anyway?");
        // Yes returns true, and the caller goes on as after a normal deletion. With No the false
        // travels up through the step method to run, which returns without starting another step.
        if (forms::MsgBox(prompt, forms::vbYesNo | forms::vbExclamation, Title) == forms::vbYes) {
            AppendLog(QStringLiteral("(!) An unexpected error occurred, the REMOVER of Pictavo was "
                                     "continued anyway."));
            return true;
        }
        AppendLog(QString());
        AppendLog(QStringLiteral(">>  The REMOVER of Pictavo was canceled.  <<"));
        m_ended = true;
        return false;
    }

    // Deletes a file; false when the removal (or the step) ends on its failure.
    bool remove(const QString &path)
    {
        // DeleteToRecycleBin gives an empty text on success and a description of the failure
        // otherwise. The description goes to failed, whose answer for the current m_step becomes
        // the result here.
        const QString failure = DeleteToRecycleBin(path, false);
        return failure.isEmpty() || failed(failure);
    }

    bool item(const QString &folder, const Item &entry, const QString &missingTail);
    bool mainProgramFiles();
    bool buildFiles();
    bool runtimeFiles();
    bool setupFiles();
    bool screenSaverFiles();
    bool dataFiles();
    bool showFiles(const QString &folder, const QString &question, const QString &line);
    bool patternFiles(const QString &folder, const QString &patterns, const QString &question,
                      const QString &line);
    bool deleteListed(const QString &folder, const QStringList &names, int &count);
    bool addOnSet();
    bool slidesFolder();
    void remainingFiles();
    void leftInProgramFolder();

    // Number of the running step, read by failed: 1 to 8 ask the user, 11 gives up its own step,
    // other values carry on. A new deleting step needs a number that fits the behaviour it wants.
    int m_step = 0;
    bool m_ended = false;
    // Copy of TargetFolder taken by run. File names are appended to it directly, so it must end in
    // a separator; the same holds for S and W.
    QString T;
    // The system folder as ModuleIO gives it, used for the screen saver files and in log texts.
    QString S;
    // The Windows folder as ModuleIO gives it, searched for misplaced screen saver files and for
    // the wallpaper.
    QString W;
};

// Removes one table entry from folder and logs it as its kind demands; missingTail ends the log
// line of a Required file that is not there. False means that the run must stop, either because
// the user declined to go on after a failure or because of a cancel, which is tested after every
// entry, found or not.
bool Removal::item(const QString &folder, const Item &entry, const QString &missingTail)
{
    const QString file = QString::fromLatin1(entry.file);
    const QString text = QString::fromLatin1(entry.text);
    const QString path = onDisk(folder, file);
    switch (entry.kind) {
    case Kind::Required:
        if (NormalFileExists(path)) {
            if (!remove(path))
                return false;
            AppendLog(QStringLiteral("(+) ") + text + QStringLiteral(" (") + file +
                      QStringLiteral(") was REMOVED."));
        } else {
            // A file of the Windows suite that this build never installs is not missed.
            if (installedByThisBuild(file))
                RemoveProblems = true;
            AppendLog(QStringLiteral("(-) ") + text + QStringLiteral(" (") + file +
                      QStringLiteral(") ") + missingTail);
        }
        break;
    case Kind::Optional:
        if (NormalFileExists(path)) {
            if (!remove(path))
                return false;
            AppendLog(QStringLiteral("(*) ") + text + QStringLiteral(" (") + file +
                      QStringLiteral(") was REMOVED."));
        }
        break;
    case Kind::Hidden:
        // The attributes are asked for directly here, and a folder that happens to bear the name
        // is left out.
        if (win::GetFileAttributes(path) != win::INVALID_FILE_ATTRIBUTES &&
            !(win::GetFileAttributes(path) & win::FILE_ATTRIBUTE_DIRECTORY)) {
            // Asked before the attributes are touched, so that a path refuseLogged turns down is
            // not altered. The entry is then passed over and only the cancel test follows.
            if (refuseLogged(path))
                break;
            // Clears hidden, read-only and similar attributes ahead of the deletion.
            win::SetFileAttributes(path, win::FILE_ATTRIBUTE_NORMAL);
            if (!remove(path))
                return false;
            AppendLog(QStringLiteral("(*) ") + text + QStringLiteral(" (") + file +
                      QStringLiteral(", a hidden file) was REMOVED."));
        }
        break;
    }
    return goOn();
}

// Step 1: works through mainFiles in table order. Apart from failures and cancelling, it can also
// end the run when the main program is missing and the user sees no point in searching further.
bool Removal::mainProgramFiles()
{
    m_step = 1;
    for (const Item &entry : mainFiles()) {
        const bool mainProgram = qstrcmp(entry.file, "PICTAVO.EXE") == 0;
        // Has to be read before item runs, since item deletes the file and a later test would
        // report every removed program as missing.
        const bool present = NormalFileExists(onDisk(T, QString::fromLatin1(entry.file)));
        if (!item(T, entry, QStringLiteral("could not be found.")))
            return false;
        // Comes after item, so the log already holds the "could not be found" line when the
        // question appears. No ends the run with the rest of the table untouched.
        if (mainProgram && !present &&
            forms::MsgBox(QStringLiteral("The main Pictavo executable could not be found.") +
                              rt::vbCrLf2 +
                              QStringLiteral("Attempt to locate files used by Pictavo anyway?"),
                          forms::vbYesNo | forms::vbQuestion, Title) == forms::vbNo) {
            m_ended = true;
            return false;
        }
    }
    return true;
}

// Goes through builtEntries by name and deletes what is still there; entries the earlier tables
// have already removed are simply not found. It sets no step number of its own and runs under the
// 3 of setupFiles, so a failure asks the user.
bool Removal::buildFiles()
{
    // The rest of what this build installs: its libraries, help pages, icons and data files.
    for (const QString &entry : builtEntries()) {
        // The uninstaller itself stays, as at the end of the removal.
        if (entry.compare(QStringLiteral("Remover"), Qt::CaseInsensitive) == 0)
            continue;
        const win::DWORD attributes = win::GetFileAttributes(T + entry);
        // This test has to precede the folder test: the Windows value for invalid attributes has
        // all its bits set, so a missing entry would otherwise pass for a folder.
        if (attributes == win::INVALID_FILE_ATTRIBUTES)
            continue;
        // A folder entry goes as a whole with everything in it, without a listing or a question,
        // so builtEntries must name only folders that belong entirely to the program.
        const bool folder = attributes & win::FILE_ATTRIBUTE_DIRECTORY;
        const QString failure =
            folder ? DeleteFolderToRecycleBin(T + entry) : DeleteToRecycleBin(T + entry, false);
        if (!failure.isEmpty()) {
            if (!failed(failure))
                return false;
            // The user chose to go on after the failure, so the entry gets no REMOVED line and the
            // next one is tried.
            continue;
        }
        AppendLog(QStringLiteral("(+) ") + entry + (folder ? QStringLiteral("\\") : QString()) +
                  QStringLiteral(" was REMOVED from the program directory."));
        if (!goOn())
            return false;
    }
    return true;
}

// Step 2: deletes copies of the run-time files lying in the program folder. A name not found there
// only yields a log line saying that the shared file in the system folder stays; nothing in that
// folder is looked at or deleted, and RemoveProblems is not set for it.
bool Removal::runtimeFiles()
{
    m_step = 2;
    setStatus(QStringLiteral("Checking for duplicate .DLL files."));
    for (const QString &name : RuntimeFiles) {
        if (NormalFileExists(T + name)) {
            if (!remove(T + name))
                return false;
            AppendLog(
                name == RuntimeFiles.first()
                    ? QStringLiteral("(*) The run-time file MSVBVM60.DLL was REMOVED from the "
                                     "program directory.")
                    : QStringLiteral("(*) The run-time dependency file ") + name +
                          QStringLiteral(" was REMOVED from the program directory."));
        } else {
            AppendLog(QStringLiteral("(*) ") + name +
                      QStringLiteral(" can't be removed from your ") + S +
                      QStringLiteral(" directory, it is a shared file that may be in use by other "
                                     "applications on your system."));
        }
        if (!goOn())
            return false;
    }
    return true;
}

// Step 3: the installer's own files, then buildFiles. The small table goes through item just as
// the main one does, so a missing file sets RemoveProblems only if this build installs it.
bool Removal::setupFiles()
{
    m_step = 3;
    setStatus(QStringLiteral("Deleting setup files."));
    static const QList<Item> items{
        {"SETUP.EXE", Kind::Required, "The Pictavo setup bootstrap"},
        {"SETUP.LST", Kind::Required, "The Pictavo setup program list file"},
        {"SETUP1.EXE", Kind::Required, "The Pictavo main setup program"},
        {"SETUP.INI", Kind::Required, "The Pictavo setup program initialization file"},
    };
    for (const Item &entry : items) {
        if (!item(T, entry, QStringLiteral("was not REMOVED, it could not be found.")))
            return false;
    }
    return buildFiles();
}

// Step 4: tries the saver, its setup file and its data file in the system, Windows and program
// folders, nine paths in all. The saver and the data file belong in the system folder, so only
// those two entries have a text for being missing; the other seven are strays that are mentioned
// only when found.
bool Removal::screenSaverFiles()
{
    m_step = 4;
    setStatus(QStringLiteral("Removing screen saver handler."));
    const QString saver = QStringLiteral("Pictavo Screen Saver.SCR");
    const QString handler = QStringLiteral("Saverhost.SCR");
    const QString data = QStringLiteral("Saverhost.DAT");
    // A path with the log lines for its two outcomes. The texts are put together beforehand
    // because many of them name the folder the file should have been in.
    struct Entry
    {
        QString path;
        QString found;
        QString missing; // empty: nothing when missing
    };
    const QList<Entry> entries{
        {S + saver,
         QStringLiteral("(+) The Screen Saver Handler (Pictavo Screen Saver.SCR) was REMOVED."),
         QStringLiteral(
             "(-) The Screen Saver Handler (Pictavo Screen Saver.SCR) could not be found "
             "in your ") +
             S + QStringLiteral(" directory where it belongs.")},
        {S + handler,
         QStringLiteral(
             "(*) The Screen Saver Handler setup file (Saverhost.SCR) should not have been "
             "in your ") +
             S + QStringLiteral(", it was REMOVED."),
         {}},
        {W + saver,
         QStringLiteral("(*) The Screen Saver Handler (Pictavo Screen Saver.SCR) should have been "
                        "located in your ") +
             S + QStringLiteral(" directory instead of your ") + W +
             QStringLiteral(" directory, it was REMOVED."),
         {}},
        {W + handler,
         QStringLiteral(
             "(*) The Screen Saver Handler setup file (Saverhost.SCR) should not have been "
             "in your ") +
             W + QStringLiteral(", it was REMOVED."),
         {}},
        {T + saver,
         QStringLiteral(
             "(*) The Screen Saver Handler (Pictavo Screen Saver.SCR) should not have been "
             "the program directory, it was REMOVED."),
         {}},
        {T + handler,
         QStringLiteral(
             "(*) The Screen Saver Handler setup file (Saverhost.SCR) was REMOVED from the "
             "program directory."),
         {}},
        {S + data,
         QStringLiteral("(+) The Screen Saver Handler's data file (Saverhost.DAT) was REMOVED."),
         QStringLiteral(
             "(-) The Screen Saver Handler's data file (Saverhost.DAT) could not be found "
             "in your ") +
             S + QStringLiteral(" directory where it belongs.")},
        {W + data,
         QStringLiteral("(*) The Screen Saver Handler's data file (Saverhost.DAT) should have been "
                        "located in your ") +
             S + QStringLiteral(" directory instead of your ") + W +
             QStringLiteral(" directory, it was REMOVED."),
         {}},
        {T + data,
         QStringLiteral(
             "(*) The Screen Saver Handler's data file (Saverhost.DAT) was REMOVED from the "
             "program directory."),
         {}},
    };
    for (const Entry &entry : entries) {
        if (NormalFileExists(entry.path)) {
            if (!remove(entry.path))
                return false;
            AppendLog(entry.found);
        } else if (!entry.missing.isEmpty()) {
            // This build has no screen saver handler to install.
            AppendLog(entry.missing);
        }
        // Tested for missing files too, so a cancel takes effect between any two of the nine
        // paths.
        if (!goOn())
            return false;
    }
    return true;
}

// Step 5: the wallpaper, the two rotation data files and the ZIP file. The wallpaper and the ZIP
// file are deleted only after a Yes, the rotation files without a question. No keeps the file and
// does not end the step.
bool Removal::dataFiles()
{
    m_step = 5;
    setStatus(QStringLiteral("Removing data files, etc..."));
    const QString wallpaper = W + QStringLiteral("Pictavo Wallpaper.BMP");
    if (NormalFileExists(wallpaper)) {
        // The short path, less its last character, is what gets compared with GetIniWallpaper. A
        // match only adds a note to the question that this picture is the current wallpaper; the
        // choice stays with the user.
        QString shortPath = ModuleIO::GetShortPath(wallpaper);
        shortPath.chop(1);
        QString prompt = QStringLiteral("Delete the following Pictavo Wallpaper file?") +
                         rt::vbCrLf2 + wallpaper;
        if (shortPath.compare(GetIniWallpaper(), Qt::CaseInsensitive) == 0)
            prompt += rt::vbCrLf2 + QStringLiteral("NOTE:") + rt::vbCrLf +
                      QStringLiteral("This is your current desktop wallpaper file...");
        if (forms::MsgBox(prompt, forms::vbYesNo | forms::vbQuestion, Title) == forms::vbYes) {
            if (!remove(wallpaper))
                return false;
            AppendLog(
                QStringLiteral("(*) The Pictavo Wallpaper file (Pictavo Wallpaper.BMP) located "
                               "in your ") +
                W + QStringLiteral(" directory was REMOVED."));
        }
    }
    if (!goOn())
        return false;
    for (const auto &[file, line] :
         {std::pair{QStringLiteral("ROTATEWP.DAT"),
                    QStringLiteral("(*) The Pictavo wallpaper rotation data file was REMOVED.")},
          std::pair{
              QStringLiteral("ROTATESS.DAT"),
              QStringLiteral("(*) The Pictavo screen saver rotation data file was REMOVED.")}}) {
        if (NormalFileExists(T + file)) {
            if (!remove(T + file))
                return false;
            AppendLog(line);
        }
        if (!goOn())
            return false;
    }
    const QString zip = T + QStringLiteral("PICTAVO.ZIP");
    // The question is the second half of the condition, so it appears only when the file exists.
    if (NormalFileExists(zip) &&
        forms::MsgBox(QStringLiteral("Delete the following Pictavo ZIP file?") + rt::vbCrLf2 + T +
                          QStringLiteral("PICTAVO.ZIP?"),
                      forms::vbYesNo | forms::vbQuestion, Title) == forms::vbYes) {
        if (!remove(zip))
            return false;
        AppendLog(QStringLiteral("(*) The Pictavo ZIP file (PICTAVO.ZIP) was REMOVED."));
    }
    return goOn();
}

// Deletes the named files of one folder, testing for a cancel after each. It adds to count and
// never resets it, which lets addOnSet sum several folders in one variable. On false the caller
// returns without logging a total.
bool Removal::deleteListed(const QString &folder, const QStringList &names, int &count)
{
    for (const QString &name : names) {
        if (!remove(folder + name))
            return false;
        ++count;
        if (!goOn())
            return false;
    }
    return true;
}

// Offers to delete the .PXS files of a folder, which must end in a separator as the pattern is
// appended to it. True covers finding none and answering No as well as finished deletions; false
// comes only from deleteListed.
bool Removal::showFiles(const QString &folder, const QString &question, const QString &line)
{
    win::WIN32_FIND_DATA found;
    const win::HANDLE search = win::FindFirstFile(folder + QStringLiteral("*.PXS"), found);
    if (search == win::INVALID_HANDLE_VALUE)
        return true;
    // The search serves only to learn whether there is at least one match, so its handle is closed
    // at once, before the question can keep the user waiting.
    win::FindClose(search);
    if (forms::MsgBox(question + rt::vbCrLf2 +
                          QStringLiteral("Do you want to delete all files that end with the .PXS "
                                         "extension?"),
                      forms::vbYesNo | forms::vbQuestion, Title) != forms::vbYes)
        return true;
    int count = 0;
    // The list is made only after the Yes, so it holds the files present at that moment.
    if (!deleteListed(folder, listed(folder, QStringLiteral("*.PXS")), count))
        return false;
    AppendLog(QStringLiteral("(*) ") + QString::number(count) + line);
    return true;
}

// Like showFiles, but for several patterns and with the number of matches in the question, for
// which the list has to be made first. Exactly those listed names are deleted after a Yes; a file
// that turns up while the question is open is left alone.
bool Removal::patternFiles(const QString &folder, const QString &patterns, const QString &question,
                           const QString &line)
{
    const QStringList names = listed(folder, patterns);
    // Stands ahead of the question, so that a cancelled run does not still ask about deleting
    // files.
    if (!goOn())
        return false;
    if (names.isEmpty())
        return true;
    if (forms::MsgBox(QStringLiteral("Found ") + QString::number(names.size()) + question +
                          rt::vbCrLf2 + QStringLiteral("Do you want to delete all of these files?"),
                      forms::vbYesNo | forms::vbQuestion, Title) != forms::vbYes)
        return true;
    int count = 0;
    if (!deleteListed(folder, names, count))
        return false;
    AppendLog(QStringLiteral("(*) ") + QString::number(count) + line);
    return true;
}

// Step 9: runs only if ADDONSET.DAT marks the add-on set as present and the user agrees to lose
// all files in the BONUS folders. Skipping the step for either reason returns true.
bool Removal::addOnSet()
{
    m_step = 9;
    if (!NormalFileExists(T + QStringLiteral("ADDONSET.DAT")))
        return true;
    if (forms::MsgBox(
            QStringLiteral("Do you want to delete all of the Add-on Set files?") + rt::vbCrLf2 +
                QStringLiteral("WARNING: ALL files in the \\BONUS folder will be deleted!"),
            forms::vbYesNo | forms::vbQuestion, Title) != forms::vbYes)
        return true;
    // The result can be ignored, because with m_step at 9 failed always answers true.
    remove(T + QStringLiteral("ADDONSET.DAT"));
    AppendLog(QStringLiteral("(*) ADDONSET.DAT was REMOVED from the program directory."));
    // One total for all six folders: 3 files in Bonus, 2 in Demo and none elsewhere are logged as
    // 5.
    int count = 0;
    const QList<std::pair<QString, QString>> folders{
        {QStringLiteral("Bonus\\"), QStringLiteral("Deleting BONUS folder.")},
        {QStringLiteral("Bonus\\Demo\\"), QStringLiteral("Deleting BONUS\\DEMO folder.")},
        {QStringLiteral("Bonus\\Images\\"), QStringLiteral("Deleting BONUS\\IMAGES folder.")},
        {QStringLiteral("Bonus\\Textures\\"), QStringLiteral("Deleting BONUS\\TEXTURES folder.")},
        {QStringLiteral("Bonus\\Sounds\\Midi\\"),
         QStringLiteral("Deleting BONUS\\SOUNDS\\MIDI folder.")},
        {QStringLiteral("Bonus\\Sounds\\Wav\\"),
         QStringLiteral("Deleting BONUS\\SOUNDS\\WAV folder.")},
    };
    for (const auto &[folder, status] : folders) {
        setStatus(status);
        const QString path = T + folder;
        // In this step a failed deletion does not stop the loop, so false can come only from the
        // cancel test in goOn.
        if (!deleteListed(path, listed(path, QStringLiteral("*.*")), count))
            return !RemoveCancelled;
        // Each subfolder goes as soon as its files are dealt with. Bonus itself comes first in the
        // list but still holds the subfolders then, so its removal waits until after the loop.
        if (folder != QStringLiteral("Bonus\\"))
            removeEmptyFolder(path);
    }
    // Parents follow their children: Sounds can be empty only once Midi and Wav are gone, and
    // Bonus only once Sounds is.
    removeEmptyFolder(T + QStringLiteral("Bonus\\Sounds\\"));
    removeEmptyFolder(T + QStringLiteral("Bonus\\"));
    AppendLog(QStringLiteral("(*) ") + QString::number(count) +
              QStringLiteral(" file(s) were REMOVED from the program's Add-on Set directory."));
    return goOn();
}

// Step 11: clears the SLIDES folder and removes it if nothing is left. A failed deletion ends this
// step without a question, yet returns true unless the run was cancelled, so that shortcuts and
// registry entries are still dealt with.
bool Removal::slidesFolder()
{
    m_step = 11;
    setStatus(QStringLiteral("Deleting SLIDES folder."));
    forms::DoEvents();
    const QString slides = T + QStringLiteral("SLIDES\\");
    // The trailing backslash is cut off to ask about the folder itself. As a missing path yields a
    // value with every bit set, the invalid case has to be tested before the directory bit.
    const win::DWORD attributes = win::GetFileAttributes(slides.chopped(1));
    if (attributes == win::INVALID_FILE_ATTRIBUTES || !(attributes & win::FILE_ATTRIBUTE_DIRECTORY))
        return true;
    // A SLIDES folder that leads out of the program folder is not the suite's: nothing in it
    // is touched.
    if (refuseLogged(slides + QStringLiteral("*.*")))
        return true;
    if (!goOn())
        return false;
    const QString description = slides + QStringLiteral("!Description");
    if (NormalFileExists(description)) {
        // With m_step at 11 a failure makes remove return false without asking. The rest of the
        // SLIDES step is then skipped, and run goes on with step 12 if there was no cancel.
        if (!remove(description))
            return !RemoveCancelled;
        AppendLog(QStringLiteral("(*) A !Description file was REMOVED from the program's \\SLIDES "
                                 "directory."));
    }
    if (!goOn())
        return false;
    if (!showFiles(slides,
                   QStringLiteral("The are some Pictavo Slide Show files (.PXS) in your program's "
                                  "\\SLIDES directory."),
                   QStringLiteral(" file(s) with the extension .PXS (Pictavo Slides) were REMOVED "
                                  "from the program's \\SLIDES directory.")))
        return !RemoveCancelled;
    setStatus(QStringLiteral("Deleting images from SLIDES folder."));
    if (!patternFiles(slides, ImagePatterns,
                      QStringLiteral(" image and/or movie file(s) in your program's \\SLIDES "
                                     "directory."),
                      QStringLiteral(" image and/or movie file(s) were REMOVED from the program's "
                                     "\\SLIDES directory.")))
        return !RemoveCancelled;
    setStatus(QStringLiteral("Deleting sounds from SLIDES folder."));
    if (!patternFiles(slides, SoundPatterns,
                      QStringLiteral(" sound file(s) in your program's \\SLIDES directory."),
                      QStringLiteral(" sound file(s) were REMOVED from the program's \\SLIDES "
                                     "directory.")))
        return !RemoveCancelled;
    // Listed anew after the three questions, as files the user chose to keep or that match no
    // pattern may still be there.
    const QStringList left = listed(slides, QStringLiteral("*.*"));
    if (!goOn())
        return false;
    // The removal is tried only when no file is left. It may still fail, for instance over a
    // subfolder, which the file list does not show; the log then gets the "not empty" line too.
    if (left.isEmpty() && removeEmptyFolder(slides)) {
        AppendLog(QStringLiteral("(+) \\SLIDES directory is now empty and was removed from the "
                                 "program path."));
    } else {
        AppendLog(QStringLiteral("(-) \\SLIDES directory is not empty, unable to remove from the "
                                 "program path."));
    }
    return true;
}

// Logs what is still in the program folder, folders first and then files, hidden ones included. It
// deletes nothing, so it has to run after the last deletion, or files about to go would be
// reported as left.
void Removal::leftInProgramFolder()
{
    // What the removal leaves in the program folder is the user's own: it is named, never
    // deleted, and the folder that holds it stays.
    win::DWORD error = win::ERROR_SUCCESS;
    bool anything = false;
    for (const QString &folder : platform::files::listFolders(T, {QStringLiteral("*")}, error)) {
        AppendLog(
            QStringLiteral("(-) The folder ") + T + folder +
            QStringLiteral("\\ was left in place, it holds files that Pictavo did not install."));
        anything = true;
    }
    for (const platform::files::ListedFile &file :
         platform::files::listFiles(T, {QStringLiteral("*")}, win::FILE_ATTRIBUTE_HIDDEN, error)) {
        // The uninstaller itself stays until it has ended; the closing notice says so.
        if (file.name.compare(QStringLiteral("REMOVER.EXE"), Qt::CaseInsensitive) == 0 ||
            file.name.compare(QStringLiteral("Remover"), Qt::CaseInsensitive) == 0)
            continue;
        AppendLog(QStringLiteral("(-) The file ") + T + file.name +
                  QStringLiteral(" was left in place, Pictavo did not install it."));
        anything = true;
    }
    // The uninstaller does not count here: a folder that holds nothing but the uninstaller gets no
    // closing line about remaining files.
    if (anything)
        AppendLog(QStringLiteral("(-) The program directory ") + T +
                  QStringLiteral(" was left in place, it still holds files."));
}

// Step 15, the last one. It calls DeleteToRecycleBin directly instead of remove, so a failure here
// neither asks nor stops anything. The cancel test at its start is the last of the run; from there
// on it goes through to the closing log lines.
void Removal::remainingFiles()
{
    m_step = 15;
    if (!goOn())
        return;
    setStatus(QStringLiteral("Locating and deleting any remaining files."));
    AppendLog(QStringLiteral("(*) Locating and deleting any remaining Pictavo temporary files."));
    for (const QString &untitled : {ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP"),
                                    AppPath + QStringLiteral("Untitled.BMP")}) {
        // The line is logged only if the deletion reported no failure and the file is really gone
        // afterwards.
        if (NormalFileExists(untitled) && DeleteToRecycleBin(untitled).isEmpty() &&
            !NormalFileExists(untitled))
            AppendLog(QStringLiteral("(*) ") + untitled + QStringLiteral(" was REMOVED."));
    }
    forms::DoEvents();
    // The settings file goes this late so that a run which is cancelled or given up earlier keeps
    // the preferences. Its absence counts as a problem, unlike that of Untitled.BMP.
    const QString settings = T + QStringLiteral("PICTAVO.INI");
    if (NormalFileExists(settings)) {
        DeleteToRecycleBin(settings);
        AppendLog(QStringLiteral("(+) The preferences file (PICTAVO.INI) was REMOVED."));
    } else {
        RemoveProblems = true;
        AppendLog(QStringLiteral("(-) The preferences file (PICTAVO.INI) could not be found."));
    }
    // Placed after the settings file has been dealt with, so that a deleted PICTAVO.INI is not
    // listed as left behind.
    leftInProgramFolder();
    AppendLog(QString());
    AppendLog(QStringLiteral(">>  Finished removing Pictavo files...  (Date/Time: ") +
              LogDateTime() + QStringLiteral(")  <<"));
    AppendLog(QString());
}

// Takes the three folders, starts a fresh log and then works through the steps. Any early return
// leaves the log without its "Finished" line and the settings file in place. RemoveProblems is
// reset here but RemoveCancelled is not, so the latter has to be false on entry.
void Removal::run()
{
    T = TargetFolder;
    S = ModuleIO::GetSystemFolder();
    W = ModuleIO::GetWindowsFolder();
    RemoveProblems = false;
    setStatus(QStringLiteral("Deleting main program files."));
    forms::DoEvents();
    RemoveLog.clear();
    AppendLog(QString());
    AppendLog(QStringLiteral(">>  Pictavo REMOVER  (Date/Time: ") + LogDateTime() +
              QStringLiteral(")  <<"));
    AppendLog(QString());

    // The || chain stops at the first step that returns false, so the order of the calls is the
    // order of removal.
    if (!mainProgramFiles() || !runtimeFiles() || !setupFiles() || !screenSaverFiles() ||
        !dataFiles())
        return;
    m_step = 6;
    setStatus(QStringLiteral("Deleting slide show files, etc..."));
    if (!showFiles(T,
                   QStringLiteral("The are some Pictavo Slide Show files (.PXS) in your program "
                                  "directory."),
                   QStringLiteral(" file(s) with the extension .PXS (Pictavo Slides) were REMOVED "
                                  "from the program directory.")))
        return;
    m_step = 7;
    // Comes after the tables on purpose of order: PXS.ICO and WWWTILE.GIF match these patterns, as
    // BLANK.WAV does those of step 8, and would otherwise be counted among the files the user is
    // asked about.
    if (!patternFiles(T, ImagePatterns,
                      QStringLiteral(" image and/or movie file(s) in your program directory."),
                      QStringLiteral(" image and/or movie file(s) were REMOVED from the program "
                                     "directory.")))
        return;
    m_step = 8;
    if (!patternFiles(T, SoundPatterns, QStringLiteral(" sound file(s) in your program directory."),
                      QStringLiteral(" sound file(s) were REMOVED from the program directory.")))
        return;
    // The flag is tested beside the result, so a cancel noted during the step ends the run even
    // where the step itself returned true.
    if (!addOnSet() || RemoveCancelled)
        return;
    m_step = 10;
    const QString description = T + QStringLiteral("!Description");
    // Deletes without going through failed, so if the file cannot be removed the run simply goes
    // on and logs nothing about it.
    if (NormalFileExists(description) && DeleteToRecycleBin(description).isEmpty())
        AppendLog(
            QStringLiteral("(*) A !Description file was REMOVED from the program directory."));
    if (!goOn())
        return;
    if (!slidesFolder() || RemoveCancelled)
        return;
    m_step = 12;
    // Handed to RemoveProgramGroup, which can set it to have RemoveShortcuts left out. The
    // registry entries are dealt with in either case, unless one of these calls returns false and
    // ends the run.
    bool skipShortcuts = false;
    if (!RemoveProgramGroup(skipShortcuts))
        return;
    if (!skipShortcuts && !RemoveShortcuts())
        return;
    if (!RemoveRegistryEntries())
        return;
    remainingFiles();
}

} // namespace

// If find gives no wait window the text is dropped, so the removal does not depend on that window
// being open.
void setStatus(const QString &text)
{
    if (RemoveWaitFrm *wait = forms::Form<RemoveWaitFrm>::find())
        wait->lblStatus->setText(text);
}

// A new Removal for every call lets the step number start at 0. Nothing is returned: callers learn
// the outcome from RemoveLog, RemoveProblems and RemoveCancelled.
void RemoveProgram()
{
    Removal removal;
    removal.run();
}

} // namespace RemoveProgram
