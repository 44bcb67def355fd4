/*
 * Answers Windows system queries from four sources: a replaceable set of machine facts, the host's
 * /proc files, the desktop key of the registry and a session file. A desktop setting is looked up
 * in the session file first and in the registry after it, while a write goes to one or the other
 * depending on the caller's flags. The facts and the open display contexts live in one
 * process-wide state without a lock of its own; the session file is shared between programs and is
 * changed under a file lock. The SystemParametersInfo functions catch exceptions and report them
 * as a last-error code with a false result.
 */
#include "SystemInfo.h"

#include "Drives.h"
#include "FileLock.h"
#include "Profile.h"
#include "Registry.h"
#include "SystemRoot.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <set>

#include <unistd.h>

namespace platform::machine {

namespace {

using win::BOOL;
using win::DWORD;
using win::UINT;

// What this process knows of the machine. contexts holds the handles CreateIC gave out and
// DeleteDC has not yet taken back; numbering starts at 1 because CreateIC returns 0 for failure.
struct MachineState
{
    Facts facts;
    std::set<win::HDC> contexts;
    win::HDC nextContext = 1;
};

MachineState &state()
{
    static MachineState s;
    return s;
}

// A file that cannot be opened reads as empty, so callers meet missing data and not an error:
// processIdentity then finds no closing bracket and parseMemInfo no MemTotal line.
QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// --- The desktop values ----------------------------------------------------------------------

constexpr QLatin1String desktopKey("Control Panel\\desktop");

bool readDesktopValue(const QString &name, win::RegValue &value)
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, desktopKey, 0, win::KEY_QUERY_VALUE, key) !=
        win::ERROR_SUCCESS)
        return false;
    const bool found = win::RegQueryValueEx(key, name, value) == win::ERROR_SUCCESS;
    win::RegCloseKey(key);
    return found;
}

// The text of a string value; nothing when it is missing or of another type.
std::optional<QString> readDesktopString(const QString &name)
{
    win::RegValue value;
    if (readDesktopValue(name, value) && value.isString())
        return value.text;
    return std::nullopt;
}

// Creates the key where it is missing, so the first setting of a new profile can be written. The
// registry's own result code is returned, which storeSetting passes on as the last error.
win::LONG writeDesktopValue(const QString &name, const win::RegValue &value)
{
    win::HKEY key{};
    win::LONG result =
        win::RegCreateKeyEx(win::HKEY_CURRENT_USER, desktopKey, 0, win::KEY_ALL_ACCESS, key);
    if (result != win::ERROR_SUCCESS)
        return result;
    result = win::RegSetValueEx(key, name, value);
    win::RegCloseKey(key);
    return result;
}

// Opens the key without creating it, as there is nothing to delete under a missing one. The result
// code is passed on unchanged so that the caller can tell "was not there" from a real failure.
win::LONG deleteDesktopValue(const QString &name)
{
    win::HKEY key{};
    win::LONG result =
        win::RegOpenKeyEx(win::HKEY_CURRENT_USER, desktopKey, 0, win::KEY_ALL_ACCESS, key);
    if (result != win::ERROR_SUCCESS)
        return result;
    result = win::RegDeleteValue(key, name);
    win::RegCloseKey(key);
    return result;
}

// --- The log-on session -----------------------------------------------------------------------
//
// A small file of Name=Value lines in the system root. Its BootId line names the host's boot:
// after a restart of the host the old session's values no longer count.

constexpr QLatin1String bootIdName("BootId");
// The value under this name is the identity of the process that runs the saver, as processIdentity
// writes it, and not a plain 0 or 1.
constexpr QLatin1String runningName("ScreenSaverRunning");

// The kernel draws a new identifier at each boot. Trimming removes the line end, which would
// otherwise break the comparison with the line read back from the session file.
QString currentBootId()
{
    return QString::fromLatin1(readProcFile(QStringLiteral("/proc/sys/kernel/random/boot_id")))
        .trimmed();
}

// Reads the session's values, or an empty map when the file cannot be read or belongs to another
// boot. A line is split at its first "=", so "Wallpaper=C:\\a=b.bmp" keeps "C:\\a=b.bmp" as its
// value; lines without a name before the "=" are skipped.
QMap<QString, QString> readSession()
{
    QMap<QString, QString> values;
    QStringList lines;
    if (!textfile::readLines(sessionFile(), lines))
        return values;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    // Values of an earlier boot are only ignored here. The file itself loses them at the next
    // changeSession, which starts from this empty map.
    if (values.value(bootIdName) != currentBootId())
        return {};
    // Taken out so that callers see settings alone and changeSession, which writes this line
    // itself, does not write it twice.
    values.remove(bootIdName);
    return values;
}

