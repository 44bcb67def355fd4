/*
 * Shows the wallpaper in use beside the open image and, on OK, turns that image into a bitmap file
 * and makes it the desktop's wallpaper. The constructor fills the form from the registry's tile
 * setting and from the stretch and aspect choices held in MainModule. CmdOK_Click stores those
 * choices first, then sizes and saves the picture, and announces the file only after a successful
 * save, since the desktop is given a path and not the image. Every route through it restores the
 * pointer and unloads the form.
 */
#include "frmSetWallpaper.h"

#include "Controls.h"
#include "DesktopPrograms.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSaver.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleEdit.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Registry.h"
#include "SystemInfo.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

constexpr int helpTopic = 1030;
const QString Title = QStringLiteral("Pictavo");
// The constructor reads TileWallpaper under this key and CmdOK_Click writes it there.
const QString DesktopKey = QStringLiteral("Control Panel\\desktop");

} // namespace

frmSetWallpaper::frmSetWallpaper()
{
    setObjectName(QStringLiteral("frmSetWallpaper"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Set Desktop Wallpaper"));
    forms::setHelpContextId(*this, helpTopic);
    setFixedSize(forms::pixelsFromTwips(6495), forms::pixelsFromTwips(5055));

    QFont bold = font();
    bold.setBold(true);
    forms::label(*this, "lblMsg", QStringLiteral("Current Desktop Wallpaper:"),
                 {240, 240, 4935, 255})
        ->setFont(bold);
    lblCurrent = forms::label(*this, "lblCurrent", QString(), {240, 600, 5535, 615});
    forms::label(*this, "lblMsg2", QStringLiteral("Currently Displayed Image:"),
                 {240, 1200, 4935, 255})
        ->setFont(bold);
    lblLastFilename = forms::label(*this, "lblLastFilename", QString(), {240, 1560, 5535, 615});
    // Both labels have a fixed height of 615 twips, so a long path may not fit even when wrapped;
    // a click shows it whole in a message box.
    for (forms::Label *label : {lblCurrent, lblLastFilename}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(QStringLiteral("Click here to see full path."));
    }
    // The two radio buttons share the form as parent, which makes them exclude each other:
    // checking one clears the other.
    OptionTile = new QRadioButton(QStringLiteral("&Tile Image"), this);
    forms::moveInTwips(*OptionTile, 585, 2640, 1815, 255);
    OptionCenter = new QRadioButton(QStringLiteral("C&enter Image"), this);
    forms::moveInTwips(*OptionCenter, 585, 2940, 1815, 255);
    CheckStretch = forms::checkBox(*this, "CheckStretch", QStringLiteral("&Strech Image"),
                                   {585, 3480, 1695, 255});
    CheckAspect = forms::checkBox(*this, "CheckAspect", QStringLiteral("Preserve &Aspect"),
                                  {585, 3780, 1695, 255});
    forms::label(*this, "lblMsg3",
                 QStringLiteral("Click OK to make the currently displayed image become your "
                                "desktop wallpaper."),
                 {2640, 2760, 3495, 615})
        ->setWordWrap(true);
    CmdHelp = forms::button(*this, "CmdHelp", QStringLiteral("Help"), {360, 4200, 1935, 495},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {2640, 4200, 1695, 495}, QStringLiteral("Don't change wallpaper."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {4440, 4200, 1695, 495},
                          QStringLiteral("Click here to change your current wallpaper."));
    CmdOK->setDefault(true);
    CmdOK->setFont(bold);

    connect(CmdOK, &QPushButton::clicked, this, &frmSetWallpaper::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmSetWallpaper::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, [] { ModuleHelp::ShowHelpTopic(helpTopic); });
    connect(CheckStretch, &QCheckBox::clicked, this, &frmSetWallpaper::CheckStretch_Click);
    connect(lblCurrent, &forms::Label::Click, this, &frmSetWallpaper::lblCurrent_Click);
    connect(lblLastFilename, &forms::Label::Click, this, &frmSetWallpaper::lblLastFilename_Click);

    // Form_Load.
    const QString wallpaper = MainModule::GetDesktopWallpaper();
    lblCurrent->setText(wallpaper.isEmpty() ? QStringLiteral("(None)") : wallpaper);
    lblLastFilename->setText(MainModule::CurrentImageFile);
    // Tiling is the fallback. It stays chosen when the key cannot be opened or the value is
    // absent, is not a string or is anything but "0".
    OptionTile->setChecked(true);
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, DesktopKey, 0, win::KEY_ALL_ACCESS, key) ==
        win::ERROR_SUCCESS) {
        win::DWORD type = 0;
        QString text;
        // A registry string may carry its closing null character, so only the part before the
        // first one is compared: "0" followed by a null still counts as "0".
        if (win::RegQueryValueEx(key, QStringLiteral("TileWallpaper"), type, text) ==
                win::ERROR_SUCCESS &&
            type == win::REG_SZ && text.section(QChar(0), 0, 0) == QStringLiteral("0"))
            OptionCenter->setChecked(true);
        win::RegCloseKey(key);
    }
    CheckStretch->setChecked(MainModule::WallpaperStretch);
    CheckAspect->setChecked(MainModule::WallpaperAspect);
    // setChecked does not emit clicked, so the handler is called by hand to give the aspect box
    // its starting state.
    CheckStretch_Click();
    forms::setMousePointer(forms::vbDefault);
}

frmSetWallpaper::~frmSetWallpaper() = default;

// The full screen size, not the area left free by task bars, because a wallpaper also lies behind
// those. With no screen to ask, 1024 by 768 is used so that the sizing still has real dimensions.
QSize frmSetWallpaper::screenSize()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

// Proportions matter only when the image is stretched. Disabling the box leaves its tick alone, so
// the choice comes back when stretching is turned on again, and CmdOK_Click stores it either way.
void frmSetWallpaper::CheckStretch_Click()
{
    CheckAspect->setEnabled(CheckStretch->isChecked());
}

void frmSetWallpaper::lblCurrent_Click()
{
    const QString text = lblCurrent->text();
    // Covers an empty label as well as the constructor's "(None)", compared without regard to
    // case.
    if (text.isEmpty() || text.toUpper() == QStringLiteral("(NONE)")) {
        forms::MsgBox(QStringLiteral("A wallpaper file is currently not in use, unable to show "
                                     "path..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    forms::MsgBox(QStringLiteral("Current Wallpaper File:") + MainModule::CrLf2 + text,
                  forms::vbOKOnly | forms::vbInformation, Title);
}

// Shows the label's text, which was set when the dialog was built, and not the current value in
// MainModule.
void frmSetWallpaper::lblLastFilename_Click()
{
    forms::MsgBox(QStringLiteral("Currently Displayed Image:") + MainModule::CrLf2 +
                      lblLastFilename->text(),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

// The order matters: choices and tile value, then the file, then the announcement. A failed save
// ends the method before the last step.
void frmSetWallpaper::CmdOK_Click()
{
    // Letting events run here gives the hourglass a chance to appear before the scaling and saving
    // hold up the program. The pointer is put back ahead of each message box below.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::WallpaperStretch = CheckStretch->isChecked();
    MainModule::WallpaperAspect = CheckAspect->isChecked();
    // Read once, so that the registry value and the call to the desktop agree.
    const bool tile = OptionTile->isChecked();
    win::HKEY key{};
    // Unlike the constructor's open call, this creates the key if it is absent. If that fails too,
    // the tile value is skipped and the rest goes on. The value is written before the wallpaper is
    // announced, because Windows looks it up when it applies the picture.
    if (win::RegCreateKeyEx(win::HKEY_CURRENT_USER, DesktopKey, 0, win::KEY_ALL_ACCESS, key) ==
        win::ERROR_SUCCESS) {
        win::RegSetValueEx(key, QStringLiteral("TileWallpaper"), win::REG_SZ,
                           tile ? QStringLiteral("1") : QStringLiteral("0"));
        win::RegCloseKey(key);
    }
    // The name is added straight to the folder, which therefore has to end in a separator. It is
    // the same name each time, so a new wallpaper replaces the previous file.
    const QString path = ModuleIO::GetWindowsFolder() + QStringLiteral("Pictavo Wallpaper.BMP");
    MainViewFrm *window = MainViewFrm::current();
    // Without a main window this is a null image of size 0 by 0. Scaling a null image gives
    // another null image, so whichever branch is taken below, the isNull test catches it.
    const QImage picture = window ? window->MainImage->Image() : QImage();
    const QSize size = ModuleEdit::wallpaperSize(
        picture.size(), screenSize(), MainModule::WallpaperStretch, MainModule::WallpaperAspect);
    // An image already of the right size is used as it is, which avoids a needless resampling.
    // Otherwise the scaling ignores proportions on purpose: wallpaperSize has been given the
    // aspect choice, and its answer has to be met exactly.
    const QImage wallpaper = size == picture.size() ? picture
                                                    : picture.scaled(size, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
    // A bitmap that could not be written is not made the wallpaper: the desktop keeps the
    // one it shows, and the user learns why nothing changed.
    const rt::Error saved =
        wallpaper.isNull() ? rt::Error{rt::errInvalidPicture} : rt::SavePicture(wallpaper, path);
    // A missing picture and a failed write both arrive here as an error and share one message. The
    // tile value and the two choices have been stored by now.
    if (saved.failed()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Unable to write the wallpaper file:") + MainModule::CrLf2 +
                          path + MainModule::CrLf2 + saved.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        forms::unload(*this);
        return;
    }
    // Must follow the save, since it passes only the path. The two flags keep the setting in the
    // user's profile and tell running programs of the change.
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path,
                              win::SPIF_UPDATEINIFILE | win::SPIF_SENDWININICHANGE);
    // RecordedOnly is the one outcome that brings up the message below; with any other the dialog
    // closes without a word.
    const bool handed = platform::desktop::setDesktopWallpaper(path, tile) !=
                        platform::desktop::WallpaperHandover::RecordedOnly;
    forms::setMousePointer(forms::vbDefault);
    if (!handed)
        forms::MsgBox(QStringLiteral("The wallpaper was recorded, but this desktop could not be "
                                     "told of it.") +
                          MainModule::CrLf2 +
                          QStringLiteral("Name a command that sets the wallpaper as the value "
                                         "Wallpaper under HKEY_CURRENT_USER\\Software\\Pictavo\\"
                                         "Desktop..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    forms::unload(*this);
}

void frmSetWallpaper::CmdCancel_Click()
{
    forms::unload(*this);
}

// Escape and the close box come through here and leave as Cancel does, before any choice has been
// stored.
void frmSetWallpaper::reject()
{
    CmdCancel_Click();
}
