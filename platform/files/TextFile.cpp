#include "TextFile.h"
#include "RuntimeText.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <dirent.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::textfile {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes there map
// to the C1 controls of the same number, as Windows' own conversion does.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeCp1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? cp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// The Windows-1252 byte of a character, or -1 when the character has none.
int cp1252Byte(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == ch)
            return int(0x80 + i);
    }
    return -1;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = utf8.decode(bytes);
    return !utf8.hasError();
}

void setError(FileError *error, FileError value)
{
    if (error)
        *error = value;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : path.left(slash);
}

bool folderExists(const QByteArray &path)
{
    struct stat st;
    return ::stat(folderOf(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileError fromErrno(int code, const QByteArray &path)
{
    switch (code) {
    case ENOENT:
        return folderExists(path) ? FileError::FileNotFound : FileError::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return FileError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileError::AccessDenied;
    case EISDIR:
        return FileError::NotAFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DiskFull;
    default:
        return FileError::IoError;
    }
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports the result: a network file system may report a failed write only
    // here.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    // Hands the descriptor over, open.
    int take()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool readBytes(const QString &hostPath, QByteArray &bytes, FileError *error)
{
    bytes.clear();
    if (hostPath.isEmpty()) {
        setError(error, FileError::PathNotFound);
        return false;
    }
    const QByteArray name = QFile::encodeName(hostPath);
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a
    // writer; the type check below then refuses it.
    FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) {
        setError(error, fromErrno(errno, name));
        return false;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        setError(error, fromErrno(errno, name));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, FileError::NotAFile);
        return false;
    }
    bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            setError(error, fromErrno(errno, name));
            bytes.clear();
            return false;
        }
        bytes.append(buffer, got);
    }
    setError(error, FileError::None);
    return true;
}

// Read-only is the lack of write permission. The superuser may write anything, so for it a
// file counts as read-only when no write permission bit is set at all.
bool isReadOnly(const QByteArray &path, const struct stat &st, FileError &why)
{
    if (::geteuid() == 0) {
        why = FileError::ReadOnly;
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }
    if (::access(path.constData(), W_OK) == 0)
        return false;
    why = errno == EROFS ? FileError::AccessDenied : FileError::ReadOnly;
    return true;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, size_t(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += put;
        left -= put;
    }
    return true;
}

} // namespace

namespace detail {

// Texts of the suite are nearly always ASCII, and a show file is megabytes of them: eight units
// go at a time where the processor allows.
bool narrow(const char16_t *in, qsizetype size, char *out, char16_t mark, bool &marked)
{
#if defined(__SSE2__)
    if (size >= 8) {
        const __m128i marks = _mm_set1_epi16(short(mark));
        __m128i any = _mm_setzero_si128();
        __m128i found = _mm_setzero_si128();
        const auto eight = [&](qsizetype i) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            any = _mm_or_si128(any, units);
            found = _mm_or_si128(found, _mm_cmpeq_epi16(units, marks));
            // Saturated where a unit is above 0xFF; such a text is looked at again by the caller.
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(units, units));
        };
        qsizetype i = 0;
        for (; i + 8 <= size; i += 8)
            eight(i);
        // The last eight units once more, overlapping those before, instead of one at a time.
        if (i < size)
            eight(size - 8);
        marked = marked || _mm_movemask_epi8(found) != 0;
        const __m128i high = _mm_and_si128(any, _mm_set1_epi16(short(0xFF80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        seen |= in[i];
        marked = marked || in[i] == mark;
        out[i] = char(in[i]);
    }
    return seen < 0x80;
}

} // namespace detail

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decodeCp1252(bytes);
}

QByteArray encode(const QString &text)
{
    Encoder encoder;
    encoder.append(text);
    return encoder.take();
}

void Encoder::grow(qsizetype size)
{
    m_bytes.resize(std::max(m_size + size, m_bytes.size() * 2));
    m_data = m_bytes.data();
}

void Encoder::becomeWide()
{
    m_text = decodeCp1252(QByteArray::fromRawData(m_bytes.constData(), m_size));
    m_bytes = QByteArray();
    m_data = nullptr;
    m_size = 0;
    m_wide = true;
}

void Encoder::appendWide(const char *text, qsizetype size)
{
    m_text += QLatin1StringView(text, size);
}

void Encoder::append(QStringView text)
{
    if (m_wide) {
        m_text += text;
        return;
    }
    const qsizetype size = text.size();
    char *out = room(size);
    const char16_t *in = text.utf16();
    // Nearly every text of the suite is plain ASCII: narrowed in one pass, and looked at again
    // only when a character was not.
    bool unused = false;
    if (!detail::narrow(in, size, out, 0, unused)) {
        for (qsizetype i = 0; i < size; ++i) {
            if (in[i] < 0x80)
                continue;
            const int b = cp1252Byte(in[i]);
            if (b < 0) {
                m_size += i;
                becomeWide();
                m_text += text.mid(i);
                return;
            }
            out[i] = char(b);
            m_plainAscii = false;
        }
    }
    m_size += size;
}