// Changes the session's values under its lock, so two programs do not undo each other.
template <typename Change> bool changeSession(Change change)
{
    // Held across reading, changing and writing. Were the values read before the lock was taken, a
    // change made by another program in between would be overwritten. When the lock is busy the
    // file is left alone and the caller gets false.
    const files::FileWriteLock lock(sessionFile());
    if (lock.busy())
        return false;
    QMap<QString, QString> values = readSession();
    change(values);
    QStringList lines{QString(bootIdName) + u'=' + currentBootId()};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lines.append(it.key() + u'=' + it.value());
    return textfile::writeLines(sessionFile(), lines);
}

// A name stored with empty text counts as present. A session-only Wallpaper of "" therefore hides
// the profile's picture in currentSetting, where a missing name would let it show through.
std::optional<QString> sessionValue(const QString &name)
{
    const QMap<QString, QString> values = readSession();
    const auto it = values.constFind(name);
    if (it == values.cend())
        return std::nullopt;
    return *it;
}

// A desktop setting as it stands now: the session's when it was changed for the session only,
// else the profile's.
std::optional<QString> currentSetting(const QString &name)
{
    if (auto value = sessionValue(name))
        return value;
    return readDesktopString(name);
}

// Writes a desktop setting to the profile (and drops a session-only change of it), or to the
// session only.
bool storeSetting(const QString &name, const QString &text, UINT winIni)
{
    if (winIni & win::SPIF_UPDATEINIFILE) {
        const win::LONG result = writeDesktopValue(name, win::RegValue::fromString(text));
        if (result != win::ERROR_SUCCESS) {
            win::SetLastError(DWORD(result));
            return false;
        }
        // A session value takes precedence in currentSetting, so one left behind would hide the
        // text just written to the profile. The lookup beforehand spares the lock and the rewrite
        // when there is nothing to drop. If the removal fails, the result is false although the
        // profile already has the new text.
        if (sessionValue(name) && !changeSession([&](auto &values) { values.remove(name); })) {
            win::SetLastError(win::ERROR_CANTWRITE);
            return false;
        }
        return true;
    }
    if (!changeSession([&](auto &values) { values.insert(name, text); })) {
        win::SetLastError(win::ERROR_CANTWRITE);
        return false;
    }
    return true;
}

// A process as "pid:start time": the start time (in clock ticks since boot) tells a process
// from a later one that got the same number.
QString processIdentity(qint64 pid)
{
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The command name stands in brackets and may itself hold blanks and brackets, as in "1234 (a)
    // b) S 1 ...". Only the last ")" surely ends it, so the fields are counted from there.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return QString();
    // After the command name: state is field 3, the start time field 22.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // The split list begins with field 3, so field 22 is at index 22 - 3 = 19 and at least 20
    // entries are needed.
    if (fields.size() < 20)
        return QString();
    return QString::number(pid) + u':' + QString::fromLatin1(fields.at(19));
}

// Nobody has to clear the entry of a saver that crashed. With "1234:5000" stored, the answer is
// false once process 1234 is gone, and also when a later process 1234 started at tick 9000,
// because its identity is then "1234:9000".
bool screenSaverRunning()
{
    const std::optional<QString> owner = sessionValue(runningName);
    if (!owner || owner->isEmpty())
        return false;
    const qint64 pid = owner->section(u':', 0, 0).toLongLong();
    return pid > 0 && processIdentity(pid) == *owner;
}

// --- Wallpaper --------------------------------------------------------------------------------

bool isNoWallpaper(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("(None)");
}

