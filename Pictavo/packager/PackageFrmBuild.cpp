// The package dialog's Package button: the checks of the destination and the input, the
// questions, and the copy phase under the copy progress window that writes the package into a
// work folder and moves it into the package folder once it is complete.

#include "PackageFrm.h"

#include "DirListBox.h"
#include "FileIO.h"
#include "FileListBox.h"
#include "FolderWalk.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOPackage.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ProgramFolderFiles.h"
#include "RuntimeFiles.h"
#include "SlideShowReader.h"
#include "WaitCopyFrm.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

using MainModule::CrLf;
using MainModule::CrLf2;

namespace {

// Title of the cancel message and of the question about copying over program files; the other
// messages carry the dialog's caption.
const QString Title = QStringLiteral("Pictavo");
const QString TryAgain =
    QStringLiteral("Select another destination location and then try again...");

// From tells where a file is looked for first; a System file not found there is looked for in the
// program folder as well. Full marks files that only the whole suite's package takes, All those
// that a player package takes too.
enum class From { Program, System };
enum class In { Full, All };

// One row of the copy table. A null name stands for the run-time library, whose name runCopyPhase
// fills in when it reaches the row.
struct ProgramFile
{
    const char *name;
    From from;
    In in;
};

// The program files of a package, in the order they are copied.
const ProgramFile ProgramFiles[] = {
    {"PICTAVO.EXE", From::Program, In::Full},   {"SHOWPLAY.EXE", From::Program, In::All},
    {"Showplay.TXT", From::Program, In::All},   {"BLANK.WAV", From::Program, In::All},
    {nullptr, From::System, In::All}, // the run-time library (ModuleIO::RuntimeLibrary)
    {"OLEAUT32.DLL", From::System, In::All},    {"OLEPRO32.DLL", From::System, In::All},
    {"ASYCFILT.DLL", From::System, In::All},    {"COMCAT.DLL", From::System, In::All},
    {"STDOLE2.TLB", From::System, In::All},     {"COMDLG32.OCX", From::System, In::All},
    {"TABCTL32.OCX", From::System, In::All},    {"GIF89.DLL", From::System, In::All},
    {"SETUP.EXE", From::Program, In::All},      {"PICTAVO.HLP", From::Program, In::Full},
    {"SETUP.HLP", From::Program, In::Full},     {"README.HTM", From::Program, In::Full},
    {"WWWZARVEX.GIF", From::Program, In::Full}, {"WWWHELP.GIF", From::Program, In::Full},
    {"WWWMAIL.GIF", From::Program, In::Full},   {"WWWSETUP.GIF", From::Program, In::Full},
    {"WWWPTICO.GIF", From::Program, In::Full},  {"WWWTILE.GIF", From::Program, In::Full},
    {"WWWTOP.GIF", From::Program, In::Full},    {"WWWPGM.GIF", From::Program, In::Full},
    {"README.TXT", From::Program, In::Full},    {"TIPOFDAY.DAT", From::Program, In::Full},
    {"PXS.ICO", From::Program, In::Full},       {"PICTAVO.ICO", From::Program, In::Full},
    {"SETUP1.EXE", From::Program, In::Full},    {"REMOVER.EXE", From::Program, In::Full},
    {"Traydock.EXE", From::Program, In::Full},  {"Traydock.HLP", From::Program, In::Full},
    {"Pagemint.EXE", From::Program, In::Full},  {"Pagemint.HLP", From::Program, In::Full},
    {"Fixkit.EXE", From::Program, In::Full},    {"Fixkit.HLP", From::Program, In::Full},
    {"NVIEWLIB.DLL", From::System, In::Full},   {"Shortcutter.DLL", From::System, In::Full},
    {"MSCOMCTL.OCX", From::System, In::Full},
};

// Package and source paths are given this form once, in CmdPackage_Click, so the steps after it
// can append names such as "SLIDES\" directly.
QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// An empty path equals nothing, not even another empty one, so a system folder or short path that
// could not be found out never makes checkFolders refuse a destination.
bool same(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && a.toUpper() == b.toUpper();
}

// An empty path counts as no file without a directory search being made for it.
bool plainFileThere(const QString &path)
{
    return !path.isEmpty() && !rt::Dir(path, rt::vbNormal).isEmpty();
}

// Shows a yes/no question and also leaves the answer in the shared MainModule::DialogResult.
// Callers compare with vbYes, so anything else counts as a no.
int ask(const QString &text, const QString &title = PackageFrm::Caption)
{
    const int answer = forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion, title);
    MainModule::DialogResult = answer;
    return answer;
}

// The steps of the copy phase that can end it.
enum class Ending { Done, Cancelled, Failed };

// Copies the program files into the work folder and keeps the progress window going. The copying
// methods return false only after copyFailed has shown its message and closed that window, so the
// caller must then stop without a second message. A cancel is not a failure: they may return true
// with the work half done, and the caller has to test cancelled() afterwards.
class CopyPhase
{
public:
    CopyPhase(PackageFrm &dialog, const ModuleIO::PackageFolders &folders, const QString &kind)
        : m_dialog(dialog), m_folders(folders), m_kind(kind)
    {}

