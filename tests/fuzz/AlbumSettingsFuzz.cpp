// The web album maker's settings: its [Thumbnailer] section of PICTAVO.INI (preferences,
// window place, folders and the saved page options) and the folders of [Viewer]. Settings read
// are written, read back and written again: the second file must be the first.
#include "EditorStartup.h"
#include "FuzzMachine.h"
#include "PageOptions.h"
#include "PageSettings.h"

namespace {

const QString AppPath = QStringLiteral("C:\\PICTAVO\\");

QByteArray loadAndSave(const QByteArray &bytes)
{
    const QString file = Pagemint::settingsFile(AppPath);
    fuzz::put(file, bytes);
    const Pagemint::ThumbnailerSettings settings =
        Pagemint::LoadThumbnailerSettings(AppPath, QSize(15360, 11520));
    Pagemint::PageOptions options;
    if (settings.SavePageData)
        Pagemint::LoadPageOptions(AppPath, options);
    Pagemint::SaveThumbnailerSettings(AppPath, settings, options);
    return fuzz::contentsOf(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::expectStableRewrite(
        "the album maker's settings",
        [](const QString &program) { EditorStartup::resetProgram(program); }, loadAndSave,
        fuzz::bytesOf(data, size));
    return 0;
}
