/*
 * Drives the language dialog against a list file on the test drive and checks what it shows,
 * stores and launches. The fixture writes two language files and their list, then loads it, so a
 * test starts with French selected. Rows in the dialog sit one above the stored number, because
 * row 0 is the default and is stored as -1. The saving tests check both
 * ModuleLang::SelectedLanguage and the file, since a selection has to reach both. Answers to
 * message boxes are queued before the click that raises them.
 */
#include "KitFixture.h"

#include "Forms.h"
#include "Help.h"
#include "LaunchRecorder.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleWeb.h"
#include "ModuleHelp.h"
#include "ModuleLang.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "TextFile.h"
#include "frmLanguage.h"

#include "Controls.h"
#include <QLabel>
#include <QPushButton>

class frmLanguageTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // This title comes back as the caption of the message box in
        // SelectWithoutASelectionAsksForOne.
        forms::setAppTitle(QStringLiteral("Pictavo"));
        makeFile(QStringLiteral("c/Pictavo/de.lng"), "language");
        makeFile(QStringLiteral("c/Pictavo/fr.lng"), "language");
        makeFile(QStringLiteral("c/Pictavo/LangFile.DAT"), listOnDisk);
        // Reads the list from disk, so the three files above must exist by now. The first line of
        // LangFile.DAT is the selected number counted from zero: 0 is Deutsch, 1 is French.
        ModuleLang::LoadLanguageList();
    }

    // Returns raw bytes, so a comparison with it also covers the CRLF line ends.
    QByteArray listFile() const { return readFile(hostApp() + QStringLiteral("/LangFile.DAT")); }

    // Initialised with the object, before SetUp runs, so SetUp can write it although it is
    // declared last. It also serves as the reference for tests where nothing may be stored.
    const QByteArray listOnDisk = "1\r\nde.lng, Deutsch\r\nfr.lng, French\r\n";
};

TEST_F(frmLanguageTest, LoadListsTheDefaultAndTheInstalledLanguages)
{
    frmLanguage &dialog = forms::Form<frmLanguage>::get();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Language"));
    ASSERT_EQ(dialog.ListLang->listCount(), 3);
    EXPECT_EQ(dialog.ListLang->list(0),
              QStringLiteral("English        *Default*      - PICTAVO.EXE"));
    EXPECT_EQ(dialog.ListLang->list(1), QStringLiteral("Deutsch de.lng"));
    EXPECT_EQ(dialog.ListLang->list(2), QStringLiteral("French fr.lng"));
    // The stored number 1 plus the default's row gives row 2, and the label repeats that row's
    // text.
    EXPECT_EQ(dialog.ListLang->listIndex(), 2);
    EXPECT_EQ(dialog.lblLang->text(), QStringLiteral("French fr.lng"));
    EXPECT_EQ(dialog.CmdSelect->toolTip(), QStringLiteral("Use the selected language."));
    EXPECT_EQ(dialog.CmdHelp->toolTip(), QStringLiteral("Click here for help."));
    EXPECT_EQ(forms::helpContextId(dialog), 10);
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmLanguageTest, DefaultSelectionShowsTheDefaultEntry)
{
    // Set before the form is fetched, because the dialog picks its row from this value while
    // loading: -1 + 1 = 0.
    ModuleLang::SelectedLanguage = -1;
    frmLanguage &dialog = forms::Form<frmLanguage>::get();
    EXPECT_EQ(dialog.ListLang->listIndex(), 0);
    EXPECT_EQ(dialog.lblLang->text(), frmLanguage::defaultEntry());
}

TEST_F(frmLanguageTest, SelectingTheDefaultStoresMinusOne)
{
    // The work is queued first because showModal blocks until the dialog closes; the lambda runs
    // inside that call.
    driver().work<frmLanguage>([](frmLanguage &dialog) {
        dialog.ListLang->setListIndex(0);
        dialog.CmdSelect->click();
    });
    forms::Form<frmLanguage>::showModal();

    EXPECT_EQ(ModuleLang::SelectedLanguage, -1);
    EXPECT_EQ(listFile(), QByteArray("-1\r\nde.lng, Deutsch\r\nfr.lng, French\r\n"));
    EXPECT_FALSE(forms::Form<frmLanguage>::isLoaded());
    // The main window puts the pointer back after the dialog.
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
}

