#pragma once

// The one walk over a folder tree that every search of the programs uses (find images, find
// slide shows, the duplicate file search, and their benchmarks).
//
// Order: depth first, a folder's sub-folders (in name order, at most the first
// MaxSubFolders of them) before its own files (in name order), so the files of the starting
// folder come last. Only files whose names match one of the masks are handed on; names that
// start with a dot (hidden on this system) are left out, files and folders alike.
//
// On this system a walk must end and stay on real files: a folder reached twice (through a
// symbolic link, a bind mount, a link back up the tree) is entered only the first time, the
// pseudo file systems (/proc, /sys, /dev, /run) are never entered, and a folder that cannot be
// read is counted as skipped, which the caller reports.
//
//     FolderWalk::Walker walker(masks);
//     walker.onFile = [&](const QString &folder, const QString &name) { ... };
//     walker.stopped = [&] { breather.breathe(); return cancelled; };
//     walker.walk(QStringLiteral("C:\\"));
//     if (walker.skipped() > 0) ...

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace FolderWalk {

// Sub-folders of one folder that a walk goes into; later ones are passed over.
inline constexpr int MaxSubFolders = 3001;

// The masks of a file list pattern: "*.bmp;*.gif" gives {"*.bmp", "*.gif"}.
QStringList masksOf(const QString &pattern);

class Walker
{
public:
    explicit Walker(QStringList masks);
    ~Walker();
    Walker(const Walker &) = delete;
    Walker &operator=(const Walker &) = delete;

    // Each matching file: its folder (with a trailing backslash) and its name.
    std::function<void(const QString &folder, const QString &name)> onFile;
    // Asked after every sub-folder listed, every folder walked and every file: true ends the
    // walk at once. Unset: the walk runs to its end. The program's end (a signal's request)
    // ends it as well, so that the request is taken once the search has returned.
    std::function<bool()> stopped;

    // Walks a folder (a Windows path; a trailing backslash is added when missing). A folder
    // that an earlier walk of the same walker entered is not entered again: drives that reach
    // the same folders (C: is the home folder, D: the whole disk) so meet each file once.
    void walk(const QString &folder);

    // Folders that could not be read, and folders entered, by the walks of this walker.
    int skipped() const { return m_skipped; }
    int folders() const { return m_folders; }
    // Walks running now in this process, for the rule that a search never starts a second
    // walk while one of its own is still unwinding.
    static int running();

private:
    bool walkFolder(const QString &folder);
    bool stop() const;

    struct Visited;
    QStringList m_masks;
    std::unique_ptr<Visited> m_visited;
    int m_skipped = 0;
    int m_folders = 0;
};

// Lets window events run during a long walk without paying for it at every file: the first
// call always lets them run (so a click queued before the walk is seen at once), and later
// calls only when `intervalMs` has passed since the last one.
class Breather
{
public:
    explicit Breather(int intervalMs = 15) : m_interval(intervalMs) {}
    void breathe();
    // Would breathe() let events run now? For status texts drawn as often as events run.
    bool due() const { return !m_last.isValid() || m_last.elapsed() >= m_interval; }

private:
    QElapsedTimer m_last;
    int m_interval;
};

} // namespace FolderWalk
