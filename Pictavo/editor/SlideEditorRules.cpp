/*
 * Works out names, paths and report texts from the values passed in and keeps no state; the one
 * argument changed in place is the list given to renameInList. showFolder builds on isUntitled and
 * folderOf, and its result has the form resolveLine needs for putting in front of a relative line.
 * Both extension rules rest on extensionOf. Paths and extensions are compared without regard to
 * case, while isUntitled is exact.
 */
#include "SlideEditorRules.h"

#include "FolderDialogKit.h"
#include "MainModuleShow.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"

namespace SlideEditorRules {

namespace {

// The comparison is case-sensitive, so the caller passes text already in upper case and endings to
// match.
bool endsWithAny(const QString &upper, std::initializer_list<const char *> ends)
{
    for (const char *end : ends)
        if (upper.endsWith(QLatin1String(end)))
            return true;
    return false;
}

// The text after the last dot; empty when the name holds none.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace

bool isUntitled(const QString &showPath)
{
    return showPath == MainModule::UntitledShow;
}

QString folderOf(const QString &path)
{
    // Without a backslash lastIndexOf gives -1, and left(0) is empty. "C:\Shows\a.pxs" has its
    // last backslash at 8, so left(9) gives "C:\Shows\".
    return path.left(path.lastIndexOf(u'\\') + 1);
}

QString showFolder(const QString &showPath)
{
    // The untitled caption is caught first so that it is not taken apart as a path.
    return isUntitled(showPath) ? QString() : folderOf(showPath);
}

QString resolveLine(const QString &line, const QString &folder)
{
    return line.contains(u':') ? line : folder + line;
}

bool namesGif(const QString &text)
{
    return text.toUpper().endsWith(QLatin1String(".GIF"));
}

bool namesMovie(const QString &text)
{
    // ".MPEG" needs its own entry, because "clip.mpeg" does not end in ".MPE".
    return endsWithAny(text.toUpper(), {".AVI", ".MPE", ".MPG", ".MPA", ".ENC", ".MOV", ".M1V",
                                        ".MP2", ".MPEG", ".QT"});
}

QString withKeptExtension(const QString &typed, const QString &oldName)
{
    // The extension is the text after the last dot, of any length: a four-character window
    // cut ".mpeg" to "PEG" and named the file "testMPEG".
    const QString extension = extensionOf(oldName);
    // Also covers an old name that ends in a dot, so no bare dot is appended.
    if (extension.isEmpty())
        return typed;
    if (typed.contains(u'.') && extensionOf(typed).compare(extension, Qt::CaseInsensitive) == 0)
        return typed;
    // With old name "a.jpg", "trip.v2" becomes "trip.v2.JPG", while "trip.jpg" was returned
    // unchanged above.
    return typed + u'.' + extension.toUpper();
}

QString withShowExtension(const QString &typed)
{
    if (typed.contains(u'.') && extensionOf(typed).compare(u"PXS", Qt::CaseInsensitive) == 0)
        return typed;
    return typed + QStringLiteral(".pxs");
}

bool hasForbiddenCharacter(const QString &name)
{
    return !FolderDialogKit::forbiddenCharacter(name).isNull();
}

QString forbiddenCharacterMessage()
{
    return QStringLiteral("A filename may not contain any of the following characters:") +
           rt::vbCrLf + rt::vbCrLf + FolderDialogKit::forbiddenCharacterList() + rt::vbCrLf +
           rt::vbCrLf + QStringLiteral("Enter a new name and then try again...");
}

int renameInList(std::array<QString, 20> &list, const QString &oldPath, const QString &newPath)
{
    int changed = 0;
    for (QString &entry : list) {
        // Free entries are skipped, or an empty oldPath would fill them all. Pass oldPath as a
        // separate string, not as a reference to an entry: the assignment below would change it in
        // mid-loop.
        if (!entry.isEmpty() && entry.compare(oldPath, Qt::CaseInsensitive) == 0) {
            entry = newPath;
            ++changed;
        }
    }
    return changed;
}

int usedEntries(const std::array<QString, 20> &list)
{
    int used = 0;
    for (const QString &entry : list)
        used += entry.isEmpty() ? 0 : 1;
    return used;
}

std::optional<int> lineOfLastShown(const QStringList &lines, const QString &lastShown)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].compare(lastShown, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

QString sourceFolderReport(const QString &folder, int files, int selected, double totalBytes)
{
    QString size = countText(totalBytes) + QStringLiteral(" bytes");
    // countText gives an empty text for zero, which leaves only the unit; the file count below
    // meets the same case with "None".
    if (size == QLatin1String(" bytes"))
        size = QStringLiteral("0 bytes");
    QString count = countText(files);
    if (count.isEmpty())
        count = QStringLiteral("None");
    return QStringLiteral("Current source file folder:") + rt::vbCrLf + rt::vbCrLf + folder +
           rt::vbCrLf + QString(21, u'_') + rt::vbCrLf + rt::vbCrLf +
           QStringLiteral("Number of valid files = ") + count + rt::vbCrLf +
           QStringLiteral("Number of files selected = ") +
           rt::Format(double(selected), QStringLiteral("###,##0")) + rt::vbCrLf +
           QStringLiteral("Total file size = ") + size;
}

QString countText(double value)
{
    // The # places print nothing for zero, so callers that must show a figure supply their own
    // text or use "###,##0".
    return rt::Format(value, QStringLiteral("###,###"));
}

} // namespace SlideEditorRules
