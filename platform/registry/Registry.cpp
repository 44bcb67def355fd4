/*
 * Answers registry calls from two in-memory key trees, one per root file, and builds the program
 * settings functions on top of them. A call turns its handle into a hive and a path, then takes
 * one of two ways: reads go through currentKey, which refreshes the tree when the file's stamp
 * differs, and changes go through modify, which locks the file, re-reads it, runs a callback on
 * the tree and saves. Trees, open handles and the lock timeout share one State behind a recursive
 * mutex, so helpers that touch it expect the caller to be inside guarded or to hold that mutex.
 * Pointers into a tree last only until the next refresh, which is why handles store paths.
 */
#include "Registry.h"

#include "FileLock.h"
#include "RegistryStore.h"
#include "SystemInfo.h"
#include "SystemRoot.h"
#include "TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRecursiveMutex>

#include <algorithm>
#include <map>

#include <sys/stat.h>

namespace win {

// Only `type` and `text` are filled; the other fields keep their defaults, so two strings made
// here compare equal when type and cut text agree. The text "ab", NUL, "cd" becomes "ab".
RegValue RegValue::fromString(const QString &text, DWORD type)
{
    RegValue value;
    value.type = type;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    value.text = nul < 0 ? text : text.left(nul);
    return value;
}

RegValue RegValue::fromDword(DWORD number)
{
    RegValue value;
    value.type = REG_DWORD;
    value.number = number;
    return value;
}

RegValue RegValue::fromBytes(const QByteArray &bytes, DWORD type)
{
    RegValue value;
    value.type = type;
    value.bytes = bytes;
    return value;
}

} // namespace win

namespace platform::registry {

namespace {

using win::DWORD;
using win::HKEY;
using win::LONG;

constexpr int defaultLockTimeout = files::FileWriteLock::DefaultTimeoutMs;

// What identifies one version of a file on disk. Every save renames a new file into place, so
// the inode changes with each rewrite; size and time catch an edit made in place.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &other) const = default;
};

// Any failure of stat, not just a missing file, gives the default stamp with `exists` false. Two
// such stamps compare equal, so a hive without a file also counts as up to date.
FileStamp stampOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005. The
    // seconds are widened to 64 bits before the multiplication so that it does not overflow.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

// One root key in memory. While `loaded` is set and `unreadable` is not, `root` is the parsed form
// of `bytes`, except inside modify between the change and the save.
struct Hive
{
    QString rootName;
    Key root;
    bool loaded = false;
    // The file exists but cannot be read: changes are refused so that it is not overwritten.
    bool unreadable = false;
    FileStamp stamp;
    QByteArray bytes; // the file's contents as last read or written
};

// The first two values index State::hives and the last is that array's size, so the order must
// match the initialiser there.
enum HiveIndex { CurrentUser = 0, LocalMachine = 1, HiveCount = 2 };

// An open handle keeps the full path from the hive's root instead of a pointer, because a refresh
// may replace the whole tree. A key deleted meanwhile is noticed when the path no longer leads
// anywhere.
struct OpenKey
{
    int hive = CurrentUser;
    QStringList path;
    DWORD access = 0;
};

// `loaded` stays false, so the first refresh gets past its early return and looks at the file.
Hive freshHive(HiveIndex index)
{
    Hive hive;
    hive.rootName = index == CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                         : QStringLiteral("HKEY_LOCAL_MACHINE");
    hive.root.name = hive.rootName;
    return hive;
}

struct State
{
    // Recursive because RegQueryValue and RegSetValue call other registry functions while they
    // already hold it; a plain mutex would deadlock there.
    QRecursiveMutex mutex;
    Hive hives[HiveCount] = {freshHive(CurrentUser), freshHive(LocalMachine)};
    std::map<quintptr, OpenKey> handles;
    // Starts at 1, so a zero-initialised HKEY matches no open key. Numbers of closed handles are
    // not handed out again until reset() starts over.
    quintptr nextHandle = 1;
    int lockTimeout = defaultLockTimeout;
};

// Built at the first call, which spares other static objects any dependence on initialisation
// order.
State &state()
{
    static State s;
    return s;
}

// The folder is asked for at each call and not kept in the hive, so the path follows whatever
// registryHost() returns at that moment.
QString filePath(const Hive &hive)
{
    return systemroot::registryHost() + u'/' + hive.rootName + QStringLiteral(".reg");
}

// Leaves `loaded`, `unreadable` and `stamp` alone; the caller must set them to say why the hive is
// empty.
void clearHive(Hive &hive)
{
    hive.root = Key{};
    hive.root.name = hive.rootName;
    hive.bytes.clear();
}

// Moves a file that is not a registry file out of the way, under a name that says so and
// when, so the user can still look at it.
void setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + u'.' + stamp + QStringLiteral(".corrupt");
    // Two files set aside within the same second would get the same name, so a counter is added
    // from 2 on: "….corrupt", then "…-2.corrupt". QFile::rename does not replace an existing
    // target.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + u'.' + stamp + u'-' + QString::number(n) + QStringLiteral(".corrupt");
    if (QFile::rename(path, target))
        qWarning("Registry file %s is not a REGEDIT4 file; kept as %s", qPrintable(path),
                 qPrintable(target));
    else
        qWarning("Registry file %s is not a REGEDIT4 file and cannot be moved aside",
                 qPrintable(path));
}

