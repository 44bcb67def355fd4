#include "EditorFixture.h"

#include "AboutFrm.h"
#include "Application.h"
#include "FileReplacements.h"
#include "LaunchRecorder.h"
#include "MenuArray.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "Toolbar.h"
#include "frmPreferences.h"
#include "frmWebWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

namespace {

using EditorStartup::Settings;

TEST_F(EditorTest, FirstStartShowsTheDefaults)
{
    frmMain &w = start();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo Thumbnailer"));
    EXPECT_EQ(w.SSTab1->tab(), frmMain::HeaderTab);
    EXPECT_EQ(w.txtPageFilename->currentText(), QStringLiteral("index.html"));
    EXPECT_EQ(w.lblNumThumb->text(), QStringLiteral("25 Each Page"));
    EXPECT_EQ(w.ComboPixelsX->currentText(), QStringLiteral("64"));
    EXPECT_EQ(w.ComboPixelsY->currentText(), QStringLiteral("48"));
    EXPECT_EQ(w.ComboQuality->currentText(), QStringLiteral("80 (Default)"));
    EXPECT_EQ(w.ComboHeadBack->currentText(), QStringLiteral("Black"));
    EXPECT_EQ(w.ComboFullText->currentText(), QStringLiteral("White"));
    EXPECT_EQ(w.ComboLinkColor->currentText() + w.ComboVLinkColor->currentText() +
                  w.ComboALinkColor->currentText(),
              QStringLiteral("BluePurpleMaroon"));
    EXPECT_TRUE(w.ComboMetaLang->currentText().isEmpty());
    for (QCheckBox *on : {w.CheckCreatedWith, w.CheckShowLogo, w.CheckAspect, w.CheckLinkNextImg,
                          w.CheckFullLinkBack})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    EXPECT_FALSE(w.CheckFullHeader->isChecked());
    // Page data saving is on by default, so the file character comes from the settings reader.
    EXPECT_EQ(w.txtThumbChar->text(), QStringLiteral("_"));
    EXPECT_EQ(panel(w, 1), QStringLiteral("Pictavo Thumbnailer"));
    EXPECT_EQ(panel(w, 2), QStringLiteral("0 File(s)"));
    EXPECT_EQ(panel(w, 3), QStringLiteral("index.html"));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitFrm")));
    EXPECT_FALSE(forms::isBusy());
}

TEST_F(EditorTest, StatusPanelsFollowNameFileNameAndCount)
{
    frmMain &w = start();
    w.txtPageName->setText(QStringLiteral("Trip"));
    EXPECT_EQ(panel(w, 1), QStringLiteral("Trip"));
    EXPECT_EQ(w.StatusBar1->panel(1).toolTipText(), QStringLiteral("Trip"));
    w.txtPageName->clear();
    EXPECT_EQ(panel(w, 1), QStringLiteral("Pictavo Thumbnailer"));
    w.txtPageFilename->setEditText(QString());
    EXPECT_EQ(panel(w, 3), QStringLiteral("(No File)"));
    QStringList many;
    for (int i = 0; i < 1234; ++i)
        many << QStringLiteral("C:\\a%1.jpg").arg(i);
    w.addImages(many);
    w.txtPageFilename->setEditText(QStringLiteral("pics.htm"));
    EXPECT_EQ(panel(w, 2), QStringLiteral("1,234 File(s)"));
}

TEST_F(EditorTest, EscClosesAndSavesOnlyWhileIdle)
{
    frmMain &w = start();
    w.txtPageName->setText(QStringLiteral("Trip"));
    w.txtDescription->setPlainText(QStringLiteral("Summer"));
    forms::setMousePointer(forms::vbHourglass);
    QTest::keyClick(&w, Qt::Key_Escape);
    ASSERT_TRUE(forms::Form<frmMain>::isLoaded());
    forms::setMousePointer(forms::vbDefault);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_TRUE(settingsText().contains("PageName=Trip"));
    EXPECT_EQ(readFile(hostApp() + QStringLiteral("/PGM-DESC.TXT")), QByteArray("Summer\r\n"));
}

TEST_F(EditorTest, SavedPageDataComesBackOnlyWhileSavingIsOn)
{
    frmMain &first = start();
    first.txtPageName->setText(QStringLiteral("Trip"));
    first.Cmd100->click();
    first.mnuExit->trigger();
    EXPECT_EQ(start().txtPageName->text(), QStringLiteral("Trip"));
    EXPECT_EQ(forms::Form<frmMain>::find()->lblNumThumb->text(), QStringLiteral("100 Each Page"));

    Settings.SavePageData = false;
    forms::Form<frmMain>::find()->mnuExit->trigger();
    // Still written at the close, not taken back at the next start.
    EXPECT_TRUE(settingsText().contains("PageName=Trip"));
    frmMain &third = start();
    EXPECT_TRUE(third.txtPageName->text().isEmpty());
    EXPECT_EQ(third.lblNumThumb->text(), QStringLiteral("25 Each Page"));
    EXPECT_TRUE(third.txtThumbChar->text().isEmpty());
}

// The session's end (SIGTERM) closes the window as the user's close does: the page name, the
// options and the description typed are kept for the next start, as the close keeps them. With
// Preferences up, the dialog is put away as its close box puts it away (its Escape opens the
// help instead) and the program ends on that one signal.
TEST_F(EditorTest, TheSessionsEndKeepsWhatTheUsersCloseKeeps)
{
    const auto signalAtTheTop = [] {
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        return forms::runProgram();
    };
    const std::pair<const char *, std::function<int(frmMain &)>> ways[] = {
        {"the user's close",
         [](frmMain &w) {
             w.mnuExit->trigger();
             return 0;
         }},
        {"the session's end", [&](frmMain &) { return signalAtTheTop(); }},
        {"the session's end with Preferences up",
         [&](frmMain &w) {
             driver().work<frmPreferences>([](frmPreferences &preferences) {
                 QTimer::singleShot(0, &preferences, [] { std::raise(SIGTERM); });
                 preferences.exec();
             });
             QTimer::singleShot(0, &w, [&w] { w.mnuPreferences->trigger(); });
             return forms::runProgram();
         }},
    };
    const QString description = hostApp() + QStringLiteral("/PGM-DESC.TXT");
    QList<QByteArray> kept;
    for (const auto &[name, end] : ways) {
        SCOPED_TRACE(name);
        forms::detail::endOnTerminationSignals();
        QFile::remove(hostApp() + QStringLiteral("/PICTAVO.INI"));
        QFile::remove(description);
        frmMain &w = start();
        forms::setMainForm(w);
        w.txtPageName->setText(QStringLiteral("Trip"));
        w.txtDescription->setPlainText(QStringLiteral("Summer"));
        w.Cmd100->click();
        QObject failSafe;
        QTimer::singleShot(10'000, &failSafe, [] { forms::endProgram(3); });
        EXPECT_EQ(end(w), 0);
        EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
        kept << settingsText() + readFile(description);
        EXPECT_TRUE(kept.last().contains("PageName=Trip")) << kept.last().toStdString();
        EXPECT_TRUE(kept.last().endsWith("Summer\r\n"));
        forms::reset();
    }
    EXPECT_EQ(kept[0], kept[1]);
    EXPECT_EQ(kept[0], kept[2]);
    // Preferences alone: the help nobody asked for would have shown its box (its file is
    // missing here).
    EXPECT_EQ(driver().shown().size(), 1);
}

// The close's sixty keys are one rewrite of the settings file, and each page text file is
// written once: an end in the middle of the close (a second signal, a kill) leaves the page
// name and the options all new or all as they were. Sixty rewrites also made the close slow.
TEST_F(EditorTest, TheCloseRewritesTheSettingsFileOnce)
{
    writeSettings({QStringLiteral("[Viewer]"), QStringLiteral("Recent1=C:\\a.jpg")});
    frmMain &w = start();
    w.txtPageName->setText(QStringLiteral("Trip"));
    w.Cmd100->click();
    const FileReplacements replaced;
    w.mnuExit->trigger();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_EQ(replaced.of(QStringLiteral("PICTAVO.INI")), 1) << replaced.summary().toStdString();
    for (const QString &name : replaced.order())
        EXPECT_EQ(replaced.of(name), 1) << replaced.summary().toStdString();
    const QByteArray ini = settingsText();
    EXPECT_TRUE(ini.startsWith("[Viewer]\r\nRecent1=C:\\a.jpg\r\n[Thumbnailer]\r\n"
                               "ThumbSavePos=True\r\n"))
        << ini.toStdString();
    EXPECT_TRUE(ini.contains("\r\nPageName=Trip\r\n")) << ini.toStdString();
    EXPECT_EQ(start().lblNumThumb->text(), QStringLiteral("100 Each Page"));
}

TEST_F(EditorTest, WizardLocksTheEditorUntilItGoes)
{
    frmMain &w = start();
    w.mnuWebPageWizard->trigger();
    ASSERT_TRUE(forms::Form<frmWebWizard>::isLoaded());
    EXPECT_FALSE(w.Toolbar1->isEnabled());
    EXPECT_FALSE(w.mnuPublish->menuAction()->isEnabled());
    EXPECT_FALSE(w.CmdAddFiles->isEnabled());
    EXPECT_TRUE(w.mnuExit->isEnabled());
    EXPECT_TRUE(w.Cmd4->isEnabled());
    forms::Form<frmWebWizard>::find()->CmdCancel->click();
    EXPECT_FALSE(forms::Form<frmWebWizard>::isLoaded());
    EXPECT_TRUE(w.Toolbar1->isEnabled());
    EXPECT_TRUE(w.mnuPublish->menuAction()->isEnabled());

    // Closing the editor takes the wizard with it.
    w.mnuWebPageWizard->trigger();
    w.mnuExit->trigger();
    EXPECT_FALSE(forms::Form<frmWebWizard>::isLoaded());
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
}

TEST_F(EditorTest, ToolbarRunsTheMenuCommands)
{
    LaunchRecorder launches;
    mainProgramFile();
    frmMain &w = start();
    w.Toolbar1_ButtonClick(QStringLiteral("Thumbnail"));
    w.Toolbar1_ButtonMenuClick(QStringLiteral("bmNewPictavoWin"));
    w.Toolbar1_ButtonClick(QStringLiteral("NoSuchKey"));
    w.Toolbar1_ButtonMenuClick(QString()); // the separator entry
    EXPECT_EQ(driver().shown().size(), 0);
    ASSERT_EQ(launches.starts().size(), 2);
    EXPECT_EQ(launches.starts().at(0).arguments, QStringList{QStringLiteral("/THUMBNAIL")});
}

TEST_F(EditorTest, MissingMainProgramIsReportedWithItsPath)
{
    frmMain &w = start();
    driver().answer(forms::vbOK);
    w.mnuNewPictavoWin->trigger();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(lastText(driver()).startsWith(QStringLiteral("Unable to start Pictavo.\r\n\r\n") +
                                              MainModule::AppPath + QStringLiteral("PICTAVO.EXE")));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
}

TEST_F(EditorTest, UpgradeCheckAsksAndCarriesTheMainProgramsVersion)
{
    LaunchRecorder launches;
    frmMain &w = start();
    driver().answer(forms::vbNo);
    w.mnuWebCheckUpgrade->trigger();
    EXPECT_TRUE(launches.starts().isEmpty());
    driver().answer(forms::vbYes);
    w.mnuWebCheckUpgrade->trigger();
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_TRUE(launches.last().arguments.join(u' ').endsWith(
        QStringLiteral("/pictavo/version/check.htm?v=3.1.226")));
}

TEST_F(EditorTest, PreferencesStoreTheirFlagsOnOkOnly)
{
    frmMain &w = start();
    Settings.StartFullscreen = true;
    Settings.SaveWindowPos = false;
    driver().work<frmPreferences>([](frmPreferences &p) {
        EXPECT_FALSE(p.CheckThumbSavePos->isEnabled());
        p.CheckThumbFullscreen->setChecked(false);
        EXPECT_TRUE(p.CheckThumbSavePos->isEnabled());
        p.CheckThumbSavePos->setChecked(true);
        p.CheckThumbSaveData->setChecked(false);
        p.CmdCancel->click();
    });
    w.mnuPreferences->trigger();
    EXPECT_TRUE(Settings.StartFullscreen);
    EXPECT_TRUE(Settings.SavePageData);
    driver().work<frmPreferences>([](frmPreferences &p) {
        p.CheckThumbSavePos->setChecked(true);
        p.CheckThumbSaveData->setChecked(false);
        p.CmdOK->click();
    });
    w.mnuPreferences->trigger();
    EXPECT_TRUE(Settings.StartFullscreen);
    EXPECT_TRUE(Settings.SaveWindowPos); // stored although its box was disabled
    EXPECT_FALSE(Settings.SavePageData);
    EXPECT_FALSE(forms::isBusy());
}

TEST_F(EditorTest, MenuKeysWinOverTheTextBoxThatHasTheFocus)
{
    frmMain &w = activeEditor(start());
    w.txtPageName->setText(QStringLiteral("Trip"));
    w.txtPageName->setCursorPosition(1);
    ASSERT_EQ(QApplication::focusWidget(), w.txtPageName);

    bool aboutShown = false;
    driver().work<AboutFrm>([&](AboutFrm &about) {
        aboutShown = true;
        about.close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(w.txtPageName->hasSelectedText()); // not taken as select-all

    QApplication::setActiveWindow(&w); // back from the About box
    w.txtPageName->setCursorPosition(1);
    driver().answer(forms::vbOK); // nothing chosen to explore
    QTest::keyClick(w.txtPageName, Qt::Key_E, Qt::ControlModifier);
    ASSERT_FALSE(driver().shown().isEmpty());
    EXPECT_TRUE(lastText(driver()).startsWith(QStringLiteral("Unable to explore image folder")));
    EXPECT_EQ(w.txtPageName->cursorPosition(), 1); // not taken as end-of-line

    // A key no menu names is the text box's own.
    const qsizetype shown = driver().shown().size();
    QTest::keyClick(w.txtPageName, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClicks(w.txtPageName, QStringLiteral("x"));
    EXPECT_EQ(w.txtPageName->text(), QStringLiteral("Tripx"));
    EXPECT_EQ(driver().shown().size(), shown);
}

TEST_F(EditorTest, MenuKeysOfALockedMenuStayWithTheTextBox)
{
    frmMain &w = activeEditor(start());
    w.DisableButtons(); // as while the wizard runs
    w.txtPageName->setText(QStringLiteral("Trip"));
    w.txtPageName->setFocus();
    QTest::keyClick(w.txtPageName, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.txtPageName->selectedText(), QStringLiteral("Trip"));
    EXPECT_TRUE(driver().shown().isEmpty());
    w.EnableButtons();
}

// Tab and Shift+Tab leave each multi-line box of the page for the next and the previous
// control, and type nothing into it (a tab in the description would reach the page's meta tag).
TEST_F(EditorTest, TabAndShiftTabLeaveTheMultiLineBoxes)
{
    frmMain &w = activeEditor(start());
    const std::pair<frmMain::Tab, QPlainTextEdit *> boxes[] = {
        {frmMain::HeaderTab, w.txtHeaderHTML},
        {frmMain::FooterTab, w.txtFooterHTML},
        {frmMain::MetaTab, w.txtDescription},
        {frmMain::MetaTab, w.txtKeywords},
    };
    for (const auto &[tab, box] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        w.SSTab1->setTab(tab);
        box->setPlainText(QStringLiteral("Trip"));
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            box->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_Tab, modifiers);
            QWidget *next = QApplication::focusWidget();
            EXPECT_NE(next, box) << "the focus stayed in the box";
            EXPECT_EQ(box->toPlainText(), QStringLiteral("Trip"));
            // The way back is the opposite key.
            if (next && next != box) {
                QTest::keyClick(next, Qt::Key_Tab, modifiers ^ Qt::ShiftModifier);
                EXPECT_EQ(QApplication::focusWidget(), box);
            }
        }
    }
}

TEST_F(EditorTest, EveryActivationFromTheProgramPutsTheFocusInThePageName)
{
    frmMain &w = activeEditor(start());
    EXPECT_EQ(QApplication::focusWidget(), w.txtPageName); // at start, typing goes to the name
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Trip"));
    EXPECT_EQ(w.txtPageName->text(), QStringLiteral("Trip"));

    // Another window of the program takes the activation and gives it back.
    QWidget other;
    other.show();
    w.txtLogoFile->setFocus();
    QApplication::setActiveWindow(&other);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtPageName);

    // Coming back from another program leaves the focus where the user put it.
    w.txtLogoFile->setFocus();
    QApplication::setActiveWindow(&other);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtLogoFile);
}

TEST_F(EditorTest, AboutBoxShowsTheVersionAndClosesOnAClick)
{
    EXPECT_EQ(AboutFrm::versionText(3, 1, 25), QStringLiteral("v3.1.25 - November 2000"));
    driver().work<AboutFrm>([](AboutFrm &about) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About Pictavo Thumbnailer"));
        EXPECT_EQ(about.lblVersionMsg->text(), QStringLiteral("Pictavo Thumbnailer"));
        EXPECT_EQ(about.lblVersion->text(),
                  AboutFrm::versionText(rt::App().Major, rt::App().Minor, rt::App().Revision));
        EXPECT_EQ(about.lblVersion->toolTip(), about.lblVersion->text());
        EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lblVersionMsg2")), nullptr);
        QTest::mouseClick(about.lblPictavoSite, Qt::LeftButton);
        EXPECT_FALSE(forms::Form<AboutFrm>::isLoaded());
    });
    start().mnuAbout->trigger();
    EXPECT_FALSE(forms::isBusy());
}

} // namespace

// The start, the About box and help find their files beside the program, yet leave the current
// folder where it was, so that the browse dialog without a remembered folder opens among the
// user's folders.
TEST_F(EditorTest, TheStartTheAboutBoxAndHelpLeaveTheCurrentFolder)
{
    folder(QStringLiteral("Pictures"));
    makeFile(QStringLiteral("c/Pictavo/help/Pagemint/index.html"), "<html></html>");
    makeFile(QStringLiteral("c/Pictavo/help/Pagemint/10.html"), "<html></html>");
    LaunchRecorder launches;
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());

    frmMain &w = start();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));

    driver().work<AboutFrm>(
        [](AboutFrm &) { EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictavo")); });
    w.mnuAbout->trigger();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));

    w.mnuHelpSearch->trigger();
    EXPECT_EQ(launches.starts().size(), 1)
        << "the topic, and no second page for the search of a help file already open";
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
}
