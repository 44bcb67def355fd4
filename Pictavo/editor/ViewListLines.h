#pragma once

// The lines of the slide show editor's View List, one picture path each. A line keeps its path
// as a string of its own beside the item's display value (the two share one buffer), so that a
// save of tens of thousands of slides reads every path by reference, not through a QVariant
// copy each. A line that came into the list some other way (a plain QListWidgetItem) is read
// through its display value.

#include <QString>
#include <QStringList>

class QListWidget;

namespace ViewListLines {

// Inserts a line for each of `paths` before line `place`; -1, or a place past the end,
// appends.
void insert(QListWidget &list, const QStringList &paths, int place = -1);

// Replaces every line of the list by `paths`.
void replaceAll(QListWidget &list, const QStringList &paths);

// The path of line `i`: the line's own string, or `scratch` holding its text (empty for a line
// that is not there).
const QString &path(const QListWidget &list, int i, QString &scratch);

} // namespace ViewListLines
