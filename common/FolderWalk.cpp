#include "FolderWalk.h"

#include "Drives.h"
#include "Files.h"
#include "Pointer.h"

namespace FolderWalk {

namespace {
int runningWalks = 0;

bool hiddenName(const QString &name)
{
    return name.startsWith(u'.');
}
} // namespace

QStringList masksOf(const QString &pattern)
{
    QStringList masks;
    for (const QString &mask : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = mask.trimmed();
        if (!trimmed.isEmpty())
            masks.append(trimmed);
    }
    return masks;
}

struct Walker::Visited
{
    platform::VisitedFolders folders;
};

Walker::Walker(QStringList masks)
    : m_masks(std::move(masks)), m_visited(std::make_unique<Visited>())
{}

Walker::~Walker() = default;

int Walker::running()
{
    return runningWalks;
}

void Walker::walk(const QString &folder)
{
    ++runningWalks;
    walkFolder(folder.endsWith(u'\\') ? folder : folder + u'\\');
    --runningWalks;
}

// False when the walk is to end.
bool Walker::walkFolder(const QString &folder)
{
    if (stop())
        return false;
    if (platform::files::isPseudoFileSystemFolder(folder))
        return true;
    if (!m_visited->folders.enter(folder))
        return true;
    ++m_folders;

    win::DWORD error = win::ERROR_SUCCESS;
    QStringList subFolders = platform::files::listFolders(folder, {QStringLiteral("*")}, error);
    if (error != win::ERROR_SUCCESS) {
        ++m_skipped;
        return !stop();
    }
    subFolders.removeIf(hiddenName);
    if (subFolders.size() > MaxSubFolders)
        subFolders.resize(MaxSubFolders);
    for (const QString &sub : std::as_const(subFolders)) {
        if (!walkFolder(folder + sub + u'\\'))
            return false;
    }

    const QList<platform::files::ListedFile> files =
        platform::files::listFiles(folder, m_masks, 0, error);
    if (error != win::ERROR_SUCCESS) {
        ++m_skipped;
        return !stop();
    }
    for (const platform::files::ListedFile &file : files) {
        if (hiddenName(file.name))
            continue;
        if (onFile)
            onFile(folder, file.name);
        if (stop())
            return false;
    }
    return !stop();
}

void Breather::breathe()
{
    if (!due())
        return;
    forms::DoEvents();
    m_last.start();
}

} // namespace FolderWalk
