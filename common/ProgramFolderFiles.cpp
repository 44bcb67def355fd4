#include "ProgramFolderFiles.h"

#include "Drives.h"
#include "HelpEngine.h"
#include "Process.h"

namespace ProgramFolderFiles {

namespace {

bool endsWith(const QString &name, QLatin1StringView extension)
{
    return name.endsWith(extension, Qt::CaseInsensitive);
}

QString lastStep(const QString &path, QChar separator)
{
    return path.mid(path.lastIndexOf(separator) + 1);
}

} // namespace

const QStringList &builtEntries()
{
    static const QStringList entries{
#include "ProgramFolderEntries.inc"
    };
    return entries;
}

QString builtEntry(const QString &entry)
{
    for (const QString &built : builtEntries()) {
        if (built.compare(entry, Qt::CaseInsensitive) == 0)
            return built;
    }
    return {};
}

QString buildEntry(const QString &windowsName)
{
    const QString program = platform::process::withoutProgramExtension(windowsName);
    if (program != windowsName)
        return program;
    if (endsWith(windowsName, QLatin1StringView(".DLL")) ||
        endsWith(windowsName, QLatin1StringView(".OCX")))
        return windowsName.chopped(4) + QStringLiteral(".so");
    if (endsWith(windowsName, QLatin1StringView(".HLP")))
        return platform::help::pagesFolderName(windowsName).section(u'\\', 0, 0);
    return windowsName;
}

QString locate(const QString &folder, const QString &windowsName)
{
    const platform::ResolvedPath named = platform::resolvePath(folder + windowsName);
    if (named.exists)
        return named.programRule ? lastStep(named.hostPath, u'/') : windowsName;
    const QString entry = buildEntry(windowsName);
    // A program is only ever reached through the program rule above: a folder of its name
    // is no program.
    if (entry.compare(windowsName, Qt::CaseInsensitive) == 0 ||
        platform::process::withoutProgramExtension(windowsName) != windowsName)
        return {};
    const platform::ResolvedPath built = platform::resolvePath(folder + entry);
    return built.exists ? lastStep(built.windowsPath, u'\\') : QString();
}

} // namespace ProgramFolderFiles
