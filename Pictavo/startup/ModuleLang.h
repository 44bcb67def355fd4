#pragma once

// The installed languages and the user's choice among them, kept in LangFile.DAT in the
// program folder. The program records the choice only; nothing reads the language files.
//
// LangFile.DAT: the first line is the selected entry (-1 for the built-in default, 0 for the
// first installed entry, ...); each further line names one installed language as its file
// name (relative to the program folder), a comma, one blank and its display name.

#include <QString>

#include <array>

namespace ModuleLang {

// At most 25 entries are read, one fewer than the arrays hold.
inline constexpr int MaxLanguages = 25;

extern qint16 LanguageCount;    // installed entries, 0 to 25
extern qint16 SelectedLanguage; // the selected entry, -1 for the default
extern std::array<QString, 26> LanguageFiles;
extern std::array<QString, 26> LanguageNames;

// Reads LangFile.DAT; a missing or unreadable file leaves an empty list with the default
// selected, without a message.
void LoadLanguageList();

// Writes the list back, leaving out the entries whose file is no longer in the program folder
// (the first of them is reported). The entries in memory stay as they are.
void SaveLanguageList();

// No entries, the default selected.
void reset();

} // namespace ModuleLang