// Declared early because refresh and refreshLocked call each other. The recursion stops after one
// round: refreshLocked passes `locked` as true, and refresh calls back only when it is false.
bool refreshLocked(Hive &hive);

// Brings the hive up to date with its file when the file changed since it was read. With the
// lock held the whole contents are compared, since two rewrites in one tick of the file
// system's clock can leave size and time alike.
void refresh(Hive &hive, bool locked)
{
    const QString path = filePath(hive);
    // Taken before the contents are read. If the file is replaced in between, the stored stamp is
    // the older one and the next call reads again; a stamp taken afterwards could hide the new
    // contents.
    const FileStamp stamp = stampOf(path);
    // The cheap way out for reads: one stat and no file access. An unreadable hive does not take
    // it, so each call tries the file again and recovers once it can be read.
    if (!locked && hive.loaded && !hive.unreadable && stamp == hive.stamp)
        return;
    // A missing file is a valid, empty hive and not an error; the first change will create it.
    if (!stamp.exists) {
        clearHive(hive);
        hive.loaded = true;
        hive.unreadable = false;
        hive.stamp = stamp;
        return;
    }

    QByteArray bytes;
    QFile file(path);
    // The order matters: isFile() rules out a directory before the open, and the error is checked
    // after readAll(), which returns whatever it got and cannot itself report a failure.
    const bool read = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) &&
                      (bytes = file.readAll(), file.error() == QFileDevice::NoError);
    if (!read) {
        clearHive(hive);
        hive.loaded = true;
        hive.unreadable = true;
        hive.stamp = {};
        return;
    }
    // Same contents under a new stamp, as after a rewrite that changed nothing: the tree is kept
    // and parsing is skipped. This also keeps the locked path cheap, since it does not use the
    // stamp to return early.
    if (hive.loaded && !hive.unreadable && bytes == hive.bytes) {
        hive.stamp = stamp;
        return;
    }

    ParsedFile parsed = parseRegedit4(textfile::decode(bytes), hive.rootName);
    // An empty or blank file is not treated as damaged: it passes this test and is loaded below
    // like a valid one.
    if (!parsed.valid && !bytes.trimmed().isEmpty()) {
        // Only the holder of the lock may move the file, so that no other program is in the
        // middle of replacing it.
        if (!locked) {
            // The locked pass starts again from the stamp, as the file may have been replaced
            // while waiting. If the lock stays busy the hive is shown empty and marked unreadable,
            // so the next call tries again.
            if (!refreshLocked(hive)) {
                clearHive(hive);
                hive.loaded = true;
                hive.unreadable = true;
                hive.stamp = {};
            }
            return;
        }
        setAside(path);
        clearHive(hive);
        hive.loaded = true;
        hive.unreadable = false;
        // Stamped anew because the rename changed what is at `path`; once the file is gone this
        // records its absence, and later reads can return early.
        hive.stamp = stampOf(path);
        return;
    }
    if (parsed.skippedLines > 0)
        qWarning("Registry file %s: %d lines not understood were passed over", qPrintable(path),
                 parsed.skippedLines);
    hive.root = std::move(parsed.root);
    // clearHive and freshHive give the root this name too, so it is the same whichever way the
    // tree was filled.
    hive.root.name = hive.rootName;
    hive.bytes = bytes;
    hive.loaded = true;
    hive.unreadable = false;
    hive.stamp = stamp;
}

