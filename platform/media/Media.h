#pragma once

// The media control interface: devices opened, driven and closed by command strings
// ("open "C:\a.mid" type sequencer alias MIDIFile", "play MIDIFile", "status MIDIFile mode"),
// and the device counts the programs look at before they try to play anything.
//
// The commands are parsed here and carried out by a backend (Qt Multimedia over GStreamer in
// the programs, a recorder in tests). Movies draw into a window handle; the layer cannot see
// windows, so the window kit installs a resolver that turns a handle into a frame target.
// There is no CD audio device: opening one fails as it does on a machine without the driver.
// The device counts the programs ask for at start-up are in SoundDevices.h.

#include "WinTypes.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace win {

using MCIERROR = DWORD;

// The interface's error codes (its own range, starting at 256).
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_KEYWORD = 259;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr MCIERROR MCIERR_HARDWARE = 262;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr MCIERROR MCIERR_MISSING_COMMAND_STRING = 267;
inline constexpr MCIERROR MCIERR_BAD_INTEGER = 270;
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_EXTENSION_NOT_FOUND = 281;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
inline constexpr MCIERROR MCIERR_DUPLICATE_ALIAS = 289;
inline constexpr MCIERROR MCIERR_BAD_CONSTANT = 290;
inline constexpr MCIERROR MCIERR_MISSING_DEVICE_NAME = 292;
inline constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 293;
inline constexpr MCIERROR MCIERR_NO_CLOSING_QUOTE = 294;
inline constexpr MCIERROR MCIERR_INVALID_FILE = 296;
inline constexpr MCIERROR MCIERR_FILENAME_REQUIRED = 304;
inline constexpr MCIERROR MCIERR_WAVE_OUTPUTSUNSUITABLE = 326;
inline constexpr MCIERROR MCIERR_SEQ_NOMIDIPRESENT = 343;
inline constexpr MCIERROR MCIERR_NO_WINDOW = 346;

// Sends one command string. 0 for success, an MCIERR_ code otherwise; `reply` receives the
// answer of a status or where command (empty on failure and for commands without one).
MCIERROR mciSendString(const QString &command);
MCIERROR mciSendString(const QString &command, QString &reply);

// The description of an error code; FALSE (and an empty text) for a code that has none.
BOOL mciGetErrorString(MCIERROR error, QString &text);

// Sends a command and shows the interface's own error box when it fails: TRUE on success.
BOOL mciExecute(const QString &command);

// Opening a file by argument: the show's sounds and movies.
// Opens the file `windowsPath` as a device of `deviceType` ("MPEGVideo", "sequencer", ...)
// under `alias`, with the checks and results of the open command. The path is handed over as
// it is, never read as part of a command, so any name opens that file and nothing else.
MCIERROR mciOpenFile(const QString &windowsPath, const QString &deviceType, const QString &alias);

} // namespace win

namespace platform::media {

// The kinds of device a command string can open.
enum class DeviceType { WaveAudio, Sequencer, MpegVideo, AviVideo, CdAudio };

enum class Mode { NotReady, Stopped, Playing, Paused };

// Where a movie's frames go: `draw` paints one frame stretched over `destination` (pixels of
// the window); `size` is the window's inner size now. Empty functions mean the window is gone.
struct FrameTarget
{
    std::function<void(const QImage &frame, const QRect &destination)> draw;
    std::function<QSize()> size;

    bool isNull() const { return !draw; }
};

// One open device in the backend. Times are milliseconds; `to` below 0 is the end.
class Player
{
public:
    virtual ~Player() = default;
    virtual void play(qint64 from, qint64 to) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Stops where it is, as the interface's stop does: the position stays.
    virtual void stop() = 0;
    virtual void seek(qint64 position) = 0;
    virtual Mode mode() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 length() const = 0;
    // The movie's frame size in pixels (empty for sound) and its frames per second (0 unknown).
    virtual QSize videoSize() const = 0;
    virtual double frameRate() const = 0;
    // Plays the sound again from its start each time it ends (the system sound player's loop).
    virtual void setLooping(bool on) = 0;
    // Frames go to `target`, stretched over `destination` (a null rectangle: the whole window).
    virtual void setVideoOutput(const FrameTarget &target, const QRect &destination) = 0;
    // Returns once the play has ended or stopped (for the synchronous calls).
    virtual void waitForEnd() = 0;
};

class Backend
{
public:
    virtual ~Backend() = default;
    // Opens a host file as the given kind of device; on failure sets `error` (an MCIERR_ code)
    // and returns null.
    virtual std::unique_ptr<Player> open(const QString &hostPath, DeviceType type,
                                         win::MCIERROR &error) = 0;
    virtual int waveOutputs() = 0;
    virtual int midiOutputs() = 0;
};

// Puts a backend in place (null: the Qt Multimedia one). Every open device is closed first.
void setBackend(std::unique_ptr<Backend> backend);
Backend &backend();

// The window kit turns window handles into frame targets; without a resolver (or for an unknown
// handle) the target is null and the interface refuses the handle.
void setWindowResolver(std::function<FrameTarget(win::HWND)> resolver);
FrameTarget resolveWindow(win::HWND window);

// Shows mciExecute's error box; without a handler the error is only returned.
void setErrorBoxHandler(std::function<void(const QString &text)> handler);

// Whether the media framework can play MIDI: its FluidSynth element and a General MIDI sound
// font are both installed.
bool hasMidiSynthesiser();

// The device type a file would open as when no type is given, by its extension.
std::optional<DeviceType> typeForFile(const QString &path);

// Closes every open device and stops the system sound player. The backend and the hooks stay.
void reset();

namespace detail {
// Called by reset(): the sound player's own state.
void resetSoundPlayer();
} // namespace detail

} // namespace platform::media
