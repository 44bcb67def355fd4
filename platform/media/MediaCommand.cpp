// The command strings of the media control interface: the parser and the table of open devices.

#include "Drives.h"
#include "Media.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <map>

namespace platform::media {

namespace {

using win::MCIERROR;

// The unit in which a device's numbers are read from commands and written into replies. The player
// itself works in milliseconds, so conversion happens here in toMilliseconds and fromMilliseconds.
enum class TimeFormat { Milliseconds, Frames };

// One row of the device table. It owns the player, so erasing the row destroys the player.
// openDevice adds a row only when it has a player, which is why the other functions use `player`
// without a null test.
struct Device
{
    QString alias;
    DeviceType type = DeviceType::WaveAudio;
    std::unique_ptr<Player> player;
    TimeFormat timeFormat = TimeFormat::Milliseconds;
    win::HWND window = 0;
    // Null until a "window ... handle" command succeeds, and null again after "handle default".
    // Test its functions before calling them, because calling an empty std::function throws.
    FrameTarget target;
    // Until a destination is put, a movie plays at its own size in the window's corner; a
    // destination put without a rectangle is the whole window (a null rectangle here).
    std::optional<QRect> destination;
};

// Keyed by the lower-cased alias: aliases are matched without regard to case.
std::map<QString, Device> &devices()
{
    // Built on first use, so it does not depend on the order in which static objects are set up. A
    // std::map keeps references to its other rows valid when a row is added or erased.
    static std::map<QString, Device> table;
    return table;
}

bool isVideo(DeviceType type)
{
    return type == DeviceType::MpegVideo || type == DeviceType::AviVideo;
}

bool same(const QString &word, const char *keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Splits the words of a command. A double quote starts an argument that runs to the next
// double quote, blanks included.
MCIERROR splitWords(QStringView text, QStringList &words)
{
    // `play "my song" from 0` gives four words: play, my song, from, 0. A pair of quotes with
    // nothing between them gives an empty word. A quote counts only at the start of a word, so
    // `a"b c"` splits at the blank into `a"b` and `c"`.
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        if (text[i] == u'"') {
            // Words found before the open quote stay in `words` on this failure, so callers must
            // look at the result first.
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0)
                return win::MCIERR_NO_CLOSING_QUOTE;
            words.append(text.mid(i + 1, close - i - 1).toString());
            i = close + 1;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        words.append(text.mid(i, end - i).toString());
        i = end;
    }
    return 0;
}

// The words of a command. The file of an open command is taken whole: when it starts with a
// double quote it runs to the last double quote of the command, so a file name that holds a
// double quote or command words (a Linux name may hold both) stays one argument and cannot
// add a keyword, change the device type or take another device's alias.
MCIERROR commandWords(const QString &command, QStringList &words)
{
    // Trimming first puts the verb at index 0. A blank command yields an empty verb and no words,
    // which sendCommand answers with MCIERR_MISSING_COMMAND_STRING.
    const QString text = command.trimmed();
    const qsizetype verbEnd = [&] {
        qsizetype i = 0;
        while (i < text.size() && !text[i].isSpace())
            ++i;
        return i;
    }();
    const QString verb = text.left(verbEnd);
    if (!same(verb, "open"))
        return splitWords(text, words);
    words.append(verb);
    const QString rest = text.mid(verbEnd).trimmed();
    // A file given without quotes ends at the first blank, and what follows is read as keywords.
    if (!rest.startsWith(u'"'))
        return splitWords(rest, words);
    // `rest` starts with a quote, so the search finds at least index 0, and 0 means the opening
    // quote is the only one. For `"C:\a "b".mid" alias x` the file is `C:\a "b".mid` and the tail
    // is ` alias x`. Words after a quoted file must be written without quotes, since a later quote
    // moves the end of the file name.
    const qsizetype close = rest.lastIndexOf(u'"');
    if (close == 0)
        return win::MCIERR_NO_CLOSING_QUOTE;
    words.append(rest.mid(1, close - 1));
    return splitWords(QStringView(rest).mid(close + 1), words);
}

std::optional<DeviceType> typeByName(const QString &name)
{
    static const QHash<QString, DeviceType> names = {
        {QStringLiteral("waveaudio"), DeviceType::WaveAudio},
        {QStringLiteral("sequencer"), DeviceType::Sequencer},
        {QStringLiteral("mpegvideo"), DeviceType::MpegVideo},
        {QStringLiteral("avivideo"), DeviceType::AviVideo},
        {QStringLiteral("cdaudio"), DeviceType::CdAudio},
    };
    // The keys are lower case, so the name is lowered before the lookup; new entries must be lower
    // case too.
    const auto it = names.constFind(name.toLower());
    if (it == names.cend())
        return std::nullopt;
    return *it;
}

// Takes decimal numbers from 0 up; text that is not a number, overflow and negative values all
// fail. Because negatives are refused, play can use -1 for "not given". `value` is written even on
// failure, so use it only after true.
bool parseNumber(const QString &word, qint64 &value)
{
    bool ok = false;
    value = word.toLongLong(&ok);
    return ok && value >= 0;
}

// The result is always above 0, so the conversions below can divide by it.
double framesPerSecond(const Device &device)
{
    const double rate = device.player->frameRate();
    // A file that names no rate is counted in the frames of the PAL video the devices assume.
    return rate > 0 ? rate : 25.0;
}

// Rounds to the nearest millisecond: frame 50 at 25 frames per second is 2000 ms, and frame 1 at
// 30 is 33 ms.
qint64 toMilliseconds(const Device &device, qint64 value)
{
    if (device.timeFormat == TimeFormat::Frames)
        return qRound64(double(value) * 1000.0 / framesPerSecond(device));
    return value;
}

// Cuts off the fraction, so the answer is the number of whole frames passed: 1990 ms at 25 frames
// per second is 49.75 and gives 49.
qint64 fromMilliseconds(const Device &device, qint64 ms)
{
    if (device.timeFormat == TimeFormat::Frames)
        return qint64(double(ms) * framesPerSecond(device) / 1000.0);
    return ms;
}

QString modeText(Mode mode)
{
    // There is no default case, so a compiler that checks enum switches can point out a new Mode.
    // At run time such a value would answer "not ready".
    switch (mode) {
    case Mode::Stopped:
        return QStringLiteral("stopped");
    case Mode::Playing:
        return QStringLiteral("playing");
    case Mode::Paused:
        return QStringLiteral("paused");
    case Mode::NotReady:
        break;
    }
    return QStringLiteral("not ready");
}

// The last two numbers are width and height, not the right and bottom edges: a 320 by 240 movie
// placed at 10, 20 gives "10 20 320 240".
QString rectText(const QRect &rect)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

QRect naturalRect(const Device &device)
{
    return {QPoint(0, 0), device.player->videoSize()};
}

// Sends window and rectangle to the player together. window() and put() each store their own half
// in the device and then call this, so the two commands may come in either order.
void applyVideoOutput(Device &device)
{
    device.player->setVideoOutput(device.target, device.destination.value_or(naturalRect(device)));
}

// Expects the verb in words[0] and the file or device name in words[1]. The order of the checks
// decides which code a command with several faults gets. The table is changed only at the very
// end, so a failed open leaves it as it was.
MCIERROR openDevice(const QStringList &words)
{
    if (words.size() < 2)
        return win::MCIERR_MISSING_DEVICE_NAME;
    const QString element = words[1];
    std::optional<DeviceType> type;
    QString alias;
    for (qsizetype i = 2; i < words.size(); ++i) {
        const QString &word = words[i];
        if (same(word, "type") || same(word, "alias")) {
            if (i + 1 >= words.size())
                return win::MCIERR_MISSING_PARAMETER;
            // The next word is taken as the value whatever it says, so "alias wait" names the
            // device "wait". If a keyword is repeated, the last value holds.
            const QString value = words[++i];
            if (same(word, "alias")) {
                alias = value;
                continue;
            }
            type = typeByName(value);
            if (!type)
                return win::MCIERR_INVALID_DEVICE_NAME;
        } else if (!same(word, "shareable") && !same(word, "notify") && !same(word, "wait")) {
            return win::MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    // "open cdaudio": the element names the device itself.
    const bool elementIsDevice = !type && typeByName(element).has_value();
    if (elementIsDevice)
        type = typeByName(element);
    // An explicit type goes before a device name, and a device name before the extension: "open
    // a.mid type mpegvideo" opens a video device, while "open a.mid" opens a sequencer.
    if (!type)
        type = typeForFile(element);
    if (!type)
        return win::MCIERR_EXTENSION_NOT_FOUND;
    // No CD audio driver is installed on this machine.
    if (*type == DeviceType::CdAudio)
        return win::MCIERR_INVALID_DEVICE_NAME;
    // Comes after the CD test, so "open cdaudio" reports a device that is not installed, while
    // "open sequencer" reports the lack of a file name.
    if (elementIsDevice)
        return win::MCIERR_FILENAME_REQUIRED;
    // Without an alias, later commands address the device by the path exactly as it was given
    // here, apart from case. An empty alias from mciOpenFile ends up here as well.
    if (alias.isEmpty())
        alias = element;
    // "all" is reserved: sendCommand takes "close all" as every device before it looks up an
    // alias, so a device of that name could not be closed alone.
    if (same(alias, "all"))
        return win::MCIERR_DUPLICATE_ALIAS;
    // Checked before the backend is asked, so no player is created for a name that cannot be
    // stored.
    if (devices().count(alias.toLower()) != 0)
        return win::MCIERR_DUPLICATE_ALIAS;

    // The name is completed to a full Windows path and then mapped to the host. isFile() also
    // refuses folders, and an empty name is refused whatever the mapping made of it.
    const QString hostPath = platform::toHost(platform::fullWindowsPath(element));
    const QFileInfo info(hostPath);
    if (element.isEmpty() || hostPath.isEmpty() || !info.isFile())
        return win::MCIERR_FILE_NOT_FOUND;
    // These counts are checked before the open so that programs get the specific no-device code.
    // With the silent backend a MIDI file gives MCIERR_SEQ_NOMIDIPRESENT and a wave file
    // MCIERR_WAVE_OUTPUTSUNSUITABLE, while a movie gets MCIERR_HARDWARE from open itself.
    if (*type == DeviceType::Sequencer && backend().midiOutputs() < 1)
        return win::MCIERR_SEQ_NOMIDIPRESENT;
    if (*type == DeviceType::WaveAudio && backend().waveOutputs() < 1)
        return win::MCIERR_WAVE_OUTPUTSUNSUITABLE;

    MCIERROR error = 0;
    auto player = backend().open(info.absoluteFilePath(), *type, error);
    // If the backend returns null without setting a code, passing on the 0 would report success,
    // so MCIERR_INVALID_FILE stands in.
    if (!player)
        return error != 0 ? error : win::MCIERR_INVALID_FILE;
    Device device;
    device.alias = alias;
    device.type = *type;
    device.player = std::move(player);
    devices().emplace(alias.toLower(), std::move(device));
    return 0;
}

MCIERROR play(Device &device, const QStringList &args, bool wait)
{
    // -1 means "not given". For `to` it reaches the player unchanged, where a value below 0 is the
    // end. With frames at 25 per second, "from 50 to 100" becomes play(2000, 4000).
    qint64 from = -1;
    qint64 to = -1;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const bool isFrom = same(args[i], "from");
        if (!isFrom && !same(args[i], "to"))
            return win::MCIERR_UNRECOGNIZED_KEYWORD;
        if (i + 1 >= args.size())
            return win::MCIERR_MISSING_PARAMETER;
        qint64 value = 0;
        if (!parseNumber(args[++i], value))
            return win::MCIERR_BAD_INTEGER;
        (isFrom ? from : to) = toMilliseconds(device, value);
    }
    // Both limits are in milliseconds by now. A length of 0 gives nothing to compare with, so the
    // check is skipped; a value equal to the length passes.
    const qint64 length = device.player->length();
    if (length > 0 && (from > length || to > length))
        return win::MCIERR_OUTOFRANGE;
    // Without a start the play goes on from where the device stands, as the interface's does.
    if (from < 0)
        from = device.player->position();
    device.player->play(from, to);
    // With "wait" the command returns only after the play has ended or stopped, so the caller is
    // held for that time.
    if (wait)
        device.player->waitForEnd();
    return 0;
}

MCIERROR seek(Device &device, const QStringList &args)
{
    if (args.size() != 2 || !same(args[0], "to"))
        return args.isEmpty() ? win::MCIERR_MISSING_PARAMETER : win::MCIERR_UNRECOGNIZED_KEYWORD;
    qint64 target = 0;
    if (same(args[1], "start")) {
        target = 0;
    } else if (same(args[1], "end")) {
        target = device.player->length();
    } else {
        qint64 value = 0;
        if (!parseNumber(args[1], value))
            return win::MCIERR_BAD_INTEGER;
        // The target is converted before the comparison because the player's length is in
        // milliseconds. As in play, the length itself is a valid target and a length of 0 turns
        // the check off.
        target = toMilliseconds(device, value);
        if (device.player->length() > 0 && target > device.player->length())
            return win::MCIERR_OUTOFRANGE;
    }
    device.player->seek(target);
    return 0;
}

MCIERROR status(const Device &device, const QStringList &args, QString &reply)
{
    // Joining the words with single blanks lets an item such as "number of tracks" be compared as
    // one string, however it was spaced or capitalised. sendCommand has already taken out "wait"
    // and "notify".
    const QString item = args.join(u' ').toLower();
    if (item.isEmpty())
        return win::MCIERR_MISSING_PARAMETER;
    // Position and length are answered in the device's current time format: 4000 ms at 25 frames
    // per second reads "4000", or "100" after "set ... time format frames".
    if (item == u"mode")
        reply = modeText(device.player->mode());
    else if (item == u"position")
        reply = QString::number(fromMilliseconds(device, device.player->position()));
    else if (item == u"length")
        reply = QString::number(fromMilliseconds(device, device.player->length()));
    else if (item == u"number of tracks" || item == u"current track")
        reply = QStringLiteral("1");
    else if (item == u"ready" || item == u"media present")
        reply = device.player->mode() == Mode::NotReady ? QStringLiteral("false")
                                                        : QStringLiteral("true");
    else if (item == u"time format")
        reply = device.timeFormat == TimeFormat::Frames ? QStringLiteral("frames")
                                                        : QStringLiteral("milliseconds");
    else
        return win::MCIERR_UNRECOGNIZED_KEYWORD;
    return 0;
}

MCIERROR set(Device &device, const QStringList &args)
{
    // Changes only how later numbers are converted; the player is not told. Frames are open to
    // sequencers too, counted at 25 per second when the player gives no rate. A refused format
    // leaves the current one in force.
    if (args.size() >= 2 && same(args[0], "time") && same(args[1], "format")) {
        if (args.size() != 3)
            return win::MCIERR_MISSING_PARAMETER;
        if (same(args[2], "milliseconds") || same(args[2], "ms"))
            device.timeFormat = TimeFormat::Milliseconds;
        else if (same(args[2], "frames") && device.type != DeviceType::WaveAudio)
            device.timeFormat = TimeFormat::Frames;
        else
            return win::MCIERR_BAD_TIME_FORMAT;
        return 0;
    }
    if (!args.isEmpty() && same(args[0], "door"))
        return win::MCIERR_UNSUPPORTED_FUNCTION;
    return args.isEmpty() ? win::MCIERR_MISSING_PARAMETER : win::MCIERR_UNRECOGNIZED_KEYWORD;
}

MCIERROR window(Device &device, const QStringList &args)
{
    // Both states are accepted without any effect: neither the device nor its player is touched.
    if (args.size() == 2 && same(args[0], "state")) {
        if (same(args[1], "show") || same(args[1], "hide"))
            return 0;
        return win::MCIERR_BAD_CONSTANT;
    }
    if (args.size() != 2 || !same(args[0], "handle"))
        return args.isEmpty() ? win::MCIERR_MISSING_PARAMETER : win::MCIERR_UNRECOGNIZED_KEYWORD;
    if (same(args[1], "default")) {
        device.window = 0;
        device.target = FrameTarget();
    } else {
        // The handle must be written in decimal. Handle 0 parses, but resolveWindow gives a null
        // target for it, so it ends as MCIERR_NO_WINDOW.
        qint64 handle = 0;
        if (!parseNumber(args[1], handle))
            return win::MCIERR_BAD_INTEGER;
        // Resolved into a local first, so that a refused handle leaves the earlier window and
        // target in place.
        FrameTarget target = resolveWindow(win::HWND(handle));
        if (target.isNull())
            return win::MCIERR_NO_WINDOW;
        device.window = win::HWND(handle);
        device.target = std::move(target);
    }
    applyVideoOutput(device);
    return 0;
}

// "put <device> destination|source [at left top width height]".
MCIERROR put(Device &device, const QStringList &args)
{
    if (args.isEmpty())
        return win::MCIERR_MISSING_PARAMETER;
    const bool destination = same(args[0], "destination");
    if (!destination && !same(args[0], "source"))
        return win::MCIERR_UNRECOGNIZED_KEYWORD;
    std::optional<QRect> rect;
    if (args.size() > 1) {
        // The full form has six words: destination or source, "at" and four numbers. Any other
        // length is refused.
        if (args.size() != 6 || !same(args[1], "at"))
            return win::MCIERR_UNRECOGNIZED_KEYWORD;
        int numbers[4] = {};
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            // toInt is used instead of parseNumber because left and top may be negative, for a
            // movie that starts outside the window. Nothing is stored until all four numbers have
            // been read.
            numbers[i] = args[2 + i].toInt(&ok);
            if (!ok)
                return win::MCIERR_BAD_INTEGER;
        }
        rect = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    // The source is always the whole frame here: cropping was never asked of a movie.
    if (!destination)
        return rect && *rect != naturalRect(device) ? win::MCIERR_UNSUPPORTED_FUNCTION : 0;
    // A stored null rectangle differs from an unset destination: null fills the window, unset
    // keeps the movie's own size. "at 0 0 0 0" also makes a null rectangle and so means the whole
    // window.
    device.destination = rect.value_or(QRect());
    applyVideoOutput(device);
    return 0;
}

MCIERROR where(const Device &device, const QStringList &args, QString &reply)
{
    if (args.isEmpty())
        return win::MCIERR_MISSING_PARAMETER;
    if (args.size() > 2 || (args.size() == 2 && !same(args[1], "max")))
        return win::MCIERR_UNRECOGNIZED_KEYWORD;
    if (same(args[0], "source")) {
        reply = rectText(naturalRect(device));
        return 0;
    }
    if (!same(args[0], "destination"))
        return win::MCIERR_UNRECOGNIZED_KEYWORD;
    // Answers with the rectangle that applyVideoOutput would send. For a null rectangle, or with
    // "max", the window's size is asked for anew on each call, so the answer follows a resized
    // window.
    QRect rect = device.destination.value_or(naturalRect(device));
    if (rect.isNull() || args.size() == 2)
        rect = QRect(QPoint(0, 0), device.target.size ? device.target.size() : QSize());
    reply = rectText(rect);
    return 0;
}

// Splits the command, finds the device and hands the remaining words to the function for the verb.
// "open" branches off first because its device has no row yet.
MCIERROR sendCommand(const QString &command, QString &reply)
{
    QStringList words;
    if (const MCIERROR error = commandWords(command, words))
        return error;
    if (words.isEmpty())
        return win::MCIERR_MISSING_COMMAND_STRING;
    const QString verb = words[0].toLower();
    if (verb == u"open")
        return openDevice(words);
    static const QStringList verbs = {
        QStringLiteral("play"),   QStringLiteral("pause"), QStringLiteral("resume"),
        QStringLiteral("stop"),   QStringLiteral("seek"),  QStringLiteral("close"),
        QStringLiteral("status"), QStringLiteral("set"),   QStringLiteral("window"),
        QStringLiteral("put"),    QStringLiteral("where"), QStringLiteral("realize"),
    };
    // The verb is checked before the device name, so an unknown verb gives
    // MCIERR_UNRECOGNIZED_COMMAND even when the device is not open either.
    if (!verbs.contains(verb))
        return win::MCIERR_UNRECOGNIZED_COMMAND;
    if (words.size() < 2)
        return win::MCIERR_MISSING_DEVICE_NAME;
    // Must come before the lookup, since no device can have the alias "all". It succeeds with no
    // device open as well.
    if (verb == u"close" && same(words[1], "all")) {
        devices().clear();
        return 0;
    }
    const auto it = devices().find(words[1].toLower());
    if (it == devices().end())
        return win::MCIERR_INVALID_DEVICE_NAME;
    Device &device = it->second;

    // The interface's flags: no callback window is ever given, so notify only is accepted.
    QStringList args;
    // Flags may stand anywhere after the device name and are removed here, so the functions below
    // see only their own words. Only play acts on `wait`; the other verbs accept it and ignore it.
    bool wait = false;
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (same(words[i], "wait"))
            wait = true;
        else if (!same(words[i], "notify"))
            args.append(words[i]);
    }

    const bool video = isVideo(device.type);
    if (verb == u"play")
        return play(device, args, wait);
    if (verb == u"status")
        return status(device, args, reply);
    if (verb == u"set")
        return set(device, args);
    if (verb == u"seek")
        return seek(device, args);
    if (verb == u"window" || verb == u"put" || verb == u"where" || verb == u"realize") {
        // Sound devices are refused before the arguments are looked at, so the functions below can
        // count on a video device.
        if (!video)
            return win::MCIERR_UNSUPPORTED_FUNCTION;
        if (verb == u"window")
            return window(device, args);
        if (verb == u"put")
            return put(device, args);
        if (verb == u"where")
            return where(device, args, reply);
        // Realizing a palette: frames are drawn in true colour, there is none to realize.
        if (args.size() == 1 && (same(args[0], "normal") || same(args[0], "background")))
            return 0;
        return win::MCIERR_UNRECOGNIZED_KEYWORD;
    }
    // The verbs left, close, pause, resume and stop, take no arguments beyond the flags.
    if (!args.isEmpty())
        return win::MCIERR_UNRECOGNIZED_KEYWORD;
    if (verb == u"close") {
        // Destroys the row and its player. `device` refers into that row, so it must not be used
        // after this line.
        devices().erase(it);
        return 0;
    }
    // The last branch takes every verb not handled above, which today is only stop. A verb added
    // to `verbs` without its own branch would stop the device.
    if (verb == u"pause")
        device.player->pause();
    else if (verb == u"resume")
        device.player->resume();
    else
        device.player->stop();
    return 0;
}

// Opening a file by argument: the words of the open command made directly, so the path is
// one word whatever it holds.
MCIERROR openFileDevice(const QString &windowsPath, const QString &deviceType,
                        const QString &alias)
{
    // The type is always given, so openDevice neither reads the path as a device name nor falls
    // back on its extension: an empty or unknown type fails with MCIERR_INVALID_DEVICE_NAME. Since
    // values are skipped over as values, an alias such as "type" is not mistaken for a keyword.
    return openDevice({QStringLiteral("open"), windowsPath, QStringLiteral("type"), deviceType,
                       QStringLiteral("alias"), alias});
}

} // namespace

std::optional<DeviceType> typeForFile(const QString &path)
{
    // Cuts off the folders, with either kind of slash, so that a dot in a folder name does not
    // count: `C:\my.songs\tune` leaves "tune", which has no extension and gives no type.
    const QString name = path.section(u'\\', -1).section(u'/', -1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    static const QHash<QString, DeviceType> extensions = {
        {QStringLiteral("wav"), DeviceType::WaveAudio},
        {QStringLiteral("mid"), DeviceType::Sequencer},
        {QStringLiteral("midi"), DeviceType::Sequencer},
        {QStringLiteral("rmi"), DeviceType::Sequencer},
        {QStringLiteral("avi"), DeviceType::AviVideo},
    };
    static const QStringList mpeg = {
        QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("mpe"),
        QStringLiteral("mpa"), QStringLiteral("m1v"),  QStringLiteral("mp2"),
        QStringLiteral("mp3"), QStringLiteral("enc"),  QStringLiteral("mov"),
        QStringLiteral("qt"),  QStringLiteral("au"),   QStringLiteral("snd"),
        QStringLiteral("aif"), QStringLiteral("aiff"), QStringLiteral("aifc"),
    };
    // Only the part after the last dot counts, in lower case: "a.b.MID" gives "mid". A name that
    // ends in a dot has an empty extension, which matches neither table.
    const QString extension = name.mid(dot + 1).toLower();
    const auto it = extensions.constFind(extension);
    if (it != extensions.cend())
        return *it;
    if (mpeg.contains(extension))
        return DeviceType::MpegVideo;
    return std::nullopt;
}

namespace detail {

// Destroys all players. setBackend reaches this through reset() before it replaces the backend, so
// no player in the table outlives the backend that made it.
void closeAllDevices()
{
    devices().clear();
}

} // namespace detail

} // namespace platform::media

namespace win {

MCIERROR mciSendString(const QString &command)
{
    QString reply;
    return mciSendString(command, reply);
}

MCIERROR mciSendString(const QString &command, QString &reply)
{
    // Cleared first because most commands never write a reply, and an old answer must not remain.
    // `command` and `reply` must be different strings, or this would empty the command before it
    // is read.
    reply.clear();
    try {
        const MCIERROR error = platform::media::sendCommand(command, reply);
        if (error != 0)
            reply.clear();
        return error;
    } catch (...) {
        // No exception gets out to the calling program: it becomes MCIERR_HARDWARE with an empty
        // reply.
        reply.clear();
        return MCIERR_HARDWARE;
    }
}

MCIERROR mciOpenFile(const QString &windowsPath, const QString &deviceType, const QString &alias)
{
    // The same guard as in mciSendString, needed here because this path does not go through it.
    try {
        return platform::media::openFileDevice(windowsPath, deviceType, alias);
    } catch (...) {
        return MCIERR_HARDWARE;
    }
}

// A new MCIERR_ code needs an entry in this table; without one mciExecute can show only its
// number. Code 0 has no entry, so asking for the text of a success returns FALSE.
BOOL mciGetErrorString(MCIERROR error, QString &text)
{
    static const QHash<MCIERROR, QString> texts = {
        {MCIERR_INVALID_DEVICE_ID, QStringLiteral("The device identifier is not valid.")},
        {MCIERR_UNRECOGNIZED_KEYWORD,
         QStringLiteral("The command holds a word that the device does not know.")},
        {MCIERR_UNRECOGNIZED_COMMAND, QStringLiteral("The command is not known.")},
        {MCIERR_HARDWARE, QStringLiteral("The media device reported a fault.")},
        {MCIERR_INVALID_DEVICE_NAME,
         QStringLiteral("The device is not open, or is not installed on this computer.")},
        {MCIERR_MISSING_COMMAND_STRING, QStringLiteral("No command was given.")},
        {MCIERR_BAD_INTEGER, QStringLiteral("A number in the command is not valid.")},
        {MCIERR_MISSING_PARAMETER, QStringLiteral("The command lacks a value it needs.")},
        {MCIERR_UNSUPPORTED_FUNCTION, QStringLiteral("The device cannot carry out this command.")},
        {MCIERR_FILE_NOT_FOUND, QStringLiteral("The file cannot be found.")},
        {MCIERR_EXTENSION_NOT_FOUND,
         QStringLiteral("No device plays files of this type: give the device type.")},
        {MCIERR_OUTOFRANGE, QStringLiteral("The value is outside the range of the media.")},
        {MCIERR_DUPLICATE_ALIAS, QStringLiteral("The alias is already in use.")},
        {MCIERR_BAD_CONSTANT, QStringLiteral("A value in the command is not valid.")},
        {MCIERR_MISSING_DEVICE_NAME, QStringLiteral("The command names no device.")},
        {MCIERR_BAD_TIME_FORMAT, QStringLiteral("The device does not support this time format.")},
        {MCIERR_NO_CLOSING_QUOTE, QStringLiteral("A double quote in the command is not closed.")},
        {MCIERR_INVALID_FILE,
         QStringLiteral("The file cannot be played: it is damaged or of a kind the device does "
                        "not read.")},
        {MCIERR_FILENAME_REQUIRED, QStringLiteral("The device needs a file name.")},
        {MCIERR_WAVE_OUTPUTSUNSUITABLE, QStringLiteral("No wave output device is available.")},
        {MCIERR_SEQ_NOMIDIPRESENT, QStringLiteral("No MIDI output device is available.")},
        {MCIERR_NO_WINDOW, QStringLiteral("The window given to the device does not exist.")},
    };
    const auto it = texts.constFind(error);
    if (it == texts.cend()) {
        text.clear();
        return FALSE_;
    }
    text = *it;
    return TRUE_;
}

} // namespace win