bool refreshLocked(Hive &hive)
{
    const files::FileWriteLock lock(filePath(hive), state().lockTimeout);
    if (lock.busy())
        return false;
    refresh(hive, true);
    return true;
}

// Makes a change on the latest contents of the hive's file, under its lock, and saves the
// file when the change did something. `change(root, changed)` returns ERROR_SUCCESS or the
// error to report, and must leave the keys alone when it fails.
template <typename Change> LONG modify(int hiveIndex, Change change)
{
    Hive &hive = state().hives[hiveIndex];
    // On a first run the folder may not exist yet, so it is made before a lock is taken on a path
    // inside it.
    QDir().mkpath(systemroot::registryHost());
    const files::FileWriteLock lock(filePath(hive), state().lockTimeout);
    if (lock.busy())
        return win::ERROR_CANTWRITE;
    refresh(hive, true);
    // Under the lock this means that reading failed. Saving now would replace contents nobody has
    // seen with a nearly empty tree.
    if (hive.unreadable)
        return win::ERROR_ACCESS_DENIED;

    bool changed = false;
    const LONG result = change(hive.root, changed);
    // A change that altered nothing is not written, so the file keeps its stamp and other
    // processes need not read it again.
    if (result != win::ERROR_SUCCESS || !changed)
        return result;

    const QString path = filePath(hive);
    const QByteArray bytes = textfile::encode(writeRegedit4(hive.root, hive.rootName));
    if (!textfile::writeAtomically(path, bytes)) {
        // The change did not reach the disk: forget it, so that memory shows what the file
        // holds and no later save writes it after all.
        hive.loaded = false;
        // Clearing `loaded` first is essential. The file still holds the bytes in `hive.bytes`, so
        // refresh would otherwise find them equal, return early and keep the failed change in
        // memory.
        refresh(hive, true);
        return win::ERROR_CANTWRITE;
    }
    // Records the program's own write while the lock is still held, so the next read finds a
    // matching stamp and does not parse what was just saved.
    hive.bytes = bytes;
    hive.stamp = stampOf(path);
    return win::ERROR_SUCCESS;
}

// What a handle stands for.
struct Target
{
    int hive = CurrentUser;
    QStringList path;
    DWORD access = 0;
    // Decides two things when the path leads nowhere: the error reported, and whether keyForChange
    // may create the path.
    bool predefined = false;
};

bool resolve(HKEY key, Target &target)
{
    if (key == win::HKEY_CURRENT_USER) {
        target = {CurrentUser, {}, win::KEY_ALL_ACCESS, true};
        return true;
    }
    if (key == win::HKEY_LOCAL_MACHINE) {
        target = {LocalMachine, {}, win::KEY_ALL_ACCESS, true};
        return true;
    }
    // This root has no hive of its own; it is a fixed path inside the local machine's. A key "X"
    // opened below it is stored as Software\Classes\X, the same path as when opened through
    // HKEY_LOCAL_MACHINE.
    if (key == win::HKEY_CLASSES_ROOT) {
        target = {LocalMachine,
                  {QStringLiteral("Software"), QStringLiteral("Classes")},
                  win::KEY_ALL_ACCESS,
                  true};
        return true;
    }
    const auto it = state().handles.find(quintptr(key));
    if (it == state().handles.end())
        return false;
    // A handle from the table is not predefined even when it was opened on a root with an empty
    // subkey, so its path may be empty. RegDeleteKey has to allow for that.
    target = {it->second.hive, it->second.path, it->second.access, false};
    return true;
}

