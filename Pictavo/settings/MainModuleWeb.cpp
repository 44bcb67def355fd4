/*
 * Builds the product's web addresses and passes them, the readme file and a mail address to the
 * shell. The public Open functions, the two checks and MailSupport all end in openTarget, which
 * makes the call, stores its result in the shared ApiResult and shows the failure text it was
 * given. The two checks first go through askFirst, which leaves the answer in the shared
 * DialogResult, and stop there unless it is yes.
 */
#include "MainModuleWeb.h"

#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MsgBox.h"
#include "Process.h"
#include "ShellServices.h"

namespace MainModule {

namespace {

const QString programName = QStringLiteral("Pictavo");
const QString webSiteFailure =
    QStringLiteral("Unable to start your web browser to view the following web site:");

// The path must begin with a slash, since nothing is put between it and the host.
QString siteAddress(const QString &path)
{
    return QStringLiteral("https://") + ProductWebHost + path;
}

// The question before going on-line; the answer is kept in DialogResult.
bool askFirst(const QString &offer, const QString &question)
{
    // The offer follows the program name directly, so callers begin it with a space.
    const QString text = programName + offer + CrLf2 + QStringLiteral("NOTE:") + CrLf +
                         QStringLiteral("You must have a modem and a connection to the INTERNET "
                                        "for this feature to work.") +
                         CrLf2 + question;
    DialogResult = forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion);
    return DialogResult == forms::vbYes;
}

// The failure text is the heading and the target is shown below it, with the separator between
// them, so the user can still open the address by hand.
void openTarget(win::HWND owner, const QString &target, const QString &failure,
                const QString &separator)
{
    try {
        // ShellExecute returns a status number in the form of a handle, hence the cast; it is not
        // a handle to be released.
        ApiResult = qint32(win::ShellExecute(owner, QStringLiteral("open"), target, QString(),
                                             AppPath, win::SW_SHOW));
    } catch (...) {
        // The call could not be made at all (out of memory), so it left no result of its own to
        // judge: the failure is reported once, with the reason.
        forms::MsgBox(failure + separator + target + CrLf2 + rt::errorText(rt::errOutOfMemory) +
                          QStringLiteral("..."),
                      forms::vbExclamation);
        // ApiResult was not assigned in this case and still holds the result of an earlier call,
        // so the test below must not be reached.
        return;
    }
    if (ApiResult >= 32)
        return;
    forms::MsgBox(failure + separator + target, forms::vbExclamation);
}

// For "version" the text ends in: view the Pictavo "version" web page, followed by a colon.
QString checkPageFailure(const QString &page)
{
    return QStringLiteral("Unable to start your web browser to view the ") + programName +
           QStringLiteral(" \"") + page + QStringLiteral("\" web page:");
}

} // namespace

QString ProductWebSiteAddress()
{
    return siteAddress(QStringLiteral("/pictavo/"));
}

QString HelpWebPageAddress()
{
    return siteAddress(QStringLiteral("/pictavo/help.html"));
}

QString FaqWebPageAddress()
{
    return siteAddress(QStringLiteral("/pictavo/faq.html"));
}

// Program version 3.2.15 gives an address ending in check.htm?v=3.2.15. The parts are plain
// numbers, so one filled in cannot be mistaken for a later place marker.
QString UpgradeCheckAddress()
{
    const rt::AppObject &app = rt::App();
    return siteAddress(QStringLiteral("/pictavo/version/check.htm?v=%1.%2.%3")
                           .arg(app.Major)
                           .arg(app.Minor)
                           .arg(app.Revision));
}

QString LanguagesWebPageAddress()
{
    return siteAddress(QStringLiteral("/pictavo/languages/"));
}

void OpenReadmeHtml(win::HWND owner)
{
    // AppPath must already end in a separator, since the file name is appended to it directly.
    openTarget(owner, AppPath + QStringLiteral("README.HTM"),
               QStringLiteral("Unable to start your web browser to view the readme page:"), CrLf2);
}

void OpenProductWebSite(win::HWND owner)
{
    openTarget(owner, ProductWebSiteAddress(), webSiteFailure, CrLf2);
}

void OpenHelpWebPage(win::HWND owner)
{
    openTarget(owner, HelpWebPageAddress(), webSiteFailure, CrLf2);
}

void OpenFaqWebPage(win::HWND owner)
{
    openTarget(owner, FaqWebPageAddress(), webSiteFailure, CrLf2);
}

// Any answer but yes returns before the shell is called, and ApiResult keeps its earlier value.
void CheckForUpgrade(win::HWND owner)
{
    if (!askFirst(QStringLiteral(" can check the World Wide Web for a newer version of this "
                                 "program."),
                  QStringLiteral("Check for upgrade now?")))
        return;
    openTarget(owner, UpgradeCheckAddress(), checkPageFailure(QStringLiteral("version")), CrLf2);
}

void CheckForLanguages(win::HWND owner)
{
    if (!askFirst(QStringLiteral(" can check the World Wide Web for additional language files "
                                 "that can be used with this program."),
                  QStringLiteral("Check for files now?")))
        return;
    // The failure text names the page in words, unlike the plain Open functions, which share
    // webSiteFailure.
    openTarget(owner, LanguagesWebPageAddress(), checkPageFailure(QStringLiteral("Language")),
               CrLf2);
}

// The mailto: prefix makes the shell start the mail program instead of the browser. The address
// follows the message after a single line break, where the web pages leave a blank line.
void MailSupport(win::HWND owner)
{
    openTarget(owner, QStringLiteral("mailto:") + SupportMailAddress,
               QStringLiteral("Unable to open your default e-mail application to send mail to:"),
               CrLf);
}

} // namespace MainModule
