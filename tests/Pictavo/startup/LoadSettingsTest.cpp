/*
 * Checks how ModuleIO::LoadSettings turns the [Viewer] section of PICTAVO.INI into the global
 * variables of MainModule. Tests write an INI file into the sandbox, run the load and read the
 * outcome back, either through the settings table, whose rows tie a key and a rule to a pointer to
 * a variable, or straight from the variable. The variables outlive a load, so many cases also
 * depend on a load replacing whatever the previous one left behind. The free helpers at the top
 * unpack a row's variant, and the fixture supplies the screen size, the INI file and lookups by
 * key.
 */
#include "Sandbox.h"

#include "Drives.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

using MainModule::Setting;
using MainModule::SettingList;
using MainModule::SettingRule;

// Compares the key field exactly, case included. The pointer refers to the table's own row, and
// null means that no row has this key, so callers test it before use.
const Setting *findRow(QStringView key)
{
    for (const Setting &setting : MainModule::settingsTable()) {
        if (setting.key == key)
            return &setting;
    }
    return nullptr;
}

// Decides by elimination: whatever is neither a text nor a list counts as a number. A further
// pointer type in the variant would therefore be treated as a number here and converted by
// numberOf.
bool holdsNumber(const Setting &setting)
{
    return !std::holds_alternative<QString *>(setting.variable) &&
           !std::holds_alternative<SettingList>(setting.variable);
}

// A flag, number or choice, read back as a number.
qint64 numberOf(const Setting &setting)
{
    return std::visit(
        [](auto held) -> qint64 {
            using Held = decltype(held);
            // The branch has to be settled at compile time, because the conversion below would not
            // compile for a QString or a SettingList. The minimum of qint64 is a marker that no
            // expected value in these tests equals.
            if constexpr (std::is_same_v<Held, QString *> || std::is_same_v<Held, SettingList>)
                return std::numeric_limits<qint64>::min();
            else
                return qint64(*held);
        },
        setting.variable);
}

// Every value a row holds, as texts: one for a single value, one per entry for a list.
QStringList valuesOf(const Setting &setting)
{
    return std::visit(
        [](auto held) -> QStringList {
            using Held = decltype(held);
            // Some arrays are used from index 1 and others from index 0, so the copy starts at
            // first, not at the array's beginning. With first 1 and count 3 it takes entries[1] to
            // entries[3].
            if constexpr (std::is_same_v<Held, SettingList>)
                return QStringList(held.entries + held.first,
                                   held.entries + held.first + held.count);
            else if constexpr (std::is_same_v<Held, QString *>)
                return {*held};
            else
                return {QString::number(*held)};
        },
        setting.variable);
}

// Every key of the file that a row stands for.
QStringList keysOf(const Setting &setting)
{
    QStringList keys;
    // A single value counts as a list of one, so the loop below asks settingKey for number 1
    // exactly once.
    const int count = std::holds_alternative<SettingList>(setting.variable)
                          ? std::get<SettingList>(setting.variable).count
                          : 1;
    // Key numbers start at 1 even where the array starts at 0: RecentShow1 is stored in
    // RecentShows[0].
    for (int n = 1; n <= count; ++n)
        keys << MainModule::settingKey(setting, n);
    return keys;
}

// Both rules start out on. They differ only in that FlagOnNotOldNT is also forced off while
// OldWindowsNT is set, which is how UseRecycleBin behaves.
bool isFlagOn(const Setting &setting)
{
    return setting.rule == SettingRule::FlagOn || setting.rule == SettingRule::FlagOnNotOldNT;
}

// Spelled out here and not derived from the table, so a row that changes its rule or default fails
// the table test. A new flag of this kind needs a name here and a higher count of 23 in that test.
const char *const flagsOnByDefault[] = {
    "Color256Msg",      "UseRecycleBin",  "UseRecentDocuments", "CopyDescription",
    "CopyDescFloppy",   "MakePauseSnd",   "ScreenSaverSound",   "RotatePreserve",
    "DeleteUntitled",   "ClearClipboard", "AutosizeWindow",     "DontRestartSound",
    "LoopSlideShow",    "AnimateGIF89",   "RMouseNext",         "CmdLineExit",
    "CmdLineAnimate",   "StretchImages",  "ShowFileBrowser",    "ShowMainToolbar",
    "ShowQuickToolbar", "ShowStatusBar",  "KeepRecent"};

// The counterpart for flags that start off, held to a count of 37 in the same way.
const char *const flagsOffByDefault[] = {
    "DisableScreenSaver", "ImageSizeAspect",     "TopMostWindow",     "SaveWindowSize",
    "NewGetsClipboard",   "SoundLoop",           "UsePlayList",       "PlayListRandom",
    "RandomSlides",       "ShowFilenames",       "SlideShowFileExt",  "SlideShowFilePath",
    "ShowDescription",    "SlideIgnoreError",    "LMousePrev",        "ShowToolbar",
    "SaveSlides",         "ResumeLastDisplayed", "WindowMaximized",   "ViewFullScreen",
    "StartFullScreen",    "EnlargeImages",       "PrintEnlargeFit",   "PrintShrinkFit",
    "PrintCenterFit",     "ClickScreenOpen",     "UseHalftoneMode",   "DisplayLastOpened",
    "ThumbnailDelete",    "OpenShowPreview",     "TransitionPreview", "EnableTransitions",
    "ClearTransition",    "RandomTransitions",   "WallpaperStretch",  "WallpaperAspect",
    "SelectDuplicates"};