// Windows reads names as C strings: text after a NUL is not part of them.
QString cutAtNul(const QString &name)
{
    const qsizetype nul = name.indexOf(QChar(u'\0'));
    return nul < 0 ? name : name.left(nul);
}

// Tab and line breaks count as control characters; space (0x20) and DEL (0x7F) do not.
bool hasControlCharacter(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar ch) { return ch.unicode() < 0x20; });
}

// The steps of a subkey path. A single trailing backslash is allowed; a leading one or an
// empty step is not.
LONG splitPath(const QString &subKey, QStringList &steps)
{
    steps.clear();
    QString path = cutAtNul(subKey);
    // An empty path means the key itself and gives no steps. It must return here, since splitting
    // an empty string yields one empty step, which the loop below would refuse.
    if (path.isEmpty())
        return win::ERROR_SUCCESS;
    if (path.startsWith(u'\\'))
        return win::ERROR_BAD_PATHNAME;
    // Just one backslash is removed: "A\B\" gives A and B, while "A\B\\" leaves an empty last step
    // and is refused.
    if (path.endsWith(u'\\'))
        path.chop(1);
    steps = path.split(u'\\');
    for (const QString &step : std::as_const(steps)) {
        if (step.isEmpty())
            return win::ERROR_BAD_PATHNAME;
    }
    return win::ERROR_SUCCESS;
}

// The key a handle stands for, read fresh from its file. Null when it is gone: `error` then
// says ERROR_KEY_DELETED for an opened key whose key was deleted meanwhile, and
// ERROR_FILE_NOT_FOUND for HKEY_CLASSES_ROOT on a machine without Software\Classes.
const Key *currentKey(const Target &target, LONG &error)
{
    // The pointer returned leads into this hive's tree and is good until the next refresh or
    // change, so callers copy what they need while still under the module's lock. `error` is
    // written only when the result is null.
    Hive &hive = state().hives[target.hive];
    refresh(hive, false);
    const Key *key = findKey(hive.root, target.path);
    if (!key)
        error = target.predefined ? win::ERROR_FILE_NOT_FOUND : win::ERROR_KEY_DELETED;
    return key;
}

// The handle's key inside `root` during a change. The path of a predefined root is made when
// missing (`created` then says so); an opened key that is gone gives ERROR_KEY_DELETED.
Key *keyForChange(Key &root, const Target &target, LONG &error, bool &created)
{
    created = false;
    Key *key = &root;
    for (const QString &step : target.path) {
        Key *next = key->subkey(step);
        // Creating and failing do not mix: a predefined target makes each missing step, an opened
        // one makes none. An error therefore leaves the tree untouched, as modify demands. On an
        // empty hive HKEY_CLASSES_ROOT gets Software and then Classes.
        if (!next && target.predefined) {
            bool made = false;
            next = &key->ensureSubkey(step, made);
            created = created || made;
        }
        if (!next) {
            error = win::ERROR_KEY_DELETED;
            return nullptr;
        }
        key = next;
    }
    return key;
}

// `access` is stored as asked for; the calls that need a right test its bit when the handle is
// used. The stored path starts at the hive's root, so the handle does not depend on the one it was
// opened from.
HKEY addHandle(const Target &target, const QStringList &steps, DWORD access)
{
    State &s = state();
    const quintptr id = s.nextHandle++;
    s.handles[id] = OpenKey{target.hive, target.path + steps, access};
    return HKEY(id);
}

// Rebuilds the value from the one field its type uses, so leftovers in the others, such as text in
// a REG_DWORD, are not stored.
win::RegValue normalised(const win::RegValue &value)
{
    switch (value.type) {
    case win::REG_SZ:
    case win::REG_EXPAND_SZ:
        return win::RegValue::fromString(value.text, value.type);
    case win::REG_DWORD:
        return win::RegValue::fromDword(value.number);
    default:
        return win::RegValue::fromBytes(value.bytes, value.type);
    }
}

