#pragma once

// The editor's tests: a sandbox with the program folder C:\Pictavo\ and the Windows folder
// C:\WINDOWS\, small JPEG pictures made on demand, the settings file, and the editor loaded
// as the start-up loads it.

#include "Controls.h"
#include "EditorControls.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "Forms.h"
#include "KitFixture.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "StatusBar.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

class EditorTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        QDir().mkpath(hostC() + QStringLiteral("/WINDOWS/SYSTEM"));
        // The program's own logo, which the pages' "created with" link shows.
        makeFile(QStringLiteral("c/Pictavo/pagemint-logo.svg"),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    }

    // Starts the program as its Main does: the settings applied, the window shown.
    frmMain &start()
    {
        EditorStartup::Main();
        return *forms::Form<frmMain>::find();
    }

    // A small JPEG picture under C:\ (a path relative to it, with backslashes); its Windows
    // path is returned.
    QString picture(const QString &relative)
    {
        const QString host = hostC() + u'/' + QString(relative).replace(u'\\', u'/');
        QDir().mkpath(host.left(host.lastIndexOf(u'/')));
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(host, "JPEG");
        return QStringLiteral("C:\\") + relative;
    }
    // A folder under C:\, made; its Windows path with a trailing backslash.
    QString folder(const QString &relative)
    {
        QDir().mkpath(hostC() + u'/' + QString(relative).replace(u'\\', u'/'));
        return QStringLiteral("C:\\") + relative + u'\\';
    }

    // An executable main program in the program folder, so that starts of it are recorded.
    void mainProgramFile()
    {
        const QString host = makeFile(QStringLiteral("c/Pictavo/Pictavo"), "#!/bin/false\n");
        QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void writeSettings(const QStringList &lines)
    {
        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"),
                 lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    QByteArray settingsText() const { return readFile(hostApp() + QStringLiteral("/PICTAVO.INI")); }

    // The editor made active, as the start-up's show does on a desktop.
    static frmMain &activeEditor(frmMain &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        return w;
    }

    static QString panel(frmMain &w, int index) { return w.StatusBar1->panel(index).text(); }
    static QString lastText(forms::DialogDriver &d) { return d.shown().last().text; }
};
