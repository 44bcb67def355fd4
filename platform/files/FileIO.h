#pragma once

// The runtime's sequential files: Open ... For Input with Line Input, Input # and EOF, and
// Open ... For Output / Append with Print # and Write #. Paths are Windows paths.
//
// An input file is read whole when it is opened and decoded by the text file rule
// (platform/files/TextFile.h). An output file collects its text and writes it when it is closed,
// through the atomic replace: a failure part-way (a full disk) never leaves half a file, and
// the old file stays whole. Append mode adds to the file as it is at that moment and rewrites
// it the same way, so the encoding rule holds for the whole file.
//
// Failures are results, never exceptions: a call returns false and error() holds the
// runtime's error number (File not found 53, Path not found 76, Permission denied 70,
// Path/File access error 75 for a read-only file or a folder, Disk full 61, Disk not ready 71
// for a removable drive without its disk, Bad file name 52, Input past end of file 62, Type
// mismatch 13 and Overflow 6 for numbers).

#include "TextFile.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>

namespace rt {

class InputFile
{
public:
    // Opens the file and reads it whole. Any earlier file of this object is closed first.
    bool open(const QString &windowsPath);
    // Reads from text that is already in memory, as if it were a file's contents.
    void openText(const QString &text);
    void close();
    bool isOpen() const { return m_open; }

    // Line Input #: the characters up to the next line end (CR LF, LF or CR), without it.
    bool lineInput(QString &line);

    // Input #: one field. Blanks before it are skipped. A field that begins with a double
    // quote is the text up to the next double quote (commas and line breaks included, nothing
    // escaped); a comma or line end right after the closing quote belongs to it, anything else
    // there starts the next field. Any other field runs to the next comma or line end, with the
    // blanks around it removed. An empty line is an empty field. The marks the runtime writes
    // for other types read as text: #TRUE# as "True", #FALSE# as "False", #NULL# as "".
    bool input(QString &field);
    // A field read as a number: empty is 0, #TRUE# is -1, #FALSE# is 0; a number with a point
    // as its decimal sign, in any notation Val knows, rounded half to even for the integers.
    // Other text is a type mismatch (13), a number beyond the type an overflow (6); the value
    // is then left as it was, and the field is used up.
    bool input(qint16 &value);
    bool input(qint32 &value);
    bool input(double &value);

    // EOF(): true when everything has been read (and when nothing is open).
    bool eof() const;

    // The runtime error number of the last call that failed; 0 after one that succeeded.
    int error() const { return m_error; }

private:
    bool readField(QString &field, bool &quoted);
    template <typename Integer> bool inputInteger(Integer &value);

    QString m_text;
    qsizetype m_pos = 0;
    bool m_open = false;
    int m_error = 0;
};

// One value of Write #: a text goes out in double quotes (exactly as held, nothing escaped), a
// number plain (integers in decimal, fractions with a point and without a leading zero, as
// Str writes them), a flag as #TRUE# or #FALSE#, a date as #yyyy-mm-dd hh:mm:ss#.
class WriteField
{
public:
    WriteField(const QString &text);
    WriteField(const char *text);
    WriteField(int number);
    WriteField(unsigned int number);
    WriteField(long number);
    WriteField(qint64 number);
    WriteField(double number);
    WriteField(bool flag);
    WriteField(const QDateTime &date);

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

enum class OutputMode {
    Output, // replaces the file
    Append, // adds to the end of the file, creating it when missing
};

class OutputFile
{
public:
    OutputFile() = default;
    // What was not written by close() is dropped: the file on disk stays as it was.
    ~OutputFile() = default;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Checks that the file can be written (the folder exists, the file is not read-only,
    // the drive holds a disk); nothing on disk changes until close(). Any earlier file of this
    // object is dropped first.
    bool open(const QString &windowsPath, OutputMode mode = OutputMode::Output);
    bool isOpen() const { return m_open; }

    // Print # text; : the text with no line end.
    bool print(const QString &text);
    // Print # text : the text and CR LF.
    bool printLine(const QString &text = {});
    // Write # a, b, c : the fields separated by commas, then CR LF.
    bool write(std::initializer_list<WriteField> fields);
    // Write # lines of one field each, a text or a number: what the show files are made of,
    // written without the field list's copies (a show of thousands of slides has hundreds of
    // thousands). `quote` stands in for a double quote inside a text.
    template <typename... Values> bool writeLines(char16_t quote, const Values &...values)
    {
        if (!ensureOpen())
            return false;
        m_text.appendLines(quote, values...);
        return true;
    }

    // Writes the file (Output: replaces it; Append: the file as it is now plus the new text)
    // and closes. False, with error(), when the file could not be written: it is then as it
    // was before open().
    bool close();

    int error() const { return m_error; }

private:
    bool ensureOpen()
    {
        if (!m_open)
            return notOpen();
        m_error = 0;
        return true;
    }
    bool notOpen();

    QString m_hostPath;
    OutputMode m_mode = OutputMode::Output;
    platform::textfile::Encoder m_text;
    bool m_open = false;
    int m_error = 0;
};

// Whole files of bytes (the web album's thumbnails and copies).
// Replaces the file named by a Windows path with `bytes` through the atomic replace, so a
// failure leaves the old file whole: 0, or the runtime's error number as for OutputFile.
int writeWholeFile(const QString &windowsPath, const QByteArray &bytes);
// The same in two halves, so that many files can be written at once: resolveWholeFile names
// the file on the calling thread (the drive map belongs to it) and checks that it can be
// written; writeResolvedFile then writes the bytes from any thread.
int resolveWholeFile(const QString &windowsPath, QString &hostPath);
int writeResolvedFile(const QString &hostPath, const QByteArray &bytes);

} // namespace rt
