#pragma once

// A test of the file management dialogs on a temporary tree: the program folder C:\Pictavo,
// files made on demand under C:, no image open, deletions for good (the trash is tested with
// the delete service), the file browser pane hidden, and a record of what the dialogs asked of
// the pane when a test shows it.

#include "KitFixture.h"

#include "MainModule.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleSettings.h"
#include "MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

class FileDialogTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        QDir().mkpath(hostApp());
        MainModule::CurrentImageFile.clear();
        MainModule::UseRecycleBin = false;
        MainModule::ShowFileBrowser = false;
    }

    void TearDown() override
    {
        m_pane.clear();
        KitTest::TearDown();
    }

    // Makes a file under C: ("Pictures/a.jpg") and returns its Windows path.
    QString file(const QString &relative, const QByteArray &contents = "x")
    {
        makeFile(QStringLiteral("c/") + relative, contents);
        return windowsPath(relative);
    }
    // Makes a folder under C: and returns its Windows path, with a trailing backslash.
    QString folder(const QString &relative)
    {
        QDir().mkpath(hostC() + u'/' + relative);
        return windowsPath(relative) + u'\\';
    }
    static QString windowsPath(const QString &relative)
    {
        return QStringLiteral("C:\\") + QString(relative).replace(u'/', u'\\');
    }
    bool exists(const QString &relative) const
    {
        return QFileInfo::exists(hostC() + u'/' + relative);
    }
    QStringList shownTexts()
    {
        QStringList texts;
        for (const forms::ShownWindow &window : driver().shown())
            texts << window.text;
        return texts;
    }

    // Shows the pane and records its calls as "go <path>", "refresh" and "files".
    void showPane()
    {
        MainModule::ShowFileBrowser = true;
        m_pane.push_back(MainModule::BrowserGoHook.install(
            [this](const QString &path) { paneCalls << QStringLiteral("go ") + path; }));
        m_pane.push_back(MainModule::RefreshBrowserHook.install(
            [this] { paneCalls << QStringLiteral("refresh"); }));
        m_pane.push_back(MainModule::RefreshBrowserFilesHook.install(
            [this] { paneCalls << QStringLiteral("files"); }));
    }

    QStringList paneCalls;

private:
    std::vector<platform::HookInstallation> m_pane;
};