void Encoder::appendDecimal(qint64 number)
{
    constexpr qsizetype Longest = 20; // "-9223372036854775808"
    if (m_wide) {
        char digits[Longest];
        const auto written = std::to_chars(digits, digits + Longest, number);
        appendWide(digits, written.ptr - digits);
        return;
    }
    char *out = room(Longest);
    m_size += std::to_chars(out, out + Longest, number).ptr - out;
}

void Encoder::appendLinesOneByOne(std::initializer_list<LineValue> values, char16_t quote)
{
    for (const LineValue &value : values) {
        if (const QString *text = value.text()) {
            appendAscii('"');
            if (text->contains(u'"'))
                append(QString(*text).replace(u'"', QChar(quote)));
            else
                append(*text);
            appendAscii("\"\r\n", 3);
        } else {
            appendDecimal(value.number());
            appendAscii("\r\n", 2);
        }
    }
}

QString Encoder::text() const
{
    return m_wide ? m_text : decodeCp1252(QByteArray::fromRawData(m_bytes.constData(), m_size));
}

QByteArray Encoder::take()
{
    QByteArray bytes;
    if (m_wide) {
        bytes = m_text.toUtf8();
    } else {
        m_bytes.truncate(m_size);
        // Some Windows-1252 texts ("Ã©" and the like) are also valid UTF-8 byte for byte; the
        // reader would take them for UTF-8 and return other characters. Such a text is written
        // in UTF-8, which reads back exactly.
        bytes = !m_plainAscii && isValidUtf8(m_bytes) ? decodeCp1252(m_bytes).toUtf8()
                                                      : std::move(m_bytes);
    }
    clear();
    return bytes;
}

void Encoder::clear()
{
    m_bytes = QByteArray();
    m_data = nullptr;
    m_size = 0;
    m_plainAscii = true;
    m_wide = false;
    m_text = QString();
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\n' && ch != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (ch == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

bool readText(const QString &hostPath, QString &text, FileError *error)
{
    text.clear();
    // A file far larger than any text file of the suite (a film given a show's name) may not
    // fit in memory: that is a failure to read it, not an exception for the caller.
    try {
        QByteArray bytes;
        if (!readBytes(hostPath, bytes, error))
            return false;
        text = decode(bytes);
        return true;
    } catch (const std::bad_alloc &) {
        text.clear();
        setError(error, FileError::IoError);
        return false;
    }
}

bool readLines(const QString &hostPath, QStringList &lines, FileError *error)
{
    QString text;
    const bool ok = readText(hostPath, text, error);
    lines = splitLines(text);
    return ok;
}

bool writeLines(const QString &hostPath, const QStringList &lines, FileError *error)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += rt::vbCrLf;
    }
    return writeText(hostPath, text, error);
}

bool writeText(const QString &hostPath, const QString &text, FileError *error)
{
    return writeAtomically(hostPath, encode(text), error);
}

namespace {

// The file that a write to `hostPath` replaces: a symbolic link's own target, so that the link
// stays.
QByteArray writeTarget(const QString &hostPath)
{
    QByteArray target = QFile::encodeName(hostPath);
    struct stat link;
    if (::lstat(target.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        const QString resolved = QFileInfo(hostPath).canonicalFilePath();
        if (!resolved.isEmpty())
            target = QFile::encodeName(resolved);
    }
    return target;
}

// Checks the target before anything is written; `old` receives its status when it exists.
FileError checkTarget(const QByteArray &target, struct stat &old, bool &exists)
{
    exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return fromErrno(errno, target);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return FileError::NotAFile;
        FileError why = FileError::ReadOnly;
        return isReadOnly(target, old, why) ? why : FileError::None;
    }
    if (!folderExists(target))
        return FileError::PathNotFound;
    return FileError::None;
}

// When this program started: a temporary file older than that belongs to no save that is still
// going on.
const std::chrono::system_clock::time_point programStart = std::chrono::system_clock::now();

constexpr char tempMark[] = ".~";

// The temporary files that saves of `base` in `folder` left behind when they were cut short
// (a crash, a power cut): hidden full copies that nothing else would ever remove. Since every
// save syncs the folder after its rename before it returns, such a copy is always one whose
// save never returned, so removing it loses nothing the user was told was saved. Those of a
// save still going on in another program are newer than this program and stay.
//
// The folder is read at the first save of the file in this run only: every temporary older
// than the program is gone after it, and a newer one is never removed, so a second look would
// find nothing to do. A show folder can hold the show's tens of thousands of pictures.
void removeStaleTemporaries(const QByteArray &folder, const QByteArray &base)
{
    static std::mutex sweptLock;
    static QSet<QByteArray> swept;
    {
        const std::lock_guard<std::mutex> lock(sweptLock);
        const QByteArray target = folder + base;
        if (swept.contains(target))
            return;
        swept.insert(target);
    }
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return;
    const QByteArray prefix = '.' + base + tempMark;
    const auto start = std::chrono::system_clock::to_time_t(programStart);
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const QByteArray name(entry->d_name);
        if (name.size() == prefix.size())
            continue;
        const QByteArray suffix = name.mid(prefix.size());
        const bool random = std::all_of(suffix.begin(), suffix.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
        });
        struct stat info;
        const QByteArray path = folder + name;
        if (random && ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_mtime < start)
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

// The old copy of a replaced file is freed by the rename that takes its last name: the file
// system then gives back every block of it, about half a millisecond a megabyte, while the
// caller waits. A large file is instead held open across the rename and closed here, on a
// thread of its own, which frees it; the save is over once the new file has the name.
//
// Until a copy is closed its blocks stay taken: a save that finds the disk full frees the
// copies still waiting (freePending) and tries once more, so that saving a large file again
// and again on a disk with room for one more copy of it never fails for want of the blocks of
// the copy it has just replaced.
class OldCopies
{
public:
    // Held below this size, a file would cost more to hand over than to free at once.
    static constexpr off_t HeldFrom = 256 * 1024;

