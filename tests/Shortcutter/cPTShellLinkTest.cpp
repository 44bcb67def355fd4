#include "Sandbox.h"

#include "ComObjects.h"
#include "Files.h"
#include "Fixtures.h"
#include "ShellLink.h"
#include "ShortcutterTypeLib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform;
using Shortcutter::_cPTShellLink;

namespace {

// A 255-character buffer as the class gives its texts back.
QString buffer(const QString &text)
{
    QString result = text + QChar(0);
    return result + QString(qMax<qsizetype>(0, 255 - result.size()), u' ');
}

// What GetShellLinkInfo gave, each out parameter starting from a marker.
struct Info
{
    win::LONG result = 99;
    QString exeFile = QStringLiteral("exe");
    QString workDir = QStringLiteral("dir");
    QString exeArgs = QStringLiteral("args");
    QString iconFile = QStringLiteral("icon");
    win::LONG iconIndex = -7;
    win::LONG showCmd = -8;
};

} // namespace

class cPTShellLinkTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        ASSERT_EQ(com::registerServer(QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY)), win::S_OK);
        ASSERT_EQ(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                      Shortcutter::IID__cPTShellLink, m_link),
                  win::S_OK);
        QDir().mkpath(hostC() + QStringLiteral("/Links"));
    }

    void TearDown() override
    {
        m_link.reset();
        Sandbox::TearDown();
    }

    _cPTShellLink &link() { return *m_link.get(); }

    QString makeOnC(const QString &relative, const QByteArray &contents = "data")
    {
        makeFile(QStringLiteral("c/") + relative, contents);
        return QStringLiteral("C:\\") + QString(relative).replace(u'/', u'\\');
    }

    win::LONG create(const QString &lnk, const QString &exe, const QString &dir = QString(),
                     const QString &args = QString(), const QString &icon = QString(),
                     win::LONG index = 0, Shortcutter::SHOWCMDFLAGS show = Shortcutter::SHOWNORMAL)
    {
        win::LONG result = 99;
        EXPECT_EQ(link().CreateShellLink(lnk, exe, dir, args, icon, index, show, result),
                  win::S_OK);
        return result;
    }

    Info info(const QString &lnk)
    {
        Info read;
        EXPECT_EQ(link().GetShellLinkInfo(lnk, read.exeFile, read.workDir, read.exeArgs,
                                          read.iconFile, read.iconIndex, read.showCmd, read.result),
                  win::S_OK);
        return read;
    }

private:
    win::ComPtr<_cPTShellLink> m_link;
};

TEST_F(cPTShellLinkTest, SpecialFolderPaths)
{
    const struct
    {
        qint16 id;
        win::LONG result;
        const char *path;
    } cases[] = {
        {Shortcutter::CSIDL_DESKTOP, -1, "C:\\WINDOWS\\Desktop"},
        {Shortcutter::CSIDL_PERSONAL, -1, "C:\\My Documents"},
        {Shortcutter::CSIDL_COMMON_DESKTOPDIRECTORY, -1, "C:\\WINDOWS\\All Users\\Desktop"},
        {Shortcutter::CSIDL_CONTROLS, 0, "unchanged"}, // a folder without a path
        {Shortcutter::CSIDL_DRIVES, 0, "unchanged"},
        {99, 0, "unchanged"}, // a number the shell does not know
        {-1, 0, "unchanged"},
    };
    for (const auto &c : cases) {
        QString path = QStringLiteral("unchanged");
        win::LONG result = 99;
        EXPECT_EQ(link().GetSystemFolderPath(0, c.id, path, result), win::S_OK);
        EXPECT_EQ(result, c.result) << c.id;
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.id;
    }
}

