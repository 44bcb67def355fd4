#pragma once

// The program's pools of worker threads, and their end. Work handed to a thread of its own
// (the decodes of a page of thumbnails, the files of an album being written) must end while the
// application object stands: a decode that draws a metafile's text asks the font database, which
// Qt takes down with the application object, and a pool that is a static object would otherwise
// wait for its jobs after the application is gone, with the program's windows gone and the
// process still running. So every pool is one of these, and the application object's end ends
// them all:
//
//     platform::workers::Pool &decoders()
//     {
//         static platform::workers::Pool pool;
//         return pool;
//     }
//     QtConcurrent::run(&decoders().threads(), job);
//
// The end raises one flag that every job asked to stop by a platform::pictures::JobStop sees as
// its own stop, and waits for the jobs running and queued: those of the pictures end within
// moments, a file being written is written whole.

#include <QThreadPool>

#include <atomic>
#include <memory>

namespace platform::workers {

class Pool
{
public:
    // At most `maxThreads` threads at a time (0: as many as the machine has cores).
    explicit Pool(int maxThreads = 0);
    ~Pool();
    Pool(const Pool &) = delete;
    Pool &operator=(const Pool &) = delete;

    QThreadPool &threads() { return *m_threads; }

private:
    // Shared with an endAll() that is waiting for it, which may outlast the pool's owner.
    std::shared_ptr<QThreadPool> m_threads;
};

// Ends the background work of the program: raises the flag that stops every job, and waits until
// no pool runs or holds one. A job may make a pool of its own meanwhile (the first ask for a
// static one) and hand it work: that pool is waited for too. Called by the application object as it
// ends; a pool made afterwards takes jobs again, but the flag stays raised until reset().
void endAll();

// Whether endAll() has raised the flag.
bool ending();

// The program has been asked to end (the session's end, a signal) and has not taken the request
// yet. Raised from the signal handler itself, so that a decode the program's own thread waits
// for (a large photo opened in the viewer) ends at once and the thread gets back to its events,
// where the request is taken: the decodes of loadPicture() stop at it. Lowered as the request is
// taken.
void raiseEndRequest() noexcept;
void lowerEndRequest();
const std::atomic<bool> *endRequest();

// Lowers the flags (platform::initialise).
void reset();

} // namespace platform::workers
