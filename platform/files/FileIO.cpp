/*
 * Reads and writes text files in the manner of the runtime's sequential file statements, turning
 * failures into runtime error numbers. A name first goes through resolve, which gives a host path
 * or an error. Input is then held whole in memory, and the reading methods move one position,
 * m_pos, through it, so line and field reads can be mixed. Output gathers in m_text from open
 * until close, which does the writing. The functions for whole files of bytes share the name check
 * and error mapping but keep no state between calls.
 */
#include "Runtime.h"

#include "Drives.h"
#include "RuntimeText.h"
#include "TextFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

using platform::textfile::FileError;

int errorNumber(FileError error)
{
    switch (error) {
    case FileError::None:
        return 0;
    case FileError::FileNotFound:
        return errFileNotFound;
    case FileError::PathNotFound:
        return errPathNotFound;
    case FileError::AccessDenied:
        return errPermissionDenied;
    case FileError::ReadOnly:
    case FileError::NotAFile:
        return errPathFileAccess;
    case FileError::DiskFull:
        return errDiskFull;
    case FileError::IoError:
        return errDeviceIoError;
    }
    return errDeviceIoError;
}

// The host path of a file the program names, or the runtime error that the name gives.
int resolve(const QString &windowsPath, QString &hostPath)
{
    // Cleared first, so that each error return below leaves the caller an empty path rather than
    // an old one.
    hostPath.clear();
    static const QString forbidden = QStringLiteral("*?\"<>|");
    // The colon and the slashes are missing from the refused set because a full path contains
    // them.
    if (windowsPath.trimmed().isEmpty() ||
        std::any_of(windowsPath.begin(), windowsPath.end(),
                    [](QChar ch) { return forbidden.contains(ch) || ch.unicode() < 32; }))
        return errBadFileNameOrNumber;
    const platform::ResolvedPath resolved = platform::resolvePath(windowsPath);
    if (resolved.error == win::ERROR_NOT_READY)
        return errDiskNotReady;
    if (resolved.error != win::ERROR_SUCCESS || resolved.hostPath.isEmpty())
        return errPathNotFound;
    // A resolved path that still ends in a backslash names a folder or a drive root, not a file.
    if (resolved.windowsPath.endsWith(u'\\'))
        return errPathFileAccess;
    // The host's pseudo file systems are no part of any drive the programs see.
    if (platform::isPseudoFileSystemPath(resolved.hostPath))
        return errFileNotFound;
    hostPath = resolved.hostPath;
    return 0;
}

// Line ends do not count as blanks: readField skips blanks, and must not run past an empty field
// into the next line.
bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

bool isLineEnd(QChar ch)
{
    return ch == u'\r' || ch == u'\n';
}

