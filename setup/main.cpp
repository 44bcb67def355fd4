#include "SetupBootstrap.h"

#include "Application.h"
#include "Drives.h"
#include "Forms.h"

#include <QDir>

namespace {

// The fixed part of the bootstrap's version resource, file and product version 3.1.0.52, a
// library-less Windows program: what a setup of a later package reads to compare its own
// bootstrap with this one. Little-endian 32-bit fields, as the version readers expect them.
[[gnu::used]] alignas(4) const unsigned char VersionBlock[52] = {
    0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00, // signature, structure version 1.0
    0x01, 0x00, 0x03, 0x00, 0x34, 0x00, 0x00, 0x00, // file version 3.1, 0.52
    0x01, 0x00, 0x03, 0x00, 0x34, 0x00, 0x00, 0x00, // product version 3.1, 0.52
    0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // flags mask, flags
    0x04, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, // Windows 32-bit, an application
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // subtype, date high
    0x00, 0x00, 0x00, 0x00,                         // date low
};

} // namespace

int main(int argc, char *argv[])
{
    forms::Application app(argc, argv);
    // The bootstrap does all its work before any event loop: the session's end while a box of
    // it waits leaves an installation half done, which its exit code must not call a success.
    forms::setInterruptedCode(SetupBootstrap::FailureCode);
    if (!forms::startProgram(SetupBootstrap::LoadString(103)))
        return 1;
    // The bootstrap works in the folder it was started in, which a package's autorun or the
    // user's file manager sets; its own command line is ignored.
    const QString current = platform::toWindows(QDir::currentPath());
    if (!current.isEmpty())
        win::SetCurrentDirectory(current);
    const int code = SetupBootstrap::WinMain();
    forms::unloadAll();
    return code;
}