// A row of the tables: the key's value in the file (none: the key is missing) and what the
// loader makes of it.
struct NumberRow
{
    const char *key;
    // An empty optional writes no line at all, while an empty string writes the key with nothing
    // after the equals sign. The loader meets these as two different cases.
    std::optional<const char *> value;
    // Wide enough to compare flags, 24-bit colours and negative values through one type.
    qint64 expected;
};

struct TextRow
{
    const char *key;
    std::optional<const char *> value;
    // Read as Latin-1 when compared, so one char stands for one character.
    const char *expected;
};

// Converts to the optional of either row type and to the parameter of loadWith, so a table row can
// simply say missing.
constexpr std::nullopt_t missing = std::nullopt;

} // namespace

// Fixture that gives each test a fixed screen and short ways to write the INI file, load it and
// look up a result by key.
class LoadSettingsTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        // A 1024 x 768 screen: 15360 x 11520 twips.
        platform::machine::Facts facts;
        // At 15 twips per pixel this gives 1024 * 15 = 15360 and 768 * 15 = 11520. The limits
        // expected for ToolbarX, ToolbarY, FileBrowserWidth and FileBrowserBar follow from these
        // two numbers, so another size here changes those rows too.
        facts.screenSize = QSize(1024, 768);
        platform::machine::setFacts(facts);
    }

    // The host path of the same file that writeViewer creates through its sandbox path, for tests
    // that delete it or check that it exists.
    QString hostIni() const { return hostApp() + QStringLiteral("/PICTAVO.INI"); }

    // Each line in keyLines must bring its own line break. Empty input leaves a [Viewer] section
    // without keys, which is how a missing key is tested.
    void writeViewer(const QByteArray &keyLines)
    {
        // The leading [Launcher] section is a decoy: a loader that ignored section names would
        // find its Recent1 before the one in [Viewer].
        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"),
                 "[Launcher]\r\nRecent1=C:\\other.jpg\r\n[Viewer]\r\n" + keyLines);
    }

    // Loads a file that holds the one key with this value, or no key at all.
    void loadWith(const char *key, std::optional<const char *> value)
    {
        writeViewer(value ? QByteArray(key) + '=' + *value + "\r\n" : QByteArray());
        ModuleIO::LoadSettings();
    }

    // Returns a value, so it cannot use the ASSERT macros, which need a void function. It records
    // a failure instead and returns a number that no row expects, and the test goes on with its
    // next row.
    static qint64 number(const char *key)
    {
        const Setting *setting = findRow(QString::fromLatin1(key));
        if (!setting || !holdsNumber(*setting)) {
            ADD_FAILURE() << key << " is no number of the settings table";
            return std::numeric_limits<qint64>::min();
        }
        return numberOf(*setting);
    }
    // Works like number, but for single texts only: a list row is refused as well, since it has no
    // one string to return.
    static QString text(const char *key)
    {
        const Setting *setting = findRow(QString::fromLatin1(key));
        if (!setting || !std::holds_alternative<QString *>(setting->variable)) {
            ADD_FAILURE() << key << " is no text of the settings table";
            return QStringLiteral("(no such text)");
        }
        return *std::get<QString *>(setting->variable);
    }

    QString hostTemp() const { return platform::toHost(ModuleIO::GetTempFolder()); }
};

// One pass over the table collects rules, kinds, keys and addresses, and the totals are checked
// afterwards. Adding, removing or reclassifying a row means changing the matching count here.
TEST_F(LoadSettingsTest, TheTableHoldsEveryKeyOnceWithItsRule)
{
    std::map<SettingRule, int> rules;
    int numbers = 0, texts = 0, lists = 0;
    QSet<QString> keys;
    // Plain addresses, so that flags, numbers, texts and arrays can share one set.
    QSet<const void *> variables;
    int keyCount = 0;
    for (const Setting &setting : MainModule::settingsTable()) {
        ++rules[setting.rule];
        if (holdsNumber(setting))
            ++numbers;
        else if (std::holds_alternative<QString *>(setting.variable))
            ++texts;
        else
            ++lists;
        // The set drops repeats while the counter does not, so the two sizes agree only if no key
        // occurs twice, numbered list keys included.
        for (const QString &key : keysOf(setting)) {
            keys.insert(key);
            ++keyCount;
        }
        const void *variable = std::visit(
            [](auto held) -> const void * {
                // A list is identified by the start of its array, not by its first used entry.
                // findSetting has to accept that same address.
                if constexpr (std::is_same_v<decltype(held), SettingList>)
                    return held.entries;
                else
                    return held;
            },
            setting.variable);
        variables.insert(variable);
        // The lookup by variable must lead back to this very row, not to an equal copy, hence the
        // comparison of addresses.
        EXPECT_EQ(MainModule::findSetting(variable), &setting);
    }
    EXPECT_EQ(keys.size(), keyCount) << "a key spelled twice";
    EXPECT_EQ(variables.size(), int(MainModule::settingsTable().size()))
        << "a variable with two rows";

    // The two rules are added together because flagsOnByDefault does not tell them apart.
    EXPECT_EQ(rules[SettingRule::FlagOn] + rules[SettingRule::FlagOnNotOldNT], 23);
    EXPECT_EQ(rules[SettingRule::FlagOff], 37);
    EXPECT_EQ(rules[SettingRule::Number], 38);
    EXPECT_EQ(rules[SettingRule::Choice], 7);
    // Flags are counted as numbers too, so the total is 23 + 37 + 38 + 7 = 105 rows.
    EXPECT_EQ(numbers, 23 + 37 + 38 + 7);
    // The 14 texts, the five programs and captions, the last opened file and the favourite
    // folder; the lists: recent and more recent files, recent and favourite shows, favourite
    // files, the two open-with lists and the quick folders' names and paths.
    EXPECT_EQ(texts, 14 + 5 + 2);
    EXPECT_EQ(lists, 9);

    for (const char *key : flagsOnByDefault) {
        const Setting *setting = findRow(QString::fromLatin1(key));
        // Has to stop the test, because the lines below dereference the pointer.
        ASSERT_NE(setting, nullptr) << key;
        EXPECT_TRUE(isFlagOn(*setting)) << key;
        // The number field of a row holds its default, here 1 for on.
        EXPECT_EQ(setting->number, 1) << key;
    }
    for (const char *key : flagsOffByDefault) {
        const Setting *setting = findRow(QString::fromLatin1(key));
        ASSERT_NE(setting, nullptr) << key;
        EXPECT_EQ(setting->rule, SettingRule::FlagOff) << key;
        EXPECT_EQ(setting->number, 0) << key;
    }
    // Every listed name was found with the right rule above, so equal counts mean that the list
    // covers all such rows as long as no name is repeated.
    EXPECT_EQ(std::size(flagsOnByDefault), 23u);
    EXPECT_EQ(std::size(flagsOffByDefault), 37u);
    // OldWindowsNT is a MainModule variable without a row, which shows that findSetting answers
    // null for an address it does not know.
    EXPECT_EQ(MainModule::findSetting(&MainModule::OldWindowsNT), nullptr);
}

