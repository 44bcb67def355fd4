#include "ModuleIOSettings.h"

#include "Clipboard.h"
#include "Files.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "RuntimeNumber.h"
#include "RuntimeText.h"
#include "Twips.h"

#include <QRegularExpression>
#include <QWidget>

#include <optional>

namespace ModuleIO {

namespace {

const QString Viewer = QStringLiteral("Viewer");

// Captions of the external programs and quick folders are cut to this length.
constexpr int CaptionLength = 40;

QString value(QStringView key)
{
    return ModuleINI::GetIniValue(Viewer, key.toString());
}

// --- Loader rules -------------------------------------------------------------------------------

// On unless the value is FALSE in any case: a damaged value keeps the feature on.
bool flagDefaultOn(QStringView key)
{
    return rt::UCase(value(key)) != QStringLiteral("FALSE");
}

// Off unless the value is TRUE in any case.
bool flagDefaultOff(QStringView key)
{
    return rt::UCase(value(key)) == QStringLiteral("TRUE");
}

// An optionally signed decimal number with blanks around it, read the same in every locale
// (the file is shared between machines). Other notations (exponents, hexadecimal, thousands
// separators) are not numbers here: a hand-edited "1e3" or "&H10" takes the key's fallback.
std::optional<double> plainDecimal(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^[ \\t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)[ \\t]*$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// The value as a 16-bit or 32-bit number (a fraction rounded half to even), or `notANumber`
// when it is empty, not a number or does not fit the width.
qint16 number16(QStringView key, qint16 notANumber)
{
    const std::optional<double> number = plainDecimal(value(key));
    if (!number)
        return notANumber;
    return rt::CInt(*number).value_or(notANumber);
}

qint32 number32(QStringView key, qint32 notANumber)
{
    const std::optional<double> number = plainDecimal(value(key));
    if (!number)
        return notANumber;
    return rt::CLng(*number).value_or(notANumber);
}

// The range rules: a value outside lo..hi takes the fallback, or is pulled to the nearer end.
template <class T> T outside(T number, T lo, T hi, T fallback)
{
    return number < lo || number > hi ? fallback : number;
}

template <class T> T clamp(T number, T lo, T hi)
{
    return number < lo ? lo : (number > hi ? hi : number);
}

// The value compared exactly with "1", "2" ... up to `last`; anything else gives `other`.
qint16 digitChoice(QStringView key, int first, int last, qint16 other)
{
    const QString text = value(key);
    for (int digit = first; digit <= last; ++digit) {
        if (text == QString::number(digit))
            return qint16(digit);
    }
    return other;
}

qint16 startupDialogChoice()
{
    const QString text = value(u"StartupDialog");
    if (text.isEmpty())
        return 1;
    return digitChoice(u"StartupDialog", 0, 3, 4);
}

QString cdRomDrive(const QString &text)
{
    return rt::Mid(text, 2, 1) == QStringLiteral(":") ? rt::Left(text, 2) : QString();
}

QString floppyDrive(const QString &text)
{
    const QString drive = rt::UCase(text);
    if (drive == QStringLiteral("A") || drive == QStringLiteral("A:"))
        return QStringLiteral("A:\\");
    if (drive == QStringLiteral("B") || drive == QStringLiteral("B:"))
        return QStringLiteral("B:\\");
    if (drive == QStringLiteral("A:\\") || drive == QStringLiteral("B:\\"))
        return drive;
    return QStringLiteral("A:\\");
}

QString thumbnailExtension(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("?");
    const QString extension = rt::Left(text, 3);
    for (const QChar bad : {u'*', u'\\', u' ', u'.'}) {
        if (extension.contains(bad))
            return QStringLiteral("?");
    }
    return extension;
}

QString caption(const QString &text)
{
    return rt::Left(text, CaptionLength);
}

bool folderExists(const QString &path)
{
    const win::DWORD attributes = win::GetFileAttributes(path);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

QString withBackslash(const QString &path)
{
    return path.endsWith(u'\\') ? path : path + u'\\';
}

// An entry of the recent image lists: a path with a drive (or at least a colon) and more than
// seven characters; anything else, a network path among them, is dropped.
QString fileEntry(const QString &text)
{
    return text.contains(u':') && text.size() > 7 ? text : QString();
}

QString showEntry(const QString &text)
{
    const bool isShow = rt::UCase(rt::Right(text, 4)) == QStringLiteral(".PXS");
    return isShow ? fileEntry(text) : QString();
}

// --- The second half of the pass: lists, folders and programs -----------------------------------

void loadLastOpenedFile()
{
    using namespace MainModule;
    QString file = value(u"LastOpenedFile");
    const QString untitled = QStringLiteral("Untitled.BMP");
    if (file == GetTempFolder() + untitled || file == AppPath + untitled)
        file.clear();
    if (file.endsWith(u'\\')) {
        // The exit writer stores the current folder when no image was open.
        rt::ChDrive(rt::Left(file, 1));
        rt::ChDir(file);
        file.clear();
    }
    CurrentImageFile = file;
}

void loadLists()
{
    using namespace MainModule;
    for (int n = 1; n <= 7; ++n)
        RecentFiles[n] = fileEntry(value(QStringLiteral("Recent%1").arg(n)));
    for (int n = 1; n <= 20; ++n) {
        MoreRecentFiles[n - 1] = fileEntry(value(QStringLiteral("MoreRecentFiles%1").arg(n)));
        RecentShows[n - 1] = showEntry(value(QStringLiteral("RecentShow%1").arg(n)));
        FavoriteShows[n - 1] = showEntry(value(QStringLiteral("FavoriteShow%1").arg(n)));
        FavoriteFiles[n - 1] = fileEntry(value(QStringLiteral("FavoriteFile%1").arg(n)));
    }
}

void loadFavoriteFolder()
{
    using namespace MainModule;
    const QString slides = AppPath + QStringLiteral("SLIDES");
    if (!folderExists(slides))
        rt::MkDir(slides);

    QString folder = value(u"FavoriteFolder");
    if (folder.isEmpty())
        folder = slides;
    if (!folderExists(folder)) {
        if (folder != slides && folderExists(slides))
            folder = slides;
        else
            folder = AppPath;
    }
    FavoriteFolder = withBackslash(folder);
}

void loadQuickFolders()
{
    using namespace MainModule;
    for (int n = 1; n <= 12; ++n)
        QuickFolderName[n] = caption(value(QStringLiteral("QuickFolder%1").arg(n)));
    for (int n = 1; n <= 12; ++n) {
        const QString path = value(QStringLiteral("QuickFolderPath%1").arg(n));
        QuickFolderPath[n] = path.isEmpty() ? path : withBackslash(path);
    }
    for (int n = 1; n <= 12; ++n) {
        if (QuickFolderName[n].isEmpty())
            QuickFolderName[n] = caption(QuickFolderPath[n]);
    }
}

void loadOpenWith()
{
    using namespace MainModule;
    for (int n = 1; n <= 5; ++n) {
        const QString suffix = n == 1 ? QString() : QString::number(n);
        OpenWithProgram[n] = value(QStringLiteral("OpenWithProgram") + suffix);
        OpenWithName[n] = caption(value(QStringLiteral("OpenWithName") + suffix));
    }
}

// The screen's size in twips at start-up, for the keys that must stay on the screen.
struct ScreenTwips
{
    qint32 width = forms::Screen::Width();
    qint32 height = forms::Screen::Height();
};

void loadOptionKeys()
{
    using namespace MainModule;
    const ScreenTwips screen;

    Color256Msg = flagDefaultOn(u"Color256Msg");
    // Windows NT before 4.0 has no recycle bin: the key is not even read there.
    UseRecycleBin = OldWindowsNT ? false : flagDefaultOn(u"UseRecycleBin");
    UseRecentDocuments = flagDefaultOn(u"UseRecentDocuments");
    CopyDescription = flagDefaultOn(u"CopyDescription");
    CopyDescFloppy = flagDefaultOn(u"CopyDescFloppy");
    DisableScreenSaver = flagDefaultOff(u"DisableScreenSaver");
    MakePauseSnd = flagDefaultOn(u"MakePauseSnd");
    ScreenSaverSound = flagDefaultOn(u"ScreenSaverSound");
    QualityJPG = outside<qint16>(number16(u"QualityJPG", 8), 0, 10, 8);
    SelectSomeOption = outside<qint16>(number16(u"SelectSomeOption", 0), 0, 1, 0);
    SelectSomePattern = value(u"SelectSomePattern");
    SelectSomeFormat = outside<qint16>(number16(u"SelectSomeFormat", 0), 0, 11, 0);
    RotateAngle = outside<qint16>(number16(u"RotateAngle", 180), 1, 180, 180);
    RotateDirection = digitChoice(u"RotateDirection", 1, 1, 0);
    RotatePreserve = flagDefaultOn(u"RotatePreserve");
    ImageSizeAspect = flagDefaultOff(u"ImageSizeAspect");
    MouseSensitivity = outside<qint16>(number16(u"MouseSensitivity", 4), 1, 20, 4);
    CdRomDriveLetter = cdRomDrive(value(u"CdRomDriveLetter"));
    DefaultFloppy = floppyDrive(value(u"DefaultFloppy"));
    MPlayerEXE = value(u"MPlayerEXE");
    if (MPlayerEXE.isEmpty())
        MPlayerEXE = QStringLiteral("MPlayer2.exe");
    TopMostWindow = flagDefaultOff(u"TopMostWindow");
    SaveWindowSize = flagDefaultOff(u"SaveWindowSize");
    MainPosX = number32(u"MainPosX", 0);
    MainPosY = number32(u"MainPosY", 0);
    MainSizeX = number32(u"MainSizeX", 9510);
    MainSizeY = number32(u"MainSizeY", 7110);
    OpenDlgX = number32(u"OpenDlgX", 0);
    OpenDlgY = number32(u"OpenDlgY", 0);
    SSOpenDlgX = number32(u"SSOpenDlgX", 0);
    SSOpenDlgY = number32(u"SSOpenDlgY", 0);
    NewImageX = clamp<qint16>(number16(u"NewImageX", 640), 4, 10000);
    NewImageY = clamp<qint16>(number16(u"NewImageY", 480), 4, 10000);
    BackColorRGB = qMax<qint32>(number32(u"BackColorRGB", 0), 0);
    MainViewBackground = rt::UCase(value(u"MainViewBackground"));
    NewGetsClipboard = flagDefaultOff(u"NewGetsClipboard");
    DeleteUntitled = flagDefaultOn(u"DeleteUntitled");
    ClearClipboard = flagDefaultOn(u"ClearClipboard");
    AutosizeWindow = flagDefaultOn(u"AutosizeWindow");
    SoundMode = digitChoice(u"SoundMode", 1, 3, 0);
    SoundFile = value(u"SoundFile");
    CDTrack = clamp<qint16>(number16(u"CDTrack", 0), 0, 100);
    SoundLoop = flagDefaultOff(u"SoundLoop");
    DontRestartSound = flagDefaultOn(u"DontRestartSound");
    UsePlayList = flagDefaultOff(u"UsePlayList");
    PlayListRandom = flagDefaultOff(u"PlayListRandom");
    SlideInterval = clamp<qint16>(number16(u"SlideInterval", 5), 0, 60);
    RandomSlides = flagDefaultOff(u"RandomSlides");
    ShowFilenames = flagDefaultOff(u"ShowFilenames");
    SlideShowFileExt = flagDefaultOff(u"SlideShowFileExt");
    SlideShowFilePath = flagDefaultOff(u"SlideShowFilePath");
    ShowDescription = flagDefaultOff(u"ShowDescription");

    SlideDescLoc = outside<qint16>(number16(u"SlideDescLoc", 5), 0, 21, 5);
    SlideDescSpeed = outside<qint16>(number16(u"SlideDescSpeed", 5), 1, 10, 5);
    SlideDescFont = value(u"SlideDescFont");
    if (SlideDescFont.isEmpty())
        SlideDescFont = QStringLiteral("MS Sans Serif");
    SlideDescSize = qMax<qint16>(number16(u"SlideDescSize", 12), 8);
    SlideDescStyle = outside<qint16>(number16(u"SlideDescStyle", 0), 0, 3, 0);
    SlideDescForeColor =
        outside<qint32>(number32(u"SlideDescForeColor", 16777215), 0, 16777215, 16777215);
    SlideDescUseBack = outside<qint16>(number16(u"SlideDescUseBack", 0), 0, 1, 0);
    SlideDescBackColor = outside<qint32>(number32(u"SlideDescBackColor", -1), -1, 16777215, -1);
    SlideDescBorder = outside<qint16>(number16(u"SlideDescBorder", 1), 0, 2, 1);
    SlideDescShadow = outside<qint16>(number16(u"SlideDescShadow", 0), 0, 1, 0);
    SlideDescShadDist = outside<qint16>(number16(u"SlideDescShadDist", 0), 0, 49, 0);
    SlideDescShadDir = outside<qint16>(number16(u"SlideDescShadDir", 3), 0, 3, 3);
    SlideDescShadColor =
        outside<qint32>(number32(u"SlideDescShadColor", 12632256), 0, 16777215, 12632256);

    LoopSlideShow = flagDefaultOn(u"LoopSlideShow");
    AnimateGIF89 = flagDefaultOn(u"AnimateGIF89");
    PromptSavePXS = value(u"PromptSavePXS");
    if (PromptSavePXS.size() != 3)
        PromptSavePXS = QStringLiteral("010");
    SlideIgnoreError = flagDefaultOff(u"SlideIgnoreError");
    LMousePrev = flagDefaultOff(u"LMousePrev");
    RMouseNext = flagDefaultOn(u"RMouseNext");
    ShowToolbar = flagDefaultOff(u"ShowToolbar");
    // The floating toolbar (3210 by 1335 twips) stays on the screen.
    ToolbarX = qMin(qMax<qint32>(number32(u"ToolbarX", 0), 0), screen.width - 3210);
    ToolbarY = qMin(qMax<qint32>(number32(u"ToolbarY", 0), 0), screen.height - 1335);
    SaveSlides = flagDefaultOff(u"SaveSlides");
    ResumeLastDisplayed = flagDefaultOff(u"ResumeLastDisplayed");
    PasswordDelay = digitChoice(u"PasswordDelay", 1, 4, 0);
    ImageLastDisplayed = number16(u"ImageLastDisplayed", 0);
    if (ImageLastDisplayed > 30000)
        ImageLastDisplayed = 0;
    WindowMaximized = flagDefaultOff(u"WindowMaximized");
    BackgroundColor = digitChoice(u"BackgroundColor", 1, 6, 0);
    PreviewBackRGB = qMax<qint32>(number32(u"PreviewBackRGB", 0), 0);
    StartupDialog = startupDialogChoice();
    ViewFullScreen = flagDefaultOff(u"ViewFullScreen");
    StartFullScreen = flagDefaultOff(u"StartFullScreen");
    CmdLineExit = flagDefaultOn(u"CmdLineExit");
    CmdLineAnimate = flagDefaultOn(u"CmdLineAnimate");
    StretchImages = flagDefaultOn(u"StretchImages");
    EnlargeImages = flagDefaultOff(u"EnlargeImages");
    PrintEnlargeFit = flagDefaultOff(u"PrintEnlargeFit");
    PrintShrinkFit = flagDefaultOff(u"PrintShrinkFit");
    PrintCenterFit = flagDefaultOff(u"PrintCenterFit");
    ClickScreenOpen = flagDefaultOff(u"ClickScreenOpen");
    UseHalftoneMode = flagDefaultOff(u"UseHalftoneMode");
    ShowFileBrowser = flagDefaultOn(u"ShowFileBrowser");
    // -1 means that no pane layout is stored; the main window then lays the pane out itself.
    FileBrowserWidth = number32(u"FileBrowserWidth", -1);
    if (FileBrowserWidth != -1)
        FileBrowserWidth = qMin(qMax<qint32>(FileBrowserWidth, 900), screen.width - 1000);
    FileBrowserBar = number32(u"FileBrowserBar", -1);
    if (FileBrowserBar != -1 && (FileBrowserBar < 800 || FileBrowserBar > screen.height))
        FileBrowserBar = 1935;
    ShowMainToolbar = flagDefaultOn(u"ShowMainToolbar");
    ShowQuickToolbar = flagDefaultOn(u"ShowQuickToolbar");
    LastQuickAction = digitChoice(u"LastQuickAction", 1, 7, 0);
    ShowStatusBar = flagDefaultOn(u"ShowStatusBar");

    loadOpenWith();
    ZipProgram = value(u"ZipProgram");
    ZipName = caption(value(u"ZipName"));
    MP3Program = value(u"MP3Program");
    MP3Name = caption(value(u"MP3Name"));
    if (MP3Name.isEmpty())
        MP3Name = QStringLiteral("MP3 Player");
    DefaultImage = value(u"DefaultImage");
    DisplayLastOpened = flagDefaultOff(u"DisplayLastOpened");
    loadLastOpenedFile();
    LastTexturePath = value(u"LastTexturePath");
    LastSoundPath = value(u"LastSoundPath");
    LastCopyToPath = value(u"LastCopyToPath");
    LastWizardName = value(u"LastWizardName");
    ThumbnailExtension = thumbnailExtension(value(u"ThumbnailExtension"));
    ThumbnailDelete = flagDefaultOff(u"ThumbnailDelete");
    ThumbnailOrder = digitChoice(u"ThumbnailOrder", 1, 3, 0);
    OpenShowPreview = flagDefaultOff(u"OpenShowPreview");
    TransitionPreview = flagDefaultOff(u"TransitionPreview");
    EnableTransitions = flagDefaultOff(u"EnableTransitions");
    ClearTransition = flagDefaultOff(u"ClearTransition");
    RandomTransitions = flagDefaultOff(u"RandomTransitions");
    TransitionSpeed = clamp<qint16>(number16(u"TransitionSpeed", 3), 0, 6);
    OpenPreviewTimer = clamp<qint16>(number16(u"OpenPreviewTimer", 500), 1, 5000);
    WallpaperStretch = flagDefaultOff(u"WallpaperStretch");
    WallpaperAspect = flagDefaultOff(u"WallpaperAspect");
    SelectDuplicates = flagDefaultOff(u"SelectDuplicates");
    LastSlideShow = value(u"LastSlideShow");
    KeepRecent = flagDefaultOn(u"KeepRecent");
}

// --- Writers ------------------------------------------------------------------------------------

void setText(const QString &key, const QString &text)
{
    ModuleINI::SetIniValue(Viewer, key, text);
}

void setFlag(const QString &key, bool flag)
{
    setText(key, iniFlag(flag));
}

void setNumber(const QString &key, qint64 number)
{
    setText(key, iniNumber(number));
}

// Stores a list "0 to 19" as keys 1 to 20.
void setList(const QString &keyStem, const std::array<QString, 20> &entries)
{
    for (int n = 1; n <= 20; ++n)
        setText(keyStem + QString::number(n), entries[n - 1]);
}

QString soundModeText(qint16 mode)
{
    return mode >= 0 && mode <= 2 ? QString::number(mode) : QStringLiteral("3");
}

void saveMainWindowPlacement(const QWidget *mainWindow)
{
    if (!mainWindow || mainWindow->isMinimized() || mainWindow->isMaximized() ||
        mainWindow->isFullScreen())
        return;
    const QRect twips = forms::twipsGeometry(*mainWindow);
    setNumber(QStringLiteral("MainPosX"), twips.x());
    setNumber(QStringLiteral("MainPosY"), twips.y());
    setNumber(QStringLiteral("MainSizeX"), twips.width());
    setNumber(QStringLiteral("MainSizeY"), twips.height());
}

void offerToClearClipboard()
{
    using namespace MainModule;
    if (!ClearClipboard || ScreenSaverMode || StandaloneShow)
        return;
    if (!rt::Clipboard::GetFormat(rt::vbCFBitmap) && !rt::Clipboard::GetFormat(rt::vbCFMetafile) &&
        !rt::Clipboard::GetFormat(rt::vbCFDIB))
        return;
    DialogResult = forms::MsgBox(QStringLiteral("There is an image on the clipboard.") + CrLf2 +
                                     QStringLiteral("Do you want this data to be available to "
                                                    "other applications?"),
                                 forms::vbYesNo | forms::vbQuestion, QStringLiteral("Pictavo"));
    if (DialogResult == forms::vbNo)
        rt::Clipboard::Clear();
}

} // namespace

QString settingsFilePath()
{
    return MainModule::AppPath + QStringLiteral("PICTAVO.INI");
}

QString iniFlag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString iniNumber(qint64 value)
{
    return QString::number(value);
}

void saveViewerValues(const QList<QPair<QString, QString>> &values)
{
    ModuleINI::LoadIniFile(settingsFilePath());
    for (const auto &[key, text] : values)
        setText(key, text);
    ModuleINI::SaveIniFile(settingsFilePath());
}

void SaveImageLastDisplayed()
{
    saveViewerValues(
        {{QStringLiteral("ImageLastDisplayed"), iniNumber(MainModule::ImageLastDisplayed)}});
}

void LoadSettings()
{
    ModuleINI::LoadIniFile(settingsFilePath());
    loadOptionKeys();
    loadLists();
    loadFavoriteFolder();
    loadQuickFolders();
    ModuleINI::ClearIniCache();
}

void SavePreferences()
{
    using namespace MainModule;
    ModuleINI::LoadIniFile(settingsFilePath());
    setFlag(QStringLiteral("WindowMaximized"), WindowMaximized);
    setFlag(QStringLiteral("SaveWindowSize"), SaveWindowSize);
    setNumber(QStringLiteral("BackgroundColor"), BackgroundColor);
    setNumber(QStringLiteral("PreviewBackRGB"), PreviewBackRGB);
    setNumber(QStringLiteral("StartupDialog"), StartupDialog);
    setFlag(QStringLiteral("DeleteUntitled"), DeleteUntitled);
    setFlag(QStringLiteral("ClearClipboard"), ClearClipboard);
    setFlag(QStringLiteral("AutosizeWindow"), AutosizeWindow);
    setFlag(QStringLiteral("ViewFullScreen"), ViewFullScreen);
    setFlag(QStringLiteral("StartFullScreen"), StartFullScreen);
    setFlag(QStringLiteral("CmdLineExit"), CmdLineExit);
    setFlag(QStringLiteral("CmdLineAnimate"), CmdLineAnimate);
    setFlag(QStringLiteral("StretchImages"), StretchImages);
    setFlag(QStringLiteral("EnlargeImages"), EnlargeImages);
    setFlag(QStringLiteral("ClickScreenOpen"), ClickScreenOpen);
    // With the 256-colour precautions in force halftone scaling is off whatever the setting
    // says, so the user's stored choice is kept for a better display.
    if (!Mode256Colors)
        setFlag(QStringLiteral("UseHalftoneMode"), UseHalftoneMode);
    setFlag(QStringLiteral("ShowMainToolbar"), ShowMainToolbar);
    setFlag(QStringLiteral("ShowQuickToolbar"), ShowQuickToolbar);
    setFlag(QStringLiteral("ShowStatusBar"), ShowStatusBar);
    setFlag(QStringLiteral("DisplayLastOpened"), DisplayLastOpened);
    setFlag(QStringLiteral("KeepRecent"), KeepRecent);
    setFlag(QStringLiteral("UseRecentDocuments"), UseRecentDocuments);
    ModuleINI::SaveIniFile(settingsFilePath());
}

void SaveExitSettings(const QWidget *mainWindow)
{
    using namespace MainModule;
    const QString tempFolder = GetTempFolder();
    const QString untitled = QStringLiteral("Untitled.BMP");
    ModuleINI::LoadIniFile(settingsFilePath());

    saveMainWindowPlacement(mainWindow);
    setNumber(QStringLiteral("OpenDlgX"), OpenDlgX);
    setNumber(QStringLiteral("OpenDlgY"), OpenDlgY);
    setNumber(QStringLiteral("SSOpenDlgX"), SSOpenDlgX);
    setNumber(QStringLiteral("SSOpenDlgY"), SSOpenDlgY);
    setNumber(QStringLiteral("LastQuickAction"), LastQuickAction);
    setNumber(QStringLiteral("NewImageX"), NewImageX);
    setNumber(QStringLiteral("NewImageY"), NewImageY);
    setNumber(QStringLiteral("BackColorRGB"), BackColorRGB);
    setFlag(QStringLiteral("NewGetsClipboard"), NewGetsClipboard);
    setNumber(QStringLiteral("ToolbarX"), ToolbarX);
    setNumber(QStringLiteral("ToolbarY"), ToolbarY);
    setFlag(QStringLiteral("TopMostWindow"), TopMostWindow);
    setFlag(QStringLiteral("ShowFileBrowser"), ShowFileBrowser);
    setNumber(QStringLiteral("FileBrowserWidth"), FileBrowserWidth);
    setNumber(QStringLiteral("FileBrowserBar"), FileBrowserBar);
    setText(QStringLiteral("DefaultImage"), DefaultImage);

    // With no image open the current folder is stored, so that the next start opens there.
    if (CurrentImageFile.isEmpty())
        CurrentImageFile = withBackslash(rt::CurDir());
    if (CurrentImageFile != tempFolder + untitled)
        setText(QStringLiteral("LastOpenedFile"), CurrentImageFile);
    ModuleHelp::ReleaseDirHandle();

    setText(QStringLiteral("LastTexturePath"), LastTexturePath);
    setText(QStringLiteral("LastSoundPath"), LastSoundPath);
    setText(QStringLiteral("LastCopyToPath"), LastCopyToPath);
    setText(QStringLiteral("LastWizardName"), LastWizardName);
    setText(QStringLiteral("ThumbnailExtension"), ThumbnailExtension);
    setFlag(QStringLiteral("ThumbnailDelete"), ThumbnailDelete);
    setNumber(QStringLiteral("ThumbnailOrder"), ThumbnailOrder);
    setNumber(QStringLiteral("QualityJPG"), QualityJPG);
    setNumber(QStringLiteral("SelectSomeOption"), SelectSomeOption);
    setText(QStringLiteral("SelectSomePattern"), SelectSomePattern);
    setNumber(QStringLiteral("SelectSomeFormat"), SelectSomeFormat);
    setNumber(QStringLiteral("RotateAngle"), RotateAngle);
    setNumber(QStringLiteral("RotateDirection"), RotateDirection);
    setFlag(QStringLiteral("RotatePreserve"), RotatePreserve);
    setFlag(QStringLiteral("ImageSizeAspect"), ImageSizeAspect);
    setFlag(QStringLiteral("OpenShowPreview"), OpenShowPreview);
    setFlag(QStringLiteral("TransitionPreview"), TransitionPreview);
    setFlag(QStringLiteral("WallpaperStretch"), WallpaperStretch);
    setFlag(QStringLiteral("WallpaperAspect"), WallpaperAspect);
    setFlag(QStringLiteral("SelectDuplicates"), SelectDuplicates);
    setText(QStringLiteral("LastSlideShow"), LastSlideShow);
    ModuleINI::SaveIniFile(settingsFilePath());

    rt::Kill(tempFolder + QStringLiteral("~undo.tmp"));
    if (DeleteUntitled) {
        rt::Kill(tempFolder + untitled);
        rt::Kill(AppPath + untitled);
    }
    // A temporary image that is gone must not stay among the recent files.
    RemoveMissingRecentFile(tempFolder + untitled);
    RemoveMissingRecentFile(AppPath + untitled);
    offerToClearClipboard();
    forms::DoEvents();
}

void SaveFavoriteShows()
{
    ModuleINI::LoadIniFile(settingsFilePath());
    setList(QStringLiteral("FavoriteShow"), MainModule::FavoriteShows);
    ModuleINI::SaveIniFile(settingsFilePath());
}

void SaveRecentShows()
{
    ModuleINI::LoadIniFile(settingsFilePath());
    setList(QStringLiteral("RecentShow"), MainModule::RecentShows);
    ModuleINI::SaveIniFile(settingsFilePath());
}

void SaveRecentFiles()
{
    using namespace MainModule;
    ModuleINI::LoadIniFile(settingsFilePath());
    for (int n = 1; n <= 7; ++n)
        setText(QStringLiteral("Recent%1").arg(n), RecentFiles[n]);
    setList(QStringLiteral("MoreRecentFiles"), MoreRecentFiles);
    ModuleINI::SaveIniFile(settingsFilePath());
}

void SaveSlideShowOptions()
{
    using namespace MainModule;
    ModuleINI::LoadIniFile(settingsFilePath());
    setFlag(QStringLiteral("EnableTransitions"), EnableTransitions);
    setFlag(QStringLiteral("ClearTransition"), ClearTransition);
    setFlag(QStringLiteral("RandomTransitions"), RandomTransitions);
    setNumber(QStringLiteral("TransitionSpeed"), TransitionSpeed);
    setText(QStringLiteral("SoundMode"), soundModeText(SoundMode));
    setText(QStringLiteral("SoundFile"), SoundFile);
    setNumber(QStringLiteral("CDTrack"), CDTrack);
    setFlag(QStringLiteral("SoundLoop"), SoundLoop);
    setFlag(QStringLiteral("DontRestartSound"), DontRestartSound);
    setFlag(QStringLiteral("UsePlayList"), UsePlayList);
    setFlag(QStringLiteral("PlayListRandom"), PlayListRandom);
    setNumber(QStringLiteral("SlideInterval"), SlideInterval);
    setFlag(QStringLiteral("RandomSlides"), RandomSlides);
    setFlag(QStringLiteral("ShowFilenames"), ShowFilenames);
    setFlag(QStringLiteral("ShowToolbar"), ShowToolbar);
    setFlag(QStringLiteral("AnimateGIF89"), AnimateGIF89);
    setText(QStringLiteral("PromptSavePXS"), PromptSavePXS);
    setFlag(QStringLiteral("SlideIgnoreError"), SlideIgnoreError);
    setFlag(QStringLiteral("LMousePrev"), LMousePrev);
    setFlag(QStringLiteral("RMouseNext"), RMouseNext);
    setFlag(QStringLiteral("SaveSlides"), SaveSlides);
    setFlag(QStringLiteral("ShowDescription"), ShowDescription);
    setFlag(QStringLiteral("LoopSlideShow"), LoopSlideShow);
    ModuleINI::SaveIniFile(settingsFilePath());
}

} // namespace ModuleIO
