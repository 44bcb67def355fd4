#pragma once

// The object table of a WMF player.

#include "MetafilePlayer.h"

#include <functional>
#include <queue>
#include <vector>

namespace platform::metafile::detail {

// The object table of a WMF, of the size its header declares. The records name objects by their
// place in it, and a create takes the lowest free place, as Windows gives it: the numbers the
// file's later records use count on that. A create into a full table is refused, as Windows
// refuses it. The places freed below the lowest never taken are kept in order, so that a create
// costs no search of the table, however large it is and however many creates a file holds.
class WmfObjects
{
public:
    explicit WmfObjects(int size) : m_slots(size_t(size)) {}

    void create(const GdiObject &o)
    {
        ++m_looked;
        size_t index = m_untaken;
        if (!m_freed.empty()) {
            index = m_freed.top();
            m_freed.pop();
        } else if (m_untaken < m_slots.size()) {
            ++m_untaken;
        } else {
            return;
        }
        m_slots[index] = o;
    }
    void remove(size_t index)
    {
        if (index >= m_slots.size() || m_slots[index].type == GdiObject::None)
            return;
        m_slots[index] = GdiObject();
        m_freed.push(index);
    }
    // The object at that place; none (an object of no type) outside the table.
    const GdiObject &at(size_t index) const
    {
        static const GdiObject none;
        return index < m_slots.size() ? m_slots[index] : none;
    }

    // The places the creates have looked at to find a free one: one each, however full the
    // table.
    qint64 looked() const { return m_looked; }

private:
    std::vector<GdiObject> m_slots;
    qint64 m_looked = 0;
    size_t m_untaken = 0; // the places from here on were never taken
    std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> m_freed;
};

} // namespace platform::metafile::detail