    // Not owned, and has to be set before the first step or message, since both use it untested.
    WaitCopyFrm *progress = nullptr;
    // The program folder is this build's (its programs have no ".EXE"), rather than one laid
    // out as the Windows suite's: the package then takes the rest of what the build puts
    // beside its programs, and misses only what the build has.
    bool buildFolder = false;
    QStringList leftOut; // program files the package should hold and does not
    // Program files the package holds under this build's name (PICTAVO.EXE as Pictavo), by
    // their Windows names in upper case.
    QHash<QString, QString> packagedAs;

    // The maximum is an estimate made before copying starts, so the bar stops at the end instead
    // of running past it when there are more steps than expected.
    void step()
    {
        QProgressBar *bar = progress->ProgressBar1;
        if (bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
        forms::DoEvents();
    }
    bool cancelled() const
    {
        // Handles waiting events first, so that a click on the progress window made during the
        // last copy is seen by this test.
        forms::DoEvents();
        return WaitCopyFrm::cancelled();
    }
    void message(const QString &text)
    {
        progress->lblMsg->setText(text);
        forms::DoEvents();
    }
    // Copies one program file of the table into the package under the name this folder gives
    // it (a file of the Windows name, or this build's entry for it, a folder copied whole). One
    // that is not there is left out and named in the closing note when the package should
    // hold it. False after the copy failure message.
    bool copyProgramFile(const QString &name, const QString &systemFolder = {})
    {
        // Set before the search and the copy, since copyFailed names the file from here.
        m_dialog.CurrentCopyFile = name;
        QString folder = systemFolder;
        // With a system folder given, that is searched first and the program folder second;
        // without one, only the program folder is searched.
        QString found = folder.isEmpty() ? QString() : ProgramFolderFiles::locate(folder, name);
        if (found.isEmpty()) {
            folder = MainModule::AppPath;
            found = ProgramFolderFiles::locate(folder, name);
        }
        // A missing file does not end the build: it is noted, its step is counted so that the bar
        // keeps pace, and the copying goes on.
        if (found.isEmpty()) {
            missing(name);
            step();
            return true;
        }
        // Only a real difference in name is recorded, not one of case. The map goes to
        // nameFilesInSetupList, so that the setup list can name the files as the package holds
        // them.
        if (found.compare(name, Qt::CaseInsensitive) != 0)
            packagedAs.insert(name.toUpper(), found);
        return copyEntry(folder, found);
    }
    bool CopyFromProgramFolder(const QString &name) { return copyProgramFile(name); }
    bool CopyFromSystemFolder(const QString &name)
    {
        return copyProgramFile(name, ModuleIO::GetSystemFolder());
    }
    // The rest of what this build puts beside its programs (its libraries, toolbar pictures
    // and help pages), after the table's files.
    bool copyBuildEntries()
    {
        for (const QString &entry : ProgramFolderFiles::builtEntries()) {
            // Entries that the table has already brought in are passed over, which is why this has
            // to run after the table's loop.
            if (m_copied.contains(entry.toUpper()))
                continue;
            m_dialog.CurrentCopyFile = entry;
            if (ProgramFolderFiles::locate(MainModule::AppPath, entry).isEmpty()) {
                missed(entry);
                step();
            } else if (!copyEntry(MainModule::AppPath, entry)) {
                return false;
            }
            // Ends early with true, as a cancel is no failure; runCopyPhase tests for the cancel
            // right after this call.
            if (cancelled())
                return true;
        }
        return true;
    }
    // The files this build's folders hold, for the progress estimate.
    static int buildFolderFiles()
    {
        int files = 0;
        FolderWalk::Walker walker({QStringLiteral("*")});
        walker.onFile = [&](const QString &, const QString &) { ++files; };
        // Only entries that are folders are walked. An entry that is a single file adds nothing to
        // the count, and the limit in step() takes up the difference.
        for (const QString &entry : ProgramFolderFiles::builtEntries()) {
            if (ModuleIO::folderThere(MainModule::AppPath + entry))
                walker.walk(MainModule::AppPath + entry);
        }
        return files;
    }
    // A program file of the table that this computer does not have: named in the closing
    // note, in this build's folder only when the build has it.
    void missing(const QString &name)
    {
        const QString entry =
            ProgramFolderFiles::builtEntry(ProgramFolderFiles::buildEntry(name));
        if (!buildFolder)
            missed(name);
        else if (!entry.isEmpty())
            missed(entry);
    }
    // Closes the progress window before the message appears. From here on that window must not be
    // used, so each caller returns false at once, and runCopyPhase ends the build with an empty
    // text.
    void copyFailed(const QString &error)
    {
        forms::Form<WaitCopyFrm>::unload();
        forms::DoEvents();
        forms::MsgBox(QStringLiteral("Could not copy one of the Pictavo program files, unable to "
                                     "package ") +
                          m_kind + u'.' + CrLf2 + m_dialog.CurrentCopyFile + CrLf2 + error +
                          QStringLiteral("..."),
                      forms::vbCritical, PackageFrm::Caption);
    }

    // Shows the file, copies it and counts a step only when the copy worked. A failure has already
    // been reported when this returns false.
    bool copyFile(const QString &source, const QString &target)
    {
        message(QStringLiteral("Pictavo is copying the file:") + CrLf2 + source);
        const rt::Error copied = rt::FileCopy(source, target);
        forms::DoEvents();
        if (copied.failed()) {
            copyFailed(copied.description());
            return false;
        }
        step();
        return true;
    }

private:
    void missed(const QString &name)
    {
        // Several names of the table can lead to the same entry, so a name is noted once whatever
        // its case.
        if (!leftOut.contains(name, Qt::CaseInsensitive))
            leftOut << name;
    }
    // Copies an entry of `folder` into the package under its own name, once.
    bool copyEntry(const QString &folder, const QString &entry)
    {
        // Two names of the table may be found as the same entry; the second is not copied again
        // but still counts as a step. The key is in upper case, so case does not make two entries
        // of one.
        if (m_copied.contains(entry.toUpper())) {
            step();
            return true;
        }
        m_copied.insert(entry.toUpper());
        // Names are appended directly, so both the folder and the work folder have to end in a
        // backslash. A folder entry is copied with everything below it, anything else as one file.
        if (!ModuleIO::folderThere(folder + entry))
            return copyFile(folder + entry, m_folders.work + entry);
        return copyFolder(folder + entry + u'\\', m_folders.work + entry + u'\\');
    }
    // A folder goes file by file, each with its message, step and cancel test; a folder
    // reached twice through a link is copied once.
    bool copyFolder(const QString &source, const QString &target)
    {
        // Copies a folder by walking it and rebuilding each file's place below the target. It
        // returns true after a cancel, with part of the files copied, and false only after a
        // message.
        bool failed = false;
        FolderWalk::Walker walker({QStringLiteral("*")});
        walker.onFile = [&](const QString &folder, const QString &name) {
            // Replaces the source's beginning with the target: with source "C:\APP\help\" and
            // target "W:\help\", a file in "C:\APP\help\en\" goes to "W:\help\en\".
            const QString into = target + folder.mid(source.size());
            // Overwritten for each file, so the walk must end at the first failure or a later
            // success would hide it. The stopped test below sees to that, and makeFolders comes
            // first because the file needs its folder.
            failed = !makeFolders(target, into) || !copyFile(folder + name, into + name);
        };
        walker.stopped = [&] { return failed || cancelled(); };
        // Made before the walk, so the entry exists in the package even when the source folder is
        // empty. Folders further down are made only when a file is to go into them.
        const rt::Error made = rt::MkDir(target);
        if (made.failed()) {
            copyFailed(made.description());
            return false;
        }
        walker.walk(source);
        // Anything the walker had to skip would leave the folder incomplete, so this is reported
        // as a failed copy even though each file that was reached went through.
        if (!failed && walker.skipped() > 0) {
            copyFailed(rt::errorText(rt::errPermissionDenied));
            return false;
        }
        return !failed;
    }
    // Makes the folders of `folder` below `root` that are missing.
    bool makeFolders(const QString &root, const QString &folder)
    {
        // Starts just after the root, which ends in a backslash and exists already, and takes one
        // level at a time. For root "W:\help\" and folder "W:\help\en\img\" it makes "W:\help\en\"
        // and then "W:\help\en\img\". When the folder is the root itself, no backslash is found
        // and nothing is made.
        for (qsizetype at = folder.indexOf(u'\\', root.size()); at >= 0;
             at = folder.indexOf(u'\\', at + 1)) {
            const QString step = folder.left(at + 1);
            if (ModuleIO::folderThere(step))
                continue;
            const rt::Error made = rt::MkDir(step);
            if (made.failed()) {
                copyFailed(made.description());
                return false;
            }
        }
        return true;
    }

    PackageFrm &m_dialog;
    // A reference, so the folders object has to outlive this one; runCopyPhase declares it first
    // for that reason.
    const ModuleIO::PackageFolders &m_folders;
    QString m_kind;
    QSet<QString> m_copied; // entries of the package copied so far, in upper case
};

// The loaded show is the slide show editor's: the build reads the packaged show aside and puts
// the editor's back at every end.
class LoadedShowAside
{
public:
    // Tied to the object's lifetime so that each early return of runCopyPhase puts the show back
    // without a call of its own. The return expression runs first, so the editor's show comes back
    // only after finish has closed the dialog.
    LoadedShowAside() : m_kept(ModuleSlides::takeLoadedShow()) {}
    ~LoadedShowAside() { ModuleSlides::restoreLoadedShow(std::move(m_kept)); }

private:
    ModuleSlides::LoadedShow m_kept;
};

} // namespace