// Gives every flag of this kind the same value in one file, so each value needs a single load.
// UseRecycleBin is among them and meets the expectation only while OldWindowsNT is false.
TEST_F(LoadSettingsTest, FlagsOnByDefaultAreOffOnlyForFalseInAnyCase)
{
    // Only the whole word False switches a flag off. A leading space, as in " False", already
    // spoils the match, and 0, no and unprintable bytes leave the flag on.
    const std::pair<std::optional<const char *>, bool> rows[] = {
        {missing, true}, {"", true},   {"False", false}, {"false", false}, {"FALSE", false},
        {"0", true},     {"no", true}, {"True", true},   {" False", true}, {"\x01\xFF", true}};
    for (const auto &[value, expected] : rows) {
        QByteArray lines;
        for (const Setting &setting : MainModule::settingsTable()) {
            // For a missing value the condition fails on every row, so the section stays empty.
            if (value && isFlagOn(setting))
                lines += setting.key.toLatin1() + '=' + *value + "\r\n";
        }
        writeViewer(lines);
        ModuleIO::LoadSettings();
        for (const Setting &setting : MainModule::settingsTable()) {
            if (!isFlagOn(setting))
                continue;
            EXPECT_EQ(numberOf(setting) != 0, expected)
                << setting.key.toString().toStdString() << " = " << value.value_or("(missing)");
        }
    }
}

// The mirror image: only the whole word True switches these flags on, so anything unreadable ends
// at the default, which is off.
TEST_F(LoadSettingsTest, FlagsOffByDefaultAreOnOnlyForTrueInAnyCase)
{
    // Neither 1, yes nor -1 counts as true, and Truely shows that a matching beginning is not
    // enough.
    const std::pair<std::optional<const char *>, bool> rows[] = {
        {missing, false}, {"", false},    {"True", true}, {"true", true},   {"TRUE", true},
        {"1", false},     {"yes", false}, {"-1", false},  {"False", false}, {"Truely", false}};
    for (const auto &[value, expected] : rows) {
        QByteArray lines;
        for (const Setting &setting : MainModule::settingsTable()) {
            if (value && setting.rule == SettingRule::FlagOff)
                lines += setting.key.toLatin1() + '=' + *value + "\r\n";
        }
        writeViewer(lines);
        ModuleIO::LoadSettings();
        for (const Setting &setting : MainModule::settingsTable()) {
            if (setting.rule != SettingRule::FlagOff)
                continue;
            EXPECT_EQ(numberOf(setting) != 0, expected)
                << setting.key.toString().toStdString() << " = " << value.value_or("(missing)");
        }
    }
}

TEST_F(LoadSettingsTest, RecycleBinIsOffOnOldWindowsNTWhateverTheFileSays)
{
    // Must be set before the load, since the rule is applied while the file is read.
    MainModule::OldWindowsNT = true;
    loadWith("UseRecycleBin", "True");
    EXPECT_FALSE(MainModule::UseRecycleBin);
    // Needed for the second half, and it also leaves the global as the other flag tests expect it.
    MainModule::OldWindowsNT = false;
    loadWith("UseRecycleBin", "True");
    EXPECT_TRUE(MainModule::UseRecycleBin);
}

