#pragma once

// The utility's test fixture: the sandbox with the dialog driver, the suite folder recorded in
// the registry as C:\Suite\, and small show files written line by line.

#include "KitFixture.h"
#include "LaunchRecorder.h"
#include "ShowFiles.h"

#include "Registry.h"

#include <QDir>
#include <QFile>

class FixkitTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        setSuiteFolder(QStringLiteral("C:\\Suite\\"));
        QDir().mkpath(hostC() + QStringLiteral("/Suite"));
        QDir().mkpath(hostC() + QStringLiteral("/Shows"));
    }

    static void setSuiteFolder(const QString &folder)
    {
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("EXEPath"), folder);
    }

    // A file at C:\<relative> (backslashes between its folders); its Windows path.
    QString onC(const QString &relative, const QByteArray &contents)
    {
        makeFile(QStringLiteral("c/") + QString(relative).replace(u'\\', u'/'), contents);
        return QStringLiteral("C:\\") + relative;
    }

    // A version 3.0 show at C:\<relative> with the slides given (each a file, a sound, a
    // texture) and, when `playList` is not empty, a play-list section with those entries.
    QString show(const QString &relative, const QList<QStringList> &slides,
                 const QStringList &playList = {}, const QString &version = "Version 3.0",
                 const QString &soundMode = "3")
    {
        QStringList lines = showfiles::header30(version);
        lines[2] = soundMode;
        for (const QStringList &s : slides)
            lines << showfiles::slide(s.value(0), s.value(1), s.value(2));
        if (!playList.isEmpty()) {
            lines << showfiles::q("<PlayList>") << showfiles::q("1") << showfiles::q("r1")
                  << showfiles::q("r2");
            for (const QString &entry : playList)
                lines << showfiles::q(entry);
        }
        return onC(relative, showfiles::lines(lines));
    }

    QString hostOf(const QString &windowsPathOnC) const
    {
        return hostC() + u'/' + windowsPathOnC.mid(3).replace(u'\\', u'/');
    }
};
