/*
 * Describes the About box as a design of texts, picture and places in twips, which the AboutBox
 * base class receives in its constructor. design() runs before the AboutFrm object exists, so
 * versionText is static.
 */
#include "AboutFrm.h"

#include "EditorStartup.h"
#include "Process.h"
#include "ThemeIcon.h"
#include "Twips.h"

namespace {

AboutBox::Design design()
{
    const rt::AppObject &app = rt::App();
    // At 15 twips per pixel the picture's 615 twips make 41 pixels.
    return {
        .title = EditorStartup::Title,
        .version = AboutFrm::versionText(app.Major, app.Minor, app.Revision),
        .site = EditorStartup::ProductHost,
        .picture =
            forms::themeIcon("", "pictavo-thumbnails", u"T").pixmap(forms::pixelsFromTwips(615)),
        .titleAt = {480, 480, 3600, 300},
        .siteAt = {480, 1560, 3600, 255},
        .versionAt = {480, 900, 3600, 255},
        .buttonHeight = 390,
        .versionBold = true,
    };
}

} // namespace

AboutFrm::AboutFrm() : AboutBox(design())
{
    setObjectName(QStringLiteral("AboutFrm"));
}

AboutFrm::~AboutFrm() = default;

QString AboutFrm::versionText(int major, int minor, int revision)
{
    return u'v' + versionLine(major, minor, revision);
}
