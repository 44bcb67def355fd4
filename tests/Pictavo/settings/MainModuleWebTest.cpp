/*
 * Checks the web and mail addresses and the actions that hand them to the browser or mail program.
 * LaunchRecorder captures each start, and the driver supplies queued answers to message boxes and
 * keeps a log of them. An ApiResult of 32 or more means the start worked; below that, a box names
 * the target that could not be opened. The upgrade and language checks ask first and leave the
 * answer in DialogResult.
 */
#include "KitFixture.h"

#include "LaunchRecorder.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleWeb.h"
#include "MsgBox.h"
#include "Process.h"

#include <functional>

class MainModuleWebTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The questions begin with the application title and the boxes carry it as caption, so it
        // is fixed here for the text comparisons to hold.
        forms::setAppTitle(QStringLiteral("Pictavo"));
    }

    // The offer follows the title directly, so it must bring its own leading space: " can
    // check..." becomes "Pictavo can check...".
    static QString question(const QString &offer, const QString &ask)
    {
        return QStringLiteral("Pictavo") + offer +
               QStringLiteral("\r\n\r\nNOTE:\r\nYou must have a modem and a connection to the "
                              "INTERNET for this feature to work.\r\n\r\n") +
               ask;
    }
};

TEST_F(MainModuleWebTest, AddressesSitOnTheProductsHost)
{
    EXPECT_EQ(MainModule::ProductWebSiteAddress(),
              QStringLiteral("https://pictavo.example.org/pictavo/"));
    EXPECT_EQ(MainModule::HelpWebPageAddress(),
              QStringLiteral("https://pictavo.example.org/pictavo/help.html"));
    EXPECT_EQ(MainModule::FaqWebPageAddress(),
              QStringLiteral("https://pictavo.example.org/pictavo/faq.html"));
    EXPECT_EQ(MainModule::LanguagesWebPageAddress(),
              QStringLiteral("https://pictavo.example.org/pictavo/languages/"));
    EXPECT_EQ(MainModule::UpgradeCheckAddress(),
              QStringLiteral("https://pictavo.example.org/pictavo/version/check.htm?v=3.1.226"));
    EXPECT_EQ(MainModule::SupportMailAddress, QStringLiteral("support@pictavo.example.org"));
}

TEST_F(MainModuleWebTest, PagesOpenInTheBrowserWithoutAQuestion)
{
    // Only actions that start at once belong in this list; one that asks first would need an
    // answer queued before the call.
    const QList<QPair<std::function<void(win::HWND)>, QString>> pages = {
        {MainModule::OpenProductWebSite, MainModule::ProductWebSiteAddress()},
        {MainModule::OpenHelpWebPage, MainModule::HelpWebPageAddress()},
        {MainModule::OpenFaqWebPage, MainModule::FaqWebPageAddress()},
        {MainModule::MailSupport, QStringLiteral("mailto:support@pictavo.example.org")},
    };
    LaunchRecorder recorder;
    for (const auto &[open, address] : pages) {
        // Zero lies below the success limit of 32, so a passing value must come from this call and
        // not be left over from the previous one.
        MainModule::ApiResult = 0;
        open(7);
        EXPECT_EQ(recorder.last().arguments, QStringList{address});
        EXPECT_GE(MainModule::ApiResult, 32) << address.toStdString();
    }
    // Together with the check on the last start in the loop, the total rules out an action that
    // starts something twice.
    EXPECT_EQ(recorder.starts().size(), pages.size());
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainModuleWebTest, ReadmeOpensFromTheProgramFolder)
{
    makeFile(QStringLiteral("c/Pictavo/README.HTM"), "<html></html>");
    LaunchRecorder recorder;
    MainModule::OpenReadmeHtml(7);
    // The start receives the host path of the file, whereas the message in the next test shows the
    // drive-letter path.
    EXPECT_EQ(recorder.last().arguments, QStringList{hostApp() + QStringLiteral("/README.HTM")});
}

