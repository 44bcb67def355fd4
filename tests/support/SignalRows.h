#pragma once

// A program's end by a signal (SIGTERM, SIGHUP), tried as the session sends it: in a process of
// its own, so that a crash or an end by the signal itself takes only that process down. The test
// runs itself again with the row's name in PICTAVO_TEST_SIGNAL_ROW; the child sees it in row(),
// does the row and ends with an exit code that says what it found.
//
//     if (signalrows::row() == "delete") { ...; std::exit(runProgram()); }
//     const signalrows::Ended ended = signalrows::runRow("delete");
//     EXPECT_TRUE(ended.normally(0)) << ended.output;

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <functional>
#include <string>

namespace signalrows {

inline constexpr const char *RowVariable = "PICTAVO_TEST_SIGNAL_ROW";

// The row this process runs; empty in the test program itself.
inline QByteArray row()
{
    return qgetenv(RowVariable);
}

struct Ended
{
    bool ended = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1; // the exit code, or the signal that ended it
    std::string output;

    bool normally(int expected) const
    {
        return ended && status == QProcess::NormalExit && code == expected;
    }
};

// Runs the current test again with `row`, and waits for it to end.
inline Ended runRow(const QByteArray &row, int timeoutMs = 120000)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(RowVariable), QString::fromUtf8(row));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=%1.%2")
                       .arg(QString::fromUtf8(test->test_suite_name()),
                            QString::fromUtf8(test->name()))});
    Ended ended;
    ended.ended = program.waitForFinished(timeoutMs);
    if (!ended.ended) {
        program.kill();
        program.waitForFinished();
    }
    ended.status = program.exitStatus();
    ended.code = program.exitCode();
    ended.output = program.readAll().toStdString();
    return ended;
}

// Runs `step` once the events of a signal raised just before it have been delivered: a signal's
// byte is read among the events of the loop's next pass, the step's timer in the pass after.
inline void afterTheSignal(QObject &owner, const std::function<void()> &step)
{
    QTimer::singleShot(0, &owner, [&owner, step] { QTimer::singleShot(0, &owner, step); });
}

} // namespace signalrows
