// Every dialog and the main window of the tray launcher, with their keys pressed in them
// (DialogKeys.h).

#include "DialogKeys.h"
#include "LauncherFixture.h"

#include "AboutFrm.h"
#include "frmGetFolder.h"
#include "frmPreferences.h"
#include "frmWPRotate.h"
#include "LauncherStartup.h"
#include "frmMain.h"

namespace {

template <class T> std::function<void()> form()
{
    return [] { forms::Form<T>::showModal(forms::AfterModal::Unload); };
}

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("AboutFrm"), form<AboutFrm>()},
        {QStringLiteral("frmPreferences"), form<frmPreferences>(), EnterKey::Stays},
        {QStringLiteral("frmWPRotate"), form<frmWPRotate>(), EnterKey::Stays},
        {QStringLiteral("frmGetFolder"), form<frmGetFolder>(), EnterKey::Stays},
    };
    return dialogs;
}

// The launcher's window, as its first start shows it: its lists are empty, so Preview, the
// default button, waits for an entry and Enter presses nothing.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("frmMain"),
         [] {
             LauncherStartup::Main();
             return static_cast<QWidget *>(forms::Form<frmMain>::find());
         },
         QString(), EscapeKey::Closes},
    };
    return windows;
}

} // namespace

using TraydockDialogKeys = DialogKeysTest<LauncherTest>;

TEST_P(TraydockDialogKeys, EscapeClosesTheDialog)
{
    this->expectClosedByEscape(GetParam());
}

TEST_P(TraydockDialogKeys, EnterPressesTheDefaultButton)
{
    this->expectEnterPressesTheDefault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Traydock, TraydockDialogKeys, ::testing::ValuesIn(catalogue()),
                         DialogCaseName());

using TraydockMainWindowKeys = MainWindowKeysTest<LauncherTest>;

TEST_P(TraydockMainWindowKeys, EnterWhereTheFocusStarts)
{
    this->expectEnterWhereTheFocusStarts(GetParam());
}

TEST_P(TraydockMainWindowKeys, EnterPressesTheFocusedButton)
{
    this->expectEnterPressesTheFocusedButton(GetParam());
}

TEST_P(TraydockMainWindowKeys, Escape)
{
    this->expectEscape(GetParam());
}

TEST_P(TraydockMainWindowKeys, TheWholeWindowIsOnTheScreen)
{
    this->expectTheWholeWindowOnTheScreen(GetParam());
}

TEST_P(TraydockMainWindowKeys, AltLettersReachTheirButtons)
{
    this->expectAltLettersReachTheirButtons(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Traydock, TraydockMainWindowKeys, ::testing::ValuesIn(mainWindows()),
                         DialogCaseName());
