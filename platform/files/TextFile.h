#pragma once

// Text files of the suite: settings files, slide show files, description files, lists.
//
// They are written in Windows-1252 when every character fits it, and in UTF-8 otherwise (a
// Linux file name can hold any character, and none may be lost). They are read as UTF-8 when
// the bytes are valid UTF-8, and as Windows-1252 otherwise, so files from the Windows suite
// load unchanged. Lines end in CR LF; reading also accepts a bare LF (and a bare CR, which the
// runtime's line reader has always taken as a line end).
//
// Paths here are host paths; the programs convert their Windows paths with platform::toHost.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <charconv>
#include <concepts>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace platform::textfile {

// Why a file could not be read or written. The runtime and the Windows calls turn these into
// their own error numbers.
enum class FileError {
    None,
    FileNotFound, // the file does not exist (its folder does)
    PathNotFound, // a folder on the way does not exist, or the name is unusable
    AccessDenied, // no permission, or a read-only file system
    ReadOnly,     // the file itself is read-only, so it is not replaced
    NotAFile,     // the path names a folder, a device or a pipe
    DiskFull,     // no space left (or the file size limit was reached)
    IoError,      // any other failure of the device
};

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

namespace detail {
// Copies `size` UTF-16 units into as many bytes, each cut to its low byte; true when every unit
// was below 0x80, so that the bytes are right. Any unit equal to `mark` sets `marked`.
bool narrow(const char16_t *in, qsizetype size, char *out, char16_t mark, bool &marked);
} // namespace detail

// One line of a run of Write # lines: a text, written in double quotes, or a number.
class LineValue
{
public:
    LineValue(const QString &text) : m_text(&text) {}
    LineValue(qint64 number) : m_number(number) {}

    const QString *text() const { return m_text; }
    qint64 number() const { return m_number; }

private:
    const QString *m_text = nullptr;
    qint64 m_number = 0;
};

// Builds the bytes of a file piece by piece: the same bytes as encode() of all the pieces joined,
// made as they come, so that a file of megabytes is neither held twice nor copied each time it
// grows.
class Encoder
{
public:
    void append(QStringView text);
    // Characters below 0x80 only (numbers, quotes, line ends).
    void appendAscii(const char *text, qsizetype size)
    {
        if (m_wide) {
            appendWide(text, size);
            return;
        }
        char *out = room(size);
        for (qsizetype i = 0; i < size; ++i)
            out[i] = text[i];
        m_size += size;
    }
    void appendAscii(char ch) { appendAscii(&ch, 1); }
    // A number in decimal digits, with its sign.
    void appendDecimal(qint64 number);
    // Each value on a line of its own, ended by CR LF: a text (QString) in double quotes, with
    // `quote` in place of any double quote it holds (one inside would end it early), or a whole
    // number. A show file is hundreds of thousands of such lines, nearly all numbers and ASCII
    // texts: those are written here inline, after one check for room; a run that holds
    // anything else is written again the general way.
    template <typename... Values> void appendLines(char16_t quote, const Values &...values)
    {
        if (!m_wide) {
            char *out = room((roomFor(values) + ...));
            // The bytes past m_size count only once m_size moves over them.
            if ((putLine(out, values) && ...)) {
                m_size = out - m_data;
                return;
            }
        }
        appendLinesOneByOne({LineValue(values)...}, quote);
    }

    bool isEmpty() const { return m_wide ? m_text.isEmpty() : m_size == 0; }
    // The text appended so far.
    QString text() const;
    // The bytes by the rule of encode(); the encoder is then empty.
    QByteArray take();
    void clear();

private:
    // Inlined always: a call for each of a slide's fourteen lines would cost more than the
    // line itself.
    Q_ALWAYS_INLINE static qsizetype roomFor(const QString &text) { return text.size() + 4; }
    template <std::integral Number> Q_ALWAYS_INLINE static constexpr qsizetype roomFor(Number)
    {
        return 22; // "-9223372036854775808" and CR LF
    }
    // One line at `out`, which moves past it; false when the text is not plain ASCII or holds
    // a double quote.
    Q_ALWAYS_INLINE static bool putLine(char *&out, const QString &text)
    {
        const qsizetype size = text.size();
        if (size == 0) {
            std::memcpy(out, "\"\"\r\n", 4);
            out += 4;
            return true;
        }
        out[0] = '"';
        bool quoted = false;
        const bool ascii = detail::narrow(reinterpret_cast<const char16_t *>(text.constData()),
                                          size, out + 1, u'"', quoted);
        std::memcpy(out + size + 1, "\"\r\n", 3);
        out += size + 4;
        return ascii && !quoted;
    }
    template <std::integral Number> Q_ALWAYS_INLINE static bool putLine(char *&out, Number value)
    {
        const qint64 number = value;
        if (quint64(number) < 10) {
            // Four bytes in one store; the fourth lies in the room and is written over next.
            const char line[4] = {char('0' + number), '\r', '\n', 0};
            std::memcpy(out, line, 4);
            out += 3;
            return true;
        }
        out = std::to_chars(out, out + 20, number).ptr;
        std::memcpy(out, "\r\n", 2);
        out += 2;
        return true;
    }
    // The lines of appendLines one at a time, for a run with a text beyond ASCII or with a
    // double quote.
    void appendLinesOneByOne(std::initializer_list<LineValue> values, char16_t quote);