    static OldCopies &instance()
    {
        // Never destroyed: the thread may still be closing a file while the program ends.
        static OldCopies *const copies = [] {
            auto *made = new OldCopies;
            s_made.store(made);
            return made;
        }();
        return *copies;
    }

    // The instance when a save has made it, else null: a program that never replaces a large
    // file starts no thread.
    static OldCopies *existing() { return s_made.load(); }

    // An open descriptor of the file about to be replaced, or -1 when it is freed at once.
    static int hold(const QByteArray &target, const struct stat &old)
    {
        if (old.st_size < HeldFrom)
            return -1;
        return ::open(target.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }

    // Closes a descriptor from hold() on the thread, or here when there is none.
    void release(int fd)
    {
        if (fd < 0)
            return;
        if (!m_running) {
            ::close(fd);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_fds.push_back(fd);
        }
        m_wake.notify_all();
    }

    // Frees every copy not closed yet: those still waiting are closed here, and a batch the
    // thread is closing is waited for. False when there was none, so nothing was freed.
    bool freePending()
    {
        std::vector<int> waiting;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            if (m_fds.empty() && !m_closing)
                return false;
            waiting.swap(m_fds);
            m_wake.wait(lock, [this] { return !m_closing; });
        }
        for (const int fd : waiting)
            ::close(fd);
        return true;
    }

    // Waits until the thread has closed every copy handed to it (none are left while it is
    // paused: those wait).
    void waitUntilFreed()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_wake.wait(lock, [this] { return (m_fds.empty() || m_paused) && !m_closing; });
    }

    void setPaused(bool paused)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_paused = paused;
        }
        m_wake.notify_all();
    }

private:
    OldCopies()
    {
        try {
            std::thread([this] { run(); }).detach();
            m_running = true;
        } catch (const std::system_error &) {
            // No thread to be had: every copy is freed at once, as without one.
        }
    }

    void run()
    {
        std::vector<int> closing;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_closing = false;
                m_wake.notify_all();
                m_wake.wait(lock, [this] { return !m_fds.empty() && !m_paused; });
                closing.swap(m_fds);
                m_closing = true;
            }
            for (const int fd : closing)
                ::close(fd);
            closing.clear();
        }
    }

    std::mutex m_lock;
    // Wakes the thread for new copies, and those waiting in freePending when it is done.
    std::condition_variable m_wake;
    std::vector<int> m_fds;
    bool m_closing = false; // the thread is closing a batch taken from m_fds
    bool m_paused = false;
    bool m_running = false; // set once, before any release

    static inline std::atomic<OldCopies *> s_made{nullptr};
};

detail::SyncProbe syncProbe;
detail::SaveFault saveFault;

// Writes all the bytes to the new file and syncs them: 0, or the error number of the failure.
int writeAndSync(int fd, const QByteArray &bytes)
{
    if (saveFault) {
        if (const int code = saveFault(detail::SaveStep::Data))
            return code;
    }
    if (!writeAll(fd, bytes))
        return errno;
    // The data is on the disk before the name points at it, so a crash leaves the old file or
    // the new one, never a part of either.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    if (syncProbe)
        syncProbe(detail::SaveStep::Data, fd);
    return 0;
}

bool outOfSpace(int code)
{
    return code == ENOSPC || code == EDQUOT;
}

