#pragma once

// The screen's mouse pointer, which the programs read as state: a command that starts a longer
// operation returns at once when the pointer is not the default one (another command is still
// running), shows the hourglass while it works and puts the default pointer back at its end.
// The pointer is shown as the application's override cursor; the show-cursor counter hides it.

namespace forms {

// The pointer values the programs use; the numbers are the runtime's.
enum MousePointer : int {
    vbDefault = 0,
    vbHourglass = 11,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14, // the main window's context-help mode
};

void setMousePointer(MousePointer pointer);
MousePointer mousePointer();

// The busy test: true while the pointer is not the default one.
bool isBusy();

// Shows a pointer (the hourglass unless told otherwise) for its lifetime and puts back the one
// it found, so nested guards leave the outer pointer in place.
class BusyPointer
{
public:
    explicit BusyPointer(MousePointer pointer = vbHourglass);
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    MousePointer m_previous;
};

// Lets pending window events run, as the runtime's DoEvents does.
void DoEvents();

// The cursor display counter: each call adds or takes away one and returns the new count; the
// pointer is hidden while the count is below 0. It starts at 0.
int ShowCursor(bool show);

namespace detail {

// While a message box is up the pointer over it is the arrow, whatever the busy state says,
// as over a Windows message box; the busy state itself does not change.
class ArrowOverBox
{
public:
    ArrowOverBox();
    ~ArrowOverBox();
    ArrowOverBox(const ArrowOverBox &) = delete;
    ArrowOverBox &operator=(const ArrowOverBox &) = delete;
};

void resetPointer();

} // namespace detail

} // namespace forms
