/*
 * Sets the selection flags of a file list: all on, all off, inverted, or on for the entry under a
 * dragging mouse. The three bulk commands share change(), which differs between them just in the
 * flag it gives each entry.
 */
#include "FileListSelection.h"

#include "FileListBox.h"
#include "Forms.h"
#include "Keys.h"
#include "MsgBox.h"
#include "Pointer.h"

namespace FileListSelection {

namespace {

enum class Change { Every, Nothing, Inverse };

void change(forms::FileListBox &list, Change mode)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Hidden while every entry changes, so that the list is drawn once.
    list.hide();
    const int count = list.listCount();
    for (int index = 0; index < count; ++index) {
        // Inverse reads an entry's flag just before writing it, so on, off, on becomes off, on,
        // off.
        const bool on = mode == Change::Every     ? true
                        : mode == Change::Nothing ? false
                                                  : !list.selected(index);
        list.setSelected(index, on);
    }
    list.show();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

void dragSelect(forms::FileListBox &list, int button)
{
    if (list.listCount() == 0 || button != forms::vbLeftButton)
        return;
    const int current = list.listIndex();
    // A negative index means no entry is current; the flag is set here and not cleared.
    if (current >= 0)
        list.setSelected(current, true);
}

void selectAll(forms::FileListBox &list, const QString &emptyMessage)
{
    if (list.listCount() == 0) {
        forms::MsgBox(emptyMessage, forms::vbInformation);
        return;
    }
    change(list, Change::Every);
}

void selectNone(forms::FileListBox &list)
{
    change(list, Change::Nothing);
}

void invert(forms::FileListBox &list)
{
    change(list, Change::Inverse);
}

} // namespace FileListSelection
