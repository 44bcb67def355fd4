#pragma once

// The selection commands of the file dialogs' multi-select file lists: All, None, Invert and
// the drag that selects the entry under a held left button.

#include <QString>

namespace forms {
class FileListBox;
}

namespace FileListSelection {

// A move with the left button held selects the current entry.
void dragSelect(forms::FileListBox &list, int button);
// Selects every entry; an empty list gets `emptyMessage` instead.
void selectAll(forms::FileListBox &list, const QString &emptyMessage);
void selectNone(forms::FileListBox &list);
void invert(forms::FileListBox &list);

} // namespace FileListSelection