// Covers three steps: reading the text as a number, falling back when that fails, and applying the
// row's range. Spaces around a number and a plus sign are accepted; exponents, &H notation, commas
// and trailing letters are not. Halves round to the even neighbour, so 6.5 gives 6, 8000.5 gives
// 8000 and 8001.5 gives 8002.
TEST_F(LoadSettingsTest, NumbersTakeTheirFallbackAndRangeRule)
{
    // Out of range means different things per key. QualityJPG 11 returns to its default 8, whereas
    // CDTrack 101 is pulled to the limit 100. NewImageX does both: 20000 becomes 10000, but 70000
    // becomes the default 640. FileBrowserBar has two fallbacks, -1 when missing and 1935 when out
    // of range, and FileBrowserWidth keeps -1 although -2 becomes 900. ImageLastDisplayed is
    // limited only upwards: 30001 gives 0, while -5 stays.
    const NumberRow rows[] = {
        {"QualityJPG", missing, 8},
        {"QualityJPG", "abc", 8},
        {"QualityJPG", "11", 8},
        {"QualityJPG", "7.5", 8},
        {"QualityJPG", "6.5", 6},
        {"QualityJPG", "0", 0},
        {"QualityJPG", "-1", 8},
        {"QualityJPG", " 6 ", 6},
        {"QualityJPG", "+10", 10},
        {"QualityJPG", "70000", 8},
        {"SelectSomeOption", missing, 0},
        {"SelectSomeOption", "1", 1},
        {"SelectSomeOption", "2", 0},
        {"SelectSomeFormat", "11", 11},
        {"SelectSomeFormat", "12", 0},
        {"SelectSomeFormat", "-1", 0},
        {"RotateAngle", missing, 180},
        {"RotateAngle", "0", 180},
        {"RotateAngle", "1", 1},
        {"RotateAngle", "90", 90},
        {"RotateAngle", "181", 180},
        {"MouseSensitivity", missing, 4},
        {"MouseSensitivity", "0", 4},
        {"MouseSensitivity", "20", 20},
        {"MouseSensitivity", "21", 4},
        {"MainPosX", missing, 0},
        {"MainPosX", "-300", -300},
        {"MainPosX", "1e3", 0},
        {"MainPosX", "&H10", 0},
        {"MainPosX", "1,234", 0},
        {"MainPosX", "3000000000", 0},
        {"MainPosX", "12abc", 0},
        {"MainPosY", "450", 450},
        {"MainSizeX", missing, 9510},
        {"MainSizeX", "wide", 9510},
        {"MainSizeX", "8000.5", 8000},
        {"MainSizeX", "8001.5", 8002},
        {"MainSizeY", missing, 7110},
        {"MainSizeY", "5000", 5000},
        {"OpenDlgX", "7000", 7000},
        {"OpenDlgY", "6000", 6000},
        {"SSOpenDlgX", "7500", 7500},
        {"SSOpenDlgY", "6500", 6500},
        {"OpenDlgX", missing, 0},
        {"NewImageX", missing, 640},
        {"NewImageX", "2", 4},
        {"NewImageX", "20000", 10000},
        {"NewImageX", "70000", 640},
        {"NewImageY", missing, 480},
        {"NewImageY", "3", 4},
        {"NewImageY", "800", 800},
        {"BackColorRGB", missing, 0},
        {"BackColorRGB", "-5", 0},
        {"BackColorRGB", "16777216", 16777216},
        {"CDTrack", missing, 0},
        {"CDTrack", "-1", 0},
        {"CDTrack", "101", 100},
        {"CDTrack", "7", 7},
        {"SlideInterval", missing, 5},
        {"SlideInterval", "-3", 0},
        {"SlideInterval", "61", 60},
        {"SlideInterval", "0", 0},
        {"SlideDescLoc", missing, 5},
        {"SlideDescLoc", "21", 21},
        {"SlideDescLoc", "22", 5},
        {"SlideDescSpeed", "0", 5},
        {"SlideDescSpeed", "10", 10},
        {"SlideDescSize", missing, 12},
        {"SlideDescSize", "200", 200},
        {"SlideDescSize", "3", 8},
        {"SlideDescStyle", "3", 3},
        {"SlideDescStyle", "4", 0},
        {"SlideDescForeColor", missing, 16777215},
        {"SlideDescForeColor", "255", 255},
        {"SlideDescForeColor", "16777216", 16777215},
        {"SlideDescForeColor", "-1", 16777215},
        {"SlideDescUseBack", "1", 1},
        {"SlideDescUseBack", "2", 0},
        {"SlideDescBackColor", missing, -1},
        {"SlideDescBackColor", "16777215", 16777215},
        {"SlideDescBackColor", "16777216", -1},
        {"SlideDescBackColor", "-2", -1},
        {"SlideDescBorder", missing, 1},
        {"SlideDescBorder", "0", 0},
        {"SlideDescBorder", "3", 1},
        {"SlideDescShadow", "1", 1},
        {"SlideDescShadow", "2", 0},
        {"SlideDescShadDist", "49", 49},
        {"SlideDescShadDist", "50", 0},
        {"SlideDescShadDir", missing, 3},
        {"SlideDescShadDir", "0", 0},
        {"SlideDescShadDir", "4", 3},
        {"SlideDescShadColor", missing, 12632256},
        {"SlideDescShadColor", "0", 0},
        {"SlideDescShadColor", "16777216", 12632256},
        {"ToolbarX", missing, 0},
        {"ToolbarX", "-10", 0},
        {"ToolbarX", "500", 500},
        {"ToolbarX", "99999", 15360 - 3210},
        {"ToolbarY", "-1", 0},
        {"ToolbarY", "99999", 11520 - 1335},
        {"ImageLastDisplayed", missing, 0},
        {"ImageLastDisplayed", "30000", 30000},
        {"ImageLastDisplayed", "30001", 0},
        {"ImageLastDisplayed", "-5", -5},
        {"PreviewBackRGB", "-1", 0},
        {"PreviewBackRGB", "20000000", 20000000},
        {"FileBrowserWidth", missing, -1},
        {"FileBrowserWidth", "-1", -1},
        {"FileBrowserWidth", "-2", 900},
        {"FileBrowserWidth", "100", 900},
        {"FileBrowserWidth", "3000", 3000},
        {"FileBrowserWidth", "99999", 15360 - 1000},
        {"FileBrowserBar", missing, -1},
        {"FileBrowserBar", "-1", -1},
        {"FileBrowserBar", "500", 1935},
        {"FileBrowserBar", "800", 800},
        {"FileBrowserBar", "11520", 11520},
        {"FileBrowserBar", "11521", 1935},
        {"TransitionSpeed", missing, 3},
        {"TransitionSpeed", "-1", 0},
        {"TransitionSpeed", "7", 6},
        {"TransitionSpeed", "4", 4},
        {"OpenPreviewTimer", missing, 500},
        {"OpenPreviewTimer", "0", 1},
        {"OpenPreviewTimer", "6000", 5000},
        {"OpenPreviewTimer", "250", 250},
    };
    // Rows with the same key follow each other on purpose: after +10 has stored 10, the row with
    // 70000 passes only if the load really puts back 8.
    for (const NumberRow &row : rows) {
        loadWith(row.key, row.value);
        EXPECT_EQ(number(row.key), row.expected)
            << row.key << " = " << row.value.value_or("(missing)");
    }
}

