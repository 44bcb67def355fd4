#include "X11Display.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_missing = "the X server was not started";

// Starts `args` with its standard output on `out` and its errors discarded; the child is killed
// when this process ends.
pid_t spawn(const std::vector<std::string> &args, int out)
{
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(out >= 0 ? out : null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Reads what a child writes to `fd` until `expected` is among it, for at most ten seconds.
bool readUntil(int fd, const std::string &expected, std::string &read)
{
    pollfd wait{fd, POLLIN, 0};
    while (read.find(expected) == std::string::npos) {
        if (poll(&wait, 1, 10'000) <= 0)
            return false;
        char buffer[64];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        read.append(buffer, size_t(got));
    }
    return true;
}

class Display
{
public:
    ~Display()
    {
        for (const pid_t pid : {m_manager, m_server}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
        if (m_managerSays >= 0)
            close(m_managerSays);
    }

    // DISPLAY set, or the reason in g_missing.
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        // The server's own key repeat, quickened so that a held key repeats within a moment.
        m_server =
            spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-ardelay", "150", "-arinterval", "30"},
                  -1);
        close(fds[1]);
        std::string number;
        const bool up = readUntil(fds[0], "\n", number);
        close(fds[0]);
        if (!up) {
            g_missing = "Xvfb did not start (package xvfb)";
            return false;
        }
        number.pop_back();
        qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
        if (pipe(fds) != 0)
            return false;
        m_manager = spawn({"openbox", "--sm-disable", "--startup", "echo ready"}, fds[1]);
        close(fds[1]);
        // Kept open while the manager runs: a write to a closed pipe would end it.
        m_managerSays = fds[0];
        std::string said;
        const bool managing = readUntil(m_managerSays, "ready", said);
        if (!managing) {
            g_missing = "openbox did not start (package openbox)";
            return false;
        }
        return true;
    }

private:
    pid_t m_server = -1;
    pid_t m_manager = -1;
    int m_managerSays = -1;
};

Display &display()
{
    static Display started;
    return started;
}

} // namespace

namespace x11 {

void startDisplay()
{
    // Listing the tests (as the build's discovery does) needs no display.
    if (!GTEST_FLAG_GET(list_tests) && display().start()) {
        g_missing.clear();
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

const std::string &missing()
{
    return g_missing;
}

} // namespace x11
