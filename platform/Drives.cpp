#include "Drives.h"

#include "SystemRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

struct DriveState
{
    QList<Drive> drives;
    QChar currentDrive = u'C';
    QHash<QChar, QString> currentFolder; // per drive: "\Pictures\" style, always ending in '\'
};

DriveState &state()
{
    static DriveState s;
    return s;
}

win::UINT typeFromName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"removable" || n == u"floppy")
        return win::DRIVE_REMOVABLE;
    if (n == u"cdrom" || n == u"cd-rom" || n == u"cd")
        return win::DRIVE_CDROM;
    if (n == u"remote" || n == u"network")
        return win::DRIVE_REMOTE;
    if (n == u"ramdisk")
        return win::DRIVE_RAMDISK;
    return win::DRIVE_FIXED;
}

QString cleanHostRoot(const QString &path)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (clean.size() > 1 && clean.endsWith(u'/'))
        clean.chop(1);
    return clean;
}

QList<Drive> defaultDrives()
{
    return {Drive{u'C', cleanHostRoot(QDir::homePath()), win::DRIVE_FIXED},
            Drive{u'D', QStringLiteral("/"), win::DRIVE_FIXED}};
}

// drives.ini in the system root: [Drives] C=/home/me:fixed, one key per letter.
QList<Drive> drivesFromIni(const QString &file)
{
    if (!QFileInfo::exists(file))
        return {};
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Drives"));
    QStringList entries;
    for (const QString &key : ini.childKeys())
        entries << key + u'=' + ini.value(key).toString();
    return drives::parse(entries.join(u';'));
}

// Finds one step of a path in a host folder: the exact name when it exists, otherwise the
// first entry whose name matches without regard to case.
QString findStep(const QString &folder, const QString &step)
{
    const QString exact = folder.endsWith(u'/') ? folder + step : folder + u'/' + step;
    if (QFileInfo::exists(exact))
        return exact;
    QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.compare(step, Qt::CaseInsensitive) == 0)
            return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    }
    return exact;
}

} // namespace

namespace drives {

QList<Drive> parse(const QString &text)
{
    QList<Drive> result;
    for (const QString &entry : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq != 1)
            continue;
        const QChar letter = entry.at(0).toUpper();
        if (letter < u'A' || letter > u'Z')
            continue;
        QString rest = entry.mid(2).trimmed();
        win::UINT type = win::DRIVE_FIXED;
        const qsizetype colon = rest.lastIndexOf(u':');
        if (colon > 0) {
            type = typeFromName(rest.mid(colon + 1));
            rest.truncate(colon);
        }
        if (rest.isEmpty() || !QDir::isAbsolutePath(rest))
            continue;
        auto same = std::find_if(result.begin(), result.end(),
                                 [letter](const Drive &d) { return d.letter == letter; });
        if (same != result.end())
            result.erase(same);
        result.append(Drive{letter, cleanHostRoot(rest), type});
    }
    std::sort(result.begin(), result.end(),
              [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
    return result;
}

void reset()
{
    DriveState &s = state();
    s = DriveState{};
    const QByteArray env = qgetenv("PICTAVO_DRIVES");
    if (!env.isEmpty())
        s.drives = parse(QString::fromLocal8Bit(env));
    if (s.drives.isEmpty())
        s.drives = drivesFromIni(systemroot::hostRoot() + QStringLiteral("/drives.ini"));
    if (s.drives.isEmpty())
        s.drives = defaultDrives();
    // The current drive starts on C: when it is mapped, else on the first fixed drive.
    const auto fixed = std::find_if(s.drives.cbegin(), s.drives.cend(), [](const Drive &d) {
        return d.type == win::DRIVE_FIXED;
    });
    s.currentDrive = find(u'C') ? QChar(u'C')
                     : fixed != s.drives.cend() ? fixed->letter
                                                : s.drives.first().letter;
}

const QList<Drive> &all()
{
    return state().drives;
}

const Drive *find(QChar letter)
{
    const QChar upper = letter.toUpper();
    for (const Drive &d : state().drives) {
        if (d.letter == upper)
            return &d;
    }
    return nullptr;
}

QChar currentDrive()
{
    return state().currentDrive;
}

QString currentFolder(QChar letter)
{
    return state().currentFolder.value(letter.toUpper(), QStringLiteral("\\"));
}

void setCurrentDrive(QChar letter)
{
    state().currentDrive = letter.toUpper();
}

void setCurrentFolder(QChar letter, const QString &folderInDrive)
{
    QString folder = folderInDrive;
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    state().currentFolder.insert(letter.toUpper(), folder);
}

} // namespace drives

QString fullWindowsPath(const QString &windowsPath)
{
    QString path = windowsPath;
    path.replace(u'/', u'\\');
    QChar letter;
    QString rest;
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter()) {
        letter = path.at(0).toUpper();
        rest = path.mid(2);
        if (!rest.startsWith(u'\\'))
            rest = drives::currentFolder(letter) + rest;
    } else {
        letter = drives::currentDrive();
        rest = path.startsWith(u'\\') ? path : drives::currentFolder(letter) + path;
    }
    if (!drives::find(letter))
        return {};
    const bool folderForm = rest.endsWith(u'\\') || rest.endsWith(u"\\.") || rest.endsWith(u"\\..");
    QStringList steps;
    for (const QString &step : rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (step == u".")
            continue;
        if (step == u"..") {
            if (!steps.isEmpty())
                steps.removeLast();
            continue;
        }
        steps.append(step);
    }
    QString result = QString(letter) + QStringLiteral(":\\") + steps.join(u'\\');
    if (folderForm && !steps.isEmpty())
        result += u'\\';
    return result;
}

QString toHost(const QString &windowsPath)
{
    const QString full = fullWindowsPath(windowsPath);
    if (full.isEmpty())
        return {};
    const Drive *drive = drives::find(full.at(0));
    QString host = drive->hostRoot;
    const QStringList steps = full.mid(3).split(u'\\', Qt::SkipEmptyParts);
    bool existing = true;
    for (const QString &step : steps) {
        if (existing) {
            host = findStep(host, step);
            existing = QFileInfo::exists(host);
        } else {
            host += u'/' + step;
        }
    }
    return host;
}

QString toWindows(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return {};
    const QString clean = cleanHostRoot(QDir(hostPath).absolutePath());
    const Drive *best = nullptr;
    for (const Drive &d : drives::all()) {
        const bool under = d.hostRoot == u"/" || clean == d.hostRoot ||
                           clean.startsWith(d.hostRoot + u'/');
        if (under && (!best || d.hostRoot.size() > best->hostRoot.size()))
            best = &d;
    }
    if (!best)
        return {};
    QString rest = best->hostRoot == u"/" ? clean.mid(1) : clean.mid(best->hostRoot.size() + 1);
    rest.replace(u'/', u'\\');
    return QString(best->letter) + QStringLiteral(":\\") + rest;
}

} // namespace platform
