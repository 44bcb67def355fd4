// The uninstaller's dialog and main window, with their keys pressed in them (DialogKeys.h).

#include "DialogKeys.h"
#include "RemoverFixture.h"

#include "RemoveDoneFrm.h"
#include "RemoveFrm.h"
#include "RemoverStartup.h"

namespace {

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("RemoveDoneFrm"),
         [] { forms::Form<RemoveDoneFrm>::showModal(forms::AfterModal::Unload); }},
    };
    return dialogs;
}

// The uninstaller's main window, as its start shows it for a suite installed in C:\Suite\.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("RemoveFrm"),
         [] {
             QDir().mkpath(platform::toHost(QStringLiteral("C:\\Suite")));
             QFile settings(platform::toHost(QStringLiteral("C:\\Suite\\PICTAVO.INI")));
             if (settings.open(QIODevice::WriteOnly))
                 settings.write("[Remove]\r\nRemoveProgram1=Pictavo\r\n");
             settings.close();
             rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                             QStringLiteral("EXEPath"), QStringLiteral("C:\\Suite\\"));
             RemoverStartup::Main();
             return static_cast<QWidget *>(forms::Form<RemoveFrm>::find());
         },
         QStringLiteral("CmdRemove"), EscapeKey::Closes},
    };
    return windows;
}

} // namespace

using RemoverDialogKeys = DialogKeysTest<RemoverTest>;

TEST_P(RemoverDialogKeys, EscapeClosesTheDialog)
{
    this->expectClosedByEscape(GetParam());
}

TEST_P(RemoverDialogKeys, EnterPressesTheDefaultButton)
{
    this->expectEnterPressesTheDefault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Remover, RemoverDialogKeys, ::testing::ValuesIn(catalogue()),
                         DialogCaseName());

using RemoverMainWindowKeys = MainWindowKeysTest<RemoverTest>;

TEST_P(RemoverMainWindowKeys, EnterWhereTheFocusStarts)
{
    this->expectEnterWhereTheFocusStarts(GetParam());
}

TEST_P(RemoverMainWindowKeys, EnterPressesTheFocusedButton)
{
    this->expectEnterPressesTheFocusedButton(GetParam());
}

TEST_P(RemoverMainWindowKeys, Escape)
{
    this->expectEscape(GetParam());
}

TEST_P(RemoverMainWindowKeys, TheWholeWindowIsOnTheScreen)
{
    this->expectTheWholeWindowOnTheScreen(GetParam());
}

TEST_P(RemoverMainWindowKeys, AltLettersReachTheirButtons)
{
    this->expectAltLettersReachTheirButtons(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Remover, RemoverMainWindowKeys, ::testing::ValuesIn(mainWindows()),
                         DialogCaseName());
