/*
 * Turns the pointer value, the show-cursor count and the number of open boxes into one override
 * cursor. Functions that change this state call applyCursor() afterwards, which works out the
 * wanted shape afresh and brings Qt's cursor stack in line. The state has no lock, so calls belong
 * on the GUI thread.
 */
#include "Pointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <optional>

namespace forms {

namespace {

MousePointer screenPointer = vbDefault;
int cursorCount = 0;
int boxDepth = 0;
// The kit keeps exactly one entry on Qt's override-cursor stack, and only while some cursor
// other than each window's own is wanted.
bool haveOverride = false;

std::optional<Qt::CursorShape> wantedShape()
{
    // The order is the precedence: a hidden pointer stays hidden over a box, and a box's arrow
    // beats the hourglass.
    if (cursorCount < 0)
        return Qt::BlankCursor;
    if (boxDepth > 0)
        return Qt::ArrowCursor;
    switch (screenPointer) {
    case vbHourglass:
        return Qt::WaitCursor;
    case vbArrowHourglass:
        return Qt::BusyCursor;
    case vbArrowQuestion:
        return Qt::WhatsThisCursor;
    case vbDefault:
        break;
    }
    return std::nullopt;
}

void applyCursor()
{
    // Without an application the state still changes; the first call after one exists shows it.
    if (!qGuiApp)
        return;
    const std::optional<Qt::CursorShape> shape = wantedShape();
    // Replaces the entry in place; a second push would outlive the single restore below.
    if (shape && haveOverride) {
        QGuiApplication::changeOverrideCursor(QCursor(*shape));
    } else if (shape) {
        QGuiApplication::setOverrideCursor(QCursor(*shape));
        haveOverride = true;
    } else if (haveOverride) {
        QGuiApplication::restoreOverrideCursor();
        haveOverride = false;
    }
}

} // namespace

void setMousePointer(MousePointer pointer)
{
    switch (pointer) {
    case vbDefault:
    case vbHourglass:
    case vbArrowHourglass:
    case vbArrowQuestion:
        screenPointer = pointer;
        break;
    default:
        // A value outside the set leaves the pointer as it was, as the runtime refuses it.
        return;
    }
    applyCursor();
}

MousePointer mousePointer()
{
    return screenPointer;
}

bool isBusy()
{
    return screenPointer != vbDefault;
}

BusyPointer::BusyPointer(MousePointer pointer) : m_previous(screenPointer)
{
    setMousePointer(pointer);
}

BusyPointer::~BusyPointer()
{
    setMousePointer(m_previous);
}

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int ShowCursor(bool show)
{
    // Hides add up: two take the count from 0 to -2, and one show leaves it at -1, still hidden.
    cursorCount += show ? 1 : -1;
    applyCursor();
    return cursorCount;
}

namespace detail {

ArrowOverBox::ArrowOverBox()
{
    ++boxDepth;
    applyCursor();
}

ArrowOverBox::~ArrowOverBox()
{
    --boxDepth;
    applyCursor();
}

void resetPointer()
{
    screenPointer = vbDefault;
    cursorCount = 0;
    boxDepth = 0;
    applyCursor();
}

} // namespace detail

} // namespace forms