// A choice is compared as text, not parsed. That is why " 1" and "01" fail here although a number
// row such as QualityJPG accepts " 6 ".
TEST_F(LoadSettingsTest, ChoicesMatchTheirDigitsExactly)
{
    // StartupDialog has two fallbacks: a missing or empty value gives 1, while a text that matches
    // no choice, such as 9 or 01, gives 4. The other keys shown fall back to 0 in both cases.
    const NumberRow rows[] = {
        {"SoundMode", missing, 0},   {"SoundMode", "1", 1},       {"SoundMode", "2", 2},
        {"SoundMode", "3", 3},       {"SoundMode", "4", 0},       {"SoundMode", "01", 0},
        {"SoundMode", " 1", 0},      {"RotateDirection", "1", 1}, {"RotateDirection", "2", 0},
        {"PasswordDelay", "4", 4},   {"PasswordDelay", "5", 0},   {"PasswordDelay", "0", 0},
        {"BackgroundColor", "6", 6}, {"BackgroundColor", "7", 0}, {"StartupDialog", missing, 1},
        {"StartupDialog", "", 1},    {"StartupDialog", "0", 0},   {"StartupDialog", "3", 3},
        {"StartupDialog", "9", 4},   {"StartupDialog", "01", 4},  {"LastQuickAction", "7", 7},
        {"LastQuickAction", "8", 0}, {"ThumbnailOrder", "3", 3},  {"ThumbnailOrder", "4", 0},
    };
    for (const NumberRow &row : rows) {
        loadWith(row.key, row.value);
        EXPECT_EQ(number(row.key), row.expected)
            << row.key << " = " << row.value.value_or("(missing)");
    }
}

// Each text key has its own clean-up, and keys without one, such as LastWizardName, must come back
// unchanged.
TEST_F(LoadSettingsTest, TextsTakeTheirAdjustment)
{
    const TextRow rows[] = {
        {"SelectSomePattern", "*.jpg", "*.jpg"},
        {"CdRomDriveLetter", "E:", "E:"},
        {"CdRomDriveLetter", "e:\\", "e:"},
        {"CdRomDriveLetter", "E", ""},
        {"CdRomDriveLetter", missing, ""},
        {"DefaultFloppy", missing, "A:\\"},
        {"DefaultFloppy", "b", "B:\\"},
        {"DefaultFloppy", "b:", "B:\\"},
        {"DefaultFloppy", "b:\\", "B:\\"},
        {"DefaultFloppy", "C:\\", "A:\\"},
        {"MainViewBackground", "c:\\tex\\wood.bmp", "C:\\TEX\\WOOD.BMP"},
        {"MainViewBackground", "(None)", "(NONE)"},
        {"SoundFile", "C:\\Sounds\\a, \"b\".wav", "C:\\Sounds\\a, \"b\".wav"},
        {"SlideDescFont", missing, "MS Sans Serif"},
        {"SlideDescFont", "Arial", "Arial"},
        {"PromptSavePXS", missing, "010"},
        {"PromptSavePXS", "10", "010"},
        {"PromptSavePXS", "0101", "010"},
        {"PromptSavePXS", "abc", "abc"},
        {"DefaultImage", "(None)", "(None)"},
        {"LastTexturePath", "C:\\Textures\\", "C:\\Textures\\"},
        {"LastSoundPath", "C:\\Sounds\\", "C:\\Sounds\\"},
        {"LastCopyToPath", "A:\\", "A:\\"},
        {"LastWizardName", "Holiday", "Holiday"},
        {"ThumbnailExtension", missing, "?"},
        {"ThumbnailExtension", "JPEG", "JPE"},
        {"ThumbnailExtension", "tn", "tn"},
        {"ThumbnailExtension", ".jp", "?"},
        {"ThumbnailExtension", "a b", "?"},
        {"ThumbnailExtension", "t*", "?"},
        {"ThumbnailExtension", "t\\", "?"},
        {"ThumbnailExtension", "tn.x", "?"},
        {"LastSlideShow", "C:\\Shows\\a.pxs", "C:\\Shows\\a.pxs"},
    };
    for (const TextRow &row : rows) {
        loadWith(row.key, row.value);
        EXPECT_EQ(text(row.key), QString::fromLatin1(row.expected))
            << row.key << " = " << row.value.value_or("(missing)");
    }
}