// Deletes the key at `path` (at least one step) of a hive. `whole`: with its subkeys even
// where the machine's rule refuses a key that has some.
LONG deleteKey(int hiveIndex, const QStringList &path, bool whole)
{
    // The last step is taken off to find the parent: for Software\App\Main the parent is
    // Software\App and Main is removed from it. Handles open on the deleted key stay in the table
    // and report ERROR_KEY_DELETED when next used for a read.
    return modify(hiveIndex, [&](Key &root, bool &changed) -> LONG {
        Key *parent = findKey(root, path.mid(0, path.size() - 1));
        const Key *key = parent ? parent->subkey(path.last()) : nullptr;
        if (!key)
            return win::ERROR_FILE_NOT_FOUND;
        if (!whole && !key->subkeys.empty() && machine::facts().isWindowsNT())
            return win::ERROR_ACCESS_DENIED;
        changed = parent->removeSubkey(path.last());
        return win::ERROR_SUCCESS;
    });
}

// Runs a registry call under the module's lock; no exception leaves it.
template <typename Body> LONG guarded(Body body) noexcept
{
    // The function is noexcept, so an exception that got past the catch would end the program.
    // Unwinding releases the mutex before the error code is returned.
    try {
        QMutexLocker locker(&state().mutex);
        return body();
    } catch (...) {
        return win::ERROR_OUTOFMEMORY;
    }
}

} // namespace

// Handle numbers start at 1 again, so a handle kept from before the reset may match a key opened
// after it.
void reset()
{
    QMutexLocker locker(&state().mutex);
    State &s = state();
    s.handles.clear();
    s.nextHandle = 1;
    s.lockTimeout = defaultLockTimeout;
    s.hives[CurrentUser] = freshHive(CurrentUser);
    s.hives[LocalMachine] = freshHive(LocalMachine);
}

// Also applies to the locked second look that refresh takes at a file it cannot parse, so a read
// can wait this long too.
void setLockTimeout(int milliseconds)
{
    QMutexLocker locker(&state().mutex);
    state().lockTimeout = milliseconds;
}

// HKEY_CLASSES_ROOT gives the local machine's file, which holds its keys. Any other handle, an
// opened one included, gives an empty string.
QString hostFile(win::HKEY root)
{
    QMutexLocker locker(&state().mutex);
    if (root == win::HKEY_CURRENT_USER)
        return filePath(state().hives[CurrentUser]);
    if (root == win::HKEY_LOCAL_MACHINE || root == win::HKEY_CLASSES_ROOT)
        return filePath(state().hives[LocalMachine]);
    return QString();
}

} // namespace platform::registry

namespace win {

using platform::registry::Key;
using platform::registry::StoredValue;

namespace reg = platform::registry;

LONG RegOpenKeyEx(HKEY key, const QString &subKey, DWORD options, DWORD access, HKEY &result)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        if (options != 0)
            return ERROR_INVALID_PARAMETER;
        QStringList steps;
        if (const LONG error = reg::splitPath(subKey, steps); error != ERROR_SUCCESS)
            return error;
        LONG error = ERROR_SUCCESS;
        const Key *base = reg::currentKey(target, error);
        // A predefined root may be opened with an empty subkey even when its path does not exist
        // yet, as with HKEY_CLASSES_ROOT before Software\Classes is made. `result` is written only
        // on success.
        if (!base && !(target.predefined && steps.isEmpty()))
            return error;
        if (base && !reg::findKey(*base, steps))
            return ERROR_FILE_NOT_FOUND;
        result = reg::addHandle(target, steps, access);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyEx(HKEY key, const QString &subKey, DWORD options, DWORD access, HKEY &result,
                    DWORD *disposition)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        if (options != REG_OPTION_NON_VOLATILE && options != REG_OPTION_VOLATILE)
            return ERROR_INVALID_PARAMETER;
        QStringList steps;
        if (const LONG error = reg::splitPath(subKey, steps); error != ERROR_SUCCESS)
            return error;
        // Checked before the key is looked up, so such a name is refused even if a key by that
        // name exists in the file.
        for (const QString &step : std::as_const(steps)) {
            if (reg::hasControlCharacter(step))
                return ERROR_INVALID_PARAMETER;
        }

