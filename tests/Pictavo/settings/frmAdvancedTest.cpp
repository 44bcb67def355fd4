/*
 * Checks the advanced settings dialog: how stored values map to its lists, what OK writes to the
 * settings file and to MainModule, the file type associations and the desktop shortcuts. Settings
 * are placed in MainModule before dialog() loads the form, because the controls are filled from
 * them at that point. A replaced association tool records its calls and can be made to fail, so
 * the desktop's real defaults are neither read nor changed. Message boxes and the program chooser
 * are answered through the driver, with the answers queued before the click.
 */
#include "MainWindowTest.h"

#include "ComObjects.h"
#include "Controls.h"
#include "DesktopLink.h"
#include "Drives.h"
#include "Forms.h"
#include "ListBoxBase.h"
#include "MainModuleChecks.h"
#include "MimeAssociations.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShortcutterTypeLib.h"
#include "frmAdvanced.h"
#include "frmOpenWith.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>

class frmAdvancedTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The desktop's file associations: one viewer for JPEG pictures, chosen by default.
        makeFile(QStringLiteral("xdg/apps/viewer.desktop"),
                 "[Desktop Entry]\nType=Application\nName=Picture Viewer\n"
                 "MimeType=image/jpeg;image/png;\n");
        // Both programs take JPEG, so the chooser has two entries for a JPEG file. Neither takes
        // BMP, which leaves that type without a program.
        makeFile(QStringLiteral("xdg/apps/paint.desktop"),
                 "[Desktop Entry]\nType=Application\nName=Paint\nMimeType=image/jpeg;\n");
        platform::mimeassoc::setApplicationFolders({hostXdg() + QStringLiteral("/apps")});
        // Stands in for the external tool. Each call is logged as one line, such as "query default
        // image/jpeg"; an empty optional means that the tool failed, while an empty string means
        // that it ran and had nothing to report.
        platform::mimeassoc::setTool(
            [this](const QStringList &arguments) -> std::optional<QString> {
                toolCalls << arguments.join(u' ');
                if (!toolWorks)
                    return std::nullopt;
                if (arguments.value(0) == u"query")
                    return arguments.value(2) == u"image/jpeg" ? QStringLiteral("viewer.desktop\n")
                                                               : QString();
                return QString();
            });
    }
    void TearDown() override
    {
        // The replaced tool holds a pointer to this fixture, so it must be gone before the fixture
        // is destroyed.
        platform::mimeassoc::setTool({});
        platform::mimeassoc::setApplicationFolders({});
        MainWindowTest::TearDown();
    }

    static frmAdvanced &dialog() { return forms::Form<frmAdvanced>::get(); }

    // Reads the value back from the settings file, not from the variables in MainModule. The cache
    // is cleared afterwards so that it doesn't stay loaded for code that runs later.
    static QString stored(const QString &key)
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"), key);
        ModuleINI::ClearIniCache();
        return value;
    }

    // The files on the desktop, by name.
    static QStringList desktopFiles()
    {
        // Asks the shell link object itself for the desktop folder, so the test looks where the
        // shortcuts are put. The tests that call this register the shortcut server first.
        win::ComPtr<Shortcutter::_cPTShellLink> link;
        EXPECT_FALSE(win::FAILED(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                                     Shortcutter::IID__cPTShellLink, link)));
        QString folder;
        win::LONG found = 0;
        link->GetSystemFolderPath(0, Shortcutter::CSIDL_DESKTOP, folder, found);
        QStringList names;
        QDirIterator it(platform::toHost(folder), QDir::Files);
        while (it.hasNext())
            names << it.next().section(u'/', -1);
        // A directory is listed in no fixed order, so the names are sorted to be comparable with a
        // literal list.
        names.sort();
        return names;
    }

    QStringList toolCalls;
    // Set to false to make every later tool call fail, queries included.
    bool toolWorks = true;
};