TEST_F(LoadSettingsTest, AMissingFileGivesEveryDefault)
{
    // Load odd values first, so that the defaults cannot be left-overs.
    QByteArray odd;
    // The values are chosen to get past the rules: 3 lies within the range of QualityJPG, and the
    // list entries have a drive and end in .pxs, which the show lists demand. For flags, 3 is
    // neither True nor False, so they keep their defaults.
    for (const Setting &setting : MainModule::settingsTable()) {
        for (const QString &key : keysOf(setting)) {
            if (holdsNumber(setting))
                odd += key.toLatin1() + "=3\r\n";
            else if (std::holds_alternative<QString *>(setting.variable))
                odd += key.toLatin1() + "=odd\r\n";
            else
                odd += key.toLatin1() + "=C:\\Odd\\" + key.toLatin1() + ".pxs\r\n";
        }
    }
    writeViewer(odd);
    ModuleIO::LoadSettings();
    // Proves that the odd values really arrived. Without this, the comparison with the defaults
    // below could pass on a load that did nothing.
    ASSERT_EQ(MainModule::QualityJPG, 3);
    ASSERT_EQ(MainModule::RecentShows[0], QStringLiteral("C:\\Odd\\RecentShow1.pxs"));

    // The second load must find no file at all, which is a different case from a file without
    // keys.
    ASSERT_TRUE(QFile::remove(hostIni()));
    ModuleIO::LoadSettings();

    // The values are copied out as texts because resetSettings writes to the same variables that
    // the rows point at.
    QList<QStringList> loaded;
    for (const Setting &setting : MainModule::settingsTable())
        loaded << valuesOf(setting);
    MainModule::resetSettings();
    // Walks by index, since the saved lists are in table order and carry no key of their own.
    for (std::size_t i = 0; i < MainModule::settingsTable().size(); ++i) {
        const Setting &setting = MainModule::settingsTable()[i];
        EXPECT_EQ(loaded.at(qsizetype(i)), valuesOf(setting))
            << setting.key.toString().toStdString();
    }

    // These checks run after resetSettings, so they pin the defaults themselves; the loop above
    // has shown that the load gives the same.
    EXPECT_EQ(MainModule::MPlayerEXE, QStringLiteral("MPlayer2.exe"));
    EXPECT_EQ(MainModule::MP3Name, QStringLiteral("MP3 Player"));
    EXPECT_EQ(MainModule::RecentFiles[1], QString());
    EXPECT_EQ(MainModule::QuickFolderPath[1], QString());
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictavo\\SLIDES\\"));
    EXPECT_TRUE(QFileInfo(hostApp() + QStringLiteral("/SLIDES")).isDir());
    // Loading must not create the INI file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(hostIni()));
    // The reader holds no lines once the load is over.
    EXPECT_EQ(ModuleINI::IniLineCount(), 0);
}

TEST_F(LoadSettingsTest, OnlyTheViewerSectionIsRead)
{
    // Both values are valid for QualityJPG, so a result of 3 or 4 would tell which wrong section
    // was read. The lower-case [viewer] does not count as [Viewer], which leaves the default 8.
    makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"),
             "[Thumbnailer]\r\nQualityJPG=3\r\n[viewer]\r\nQualityJPG=4\r\n");
    ModuleIO::LoadSettings();
    EXPECT_EQ(MainModule::QualityJPG, 8);
}

// The load has to survive binary data, stray line breaks and one enormous value without a crash
// and without a number outside its range.
TEST_F(LoadSettingsTest, AFileOfAnyContentLoads)
{
    QByteArray garbage;
    // A fixed formula in place of random bytes, so a failure can be repeated. It starts with a
    // zero byte, and i = 7 gives 217 + 1 = 218.
    for (int i = 0; i < 200000; ++i)
        garbage += char((i * 31 + i / 7) % 256);
    // A well-formed section follows the noise, with a value of five million digits and more that
    // fits no integer type.
    garbage += "\r\n[Viewer]\r\nQualityJPG=" + QByteArray(5 * 1024 * 1024, '9') + "\r\n";
    makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"), garbage);
    ModuleIO::LoadSettings();
    EXPECT_GE(MainModule::QualityJPG, 0);
    EXPECT_LE(MainModule::QualityJPG, 10);
    // The file had plenty of lines this time, so zero shows that they are released after the load.
    EXPECT_EQ(ModuleINI::IniLineCount(), 0);
}

TEST_F(LoadSettingsTest, TheSoundModeOfTheFileIsKeptWithoutAWaveDevice)
{
    // The setting and its effect are kept apart: SoundMode holds what the file says, while
    // playbackSoundMode reports 0 as long as there is no device.
    MainModule::HasWaveDevice = false;
    loadWith("SoundMode", "2");
    EXPECT_EQ(MainModule::SoundMode, 2);
    EXPECT_EQ(MainModule::playbackSoundMode(), 0);
    MainModule::HasWaveDevice = true;
    // No second load takes place here, so playbackSoundMode must look at HasWaveDevice at the time
    // of the call.
    EXPECT_EQ(MainModule::playbackSoundMode(), 2);
}

// --- Lists, folders and programs ----------------------------------------------------------------

