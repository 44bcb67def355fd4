#pragma once

// The files of tests/fixtures, read whole.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The bytes of a fixture file; empty when it cannot be read, so that the test's own checks fail.
inline QByteArray readFixture(const QString &name)
{
    QFile file(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
               QStringLiteral("/../fixtures/") + name);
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
