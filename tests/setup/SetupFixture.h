#pragma once

// The bootstrap's test fixture: a package folder C:\Package\ that is the current folder, with
// its setup list and files written by the test, and the suite's system folder beside it.

#include "KitFixture.h"
#include "LaunchRecorder.h"

#include "Drives.h"
#include "SetupBootstrap.h"
#include "SystemRoot.h"
#include "VersionInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class SetupTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        QDir().mkpath(packageHost());
        win::SetCurrentDirectory(QStringLiteral("C:\\Package"));
    }

    QString packageHost() const { return hostC() + QStringLiteral("/Package"); }
    static QString systemHost() { return platform::systemroot::systemHost(); }

    // A file of the package; with a version, it carries a version block of that version.
    void packageFile(const QString &name, const QByteArray &contents,
                     const QList<int> &version = {})
    {
        writeHost(packageHost() + u'/' + name, withVersion(contents, version));
    }
    void installedFile(const QString &name, const QByteArray &contents,
                       const QList<int> &version = {})
    {
        writeHost(systemHost() + u'/' + name, withVersion(contents, version));
    }
    // The package's main setup program, a program this machine can start.
    void mainProgram(const QString &name)
    {
        const QString path = packageHost() + u'/' + name;
        writeHost(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void setupList(const QByteArray &text)
    {
        writeHost(packageHost() + QStringLiteral("/SETUP.LST"), text);
    }

    static QByteArray withVersion(const QByteArray &contents, const QList<int> &version)
    {
        if (version.size() != 4)
            return contents;
        return contents + QByteArray(3, '\0') +
               platform::versioninstall::fixedInfoBytes(platform::versioninstall::fixedInfo(
                   version[0], version[1], version[2], version[3]));
    }

    static void writeHost(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The first bytes of an installed file, up to its version block.
    static QByteArray installedText(const QString &name)
    {
        const QByteArray bytes = readFile(systemHost() + u'/' + name);
        const qsizetype end = bytes.indexOf('\0');
        return end < 0 ? bytes : bytes.left(end);
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const forms::ShownWindow &shown : const_cast<SetupTest *>(this)->driver().shown())
            texts << shown.title + QStringLiteral(": ") + shown.text;
        return texts;
    }
};
