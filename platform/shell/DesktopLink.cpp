#include "DesktopLink.h"

#include "Drives.h"
#include "Files.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

namespace platform::desktoplink {

namespace {

const QString EntryGroup = QStringLiteral("[Desktop Entry]");

QString unescape(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's':
            out.append(u' ');
            break;
        case u'n':
            out.append(u'\n');
            break;
        case u't':
            out.append(u'\t');
            break;
        case u'r':
            out.append(u'\r');
            break;
        case u'\\':
            out.append(u'\\');
            break;
        default: // not an escape of the format: kept as written
            out.append(c);
            out.append(next);
        }
    }
    return out;
}

} // namespace

bool isDesktopFileName(const QString &name)
{
    return name.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive);
}

Entry parse(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};

    bool inEntry = false;
    bool seenGroup = false;
    QString type;
    bool hasType = false;
    bool hasUrl = false;
    Entry entry;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            // Only the first group is the entry; the others (actions, other programs' data)
            // cannot change what the entry is.
            if (!seenGroup && trimmed != EntryGroup)
                return {};
            inEntry = !seenGroup;
            seenGroup = true;
            continue;
        }
        if (!seenGroup)
            return {}; // a key before the first group: no entry file
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        const QString value = unescape(line.mid(equals + 1).trimmed());
        if (key == u"Type") {
            if (hasType)
                return {};
            hasType = true;
            type = value;
        } else if (key == u"URL") {
            if (hasUrl)
                return {};
            hasUrl = true;
            entry.url = value;
        }
    }
    if (!hasType)
        return {};
    if (type == u"Link")
        entry.type = Type::Link;
    else if (type == u"Application")
        entry.type = Type::Application;
    else
        entry.type = Type::Other;
    if (entry.type != Type::Link)
        entry.url.clear();
    return entry;
}

Entry read(const QString &windowsPath)
{
    QByteArray bytes;
    if (files::readHead(windowsPath, MaxEntryBytes + 1, bytes) != win::ERROR_SUCCESS ||
        bytes.size() > MaxEntryBytes)
        return {};
    return parse(bytes);
}

QString windowsPathOfUrl(const QString &text)
{
    // Hand-written entries hold blanks and other characters unencoded; what they decode to is
    // checked below all the same.
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme() != u"file" || url.hasQuery() || url.hasFragment())
        return {};
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0)
        return {};
    url.setHost(QString());
    const QString hostPath = url.toLocalFile();
    // A backslash is a character of a name here but a separator in a Windows path: no Windows
    // path names such a file, and the one made from it would name another.
    if (!hostPath.startsWith(u'/') || hostPath.contains(QChar(u'\0')) || hostPath.contains(u'\\'))
        return {};
    // ".." steps are taken here, so that the drive map decides on the folder really meant.
    QString clean = QDir::cleanPath(hostPath);
    // The root's ".." is the root itself; Qt's cleaning keeps the steps above it.
    while (clean == u"/.." || clean.startsWith(u"/../"))
        clean.remove(0, 3);
    if (clean.isEmpty())
        clean = QStringLiteral("/");
    if (isPseudoFileSystemPath(clean))
        return {};
    return toWindows(clean);
}

// --- Launchers written beside the utility's desktop shortcuts ---------------------------------

namespace {

// A value of the entry file: the format's own escapes for the characters it reserves.
QString escapeValue(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    // A leading blank would be dropped by readers.
    if (out.startsWith(u' '))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

// The program as one quoted argument of Exec: inside the quotes a double quote, backquote,
// dollar sign and backslash are escaped, and a percent sign (a field code) is doubled.
QString execArgument(const QString &program)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

} // namespace

QByteArray launcherText(const Launcher &launcher)
{
    const QString target = toHost(launcher.target);
    if (target.isEmpty())
        return {};
    QString text = EntryGroup + u'\n';
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(launcher.name) + u'\n';
    if (launcher.application) {
        text += QStringLiteral("Type=Application\n");
        text += QStringLiteral("Exec=") + escapeValue(execArgument(target)) + u'\n';
        if (!launcher.workingFolder.isEmpty()) {
            const QString folder = toHost(launcher.workingFolder);
            if (folder.isEmpty())
                return {};
            text += QStringLiteral("Path=") + escapeValue(folder) + u'\n';
        }
    } else {
        text += QStringLiteral("Type=Link\n");
        text += QStringLiteral("URL=") +
                escapeValue(QString::fromUtf8(QUrl::fromLocalFile(target).toEncoded())) + u'\n';
    }
    return text.toUtf8();
}

bool writeLauncher(const QString &windowsPath, const Launcher &launcher)
{
    const QByteArray text = launcherText(launcher);
    const QString host = toHost(windowsPath);
    if (text.isEmpty() || host.isEmpty() || !textfile::writeAtomically(host, text))
        return false;
    // Desktops start only entries that their owner marked as executable.
    QFile::setPermissions(host,
                          QFile::permissions(host) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

} // namespace platform::desktoplink