TEST_F(LoadSettingsTest, ExternalProgramsAndTheirCaptions)
{
    // Ten characters more than a caption may have, to show the cut to 40.
    const QByteArray fifty(50, 'n');
    // The first open-with entry has no number in its key: OpenWithProgram goes to index 1,
    // OpenWithName2 to index 2 and OpenWithProgram5 to index 5.
    writeViewer("OpenWithProgram=C:\\Paint\\paint.exe\r\nOpenWithName=Paint\r\n"
                "OpenWithProgram5=C:\\Edit\\edit.exe\r\nOpenWithName2=" +
                fifty + "\r\nZipName=" + fifty +
                "\r\nZipProgram=C:\\Zip\\zip.exe\r\n"
                "MP3Program=C:\\Mp3\\play.exe\r\nMPlayerEXE=wmplayer.exe\r\n");
    ModuleIO::LoadSettings();
    EXPECT_EQ(MainModule::OpenWithProgram[1], QStringLiteral("C:\\Paint\\paint.exe"));
    EXPECT_EQ(MainModule::OpenWithName[1], QStringLiteral("Paint"));
    EXPECT_EQ(MainModule::OpenWithProgram[5], QStringLiteral("C:\\Edit\\edit.exe"));
    EXPECT_EQ(MainModule::OpenWithName[2], QString::fromLatin1(fifty.left(40)));
    EXPECT_EQ(MainModule::ZipName, QString::fromLatin1(fifty.left(40)));
    EXPECT_EQ(MainModule::ZipProgram, QStringLiteral("C:\\Zip\\zip.exe"));
    EXPECT_EQ(MainModule::MP3Program, QStringLiteral("C:\\Mp3\\play.exe"));
    // The file names an MP3 program but no caption for it, so the caption keeps its default on its
    // own.
    EXPECT_EQ(MainModule::MP3Name, QStringLiteral("MP3 Player"));
    EXPECT_EQ(MainModule::MPlayerEXE, QStringLiteral("wmplayer.exe"));
}

// A dropped entry leaves an empty place and later entries do not move up, so key numbers and array
// positions stay matched.
TEST_F(LoadSettingsTest, ListEntriesWithoutADriveOrTooShortAreDropped)
{
    // C:\a.jpg with eight characters is kept and C:\a.jp with seven is dropped. Network paths are
    // dropped from the recent and show lists for want of a drive. Show lists also insist on the
    // extension .pxs in any case, so a.txt and fav go while Z.PXS and fav.Pxs stay.
    writeViewer("Recent1=C:\\a.jpg\r\n"
                "Recent2=C:\\a.jp\r\n"
                "Recent4=C:\\Pictures\\d.jpg\r\n"
                "Recent5=\\\\server\\share\\e.jpg\r\n"
                "MoreRecentFiles1=C:\\Old\\1.jpg\r\n"
                "MoreRecentFiles20=C:\\Old\\20.jpg\r\n"
                "MoreRecentFiles2=\\\\server\\share\\2.jpg\r\n"
                "RecentShow1=C:\\Shows\\a.pxs\r\n"
                "RecentShow2=C:\\Shows\\a.txt\r\n"
                "RecentShow20=C:\\Shows\\Z.PXS\r\n"
                "FavoriteShow1=C:\\Shows\\fav\r\n"
                "FavoriteShow3=C:\\Shows\\fav.Pxs\r\n"
                "FavoriteShow4=\\\\server\\shows\\fav.pxs\r\n"
                "FavoriteFile1=C:\\Fav\\1.bmp\r\n"
                "FavoriteFile20=C:\\Fav\\20.bmp\r\n"
                "FavoriteFile2=a.bmp:stream\r\n");
    ModuleIO::LoadSettings();
    using MainModule::RecentFiles;
    // RecentFiles is used from index 1, so Recent1 lands in entry 1, unlike the arrays checked
    // further down.
    EXPECT_EQ(RecentFiles[1], QStringLiteral("C:\\a.jpg"));
    EXPECT_EQ(RecentFiles[2], QString());
    EXPECT_EQ(RecentFiles[3], QString());
    EXPECT_EQ(RecentFiles[4], QStringLiteral("C:\\Pictures\\d.jpg"));
    EXPECT_EQ(RecentFiles[5], QString());
    // These arrays start at 0, so the key numbered 20 is found at index 19.
    EXPECT_EQ(MainModule::MoreRecentFiles[0], QStringLiteral("C:\\Old\\1.jpg"));
    EXPECT_EQ(MainModule::MoreRecentFiles[1], QString());
    EXPECT_EQ(MainModule::MoreRecentFiles[19], QStringLiteral("C:\\Old\\20.jpg"));
    EXPECT_EQ(MainModule::RecentShows[0], QStringLiteral("C:\\Shows\\a.pxs"));
    EXPECT_EQ(MainModule::RecentShows[1], QString());
    EXPECT_EQ(MainModule::RecentShows[19], QStringLiteral("C:\\Shows\\Z.PXS"));
    EXPECT_EQ(MainModule::FavoriteShows[0], QString());
    EXPECT_EQ(MainModule::FavoriteShows[2], QStringLiteral("C:\\Shows\\fav.Pxs"));
    EXPECT_EQ(MainModule::FavoriteShows[3], QString());
    EXPECT_EQ(MainModule::FavoriteFiles[0], QStringLiteral("C:\\Fav\\1.bmp"));
    // Here a colon in the middle of the name is enough to keep the entry, although no drive letter
    // stands before it.
    EXPECT_EQ(MainModule::FavoriteFiles[1], QStringLiteral("a.bmp:stream"));
    EXPECT_EQ(MainModule::FavoriteFiles[19], QStringLiteral("C:\\Fav\\20.bmp"));
}