        // Opening an existing key changes nothing, so it needs neither the lock nor a save.
        LONG error = ERROR_SUCCESS;
        const Key *base = reg::currentKey(target, error);
        if (base && reg::findKey(*base, steps)) {
            result = reg::addHandle(target, steps, access);
            if (disposition)
                *disposition = REG_OPENED_EXISTING_KEY;
            return ERROR_SUCCESS;
        }
        // The right is needed only when something has to be created; opening an existing key has
        // already returned above.
        if (!(target.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;

        // Each step overwrites this, so the last one decides: for "A\B" with A present and B
        // missing it goes false, then true. It stays false if another program made the key after
        // the look above.
        bool createdLast = false;
        const LONG changeResult = reg::modify(target.hive, [&](Key &root, bool &changed) -> LONG {
            LONG keyError = ERROR_SUCCESS;
            // The key is looked up again inside `root`, because modify may have replaced the tree
            // that `base` points into. Passing `changed` here makes a newly created predefined
            // path count as a change.
            Key *k = reg::keyForChange(root, target, keyError, changed);
            if (!k)
                return keyError;
            for (const QString &step : std::as_const(steps)) {
                bool created = false;
                k = &k->ensureSubkey(step, created);
                changed = changed || created;
                createdLast = created;
            }
            return ERROR_SUCCESS;
        });
        if (changeResult != ERROR_SUCCESS)
            return changeResult;
        // The handle is added after the save, so a change that failed leaves none behind.
        result = reg::addHandle(target, steps, access);
        if (disposition)
            *disposition = createdLast ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key)
{
    return reg::guarded([&]() -> LONG {
        if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
            return ERROR_SUCCESS;
        // Nothing is written here, since each change was saved when it was made. Closing a handle
        // twice gives ERROR_INVALID_HANDLE the second time.
        return reg::state().handles.erase(quintptr(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    });
}

LONG RegQueryValueEx(HKEY key, const QString &valueName, RegValue &value)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        if (!(target.access & KEY_QUERY_VALUE))
            return ERROR_ACCESS_DENIED;
        LONG error = ERROR_SUCCESS;
        const Key *k = reg::currentKey(target, error);
        if (!k)
            return error;
        // The lookup name is cut like a stored one, so a name with text after a NUL finds the same
        // value it would set.
        const StoredValue *stored = k->value(reg::cutAtNul(valueName));
        if (!stored)
            return ERROR_FILE_NOT_FOUND;
        value = stored->data;
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY key, const QString &valueName, DWORD &type, QString &text)
{
    RegValue value;
    const LONG result = RegQueryValueEx(key, valueName, value);
    // On failure `type` and `text` keep what the caller had in them.
    if (result == ERROR_SUCCESS) {
        type = value.type;
        text = value.isString() ? value.text : QString();
    }
    return result;
}

LONG RegQueryValueEx(HKEY key, const QString &valueName, DWORD &type, DWORD &number)
{
    RegValue value;
    const LONG result = RegQueryValueEx(key, valueName, value);
    if (result == ERROR_SUCCESS) {
        type = value.type;
        number = value.type == REG_DWORD ? value.number : 0;
    }
    return result;
}

LONG RegSetValueEx(HKEY key, const QString &valueName, const RegValue &value)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        if (!(target.access & KEY_SET_VALUE))
            return ERROR_ACCESS_DENIED;
        const QString name = reg::cutAtNul(valueName);
        if (reg::hasControlCharacter(name))
            return ERROR_INVALID_PARAMETER;
        const RegValue data = reg::normalised(value);
        return reg::modify(target.hive, [&](Key &root, bool &changed) -> LONG {
            LONG error = ERROR_SUCCESS;
            bool madeRoot = false;
            Key *k = reg::keyForChange(root, target, error, madeRoot);
            if (!k)
                return error;
            // setValue must stand on the left: with the operands swapped, a freshly made root path
            // would short-circuit the expression and the value would not be set.
            changed = k->setValue(name, data) || madeRoot;
            return ERROR_SUCCESS;
        });
    });
}