// Stores the full Windows path, after checking that it names an existing file on the host, so a
// relative name does not depend on the current directory of whoever reads it later. Empty text and
// "(None)" mean no picture and skip the check.
BOOL setWallpaper(const QString &text, UINT winIni)
{
    QString stored = text;
    if (!isNoWallpaper(text)) {
        stored = platform::fullWindowsPath(text);
        const QString host = stored.isEmpty() ? QString() : platform::toHost(stored);
        if (host.isEmpty() || !QFileInfo(host).isFile()) {
            win::SetLastError(win::ERROR_FILE_NOT_FOUND);
            return win::FALSE_;
        }
    }
    if (!storeSetting(QStringLiteral("Wallpaper"), stored, winIni))
        return win::FALSE_;
    // A change meant for the profile is also written to the Desktop section of WIN.INI, for
    // programs that look there. It comes second, so when it fails the registry already holds the
    // new picture.
    if ((winIni & win::SPIF_UPDATEINIFILE) &&
        !win::WriteProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"), stored))
        return win::FALSE_;
    return win::TRUE_;
}

// --- Screen saver password --------------------------------------------------------------------

constexpr QLatin1String passwordDataName("ScreenSave_Data");
constexpr QLatin1String usePasswordName("ScreenSaveUsePassword");
// Applies to new passwords only. Each record carries its own count, which verification uses, so
// this number can change without spoiling records already stored.
constexpr int passwordRounds = 100000;
constexpr int saltLength = 16;
// Unlike the rounds, this length is not part of the record: readPasswordRecord refuses a hash of
// another size, so records stored under one length cannot be read under another.
constexpr int hashLength = 32;

// PBKDF2 with HMAC-SHA256. Each block starts from the HMAC of the salt and a block number, counted
// from 1 and written high byte first, and XORs together the results of all rounds. One block
// yields 32 bytes, so a length of 32 takes one pass of the outer loop and 40 would take two, with
// the surplus cut off. Stored hashes depend on every one of these details.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int rounds, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray derived;
    for (quint32 block = 1; derived.size() < length; ++block) {
        QByteArray counter(4, '\0');
        counter[0] = char(block >> 24);
        counter[1] = char(block >> 16);
        counter[2] = char(block >> 8);
        counter[3] = char(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Starts at 1 because the HMAC over salt and counter above is already the first round.
        for (int i = 1; i < rounds; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t.at(j) ^ u.at(j));
        }
        derived += t;
    }
    return derived.left(length);
}

// The stored record: "PBKDF2-SHA256$rounds$salt$hash", salt and hash in hexadecimal.
struct PasswordRecord
{
    int rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

// Gives a record only when every part is usable; a wrong type, tag, number of parts, round count
// or hash size yields nothing. Splitting at "$" is unambiguous because neither decimal nor
// hexadecimal digits contain it.
std::optional<PasswordRecord> readPasswordRecord()
{
    win::RegValue value;
    if (!readDesktopValue(passwordDataName, value) || value.type != win::REG_BINARY)
        return std::nullopt;
    const QList<QByteArray> parts = value.bytes.split('$');
    if (parts.size() != 4 || parts.at(0) != "PBKDF2-SHA256")
        return std::nullopt;
    PasswordRecord record;
    bool ok = false;
    record.rounds = parts.at(1).toInt(&ok);
    record.salt = QByteArray::fromHex(parts.at(2));
    record.hash = QByteArray::fromHex(parts.at(3));
    if (!ok || record.rounds < 1 || record.salt.isEmpty() || record.hash.size() != hashLength)
        return std::nullopt;
    return record;
}

// The flag may be stored as text or as a number: "1", with or without blanks around it, and any
// DWORD other than zero count as on. A missing value counts as off.
bool usePasswordFlag()
{
    win::RegValue value;
    if (!readDesktopValue(usePasswordName, value))
        return false;
    if (value.isString())
        return value.text.trimmed() == QLatin1String("1");
    return value.type == win::REG_DWORD && value.number != 0;
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length without stopping at the first, so the time
    // taken does not tell how many leading bytes agree.
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = char(difference | (a.at(i) ^ b.at(i)));
    return difference == 0;
}

// --- Numbers ----------------------------------------------------------------------------------

DWORD capped(quint64 bytes)
{
    // The limit is one byte short of 2 GiB. Without it a large figure would lose its upper bits in
    // the 32-bit field: 8 GiB would be reported as 0.
    return DWORD(std::min<quint64>(bytes, 0x7FFFFFFFu));
}

} // namespace

// --- Facts ------------------------------------------------------------------------------------

Facts Facts::windows95()
{
    Facts f;
    f.majorVersion = 4;
    f.minorVersion = 0;
    f.buildNumber = 950;
    f.servicePack.clear();
    return f;
}

