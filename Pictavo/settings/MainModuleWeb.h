#pragma once

// The web pages and documents the main program hands to the user's web browser or mail
// program: the readme page in the program folder, the product's web site, its on-line help,
// its answers to frequent questions, the version check, the page of additional language files
// and a new mail to support. Each takes the calling window, which owns the shell operation,
// keeps the shell's result in ApiResult and reports its own failures. The two that go on-line
// for a check ask first, and keep the answer in DialogResult.

#include "WinTypes.h"

#include <QString>

namespace MainModule {

// The product's web host and support address.
inline const QString ProductWebHost = QStringLiteral("pictavo.example.org");
inline const QString SupportMailAddress = QStringLiteral("support@") + ProductWebHost;

// The addresses handed to the shell.
QString ProductWebSiteAddress();   // https://<host>/pictavo/
QString HelpWebPageAddress();      // .../pictavo/help.html
QString FaqWebPageAddress();       // .../pictavo/faq.html
QString UpgradeCheckAddress();     // .../pictavo/version/check.htm?v=<major>.<minor>.<revision>
QString LanguagesWebPageAddress(); // .../pictavo/languages/

void OpenReadmeHtml(win::HWND owner);
void OpenProductWebSite(win::HWND owner);
void OpenHelpWebPage(win::HWND owner);
void OpenFaqWebPage(win::HWND owner);
void CheckForUpgrade(win::HWND owner);
void CheckForLanguages(win::HWND owner);
void MailSupport(win::HWND owner);

} // namespace MainModule
