#pragma once

// The fair peer of a benchmark that decodes on every core: the same command line tool run once
// per file on as many cores at once, as a shell user would with `xargs -P`.

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace bench {

// Runs `command` (the program and its leading arguments) once for each of `files`, the file as
// its last argument, `jobs` at a time (0: one per core). True when every run succeeded.
inline bool xargsParallel(const QStringList &command, const QStringList &files, int jobs = 0)
{
    if (jobs <= 0)
        jobs = QThread::idealThreadCount();
    QProcess xargs;
    xargs.setStandardOutputFile(QProcess::nullDevice());
    xargs.start(QStringLiteral("xargs"),
                QStringList{QStringLiteral("-0"), QStringLiteral("-n"), QStringLiteral("1"),
                            QStringLiteral("-P"), QString::number(jobs)} +
                    command);
    if (!xargs.waitForStarted())
        return false;
    for (const QString &file : files) {
        xargs.write(QFile::encodeName(file));
        xargs.write("", 1);
    }
    xargs.closeWriteChannel();
    xargs.waitForFinished(-1);
    return xargs.exitStatus() == QProcess::NormalExit && xargs.exitCode() == 0;
}

} // namespace bench
