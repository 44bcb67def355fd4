#pragma once

// Four small file services that many windows share: deleting a file the way the user's
// settings ask and then forgetting what the program keeps about it, the undo copy of the
// current image, the target of a shortcut file dropped on a window, and whether a GIF file is
// to be played as an animation. None of them shows a message.

#include "RuntimeError.h"

#include <QString>

namespace ModuleIO {

// Deletes one file: through the shell (to the recycle bin while UseRecycleBin is on; with the
// shell's own question when `shellConfirmation` is set) when either is asked for and the
// system is not Windows NT before 4.0, otherwise directly, for good and without a question.
// Once the file is really gone, its description is removed from its folder's description file
// and the first FavoriteFiles entry equal to the path (in upper case) is emptied, with the
// Favorites menu rebuilt and saved. A path that
// no search finds, or that holds wildcards (it names no single file), is left alone. The
// shell's result goes to ApiResult.
void DeleteFileOrRecycle(const QString &path, bool shellConfirmation);

// The undo copy "~undo.tmp" in the temporary folder.
QString undoCopyPath();

// Copies CurrentImageFile to the undo copy, replacing the one before, so that the image edit
// that follows can be undone. The copy is always writable, whatever the image's attributes,
// so that the next edit can replace it. A failure is passed over silently.
void SaveUndoCopy();

// The target path of a shortcut file, through the class cPTShellLink; empty for a shortcut to
// something that is not a file (My Computer). A file that is not a readable shortcut has no
// target text to cut: that is reported in `error` as runtime error 5 (invalid procedure call or
// argument), as the drop handlers that call this expect, and so is a class that cannot be
// created, as error 429; the result is then empty.
QString GetShortcutTarget(const QString &path, rt::Error *error = nullptr);

// True when the file is to be played as an animated GIF: its name ends in ".GIF" (in any
// case), AnimateGIF89 is on and the file begins with "GIF89a" (in any case).
bool IsAnimatedGif(const QString &path);

} // namespace ModuleIO
