// The media backend of the programs (Qt Multimedia over GStreamer, loaded from its module on first
// use), the seam that tests replace, and the execute call with its error box.

#include "Media.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

namespace platform::media {

namespace detail {
void closeAllDevices();
} // namespace detail

// GStreamer plays MIDI through its FluidSynth element, which needs a General MIDI sound font.
bool hasMidiSynthesiser()
{
    QStringList pluginFolders =
        qEnvironmentVariable("GST_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    pluginFolders << QStringLiteral("/usr/lib/x86_64-linux-gnu/gstreamer-1.0")
                  << QStringLiteral("/usr/lib/aarch64-linux-gnu/gstreamer-1.0")
                  << QStringLiteral("/usr/lib/gstreamer-1.0");
    const bool plugin =
        std::any_of(pluginFolders.cbegin(), pluginFolders.cend(), [](const QString &folder) {
            return QFileInfo::exists(folder + QStringLiteral("/libgstfluidsynthmidi.so"));
        });
    if (!plugin)
        return false;
    const QStringList fontFolders = {QStringLiteral("/usr/share/sounds/sf2"),
                                     QStringLiteral("/usr/share/soundfonts")};
    return std::any_of(fontFolders.cbegin(), fontFolders.cend(), [](const QString &folder) {
        return !QDir(folder)
                    .entryList({QStringLiteral("*.sf2"), QStringLiteral("*.sf3")}, QDir::Files)
                    .isEmpty();
    });
}

namespace {

// Without the media module the machine has no media devices: the programs' no-device paths run.
class SilentBackend final : public Backend
{
public:
    std::unique_ptr<Player> open(const QString &, DeviceType, win::MCIERROR &error) override
    {
        error = win::MCIERR_HARDWARE;
        return nullptr;
    }
    int waveOutputs() override { return 0; }
    int midiOutputs() override { return 0; }
};

using CreateBackend = Backend *(*)(bool synthesiser);

// The Qt Multimedia backend lives in a module beside the programs (a build's tests find it in
// the build's program folder).
std::unique_ptr<Backend> loadMediaModule()
{
    const QStringList folders = {QCoreApplication::applicationDirPath(),
                                 QStringLiteral(PICTAVO_MEDIA_MODULE_DIR)};
    for (const QString &folder : folders) {
        QLibrary module(folder + QStringLiteral("/pictavo_media"));
        if (const auto create =
                reinterpret_cast<CreateBackend>(module.resolve("pictavoCreateMediaBackend")))
            return std::unique_ptr<Backend>(create(hasMidiSynthesiser()));
    }
    return std::make_unique<SilentBackend>();
}

struct Hooks
{
    std::unique_ptr<Backend> backend;
    std::function<FrameTarget(win::HWND)> resolver;
    std::function<void(const QString &)> errorBox;
};

Hooks &hooks()
{
    static Hooks state;
    return state;
}

} // namespace

void setBackend(std::unique_ptr<Backend> backend)
{
    reset();
    hooks().backend = std::move(backend);
}

Backend &backend()
{
    if (!hooks().backend)
        hooks().backend = loadMediaModule();
    return *hooks().backend;
}

void setWindowResolver(std::function<FrameTarget(win::HWND)> resolver)
{
    hooks().resolver = std::move(resolver);
}

FrameTarget resolveWindow(win::HWND window)
{
    if (!hooks().resolver || window == 0)
        return {};
    return hooks().resolver(window);
}

void setErrorBoxHandler(std::function<void(const QString &text)> handler)
{
    hooks().errorBox = std::move(handler);
}

void reset()
{
    detail::closeAllDevices();
    detail::resetSoundPlayer();
}

} // namespace platform::media

namespace win {

BOOL mciExecute(const QString &command)
{
    const MCIERROR error = mciSendString(command);
    if (error == 0)
        return TRUE_;
    auto &box = platform::media::hooks().errorBox;
    if (box) {
        QString text;
        if (!mciGetErrorString(error, text))
            text = QStringLiteral("Unknown error (%1).").arg(error);
        box(text);
    }
    return FALSE_;
}

} // namespace win
