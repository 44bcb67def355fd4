#pragma once

// The files of tests/fixtures, read whole.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The folder of this header. The build cache makes the compiler see paths relative to the top
// build folder (in which Ninja runs it), so __FILE__ may be relative to that folder, two
// levels above the test program, whatever folder the test runs in.
inline QString supportFolder()
{
    const QFileInfo header(QString::fromUtf8(__FILE__));
    if (header.isAbsolute())
        return header.absolutePath();
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../../") +
                     header.filePath())
        .absolutePath();
}

// The bytes of a fixture file; empty when it cannot be read, so that the test's own checks fail.
inline QByteArray readFixture(const QString &name)
{
    QFile file(supportFolder() + QStringLiteral("/../fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The published sample of the shell link format: a shortcut that Windows made to C:\test\a.txt,
// with its item id list, LinkInfo (fixed drive, serial 307A8A81, no label), relative path
// ".\a.txt", working folder "C:\test" and a link tracker block.
inline QByteArray windowsShortcut()
{
    return readFixture(QStringLiteral("windows-made-shortcut.lnk"));
}
