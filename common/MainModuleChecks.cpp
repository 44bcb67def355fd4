#include "MainModuleChecks.h"

#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "SoundDevices.h"
#include "SystemInfo.h"
#include "WaitFrm.h"
#include "WindowFinder.h"

#include "Forms.h"

namespace MainModule {

qint32 PlatformId = win::VER_PLATFORM_WIN32_WINDOWS;
bool OldWindowsNT = false;
bool HasWaveDevice = true;
bool HasMidiDevice = true;
bool HasCdAudio = false;
bool Mode256Colors = false;
bool OfferDisplaySettings = false;
qint32 FrameWidth = 0;
qint32 FrameHeight = 0;
qint32 CaptionHeight = 0;

namespace {

// The help topic of the display messages.
constexpr int DisplayHelpTopic = 1320;

QString helpFile()
{
    return AppPath + QStringLiteral("PICTAVO.HLP");
}

} // namespace

void DetectWindowsVersion()
{
    win::OSVERSIONINFO info;
    info.dwOSVersionInfoSize = 148;
    win::GetVersionEx(info);
    PlatformId = qint32(info.dwPlatformId);
    OldWindowsNT = info.dwPlatformId == win::VER_PLATFORM_WIN32_NT && info.dwMajorVersion < 4;
}

bool IsWindowAbsent(const QString &caption)
{
    return win::FindWindow(QString(), caption) == 0;
}

void DetectMultimediaDevices(QString &cdRomDriveLetter)
{
    HasWaveDevice = win::waveOutGetNumDevs() >= 1;
    HasMidiDevice = win::midiOutGetNumDevs() >= 1;
    const QString cdRom = ModuleIO::GetCdRomDrive();
    HasCdAudio = !cdRom.isEmpty();
    if (cdRomDriveLetter.isEmpty())
        cdRomDriveLetter = cdRom;
}

DisplayCheck CheckDisplayColors(bool color256Msg, bool screenSaverStart)
{
    Mode256Colors = false;
    OfferDisplaySettings = false;
    DisplayCheck result = DisplayCheck::Passed;

    const win::HDC display = win::CreateIC(QStringLiteral("DISPLAY"), QString(), QString());
    const int bitsPerPixel = win::GetDeviceCaps(display, win::BITSPIXEL);
    win::DeleteDC(display);

    if (bitsPerPixel < 8) {
        forms::Form<WaitFrm>::unload();
        forms::MsgBox(
            QStringLiteral("Pictavo requires at least 256 colors, unable to start program..."),
            forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, QString(),
            helpFile(), DisplayHelpTopic);
        return DisplayCheck::TooFewColors;
    }

    if (bitsPerPixel == 8 && color256Msg) {
        Mode256Colors = true;
        DialogResult = forms::vbNo;
        if (!screenSaverStart) {
            const QString text =
                QStringLiteral("This computer appears to be running in 256 color mode.") + CrLf +
                QStringLiteral("( Press \"Cancel\" to stop showing this message in the future. )") +
                CrLf2 +
                QStringLiteral("NOTE: Pictavo performs best with more than 256 colors, you may "
                               "need to adjust your current display settings to get "
                               "photo-realistic image quality...") +
                CrLf2 +
                QStringLiteral("Show the \"Display Properties\" dialog after the program starts, "
                               "so you can make changes?");
            DialogResult = forms::MsgBox(
                text, forms::vbYesNoCancel | forms::vbInformation | forms::vbMsgBoxHelpButton,
                QString(), helpFile(), DisplayHelpTopic);
        }
        if (DialogResult == forms::vbYes)
            OfferDisplaySettings = true;
        else if (DialogResult == forms::vbCancel)
            result = DisplayCheck::NoticeStopped;
    }

    const int twipsX = platform::machine::twipsPerPixelX();
    const int twipsY = platform::machine::twipsPerPixelY();
    FrameWidth = 2 * win::GetSystemMetrics(win::SM_CXFRAME) * twipsX;
    FrameHeight = 2 * win::GetSystemMetrics(win::SM_CYFRAME) * twipsY;
    CaptionHeight = win::GetSystemMetrics(win::SM_CYCAPTION) * twipsY;
    return result;
}

qint32 GetMenuCaptionHeight()
{
    return (win::GetSystemMetrics(win::SM_CYMENU) + win::GetSystemMetrics(win::SM_CYCAPTION)) *
           platform::machine::twipsPerPixelY();
}

void resetChecks()
{
    PlatformId = win::VER_PLATFORM_WIN32_WINDOWS;
    OldWindowsNT = false;
    HasWaveDevice = true;
    HasMidiDevice = true;
    HasCdAudio = false;
    Mode256Colors = false;
    OfferDisplaySettings = false;
    FrameWidth = 0;
    FrameHeight = 0;
    CaptionHeight = 0;
}

} // namespace MainModule