TEST_F(LoadSettingsTest, TheFavoriteFolderFallsBackToSlidesAndThenToTheProgramFolder)
{
    // The folder must exist before the load, because a favourite folder that cannot be found is
    // replaced.
    QDir().mkpath(hostC() + QStringLiteral("/Pictures"));
    loadWith("FavoriteFolder", "C:\\Pictures");
    // The file gave no closing backslash; the load adds it, so that a file name can be appended
    // directly.
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictures\\"));

    loadWith("FavoriteFolder", "C:\\Removed\\");
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictavo\\SLIDES\\"));
    EXPECT_TRUE(QFileInfo(hostApp() + QStringLiteral("/SLIDES")).isDir());

    // A file named SLIDES stands for a program folder in which the folder cannot be made.
    ASSERT_TRUE(QDir(hostApp() + QStringLiteral("/SLIDES")).removeRecursively());
    makeFile(QStringLiteral("c/Pictavo/SLIDES"), "x");
    loadWith("FavoriteFolder", "C:\\Removed\\");
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictavo\\"));
    // A missing key runs through the same fallbacks as a folder that is gone.
    loadWith("FavoriteFolder", missing);
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictavo\\"));
}

TEST_F(LoadSettingsTest, QuickFoldersGetABackslashAndACaptionFromTheirPath)
{
    // 12 characters plus 40 make a path of 52, longer than the 40 a caption may have.
    const QString longFolder = QStringLiteral("C:\\Pictures\\") + QString(40, u'q');
    writeViewer("QuickFolderPath5=C:\\Pictures\r\n"
                "QuickFolderPath6=" +
                longFolder.toLatin1() +
                "\r\n"
                "QuickFolder7=" +
                QByteArray(50, 'c') +
                "\r\n"
                "QuickFolderPath7=C:\\Seven\\\r\n"
                "QuickFolder12=Twelve\r\n");
    ModuleIO::LoadSettings();
    using MainModule::QuickFolderName;
    using MainModule::QuickFolderPath;
    EXPECT_EQ(QuickFolderPath[5], QStringLiteral("C:\\Pictures\\"));
    // The caption already ends in the added backslash, so it is taken from the completed path and
    // not from the text in the file.
    EXPECT_EQ(QuickFolderName[5], QStringLiteral("C:\\Pictures\\"));
    EXPECT_EQ(QuickFolderPath[6], longFolder + u'\\');
    // Only the caption is shortened, to the 12 leading characters and 28 of the letter q; the path
    // above keeps its full length.
    EXPECT_EQ(QuickFolderName[6], longFolder.left(40));
    // A caption from the file is cut to 40 as well, and it is not replaced by the path.
    EXPECT_EQ(QuickFolderName[7], QString(40, u'c'));
    EXPECT_EQ(QuickFolderPath[7], QStringLiteral("C:\\Seven\\"));
    EXPECT_EQ(QuickFolderName[12], QStringLiteral("Twelve"));
    // Captions are filled from paths but not the other way round, so a caption alone leaves its
    // path empty.
    EXPECT_EQ(QuickFolderPath[12], QString());
    EXPECT_EQ(QuickFolderName[1], QString());
}

TEST_F(LoadSettingsTest, TheLastOpenedFile)
{
    loadWith("LastOpenedFile", "C:\\Pictures\\a.jpg");
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\a.jpg"));

    // The unsaved image of an earlier run is not opened again, nor is its folder made current.
    const QString before = rt::CurDir();
    // Untitled.BMP is tried in both the temporary folder and the program folder.
    for (const QString &untitled : {ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP"),
                                    MainModule::AppPath + QStringLiteral("Untitled.BMP")}) {
        // The byte array made by toUtf8 lives until the whole statement ends, so the pointer stays
        // valid during the call.
        loadWith("LastOpenedFile", untitled.toUtf8().constData());
        EXPECT_EQ(MainModule::CurrentImageFile, QString()) << untitled.toStdString();
        EXPECT_EQ(rt::CurDir(), before);
    }
}

TEST_F(LoadSettingsTest, AStoredFolderBecomesTheCurrentFolder)
{
    // The folder has to exist on drive A, since the load can only change to a folder that is
    // there.
    QDir().mkpath(hostA() + QStringLiteral("/Holiday"));
    loadWith("LastOpenedFile", "A:\\Holiday\\");
    // A value that ends in a backslash names a folder, so it moves the current folder and leaves
    // no image to open.
    EXPECT_EQ(MainModule::CurrentImageFile, QString());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("A:\\Holiday"));

    // A folder that is gone is passed over.
    loadWith("LastOpenedFile", "C:\\Gone\\");
    EXPECT_EQ(MainModule::CurrentImageFile, QString());
    // Asks for drive A by name, so the check does not depend on which drive is current after the
    // failed change.
    EXPECT_EQ(rt::CurDir(QStringLiteral("A")), QStringLiteral("A:\\Holiday"));
}

TEST_F(LoadSettingsTest, NumbersReadTheSameInEveryLocale)
{
    // The file travels between machines: a German user's "1,5" is not one and a half, and
    // "8000.5" is not eighty thousand and five.
    platform::runtime::setLocale(QLocale(QLocale::German, QLocale::Germany));
    // German uses the dot to group digits, so a reader that followed the locale would not see a
    // decimal point here. The half then rounds to the even 8000.
    loadWith("MainSizeX", "8000.5");
    EXPECT_EQ(MainModule::MainSizeX, 8000);
    loadWith("MainSizeY", "1.234");
    // A locale-bound reader would make 1234 of this; read with a decimal point it is 1.234 and
    // rounds to 1.
    EXPECT_EQ(MainModule::MainSizeY, 1);
    loadWith("MainPosX", "1,5");
    // The comma makes the text no number at all, so the default 0 applies, not 1 or 2.
    EXPECT_EQ(MainModule::MainPosX, 0);
    // Puts the locale back for whatever runs next. The EXPECT checks above do not end the test
    // when they fail, so this line is still reached.
    platform::runtime::reset();
}
