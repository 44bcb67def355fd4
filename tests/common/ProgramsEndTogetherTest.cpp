#include "Sandbox.h"

#include "Profile.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The built programs, as the session starts them from their folder.
const QString BuiltPrograms = QStringLiteral(PICTAVO_PROGRAM_DIR);

struct Program
{
    const char *name;
    const char *section;
    const char *keyX;
    const char *keyY;
    // What else the program must read to take the place (the viewer keeps it only on request).
    const char *alsoSeeded;
};

// Four programs of the suite, each keeping its window's place in its own section of PICTAVO.INI:
// the viewer through its settings cache, the others through the profile functions.
constexpr std::array<Program, 4> Programs = {{
    {"Pictavo", "Viewer", "MainPosX", "MainPosY",
     "SaveWindowSize=True\r\nMainSizeX=9510\r\nMainSizeY=7110\r\n"},
    {"Traydock", "Launcher", "MainPosX", "MainPosY", ""},
    {"Pagemint", "Thumbnailer", "MainPosX", "MainPosY", ""},
    {"Fixkit", "Utility", "UtilWinPosX", "UtilWinPosY", ""},
}};

// The datagram socket on which the programs say they are up (NOTIFY_SOCKET).
class ReadySocket
{
public:
    ReadySocket()
    {
        m_name = QStringLiteral("@pictavo-ready-%1-%2")
                     .arg(::getpid())
                     .arg(QRandomGenerator::global()->generate());
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = m_name.toLatin1();
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        address.sun_path[0] = '\0';
        m_bound = m_fd >= 0 &&
                  ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address),
                         socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()))) == 0;
    }
    ~ReadySocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool bound() const { return m_bound; }
    QString name() const { return m_name; }

    // The process id of the next program that says it is up; 0 when none does in `timeoutMs`.
    qint64 next(int timeoutMs)
    {
        pollfd wait{m_fd, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&wait, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready <= 0)
            return 0;
        char buffer[256];
        const ssize_t size = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (size <= 0)
            return 0;
        const QByteArray message(buffer, size);
        if (!message.contains("READY=1\n"))
            return 0;
        const qsizetype at = message.indexOf("MAINPID=");
        return at < 0 ? 0 : message.mid(at + 8).split('\n').first().toLongLong();
    }

private:
    QString m_name;
    int m_fd = -1;
    bool m_bound = false;
};

class ProgramsEndTogetherTest : public Sandbox
{
protected:
    QString settingsFile() const { return hostApp() + QStringLiteral("/PICTAVO.INI"); }

    // The program folder of the sandbox holds the built programs and their data, as an
    // installed one does.
    bool installPrograms()
    {
        const QDir built(BuiltPrograms);
        for (const QFileInfo &entry :
             built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString target = hostApp() + u'/' + entry.fileName();
            if (entry.isDir()) {
                if (!QFile::link(entry.absoluteFilePath(), target))
                    return false;
            } else if (::link(QFile::encodeName(entry.absoluteFilePath()).constData(),
                              QFile::encodeName(target).constData()) != 0 &&
                       !QFile::copy(entry.absoluteFilePath(), target)) {
                return false;
            }
        }
        return true;
    }

    static QString value(const QString &file, const char *section, const char *key)
    {
        QString text;
        win::GetPrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key),
                                     QStringLiteral("(none)"), text, file);
        return text;
    }
};

// The session's end sends one TERM to every program at the same moment. Each closes as its
// user's close does and stores its window's place in the one settings file the suite shares:
// every program's place is there afterwards, and a key none of them wrote is kept. Each round
// the places are read at the start and the file is then emptied of them, so each close must
// write its own section into a file the others are rewriting at the same moment.
TEST_F(ProgramsEndTogetherTest, EveryProgramsPlaceIsKept)
{
    for (const Program &program : Programs) {
        if (!QFileInfo(BuiltPrograms + u'/' + QLatin1String(program.name)).isExecutable())
            GTEST_SKIP() << program.name << " is not built";
    }
    ASSERT_TRUE(installPrograms());
    ReadySocket ready;
    ASSERT_TRUE(ready.bound());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NOTIFY_SOCKET"), ready.name());
    const QString ini = QStringLiteral("C:\\Pictavo\\PICTAVO.INI");
    // As the viewer's first start leaves it: the utility finds the settings through it.
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                QStringLiteral("EXEPath"), QStringLiteral("C:\\Pictavo\\")));

    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        QByteArray seeded;
        for (qsizetype i = 0; i < qsizetype(Programs.size()); ++i) {
            const Program &program = Programs[size_t(i)];
            seeded += QByteArray("[") + program.section + "]\r\n" + program.keyX + "=" +
                      QByteArray::number(1500 + 150 * int(i) + 15 * round) + "\r\n" + program.keyY +
                      "=" + QByteArray::number(1200 + 15 * round) + "\r\n" + program.alsoSeeded;
        }
        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"), seeded);

        std::vector<std::unique_ptr<QProcess>> running;
        for (const Program &program : Programs) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environment);
            process->setWorkingDirectory(hostApp());
            process->setProcessChannelMode(QProcess::ForwardedChannels);
            process->start(hostApp() + u'/' + QLatin1String(program.name), {});
            ASSERT_TRUE(process->waitForStarted()) << program.name;
            running.push_back(std::move(process));
        }
        QList<qint64> up;
        while (up.size() < qsizetype(running.size())) {
            const qint64 pid = ready.next(30000);
            ASSERT_NE(pid, 0) << "only " << up.size() << " programs came up";
            up << pid;
        }
        for (const auto &process : running)
            ASSERT_TRUE(up.contains(process->processId()));

        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"), "[Other]\r\nKept=1\r\n");
        for (const auto &process : running)
            ::kill(pid_t(process->processId()), SIGTERM);
        for (size_t i = 0; i < running.size(); ++i) {
            QProcess &process = *running[i];
            ASSERT_TRUE(process.waitForFinished(30000)) << Programs[i].name;
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << Programs[i].name;
            EXPECT_EQ(process.exitCode(), 0) << Programs[i].name;
        }

        const QByteArray kept = readFile(settingsFile());
        EXPECT_EQ(value(ini, "Other", "Kept"), QStringLiteral("1")) << kept.toStdString();
        for (qsizetype i = 0; i < qsizetype(Programs.size()); ++i) {
            const Program &program = Programs[size_t(i)];
            EXPECT_EQ(value(ini, program.section, program.keyX),
                      QString::number(1500 + 150 * int(i) + 15 * round))
                << program.name << "\n"
                << kept.toStdString();
            EXPECT_EQ(value(ini, program.section, program.keyY), QString::number(1200 + 15 * round))
                << program.name << "\n"
                << kept.toStdString();
        }
        if (HasFailure())
            return;
    }
}

} // namespace