TEST_F(MainModuleWebTest, MissingReadmeNamesThePathTried)
{
    LaunchRecorder recorder;
    // The answer has to be queued before the call, because the box opens and closes inside
    // OpenReadmeHtml.
    driver().answer(forms::vbOK);
    MainModule::OpenReadmeHtml(7);
    // Stops the test here if no box came up, since at(0) on an empty list is not allowed.
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to start your web browser to view the readme page:\r\n\r\n"
                             "C:\\Pictavo\\README.HTM"));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbExclamation);
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Pictavo"));
    // The recorder was not told to fail, so the low result comes from the missing file itself.
    EXPECT_LT(MainModule::ApiResult, 32);
}

TEST_F(MainModuleWebTest, NoToTheVersionQuestionOpensNothing)
{
    LaunchRecorder recorder;
    driver().answer(forms::vbNo);
    MainModule::CheckForUpgrade(7);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              question(QStringLiteral(" can check the World Wide Web for a newer version of this "
                                      "program."),
                       QStringLiteral("Check for upgrade now?")));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbQuestion);
    EXPECT_EQ(driver().shown().at(0).buttons, forms::vbYesNo);
    EXPECT_EQ(MainModule::DialogResult, forms::vbNo);
    // After No, nothing may reach the browser, not even a failed attempt.
    EXPECT_TRUE(recorder.starts().isEmpty());
}

TEST_F(MainModuleWebTest, YesOpensTheCheckPage)
{
    LaunchRecorder recorder;
    driver().answer(forms::vbYes);
    MainModule::CheckForUpgrade(7);
    EXPECT_EQ(MainModule::DialogResult, forms::vbYes);
    EXPECT_EQ(recorder.last().arguments, QStringList{MainModule::UpgradeCheckAddress()});

    // The log of boxes is not emptied between the two checks, so the language question is found at
    // index 1.
    driver().answer(forms::vbYes);
    MainModule::CheckForLanguages(7);
    EXPECT_EQ(driver().shown().at(1).text,
              question(QStringLiteral(" can check the World Wide Web for additional language "
                                      "files that can be used with this program."),
                       QStringLiteral("Check for files now?")));
    EXPECT_EQ(recorder.last().arguments, QStringList{MainModule::LanguagesWebPageAddress()});
}

TEST_F(MainModuleWebTest, FailureMessagesNameTheirTarget)
{
    LaunchRecorder recorder;
    // Makes the starts below fail, so each action has to take its error path.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    struct Case
    {
        std::function<void(win::HWND)> open;
        // True when a Yes/No question comes before the start, which means the case needs two
        // answers instead of one.
        bool asksFirst;
        QString message;
    };
    const QList<Case> cases = {
        {MainModule::CheckForUpgrade, true,
         QStringLiteral("Unable to start your web browser to view the Pictavo \"version\" web "
                        "page:\r\n\r\n") +
             MainModule::UpgradeCheckAddress()},
        {MainModule::CheckForLanguages, true,
         QStringLiteral("Unable to start your web browser to view the Pictavo \"Language\" web "
                        "page:\r\n\r\n") +
             MainModule::LanguagesWebPageAddress()},
        {MainModule::OpenFaqWebPage, false,
         QStringLiteral("Unable to start your web browser to view the following web "
                        "site:\r\n\r\n") +
             MainModule::FaqWebPageAddress()},
        {MainModule::MailSupport, false,
         QStringLiteral("Unable to open your default e-mail application to send mail to:\r\n"
                        "mailto:support@pictavo.example.org")},
    };
    for (const Case &c : cases) {
        // Answers are used in the order they were queued: Yes for the question, then OK for the
        // failure box.
        if (c.asksFirst)
            driver().answer(forms::vbYes);
        driver().answer(forms::vbOK);
        c.open(7);
        ASSERT_FALSE(driver().shown().isEmpty());
        // The log grows by two boxes for a case that asks and by one for the others, reaching six
        // at the end, so the failure box is taken from the end and not by index.
        EXPECT_EQ(driver().shown().last().text, c.message);
        EXPECT_EQ(driver().shown().last().icon, forms::vbExclamation);
        EXPECT_LT(MainModule::ApiResult, 32);
    }
}
