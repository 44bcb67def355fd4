#pragma once

// Controls docked along an edge of their container, as the runtime's Align property docks
// toolbars, status bars and picture boxes: a top or bottom control takes the container's
// whole width and keeps its own height, a left or right one the height left between them and
// keeps its own width. Docked controls stack in the order they were docked (the first top
// control is the top row); a hidden one gives its room to the others. They follow the
// container whenever it is resized, before its own resize handler runs, so a form's
// Form_Resize sees them in place. Qt reports no sizes of a window that is not shown, so a
// hidden form's docked controls take their places when it is shown.

class QWidget;

namespace forms {

enum AlignConstants : int {
    vbAlignNone = 0,
    vbAlignTop = 1,
    vbAlignBottom = 2,
    vbAlignLeft = 3,
    vbAlignRight = 4,
};

// Docks the control along an edge of its parent (vbAlignNone frees it where it stands). A
// control without a parent, or an unknown value, is left alone.
void setAlign(QWidget &control, int align);
int align(const QWidget &control);

// Lays the docked controls of `container` out again at once; a docked control calls it when
// the room it needs has changed (a toolbar that wraps into another row).
void realign(QWidget &container);

} // namespace forms