// The default facts are those of Windows 98, which is also what reset() brings back. The other two
// presets start from them and replace the version fields, so the display and window measures are
// the same in all three.
Facts Facts::windows98()
{
    return Facts{};
}

Facts Facts::windowsNT4()
{
    Facts f;
    f.platformId = win::VER_PLATFORM_WIN32_NT;
    f.majorVersion = 4;
    f.minorVersion = 0;
    f.buildNumber = 1381;
    f.servicePack = QStringLiteral("Service Pack 6");
    return f;
}

const Facts &facts()
{
    return state().facts;
}

void setFacts(const Facts &newFacts)
{
    state().facts = newFacts;
}

// A size set in the facts wins over the real screen. The screen is asked only when the application
// object is a GUI one; in a console program, or before the application exists, the fixed size at
// the end is used.
QSize screenSize()
{
    const QSize own = facts().screenSize;
    if (own.isValid() && !own.isEmpty())
        return own;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QSize size = screen->geometry().size();
            if (!size.isEmpty())
                return size;
        }
    }
    return QSize(1024, 768);
}

// An inch has 1440 twips, so 96 pixels per inch give 15 and 120 give 12. The division drops any
// remainder, and a resolution of zero or less falls back to 15 instead of dividing by it.
int twipsPerPixelX()
{
    return facts().logPixelsX > 0 ? 1440 / facts().logPixelsX : 15;
}

int twipsPerPixelY()
{
    return facts().logPixelsY > 0 ? 1440 / facts().logPixelsY : 15;
}

// Reads the "Name: number kB" lines of both texts into bytes: "MemTotal: 16384 kB" becomes 16384 *
// 1024 = 16777216. Lines without a number are skipped, and a name that is absent counts as 0,
// except MemTotal, without which there is no result.
std::optional<MemoryFigures> parseMemInfo(const QString &memInfo, const QString &processStatus)
{
    const auto kilobytes = [](const QString &text) {
        QMap<QString, quint64> values;
        for (const QString &line : textfile::splitLines(text)) {
            const qsizetype colon = line.indexOf(u':');
            if (colon <= 0)
                continue;
            bool ok = false;
            const quint64 number =
                line.mid(colon + 1).trimmed().section(u' ', 0, 0).toULongLong(&ok);
            if (ok)
                values.insert(line.left(colon).trimmed(), number * 1024);
        }
        return values;
    };
    const QMap<QString, quint64> info = kilobytes(memInfo);
    if (!info.contains(QStringLiteral("MemTotal")))
        return std::nullopt;
    MemoryFigures figures;
    figures.totalPhysical = info.value(QStringLiteral("MemTotal"));
    // Older kernels have no MemAvailable line; free memory, buffers and cache together stand in
    // for it. That sum is an estimate, hence the limit to the physical total below.
    figures.availablePhysical = info.contains(QStringLiteral("MemAvailable"))
                                    ? info.value(QStringLiteral("MemAvailable"))
                                    : info.value(QStringLiteral("MemFree")) +
                                          info.value(QStringLiteral("Buffers")) +
                                          info.value(QStringLiteral("Cached"));
    figures.availablePhysical = std::min(figures.availablePhysical, figures.totalPhysical);
    // The page file figures cover physical memory and swap together, so a host without swap still
    // reports its physical memory here.
    figures.totalPageFile = figures.totalPhysical + info.value(QStringLiteral("SwapTotal"));
    figures.availablePageFile = figures.availablePhysical + info.value(QStringLiteral("SwapFree"));
    figures.usedByProcess = kilobytes(processStatus).value(QStringLiteral("VmRSS"));
    return figures;
}

// --- Screen saver password --------------------------------------------------------------------