TEST_F(frmLanguageTest, DoubleClickSelectsTheLanguage)
{
    frmLanguage &dialog = forms::Form<frmLanguage>::get();
    dialog.ListLang->setListIndex(1);
    // The handler is called directly instead of sending mouse events. Row 1 is stored as 1 - 1 =
    // 0.
    dialog.ListLang_DblClick();
    EXPECT_EQ(ModuleLang::SelectedLanguage, 0);
    EXPECT_TRUE(platform::textfile::decode(listFile()).startsWith(QStringLiteral("0\r\n")));
    EXPECT_FALSE(forms::Form<frmLanguage>::isLoaded());
}

TEST_F(frmLanguageTest, SelectWithoutASelectionAsksForOne)
{
    frmLanguage &dialog = forms::Form<frmLanguage>::get();
    // -1 means no row is selected here, unlike the stored -1, which stands for the default
    // language.
    dialog.ListLang->setListIndex(-1);
    driver().answer(forms::vbOK);

    dialog.CmdSelect->click();

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Select a file from the installed languages and then try again..."));
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Pictavo"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(forms::Form<frmLanguage>::isLoaded());
    EXPECT_EQ(ModuleLang::SelectedLanguage, 1);
    EXPECT_EQ(listFile(), listOnDisk);
}

TEST_F(frmLanguageTest, SelectDoesNothingWhileBusy)
{
    frmLanguage &dialog = forms::Form<frmLanguage>::get();
    dialog.ListLang->setListIndex(0);
    // The hourglass pointer doubles as the busy flag: while it is set, the click on Select is
    // ignored and row 0 is not stored.
    forms::setMousePointer(forms::vbHourglass);
    dialog.CmdSelect->click();
    EXPECT_TRUE(forms::Form<frmLanguage>::isLoaded());
    EXPECT_EQ(ModuleLang::SelectedLanguage, 1);
    EXPECT_EQ(listFile(), listOnDisk);
}

TEST_F(frmLanguageTest, CancelAndEscapeStoreNothing)
{
    forms::Form<frmLanguage>::get().ListLang->setListIndex(0);
    forms::Form<frmLanguage>::get().CmdCancel->click();
    EXPECT_FALSE(forms::Form<frmLanguage>::isLoaded());

    // The first form is gone, so this get() loads a fresh one. Row 0 is chosen again so that a
    // wrong save would show up as -1.
    forms::Form<frmLanguage>::get().ListLang->setListIndex(0);
    // QDialog calls reject() for the Escape key, so this takes the same path without a key event.
    forms::Form<frmLanguage>::get().reject();
    EXPECT_FALSE(forms::Form<frmLanguage>::isLoaded());

    EXPECT_EQ(ModuleLang::SelectedLanguage, 1);
    EXPECT_EQ(listFile(), listOnDisk);
}

TEST_F(frmLanguageTest, AddAndRemoveAreOnlyANotice)
{
    frmLanguage &dialog = forms::Form<frmLanguage>::get();
    // One answer for each of the two notices raised below.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    dialog.CmdAddLanguage->click();
    dialog.CmdRemove->click();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(0).text, QStringLiteral("Not done..."));
    EXPECT_EQ(driver().shown().at(1).text, QStringLiteral("Not done..."));
    EXPECT_EQ(driver().shown().at(1).icon, forms::vbInformation);
    EXPECT_EQ(ModuleLang::LanguageCount, 2);
    EXPECT_EQ(listFile(), listOnDisk);
}

TEST_F(frmLanguageTest, CheckWebSiteAsksBeforeItOpensTheLanguagesPage)
{
    // The recorder has to exist before the clicks so that it can note what would be started.
    LaunchRecorder recorder;
    frmLanguage &dialog = forms::Form<frmLanguage>::get();
    driver().answer(forms::vbNo);
    dialog.CmdCheckWeb->click();
    EXPECT_TRUE(recorder.starts().isEmpty());

    driver().answer(forms::vbYes);
    dialog.CmdCheckWeb->click();
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, QStringList{MainModule::LanguagesWebPageAddress()});
}

TEST_F(frmLanguageTest, HelpButtonAndF1OpenTopicTen)
{
    makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/10.html"), "<html></html>");
    LaunchRecorder recorder;
    ModuleHelp::InitHelp(1);
    frmLanguage &dialog = forms::Form<frmLanguage>::get();

    dialog.CmdHelp->click();
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments,
              QStringList{hostApp() + QStringLiteral("/help/PICTAVO/10.html")});

    // The list's own help context must lead to the page that the button opened, so the second
    // start carries the same argument as the first.
    EXPECT_TRUE(forms::showHelp(QString(), forms::currentHelpContext(dialog.ListLang)));
    EXPECT_EQ(recorder.starts().size(), 2);
    EXPECT_EQ(recorder.last().arguments, recorder.starts().first().arguments);
}
