#pragma once

// The launcher's tests: a sandbox with the program folder C:\Pictavo\, the Windows folder
// C:\WINDOWS\ and its SYSTEM folder, a clock the test sets, and helpers to write the shared
// settings file and the files the lists name.

#include "Clock.h"
#include "DesktopPrograms.h"
#include "KitFixture.h"
#include "LauncherModule.h"
#include "MainModule.h"
#include "MsgBox.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

class LauncherTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        setNow(QDateTime(QDate(2024, 3, 4), QTime(10, 0, 0)));
        QDir().mkpath(hostC() + QStringLiteral("/WINDOWS/SYSTEM"));
        // A desktop without programs of its own: a wallpaper is recorded, nothing is started.
        platform::desktop::setProgramFinder([](const QString &) { return QString(); });
    }

    void TearDown() override
    {
        platform::clock::reset();
        KitTest::TearDown();
    }

    // The clock stands still at `moment` until set again.
    void setNow(const QDateTime &moment)
    {
        m_now = moment;
        platform::clock::set([this] { return m_now; });
    }
    QDateTime now() const { return m_now; }

    // PICTAVO.INI in the program folder, CR LF lines.
    void writeSettings(const QStringList &lines)
    {
        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"),
                 lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    QByteArray settingsText() const { return readFile(hostApp() + QStringLiteral("/PICTAVO.INI")); }

    // A file under C:\ (relative to it, with slashes), made with some contents.
    QString makeC(const QString &relative, const QByteArray &contents = "x")
    {
        return makeFile(QStringLiteral("c/") + relative, contents);
    }

    QString windowsFolder() const { return QStringLiteral("C:\\WINDOWS\\"); }
    QString appPath() const { return MainModule::AppPath; }

private:
    QDateTime m_now;
};
