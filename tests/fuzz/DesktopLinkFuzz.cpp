// Desktop entry files, as the programs read a dropped or opened ".desktop" link. A link to a
// file of this machine is written as the utility writes its launchers and read back: it must
// lead to the same file.
#include "DesktopLink.h"
#include "FuzzMachine.h"
#include "Platform.h"

namespace desktoplink = platform::desktoplink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { platform::initialise(program); });
    const QString path =
        fuzz::put(QStringLiteral("C:\\FUZZ\\Input.desktop"), fuzz::bytesOf(data, size));
    const desktoplink::Entry entry = desktoplink::read(path);
    if (entry.type != desktoplink::Type::Link)
        return 0;
    const QString target = desktoplink::windowsPathOfUrl(entry.url);
    if (target.isEmpty())
        return 0;
    const QString written = QStringLiteral("C:\\FUZZ\\Written.desktop");
    desktoplink::Launcher launcher;
    launcher.name = QStringLiteral("Link");
    launcher.target = target;
    if (!desktoplink::writeLauncher(written, launcher))
        fuzz::mismatch("a link to a file could not be written", target, {});
    const desktoplink::Entry again = desktoplink::read(written);
    if (again.type != desktoplink::Type::Link)
        fuzz::mismatch("the written link is no link", QString::fromUtf8(fuzz::contentsOf(written)),
                       {});
    // Windows paths name files without regard to case: a folder that exists in another case
    // than the link gave it is the folder the written link names.
    const QString found = desktoplink::windowsPathOfUrl(again.url);
    if (found.compare(target, Qt::CaseInsensitive) != 0)
        fuzz::mismatch("the link's file", target, found);
    return 0;
}
