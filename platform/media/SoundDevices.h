#pragma once

// The counts of sound devices that the programs ask for before they offer sound: wave output,
// MIDI output and auxiliary audio. They reflect the machine: a wave output device exists when
// an ALSA sound card is present or a sound server (PulseAudio, PipeWire) is listening for this
// user. MIDI is played by a software synthesizer on the wave output, as Windows' own wavetable
// synthesizer does, so there is a MIDI device when there is a wave device and the synthesiser
// (an optional package of the media framework) is installed. There is no CD audio line and no
// other auxiliary device.
//
// Detection looks at files only (the ALSA card list, the sound servers' sockets): it never
// opens a device or starts playback, so asking is cheap and silent.

#include "WinTypes.h"

#include <QString>

#include <optional>

namespace win {

UINT waveOutGetNumDevs();
UINT midiOutGetNumDevs();
UINT auxGetNumDevs();

} // namespace win

namespace platform::sounddevices {

// The number of sound cards listed in the text of /proc/asound/cards: one per line that starts
// with a card number ("0 [PCH ]: ..."); 0 for "--- no soundcards ---" or an empty text.
int countAlsaCards(const QString &cardsText);

// True when a sound server's socket exists in the user's runtime folder.
bool soundServerReachable(const QString &runtimeFolder);

// Makes the counts those of a machine with (or without) a wave output device, in place of the
// host's, for tests; nullopt asks the host again.
void setWaveOutputPresent(std::optional<bool> present);

// Whether MIDI can be synthesised: the media framework's synthesiser and a sound font are
// installed (platform::media::hasMidiSynthesiser), or what a test set in their place.
bool midiSynthesiserPresent();

// Makes the machine one with (or without) the MIDI synthesiser, in place of what is installed,
// for tests; nullopt asks the host again.
void setMidiSynthesiserPresent(std::optional<bool> present);

// Puts the module's state back to its start values: the host is asked again.
void reset();

} // namespace platform::sounddevices
