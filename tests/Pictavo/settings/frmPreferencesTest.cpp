/*
 * Checks the preferences dialog from loading to closing: how settings become ticks and enabled
 * states, what OK applies to the main window and writes to the file, and what takes effect without
 * OK. Settings are placed in MainModule before the first dialog() call, because the form reads
 * them when it loads. Results are read from the controls, the MainModule variables and the
 * settings file. The tests for the recent lists fill all the lists first, so that a button
 * clearing too much or too little shows up.
 */
#include "MainWindowTest.h"

#include "CommonDialog.h"
#include "Forms.h"
#include "MainModuleChecks.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureBoxGdi.h"
#include "TabControl.h"
#include "Toolbar.h"
#include "frmPreferences.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QRadioButton>

class frmPreferencesTest : public MainWindowTest
{
protected:
    static frmPreferences &dialog() { return forms::Form<frmPreferences>::get(); }

    // The [Viewer] value of a key as the file now holds it; "(none)" when it is missing.
    static QString stored(const QString &key)
    {
        // Loading again from disk makes this the written state rather than the one in memory.
        // Section headers are not looked at: the first line that begins with the key and '=' wins.
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QStringList lines = ModuleINI::IniLines();
        ModuleINI::ClearIniCache();
        for (const QString &line : lines) {
            if (line.startsWith(key + u'='))
                return line.mid(key.size() + 1);
        }
        return QStringLiteral("(none)");
    }

    // Fills every recent and favourite list and writes them.
    static void fillLists()
    {
        using namespace MainModule;
        // RecentFiles is filled from index 1 to 7, while the other lists run from 0 to 19.
        for (std::size_t n = 1; n <= 7; ++n)
            RecentFiles[n] = QStringLiteral("C:\\Pictures\\recent%1.bmp").arg(n);
        for (std::size_t n = 0; n < 20; ++n) {
            MoreRecentFiles[n] = QStringLiteral("C:\\Pictures\\older%1.bmp").arg(n);
            RecentShows[n] = QStringLiteral("C:\\Shows\\recent%1.pxs").arg(n);
            FavoriteShows[n] = QStringLiteral("C:\\Shows\\favourite%1.pxs").arg(n);
            FavoriteFiles[n] = QStringLiteral("C:\\Pictures\\favourite%1.bmp").arg(n);
        }
        // Writing the lists matters as much as filling them, because filledLists() looks for
        // entries in the file too.
        ModuleIO::SaveRecentFiles();
        ModuleIO::SaveRecentShows();
        ModuleIO::SaveFavoriteShows();
        ModuleIO::saveSetting(FavoriteFiles);
    }

    // Which lists hold entries, in memory and in the file.
    static QStringList filledLists()
    {
        using namespace MainModule;
        // The first entry stands for its whole list. A list is named when that entry is set in
        // memory and its key in the file is not empty. Names are added in a fixed order, and
        // expected lists must use the same one.
        QStringList filled;
        if (!RecentFiles[1].isEmpty() && stored(QStringLiteral("Recent1")) != u"")
            filled << QStringLiteral("recent files");
        // Keys count from 1 where this array counts from 0, so MoreRecentFiles[0] belongs to the
        // key MoreRecentFiles1. RecentFiles starts at 1 and has the same number in both.
        if (!MoreRecentFiles[0].isEmpty() && stored(QStringLiteral("MoreRecentFiles1")) != u"")
            filled << QStringLiteral("older files");
        if (!RecentShows[0].isEmpty() && stored(QStringLiteral("RecentShow1")) != u"")
            filled << QStringLiteral("recent shows");
        if (!FavoriteShows[0].isEmpty() && stored(QStringLiteral("FavoriteShow1")) != u"")
            filled << QStringLiteral("favourite shows");
        if (!FavoriteFiles[0].isEmpty() && stored(QStringLiteral("FavoriteFile1")) != u"")
            filled << QStringLiteral("favourite files");
        return filled;
    }
};

TEST_F(frmPreferencesTest, WithoutSettingsTheDialogOpensOnTheDefaults)
{
    // CheckRecentDocs reads the other way round: with UseRecentDocuments on, the box is expected
    // to be clear.
    MainModule::UseRecentDocuments = true;
    MainModule::StartupDialog = 1;
    frmPreferences &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(d.SSTab1->tab(), 0);
    EXPECT_TRUE(d.OptionStartup[1]->isChecked());
    EXPECT_TRUE(d.Option[1]->isChecked());
    EXPECT_EQ(d.previewColour(), forms::RGB(0, 0, 0));
    for (QCheckBox *box : {d.CheckResizeForm, d.CheckStretch, d.CheckCmdLineExit,
                           d.CheckCmdLineAnimate, d.CheckDelUntitled, d.CheckClipboard,
                           d.CheckToolbar, d.CheckStatusBar, d.CheckQuickToolbar})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    for (QCheckBox *box :
         {d.CheckViewFull, d.CheckClickOpen, d.CheckEnlarge, d.CheckHalfTone, d.CheckDisplayLast,
          d.CheckMaximize, d.CheckStartFull, d.CheckSaveSize, d.CheckRecent, d.CheckRecentDocs})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // Both command line boxes are ticked but disabled while starting in full screen is off. A
    // disabled box keeps showing its setting.
    EXPECT_FALSE(d.CheckCmdLineExit->isEnabled());
    EXPECT_FALSE(d.CheckCmdLineAnimate->isEnabled());
    EXPECT_TRUE(d.CmdClearList->isEnabled());
    EXPECT_TRUE(d.CheckHalfTone->isEnabled());
}

