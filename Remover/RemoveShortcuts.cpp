// The program group, the shortcuts and the registry entries of the removal.
//
// The program group is the folder of the suite's menu entries that setup made among the
// user's programs (the applications folder of the desktop's menu): the groups are that
// folder's sub-folders, and deleting the group deletes its shortcuts (.lnk files and the
// desktop's .desktop entries beside them) and then the folder, when nothing else is left in it.

#include "RemoveProgram.h"

#include "RemoverModule.h"

#include "Forms.h"
#include "MsgBox.h"
#include "Pointer.h"

#include "DesktopLink.h"
#include "Files.h"
#include "Registry.h"
#include "RuntimeText.h"
#include "SpecialFolders.h"

namespace RemoveProgram {

namespace {

using namespace RemoverModule;

// The program manager's list holds at most this many groups.
constexpr int MaxGroups = 201;

// Order matters: deleteChain walks this list from top to bottom, and RegDeleteKey does not remove
// a key that still has subkeys. So shell\open\command goes before shell\open, then shell, and
// DefaultIcon and shell are both gone before Pictavo itself. A new key must be placed above its
// parent.
const QStringList SuiteClassChain{
    QStringLiteral("SOFTWARE\\Classes\\Pictavo\\DefaultIcon"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo\\shell\\open\\command"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo\\shell\\open"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo\\shell"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo"),
    QStringLiteral("SOFTWARE\\Classes\\.pxs"),
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pictavo"),
};
// Kept apart from SuiteClassChain because RemoveRegistryEntries deletes it last, after the saved
// image associations have been offered for restoring. The same rule holds here, subkeys before
// their parent.
const QStringList ImageClassChain{
    QStringLiteral("SOFTWARE\\Classes\\Pictavo.Image\\DefaultIcon"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo.Image\\shell\\open\\command"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo.Image\\shell\\open"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo.Image\\shell"),
    QStringLiteral("SOFTWARE\\Classes\\Pictavo.Image"),
};

// Tells whether the user has asked to stop. Each caller returns false on true, which ends the
// whole removal.
bool cancelled()
{
    // Pending events run first, so that a click on Cancel still waiting in the queue sets
    // RemoveCancelled before the flag is read on the next line. Without this the click would be
    // noticed one test later.
    forms::DoEvents();
    return removalCancelled();
}

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// Decides by name alone, never by content. deleteGroup deletes only what passes here, so a suffix
// added to this list widens what a removal may take from the group.
bool isShortcutName(const QString &name)
{
    return name.endsWith(QStringLiteral(".lnk"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".pif"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".url"), Qt::CaseInsensitive) ||
           platform::desktoplink::isDesktopFileName(name);
}

// The program groups: the programs folder's sub-folders, in its order. False when the list
// cannot be had or holds more groups than the list can keep.
bool programGroups(QStringList &groups)
{
    // An empty path means the programs folder is unknown; going on would list the wrong place, so
    // the caller is told that there is no list.
    const QString programs = platform::specialfolders::path(win::CSIDL_PROGRAMS);
    if (programs.isEmpty())
        return false;
    win::DWORD error = win::ERROR_SUCCESS;
    groups = platform::files::listFolders(programs, {QStringLiteral("*")}, error);
    // A list of exactly 201 groups is still accepted and 202 is not. On false the list may be
    // filled all the same, so the caller tests the result before using it.
    return error == win::ERROR_SUCCESS && groups.size() <= MaxGroups;
}

// Deletes the group's shortcuts and then the group, when nothing else is in it. Files that are
// not shortcuts stay, each with its line, and so does the folder. False when it stays.
bool deleteGroup(const QString &group)
{
    // With the group Pictavo the folder becomes the programs folder followed by Pictavo\, ready
    // for file names to be added. The programs folder is known here, because RemoveProgramGroup
    // has already listed it.
    const QString folder =
        withBackslash(platform::specialfolders::path(win::CSIDL_PROGRAMS)) + group + u'\\';
    // The check comes before the first file is touched. The path is passed without its closing
    // backslash, and refuseLogged writes the line for a refusal, so nothing more is logged here.
    if (refuseLogged(folder.chopped(1)))
        return false;
    win::DWORD error = win::ERROR_SUCCESS;
    // Set once anything has to stay: a file of another kind, a shortcut that failed to delete, or
    // a sub-folder. The loops still run to the end, so that each remaining item is handled or
    // logged.
    bool foreign = false;
    for (const platform::files::ListedFile &file : platform::files::listFiles(
             folder, {QStringLiteral("*")}, win::FILE_ATTRIBUTE_HIDDEN, error)) {
        if (!isShortcutName(file.name)) {
            AppendLog(QStringLiteral("(-) The file ") + folder + file.name +
                      QStringLiteral(" was left in place, it is not a shortcut."));
            foreign = true;
            continue;
        }
        // A text that is not empty is the reason of a failure. An empty one does not prove that
        // the file went, since a refused or hidden file gives it too; removeEmptyFolder below
        // catches those cases.
        if (!DeleteToRecycleBin(folder + file.name).isEmpty())
            foreign = true;
        forms::DoEvents();
    }
    // Sub-folders are never entered. One is enough to keep the group, and each gets its own line.
    for (const QString &sub : platform::files::listFolders(folder, {QStringLiteral("*")}, error)) {
        AppendLog(QStringLiteral("(-) The folder ") + folder + sub +
                  QStringLiteral("\\ was left in place, it is not a shortcut."));
        foreign = true;
    }
    // The folder is removed only when nothing foreign was seen, and RemoveDirectory itself fails
    // on a folder that is not empty. A file that slipped past the loops therefore keeps the folder
    // in place.
    if (foreign || !removeEmptyFolder(folder)) {
        AppendLog(QStringLiteral("(-) The Pictavo Start Menu Programs folder ") + folder +
                  QStringLiteral(" was left in place, it still holds files."));
        return false;
    }
    return true;
}

// Removes the suite's shortcut from one special folder, the desktop or the top of the Start Menu.
// Any csidl other than the desktop gets the Start Menu wording when its path is unknown.
void removeShortcutIn(int csidl)
{
    const QString folder = platform::specialfolders::path(csidl);
    if (folder.isEmpty()) {
        forms::MsgBox(
            csidl == win::CSIDL_DESKTOP
                ? QStringLiteral("An error occurred while getting the path to your desktop folder, "
                                 "unable to remove shortcut...")
                : QStringLiteral("An error occurred while getting the path to your Start Menu "
                                 "folder, unable to remove shortcut at the top of your Start "
                                 "Menu..."),
            forms::vbExclamation, Title);
        forms::DoEvents();
        return;
    }
    // The shortcut, and the desktop's own entry that the suite writes beside each shortcut.
    for (const QString &name : {QStringLiteral("Pictavo.lnk"), QStringLiteral("Pictavo.desktop")}) {
        // The file must exist before, give no failure text, and be gone afterwards. The last test
        // is needed because DeleteToRecycleBin also returns an empty text when it refuses a path
        // or the operation was aborted, and REMOVED must not be logged then.
        const QString path = withBackslash(folder) + name;
        // Every removal is told, the shortcuts' too.
        if (NormalFileExists(path) && DeleteToRecycleBin(path, false).isEmpty() &&
            !NormalFileExists(path))
            AppendLog(QStringLiteral("(*) The shortcut ") + path + QStringLiteral(" was REMOVED."));
    }
    forms::DoEvents();
}

// Failure path R: the box, the line, and on to the last step.
void registryFailed(const QString &description)
{
    const QString text =
        description.isEmpty()
            ? QStringLiteral(
                  "An unknown error occurred while attempting to remove Pictavo settings "
                  "from the system registry.  The stored values will be left behind, "
                  "there are only a couple of small entries.")
            : QStringLiteral("An error occurred while attempting to remove Pictavo settings from "
                             "the system registry.  The stored values will be left behind, there "
                             "are only a couple of small entries. ") +
                  rt::vbCrLf2 + description + QStringLiteral("...");
    forms::MsgBox(text, forms::vbInformation, Title);
    AppendLog(QStringLiteral("(-) All Pictavo system registry entries could not be removed."));
}

// A key that is not there has nothing to remove: a suite that never wrote its settings or
// registered its files leaves the registry as clean as a removal would.
bool keyExists(win::HKEY root, const QString &key)
{
    win::HKEY opened{};
    if (win::RegOpenKeyEx(root, key, 0, win::KEY_READ, opened) != win::ERROR_SUCCESS)
        return false;
    // Only the outcome of opening matters, so the handle is closed at once and is not held while
    // the caller deletes the key.
    win::RegCloseKey(opened);
    return true;
}

// Stops at the first key that exists but cannot be deleted; the keys before it stay deleted. Keys
// that are absent are passed over, so a chain that was removed in part can be run again.
bool deleteChain(const QStringList &chain)
{
    for (const QString &key : chain) {
        if (keyExists(win::HKEY_LOCAL_MACHINE, key) &&
            win::RegDeleteKey(win::HKEY_LOCAL_MACHINE, key) != win::ERROR_SUCCESS)
            return false;
        forms::DoEvents();
    }
    return true;
}

} // namespace

// Returns true for every outcome except a cancel, even when the group stays, so that the removal
// goes on with its later steps. The outcome itself is told in the log.
bool RemoveProgramGroup(bool &skipShortcuts)
{
    setStatus(QStringLiteral("Deleting Start Menu shortcuts."));
    // Besides looking for a cancel, this runs the events that let the wait window paint the new
    // step text.
    if (cancelled())
        return false;
    // The name comes from StartMenu1 in PICTAVO.INI. Without it no group can be picked, and
    // guessing one could delete another program's shortcuts.
    if (StartMenuGroup.isEmpty()) {
        AppendLog(QStringLiteral("(-) Pictavo Start Menu shortcuts were not removed, unable to "
                                 "determine the folder name that was used..."));
        return true;
    }
    forms::DoEvents();
    QStringList groups;
    const bool listed = programGroups(groups);
    // The cancel is tested before the listing result, so a user who has already stopped the
    // removal gets no error box.
    if (cancelled())
        return false;
    if (!listed) {
        forms::MsgBox(
            QStringLiteral("An error occured while trying to remove the Pictavo shortcuts "
                           "from the start menu..."),
            forms::vbInformation, Title);
        AppendLog(
            QStringLiteral("(-) The Pictavo Start Menu Programs folder and shortcuts could not "
                           "be removed."));
        // The only place here that sets the flag. In the other cases the caller's value is left as
        // it was, including when the group is not found or the user declines.
        skipShortcuts = true;
        return true;
    }
    // Letter case counts: the group is the one setup named, not a look-alike.
    const bool found = groups.contains(StartMenuGroup, Qt::CaseSensitive);
    if (cancelled())
        return false;
    if (!found) {
        forms::MsgBox(
            QStringLiteral("Pictavo Start Menu shortcuts could not be found, they may have "
                           "already been deleted or moved since setup was run."),
            forms::vbInformation, Title);
        AppendLog(
            QStringLiteral("(-) Pictavo Start Menu shortcuts could not be found, they may have "
                           "already been deleted."));
        return true;
    }
    // Upper case makes the test independent of how the name was written: Startup, startup and
    // STARTUP are all held back. The names are shared folders of the menu, so this comes before
    // the question and cannot be overridden by a Yes.
    const QString upper = StartMenuGroup.toUpper();
    if (upper == QStringLiteral("STARTUP") || upper == QStringLiteral("ACCESSORIES")) {
        forms::MsgBox(StartMenuGroup +
                          QStringLiteral(" is a system folder and may not be removed by REMOVER, "
                                         "Start Menu shortcuts for this application will not be "
                                         "deleted as a result..."),
                      forms::vbInformation, Title);
        AppendLog(QStringLiteral("(-) Pictavo Start Menu shortcuts could not be deleted, unable to "
                                 "remove system folder: ") +
                  StartMenuGroup);
        return true;
    }
    // Nothing in the group is deleted before this Yes. Any other answer leaves the group whole and
    // is logged below.
    if (forms::MsgBox(
            QStringLiteral("Caution, the following Pictavo Start Menu Programs folder may "
                           "contain shortcuts to other applications:") +
                rt::vbCrLf2 + StartMenuGroup + rt::vbCrLf2 +
                QStringLiteral("Delete this folder and ALL of the shortcuts that it "
                               "contains?"),
            forms::vbYesNo | forms::vbQuestion, Title) == forms::vbYes) {
        forms::DoEvents();
        // Only success is logged here, because deleteGroup writes its own line on each path that
        // returns false.
        const bool removed = deleteGroup(StartMenuGroup);
        forms::DoEvents();
        if (removed)
            AppendLog(QStringLiteral("(+) The Pictavo Start Menu Programs folder and all of its "
                                     "shortcuts were removed."));
    } else {
        AppendLog(QStringLiteral("(-) The Pictavo Start Menu shortcuts were not removed, you may "
                                 "delete these later."));
    }
    return true;
}

// Makes no cancel test of its own and returns true in every case. A Cancel clicked meanwhile stays
// in RemoveCancelled until the next step that tests it.
bool RemoveShortcuts()
{
    removeShortcutIn(win::CSIDL_DESKTOP);
    removeShortcutIn(win::CSIDL_STARTMENU);
    return true;
}

// Works in a fixed order: the settings, the suite's own classes, the saved image associations, and
// last the image class. A registry failure is shown and logged by registryFailed and returns true,
// skipping the rest of this step but not ending the removal.
bool RemoveRegistryEntries()
{
    forms::DoEvents();
    setStatus(QStringLiteral("Deleting keys from system registry."));
    if (cancelled())
        return false;
    // The existence test comes first, so a missing key counts as done and DeleteSetting is not
    // called for it.
    if (keyExists(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings")) &&
        !rt::DeleteSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"))) {
        registryFailed(QString());
        return true;
    }
    AppendLog(QStringLiteral("(+) Pictavo settings in the system registry have been removed."));
    if (cancelled())
        return false;
    // A failure here also returns before the image associations are offered for restoring.
    if (!deleteChain(SuiteClassChain)) {
        registryFailed(QString());
        return true;
    }
    AppendLog(QStringLiteral("(+) Pictavo Slide Show files (.PXS) are no longer associated to "
                             "Pictavo."));
    // An empty entry means that PICTAVO.INI held no class for that extension. When all are empty
    // there is nothing to put back and the question is not asked.
    const bool anySaved = std::any_of(SavedImageClass.cbegin(), SavedImageClass.cend(),
                                      [](const QString &c) { return !c.isEmpty(); });
    if (anySaved &&
        forms::MsgBox(QStringLiteral("Restore image file type associations to the settings found "
                                     "before running Pictavo setup?"),
                      forms::vbYesNo | forms::vbQuestion, Title) == forms::vbYes) {
        // One index serves both arrays: the class in SavedImageClass[i] was read with
        // SavedClassKeys[i].key and belongs to SavedClassKeys[i].extension.
        for (std::size_t i = 0; i < SavedClassKeys.size(); ++i)
            RestoreFileAssociation(QString::fromLatin1(SavedClassKeys[i].extension),
                                   SavedImageClass[i]);
        AppendLog(QStringLiteral("(+) Image file associations were restored to their original "
                                 "settings."));
    }
    // Comes after the restore, so that restored extensions no longer name this class when its keys
    // go.
    if (!deleteChain(ImageClassChain)) {
        registryFailed(QString());
        return true;
    }
    forms::DoEvents();
    return true;
}

// Writes the class saved by setup back as the default value of the extension's key. A failure is
// shown in a box but not returned, so the caller's loop goes on with the next extension.
void RestoreFileAssociation(const QString &extension, const QString &savedClass)
{
    if (savedClass.isEmpty())
        return;
    // A saved class of Pictavo.Image is the very class about to be deleted, so an empty value is
    // written instead of a name that would lead nowhere.
    const QString value = savedClass == QStringLiteral("Pictavo.Image") ? QString() : savedClass;
    win::HKEY key{};
    // Names the failing stage in the message: 1 when the key could not be opened or created, 2
    // when it was open but the value could not be written.
    int location = 1;
    if (win::RegCreateKeyEx(
            win::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Classes\\") + extension,
            win::REG_OPTION_NON_VOLATILE, win::KEY_ALL_ACCESS, key) == win::ERROR_SUCCESS) {
        forms::DoEvents();
        location = 2;
        // The empty value name addresses the key's default value, which is where Windows looks up
        // the class of an extension.
        const bool set =
            win::RegSetValueEx(key, QString(), win::REG_SZ, value) == win::ERROR_SUCCESS;
        win::RegCloseKey(key);
        if (set) {
            forms::DoEvents();
            return;
        }
    }
    forms::MsgBox(QStringLiteral("An unknown error occurred while trying to associate ") +
                      extension + QStringLiteral(" files with ") + savedClass +
                      QStringLiteral(".  (Error location = ") + QString::number(location) +
                      QStringLiteral(" )"),
                  forms::vbCritical, Title);
}

} // namespace RemoveProgram
