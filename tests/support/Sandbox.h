#pragma once

// Gives each test its own machine: a system root, a drive map (C: a temporary folder that also
// holds the system root, A: a removable one), a program folder and XDG folders, all inside one
// temporary folder that disappears with the test. Nothing a test does starts a real program:
// every start is refused unless the test puts a LaunchRecorder in place.
//
// SetUp and TearDown put the program-wide state back with one call, resetProgram(): the one
// reset of the layer the test program is about, which every fixture of that program shares and
// none picks for itself.

#include "Process.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Each test program defines this once (its folder's TestedProgram.cpp): the one reset of the layer
// it tests, given the host path of the program under test.
void resetTestedProgram(const QString &programPath);

class Sandbox : public ::testing::Test
{
protected:
    Sandbox();
    ~Sandbox() override;
    void SetUp() override;
    void TearDown() override;

    // Host paths of the sandbox's parts.
    QString hostC() const { return base() + QStringLiteral("/c"); }
    QString hostA() const { return base() + QStringLiteral("/a"); }
    QString hostApp() const { return hostC() + QStringLiteral("/Pictavo"); }
    QString hostXdg() const { return base() + QStringLiteral("/xdg"); }
    QString base() const { return m_dir.path(); }

    // Writes a host file (creating its folders) and returns its host path.
    QString makeFile(const QString &relativeToBase, const QByteArray &contents = {});
    static QByteArray readFile(const QString &hostPath);

    // The desktop opens plain text with a program whose desktop entry has this Exec line
    // ("gedit %U"); until a test calls this, the desktop names no program for any file.
    void plainTextEditor(const QString &exec);

    // Re-reads the environment after a test has changed PICTAVO_DRIVES or the like. Only the
    // stand-in layer starts again; the state of the layers above is kept.
    void reinitialise();

    // The host path of the program under test, in the sandbox's program folder.
    QString programPath() const { return hostApp() + QStringLiteral("/Pictavo"); }

    // The one reset of the layer the test program is about, which resets every layer below it.
    void resetProgram() { resetTestedProgram(programPath()); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::process::Launcher> m_refusingLauncher;
};
