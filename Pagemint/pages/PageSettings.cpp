/*
 * Loads and saves the album maker's settings through the profile functions, and the four long page
 * texts through files of their own. Window and folder settings are forced into range or replaced
 * by a fallback as they load, while a page option keeps its present value when the saved one does
 * not fit. Loading and saving walk the same OptionKeys table, where the kind of member pointer
 * fixes both the written form and the test on reading. The long texts pair two lists by position:
 * the file names and the option fields.
 */
#include "PageSettings.h"

#include "FileIO.h"
#include "Files.h"
#include "Profile.h"
#include "RuntimeNumber.h"
#include "WinTypes.h"

#include <cmath>

namespace Pagemint {

namespace {

const QString Thumbnailer = QStringLiteral("Thumbnailer");
const QString Viewer = QStringLiteral("Viewer");
const QString CrLf = QStringLiteral("\r\n");

// The settings reader's buffer holds 260 characters, so a value keeps at most 259.
constexpr win::DWORD ValueBuffer = 260;

QString readKey(const QString &file, const QString &section, const QString &key)
{
    QString value;
    // The default is an empty text, so callers see a missing key and an empty one alike. Trimming
    // makes a value of blanks count as empty too.
    win::GetPrivateProfileString(section, key, QString(), value, ValueBuffer, file);
    return value.trimmed();
}

void writeKey(const QString &file, const QString &key, const QString &value)
{
    // A value that cannot stand on one line of the file is refused by the profile call; it is
    // skipped like any other key that cannot be written.
    win::WritePrivateProfileString(Thumbnailer, key, value, file);
}

bool folderExists(const QString &path)
{
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit among them, so without the
    // first test a missing path would pass as a folder.
    const win::DWORD attributes = win::GetFileAttributes(path);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           (attributes & win::FILE_ATTRIBUTE_DIRECTORY);
}

// The flags saved as "True" or "False": on unless the value says "FALSE", or on only when it
// says "TRUE".
bool onUnlessFalse(const QString &value)
{
    // A missing key reads as empty, which is not FALSE, so such a flag starts on; with
    // onOnlyIfTrue the same empty value leaves it off.
    return value.toUpper() != QLatin1String("FALSE");
}

bool onOnlyIfTrue(const QString &value)
{
    return value.toUpper() == QLatin1String("TRUE");
}

// A saved whole number: the value read as a number and rounded, or nothing when it is none.
std::optional<qint32> wholeNumber(const QString &value)
{
    if (value.isEmpty() || !rt::IsNumeric(value))
        return std::nullopt;
    bool ok = false;
    const double number = rt::Val(value, &ok);
    // The bound keeps the cast below defined: 3000000000 does not fit 32 bits and gives nothing
    // instead of a meaningless number.
    if (!std::isfinite(number) || std::abs(number) > 2147483647.0)
        return std::nullopt;
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return qint32(std::nearbyint(number));
}

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

QString pageTextFile(const QString &appPath, int index)
{
    return appPath + QLatin1String(PageTextFiles[size_t(index)]);
}

std::array<QString PageOptions::*, 4> pageTextFields()
{
    // Position n here belongs to position n of PageTextFiles, so a change of order in one list
    // must be made in the other, or texts land in the wrong options.
    return {&PageOptions::Description, &PageOptions::Keywords, &PageOptions::HeaderHTML,
            &PageOptions::FooterHTML};
}

} // namespace

QString settingsFile(const QString &appPath)
{
    return appPath + QStringLiteral("PICTAVO.INI");
}

ThumbnailerSettings LoadThumbnailerSettings(const QString &appPath, QSize screenTwips)
{
    const QString file = settingsFile(appPath);
    ThumbnailerSettings s;

    const QString slides = appPath + QStringLiteral("SLIDES");
    s.FavoriteFolder = readKey(file, Viewer, QStringLiteral("FavoriteFolder"));
    if (s.FavoriteFolder.isEmpty())
        s.FavoriteFolder = slides;
    // The choices run from the saved folder to SLIDES to the program folder, and the last is taken
    // without a test.
    if (!folderExists(s.FavoriteFolder))
        s.FavoriteFolder = folderExists(slides) ? slides : appPath;
    for (int n = 0; n < QuickFolderCount; ++n) {
        const QString number = QString::number(n + 1);
        s.QuickFolderName[size_t(n)] = readKey(file, Viewer, QStringLiteral("QuickFolder") + number)
                                           .left(QuickFolderNameLength);
        const QString path = readKey(file, Viewer, QStringLiteral("QuickFolderPath") + number);
        // An empty path is kept empty; withBackslash would turn it into a lone backslash, which
        // looks like a folder.
        s.QuickFolderPath[size_t(n)] = path.isEmpty() ? QString() : withBackslash(path);
    }

    s.SaveWindowPos = onUnlessFalse(readKey(file, Thumbnailer, QStringLiteral("ThumbSavePos")));
    s.StartFullscreen = onOnlyIfTrue(readKey(file, Thumbnailer, QStringLiteral("ThumbFullscreen")));
    s.SavePageData = onUnlessFalse(readKey(file, Thumbnailer, QStringLiteral("ThumbSaveData")));
    s.WindowMaximized = onOnlyIfTrue(readKey(file, Thumbnailer, QStringLiteral("WindowMaximized")));

    const auto position = [&](const char *key, int limit) {
        // The limit leaves room for the smallest window. On a screen 15360 twips wide it is 15360
        // - 9135 = 6225, so a saved 6000 stands and 7000 goes back to 0. A screen smaller than the
        // window gives a negative limit and so 0.
        const int value = wholeNumber(readKey(file, Thumbnailer, QLatin1String(key))).value_or(0);
        return value < 0 || value > limit ? 0 : value;
    };
    s.MainPosX = position("MainPosX", screenTwips.width() - MinWindowWidth);
    s.MainPosY = position("MainPosY", screenTwips.height() - MinWindowHeight);
    const auto size = [&](const char *key, int least, int most) {
        const std::optional<qint32> saved =
            wholeNumber(readKey(file, Thumbnailer, QLatin1String(key)));
        // Raising to the least comes before cutting to the most, so a small screen wins over the
        // smallest window: least 9135 and most 7680 give 7680. A screen size of 0 sets no upper
        // bound.
        int value = saved.value_or(least);
        value = std::max(value, least);
        return most > 0 ? std::min(value, most) : value;
    };
    s.MainSizeX = size("MainSizeX", MinWindowWidth, screenTwips.width());
    s.MainSizeY = size("MainSizeY", MinWindowHeight, screenTwips.height());

    const auto folder = [&](const char *key) {
        const QString value = readKey(file, Thumbnailer, QLatin1String(key));
        return value.isEmpty() ? appPath : value;
    };
    s.LastImagePath = folder("LastImagePath");
    s.LastSavePath = folder("LastSavePath");
    s.LastImportPath = folder("LastImportPath");
    return s;
}

void LoadPageOptions(const QString &appPath, PageOptions &options)
{
    const QString file = settingsFile(appPath);
    for (const OptionKey &key : OptionKeys) {
        const QString value = readKey(file, Thumbnailer, QLatin1String(key.key));
        // An option saved as empty text is skipped here as well, so it comes back empty only if
        // the caller's object already holds it empty.
        if (value.isEmpty()) {
            if (qstrcmp(key.key, "ThumbChar") == 0)
                options.ThumbChar = QStringLiteral("_");
            continue;
        }
        if (auto text = std::get_if<QString PageOptions::*>(&key.field)) {
            options.*(*text) = value;
        } else if (auto position = std::get_if<int PageOptions::*>(&key.field)) {
            const std::optional<qint32> number = wholeNumber(value);
            if (number && *number >= 0 && *number < key.positions)
                options.*(*position) = *number;
        } else if (auto check = std::get_if<bool PageOptions::*>(&key.field)) {
            const std::optional<qint32> number = wholeNumber(value);
            // An empty optional equals neither 0 nor 1, so the dereference below is reached only
            // with a number in hand.
            if (number == 0 || number == 1)
                options.*(*check) = *number == 1;
        }
    }
}

void SaveThumbnailerSettings(const QString &appPath, const ThumbnailerSettings &settings,
                             const PageOptions &options)
{
    const QString file = settingsFile(appPath);
    // The close's sixty keys are one rewrite of the file: an end in the middle of it leaves
    // all of them or the set before.
    platform::profile::WriteBatch batch;
    // The keys are written while batch is in scope; a write placed outside its life would not
    // belong to the same rewrite.
    writeKey(file, QStringLiteral("ThumbSavePos"), flagText(settings.SaveWindowPos));
    writeKey(file, QStringLiteral("ThumbFullscreen"), flagText(settings.StartFullscreen));
    writeKey(file, QStringLiteral("ThumbSaveData"), flagText(settings.SavePageData));
    writeKey(file, QStringLiteral("WindowMaximized"), flagText(settings.WindowMaximized));
    writeKey(file, QStringLiteral("MainPosX"), QString::number(settings.MainPosX));
    writeKey(file, QStringLiteral("MainPosY"), QString::number(settings.MainPosY));
    writeKey(file, QStringLiteral("MainSizeX"), QString::number(settings.MainSizeX));
    writeKey(file, QStringLiteral("MainSizeY"), QString::number(settings.MainSizeY));
    writeKey(file, QStringLiteral("LastImagePath"), settings.LastImagePath);
    writeKey(file, QStringLiteral("LastSavePath"), settings.LastSavePath);
    writeKey(file, QStringLiteral("LastImportPath"), settings.LastImportPath);
    for (const OptionKey &key : OptionKeys) {
        QString value;
        if (auto text = std::get_if<QString PageOptions::*>(&key.field))
            value = options.*(*text);
        else if (auto position = std::get_if<int PageOptions::*>(&key.field))
            value = QString::number(options.*(*position));
        else if (auto check = std::get_if<bool PageOptions::*>(&key.field))
            value = QString::number(options.*(*check) ? 1 : 0);
        // An empty text is written as an empty value, not as a deleted key.
        writeKey(file, QLatin1String(key.key), value.isNull() ? QStringLiteral("") : value);
    }
}

void LoadPageTexts(const QString &appPath, PageOptions &options)
{
    const auto fields = pageTextFields();
    for (int n = 0; n < int(fields.size()); ++n) {
        rt::InputFile file;
        if (!file.open(pageTextFile(appPath, n)))
            continue;
        // The lines joined by the breaks between them: the break the save adds after the
        // text is the last line's end, which the reading drops.
        QStringList lines;
        QString line;
        while (!file.eof() && file.lineInput(line))
            lines << line;
        // A text of the lines a and b is saved as a, break, b, break; it is read as two lines and
        // joined with one break, which is the text as it was.
        const QString text = lines.join(CrLf);
        if (!text.isEmpty())
            options.*(fields[size_t(n)]) = text;
    }
}

void SavePageTexts(const QString &appPath, const PageOptions &options)
{
    const auto fields = pageTextFields();
    for (int n = 0; n < int(fields.size()); ++n) {
        rt::OutputFile file;
        if (!file.open(pageTextFile(appPath, n)))
            continue;
        // Even an empty text puts a break in the file. It reads back as one empty line, which
        // LoadPageTexts treats as no text.
        file.print(options.*(fields[size_t(n)]) + CrLf);
        file.close();
    }
}

} // namespace Pagemint