LONG RegSetValueEx(HKEY key, const QString &valueName, DWORD type, const QString &text)
{
    // The wrong pairing is refused before the handle is looked at, so it is reported even for an
    // invalid handle.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_PARAMETER;
    return RegSetValueEx(key, valueName, RegValue::fromString(text, type));
}

LONG RegSetValueEx(HKEY key, const QString &valueName, DWORD type, DWORD number)
{
    if (type != REG_DWORD)
        return ERROR_INVALID_PARAMETER;
    return RegSetValueEx(key, valueName, RegValue::fromDword(number));
}

LONG RegDeleteValue(HKEY key, const QString &valueName)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        if (!(target.access & KEY_SET_VALUE))
            return ERROR_ACCESS_DENIED;
        const QString name = reg::cutAtNul(valueName);
        return reg::modify(target.hive, [&](Key &root, bool &changed) -> LONG {
            // Uses findKey and not keyForChange, so that deleting a value does not create a
            // missing Software\Classes.
            Key *k = reg::findKey(root, target.path);
            if (!k)
                return target.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
            changed = k->removeValue(name);
            return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
        });
    });
}

LONG RegDeleteKey(HKEY key, const QString &subKey)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        QStringList steps;
        if (const LONG error = reg::splitPath(subKey, steps); error != ERROR_SUCCESS)
            return error;
        // Needed beside the empty-path test below: HKEY_CLASSES_ROOT has a path of two steps and
        // would pass that one.
        if (steps.isEmpty() && target.predefined)
            return ERROR_ACCESS_DENIED;
        const QStringList path = target.path + steps;
        // Catches a handle opened on a root with an empty subkey, which is not marked predefined.
        // It also meets deleteKey's need for at least one step.
        if (path.isEmpty())
            return ERROR_ACCESS_DENIED;
        return reg::deleteKey(target.hive, path, false);
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, QString &name)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        if (!(target.access & KEY_ENUMERATE_SUB_KEYS))
            return ERROR_ACCESS_DENIED;
        LONG error = ERROR_SUCCESS;
        const Key *k = reg::currentKey(target, error);
        // A predefined root whose path does not exist is listed as having no subkeys instead of
        // failing.
        if (!k)
            return target.predefined ? ERROR_NO_MORE_ITEMS : error;
        // The index applies to the keys as they are at this call. Deleting subkey 0 moves the
        // former 1 to 0, so a caller that deletes while listing should ask for index 0 again.
        if (index >= k->subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        name = k->subkeys.at(index).name;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, QString &valueName, RegValue &value)
{
    return reg::guarded([&]() -> LONG {
        reg::Target target;
        if (!reg::resolve(key, target))
            return ERROR_INVALID_HANDLE;
        if (!(target.access & KEY_QUERY_VALUE))
            return ERROR_ACCESS_DENIED;
        LONG error = ERROR_SUCCESS;
        const Key *k = reg::currentKey(target, error);
        if (!k)
            return target.predefined ? ERROR_NO_MORE_ITEMS : error;
        // As with subkeys, the position is counted afresh at each call, so removing a value shifts
        // the ones behind it.
        if (index >= DWORD(k->values.size()))
            return ERROR_NO_MORE_ITEMS;
        valueName = k->values.at(index).name;
        value = k->values.at(index).data;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, QString &valueName)
{
    RegValue ignored;
    return RegEnumValue(key, index, valueName, ignored);
}

LONG RegQueryValue(HKEY key, const QString &subKey, QString &text)
{
    // The outer guard holds the mutex across all three calls, so no other thread can act between
    // them. Each inner call takes it again.
    return reg::guarded([&]() -> LONG {
        HKEY opened{};
        const LONG result = RegOpenKeyEx(key, subKey, 0, KEY_QUERY_VALUE, opened);
        if (result != ERROR_SUCCESS)
            return result;
        RegValue value;
        // A failed query is not reported: a missing default value and one that is not a string
        // both end as empty text with success.
        text = RegQueryValueEx(opened, QString(), value) == ERROR_SUCCESS && value.isString()
                   ? value.text
                   : QString();
        RegCloseKey(opened);
        return ERROR_SUCCESS;
    });
}

LONG RegSetValue(HKEY key, const QString &subKey, DWORD type, const QString &text)
{
    if (type != REG_SZ)
        return ERROR_INVALID_PARAMETER;
    return reg::guarded([&]() -> LONG {
        HKEY created{};
        // Creating the key and setting the value are two separate changes, each with its own file
        // lock and save. If the second fails, the key made by the first remains.
        LONG result = RegCreateKeyEx(key, subKey, 0, KEY_SET_VALUE, created);
        if (result != ERROR_SUCCESS)
            return result;
        result = RegSetValueEx(created, QString(), REG_SZ, text);
        RegCloseKey(created);
        return result;
    });
}

} // namespace win

namespace rt {

namespace {

// The result is split at each backslash later, so a backslash inside a name makes a further level.
// "Pictavo" and "Recent" give Software\Pictavo\Recent.
QString settingsPath(const QString &appName, const QString &section)
{
    return QStringLiteral("Software\\") + appName + u'\\' + section;
}

} // namespace

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    // An empty section would leave a trailing backslash, which splitPath drops, so the
    // application's own key would be read. An empty key would name the unnamed value.
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        return defaultValue;
    win::HKEY opened{};
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, settingsPath(appName, section), 0,
                          win::KEY_QUERY_VALUE, opened) != win::ERROR_SUCCESS)
        return defaultValue;
    win::RegValue value;
    const bool found =
        win::RegQueryValueEx(opened, key, value) == win::ERROR_SUCCESS && value.isString();
    win::RegCloseKey(opened);
    return found ? value.text : defaultValue;
}

