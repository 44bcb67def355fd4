#include "UtilityModule.h"

#include "Profile.h"
#include "Registry.h"
#include "RuntimeNumber.h"
#include "WindowFinder.h"

namespace UtilityModule {

int DialogResult = 0;
double NumberTemp = 0;
qint32 UtilWinPosX = DefaultWinPos;
qint32 UtilWinPosY = DefaultWinPos;
bool chkSlide = true;
bool chkTexture = true;
bool chkSound = true;
bool chkPlayList = true;
bool UseNotepad = false;
bool SlideNumbers = false;
QString LastOpenedFile;
QString LastSlideShow;

namespace {

const QString SettingsName = QStringLiteral("PICTAVO.INI");
const QString UtilitySection = QStringLiteral("Utility");
const QString ViewerSection = QStringLiteral("Viewer");
// The profile functions read into a buffer of this size, so a value keeps 259 characters.
constexpr win::DWORD ValueBuffer = 260;

std::function<bool()> &copyTest()
{
    static std::function<bool()> test;
    return test;
}

// The value of a key; empty when the key is missing or empty (both count as missing).
QString readValue(const QString &section, const QString &key, const QString &file)
{
    QString value;
    win::GetPrivateProfileString(section, key, QString(), value, ValueBuffer, file);
    return value;
}

// The four show-what options are on unless the file says FALSE, the two others off unless it
// says TRUE.
bool readFlag(const QString &key, bool defaultValue, const QString &file)
{
    const QString value = readValue(UtilitySection, key, file);
    if (value.isEmpty())
        return defaultValue;
    const QString word = value.trimmed().toUpper();
    return defaultValue ? word != QLatin1String("FALSE") : word == QLatin1String("TRUE");
}

struct FlagKey
{
    const char *key;
    bool *flag;
    bool defaultValue;
};

// The option keys in the order they are written.
const FlagKey flagKeys[] = {
    {"chkSlide", &chkSlide, true},      {"chkTexture", &chkTexture, true},
    {"chkSound", &chkSound, true},      {"chkPlayList", &chkPlayList, true},
    {"UseNotepad", &UseNotepad, false}, {"SlideNumbers", &SlideNumbers, false},
};

} // namespace

QString suiteFolder()
{
    return rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                          QStringLiteral("EXEPath"));
}

QString settingsFile()
{
    return suiteFolder() + SettingsName;
}

void LoadUtilitySettings()
{
    const QString file = settingsFile();
    // A coordinate that is not a number resets both, and a bad left edge keeps the top edge
    // from being read at all: the pair is only trusted together.
    const auto readPosition = [&file](const char *key, qint32 &position) {
        const QString value = readValue(UtilitySection, QString::fromLatin1(key), file);
        if (value.isEmpty()) {
            position = DefaultWinPos;
            return true;
        }
        const std::optional<qint32> number = rt::CLng(value.trimmed());
        if (!number)
            return false;
        position = *number;
        return true;
    };
    if (!readPosition("UtilWinPosX", UtilWinPosX) || !readPosition("UtilWinPosY", UtilWinPosY)) {
        UtilWinPosX = DefaultWinPos;
        UtilWinPosY = DefaultWinPos;
    }
    for (const FlagKey &entry : flagKeys)
        *entry.flag = readFlag(QString::fromLatin1(entry.key), entry.defaultValue, file);
}

void LoadLastFiles()
{
    const QString file = settingsFile();
    LastOpenedFile = readValue(ViewerSection, QStringLiteral("LastOpenedFile"), file).trimmed();
    LastSlideShow = readValue(ViewerSection, QStringLiteral("LastSlideShow"), file).trimmed();
}

void SaveUtilitySettings()
{
    const QString file = settingsFile();
    // One rewrite of the file: an end in the middle of the save leaves the place and the
    // options all new or all as they were.
    platform::profile::WriteBatch batch;
    win::WritePrivateProfileString(UtilitySection, QStringLiteral("UtilWinPosX"),
                                   QString::number(UtilWinPosX), file);
    win::WritePrivateProfileString(UtilitySection, QStringLiteral("UtilWinPosY"),
                                   QString::number(UtilWinPosY), file);
    for (const FlagKey &entry : flagKeys) {
        win::WritePrivateProfileString(
            UtilitySection, QString::fromLatin1(entry.key),
            *entry.flag ? QStringLiteral("True") : QStringLiteral("False"), file);
    }
}

QString GetFolderPart(const QString &path)
{
    return path.left(path.lastIndexOf(u'\\') + 1);
}

bool IsValidPath(const QString &path)
{
    static const QString refused = QStringLiteral("\"+?,*;=><");
    for (const QChar c : path) {
        if (refused.contains(c))
            return false;
    }
    return !path.contains(QLatin1String(".."));
}

bool anotherCopyRunning()
{
    if (copyTest())
        return copyTest()();
    return !platform::windowfinder::claimSingleInstance(QStringLiteral("Fixkit"));
}

void setAnotherCopyTest(std::function<bool()> test)
{
    copyTest() = std::move(test);
}

void reset()
{
    DialogResult = 0;
    NumberTemp = 0;
    UtilWinPosX = DefaultWinPos;
    UtilWinPosY = DefaultWinPos;
    for (const FlagKey &entry : flagKeys)
        *entry.flag = entry.defaultValue;
    LastOpenedFile.clear();
    LastSlideShow.clear();
    copyTest() = nullptr;
}

} // namespace UtilityModule
