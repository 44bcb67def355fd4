/*
 * Checks one dialog that serves two purposes, choosing the background texture (mode 0) or the
 * default image (mode 1). The mode goes in through MainModule::DialogResult, which has to be set
 * before the form is loaded. A stored value is a path, "(None)" for no picture or, for the
 * texture, empty for the built-in one. The tests cover how these values are shown on opening, what
 * OK writes back and what happens when the open image has no file.
 */
#include "MainWindowTest.h"

#include "Controls.h"
#include "Forms.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "frmMainTexture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

class frmMainTextureTest : public MainWindowTest
{
protected:
    // The mode is set before get(), which loads the form if it is not loaded yet. A form left over
    // from an earlier call would still show the earlier mode, so callers need it unloaded in
    // between.
    static frmMainTexture &open(int mode)
    {
        MainModule::DialogResult = qint16(mode);
        return forms::Form<frmMainTexture>::get();
    }

    static QString stored(const QString &key)
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QStringList lines = ModuleINI::IniLines();
        ModuleINI::ClearIniCache();
        for (const QString &line : lines) {
            // Matching the '=' as well keeps longer keys with the same beginning apart. A key that
            // is present but empty returns an empty string, not "(none)".
            if (line.startsWith(key + u'='))
                return line.mid(key.size() + 1);
        }
        return QStringLiteral("(none)");
    }
};

TEST_F(frmMainTextureTest, OpeningShowsTheStoredChoiceInEitherMode)
{
    // One stored value and the state the dialog must open in. The radio button is a pointer to
    // member, because the table is built before there is a dialog to take a button from.
    struct Case
    {
        const char *name;
        int mode;
        QString value;
        bool imageOpen;
        QRadioButton *frmMainTexture::*selected;
        bool selectEnabled;
        QString selectCaption;
        QString shown;
    };
    // The choice follows the stored value: empty selects the built-in texture, "(NONE)" counts as
    // none whatever its case, and a path selects the file button. That button is enabled by a
    // stored file even with no image open, and its caption then speaks of the selected file
    // instead of the open one.
    const QList<Case> cases = {
        {"texture, built-in, no image", 0, "", false, &frmMainTexture::OptionDefault, false,
         "You must open an image to select a background texture file...",
         "Showing default Pictavo background texture..."},
        {"texture, none read back in upper case", 0, "(NONE)", false, &frmMainTexture::OptionNone,
         false, "You must open an image to select a background texture file...",
         "Not showing a background texture..."},
        {"texture file, no image", 0, "C:\\TEXTURES\\WOOD.BMP", false,
         &frmMainTexture::OptionSelect, true,
         "Sho&w currently selected file as background texture.", "C:\\TEXTURES\\WOOD.BMP"},
        {"default image with an image open", 1, "C:\\Pictures\\old.bmp", true,
         &frmMainTexture::OptionSelect, true, "Sho&w currently open image as default.",
         "C:\\Pictures\\old.bmp"},
        {"default image, none, no image", 1, "(None)", false, &frmMainTexture::OptionNone, false,
         "You must open an image file to select a default...", "Not showing a default image..."},
    };
    for (const Case &c : cases) {
        // The conditional yields the variable itself, so the value is assigned to DefaultImage in
        // mode 1 and to MainViewBackground in mode 0.
        SCOPED_TRACE(c.name);
        (c.mode == 1 ? MainModule::DefaultImage : MainModule::MainViewBackground) = c.value;
        MainModule::CurrentImageFile =
            c.imageOpen ? QStringLiteral("C:\\Pictures\\open.bmp") : QString();
        frmMainTexture &d = open(c.mode);
        EXPECT_TRUE((d.*c.selected)->isChecked());
        EXPECT_EQ(d.OptionSelect->isEnabled(), c.selectEnabled);
        EXPECT_EQ(d.OptionSelect->text(), c.selectCaption);
        EXPECT_EQ(d.lblBackground->text(), c.shown);
        EXPECT_EQ(d.windowTitle(), c.mode == 1 ? QStringLiteral("Select Default Image")
                                               : QStringLiteral("Select Background Texture"));
        // Without unloading, the next row would get this same form back, still filled from the old
        // values.
        forms::Form<frmMainTexture>::unload();
    }
}

TEST_F(frmMainTextureTest, OkWritesItsOneKey)
{
    window();
    struct Case
    {
        const char *name;
        int mode;
        QRadioButton *frmMainTexture::*choice;
        QString key;
        QString written;
    };
    // The open image has to exist as a file, since OK refuses one that cannot be found.
    const QString openImage = picture(QStringLiteral("tile.bmp"), 8, 8);
    MainModule::CurrentImageFile = openImage;
    // Mode 0 writes MainViewBackground and mode 1 writes DefaultImage. The built-in texture is
    // written as an empty value, so its key must be there with nothing after the '='.
    const QList<Case> cases = {
        {"no texture", 0, &frmMainTexture::OptionNone, "MainViewBackground", "(None)"},
        {"built-in texture", 0, &frmMainTexture::OptionDefault, "MainViewBackground", ""},
        {"open image as texture", 0, &frmMainTexture::OptionSelect, "MainViewBackground",
         openImage},
        {"no default image", 1, &frmMainTexture::OptionNone, "DefaultImage", "(None)"},
        {"open image as default", 1, &frmMainTexture::OptionSelect, "DefaultImage", openImage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmMainTexture &d = open(c.mode);
        (d.*c.choice)->setChecked(true);
        d.CmdOK->click();
        // OK has unloaded the form, so open() in the next row loads a new one in its own mode.
        EXPECT_FALSE(forms::Form<frmMainTexture>::isLoaded());
        // The comparison is case-sensitive: "(None)" is a written value, while "(none)" from
        // stored() would mean that the key is missing.
        EXPECT_EQ(stored(c.key), c.written);
    }
}

TEST_F(frmMainTextureTest, AMissingOpenImageIsReportedAndNothingIsWritten)
{
    window();
    // No file is made for this path, so the image counts as open but cannot be found on disk.
    MainModule::CurrentImageFile = QStringLiteral("C:\\Pictures\\gone.bmp");
    frmMainTexture &d = open(0);
    d.OptionSelect->setChecked(true);
    driver().answer(forms::vbOK);
    d.CmdOK->click();
    // Exactly one window was shown, the error message; a second question or message would fail
    // here.
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to select currently open image as background texture.\r\n\r\n"
                             "Error: file not found..."));
    EXPECT_TRUE(forms::Form<frmMainTexture>::isLoaded());
    // The key must be absent altogether. An empty value would not do, as that means the built-in
    // texture.
    EXPECT_EQ(stored(QStringLiteral("MainViewBackground")), QStringLiteral("(none)"));
}