TEST_F(cPTShellLinkTest, CreatesAShortcutThatReadsBack)
{
    const QString exe = makeOnC(QStringLiteral("Pictavo/Traydock"));
    EXPECT_EQ(create(QStringLiteral("C:\\Links\\Pictavo Tray.lnk"), exe,
                     QStringLiteral("C:\\Pictavo"), QStringLiteral("STARTUP"),
                     QStringLiteral("C:\\Pictavo\\Pictavo.exe"), 3, Shortcutter::SHOWMINIMIZE),
              -1);
    const Info read = info(QStringLiteral("C:\\Links\\Pictavo Tray.lnk"));
    EXPECT_EQ(read.result, -1);
    EXPECT_EQ(read.exeFile, buffer(exe));
    EXPECT_EQ(read.exeFile.size(), 255);
    EXPECT_EQ(read.workDir, buffer(QStringLiteral("C:\\Pictavo")));
    EXPECT_EQ(read.exeArgs, buffer(QStringLiteral("STARTUP")));
    EXPECT_EQ(read.iconFile, buffer(QStringLiteral("C:\\Pictavo\\Pictavo.exe")));
    EXPECT_EQ(read.iconIndex, 3);
    EXPECT_EQ(read.showCmd, Shortcutter::SHOWMINIMIZE);

    // The description is the shortcut's own name without its extension.
    shelllink::LinkData stored;
    ASSERT_TRUE(
        shelllink::parse(readFile(hostC() + QStringLiteral("/Links/Pictavo Tray.lnk")), stored));
    EXPECT_EQ(stored.description, QStringLiteral("Pictavo Tray"));
}

TEST_F(cPTShellLinkTest, WhatIsNotGivenIsLeftToTheShell)
{
    const QString exe = makeOnC(QStringLiteral("Pictavo/Pictavo"));
    ASSERT_EQ(create(QStringLiteral("C:\\Links\\Pictavo.lnk"), exe), -1);
    shelllink::LinkData stored;
    ASSERT_TRUE(shelllink::parse(readFile(hostC() + QStringLiteral("/Links/Pictavo.lnk")), stored));
    const win::DWORD absent = shelllink::flags::HasWorkingDir | shelllink::flags::HasArguments |
                              shelllink::flags::HasIconLocation;
    EXPECT_EQ(stored.linkFlags & absent, 0u);
    // The normal show command of the class is 5, stored as it is.
    EXPECT_EQ(stored.showCommand, 5);
    const Info read = info(QStringLiteral("C:\\Links\\Pictavo.lnk"));
    EXPECT_EQ(read.workDir, buffer(QString()));
    EXPECT_EQ(read.exeArgs, buffer(QString()));
    EXPECT_EQ(read.iconFile, buffer(QString()));
    EXPECT_EQ(read.iconIndex, 0);
}

TEST_F(cPTShellLinkTest, NothingIsWrittenWithoutBothNamesOrIntoAMissingFolder)
{
    const QString exe = makeOnC(QStringLiteral("Pictavo/Pictavo"));
    EXPECT_EQ(create(QStringLiteral("C:\\Links\\a.lnk"), QString()), 0);
    EXPECT_EQ(create(QString(), exe), 0);
    EXPECT_EQ(create(QStringLiteral("C:\\No Folder\\a.lnk"), exe), 0);
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/Links")).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/No Folder")));
}