// Refuses a build for which no show is selected or whose destination is unsuitable, with one
// message for the first rule broken, and changes nothing on disk. Both paths have to end in a
// backslash, as they are compared with folders written that way and "SLIDES\" is appended to them.
bool PackageFrm::checkFolders(const QString &package, const QString &source,
                              const QString &showName)
{
    const QString kind = kindWord();
    // Always returns false, so that a rule can show its message and refuse in one return
    // statement.
    const auto refuse = [&](int icon, const QString &text) {
        forms::MsgBox(text, icon, Caption);
        return false;
    };
    const QString select = QStringLiteral("Create and/or select a slide show file and then try "
                                          "again...");
    if (File1->listCount() == 0)
        return refuse(forms::vbInformation,
                      QStringLiteral("No slide show files could be found in the source directory, "
                                     "unable to create a ") +
                          kind + QStringLiteral(" package.") + CrLf2 + select);
    // Differs from the test above: files are listed here, but none of them is selected. Passing it
    // guarantees a name to the steps that follow.
    if (showName.isEmpty())
        return refuse(forms::vbInformation,
                      QStringLiteral("A slide show file has not be selected, unable to create a ") +
                          kind + QStringLiteral(" package.") + CrLf2 + select);

    // A folder can be written in a long and a short form, so the destination is compared in both;
    // otherwise one spelling would slip past the comparisons below.
    const QString shortForm = ModuleIO::GetShortPath(package);
    const auto either = [&](const QString &folder) {
        return same(package, folder) || same(shortForm, folder);
    };
    const QString app = MainModule::AppPath;
    const QString windows = ModuleIO::GetWindowsFolder();
    const QString system = ModuleIO::GetSystemFolder();
    const auto refuseHere = [&](const QString &text, const QString &folder) {
        return refuse(forms::vbExclamation, text + CrLf2 + folder + CrLf2 + TryAgain);
    };
    if (either(app))
        return refuseHere(QStringLiteral("You may not create a ") + kind +
                              QStringLiteral(" package in your Pictavo installation directory:"),
                          app);
    // The tests for the Windows and system folders come before the one for folders below Windows.
    // That one goes by the beginning of the path and would match these as well, with a less exact
    // message.
    if (either(windows))
        return refuseHere(QStringLiteral("You may not create a ") + kind +
                              QStringLiteral(" package in your WINDOWS directory:"),
                          windows);
    if (either(system))
        return refuseHere(QStringLiteral("You may not create a ") + kind +
                              QStringLiteral(" package in your WINDOWS\\SYSTEM directory:"),
                          system);
    const auto below = [&](const QString &form) {
        // The empty test is needed because every string starts with an empty one: with an unknown
        // Windows folder, each destination would be refused.
        return !windows.isEmpty() && !form.isEmpty() &&
               form.toUpper().startsWith(windows.toUpper());
    };
    if (below(package) || below(shortForm))
        return refuseHere(QStringLiteral("You should not create a ") + kind +
                              QStringLiteral(" package in a WINDOWS sub-directory:"),
                          package);
    // The first three characters are the drive's root: "C:\WINDOWS\" gives "C:\". Only the root of
    // the Windows drive is refused, not that of another drive.
    if (!windows.isEmpty() && same(package, windows.left(3)))
        return refuse(forms::vbExclamation,
                      QStringLiteral("You should not create a ") + kind +
                          QStringLiteral(" package in the \"root\" directory of your WINDOWS "
                                         "drive:") +
                          CrLf2 + package + CrLf2 +
                          QStringLiteral("Create and/or select a folder to create package in and "
                                         "then try again..."));
    if (either(app + QStringLiteral("SLIDES\\")))
        return refuseHere(QStringLiteral("You should not create a ") + kind +
                              QStringLiteral(" package in your Pictavo \\SLIDES directory:"),
                          app + QStringLiteral("SLIDES\\"));
    if (same(source, package))
        return refuse(forms::vbExclamation,
                      QStringLiteral("You may not create a ") + kind +
                          QStringLiteral(" package in the same directory as the source files.") +
                          CrLf2 + TryAgain);
    // The packaged show goes into the destination's SLIDES folder under its own name, so a source
    // in that folder would be the very file the package replaces.
    if (same(source, package + QStringLiteral("SLIDES\\")))
        return refuse(forms::vbExclamation,
                      QStringLiteral("You may not create a ") + kind +
                          QStringLiteral(" package where the source file(s) are in the "
                                         "destination's \\SLIDES directory.") +
                          CrLf2 + TryAgain);
    return true;
}