TEST_F(frmPreferencesTest, ChoicesAndDependentStatesFromTheSettings)
{
    using namespace MainModule;
    // There is no startup choice 9; such a value ends up on button 4.
    StartupDialog = 9;
    // Background number 6 stands for the custom colour, whose value is kept separately in
    // PreviewBackRGB.
    BackgroundColor = 6;
    PreviewBackRGB = forms::RGB(10, 20, 30);
    // The box says the opposite of the variable: KeepRecent off means CheckRecent ticked, which
    // disables both clear buttons.
    KeepRecent = false;
    StartFullScreen = true;
    // In 256 colours the halftone box is shown ticked and cannot be changed.
    Mode256Colors = true;
    frmPreferences &d = dialog();
    EXPECT_TRUE(d.OptionStartup[4]->isChecked());
    EXPECT_TRUE(d.OptionCustomColor->isChecked());
    EXPECT_EQ(d.previewColour(), forms::RGB(10, 20, 30));
    EXPECT_TRUE(d.CheckRecent->isChecked());
    EXPECT_FALSE(d.CmdClearList->isEnabled());
    EXPECT_FALSE(d.CmdClearRecentShow->isEnabled());
    // Clicking unticks the box, and the clear buttons must follow at once, without waiting for OK.
    d.CheckRecent->click();
    EXPECT_TRUE(d.CmdClearList->isEnabled());
    EXPECT_TRUE(d.CmdClearRecentShow->isEnabled());
    EXPECT_TRUE(d.CheckCmdLineExit->isEnabled());
    EXPECT_TRUE(d.CheckHalfTone->isChecked());
    EXPECT_FALSE(d.CheckHalfTone->isEnabled());
}

TEST_F(frmPreferencesTest, OkAppliesToTheMainWindowAndWritesThePreferences)
{
    using namespace MainModule;
    MainViewFrm &w = window();
    // Remembered so that the check after OK proves a change, not a colour that was there from the
    // start.
    const long before = w.picFrame->BackColor();
    frmPreferences &d = dialog();
    // The button index is one above the stored number: Option[4] gives BackgroundColor 3, which
    // paints the image area RGB(0, 0, 64).
    d.Option[4]->setChecked(true);
    d.OptionStartup[0]->setChecked(true);
    d.CheckToolbar->setChecked(false);
    d.CheckEnlarge->setChecked(true);
    d.CheckStatusBar->setChecked(false);
    d.CmdOK->click();

    EXPECT_FALSE(forms::Form<frmPreferences>::isLoaded());
    EXPECT_EQ(BackgroundColor, 3);
    EXPECT_EQ(w.picFrame->BackColor(), forms::RGB(0, 0, 64));
    EXPECT_NE(before, w.picFrame->BackColor());
    // isVisibleTo() tells whether the toolbar would be visible if the window were, so the check
    // does not depend on the main window being on screen.
    EXPECT_FALSE(w.Toolbar1->isVisibleTo(&w));
    EXPECT_FALSE(w.StatusBar1->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("BackgroundColor")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("StartupDialog")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("ShowMainToolbar")), QStringLiteral("False"));
    EXPECT_EQ(stored(QStringLiteral("EnlargeImages")), QStringLiteral("True"));
    // Outside 256 colours the halftone key is written, even for an unticked box. The next test
    // covers the mode in which it is left out.
    EXPECT_EQ(stored(QStringLiteral("UseHalftoneMode")), QStringLiteral("False"));
    // Not a preference of this dialog's writer.
    EXPECT_EQ(stored(QStringLiteral("ShowFileBrowser")), QStringLiteral("(none)"));
}

TEST_F(frmPreferencesTest, TheCustomColourKeepsTheImageAreaAndTheHalfToneKeyIn256Colours)
{
    using namespace MainModule;
    // Two exceptions to what OK does are checked together: number 6 is stored without repainting
    // the image area, and the halftone key is not written while this flag is set.
    Mode256Colors = true;
    MainViewFrm &w = window();
    const long before = w.picFrame->BackColor();
    frmPreferences &d = dialog();
    d.OptionCustomColor->setChecked(true);
    d.CmdOK->click();
    EXPECT_EQ(BackgroundColor, 6);
    EXPECT_EQ(w.picFrame->BackColor(), before);
    EXPECT_EQ(stored(QStringLiteral("UseHalftoneMode")), QStringLiteral("(none)"));
}