TEST_F(frmAdvancedTest, ThePreviewDelayTable)
{
    // A stored delay falls back to the nearest choice not above it: 249 gives index 0, 250 gives
    // 1, and 4999 still gives 6. Exactly 5000 is the last choice, but anything longer goes to
    // index 2, which stands for 500.
    const QList<std::pair<int, int>> stored = {{1, 0},    {249, 0},  {250, 1},  {499, 1},
                                               {500, 2},  {750, 2},  {1999, 3}, {2000, 4},
                                               {4999, 6}, {5000, 7}, {5001, 2}, {30000, 2}};
    for (const auto &[milliseconds, index] : stored)
        EXPECT_EQ(frmAdvanced::delayIndex(milliseconds), index) << milliseconds;
    // Index 0 means a delay of 1, not 0. An index of -1, which a combo box reports when nothing is
    // selected, counts as the last choice.
    EXPECT_EQ(frmAdvanced::delayOf(0), 1);
    EXPECT_EQ(frmAdvanced::delayOf(2), 500);
    EXPECT_EQ(frmAdvanced::delayOf(7), 5000);
    EXPECT_EQ(frmAdvanced::delayOf(-1), 5000);

    // The extension is compared without regard to case, as "a.GIF" shows. An unlisted type such as
    // .tif and an empty path both end at the first entry.
    const QList<std::pair<QString, int>> images = {
        {"C:\\a.jpg", 0}, {"C:\\photo.jpeg", 0}, {"C:\\photo.tif", 0}, {"", 0},
        {"C:\\a.GIF", 1}, {"C:\\a.bmp", 2},      {"C:\\a.dib", 3},     {"C:\\a.rle", 4},
        {"C:\\a.wmf", 5}, {"C:\\a.emf", 6}};
    for (const auto &[path, index] : images)
        EXPECT_EQ(frmAdvanced::typeIndex(path), index) << path.toStdString();
}

TEST_F(frmAdvancedTest, OkWritesTheNineKeysAsTheControlsSay)
{
    using namespace MainModule;
    // 750 is not among the choices, so the dialog shows half a second, and OK then stores 500 even
    // though the delay was never touched.
    OpenPreviewTimer = 750;
    CopyDescription = false;
    CopyDescFloppy = true;
    HasCdAudio = true;
    // A CD device is reported, yet this letter is not accepted as a CD drive: the list shows "No
    // CD-ROM" and OK stores an empty letter.
    CdRomDriveLetter = QStringLiteral("c:");
    frmAdvanced &d = dialog();
    EXPECT_EQ(d.ComboDelay->currentText(), QStringLiteral("1/2 Second"));
    EXPECT_FALSE(d.CheckFloppyDesc->isEnabled());
    EXPECT_EQ(d.ComboCDROM->currentText(), QStringLiteral("No CD-ROM"));
    EXPECT_EQ(d.ListTypes->listIndex(), 0);
    d.ComboFloppy->setCurrentIndex(1);
    // A name made only of spaces counts as empty, so OK stores MPlayer2.exe.
    d.ComboMPlayer->setEditText(QStringLiteral("   "));
    // The box is disabled but can still be checked from code. OK must store False all the same,
    // because descriptions are not being copied at all.
    d.CheckFloppyDesc->setChecked(true);
    d.CheckDisableSS->setChecked(true);
    d.CmdOK->click();

    EXPECT_FALSE(forms::Form<frmAdvanced>::isLoaded());
    const QList<std::pair<const char *, const char *>> written = {
        {"DefaultFloppy", "B:\\"},   {"CdRomDriveLetter", ""},       {"MPlayerEXE", "MPlayer2.exe"},
        {"UseRecycleBin", "True"},   {"CopyDescription", "False"},   {"CopyDescFloppy", "False"},
        {"OpenPreviewTimer", "500"}, {"DisableScreenSaver", "True"}, {"MakePauseSnd", "True"}};
    for (const auto &[key, value] : written)
        EXPECT_EQ(stored(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
    // OK changes the running settings as well as the file, with the same corrections applied to
    // both.
    EXPECT_EQ(DefaultFloppy, QStringLiteral("B:\\"));
    EXPECT_EQ(OpenPreviewTimer, 500);
    EXPECT_FALSE(CopyDescFloppy);
}

TEST_F(frmAdvancedTest, OldWindowsNTHasNoRecycleBinAndALongPlayerNameIsCut)
{
    // Set before the dialog loads. The stored wish to use the recycle bin is then overruled: the
    // box comes up cleared and disabled, and OK writes False.
    MainModule::OldWindowsNT = true;
    MainModule::UseRecycleBin = true;
    frmAdvanced &d = dialog();
    EXPECT_FALSE(d.CheckRecycleBin->isEnabled());
    EXPECT_FALSE(d.CheckRecycleBin->isChecked());
    // 265 characters go in, and the 259 letters before the spaces come out, with neither the tail
    // nor a trailing space.
    d.ComboMPlayer->setEditText(QString(259, u'p') + QStringLiteral("  tail"));
    d.CmdOK->click();
    EXPECT_EQ(stored(QStringLiteral("UseRecycleBin")), QStringLiteral("False"));
    EXPECT_EQ(MainModule::MPlayerEXE, QString(259, u'p'));
}

TEST_F(frmAdvancedTest, TheFileTypesShowTheDesktopsDescriptionAndProgram)
{
    frmAdvanced &d = dialog();
    EXPECT_EQ(d.lblOpensWith->text(),
              platform::mimeassoc::description(QStringLiteral("image/jpeg")) +
                  QStringLiteral(", opened by Picture Viewer"));
    // Index 2 is the .bmp entry, as in the delay and type table above. It has no default program,
    // so the text ends after the description, without "opened by".
    d.ListTypes->setListIndex(2);
    EXPECT_EQ(d.lblOpensWith->text(),
              platform::mimeassoc::description(QStringLiteral("image/bmp")));
    EXPECT_EQ(frmAdvanced::associationText(QString()), QStringLiteral("[Not specified.]"));
    // Only reading: nothing was set.
    for (const QString &call : toolCalls)
        EXPECT_TRUE(call.startsWith(u"query default ")) << call.toStdString();
}

TEST_F(frmAdvancedTest, OpenWithChangesTheDefaultForTheOpenImagesType)
{
    frmAdvanced &d = dialog();
    // With no image open the button explains what to do and brings up no chooser.
    driver().answer(forms::vbOK);
    d.CmdOpenWith->click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Open an image in the Main Viewing Window and then try again..."));

    // The type to change is taken from the open image and not from the list, so the .jpg extension
    // leads to image/jpeg.
    MainModule::CurrentImageFile = QStringLiteral("C:\\Pictures\\cat.jpg");
    driver().work<frmOpenWith>([](frmOpenWith &chooser) {
        EXPECT_EQ(chooser.ListPrograms->listCount(), 2);
        // The program that is the default now is preselected, which is why the test has to pick
        // Paint to cause a change.
        EXPECT_EQ(chooser.ListPrograms->list(chooser.ListPrograms->listIndex()),
                  QStringLiteral("Picture Viewer"));
        chooser.ListPrograms->setListIndex(0); // Paint
        chooser.CmdOK->click();
    });
    d.CmdOpenWith->click();
    EXPECT_EQ(toolCalls.last(), QStringLiteral("default paint.desktop image/jpeg"));

    toolWorks = false;
    driver().work<frmOpenWith>([](frmOpenWith &chooser) { chooser.CmdOK->click(); });
    driver().answer(forms::vbOK);
    d.CmdOpenWith->click();
    // The count includes choosers as well as message boxes: the first notice, two choosers and the
    // failure box make four.
    ASSERT_EQ(driver().shown().size(), 4);
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to open \"File Association\" dialog.\r\n\r\n")));
}

