#include "AboutFrm.h"

#include "LauncherModule.h"
#include "Process.h"
#include "ThemeIcon.h"
#include "Twips.h"

namespace {

AboutBox::Design design()
{
    const rt::AppObject &app = rt::App();
    return {
        .title = LauncherModule::LauncherTitle,
        .version = AboutFrm::versionText(app.Major, app.Minor, app.Revision),
        .site = QStringLiteral("pictavo.example.org"),
        .versionCaption = QStringLiteral("Launcher Version:"),
        .picture =
            forms::themeIcon("", "pictavo-quick-folder", u"L").pixmap(forms::pixelsFromTwips(615)),
        .titleAt = {2520, 480, 1815, 495},
        .siteAt = {480, 1320, 2055, 255},
        .versionCaptionAt = {480, 1665, 2535, 255},
        .versionAt = {480, 1905, 2595, 255},
    };
}

} // namespace

AboutFrm::AboutFrm() : AboutBox(design()) {}

AboutFrm::~AboutFrm() = default;

QString AboutFrm::versionText(int major, int minor, int revision)
{
    return versionLine(major, minor, revision);
}
