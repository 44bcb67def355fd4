// Shell link files (.lnk), loaded through the shell link object as the programs load a
// shortcut, and every field read as they read it. The bytes the writer makes of a link it
// read must read back to the same bytes.
#include "FuzzMachine.h"
#include "Platform.h"
#include "ShellLink.h"

namespace shelllink = platform::shelllink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { platform::initialise(program); });
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::put(QStringLiteral("C:\\FUZZ\\INPUT.LNK"), bytes);

    void *raw = nullptr;
    if (shelllink::createObject(nullptr, win::IID_IShellLinkW, &raw) != win::S_OK)
        fuzz::mismatch("no shell link object", {}, {});
    const auto link = win::ComPtr<win::IShellLink>::adopt(static_cast<win::IShellLink *>(raw));
    win::ComPtr<win::IPersistFile> file;
    win::queryInterface(link, win::IID_IPersistFile, file);
    if (file && file->Load(path, 0) == win::S_OK) {
        QString text;
        win::WIN32_FIND_DATA found;
        link->GetPath(text, &found, 0);
        link->GetPath(text, nullptr, win::SLGP_UNCPRIORITY);
        link->GetPath(text, nullptr, win::SLGP_RAWPATH);
        link->GetDescription(text);
        link->GetWorkingDirectory(text);
        link->GetArguments(text);
        int index = 0;
        link->GetIconLocation(text, index);
        link->Resolve(0, win::SLR_NO_UI | win::SLR_NOSEARCH);
    }

    shelllink::LinkData read;
    if (!shelllink::parse(bytes, read))
        return 0;
    const QByteArray first = shelllink::serialize(read);
    shelllink::LinkData again;
    if (!shelllink::parse(first, again))
        fuzz::mismatch("the written link does not read back", QString::fromLatin1(first.toHex(' ')),
                       {});
    fuzz::expectSame("the written link", first, shelllink::serialize(again));
    return 0;
}