TEST_F(frmPreferencesTest, ACustomColourStaysAfterCancel)
{
    using namespace MainModule;
    frmPreferences &d = dialog();
    // The colour picker opens inside the click on CmdBackground, so the code that works it must be
    // queued beforehand.
    driver().work<QColorDialog>([](QColorDialog &picker) {
        picker.setCurrentColor(QColor(1, 2, 3));
        picker.accept();
    });
    d.CmdBackground->click();
    EXPECT_TRUE(d.OptionCustomColor->isChecked());
    // The colour reaches the variable as soon as the picker is accepted. Cancel neither takes it
    // back nor writes it to the file.
    EXPECT_EQ(PreviewBackRGB, forms::RGB(1, 2, 3));
    d.CmdCancel->click();
    EXPECT_EQ(PreviewBackRGB, forms::RGB(1, 2, 3));
    EXPECT_EQ(stored(QStringLiteral("PreviewBackRGB")), QStringLiteral("(none)"));
}

TEST_F(frmPreferencesTest, ClearingTheRecentListsClearsExactlyTheirOwnLists)
{
    // One way of clearing and the lists that must survive it. The action gets a newly loaded
    // dialog, and the surviving names are in the order of filledLists().
    struct Case
    {
        const char *name;
        std::function<void(frmPreferences &)> act;
        QStringList kept;
    };
    const QList<Case> cases = {
        {"recent files",
         [this](frmPreferences &d) {
             // Yes clears both the recent and the older files. They must be gone right after the
             // click, as OK is not pressed in this row.
             driver().answer(forms::vbYes);
             d.CmdClearList->click();
             EXPECT_FALSE(d.CmdClearList->isEnabled());
         },
         {"recent shows", "favourite shows", "favourite files"}},
        {"recent shows",
         [this](frmPreferences &d) {
             driver().answer(forms::vbYes);
             d.CmdClearRecentShow->click();
             EXPECT_FALSE(d.CmdClearRecentShow->isEnabled());
         },
         {"recent files", "older files", "favourite shows", "favourite files"}},
        // OK with "Don't keep recent files lists" leaves the older files alone.
        {"OK without recent lists",
         [](frmPreferences &d) {
             // OK asks nothing here, so no answer is queued. Recent files and recent shows are
             // cleared, the older files are not.
             d.CheckRecent->setChecked(true);
             d.CmdOK->click();
         },
         {"older files", "favourite shows", "favourite files"}},
        {"No keeps everything",
         [this](frmPreferences &d) {
             // The two buttons ask separately, so each needs its own No. CmdClearList must stay
             // enabled, since nothing was cleared.
             driver().answer(forms::vbNo);
             d.CmdClearList->click();
             driver().answer(forms::vbNo);
             d.CmdClearRecentShow->click();
             EXPECT_TRUE(d.CmdClearList->isEnabled());
         },
         {"recent files", "older files", "recent shows", "favourite shows", "favourite files"}},
    };
    window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The row that presses OK with the box ticked turns recent lists off, so each row sets
        // this again before filling the lists.
        MainModule::KeepRecent = true;
        fillLists();
        c.act(dialog());
        EXPECT_EQ(filledLists(), c.kept);
        // Rows that do not press OK leave the form loaded; unloading gives the next row a dialog
        // with fresh button states.
        forms::Form<frmPreferences>::unload();
    }
}

TEST_F(frmPreferencesTest, ClearingAnEmptyListSaysSoAndClearsAllTheSame)
{
    // Only the older files get an entry. The message still calls the list empty, because older
    // files do not count for it, yet the entry is cleared.
    MainModule::MoreRecentFiles[0] = QStringLiteral("C:\\Pictures\\older.bmp");
    frmPreferences &d = dialog();
    // Both answers can be queued in advance; the two messages use them up in turn.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    d.CmdClearList->click();
    d.CmdClearRecentShow->click();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("The recent files list is already empty..."));
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("The recent slide show list is already empty..."));
    EXPECT_TRUE(MainModule::MoreRecentFiles[0].isEmpty());
    EXPECT_FALSE(d.CmdClearList->isEnabled());
    EXPECT_FALSE(d.CmdClearRecentShow->isEnabled());
}

TEST_F(frmPreferencesTest, RecentDocumentsOnOldWindowsNTOnlySaySo)
{
    // With this flag set, the button just shows the version message and remains enabled, so it can
    // be pressed again.
    MainModule::OldWindowsNT = true;
    frmPreferences &d = dialog();
    driver().answer(forms::vbOK);
    d.CmdRecentDocs->click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(u"You must have at least version 4"));
    EXPECT_TRUE(d.CmdRecentDocs->isEnabled());
}
