// Every dialog and the main window of the web album maker, with their keys pressed in them
// (DialogKeys.h). Not listed: the preferences, whose Escape opens the help as the window is
// designed, and the status window of a build, which its Cancel button ends and the user cannot
// close.

#include "DialogKeys.h"
#include "EditorFixture.h"

#include "AboutFrm.h"
#include "frmBrowse.h"
#include "frmWebWizard.h"
#include "EditorStartup.h"
#include "frmMain.h"

namespace {

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("AboutFrm"),
         [] { forms::Form<AboutFrm>::showModal(forms::AfterModal::Unload); }},
        {QStringLiteral("frmBrowse"), [] { frmBrowse::showModal(); }, EnterKey::Stays},
        {QStringLiteral("frmWebWizard"), [] { frmWebWizard::openWizard(); }, EnterKey::Stays},
    };
    return dialogs;
}

// The web album maker's window, as its start shows it.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("frmMain"),
         [] {
             EditorStartup::Main();
             return static_cast<QWidget *>(forms::Form<frmMain>::find());
         },
         QString(), EscapeKey::Closes},
    };
    return windows;
}

} // namespace

using PagemintDialogKeys = DialogKeysTest<EditorTest>;

TEST_P(PagemintDialogKeys, EscapeClosesTheDialog)
{
    this->expectClosedByEscape(GetParam());
}

TEST_P(PagemintDialogKeys, EnterPressesTheDefaultButton)
{
    this->expectEnterPressesTheDefault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pagemint, PagemintDialogKeys, ::testing::ValuesIn(catalogue()),
                         DialogCaseName());

using PagemintMainWindowKeys = MainWindowKeysTest<EditorTest>;

TEST_P(PagemintMainWindowKeys, EnterWhereTheFocusStarts)
{
    this->expectEnterWhereTheFocusStarts(GetParam());
}

TEST_P(PagemintMainWindowKeys, EnterPressesTheFocusedButton)
{
    this->expectEnterPressesTheFocusedButton(GetParam());
}

TEST_P(PagemintMainWindowKeys, Escape)
{
    this->expectEscape(GetParam());
}

TEST_P(PagemintMainWindowKeys, TheWholeWindowIsOnTheScreen)
{
    this->expectTheWholeWindowOnTheScreen(GetParam());
}

TEST_P(PagemintMainWindowKeys, AltLettersReachTheirButtons)
{
    this->expectAltLettersReachTheirButtons(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pagemint, PagemintMainWindowKeys, ::testing::ValuesIn(mainWindows()),
                         DialogCaseName());
