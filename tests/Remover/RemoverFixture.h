#pragma once

// The uninstaller's test fixture: the sandbox with the dialog driver, the uninstaller running
// from C:\Pictavo\ (the sandbox's program folder), and helpers that lay out what the suite's
// setup leaves behind: an installed program folder, its [Remove] section, the program group,
// the shortcuts and the registry entries.

#include "KitFixture.h"
#include "LaunchRecorder.h"

#include "RemoveProgram.h"
#include "RemoverModule.h"

#include "Drives.h"
#include "Files.h"
#include "Registry.h"
#include "SpecialFolders.h"
#include "SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class RemoverTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        RemoverModule::setAnotherCopyTest([] { return false; });
    }

    // Host paths of the Windows folders the removal works in.
    static QString host(const QString &windowsPath) { return platform::toHost(windowsPath); }
    static QString systemHost() { return platform::systemroot::systemHost(); }
    static QString windowsHost() { return platform::systemroot::windowsHost(); }

    static void write(const QString &hostPath, const QByteArray &bytes = "x")
    {
        QDir().mkpath(QFileInfo(hostPath).path());
        QFile file(hostPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Every file the removal names in the program folder (Windows folder T, with its trailing
    // backslash), the system folder's screen saver files, and the preferences file with its
    // [Remove] section.
    void layOutInstalledSuite(const QString &T, const QByteArray &removeSection)
    {
        const QString t = host(T);
        for (const char *name :
             {"PICTAVO.EXE",  "Traydock.EXE",  "Showplay.EXE", "Fixkit.EXE",  "Pagemint.EXE",
              "PICTAVO.HLP",  "SETUP.HLP",     "Traydock.HLP", "Fixkit.HLP",  "Pagemint.HLP",
              "README.HTM",   "WWWZARVEX.GIF", "WWWHELP.GIF",  "WWWMAIL.GIF", "WWWSETUP.GIF",
              "WWWPTICO.GIF", "WWWTILE.GIF",   "WWWTOP.GIF",   "WWWPGM.GIF",  "README.TXT",
              "Showplay.TXT", "PXS.ICO",       "PICTAVO.ICO",  "BLANK.WAV",   "TIPOFDAY.DAT",
              "SETUP.EXE",    "SETUP.LST",     "SETUP1.EXE",   "SETUP.INI",   "Fixkit.tmp"})
            write(t + u'/' + QString::fromLatin1(name));
        for (const char *name : {"PICTAVO.GID", "Fixkit.GID"}) {
            write(t + u'/' + QString::fromLatin1(name));
            win::SetFileAttributes(T + QString::fromLatin1(name), win::FILE_ATTRIBUTE_HIDDEN);
        }
        write(systemHost() + QStringLiteral("/Pictavo Screen Saver.SCR"));
        write(systemHost() + QStringLiteral("/Saverhost.DAT"));
        write(t + QStringLiteral("/PICTAVO.INI"), "[Remove]\r\n" + removeSection);
    }

    // The suite's registry entries as setup makes them.
    static void layOutRegistry(const QString &T)
    {
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("EXEPath"), T);
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Runtime"),
                        QStringLiteral("EXEPath"), T);
        for (const char *key :
             {"SOFTWARE\\Classes\\Pictavo\\DefaultIcon",
              "SOFTWARE\\Classes\\Pictavo\\shell\\open\\command", "SOFTWARE\\Classes\\.pxs",
              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pictavo",
              "SOFTWARE\\Classes\\Pictavo.Image\\DefaultIcon",
              "SOFTWARE\\Classes\\Pictavo.Image\\shell\\open\\command"})
            win::RegSetValue(win::HKEY_LOCAL_MACHINE, QString::fromLatin1(key), win::REG_SZ,
                             QStringLiteral("Pictavo"));
        for (const char *extension : {".jpg", ".gif"})
            win::RegSetValue(win::HKEY_LOCAL_MACHINE,
                             QStringLiteral("SOFTWARE\\Classes\\") + QString::fromLatin1(extension),
                             win::REG_SZ, QStringLiteral("Pictavo.Image"));
    }

    static bool keyExists(const QString &key)
    {
        win::HKEY handle{};
        if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, key, 0, win::KEY_READ, handle) !=
            win::ERROR_SUCCESS)
            return false;
        win::RegCloseKey(handle);
        return true;
    }

    static QString defaultValue(const QString &key)
    {
        QString text;
        win::RegQueryValue(win::HKEY_LOCAL_MACHINE, key, text);
        return text;
    }

    static QString special(int csidl) { return platform::specialfolders::hostPath(csidl); }

    // The log's lines, without their line ends.
    static QStringList logLines()
    {
        QStringList lines = RemoverModule::RemoveLog.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};