// The position after the line end at `pos` (CR LF counts as one).
qsizetype skipLineEnd(const QString &text, qsizetype pos)
{
    // In "a\r\nb" position 1 gives 3; in "a\nb" it gives 2. The caller must pass the index of a
    // line end inside the text.
    if (text.at(pos) == u'\r' && pos + 1 < text.size() && text.at(pos + 1) == u'\n')
        return pos + 2;
    return pos + 1;
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// ---- input ------------------------------------------------------------------------------

bool InputFile::open(const QString &windowsPath)
{
    close();
    QString host;
    m_error = resolve(windowsPath, host);
    if (m_error)
        return false;
    FileError error = FileError::None;
    if (!platform::textfile::readText(host, m_text, &error)) {
        m_error = errorNumber(error);
        return false;
    }
    m_open = true;
    return true;
}

void InputFile::openText(const QString &text)
{
    m_text = text;
    m_pos = 0;
    m_open = true;
    m_error = 0;
}

// m_error stays as it is, so the number of a failed call can still be read after closing.
void InputFile::close()
{
    m_text.clear();
    m_pos = 0;
    m_open = false;
}

bool InputFile::eof() const
{
    return !m_open || m_pos >= m_text.size();
}

bool InputFile::lineInput(QString &line)
{
    if (!m_open) {
        m_error = errBadFileNameOrNumber;
        return false;
    }
    if (m_pos >= m_text.size()) {
        m_error = errInputPastEndOfFile;
        return false;
    }
    qsizetype end = m_pos;
    while (end < m_text.size() && !isLineEnd(m_text.at(end)))
        ++end;
    line = m_text.mid(m_pos, end - m_pos);
    // "a\r\n\r\nb" gives "a", "" and "b". A line end that closes the text gives no extra empty
    // line, because m_pos then equals the size.
    m_pos = end < m_text.size() ? skipLineEnd(m_text, end) : end;
    m_error = 0;
    return true;
}

// Splits off one raw field and moves m_pos past its separator; marks and numbers are left to the
// callers, who need `quoted` to tell the text "#TRUE#" from the mark. In `5, 6` the first call
// gives 5 and leaves m_pos at 2; the second skips the blank and gives 6.
bool InputFile::readField(QString &field, bool &quoted)
{
    if (!m_open) {
        m_error = errBadFileNameOrNumber;
        return false;
    }
    const qsizetype size = m_text.size();
    if (m_pos >= size) {
        m_error = errInputPastEndOfFile;
        return false;
    }
    while (m_pos < size && isBlank(m_text.at(m_pos)))
        ++m_pos;
    quoted = m_pos < size && m_text.at(m_pos) == u'"';
    if (quoted) {
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        const qsizetype end = close < 0 ? size : close;
        field = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? size : close + 1;
        // The look-ahead has its own index: when neither a comma nor a line end follows, m_pos
        // stays right after the quote, so `"a" b` gives a, then b.
        qsizetype look = m_pos;
        while (look < size && isBlank(m_text.at(look)))
            ++look;
        if (look >= size)
            m_pos = size;
        else if (m_text.at(look) == u',')
            m_pos = look + 1;
        else if (isLineEnd(m_text.at(look)))
            m_pos = skipLineEnd(m_text, look);
    } else {
        // In `1,,2` the second call stops at once on the comma and succeeds with an empty field. A
        // comma that ends the text is followed by no further field.
        qsizetype end = m_pos;
        while (end < size && m_text.at(end) != u',' && !isLineEnd(m_text.at(end)))
            ++end;
        field = trimBlanks(m_text.mid(m_pos, end - m_pos));
        if (end >= size)
            m_pos = size;
        else if (m_text.at(end) == u',')
            m_pos = end + 1;
        else
            m_pos = skipLineEnd(m_text, end);
    }
    m_error = 0;
    return true;
}

bool InputFile::input(QString &field)
{
    QString raw;
    bool quoted = false;
    if (!readField(raw, quoted))
        return false;
    // The size test keeps a single # from serving as both ends. Text between the signs that is
    // neither a known word nor a date is returned unchanged, # signs included.
    if (!quoted && raw.size() >= 2 && raw.startsWith(u'#') && raw.endsWith(u'#')) {
        const QString mark = raw.mid(1, raw.size() - 2).toUpper();
        if (mark == u"TRUE")
            raw = QStringLiteral("True");
        else if (mark == u"FALSE")
            raw = QStringLiteral("False");
        else if (mark == u"NULL")
            raw.clear();
        else if (const std::optional<QDateTime> date = CDate(mark))
            raw = Format(*date);
    }
    field = raw;
    return true;
}

namespace {

// A field as a number, or the runtime error it gives.
int fieldNumber(const QString &raw, bool quoted, double &number)
{
    const QString upper = raw.toUpper();
    // Empty text counts as 0 even when quoted, while the marks count only unquoted.
    if (raw.isEmpty() || (!quoted && upper == u"#FALSE#")) {
        number = 0;
        return 0;
    }
    if (!quoted && upper == u"#TRUE#") {
        number = -1;
        return 0;
    }
    const std::optional<double> value = platform::runtime::parseNumber(raw, u'.', QString());
    if (!value)
        return errTypeMismatch;
    if (!std::isfinite(*value))
        return errOverflow;
    number = *value;
    return 0;
}

} // namespace

template <typename Integer> bool InputFile::inputInteger(Integer &value)
{
    // This calls the double overload, so both integer types share its parsing and errors.
    // nearbyint follows the current rounding mode, by default half to even: 2.5 becomes 2 and 3.5
    // becomes 4.
    double number = 0;
    if (!input(number))
        return false;
    const double whole = std::nearbyint(number);
    // Tested after rounding but before the cast, which is undefined for a double outside the type.
    // For qint16, 32767.4 passes as 32767, while 32767.5 rounds to 32768 and overflows.
    if (!(whole >= double(std::numeric_limits<Integer>::min()) &&
          whole <= double(std::numeric_limits<Integer>::max()))) {
        m_error = errOverflow;
        return false;
    }
    value = Integer(whole);
    return true;
}

bool InputFile::input(qint16 &value)
{
    return inputInteger(value);
}

bool InputFile::input(qint32 &value)
{
    return inputInteger(value);
}

bool InputFile::input(double &value)
{
    QString raw;
    bool quoted = false;
    if (!readField(raw, quoted))
        return false;
    double number = 0;
    m_error = fieldNumber(raw, quoted, number);
    if (m_error)
        return false;
    value = number;
    return true;
}

// ---- output -----------------------------------------------------------------------------

WriteField::WriteField(const QString &text) : m_text(u'"' + text + u'"') {}

// Without this overload a string literal would pick the bool constructor, since the built-in
// conversion from pointer to bool ranks above the one to QString.
WriteField::WriteField(const char *text) : WriteField(QString::fromUtf8(text)) {}

WriteField::WriteField(int number) : m_text(QString::number(number)) {}

WriteField::WriteField(unsigned int number) : m_text(QString::number(number)) {}

// long and qint64 are distinct types even where both have 64 bits; without this overload a long
// would be ambiguous.
WriteField::WriteField(long number) : m_text(QString::number(number)) {}

WriteField::WriteField(qint64 number) : m_text(QString::number(number)) {}

WriteField::WriteField(double number) : m_text(Str(number).trimmed()) {}

WriteField::WriteField(bool flag)
    : m_text(flag ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"))
{}

WriteField::WriteField(const QDateTime &date)
{
    // A zero part is left out: 3 February 2001 at midnight gives #2001-02-03#, and the zero date
    // at 04:05:06 gives #04:05:06#. When both are zero the time is still written, as #00:00:00#.
    const bool noDate = date.date() == zeroDate();
    const bool noTime = date.time() == QTime(0, 0);
    QString text;
    if (!noDate)
        text = date.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (!noTime || noDate) {
        if (!text.isEmpty())
            text += u' ';
        text += date.time().toString(QStringLiteral("HH:mm:ss"));
    }
    m_text = u'#' + text + u'#';
}

bool OutputFile::open(const QString &windowsPath, OutputMode mode)
{
    m_open = false;
    m_text.clear();
    m_mode = mode;
    m_error = resolve(windowsPath, m_hostPath);
    if (m_error)
        return false;
    m_error = errorNumber(platform::textfile::checkWritable(m_hostPath));
    if (m_error)
        return false;
    m_open = true;
    return true;
}

bool OutputFile::notOpen()
{
    m_error = errBadFileNameOrNumber;
    return false;
}

bool OutputFile::print(const QString &text)
{
    if (!ensureOpen())
        return false;
    m_text.append(text);
    return true;
}

bool OutputFile::printLine(const QString &text)
{
    if (!ensureOpen())
        return false;
    m_text.append(text);
    m_text.appendAscii("\r\n", 2);
    return true;
}

bool OutputFile::write(std::initializer_list<WriteField> fields)
{
    if (!ensureOpen())
        return false;
    bool first = true;
    for (const WriteField &field : fields) {
        if (!first)
            m_text.appendAscii(',');
        m_text.append(field.text());
        first = false;
    }
    m_text.appendAscii("\r\n", 2);
    return true;
}

bool OutputFile::close()
{
    if (!ensureOpen())
        return false;
    // Marked closed before the work starts, so a failed close cannot be repeated: a second call
    // gives errBadFileNameOrNumber.
    m_open = false;
    FileError error = FileError::None;
    if (m_mode == OutputMode::Append && QFileInfo::exists(m_hostPath)) {
        QString existing;
        if (!platform::textfile::readText(m_hostPath, existing, &error)) {
            m_text.clear();
            m_error = errorNumber(error);
            return false;
        }
        // The encoding is chosen for the whole file, the old text and the new together.
        platform::textfile::Encoder whole;
        // Nothing is put between the two texts here: if the file lacks a final line end, the new
        // text continues its last line.
        whole.append(existing);
        whole.append(m_text.text());
        m_text = std::move(whole);
    }
    if (!platform::textfile::writeAtomically(m_hostPath, m_text.take(), &error)) {
        m_error = errorNumber(error);
        return false;
    }
    m_error = 0;
    return true;
}

// Whole files of bytes (the web album's thumbnails and copies).
int resolveWholeFile(const QString &windowsPath, QString &hostPath)
{
    // hostPath is empty when the name fails but stays filled when only the write check fails, so
    // callers must test the returned number.
    if (const int error = resolve(windowsPath, hostPath))
        return error;
    return errorNumber(platform::textfile::checkWritable(hostPath));
}

int writeResolvedFile(const QString &hostPath, const QByteArray &bytes)
{
    // The path is neither resolved nor checked again here; that is the work of resolveWholeFile,
    // which must have returned 0 first.
    FileError error = FileError::None;
    return platform::textfile::writeAtomically(hostPath, bytes, &error) ? 0 : errorNumber(error);
}

int writeWholeFile(const QString &windowsPath, const QByteArray &bytes)
{
    QString hostPath;
    if (const int error = resolveWholeFile(windowsPath, hostPath))
        return error;
    return writeResolvedFile(hostPath, bytes);
}

} // namespace rt
