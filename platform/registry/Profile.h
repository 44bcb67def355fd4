#pragma once

// Profile files (GetPrivateProfileString and its kin) with Windows semantics: section and key
// names without regard to case, the file created on its first write, WIN.INI in the Windows
// folder for the GetProfile/WriteProfile forms. File names are Windows paths; a bare name
// means a file in the Windows folder, as on Windows.
//
// Reading: blanks around names and values are dropped, a value in matching double or single
// quotes loses them, lines that start with a semicolon are comments, lines before the first
// section belong to none. When a section or key appears twice, the first key found wins.
//
// Writing changes only the lines it must: comments, blank lines, unknown lines and the bytes
// of every other line stay as they were. A new section goes at the end of the file, right
// after its last line (no blank line before it, as Windows writes it). The file is rewritten
// through a temporary file that replaces it, so a failed write leaves it whole. While a
// platform::profile::WriteBatch is open, writes are held and each file is rewritten once when
// the batch ends.

#include "WinTypes.h"

#include <QString>
#include <QStringList>

namespace win {

// The value of `key` in `section`, or `defaultValue` (less its trailing blanks) when the file,
// the section or the key is missing; returns the length of the text given.
//
// A null `section` (QString()) lists the section names, a null `key` the key names of
// `section`. `returned` then holds what Windows leaves in the buffer: each name followed by a
// NUL, and one more NUL that ends the list; the result counts all but that last NUL.
DWORD GetPrivateProfileString(const QString &section, const QString &key,
                              const QString &defaultValue, QString &returned,
                              const QString &fileName);

// As above with a buffer of `size` characters: a longer value is cut to size - 1 characters
// (the result is then size - 1 and the last error ERROR_MORE_DATA), a list that does not fit
// with room to spare (a list that fills the buffer exactly counts as too long, as on Windows)
// to size - 2 characters followed by two NULs (the result is then size - 2).
DWORD GetPrivateProfileString(const QString &section, const QString &key,
                              const QString &defaultValue, QString &returned, DWORD size,
                              const QString &fileName);

// The leading whole number of the value (decimal, or hexadecimal after 0x, with an optional
// sign); 0 when the value does not start with one. `defaultValue` when the key is missing or
// empty. A negative number comes back as its 32-bit two's complement, as on Windows.
UINT GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                          const QString &fileName);

// Sets `key` to `value`, creating the file and the section when needed. A null `value`
// (QString()) deletes the key, a null `key` deletes the whole section; an empty value
// (QStringLiteral("")) is stored as an empty value. Non-zero on success; deleting what is not
// there succeeds without creating the file.
//
// The folder must exist. A name or value that cannot be written as one line of the file (a
// line break in it, an equals sign in a key, a closing bracket in a section) is refused with
// ERROR_INVALID_PARAMETER: written as given it would create other keys or sections.
BOOL WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName);

// The same calls on WIN.INI in the Windows folder.
DWORD GetProfileString(const QString &section, const QString &key, const QString &defaultValue,
                       QString &returned);
DWORD GetProfileString(const QString &section, const QString &key, const QString &defaultValue,
                       QString &returned, DWORD size);
UINT GetProfileInt(const QString &section, const QString &key, int defaultValue);
BOOL WriteProfileString(const QString &section, const QString &key, const QString &value);

} // namespace win

namespace platform::profile {

// Puts the module's state back to its start values: a batch still open on this thread is
// dropped unwritten.
void reset();

// The writes of one save, made whole. Each WritePrivateProfileString (and WriteProfileString)
// made on this thread while a batch is open is checked and held in memory; reads on this
// thread see the held values. When the batch ends, each file it touched is rewritten once,
// atomically, with every held change applied in order to the file as it then stands (so a key
// another program wrote meanwhile is kept). An end at any moment (a second signal, a kill, a
// power cut) leaves each file with all of the save's keys or none of them; one file of several
// may be new and the next still old, in the order the batch first wrote to them. A batch
// opened inside another joins it: the outermost one writes.
//
// The one way to use it: open one on the stack around a save that writes several keys in a
// row, and call commit() where the caller reports a failure; the destructor commits otherwise.
class WriteBatch
{
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch &) = delete;
    WriteBatch &operator=(const WriteBatch &) = delete;

    // Writes the files now (the outermost batch only; a joined one returns true) and ends the
    // batch. False when a file could not be written: that file is left as it was, the others
    // are written, and the last error tells why (as WritePrivateProfileString would).
    bool commit();

private:
    quint64 m_generation = 0;
    bool m_outermost = false;
    bool m_done = false;
};

// The host file that a profile file name stands for: a bare name (no folder, no drive) is
// looked up in the Windows folder, anything else is a Windows path. Empty when the path lies
// on no mapped drive.
QString hostPath(const QString &fileName);

// The section names of a file, and the key names of one of its sections, each name once (in
// the spelling of its first appearance), in file order. Empty when the file cannot be read.
QStringList sectionNames(const QString &fileName);
QStringList keyNames(const QString &fileName, const QString &section);

} // namespace platform::profile
