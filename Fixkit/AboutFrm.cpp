/*
 * Gathers the utility's texts, icon and layout in one Design record and hands it to the AboutBox
 * base class, whose constructor gets it before the AboutFrm part exists.
 */
#include "AboutFrm.h"

#include "UtilityModule.h"

#include "ResPictures.h"

#include "Process.h"

namespace {

constexpr int programIcon = 101;

AboutBox::Design design()
{
    const QIcon icon = ResPictures::windowIcon(programIcon);
    return {
        .title = UtilityModule::Title,
        .version = AboutFrm::versionText(),
        .site = UtilityModule::ProductWebAddress,
        .versionCaption = QStringLiteral("Utility Module Version:"),
        .windowIcon = icon,
        .picture = icon.pixmap(32, 32),
        .pictureOnWhite = true,
        .titleAt = {2520, 480, 1815, 615},
        .siteAt = {480, 1320, 4000, 255},
        .versionCaptionAt = {480, 1680, 2535, 255},
        .versionAt = {480, 1920, 2625, 375},
        .titleWraps = true,
        // The caption "Utility Module Version:" is meant to do nothing when clicked.
        .closing = AboutBox::Closing::LeftClickOffCaption,
    };
}

} // namespace

AboutFrm::AboutFrm() : AboutBox(design()) {}

AboutFrm::~AboutFrm() = default;

// Static because design() calls it while the base class is still waiting for its argument, when
// there is no AboutFrm object to call it on.
QString AboutFrm::versionText()
{
    const rt::AppObject &app = rt::App();
    return versionLine(app.Major, app.Minor, app.Revision);
}
