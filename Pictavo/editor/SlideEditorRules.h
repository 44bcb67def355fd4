#pragma once

// The rules of the slide show editor's commands that need no window: how a View List line
// names its file, which lines name movies and GIF files, the names a rename gives, how the
// favourite lists follow a renamed file, and the texts of the source folder report. The
// editor's command files (SlideLoadFrm*.cpp) call these; the tests read them directly.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace SlideEditorRules {

// The caption of lblFilename for a show that has no file yet (compared exactly).
bool isUntitled(const QString &showPath);

// The folder of a path: the path without the text after its last backslash, so it keeps its
// trailing backslash; empty for a path without one.
QString folderOf(const QString &path);

// The show folder: the folder of the show path, empty for an untitled show.
QString showFolder(const QString &showPath);

// A View List line as a path: a line holding a colon is a full path, any other is relative to
// `folder` (which ends in a backslash, or is empty).
QString resolveLine(const QString &line, const QString &folder);

// The popup menus' tests on a line's end, in upper case: ".GIF", and the movie extensions
// (four characters, ".MPEG" five, ".QT" three).
bool namesGif(const QString &text);
bool namesMovie(const QString &text);

// The name a source file gets from the name the user typed: the old name's extension (the
// text after its last dot, in upper case) is appended with its dot unless the typed name
// already ends in that extension, compared without regard to case. A name without a dot keeps
// the typed name.
QString withKeptExtension(const QString &typed, const QString &oldName);

// The name a show file gets: ".pxs" appended unless the typed name's extension is PXS in any
// case.
QString withShowExtension(const QString &typed);

// Whether a typed name holds one of the characters no file name may hold.
bool hasForbiddenCharacter(const QString &name);
// The refusal for such a name.
QString forbiddenCharacterMessage();

// Gives every entry of a favourite list equal to `oldPath` (without regard to case) the new
// path in place; returns how many it changed.
int renameInList(std::array<QString, 20> &list, const QString &oldPath, const QString &newPath);

// The number of entries of a favourite list that are not empty (free entries may lie between
// used ones).
int usedEntries(const std::array<QString, 20> &list);

// The index of the first line equal to `lastShown` without regard to case.
std::optional<int> lineOfLastShown(const QStringList &lines, const QString &lastShown);

// Source Folder Information: the text of its box.
QString sourceFolderReport(const QString &folder, int files, int selected, double totalBytes);

// "###,###": digits grouped by thousands, empty for zero.
QString countText(double value);

} // namespace SlideEditorRules