// Makes the rename in `folder` last: until the folder itself is on the disk, a power cut
// within the file system's commit interval (seconds) brings the old file back under the name,
// though the save has returned. 0, or the error number of the failure. A folder that cannot be
// opened for reading (write and search permission only) cannot be synced, nor can any folder
// of a file system that says it cannot (EINVAL, ENOTSUP): there the rename reaches the disk
// with the file system's next commit.
int syncFolder(const QByteArray &folder)
{
    FileDescriptor dir(::open(folder.isEmpty() ? "." : folder.constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return 0;
    int code = saveFault ? saveFault(detail::SaveStep::Folder) : 0;
    if (code == 0 && ::fsync(dir.get()) != 0)
        code = errno;
    if (code == EINVAL || code == ENOTSUP)
        return 0;
    if (code == 0 && syncProbe)
        syncProbe(detail::SaveStep::Folder, dir.get());
    return code;
}

} // namespace

FileError checkWritable(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return FileError::PathNotFound;
    const QByteArray target = writeTarget(hostPath);
    struct stat old;
    bool exists = false;
    const FileError error = checkTarget(target, old, exists);
    if (error != FileError::None || exists)
        return error;
    // Asked with the effective identity and capabilities, as the open that creates the file
    // will be: the superuser passes unless its override of file permissions has been given up.
    if (::faccessat(AT_FDCWD, folderOf(target).constData(), W_OK, AT_EACCESS) != 0)
        return fromErrno(errno, target);
    return FileError::None;
}

bool writeAtomically(const QString &hostPath, const QByteArray &bytes, FileError *error)
{
    if (hostPath.isEmpty()) {
        setError(error, FileError::PathNotFound);
        return false;
    }
    const QByteArray target = writeTarget(hostPath);
    struct stat old;
    bool exists = false;
    if (const FileError refused = checkTarget(target, old, exists); refused != FileError::None) {
        setError(error, refused);
        return false;
    }

    // The temporary file lies beside the target, so the rename cannot cross file systems, and
    // starts with a dot, so the programs' file lists never show it.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    removeStaleTemporaries(folder, base);
    QByteArray temp;
    int tempFd = -1;
    for (int attempt = 0; attempt < 100 && tempFd < 0; ++attempt) {
        temp = folder + '.' + base + tempMark +
               QByteArray::number(QRandomGenerator::system()->generate(), 36);
        // 0666 lets the umask decide, as for any new file; an existing target's mode is copied
        // below.
        tempFd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (tempFd < 0 && errno != EEXIST)
            break;
    }
    FileDescriptor fd(tempFd);
    if (!fd.valid()) {
        setError(error, fromErrno(errno, target));
        return false;
    }

    auto fail = [&](int code) {
        ::unlink(temp.constData());
        setError(error, fromErrno(code, target));
        return false;
    };

    if (exists) {
        ::fchmod(fd.get(), old.st_mode & 07777);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Only the superuser can give the file back to its owner; anyone else writes it
            // as their own, which is what replacing it means anyway.
            [[maybe_unused]] const int ignored = ::fchown(fd.get(), old.st_uid, old.st_gid);
        }
    }
    int code = writeAndSync(fd.get(), bytes);
    if (outOfSpace(code) && OldCopies::instance().freePending()) {
        // The blocks of copies this program replaced a moment ago come back once they are
        // closed: with them freed, the write is tried once more from the start.
        if (::ftruncate(fd.get(), 0) != 0 || ::lseek(fd.get(), 0, SEEK_SET) != 0)
            return fail(errno);
        code = writeAndSync(fd.get(), bytes);
    }
    if (code != 0)
        return fail(code);
    if (!fd.close())
        return fail(errno);
    FileDescriptor oldCopy(exists ? OldCopies::hold(target, old) : -1);
    if (::rename(temp.constData(), target.constData()) != 0)
        return fail(errno);
    OldCopies::instance().release(oldCopy.take());
    // The file holds the new contents from here on; a folder the disk fails to sync is still
    // reported, since a power cut may yet bring the old contents back.
    if (const int folderCode = syncFolder(folder)) {
        setError(error, fromErrno(folderCode, target));
        return false;
    }
    setError(error, FileError::None);
    return true;
}

namespace detail {

void setSyncProbe(SyncProbe probe)
{
    syncProbe = std::move(probe);
}

void setSaveFault(SaveFault fault)
{
    saveFault = std::move(fault);
}

void pauseFreeingOldCopies(bool paused)
{
    OldCopies::instance().setPaused(paused);
}

void waitForOldCopies()
{
    if (OldCopies *const copies = OldCopies::existing())
        copies->waitUntilFreed();
}

} // namespace detail

void reset()
{
    detail::setSyncProbe({});
    detail::setSaveFault({});
    if (OldCopies *const copies = OldCopies::existing()) {
        copies->setPaused(false);
        copies->freePending();
    }
}

} // namespace platform::textfile