TEST_F(frmAdvancedTest, ShortcutsForTheImageAndTheShowNeedOne)
{
    // The shortcut object can be created only once its server is registered, so nothing after this
    // would mean anything if it failed.
    ASSERT_EQ(platform::com::registerServer(QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY)),
              win::S_OK);
    frmAdvanced &d = dialog();
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    d.CmdCreate[2]->click();
    d.CmdCreate[4]->click();
    ASSERT_EQ(driver().shown().size(), 2);
    // The boxes are logged in the order of the clicks: button 2 needs an open image, button 4 a
    // slide show opened earlier.
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(u"An image file is currently not open."));
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        u"Unable to determine the slide show that was last opened."));
    EXPECT_TRUE(desktopFiles().isEmpty());

    MainModule::CurrentImageFile = picture(QStringLiteral("cat.jpg"));
    // Answering No comes first, so the empty desktop shows that the question is asked before any
    // file is written.
    driver().answer(forms::vbNo);
    d.CmdCreate[2]->click();
    EXPECT_TRUE(desktopFiles().isEmpty());
    driver().answer(forms::vbYes);
    d.CmdCreate[2]->click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Create a shortcut for the following image on your desktop?\r\n\r\n"
                             "C:\\Pictures\\cat.jpg"));
    // One shortcut leaves two files, a .lnk and a .desktop entry, both named after the image with
    // its extension kept.
    EXPECT_EQ(desktopFiles(), (QStringList{"cat.jpg.desktop", "cat.jpg.lnk"}));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmAdvancedTest, ProgramShortcutsNeedTheirProgram)
{
    ASSERT_EQ(platform::com::registerServer(QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY)),
              win::S_OK);
    frmAdvanced &d = dialog();
    driver().answer(forms::vbOK);
    // The launcher isn't in the program folder, so a message with the full path replaces the usual
    // question.
    d.CmdCreate[3]->click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The Pictavo Launcher executable could not be found, unable to "
                             "create shortcut.\r\n\r\nC:\\Pictavo\\Traydock.EXE"));
    driver().answer(forms::vbYes);
    d.CmdCreate[6]->click();
    // The list holds only the pair for the second button, so the refused launcher shortcut left
    // nothing behind.
    EXPECT_EQ(desktopFiles(),
              (QStringList{"Pictavo Utility Module.desktop", "Pictavo Utility Module.lnk"}));
}
