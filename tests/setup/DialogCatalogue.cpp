// The bootstrap's one window, with the keys of the dialogs pressed in it and its place on the
// screen (DialogKeys.h). It only says that setup is at work: it has no buttons, and keys leave
// it standing.

#include "DialogKeys.h"
#include "SetupFixture.h"

#include "SetupBootstrap.h"

namespace {

const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("StatusWindow"),
         [] {
             // As the bootstrap shows it while it works; the one before goes.
             static QPointer<SetupBootstrap::StatusWindow> window;
             delete window.data();
             window = new SetupBootstrap::StatusWindow;
             window->show();
             return static_cast<QWidget *>(window.data());
         },
         QString(), EscapeKey::Stays, TitleButtons{false, false, false}},
    };
    return windows;
}

} // namespace

using SetupMainWindowKeys = MainWindowKeysTest<SetupTest>;

TEST_P(SetupMainWindowKeys, EnterWhereTheFocusStarts)
{
    this->expectEnterWhereTheFocusStarts(GetParam());
}

TEST_P(SetupMainWindowKeys, AsksForTheTitleBarButtonsOfItsDesign)
{
    this->expectItsTitleBarButtons(GetParam());
}

TEST_P(SetupMainWindowKeys, Escape)
{
    this->expectEscape(GetParam());
}

TEST_P(SetupMainWindowKeys, TheWholeWindowIsOnTheScreen)
{
    this->expectTheWholeWindowOnTheScreen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Setup, SetupMainWindowKeys, ::testing::ValuesIn(mainWindows()),
                         DialogCaseName());
