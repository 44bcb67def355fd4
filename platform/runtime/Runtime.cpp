#include "Runtime.h"

#include <cstring>

namespace platform::runtime {

namespace {

// The state the generator has when a program starts without Randomize.
constexpr quint32 startState = 0x50000;
constexpr quint32 stateMask = 0xFFFFFF;

struct RuntimeState
{
    quint32 generator = startState;
    QLocale locale;
};

QLocale systemLocale()
{
    const QLocale system = QLocale::system();
    // Without a configured locale the texts follow a US English Windows installation, which
    // is what the suite's own files and messages were made on.
    if (system.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

RuntimeState &state()
{
    static RuntimeState s{startState, systemLocale()};
    return s;
}

} // namespace

void reset()
{
    RuntimeState &s = state();
    s.generator = startState;
    s.locale = systemLocale();
}

void setLocale(const QLocale &locale)
{
    state().locale =
        locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

const QLocale &locale()
{
    return state().locale;
}

void seed(quint32 value)
{
    state().generator = value & stateMask;
}

quint32 generatorState()
{
    return state().generator;
}

} // namespace platform::runtime

namespace rt {

float Rnd(float number)
{
    quint32 x = platform::runtime::generatorState();
    if (number < 0.0f) {
        quint32 bits;
        std::memcpy(&bits, &number, sizeof bits);
        x = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    if (number != 0.0f)
        x = (x * 1140671485u + 12820163u) & 0xFFFFFF;
    platform::runtime::seed(x);
    return float(x) / 16777216.0f;
}

void Randomize()
{
    Randomize(Timer());
}

void Randomize(double seed)
{
    quint64 bits;
    std::memcpy(&bits, &seed, sizeof bits);
    const auto high = quint32(bits >> 32);
    const quint32 mixed = ((high & 0xFFFF) ^ (high >> 16)) << 8;
    const quint32 x = platform::runtime::generatorState();
    platform::runtime::seed((x & 0xFF) | (mixed & 0xFFFF00));
}

} // namespace rt
