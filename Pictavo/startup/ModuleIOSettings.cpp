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
#include "Toolbar.h"
#include "Twips.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

namespace ModuleIO {

using MainModule::OutOfRange;
using MainModule::ScreenEdge;
using MainModule::Setting;
using MainModule::SettingGroup;
using MainModule::SettingList;
using MainModule::SettingRange;
using MainModule::SettingRule;
using MainModule::StoreAs;

namespace {

const QString Viewer = QStringLiteral("Viewer");

// Captions of the external programs and quick folders are cut to this length.
constexpr int CaptionLength = 40;

QString value(const QString &key)
{
    return ModuleINI::GetIniValue(Viewer, key);
}

// --- Loader rules -------------------------------------------------------------------------------

bool readFlag(SettingRule rule, const QString &text)
{
    switch (rule) {
    case SettingRule::FlagOn:
        return rt::UCase(text) != QStringLiteral("FALSE");
    case SettingRule::FlagOnNotOldNT:
        return !MainModule::OldWindowsNT && rt::UCase(text) != QStringLiteral("FALSE");
    default:
        return rt::UCase(text) == QStringLiteral("TRUE");
    }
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

// The value as a number of the variable's width (a fraction rounded half to even), or none
// when it is empty, not a number or does not fit the width.
template <class T> std::optional<qint32> number(const QString &text)
{
    const std::optional<double> number = plainDecimal(text);
    if (!number)
        return std::nullopt;
    if constexpr (sizeof(T) == sizeof(qint16))
        return rt::CInt(*number);
    else
        return rt::CLng(*number);
}

// The screen's size in twips at start-up, for the keys that must stay on the screen.
struct ScreenTwips
{
    qint32 width = forms::Screen::Width();
    qint32 height = forms::Screen::Height();
};

template <class T>
T readNumber(const Setting &setting, const QString &text, const ScreenTwips &screen)
{
    const SettingRange &range = setting.range;
    const qint32 read = number<T>(text).value_or(setting.number);
    if (range.none && read == *range.none)
        return T(read);
    qint32 hi = range.hi;
    if (range.edge == ScreenEdge::Width)
        hi = screen.width - range.hi;
    else if (range.edge == ScreenEdge::Height)
        hi = screen.height - range.hi;
    if (range.outside == OutOfRange::Clamp)
        return T(qMin(qMax(read, range.lo), hi));
    return T(read < range.lo || read > hi ? range.fallback : read);
}

// The value compared exactly with the digits of the range; an empty value is the default.
qint16 readChoice(const Setting &setting, const QString &text)
{
    if (text.isEmpty())
        return qint16(setting.number);
    for (qint32 digit = setting.range.lo; digit <= setting.range.hi; ++digit) {
        if (text == QString::number(digit))
            return qint16(digit);
    }
    return qint16(setting.range.fallback);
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
    return QString();
}

QString thumbnailExtension(const QString &text)
{
    const QString extension = rt::Left(text, 3);
    for (const QChar bad : {u'*', u'\\', u' ', u'.'}) {
        if (extension.contains(bad))
            return QString();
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

// A text value by its rule; an empty result stands for the key's default.
QString readText(SettingRule rule, const QString &text)
{
    switch (rule) {
    case SettingRule::Caption:
        return caption(text);
    case SettingRule::UpperText:
        return rt::UCase(text);
    case SettingRule::CdRomDrive:
        return cdRomDrive(text);
    case SettingRule::FloppyDrive:
        return floppyDrive(text);
    case SettingRule::ThreeLetters:
        return text.size() == 3 ? text : QString();
    case SettingRule::Extension:
        return thumbnailExtension(text);
    case SettingRule::FileEntry:
        return fileEntry(text);
    case SettingRule::ShowEntry:
        return showEntry(text);
    case SettingRule::FolderEntry:
        return text.isEmpty() ? text : withBackslash(text);
    default:
        return text;
    }
}

QString lastOpenedFile(const QString &stored)
{
    using namespace MainModule;
    QString file = stored;
    const QString untitled = QStringLiteral("Untitled.BMP");
    if (file == GetTempFolder() + untitled || file == AppPath + untitled)
        file.clear();
    if (file.endsWith(u'\\')) {
        // The exit writer stores the current folder when no image was open.
        rt::ChDrive(rt::Left(file, 1));
        rt::ChDir(file);
        file.clear();
    }
    return file;
}

QString favoriteFolder(const QString &stored)
{
    using namespace MainModule;
    const QString slides = AppPath + QStringLiteral("SLIDES");
    if (!folderExists(slides))
        rt::MkDir(slides);

    QString folder = stored;
    if (folder.isEmpty())
        folder = slides;
    if (!folderExists(folder)) {
        if (folder != slides && folderExists(slides))
            folder = slides;
        else
            folder = AppPath;
    }
    return withBackslash(folder);
}

QString readTextSetting(const Setting &setting)
{
    const QString stored = value(settingKey(setting));
    switch (setting.rule) {
    case SettingRule::LastOpenedFile:
        return lastOpenedFile(stored);
    case SettingRule::FavoriteFolder:
        return favoriteFolder(stored);
    default: {
        const QString text = readText(setting.rule, stored);
        return text.isEmpty() ? setting.text.toString() : text;
    }
    }
}

void loadSetting(const Setting &setting, const ScreenTwips &screen)
{
    std::visit(
        [&](auto held) {
            using Held = decltype(held);
            if constexpr (std::is_same_v<Held, SettingList>) {
                for (int n = 1; n <= held.count; ++n)
                    held.entries[held.first + n - 1] =
                        readText(setting.rule, value(settingKey(setting, n)));
            } else if constexpr (std::is_same_v<Held, QString *>) {
                *held = readTextSetting(setting);
            } else if constexpr (std::is_same_v<Held, bool *>) {
                *held = readFlag(setting.rule, value(settingKey(setting)));
            } else if (setting.rule == SettingRule::Choice) {
                *held = readChoice(setting, value(settingKey(setting)));
            } else {
                using Number = std::remove_pointer_t<Held>;
                *held = readNumber<Number>(setting, value(settingKey(setting)), screen);
            }
        },
        setting.variable);
}

// A quick folder without a caption of its own is named after its folder.
void nameQuickFolders()
{
    using namespace MainModule;
    for (int n = 1; n <= 12; ++n) {
        if (QuickFolderName[n].isEmpty())
            QuickFolderName[n] = caption(QuickFolderPath[n]);
    }
}

// --- Writers ------------------------------------------------------------------------------------

void setText(const QString &key, const QString &text)
{
    ModuleINI::SetIniValue(Viewer, key, text);
}

QString soundModeText(qint16 mode)
{
    return mode >= 0 && mode <= 2 ? QString::number(mode) : QStringLiteral("3");
}

void storeLastOpenedFile(const Setting &setting)
{
    using namespace MainModule;
    const QString untitled = GetTempFolder() + QStringLiteral("Untitled.BMP");
    // With no image open the current folder is stored, so that the next start opens there.
    if (CurrentImageFile.isEmpty())
        CurrentImageFile = withBackslash(rt::CurDir());
    if (CurrentImageFile != untitled)
        setText(settingKey(setting), CurrentImageFile);
}

// Sets the setting's keys in the loaded cache.
void storeSetting(const Setting &setting)
{
    if (setting.store == StoreAs::UnlessMode256Colors && MainModule::Mode256Colors)
        return;
    if (setting.rule == SettingRule::LastOpenedFile) {
        storeLastOpenedFile(setting);
        return;
    }
    std::visit(
        [&setting](auto held) {
            using Held = decltype(held);
            if constexpr (std::is_same_v<Held, SettingList>) {
                for (int n = 1; n <= held.count; ++n)
                    setText(settingKey(setting, n), held.entries[held.first + n - 1]);
            } else if constexpr (std::is_same_v<Held, QString *>) {
                setText(settingKey(setting), *held);
            } else if constexpr (std::is_same_v<Held, bool *>) {
                setText(settingKey(setting), iniFlag(*held));
            } else if (setting.store == StoreAs::SoundMode) {
                setText(settingKey(setting), soundModeText(qint16(*held)));
            } else {
                setText(settingKey(setting), iniNumber(*held));
            }
        },
        setting.variable);
}

void storeGroup(SettingGroup group)
{
    for (const Setting &setting : MainModule::settingsTable()) {
        if (setting.group == group)
            storeSetting(setting);
    }
}

// Loads the file, sets the group's keys in their order and saves it.
bool saveGroup(SettingGroup group)
{
    ModuleINI::LoadIniFile(settingsFilePath());
    storeGroup(group);
    return ModuleINI::SaveIniFile(settingsFilePath());
}

// The main window's position and size, from a window that is neither minimised nor maximised.
void storeMainWindowPlacement(const QWidget *mainWindow)
{
    using namespace MainModule;
    if (!mainWindow || mainWindow->isMinimized() || mainWindow->isMaximized() ||
        mainWindow->isFullScreen())
        return;
    const QRect twips = forms::twipsGeometry(*mainWindow);
    MainPosX = twips.x();
    MainPosY = twips.y();
    // A window caught below its least size (a snap back not yet done as the program ends) is
    // stored at the size it snaps back to: the next start would refuse a smaller one.
    MainSizeX = std::max(twips.width(), LeastMainSizeX);
    MainSizeY = std::max(twips.height(), LeastMainSizeY);
    storeGroup(SettingGroup::WindowPlacement);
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

namespace {

// A variable handed to the writer that names no setting is an unknown key like any other.
const QLoggingCategory &unknownSettingLog()
{
    static const QLoggingCategory category(forms::unknownKeyCategory);
    return category;
}

} // namespace

bool saveSettingOf(const void *variable)
{
    const Setting *setting = MainModule::findSetting(variable);
    // A variable that is no setting is a fault of the caller, not of the user's file. It is
    // reported where every test sees it (an unknown key), and the file is left alone.
    if (!setting) {
        qCCritical(unknownSettingLog(), "saveSetting: the variable is not one of the "
                                        "[Viewer] settings");
        return false;
    }
    ModuleINI::LoadIniFile(settingsFilePath());
    storeSetting(*setting);
    return ModuleINI::SaveIniFile(settingsFilePath());
}

void LoadSettings()
{
    ModuleINI::LoadIniFile(settingsFilePath());
    const ScreenTwips screen;
    for (const Setting &setting : MainModule::settingsTable())
        loadSetting(setting, screen);
    nameQuickFolders();
    ModuleINI::ClearIniCache();
}

void SavePreferences()
{
    saveGroup(SettingGroup::Preferences);
}

void SaveExitSettings(const QWidget *mainWindow)
{
    using namespace MainModule;
    const QString tempFolder = GetTempFolder();
    const QString untitled = QStringLiteral("Untitled.BMP");
    ModuleINI::LoadIniFile(settingsFilePath());
    storeMainWindowPlacement(mainWindow);
    storeGroup(SettingGroup::Exit);
    ModuleINI::SaveIniFile(settingsFilePath());
    ModuleHelp::ReleaseDirHandle();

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
    saveGroup(SettingGroup::FavoriteShows);
}

void SaveRecentShows()
{
    saveGroup(SettingGroup::RecentShows);
}

void SaveRecentFiles()
{
    saveGroup(SettingGroup::RecentFiles);
}

void SaveSlideShowOptions()
{
    saveGroup(SettingGroup::ShowOptions);
}

} // namespace ModuleIO