// Asks before a destination that already has folders in it is used, and once more if the show
// itself is already there. On a no it puts the focus on the folder list and returns false. Without
// any subfolder it asks nothing.
bool PackageFrm::settleSlidesFolder(const QString &package, const QString &showName)
{
    const QString kind = kindWord();
    // Read again from disk, because folders may have been added or removed since the list was
    // filled.
    Dir2->refresh();
    if (Dir2->listCount() > 0) {
        rt::Error error;
        // A name found could also belong to a plain file, so the directory attribute is tested as
        // well.
        const bool slides =
            !rt::Dir(package + QStringLiteral("SLIDES"), rt::vbDirectory, &error).isEmpty() &&
            (rt::GetAttr(package + QStringLiteral("SLIDES")) & rt::vbDirectory);
        QString first;
        // A single subfolder that is SLIDES means that nothing else is there. SLIDES together with
        // others, or others alone, get a wording that points out the foreign folders.
        if (slides && Dir2->listCount() == 1)
            first = QStringLiteral("The selected package directory already has a SLIDES folder "
                                   "in it:");
        else if (slides)
            first = QStringLiteral("The selected package directory already has a SLIDES folder.  "
                                   "Other directories not related to Pictavo also exist in this "
                                   "folder:");
        else
            first = QStringLiteral("The selected package directory contains folders that are not "
                                   "related to Pictavo:");
        if (ask(first + CrLf2 + package + CrLf2 + QStringLiteral("Create a ") + kind +
                QStringLiteral(" package directory here anyway?")) != forms::vbYes) {
            Dir2->setFocus();
            return false;
        }
        const QString existing = package + QStringLiteral("SLIDES\\") + showName;
        // The overwrite question appears only when the show really exists there, since the tests
        // before it end the expression first.
        if (slides && plainFileThere(existing) &&
            ask(QStringLiteral("The destination slide show file (.PXS) already exists:") + CrLf2 +
                existing + CrLf2 + QStringLiteral("Overwrite this file with new data?")) !=
                forms::vbYes) {
            Dir2->setFocus();
            return false;
        }
    }
    return true;
}

