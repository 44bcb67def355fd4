/*
 * Checks how one program finds another's window by its caption, and how a second copy of a program
 * is refused. The tests register captions or claim names, then look them up with win::FindWindow,
 * where 0 means no match. Registrations are files in wf::registryFolder(), which the test process
 * and its children share. Where the owner must be another process, resultInChild runs work in a
 * fork and collects its exit status, while LiveChild keeps its fork alive until end().
 */
#include "Sandbox.h"

#include "SystemRoot.h"
#include "WindowFinder.h"

#include <QDir>
#include <QWindow>

#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace wf = platform::windowfinder;

namespace {

// Another process of the user, forked from this one, so that locks are held by a different
// owner exactly as another running program holds them.

// Runs `work` in a child and gives back its result (the child's exit status).
int resultInChild(const std::function<int()> &work)
{
    const pid_t pid = ::fork();
    // _exit keeps the child from returning into the test runner, running the parent's exit
    // handlers or flushing its copied output buffers.
    if (pid == 0)
        ::_exit(work());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit status keeps only the low eight bits, so work must return 0 to 255; -1 therefore
    // cannot be mistaken for a result and marks a child that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child that has done `work` and stays alive, keeping what `work` returned, until the
// object is destroyed. With `crash`, the child ends without any clean-up at all.
class LiveChild
{
public:
    explicit LiveChild(const std::function<std::shared_ptr<void>()> &work)
    {
        // The ready pipe carries one byte to the parent once work has returned. The hold pipe
        // never carries data: the child blocks reading it until the parent closes the writing end.
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0)
            return;
        m_pid = ::fork();
        // The child must close its own copy of hold[1], or its read would never see the end of the
        // pipe and it would never exit.
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const std::shared_ptr<void> kept = work();
            char c = 1;
            (void)!::write(ready[1], &c, 1);
            (void)!::read(hold[0], &c, 1);
            ::_exit(0); // no destructors: what it holds is left as a killed program leaves it
        }
        ::close(ready[1]);
        ::close(hold[0]);
        // Blocks until work is done in the child, so a test can look for its effects as soon as
        // the constructor returns.
        char c = 0;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        m_hold = hold[1];
    }
    ~LiveChild() { end(); }
    // Closing the pipe lets the child exit, so it has to come before waitpid, which would
    // otherwise wait forever. On return the child is gone. The members go back to -1, so the
    // destructor does nothing after an explicit call.
    void end()
    {
        if (m_hold >= 0)
            ::close(m_hold);
        m_hold = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_hold = -1;
};

// The shared_ptr<void> hides the type but still keeps the registration alive for as long as the
// child holds the pointer.
std::shared_ptr<void> registered(const QString &caption)
{
    return std::make_shared<wf::CaptionRegistration>(wf::registerCaption(caption));
}

} // namespace

class WindowFinderTest : public Sandbox
{
};

