#pragma once

// The slide entries of the loaded show as the slide show editor edits them: line i of the
// editor's View List goes with element i of each of the thirteen per-slide attribute arrays
// (ModuleSlides.h). Every insertion, removal and reordering of View List lines goes through
// one of these routines, which move all thirteen arrays the same way in one step, so no command
// can forget one. Entries past the last line hold the new-slide defaults, read from the
// settings at the moment they are written.
//
// Counts and indexes are the View List's; callers keep them within MaxSlides lines.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SlideLoadFrm;

namespace SlideEntries {

// Writes the new-slide defaults into entry k.
void writeDefaults(int k);

// Makes room for `count` new entries at `place` of a show of `lines` lines: the entries from
// `place` on move up by `count`, and the new ones get the defaults.
void insert(int place, int count, int lines);

// Takes the entries of the sorted, distinct `rows` out of a show of `lines` lines: the later
// entries close up, and the entries freed at the end get the defaults.
void remove(const std::vector<int> &rows, int lines);

// Reorders the first order.size() entries: entry j becomes what entry order[j] was. `order`
// must be a permutation of 0 .. order.size() - 1.
void permute(const std::vector<int> &order);

// Every entry 0 to 30,000 gets the defaults, SlideFile and the play list are emptied and the
// play list switched off (Remove All).
void resetToDefaults();

// Every per-slide array and the play list emptied, the play list switched off: strings empty,
// numbers zero (the editor's unload).
void clearAll();

// The show writer reads and rewrites the editor's View List and sets its file name label
// through these; the editor connects them while it is loaded.
void connectEditor(SlideLoadFrm &editor);
void disconnectEditor();

// The first `count` values of a show file, read by the file's comma- and quote-aware value
// reader; nullopt when the file cannot be opened. Fewer values when the file ends first.
std::optional<QStringList> leadingValues(const QString &path, int count);

} // namespace SlideEntries