// Runs the checks and questions in order and then hands over to the copy phase. Until the work
// folder is made nothing is written, and each return before that leaves the dialog open for
// another try. From then on the dialog closes, whether the package succeeds or not.
void PackageFrm::CmdPackage_Click()
{
    if (forms::isBusy())
        return;
    const QString package = withBackslash(Dir2->path());
    const QString source = withBackslash(Dir1->path());
    const QString kind = kindWord();
    // Stays empty when nothing is selected, which checkFolders turns away, so all later uses have
    // a real file name.
    const QString showName = File1->listIndex() >= 0 ? File1->list(File1->listIndex()) : QString();
    if (!checkFolders(package, source, showName))
        return;

    txtName->setText(txtName->text().trimmed());
    // "Untitled" counts as having no name, but only in exactly this spelling. The show's file name
    // without its extension is then offered, and a no goes back to the name field.
    if (txtName->text() == u"Untitled" || txtName->text().isEmpty()) {
        const QString name = showName.left(std::max<qsizetype>(0, showName.size() - 4));
        if (ask(QStringLiteral("You need to give your ") + kind +
                QStringLiteral(" package a name first.") + CrLf2 + QStringLiteral("Default Name:") +
                CrLf + u'"' + name + u'"' + CrLf2 +
                QStringLiteral("Use the default package name?")) != forms::vbYes) {
            txtName->setFocus();
            return;
        }
        txtName->setText(name);
    }

    const bool runtime = CheckRuntime->isChecked();
    txtSize->setText(txtSize->text().trimmed());
    QString sizeText = txtSize->text();
    // The field keeps the size as typed, while sizeText becomes the total with the programs: "2.5"
    // and a program part of 5 give "7.5". Text that is not a number stays as it is and is judged
    // by the next two tests. The total is what the question and the setup settings show; the typed
    // text is what gets stored.
    if (const std::optional<double> size = ModuleIO::packageSizeNumber(sizeText))
        sizeText = QString::number(*size + ModuleIO::packageProgramSize(runtime));
    if (sizeText.isEmpty()) {
        forms::MsgBox(QStringLiteral("You need to specify the total size of your slide show in "
                                     "megabytes, unable to create ") +
                          kind + QStringLiteral(" package..."),
                      forms::vbInformation, Caption);
        txtSize->setFocus();
        return;
    }
    if (sizeText == u"Unknown" &&
        ask(QStringLiteral("You should specify the total size of your ") + kind +
            QStringLiteral(" package in megabytes.") + CrLf2 +
            QStringLiteral("Do you want to continue anyway?")) != forms::vbYes) {
        txtSize->setFocus();
        return;
    }

    // Looks for plain files only; folders in the destination are the business of
    // settleSlidesFolder, which asks after the final confirmation.
    if (!rt::Dir(package + u'*', rt::vbNormal).isEmpty() &&
        ask(QStringLiteral("The selected package directory already has files in it:") + CrLf2 +
            package + CrLf2 + QStringLiteral("Use this directory anyway?")) != forms::vbYes) {
        Dir2->setFocus();
        return;
    }

    const QString type = CheckScreenSaver->isChecked() ? QStringLiteral("Screen Saver")
                                                       : QStringLiteral("Slide Show");
    MainModule::DialogReturn = type;
    if (ask(QStringLiteral("NAME:\t") + txtName->text() + CrLf + QStringLiteral("TYPE:\t") + type +
            CrLf + QStringLiteral("SIZE:\t") + sizeText + QStringLiteral(" (megabytes)") + CrLf2 +
            QStringLiteral("SOURCE:\t") + source + showName + CrLf2 + QStringLiteral("PACKAGE:\t") +
            package + CrLf2 + CrLf + QStringLiteral("Create the above package?")) != forms::vbYes)
        return;

    if (!settleSlidesFolder(package, showName))
        return;
    int error = 0;
    // Kept in a member and not in a local, so that Form_Unload can remove the folder if the dialog
    // closes before the build has cleaned up.
    m_workFolder = ModuleIO::makePackageWorkFolder(package, error);
    rt::Error slidesMade;
    if (!m_workFolder.isEmpty())
        slidesMade = rt::MkDir(m_workFolder + QStringLiteral("SLIDES\\"));
    // Either step may have failed, and the message takes the reason from the one that did. Closing
    // the dialog then discards a work folder that was made without its SLIDES folder.
    if (m_workFolder.isEmpty() || slidesMade.failed()) {
        forms::MsgBox(QStringLiteral("Could not create ") + package.toUpper() +
                          QStringLiteral("\\SLIDES directory, unable to package ") + kind +
                          QStringLiteral("...") + CrLf2 +
                          rt::errorText(slidesMade.failed() ? slidesMade.number : error) +
                          QStringLiteral("..."),
                      forms::vbCritical, Caption);
        forms::setMousePointer(forms::vbDefault);
        forms::unload(*this);
        return;
    }
    runCopyPhase(package, source, showName, sizeText);
}