TEST_F(WindowFinderTest, RegisteredCaptionIsFoundUntilWithdrawn)
{
    const QString caption = QStringLiteral("Pictavo_Pictavo_SS");
    EXPECT_EQ(win::FindWindow(QString(), caption), 0);
    {
        wf::CaptionRegistration registration = wf::registerCaption(caption);
        ASSERT_TRUE(registration.isRegistered());
        EXPECT_NE(win::FindWindow(QString(), caption), 0);
        // A class name given along with the right caption does not prevent the match.
        EXPECT_NE(win::FindWindow(QStringLiteral("ThunderRT6FormDC"), caption), 0);
        EXPECT_EQ(win::FindWindow(QString(), QStringLiteral("Pictavo_Pictavo_FSV")), 0);

        // The entry passes to `moved`, so the caption stays findable although the first object no
        // longer counts as registered.
        wf::CaptionRegistration moved = std::move(registration);
        EXPECT_FALSE(registration.isRegistered());
        EXPECT_NE(win::FindWindow(QString(), caption), 0);
    }
    EXPECT_EQ(win::FindWindow(QString(), caption), 0);
    // Hidden files are listed too, so a leftover dot file would also fail the test.
    EXPECT_TRUE(QDir(wf::registryFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(WindowFinderTest, CaptionsAreComparedExactly)
{
    const wf::CaptionRegistration registration =
        wf::registerCaption(QStringLiteral("Pictavo - [Screen Saver Settings]"));
    for (const QString &other : {QStringLiteral("pictavo - [screen saver settings]"),
                                 QStringLiteral("Pictavo - [Screen Saver Settings] "),
                                 QStringLiteral("Pictavo - [Screen Saver"), QStringLiteral("")}) {
        EXPECT_EQ(win::FindWindow(QString(), other), 0) << other.toStdString();
    }
    EXPECT_NE(win::FindWindow(QString(), QStringLiteral("Pictavo - [Screen Saver Settings]")), 0);
}

TEST_F(WindowFinderTest, NullCaptionMatchesAnyWindow)
{
    EXPECT_EQ(win::FindWindow(QString(), QString()), 0);
    const wf::CaptionRegistration registration = wf::registerCaption(QStringLiteral("Anything"));
    EXPECT_NE(win::FindWindow(QString(), QString()), 0);
}

TEST_F(WindowFinderTest, AnyCaptionMakesASafeFileName)
{
    // Path separators, a line break, non-ASCII letters and a name of 1000 characters, longer than
    // common file systems allow, must each still give a registration.
    const QStringList captions = {QStringLiteral("../../escape"), QStringLiteral("a/b\\c:d*e?f"),
                                  QStringLiteral("line\nbreak"), QString(1000, u'x'),
                                  QStringLiteral("Diaporama – «été» 日本")};
    std::vector<wf::CaptionRegistration> registrations;
    for (const QString &caption : captions) {
        registrations.push_back(wf::registerCaption(caption));
        EXPECT_TRUE(registrations.back().isRegistered()) << caption.toStdString();
    }
    for (const QString &caption : captions)
        EXPECT_NE(win::FindWindow(QString(), caption), 0) << caption.toStdString();
    // One file for each of the five captions shows that no two were mapped to the same name.
    EXPECT_EQ(QDir(wf::registryFolder()).entryList(QDir::Files).size(), captions.size());
    EXPECT_FALSE(QFileInfo::exists(base() + QStringLiteral("/escape")));
}

TEST_F(WindowFinderTest, ChangedCaptionReplacesTheOldOne)
{
    wf::CaptionRegistration registration =
        wf::registerCaption(QStringLiteral("Pictavo_Pictavo_SS"));
    ASSERT_TRUE(registration.setCaption(QStringLiteral("Pictavo_Pictavo_FSV")));
    EXPECT_EQ(registration.caption(), QStringLiteral("Pictavo_Pictavo_FSV"));
    EXPECT_EQ(win::FindWindow(QString(), QStringLiteral("Pictavo_Pictavo_SS")), 0);
    EXPECT_NE(win::FindWindow(QString(), QStringLiteral("Pictavo_Pictavo_FSV")), 0);
}

TEST_F(WindowFinderTest, WindowOfAnotherRunningProgramIsFound)
{
    const QString caption = QStringLiteral("Pictavo - [Screen Saver Handler]");
    LiveChild other([&] { return registered(caption); });
    EXPECT_NE(win::FindWindow(QString(), caption), 0);
    other.end();
    EXPECT_EQ(win::FindWindow(QString(), caption), 0);
}

TEST_F(WindowFinderTest, EntryOfAProgramThatDiedIsIgnoredAndRemoved)
{
    const QString caption = QStringLiteral("Pictavo_Pictavo_SS");
    // The child exits without its destructors, as a killed program would: the file stays.
    LiveChild crashed([&] { return registered(caption); });
    crashed.end();
    // The file must still be there at this point, since the lookup below is what removes it.
    ASSERT_EQ(QDir(wf::registryFolder()).entryList(QDir::Files).size(), 1);

    EXPECT_EQ(win::FindWindow(QString(), caption), 0);
    EXPECT_TRUE(QDir(wf::registryFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(WindowFinderTest, WithoutRuntimeFolderThePrivateTemporaryFolderServes)
{
    qunsetenv("XDG_RUNTIME_DIR");
    reinitialise();
    EXPECT_EQ(wf::registryFolder(), platform::systemroot::tempHost() + QStringLiteral("/windows"));
    const wf::CaptionRegistration registration = wf::registerCaption(QStringLiteral("Shown"));
    EXPECT_NE(win::FindWindow(QString(), QStringLiteral("Shown")), 0);
    // The mask covers the group and other bits of QFile's permissions: 0x7700 gives 0, while
    // 0x7755 would give 0x0055 and fail.
    EXPECT_EQ(QFileInfo(wf::registryFolder()).permissions() & 0x0077, 0);
}

TEST_F(WindowFinderTest, WindowsOfThisProcessAreFoundByTitle)
{
    // Nothing is registered and the window is never shown; its title alone makes it findable, and
    // only as a whole.
    QWindow window;
    window.setTitle(QStringLiteral("Screen Saver Main Form"));
    EXPECT_NE(win::FindWindow(QString(), QStringLiteral("Screen Saver Main Form")), 0);
    EXPECT_EQ(win::FindWindow(QString(), QStringLiteral("Screen Saver")), 0);
}

TEST_F(WindowFinderTest, SecondCopyOfAProgramIsRefused)
{
    ASSERT_TRUE(wf::claimSingleInstance(QStringLiteral("Traydock")));
    EXPECT_TRUE(wf::claimSingleInstance(QStringLiteral("Traydock"))); // this copy holds it

    // A second copy starts with nothing claimed.
    const auto secondCopy = [](const QString &name) {
        // The fork copies the parent's memory, claim included, so without reset() the child would
        // pass for the copy that already holds the name. The bool comes back as exit status 1 or
        // 0.
        return resultInChild([&name] {
            wf::reset();
            return int(wf::claimSingleInstance(name));
        });
    };
    EXPECT_EQ(secondCopy(QStringLiteral("Traydock")), 0);
    // Names that differ only in case count as the same program.
    EXPECT_EQ(secondCopy(QStringLiteral("TRAYDOCK")), 0);
    EXPECT_EQ(secondCopy(QStringLiteral("Fixkit")), 1);
}

TEST_F(WindowFinderTest, ClaimEndsWithTheProgramThatHeldIt)
{
    // The shared bool only satisfies LiveChild's signature; the claim itself lasts as long as the
    // child process does.
    LiveChild first(
        [] { return std::make_shared<bool>(wf::claimSingleInstance(QStringLiteral("Remover"))); });
    EXPECT_FALSE(wf::claimSingleInstance(QStringLiteral("Remover")));
    first.end();
    EXPECT_TRUE(wf::claimSingleInstance(QStringLiteral("Remover")));
}
