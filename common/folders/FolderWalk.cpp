/*
 * Walks a folder tree by recursion and hands matching files to a callback. walk() completes the
 * path for walkFolder(), which lists one folder, goes down into its sub-folders and then reports
 * its files. A false result travels up through the callers and ends the whole walk. The record of
 * visited folders lives as long as the Walker, across its walks.
 */
#include "FolderWalk.h"

#include "Application.h"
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

bool Walker::stop() const
{
    // The callback goes first because it may let events run: an end request raised there is seen
    // in the same call.
    const bool asked = stopped && stopped();
    return asked || forms::endRequested();
}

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
    QStringList subFolders;
    QStringList files;
    switch (m_visited->folders.enterAndList(folder, m_masks, subFolders, files)) {
    case platform::VisitedFolders::Step::Passed:
        return true;
    case platform::VisitedFolders::Step::Unreadable:
        ++m_skipped;
        // An unreadable folder does not end the walk: true lets the caller go on to the next
        // sub-folder.
        return !stop();
    case platform::VisitedFolders::Step::Entered:
        break;
    }
    ++m_folders;

    subFolders.removeIf(hiddenName);
    // Hidden names are already gone, so they use up none of the 3001 places.
    if (subFolders.size() > MaxSubFolders)
        subFolders.resize(MaxSubFolders);
    for (const QString &sub : std::as_const(subFolders)) {
        if (!walkFolder(folder + sub + u'\\'))
            return false;
    }
    for (const QString &name : std::as_const(files)) {
        if (hiddenName(name))
            continue;
        if (onFile)
            onFile(folder, name);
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
    // Restarted after the events, so the time they took does not count towards the interval.
    m_last.start();
}

} // namespace FolderWalk