// Builds the package in the work folder in a fixed order: the show, the program files,
// AUTORUN.INF, the setup list and the settings files. Only placePackage then moves the result into
// the package folder. That is why a cancel or failure before it can say that nothing was written
// there. Each early end goes through finish, and the caller has nothing left to do.
void PackageFrm::runCopyPhase(const QString &package, const QString &source,
                              const QString &showName, const QString &sizeText)
{
    using namespace ModuleIO;
    const QString kind = kindWord();
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    hide();
    forms::DoEvents();
    WaitCopyFrm &wait = forms::Form<WaitCopyFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Pictavo is preparing to package ") + kind +
                         QStringLiteral(", please wait..."));
    wait.ProgressBar1->setValue(0);
    wait.show();
    forms::DoEvents();

    // From here on the choices count as the last ones used: Form_Unload saves them even when this
    // build is cancelled or fails. The code below reads these settings and no longer the check
    // boxes.
    PackageSource = source + showName;
    PackageDestination = package;
    PackageName = txtName->text();
    PackageSize = txtSize->text();
    PackageRuntime = CheckRuntime->isChecked();
    PackageScreenSaver = CheckScreenSaver->isChecked();
    PackageDefaultSaver = CheckMakeDefault->isChecked();
    PackageShortcut = CheckShortcut->isChecked();
    PackageAutorun = CheckAutorun->isChecked();

    // Declared before the copy phase, which keeps a reference to it.
    const PackageFolders folders{package, m_workFolder};
    CopyPhase phase(*this, folders, kind);
    phase.progress = &wait;

    // Closes the progress window, removes the work folder, shows the message and closes the
    // dialog. An empty failure text means that copyFailed has reported the reason already. A
    // cancel shows its own message and ignores the text. Clearing m_workFolder leaves Form_Unload
    // nothing to discard again.
    const auto finish = [this](Ending ending, const QString &failure) {
        forms::Form<WaitCopyFrm>::unload();
        forms::DoEvents();
        discardPackageWork(m_workFolder);
        m_workFolder.clear();
        if (ending == Ending::Cancelled)
            forms::MsgBox(QStringLiteral("Save Package was canceled before it could complete, "
                                         "nothing was written to the package directory..."),
                          forms::vbExclamation, Title);
        else if (!failure.isEmpty())
            forms::MsgBox(failure, forms::vbCritical, Caption);
        forms::setMousePointer(forms::vbDefault);
        forms::unload(*this);
    };
    const QString notMade = QStringLiteral("The ") + kind +
                            QStringLiteral(" package was not created, nothing was written to the "
                                           "package directory:") +
                            CrLf2 + package;
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});

    // The show.
    LoadedShowAside aside;
    rt::ChDrive(source.left(2));
    rt::ChDir(source);
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});
    const QString showPath = source + showName;
    {
        // A trial opening, so that an unreadable show is reported with its reason before it is
        // loaded. The block ends the object's life before the file is read for real.
        rt::InputFile test;
        if (!test.open(showPath))
            return finish(Ending::Failed,
                          QStringLiteral("Unable to package ") + kind +
                              QStringLiteral(", the source file that was selected could not be "
                                             "opened to read the data that it contains.") +
                              CrLf2 + rt::errorText(test.error()) + QStringLiteral("..."));
    }
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});
    MainModule::prepareShowFiles();
    // Replaces the loaded show, whose slides, sounds and options the counting below reads. The
    // editor's own show is held by aside meanwhile.
    ModuleSlides::LoadSlideShowFile(showPath);
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});

    using namespace ModuleSlides;
    const int end = slideEnd();
    // Estimates the length of the progress bar. A player package without screen saver, with 10
    // slides, SoundMode 1 and 2 slides with a texture, gives 10 + 1 + 2 + 15 = 28, and one more
    // with AUTORUN.INF. An estimate that is too low does no harm, as step() stops at the maximum.
    int steps = end;
    if (Options.SoundMode == 1)
        ++steps;
    if (Options.SoundMode == 3) {
        for (int i = 0; i < end; ++i) {
            // Counts only sounds whose text holds a colon, as a path with a drive letter does.
            if (SlideSound[size_t(i)].contains(u':'))
                ++steps;
        }
        if (Options.UsePlayList && PlayListCount >= 1)
            steps += PlayListCount;
    }
    for (int i = 0; i < end; ++i) {
        if (!SlideTexture[size_t(i)].isEmpty())
            ++steps;
    }
    // A fixed share for each kind of package. It is not worked out from the ProgramFiles table, so
    // a change to the table does not change it.
    steps += !PackageRuntime ? 47 : PackageScreenSaver ? 17 : 15;
    const QString mainProgram =
        PackageRuntime ? QStringLiteral("SHOWPLAY.EXE") : QStringLiteral("PICTAVO.EXE");
    const QString mainFound = ProgramFolderFiles::locate(MainModule::AppPath, mainProgram);
    // True when the main program is found under another name than the Windows one, such as Pictavo
    // for PICTAVO.EXE. A difference of case alone does not count, and a program not found at all
    // leaves it false. Set before any copying, since missing() depends on it.
    phase.buildFolder =
        !mainFound.isEmpty() && mainFound.compare(mainProgram, Qt::CaseInsensitive) != 0;
    // A player package takes only the table's files, even from a build folder.
    const bool buildEntries = phase.buildFolder && !PackageRuntime;
    if (buildEntries)
        steps += CopyPhase::buildFolderFiles();
    if (PackageAutorun)
        ++steps;
    wait.ProgressBar1->setMaximum(steps);
    wait.ProgressBar1->setValue(1);
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});

    // The result is needed twice more: for the checksum in the setup list and for the names of
    // missing show files in the closing note.
    const PackagedShow packaged = WritePackageFiles(folders, showName);
    if (!packaged.ok)
        return finish(packaged.cancelled ? Ending::Cancelled : Ending::Failed, notMade);
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});

    // The program files.
    CurrentCopyFile =
        PackageRuntime ? QStringLiteral("SHOWPLAY.EXE") : QStringLiteral("PICTAVO.EXE");
    bool copyPrograms = true;
    // Looks in the package folder itself and not in the work folder, to find programs left by an
    // earlier package. The main program stands for all of them. A no skips the whole copying,
    // screen saver files included, and counts a single step.
    if (plainFileThere(package + CurrentCopyFile)) {
        copyPrograms = ask(QStringLiteral("It appears that the Pictavo program files are already "
                                          "in the package directory.") +
                               CrLf2 + QStringLiteral("Do you want to copy over these files?"),
                           Title) == forms::vbYes;
        forms::DoEvents();
    }
    if (!copyPrograms) {
        phase.step();
    } else {
        for (const ProgramFile &file : ProgramFiles) {
            // Rows for the whole suite are passed over in a player package.
            if (file.in == In::Full && PackageRuntime)
                continue;
            const QString name = file.name ? QString::fromLatin1(file.name) : RuntimeLibrary;
            const bool copied = file.from == From::Program ? phase.CopyFromProgramFolder(name)
                                                           : phase.CopyFromSystemFolder(name);
            // The text is empty because the copy phase has already shown what went wrong.
            if (!copied)
                return finish(Ending::Failed, {});
            if (phase.cancelled())
                return finish(Ending::Cancelled, {});
        }
        if (buildEntries && !phase.copyBuildEntries())
            return finish(Ending::Failed, {});
        // Needed because copyBuildEntries also returns true when a cancel has cut it short.
        if (phase.cancelled())
            return finish(Ending::Cancelled, {});
        // The suite always takes the screen saver files; a player package takes them only when it
        // is a screen saver.
        if (!PackageRuntime || PackageScreenSaver) {
            const QString saver = GetSystemFolder() + QStringLiteral("Pictavo Screen Saver.SCR");
            CurrentCopyFile = QStringLiteral("Pictavo Screen Saver.SCR");
            // Copied directly and not through copyProgramFile, since the file has one name in the
            // system folder and another, Saverhost.SCR, in the package. If it is absent, it is
            // noted under the package's name and the build goes on.
            if (!plainFileThere(saver)) {
                phase.missing(QStringLiteral("Saverhost.SCR"));
                phase.step();
            } else if (!phase.copyFile(saver, m_workFolder + QStringLiteral("Saverhost.SCR"))) {
                return finish(Ending::Failed, {});
            }
            if (phase.cancelled())
                return finish(Ending::Cancelled, {});
            if (!phase.CopyFromSystemFolder(QStringLiteral("Saverhost.DAT")))
                return finish(Ending::Failed, {});
            if (phase.cancelled())
                return finish(Ending::Cancelled, {});
        }
    }

    const QString creating = QStringLiteral("Pictavo is creating the following file:") + CrLf2;
    if (PackageAutorun) {
        phase.message(creating + QStringLiteral("AUTORUN.INF"));
        WriteAutorunInf(m_workFolder);
        forms::DoEvents();
        phase.step();
    }
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});

    // A player package gets a setup list written for this show, with a checksum made from the
    // packaged copy, so the show has to be in the work folder already. The suite's package takes
    // the ready-made list from the program folder.
    if (PackageRuntime) {
        phase.message(creating + QStringLiteral("SETUP.LST"));
        const QString checksum =
            BuildPackageChecksum(packaged, folders.workSlides() + showName, showName);
        const bool written = WriteSetupList(m_workFolder, checksum);
        forms::DoEvents();
        phase.step();
        // A write that failed while a cancel is pending is not reported as an error here; the
        // cancel test below ends the build with the right message.
        if (!written && !MainModule::CopyCancelled)
            return finish(Ending::Failed, notMade);
    } else if (!phase.CopyFromProgramFolder(QStringLiteral("SETUP.LST"))) {
        return finish(Ending::Failed, {});
    }
    // Has to come after the program files, which fill the map of changed names, and after
    // SETUP.LST has been put into the work folder.
    nameFilesInSetupList(m_workFolder + QStringLiteral("SETUP.LST"), phase.packagedAs);
    if (phase.cancelled())
        return finish(Ending::Cancelled, {});

    phase.message(QStringLiteral("Pictavo is creating .INI files in package directory, please "
                                 "wait..."));
    const QString settingsFailed = QStringLiteral("Unable to create the settings files of this "
                                                  "package.") +
                                   CrLf2 + notMade;
    if (!PackageRuntime) {
        if (!WritePackageViewerIni(folders))
            return finish(Ending::Failed, settingsFailed);
        if (phase.cancelled())
            return finish(Ending::Cancelled, {});
        // The step count is only an estimate, so the bar is brought to its end by hand.
        wait.ProgressBar1->setValue(wait.ProgressBar1->maximum());
        // Gets the total size with the programs, not the text of the size field.
        if (!WriteSetupIni(folders, showName, sizeText))
            return finish(Ending::Failed, settingsFailed);
    } else {
        if (!WritePackagePlayerIni(folders))
            return finish(Ending::Failed, settingsFailed);
        forms::DoEvents();
        wait.ProgressBar1->setValue(wait.ProgressBar1->maximum());
    }

    QString failedFile;
    int error = 0;
    // No cancel is tested between the last settings file and this move. The message of a failure
    // here leaves out the promise that nothing was written, as a move of several files can stop
    // partway.
    if (!placePackage(folders, failedFile, error)) {
        return finish(Ending::Failed, QStringLiteral("Unable to move the package into its "
                                                     "directory:") +
                                          CrLf2 + failedFile + CrLf2 + rt::errorText(error) +
                                          QStringLiteral("..."));
    }
    // The package is in place, so the name is cleared before the dialog closes; otherwise
    // Form_Unload would pass it on to be discarded.
    m_workFolder.clear();
    forms::DoEvents();
    forms::Form<WaitCopyFrm>::unload();
    forms::DoEvents();
    // The package's copy of the show is the last one and the newest recent one.
    MainModule::LastSlideShow = folders.packageSlides() + showName;
    MainModule::AddRecentShow(MainModule::LastSlideShow);
    QString note = QStringLiteral("The ") + kind + QStringLiteral(" package \"") + PackageName +
                   QStringLiteral("\" has been created in the directory:") + CrLf2 + package;
    // Two separate lists: program files this computer lacks, joined with commas, and files the
    // show refers to, one to a line. Either one leaves the package made but incomplete, so the
    // note still reports it as created.
    if (!phase.leftOut.isEmpty())
        note += CrLf2 +
                QStringLiteral("These program files are not on this computer and are not in the "
                               "package:") +
                CrLf + phase.leftOut.join(QStringLiteral(", "));
    if (!packaged.leftOut.isEmpty())
        note += CrLf2 +
                QStringLiteral("These files that the slide show names are missing and are not in "
                               "the package:") +
                CrLf + packaged.leftOut.join(CrLf);
    forms::MsgBox(note, forms::vbInformation, Caption);
    forms::setMousePointer(forms::vbDefault);
    // Comes last, because closing runs Form_Unload, which saves the settings and shows the main
    // window again.
    forms::unload(*this);
}
