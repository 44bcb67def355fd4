/*
 * Rearranges a list of entries in place, carrying each selection mark along with its text. The
 * four moving commands first ask refusal, which looks for an empty list, a single entry and a
 * missing selection in that order, and then test the edge themselves. reverse and randomize work
 * without a selection, so they make only the first two tests. Each test comes before the first
 * change, which keeps a refused list as it was.
 */
#include "PlayListOrder.h"

#include <algorithm>

namespace PlayListOrder {

namespace {

Outcome refusal(const Entries &entries)
{
    if (entries.empty())
        return Outcome::Empty;
    if (entries.size() == 1)
        return Outcome::OneEntry;
    if (std::none_of(entries.begin(), entries.end(), [](const Entry &e) { return e.selected; }))
        return Outcome::NoneSelected;
    return Outcome::Done;
}

// All selected first (or last), each group in its previous order; exactly the moved ones
// selected.
void gather(Entries &entries, bool toTop)
{
    // Both groups are copied out first, because entries is their source and is then cleared and
    // refilled.
    Entries moved;
    Entries others;
    for (const Entry &entry : entries)
        (entry.selected ? moved : others).push_back(entry);
    entries.clear();
    const Entries &first = toTop ? moved : others;
    const Entries &second = toTop ? others : moved;
    entries.insert(entries.end(), first.begin(), first.end());
    entries.insert(entries.end(), second.begin(), second.end());
}

} // namespace

Outcome moveUp(Entries &entries, int &current)
{
    const Outcome refused = refusal(entries);
    if (refused != Outcome::Done)
        return refused;
    if (entries.front().selected)
        return Outcome::AtEdge;
    // Going upwards keeps a run together: A, B*, C*, D becomes B*, A, C*, D and then B*, C*, A, D,
    // with current ending at 1. The edge test guarantees that the entry swapped with is always an
    // unselected one.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].selected) {
            std::swap(entries[i - 1], entries[i]);
            current = int(i - 1);
        }
    }
    return Outcome::Done;
}

Outcome moveDown(Entries &entries, int &current)
{
    const Outcome refused = refusal(entries);
    if (refused != Outcome::Done)
        return refused;
    if (entries.back().selected)
        return Outcome::AtEdge;
    // The mirror of moveUp has to go downwards for the same reason. The test lowers i before the
    // body, so i starts at the last but one entry and the unsigned index stops after 0 without
    // wrapping.
    for (size_t i = entries.size() - 1; i-- > 0;) {
        if (entries[i].selected) {
            std::swap(entries[i], entries[i + 1]);
            current = int(i + 1);
        }
    }
    return Outcome::Done;
}

Outcome moveToTop(Entries &entries)
{
    const Outcome refused = refusal(entries);
    if (refused != Outcome::Done)
        return refused;
    const auto selected =
        std::count_if(entries.begin(), entries.end(), [](const Entry &e) { return e.selected; });
    if (selected == 1 && entries.front().selected)
        return Outcome::AtEdge;
    gather(entries, true);
    return Outcome::Done;
}

Outcome moveToBottom(Entries &entries)
{
    const Outcome refused = refusal(entries);
    if (refused != Outcome::Done)
        return refused;
    const auto selected =
        std::count_if(entries.begin(), entries.end(), [](const Entry &e) { return e.selected; });
    if (selected == 1 && entries.back().selected)
        return Outcome::AtEdge;
    gather(entries, false);
    return Outcome::Done;
}

Outcome reverse(Entries &entries)
{
    if (entries.empty())
        return Outcome::Empty;
    if (entries.size() == 1)
        return Outcome::OneEntry;
    std::reverse(entries.begin(), entries.end());
    for (Entry &entry : entries)
        entry.selected = false;
    return Outcome::Done;
}

Outcome randomize(Entries &entries, const std::function<float()> &draw)
{
    if (entries.empty())
        return Outcome::Empty;
    if (entries.size() == 1)
        return Outcome::OneEntry;
    if (entries.size() == 2) {
        entries[0].selected = false;
        std::swap(entries[0], entries[1]);
        return Outcome::Done;
    }
    // The factor is i + 1 so that an entry may also stay in its place: with i = 4, a draw of 0.5
    // gives 2.5 and so j = 2.
    for (size_t i = entries.size() - 1; i > 0; --i) {
        // A draw just below 1 must not round up past the last index.
        const size_t j = std::min(i, size_t(double(draw()) * double(i + 1)));
        std::swap(entries[i], entries[j]);
    }
    for (Entry &entry : entries)
        entry.selected = false;
    return Outcome::Done;
}

} // namespace PlayListOrder
