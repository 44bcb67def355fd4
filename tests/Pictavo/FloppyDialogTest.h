#pragma once

// A test of the floppy dialogs: the file dialogs' temporary tree with the sandbox's removable
// drive A: as the floppy drive, its disk in (the host folder there) or taken out (the folder
// gone), and descriptions left alone unless a test asks for them.

#include "FileDialogTest.h"

#include "MainModule.h"
#include "MainModuleSettings.h"

#include <QDir>
#include <QFileInfo>

class FloppyDialogTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        MainModule::DefaultFloppy = QStringLiteral("A:\\");
        MainModule::LastCopyToPath.clear();
        MainModule::CopyDescription = false;
        MainModule::CopyDescFloppy = false;
    }

    // Puts a file on the disk in the floppy drive.
    void onFloppy(const QString &name, const QByteArray &contents = "x")
    {
        makeFile(QStringLiteral("a/") + name, contents);
    }
    bool onDisk(const QString &name) const { return QFileInfo::exists(hostA() + u'/' + name); }
    QByteArray floppyFile(const QString &name) const { return readFile(hostA() + u'/' + name); }
    QStringList floppyFiles() const
    {
        return QDir(hostA()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    void takeDiskOut() { ASSERT_TRUE(QDir(hostA()).removeRecursively()); }
    void putDiskIn() { ASSERT_TRUE(QDir().mkpath(hostA())); }
};
