/*
 * Keeps one replaceable time source per process and reads the system clock while none is set.
 */
#include "Clock.h"

namespace platform::clock {

namespace {

Source &source()
{
    static Source s;
    return s;
}

} // namespace

void set(Source s)
{
    source() = std::move(s);
}

QDateTime now()
{
    const Source &s = source();
    return s ? s() : QDateTime::currentDateTime();
}

void reset()
{
    source() = {};
}

} // namespace platform::clock