bool setScreenSaverPassword(const QString &password)
{
    try {
        QByteArray salt(saltLength, '\0');
        // A fresh salt for each call makes the same password give a different record every time.
        QRandomGenerator::system()->generate(salt.begin(), salt.end());
        const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, passwordRounds, hashLength);
        const QByteArray record = "PBKDF2-SHA256$" + QByteArray::number(passwordRounds) + '$' +
                                  salt.toHex() + '$' + hash.toHex();
        // The hash goes first: the flag never says "in force" without a password to test.
        return writeDesktopValue(passwordDataName, win::RegValue::fromBytes(record)) ==
                   win::ERROR_SUCCESS &&
               writeDesktopValue(usePasswordName, win::RegValue::fromString(QStringLiteral("1"))) ==
                   win::ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

// Works in the opposite order to setting a password: the flag goes off first, so a failure to
// delete the record leaves a password that is no longer in force. A record that was already
// missing counts as deleted.
bool clearScreenSaverPassword()
{
    try {
        if (writeDesktopValue(usePasswordName, win::RegValue::fromString(QStringLiteral("0"))) !=
            win::ERROR_SUCCESS)
            return false;
        const win::LONG deleted = deleteDesktopValue(passwordDataName);
        return deleted == win::ERROR_SUCCESS || deleted == win::ERROR_FILE_NOT_FOUND;
    } catch (...) {
        return false;
    }
}

bool hasScreenSaverPassword()
{
    try {
        return usePasswordFlag() && readPasswordRecord().has_value();
    } catch (...) {
        return false;
    }
}

// Derives the hash again with the salt and round count of the stored record and compares the two.
// Where the flag is off or no record can be read, there is no password to test and the answer is
// true; an exception gives false.
bool verifyScreenSaverPassword(const QString &password)
{
    try {
        if (!usePasswordFlag())
            return true;
        const std::optional<PasswordRecord> record = readPasswordRecord();
        if (!record)
            return true;
        const QByteArray hash =
            pbkdf2Sha256(password.toUtf8(), record->salt, record->rounds, hashLength);
        return equalInConstantTime(hash, record->hash);
    } catch (...) {
        return false;
    }
}

QString sessionFile()
{
    return systemroot::hostRoot() + QStringLiteral("/session.state");
}

// Resets what this process holds in memory; the registry and the session file keep their values.
// Handles given out earlier become invalid, but as numbering starts again at 1, an old number can
// match a context created afterwards.
void reset()
{
    MachineState &s = state();
    s.facts = Facts{};
    s.contexts.clear();
    s.nextContext = 1;
}

} // namespace platform::machine

