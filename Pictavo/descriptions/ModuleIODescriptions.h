#pragma once

// The folder description file "!Description" and the loaded description list.
//
// Any folder of images can hold a text file "!Description" with one description for each
// image of the folder. The program holds the descriptions of one folder at a time, in the
// loaded description list; every use of descriptions loads a folder's list, works on it and
// saves it again within one command. The file:
//
//     Pictavo Description File
//     ------------------------------
//     <file name of entry 0>
//     <description of entry 0>
//     <file name of entry 1>
//     ...
//
// one value per line, written without quotes or escapes, so it is read back line by line and a
// comma or a double quote in a name or a description stays where it is. A file whose header
// is not on lines of its own is read value by value (every comma and line end ends a value, a
// value in double quotes runs to the next double quote), as files of that other layout were
// always read.

#include <QList>
#include <QString>

#include <array>

namespace ModuleIO {

// The list holds at most this many entries.
inline constexpr int MaxDescriptions = 10'000;

// The loaded description list: entry i of DescTexts describes the file named by entry i of
// DescFileNames (a bare file name, in the letter case it was stored with). The entries in use
// run from index 0 without gaps; the list ends at the first empty name, and every entry behind
// it is empty. The list does not record its folder: whoever saves it names the folder again.
extern std::array<QString, MaxDescriptions> DescFileNames;
extern std::array<QString, MaxDescriptions> DescTexts;

struct DescriptionEntry
{
    QString fileName;
    QString text;
};

// The path of a folder's description file ("C:\Pictures\!Description"). A folder is given with
// or without its trailing backslash; the empty folder is the current folder.
QString descriptionFilePath(const QString &folder);

// Replaces the whole list with the folder's description file. Returns the number of entries
// read: 0 when the folder has none (a hidden or system file counts as none, and so do one that
// cannot be opened and one that ends before its two header lines), -1 when the two header
// lines are wrong (the list then stays empty).
// Blanks around names and descriptions are removed; a pair with an empty name is not kept.
// A name on the last line, without its description line, stays in the list behind the counted
// entries with an empty description.
int LoadDescriptionFile(const QString &folder);

// Writes the list into the folder's description file, replacing it as a whole (never half a
// file), or deletes the file when the list is empty and the file is one of ours (a file of that
// name without the header is left alone). Failures are reported in a message box.
void SaveDescriptionFile(const QString &folder);

// The entries that the last load read past the list's 10,000: they are not lost. A save into
// the same folder writes them after the list, except those whose name the list now holds; the
// next load of any folder replaces them. The description routines look them up, change and
// remove them where the list cannot hold a name.
QList<DescriptionEntry> &heldBackDescriptions();

// Empties the list and forgets the held-back entries.
void resetDescriptions();

} // namespace ModuleIO