bool SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value)
{
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        return false;
    win::HKEY created{};
    // The section is created and saved before the value is, so it can remain, without the value,
    // when false is returned.
    if (win::RegCreateKeyEx(win::HKEY_CURRENT_USER, settingsPath(appName, section), 0,
                            win::KEY_SET_VALUE, created) != win::ERROR_SUCCESS)
        return false;
    const bool saved = win::RegSetValueEx(created, key, win::REG_SZ, value) == win::ERROR_SUCCESS;
    win::RegCloseKey(created);
    return saved;
}

bool DeleteSetting(const QString &appName, const QString &section, const QString &key)
{
    if (appName.isEmpty() || section.isEmpty())
        return false;
    if (key.isEmpty()) {
        QStringList path;
        if (platform::registry::splitPath(settingsPath(appName, section), path) !=
            win::ERROR_SUCCESS)
            return false;
        // Calls deleteKey directly instead of RegDeleteKey so that `whole` can be true and a
        // section with subkeys is deleted on a Windows NT machine too. guarded supplies the mutex
        // that deleteKey relies on.
        return platform::registry::guarded([&] {
                   return platform::registry::deleteKey(platform::registry::CurrentUser, path,
                                                        true);
               }) == win::ERROR_SUCCESS;
    }
    win::HKEY opened{};
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, settingsPath(appName, section), 0,
                          win::KEY_SET_VALUE, opened) != win::ERROR_SUCCESS)
        return false;
    const bool deleted = win::RegDeleteValue(opened, key) == win::ERROR_SUCCESS;
    win::RegCloseKey(opened);
    return deleted;
}

QList<std::pair<QString, QString>> GetAllSettings(const QString &appName, const QString &section)
{
    QList<std::pair<QString, QString>> settings;
    if (appName.isEmpty() || section.isEmpty())
        return settings;
    win::HKEY opened{};
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, settingsPath(appName, section), 0,
                          win::KEY_QUERY_VALUE, opened) != win::ERROR_SUCCESS)
        return settings;
    QString name;
    win::RegValue value;
    // The index counts values of other types too, although they are left out of the list. Any
    // error ends the loop, so if the section is deleted meanwhile the pairs gathered so far are
    // returned.
    for (win::DWORD i = 0; win::RegEnumValue(opened, i, name, value) == win::ERROR_SUCCESS; ++i) {
        if (value.isString())
            settings.append({name, value.text});
    }
    win::RegCloseKey(opened);
    return settings;
}

} // namespace rt