    // Room for `size` more bytes: where they go.
    char *room(qsizetype size)
    {
        if (m_size + size > m_bytes.size())
            grow(size);
        return m_data + m_size;
    }
    void grow(qsizetype size);
    // From the first character that Windows-1252 lacks on, the text is kept as it is and
    // written in UTF-8 at the end.
    void becomeWide();
    void appendWide(const char *text, qsizetype size);

    QByteArray m_bytes; // Windows-1252 while m_wide is false; m_size of them are used
    char *m_data = nullptr;
    qsizetype m_size = 0;
    bool m_plainAscii = true;
    bool m_wide = false;
    QString m_text; // everything appended, once m_wide
};

// Splits decoded text into lines at CR LF, LF or CR. A final line break ends the last line
// instead of starting an empty one.
QStringList splitLines(const QString &text);

// Reads a whole file; false when it cannot be opened or read (the text or lines are then
// empty). Only ordinary files are read: a folder, a device or a pipe is refused, so that a
// path that names one can neither hang the program nor fill its memory.
bool readLines(const QString &hostPath, QStringList &lines, FileError *error = nullptr);
bool readText(const QString &hostPath, QString &text, FileError *error = nullptr);

// Writes the lines, each followed by CR LF, through writeAtomically.
bool writeLines(const QString &hostPath, const QStringList &lines, FileError *error = nullptr);

// Writes the text as it stands (encoded by the rule above) through writeAtomically.
bool writeText(const QString &hostPath, const QString &text, FileError *error = nullptr);

// The one way a file is rewritten: the bytes go to a hidden temporary file beside the target,
// which is synced, renamed over the target, and the folder synced, so a full disk or a crash
// never leaves half a file behind, and a save that returned true survives a power cut. The
// target keeps its permissions (and its owner, where that can be kept); a symbolic link keeps
// pointing at the file it names, which gets the new contents. A read-only target is not
// replaced (FileError::ReadOnly). False when nothing was replaced, the old file then whole; or,
// rarely, when the disk failed to sync the folder after the rename (FileError::IoError): the
// file then holds the new contents, which a power cut may yet undo.
bool writeAtomically(const QString &hostPath, const QByteArray &bytes, FileError *error = nullptr);

// Puts the test seams below back to their start values (none set, old copies freed).
void reset();

namespace detail {
// The steps of a save that reach the disk, in their order: the new file's data, written and
// synced before the rename; the folder, synced after it.
enum class SaveStep { Data, Folder };
// Told of each sync of writeAtomically as it returns, with the descriptor synced (the new file,
// the folder); for tests, which cannot cut the power.
using SyncProbe = std::function<void(SaveStep step, int fd)>;
void setSyncProbe(SyncProbe probe);
// Asked before each attempt at a step: an error number the step then fails with (ENOSPC for a
// full disk, EIO for a failing one), or 0 to go on.
using SaveFault = std::function<int(SaveStep step)>;
void setSaveFault(SaveFault fault);
// While paused, the old copies of replaced large files are held and not freed, as when the
// thread that frees them has not come to them yet.
void pauseFreeingOldCopies(bool paused);
// Waits until the thread has freed the old copies handed to it; for benchmarks, which time a
// save apart from the work it leaves to that thread, and count both.
void waitForOldCopies();
} // namespace detail

// Whether writeAtomically could create or replace the file now: FileError::None, or the reason
// it could not (ReadOnly, NotAFile, PathNotFound for a missing folder, AccessDenied for a
// folder in which the user may not create files). A full disk shows only when writing.
FileError checkWritable(const QString &hostPath);

} // namespace platform::textfile