TEST_F(cPTShellLinkTest, AReadOnlyShortcutIsNotReplaced)
{
    const QString exe = makeOnC(QStringLiteral("Pictavo/Pictavo"));
    const QString old = makeOnC(QStringLiteral("Links/old.lnk"), "keep me");
    ASSERT_TRUE(win::SetFileAttributes(old, win::FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(create(old, exe), 0);
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Links/old.lnk")), QByteArray("keep me"));
}

TEST_F(cPTShellLinkTest, ReadsTheShortcutWindowsMade)
{
    makeFile(QStringLiteral("c/Links/a.lnk"), windowsShortcut());
    const Info read = info(QStringLiteral("C:\\Links\\a.lnk"));
    EXPECT_EQ(read.result, -1);
    EXPECT_EQ(read.exeFile, buffer(QStringLiteral("C:\\test\\a.txt")));
    EXPECT_EQ(read.workDir, buffer(QStringLiteral("C:\\test")));
    EXPECT_EQ(read.exeArgs, buffer(QString()));
    EXPECT_EQ(read.iconFile, buffer(QString()));
    EXPECT_EQ(read.iconIndex, 0);
    EXPECT_EQ(read.showCmd, 1);
}

TEST_F(cPTShellLinkTest, WhatIsNotAShortcutLeavesEveryOutParameterAlone)
{
    makeFile(QStringLiteral("c/Links/picture.lnk"), "GIF89a not a shortcut");
    makeFile(QStringLiteral("c/Links/cut.lnk"), windowsShortcut().left(0x150));
    for (const char *name :
         {"C:\\Links\\picture.lnk", "C:\\Links\\cut.lnk", "C:\\Links\\none.lnk", ""}) {
        const Info read = info(QString::fromUtf8(name));
        const Info untouched;
        EXPECT_EQ(read.result, 0) << name;
        EXPECT_EQ(read.exeFile, untouched.exeFile) << name;
        EXPECT_EQ(read.workDir, untouched.workDir) << name;
        EXPECT_EQ(read.exeArgs, untouched.exeArgs) << name;
        EXPECT_EQ(read.iconFile, untouched.iconFile) << name;
        EXPECT_EQ(read.iconIndex, untouched.iconIndex) << name;
        EXPECT_EQ(read.showCmd, untouched.showCmd) << name;
    }
}

TEST_F(cPTShellLinkTest, ALongTargetComesBackWhole)
{
    // A path longer than the 255-character buffer is not cut to fit it.
    const QString folder = QString(120, u'f');
    const QString exe = makeOnC(folder + u'/' + QString(140, u'g') + QStringLiteral(".jpg"));
    ASSERT_GT(exe.size(), 255);
    ASSERT_EQ(create(QStringLiteral("C:\\Links\\long.lnk"), exe), -1);
    const Info read = info(QStringLiteral("C:\\Links\\long.lnk"));
    EXPECT_EQ(read.exeFile, exe + QChar(0));
}

TEST_F(cPTShellLinkTest, MethodsCanBeCalledByName)
{
    const QString exe = makeOnC(QStringLiteral("Pictavo/Pictavo"));
    ASSERT_EQ(create(QStringLiteral("C:\\Links\\Pictavo.lnk"), exe), -1);

    QList<win::DISPID> ids;
    EXPECT_EQ(link().GetIDsOfNames(win::IID_NULL, {QStringLiteral("getshelllinkinfo")}, 0, ids),
              win::S_OK);
    ASSERT_EQ(ids, QList<win::DISPID>{Shortcutter::DISPID_GetShellLinkInfo});
    EXPECT_EQ(link().GetIDsOfNames(win::IID_NULL, {QStringLiteral("Nothing")}, 0, ids),
              win::DISP_E_UNKNOWNNAME);

    QVariant lnk = QStringLiteral("C:\\Links\\Pictavo.lnk");
    QVariant exeFile, workDir, exeArgs, iconFile, iconIndex, showCmd, result;
    win::DISPPARAMS params;
    params.rgvarg = {&showCmd, &iconIndex, &iconFile, &exeArgs, &workDir, &exeFile, &lnk};
    ASSERT_EQ(link().Invoke(Shortcutter::DISPID_GetShellLinkInfo, win::IID_NULL, 0,
                            win::DISPATCH_METHOD, params, &result, nullptr),
              win::S_OK);
    EXPECT_EQ(result.toInt(), -1);
    EXPECT_EQ(exeFile.toString(), buffer(exe));
    EXPECT_EQ(showCmd.toInt(), 5);

    QVariant hwnd = 0;
    QVariant id = 70000;
    QVariant path;
    params.rgvarg = {&path, &id, &hwnd};
    win::UINT badArgument = 99;
    EXPECT_EQ(link().Invoke(Shortcutter::DISPID_GetSystemFolderPath, win::IID_NULL, 0,
                            win::DISPATCH_METHOD, params, &result, &badArgument),
              win::DISP_E_OVERFLOW);
    EXPECT_EQ(badArgument, 1u);
    params.rgvarg = {&path, &hwnd};
    EXPECT_EQ(link().Invoke(Shortcutter::DISPID_GetSystemFolderPath, win::IID_NULL, 0,
                            win::DISPATCH_METHOD, params, &result, nullptr),
              win::DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(
        link().Invoke(12345, win::IID_NULL, 0, win::DISPATCH_METHOD, params, &result, nullptr),
        win::DISP_E_MEMBERNOTFOUND);
}
