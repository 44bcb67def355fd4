#pragma once

// Which slides of the editor's View List name a file that is gone. A line with a colon is a
// full path; any other line is relative to the folder of the last show read or written.
//
// A file counts as present when it exists as a file, hidden and system files included (they
// are still shown). It counts as missing only when the system says that the file or its folder
// is not there (a folder of that name is no slide either). Any other failure of the test (a
// drive with no disk, an unreachable share, a permission refused) says nothing about the file,
// so such a slide is "unknown": it is neither selected nor removed.

#include <QString>

#include <vector>

class QListWidget;

namespace SlideMissing {

enum class State { Present, Missing, Unknown };

// The state of the file of one View List line, relative lines taken from `showFolder`.
State stateOf(const QString &line, const QString &showFolder);

struct Result
{
    std::vector<int> missing; // rows, in order
    int unknown = 0;
};

// Deselects every line, then selects the lines whose files are missing, and says which.
Result selectMissing(QListWidget &list, const QString &lastSlideShow);

// The report of a check that found nothing missing, with a note of the slides that could not
// be checked.
QString noneFoundText(int unknown);
// The note on slides that could not be checked; empty when none.
QString unknownNote(int unknown);
// The question before missing slides are removed.
QString removeQuestion(int missing, int unknown);

} // namespace SlideMissing
