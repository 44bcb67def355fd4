#pragma once

// The files of tests/fixtures, read whole.

#include <QByteArray>
#include <QString>

// The bytes of a fixture file; empty when it cannot be read, so that the test's own checks fail.
QByteArray readFixture(const QString &name);

// The published sample of the shell link format: a shortcut that Windows made to C:\test\a.txt,
// with its item id list, LinkInfo (fixed drive, serial 307A8A81, no label), relative path
// ".\a.txt", working folder "C:\test" and a link tracker block.
inline QByteArray windowsShortcut()
{
    return readFixture(QStringLiteral("windows-made-shortcut.lnk"));
}
