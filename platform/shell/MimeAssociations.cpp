/*
 * Answers which program opens a MIME type by combining Qt's MIME database, the text of desktop
 * entries and the xdg-mime tool. Entry lookups walk one ordered folder list, and the first folder
 * that holds an id decides, so an entry there hides those of the same name further on. Entry text
 * goes from readEntry to entryValue; for a command, the Exec value is then unescaped, split into
 * words and expanded, in that order. The tool and the folder list are process-wide state without a
 * lock, and a replacement stays in force until an empty value puts the default back.
 */
#include "MimeAssociations.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace platform::mimeassoc {

namespace {

// Desktop entries are small; anything larger is not read.
constexpr qint64 MaxEntryBytes = 256 * 1024;
// xdg-mime answers at once; a tool that hangs must not hang the dialog.
constexpr int ToolTimeoutMs = 10000;

Tool &tool()
{
    static Tool current;
    return current;
}

QStringList &applicationFolders()
{
    static QStringList folders;
    return folders;
}

// An answer with no text is still an answer: nothing comes back only when the tool is missing,
// hangs, crashes or exits with a status other than 0.
std::optional<QString> runXdgMime(const QStringList &arguments)
{
    if (tool())
        return tool()(arguments);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // This is false both when the tool did not start and when the time ran out. The short wait
    // after the kill lets the process end before the QProcess is destroyed.
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The order matters to the callers, which stop at the first match: the user's own folder comes
// before the system's, so a user's entry overrides an installed one.
QStringList folders()
{
    if (!applicationFolders().isEmpty())
        return applicationFolders();
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString readEntry(const QString &hostPath)
{
    QFile file(hostPath);
    // A missing file has size 0 and is turned away by open. The read is capped as well, in case
    // the file grows after its size was checked.
    if (file.size() > MaxEntryBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(MaxEntryBytes));
}

// The plain keys of the [Desktop Entry] group (translations such as Name[de] are passed over).
QString entryValue(const QString &entryText, QStringView wanted)
{
    bool inEntry = false;
    for (const QString &raw : entryText.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Another heading ends the group, so the Exec of a [Desktop Action ...] group is not
            // taken for the entry's own.
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        if (!inEntry)
            continue;
        // The first equals sign divides the line, so "Exec=env A=1 app" gives "env A=1 app". The
        // first line with the wanted key wins.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (QStringView(line).left(equals).trimmed() == wanted)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

bool isTrue(const QString &value)
{
    return value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// A string value as the entry means it: \s, \n, \t, \r and \\ stand for a blank, a line
// break, a tab, a carriage return and a backslash. Any other backslash stays, for the Exec
// line's own quoting.
QString unescapedValue(const QString &value)
{
    static constexpr std::pair<char16_t, char16_t> escapes[] = {
        {u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The backslash goes out first and is replaced when a known code follows. Skipping that
        // code keeps it from being read twice: the three characters \\s give \s, not a backslash
        // and a blank.
        out += value.at(i);
        if (value.at(i) != u'\\' || i + 1 == value.size())
            continue;
        for (const auto &[code, meant] : escapes) {
            if (value.at(i + 1) == code) {
                out.back() = meant;
                ++i;
                break;
            }
        }
    }
    return out;
}

// The words of an Exec line; nothing when a quote is left open.
std::optional<QStringList> execWords(const QString &line)
{
    QStringList words;
    QString word;
    // Kept apart from the word's text so that a quoted empty word ("") still counts as an
    // argument. Quotes may also sit inside a word: "a b"c is the one word a bc.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < line.size())
                word += line.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                word += c;
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

QString fileAddress(const QString &hostFile)
{
    return QString::fromUtf8(QUrl::fromLocalFile(hostFile).toEncoded());
}

} // namespace

QString mimeTypeOfExtension(const QString &extension)
{
    QString ext = extension.trimmed();
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (ext.isEmpty())
        return {};
    // The name is made up and matched by extension alone, so no file is opened. The database
    // answers an unknown extension with its default type, which is turned into an empty string
    // here.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + ext, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QString() : type.name();
}

QString mimeTypeOfFile(const QString &windowsPath)
{
    const qsizetype dot = windowsPath.lastIndexOf(u'.');
    const qsizetype slash = windowsPath.lastIndexOf(u'\\');
    // A dot before the last backslash belongs to a folder: in "C:\v1.2\readme" the dot is at 5 and
    // the backslash at 7, so the file has no extension.
    if (dot < 0 || dot < slash)
        return {};
    return mimeTypeOfExtension(windowsPath.mid(dot));
}

QString description(const QString &mimeType)
{
    if (mimeType.isEmpty())
        return {};
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    return type.isValid() ? type.comment() : QString();
}

QString entryName(const QString &entryText)
{
    return entryValue(entryText, u"Name");
}

QStringList entryMimeTypes(const QString &entryText)
{
    QStringList types = entryValue(entryText, u"MimeType").split(u';', Qt::SkipEmptyParts);
    for (QString &type : types)
        type = type.trimmed();
    return types;
}

bool entryOffered(const QString &entryText)
{
    return entryValue(entryText, u"Type") == u"Application" &&
           !isTrue(entryValue(entryText, u"NoDisplay")) &&
           !isTrue(entryValue(entryText, u"Hidden"));
}

QString entryText(const QString &id)
{
    for (const QString &folder : folders()) {
        const QString path = folder + u'/' + id;
        // The search ends at the first folder with the file, even when its text turns out empty or
        // too large to read.
        if (QFile::exists(path))
            return readEntry(path);
    }
    return {};
}

QStringList entryCommand(const QString &entryText, const QStringList &hostFiles)
{
    const std::optional<QStringList> words =
        execWords(unescapedValue(entryValue(entryText, u"Exec")));
    if (!words || words->isEmpty())
        return {};
    QStringList command;
    bool placed = false;
    for (const QString &word : *words) {
        // These two give one argument per file and so work only as a word of their own. Inside a
        // longer word they fall to the dropped codes below and do not count as a place for the
        // files.
        if (word == u"%F" || word == u"%U") {
            for (const QString &file : hostFiles)
                command << (word == u"%F" ? file : fileAddress(file));
            placed = true;
            continue;
        }
        if (word == u"%c") {
            command << entryValue(entryText, u"Name");
            continue;
        }
        // Codes inside a word: %f and %u give the first file, the rest nothing.
        QString expanded;
        // Set when a code gave nothing. With no files "%f" alone vanishes, while "--file=%f" still
        // gives "--file=".
        bool dropped = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word.at(i) != u'%' || i + 1 == word.size()) {
                expanded += word.at(i);
                continue;
            }
            const QChar code = word.at(++i);
            if (code == u'%') {
                expanded += u'%';
            } else if (code == u'f' || code == u'u') {
                placed = true;
                if (hostFiles.isEmpty())
                    dropped = true;
                else
                    expanded += code == u'f' ? hostFiles.first() : fileAddress(hostFiles.first());
            } else {
                dropped = true;
            }
        }
        // A word that was nothing but codes with no value gives no argument at all.
        if (!(dropped && expanded.isEmpty()))
            command << expanded;
    }
    if (command.isEmpty() || command.first().isEmpty())
        return {};
    // "gedit" with /tmp/a.txt becomes "gedit /tmp/a.txt". A line with %f has had its place, so
    // further files are not added.
    if (!placed)
        command << hostFiles;
    return command;
}

bool entryTerminal(const QString &entryText)
{
    return isTrue(entryValue(entryText, u"Terminal"));
}

QList<Application> applicationsFor(const QString &mimeType)
{
    QList<Application> found;
    if (mimeType.isEmpty())
        return found;
    QSet<QString> seen;
    for (const QString &folder : folders()) {
        const QStringList names =
            QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            // The name is marked as seen before the entry is judged, so a user's entry with
            // Hidden=true also removes the installed one of that name from the list.
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const QString text = readEntry(folder + u'/' + name);
            if (entryOffered(text) && entryMimeTypes(text).contains(mimeType))
                found.append({name, entryName(text)});
        }
    }
    std::sort(found.begin(), found.end(), [](const Application &a, const Application &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return found;
}

Application application(const QString &id)
{
    for (const QString &folder : folders()) {
        const QString path = folder + u'/' + id;
        if (QFile::exists(path))
            return {id, entryName(readEntry(path))};
    }
    return {id, QString()};
}

std::optional<Application> defaultApplication(const QString &mimeType)
{
    if (mimeType.isEmpty())
        return std::nullopt;
    const std::optional<QString> answer =
        runXdgMime({QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!answer)
        return std::nullopt;
    // The tool ends its answer with a line break, and with no default set the answer may be empty;
    // the check below turns that into nothing.
    const QString id = answer->trimmed().section(u'\n', 0, 0).trimmed();
    // Only a desktop entry's own name is taken: nothing else may reach the desktop's settings.
    if (id.isEmpty() || !id.endsWith(QStringLiteral(".desktop")) || id.contains(u'/'))
        return std::nullopt;
    return application(id);
}

bool setDefaultApplication(const QString &id, const QString &mimeType, QString *error)
{
    if (id.isEmpty() || mimeType.isEmpty() || id.contains(u'/') ||
        !id.endsWith(QStringLiteral(".desktop"))) {
        if (error)
            *error = QStringLiteral("No program was chosen");
        return false;
    }
    // Tests whether there is an answer, not its text: a successful change usually prints nothing.
    // The id and type were checked first, so the tool does not run for an unusable choice.
    if (!runXdgMime({QStringLiteral("default"), id, mimeType})) {
        if (error)
            *error = QStringLiteral("The desktop's file association tool (xdg-mime) could not "
                                    "be run");
        return false;
    }
    return true;
}

void setTool(Tool replacement)
{
    tool() = std::move(replacement);
}

void setApplicationFolders(const QStringList &hostFolders)
{
    applicationFolders() = hostFolders;
}

} // namespace platform::mimeassoc