namespace win {

namespace machine = platform::machine;

// --- System parameters ------------------------------------------------------------------------

BOOL SystemParametersInfo(UINT action, UINT param, BOOL *value, UINT winIni)
{
    try {
        // Leaving the switch by break leads to ERROR_INVALID_PARAMETER at the end: this happens
        // for an unknown action and for a query without a place for its answer. All other outcomes
        // return from their case.
        switch (action) {
        case SPI_GETSCREENSAVEACTIVE:
            if (!value)
                break;
            *value =
                machine::currentSetting(QStringLiteral("ScreenSaveActive")) == QStringLiteral("1")
                    ? TRUE_
                    : FALSE_;
            return TRUE_;
        case SPI_SETSCREENSAVEACTIVE:
            return machine::storeSetting(QStringLiteral("ScreenSaveActive"),
                                         param ? QStringLiteral("1") : QStringLiteral("0"), winIni)
                       ? TRUE_
                       : FALSE_;
        case SPI_GETSCREENSAVETIMEOUT: {
            if (!value)
                break;
            bool ok = false;
            const int seconds = machine::currentSetting(QStringLiteral("ScreenSaveTimeOut"))
                                    .value_or(QString())
                                    .trimmed()
                                    .toInt(&ok);
            // Windows' own default: fifteen minutes.
            *value = ok ? seconds : 900;
            return TRUE_;
        }
        case SPI_SETSCREENSAVETIMEOUT:
            return machine::storeSetting(QStringLiteral("ScreenSaveTimeOut"),
                                         QString::number(param), winIni)
                       ? TRUE_
                       : FALSE_;
        case SPI_SETSCREENSAVERRUNNING: {
            // Read before the change, since the caller is given the earlier state. The answer is
            // optional here, unlike in the queries, and is written only once the change has been
            // stored.
            const bool wasRunning = machine::screenSaverRunning();
            const QString owner = param ? machine::processIdentity(::getpid()) : QString();
            const bool stored = machine::changeSession([&](auto &values) {
                // Empty when the caller switches the state off, and also when the process's own
                // identity could not be read; both leave no owner in the session.
                if (owner.isEmpty())
                    values.remove(machine::runningName);
                else
                    values.insert(machine::runningName, owner);
            });
            if (!stored) {
                SetLastError(ERROR_CANTWRITE);
                return FALSE_;
            }
            if (value)
                *value = wasRunning ? TRUE_ : FALSE_;
            return TRUE_;
        }
        case SPI_GETSCREENSAVERRUNNING:
            if (!value)
                break;
            *value = machine::screenSaverRunning() ? TRUE_ : FALSE_;
            return TRUE_;
        default:
            break;
        }
    } catch (...) {
        SetLastError(ERROR_OUTOFMEMORY);
        return FALSE_;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE_;
}

BOOL SystemParametersInfo(UINT action, UINT param, QString &text, UINT winIni)
{
    try {
        if (action == SPI_GETDESKWALLPAPER) {
            const QString wallpaper =
                machine::currentSetting(QStringLiteral("Wallpaper")).value_or(QString());
            // "(None)" and a missing setting both come back as empty text, so the caller has one
            // form of "no picture" to test.
            text = machine::isNoWallpaper(wallpaper) ? QString() : wallpaper;
            return TRUE_;
        }
        // The const view selects the overload for setting a value; passing text as it is would
        // call this same function again without end.
        return SystemParametersInfo(action, param, std::as_const(text), winIni);
    } catch (...) {
        SetLastError(ERROR_OUTOFMEMORY);
        return FALSE_;
    }
}

BOOL SystemParametersInfo(UINT action, UINT /*param*/, const QString &text, UINT winIni)
{
    try {
        if (action == SPI_SETDESKWALLPAPER)
            return machine::setWallpaper(text, winIni);
    } catch (...) {
        SetLastError(ERROR_OUTOFMEMORY);
        return FALSE_;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE_;
}

// --- Version ----------------------------------------------------------------------------------

BOOL GetVersionEx(OSVERSIONINFO &info)
{
    // Callers must fill in the size first, as on Windows. 148 is the size of the ANSI structure:
    // five 4-byte numbers and 128 characters of service pack text, the last of them for the
    // terminator, hence the cut to 127 below.
    if (info.dwOSVersionInfoSize != 148) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE_;
    }
    const machine::Facts &f = machine::facts();
    info.dwMajorVersion = f.majorVersion;
    info.dwMinorVersion = f.minorVersion;
    info.dwPlatformId = f.platformId;
    // Windows 95 and 98 repeat the version in the upper word of the build number: 4.0 build 950
    // gives 0x040003B6. On Windows NT the field is the plain build number.
    info.dwBuildNumber = f.isWindowsNT()
                             ? f.buildNumber
                             : (f.majorVersion & 0xFF) << 24 | (f.minorVersion & 0xFF) << 16 |
                                   (f.buildNumber & 0xFFFF);
    info.szCSDVersion = f.servicePack.left(127);
    return TRUE_;
}

DWORD GetVersion()
{
    const machine::Facts &f = machine::facts();
    // The top bit of the result tells the two families apart: clear on Windows NT, whose upper
    // word is the build number, and set on Windows 95 and 98. NT 4.0 build 1381 gives 0x05650004
    // and Windows 95 gives 0xC0000004.
    const DWORD high = f.isWindowsNT() ? (f.buildNumber & 0x7FFF) : 0xC000;
    return high << 16 | (f.minorVersion & 0xFF) << 8 | (f.majorVersion & 0xFF);
}

// --- Display ----------------------------------------------------------------------------------

HDC CreateIC(const QString &driver, const QString & /*device*/, const QString & /*output*/)
{
    if (driver.compare(QLatin1String("DISPLAY"), Qt::CaseInsensitive) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto &s = machine::state();
    const HDC dc = s.nextContext++;
    s.contexts.insert(dc);
    return dc;
}

BOOL DeleteDC(HDC dc)
{
    // Erasing also tells whether the handle was known, so deleting the same one twice fails the
    // second time.
    if (machine::state().contexts.erase(dc) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE_;
    }
    return TRUE_;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!machine::state().contexts.count(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const machine::Facts &f = machine::facts();
    const QSize screen = machine::screenSize();
    // Physical size worked out from the pixel density, at 25.4 mm to the inch: 1024 pixels at 96
    // per inch are 270.9, rounded to 271.
    const auto millimetres = [](int pixels, int perInch) {
        return perInch > 0 ? int(std::lround(pixels * 25.4 / perInch)) : 0;
    };
    switch (index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return millimetres(screen.width(), f.logPixelsX);
    case VERTSIZE:
        return millimetres(screen.height(), f.logPixelsY);
    case HORZRES:
        return screen.width();
    case VERTRES:
        return screen.height();
    case BITSPIXEL:
        return f.bitsPerPixel;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // A palette display reports its 20 reserved colours; deeper displays have no count.
        if (f.bitsPerPixel == 8)
            return 20;
        // Below 8 bits the count is a power of two: 1 bit gives 2 colours and 4 bits give 16.
        return f.bitsPerPixel < 8 ? 1 << f.bitsPerPixel : -1;
    case LOGPIXELSX:
        return f.logPixelsX;
    case LOGPIXELSY:
        return f.logPixelsY;
    case SIZEPALETTE:
        return f.bitsPerPixel == 8 ? 256 : 0;
    default:
        return 0;
    }
}

int GetSystemMetrics(int index)
{
    const machine::Facts &f = machine::facts();
    const QSize screen = machine::screenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
        return screen.width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return screen.height();
    case SM_CYFULLSCREEN:
        // The client area of a maximised window: the screen less the task bar and a caption.
        return screen.height() - f.taskbarHeight - f.captionHeight;
    // A maximised window hangs its sizing frame over the screen edge on both sides, hence twice
    // the frame: 1024 pixels with a frame of 4 give 1032. The task bar is taken off heights only,
    // as if it ran along the top or bottom.
    case SM_CXMAXIMIZED:
        return screen.width() + 2 * f.sizingFrame;
    case SM_CYMAXIMIZED:
        return screen.height() - f.taskbarHeight + 2 * f.sizingFrame;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return f.scrollBarSize;
    case SM_CYCAPTION:
        return f.captionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return f.border;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return f.fixedFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return f.sizingFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return f.iconSize;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return f.smallIconSize;
    case SM_CYMENU:
        return f.menuHeight;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return f.captionButtonSize;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 2;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return f.edge;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CMOUSEBUTTONS:
        return f.mouseButtons;
    // Zero means the mouse buttons are not swapped. It is also the answer for an unknown index,
    // and no error is set for it.
    case SM_SWAPBUTTON:
    default:
        return 0;
    }
}

// --- Memory -----------------------------------------------------------------------------------

void GlobalMemoryStatus(MEMORYSTATUS &status)
{
    machine::MemoryFigures figures;
    try {
        // Figures set in the facts replace the host's. If neither source gives any, or reading
        // throws, the default figures stay and the status is still filled in, since this call has
        // no way to report failure.
        if (machine::facts().memory) {
            figures = *machine::facts().memory;
        } else if (const auto host = machine::parseMemInfo(
                       platform::textfile::decode(
                           machine::readProcFile(QStringLiteral("/proc/meminfo"))),
                       platform::textfile::decode(
                           machine::readProcFile(QStringLiteral("/proc/self/status"))))) {
            figures = *host;
        }
    } catch (...) {
        figures = {};
    }
    // Eight fields of 4 bytes each.
    status.dwLength = 32;
    // The share in use in percent, taken before the figures are capped: 8 GiB with 2 GiB available
    // give 75, whereas capped values would be equal and give 0. The inner limit matters for
    // figures from the facts, which have not passed through parseMemInfo; an available amount
    // above the total would wrap around in the unsigned subtraction.
    status.dwMemoryLoad = figures.totalPhysical
                              ? DWORD((figures.totalPhysical -
                                       std::min(figures.availablePhysical, figures.totalPhysical)) *
                                      100 / figures.totalPhysical)
                              : 0;
    status.dwTotalPhys = machine::capped(figures.totalPhysical);
    status.dwAvailPhys = machine::capped(figures.availablePhysical);
    status.dwTotalPageFile = machine::capped(figures.totalPageFile);
    status.dwAvailPageFile = machine::capped(figures.availablePageFile);
    // A 32-bit program's address space: 2 GiB less 4 MiB on Windows 95 and 98, less 128 KiB
    // on Windows NT.
    status.dwTotalVirtual = machine::facts().isWindowsNT() ? 0x7FFE0000u : 0x7FC00000u;
    // The process's use is limited to the address space, so the remainder stops at 0 instead of
    // wrapping to a huge number.
    status.dwAvailVirtual = status.dwTotalVirtual -
                            DWORD(std::min<quint64>(figures.usedByProcess, status.dwTotalVirtual));
}

} // namespace win
