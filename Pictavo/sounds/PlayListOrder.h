#pragma once

// The order commands of the sound editor's play list, on the entries alone (their texts and
// selection marks), so that the window only copies the list out and back. Each command
// refuses with a reason and changes nothing, or rearranges the entries and says so.

#include <QString>

#include <functional>
#include <vector>

namespace PlayListOrder {

struct Entry
{
    QString text;
    bool selected = false;

    bool operator==(const Entry &) const = default;
};
using Entries = std::vector<Entry>;

enum class Outcome {
    Done,
    Empty,        // nothing in the list
    OneEntry,     // a single entry cannot move
    NoneSelected, // nothing to move
    AtEdge,       // the selection already stands at the end it would move to
};

// One place up (or down): each run of adjacent selected entries moves one place and the
// entry beyond it ends on the run's other side. Refused as a whole when the first (last)
// entry is selected, even where other selected entries could move. `current` becomes the last
// entry moved.
Outcome moveUp(Entries &entries, int &current);
Outcome moveDown(Entries &entries, int &current);

// All selected entries to the top (bottom), in their order, the others after (before) them
// in theirs; exactly the moved entries are selected afterwards. A single selected entry that
// already stands there is refused; a run of several standing there moves to where it was.
Outcome moveToTop(Entries &entries);
Outcome moveToBottom(Entries &entries);

// The entries in the opposite order, none selected. Refused for fewer than two.
Outcome reverse(Entries &entries);

// Every order equally likely (a Fisher-Yates shuffle drawing each index from `draw`, a
// uniform number in [0, 1)), none selected afterwards. Two entries always change places,
// so the command is never seen to do nothing; the one moved is unselected, the other keeps
// its mark. Refused for fewer than two.
Outcome randomize(Entries &entries, const std::function<float()> &draw);

} // namespace PlayListOrder
