/*
 * Settles the program's start-up entries in the registry: it moves a screen saver choice from the
 * Runtime section to Settings, compares the stored program folder with the running one and notes
 * whether the program has run before. ProgramRegistrySettings runs these steps in that order. The
 * folder check reads ProgramRun before the last step sets it to 1; the other way round, a first
 * start would look like a registration that lost its folder. Values read on the way pass through
 * MainModule::DialogReturn, which each step overwrites.
 */
#include "MainModuleRegistry.h"

#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeFiles.h"

namespace MainModuleRegistry {

namespace {

const QString AppName = QStringLiteral("Pictavo");
const QString Settings = QStringLiteral("Settings");
const QString Runtime = QStringLiteral("Runtime");
const QString ExePath = QStringLiteral("EXEPath");
const QString CurrentSaver = QStringLiteral("CurrentSaver");

// The help topic of the program-folder messages.
constexpr int FolderHelpTopic = 410;

QString get(const QString &section, const QString &key, const QString &defaultValue = QString())
{
    return rt::GetSetting(AppName, section, key, defaultValue);
}

void put(const QString &section, const QString &key, const QString &value)
{
    rt::SaveSetting(AppName, section, key, value);
}

// A player package that ran as the screen saver hands its show to the installed program.
void takeOverPlayerScreenSaver()
{
    MainModule::DialogReturn = get(Runtime, ExePath);
    if (MainModule::DialogReturn.isEmpty())
        return;
    // Emptying the entry makes the takeover happen once: the next start finds no path and returns
    // above.
    put(Runtime, ExePath, QStringLiteral(""));
    MainModule::DialogReturn = get(Runtime, CurrentSaver);
    if (!MainModule::DialogReturn.isEmpty()) {
        put(Settings, CurrentSaver, MainModule::DialogReturn);
        put(Runtime, CurrentSaver, QStringLiteral(""));
    }
}

// The stored folder is tried both as GetShortPath returns it and as written, while the running
// path is only upper-cased, so case makes no difference.
bool sameFolder(const QString &stored, const QString &running)
{
    const QString runningUpper = running.toUpper();
    return ModuleIO::GetShortPath(stored).toUpper() == runningUpper ||
           stored.toUpper() == runningUpper;
}

bool ownProgramFileFound()
{
    // No separator is added, so AppPath must already end in a backslash.
    const QString program = MainModule::AppPath + rt::App().EXEName + QStringLiteral(".exe");
    return !rt::Dir(program).isEmpty();
}

// False on Cancel.
bool checkProgramFolder()
{
    const QString &appPath = MainModule::AppPath;
    MainModule::DialogReturn = get(Settings, ExePath);
    if (MainModule::DialogReturn.isEmpty()) {
        // Here the first start is the installation: a program never started before registers
        // its folder without a word. Only a registration that lost its folder is reported.
        if (get(Settings, QStringLiteral("ProgramRun"), QStringLiteral("0")) != u"1") {
            put(Settings, ExePath, appPath);
            return true;
        }
        forms::MsgBox(QStringLiteral("The path to this program was not found in the system "
                                     "registry, Pictavo features may not have worked properly as "
                                     "a result.") +
                          MainModule::CrLf2 +
                          QStringLiteral("Registry entries have been updated..."),
                      forms::vbOKOnly | forms::vbExclamation | forms::vbMsgBoxHelpButton, QString(),
                      ModuleHelp::HelpFile, FolderHelpTopic);
        put(Settings, ExePath, appPath);
        return true;
    }

    QString stored = MainModule::DialogReturn;
    // The backslash is added for the comparison only: a stored C:\Pictavo then equals a running
    // C:\Pictavo\, and the registry entry stays as it was.
    if (!stored.endsWith(u'\\'))
        stored += u'\\';
    if (sameFolder(stored, appPath) || !ownProgramFileFound())
        return true;

    const QString text =
        QStringLiteral("The path to this program is not the same as the path found in the system "
                       "registry, Pictavo may have been re-installed and/or moved.") +
        MainModule::CrLf2 + appPath + QStringLiteral("PICTAVO.EXE") + MainModule::CrLf2 +
        QStringLiteral("Do you want to make this your default one?");
    MainModule::DialogResult =
        forms::MsgBox(text, forms::vbYesNoCancel | forms::vbQuestion | forms::vbMsgBoxHelpButton,
                      QString(), ModuleHelp::HelpFile, FolderHelpTopic);
    if (MainModule::DialogResult == forms::vbCancel)
        return false;
    // After No the old entry stays, so the same question comes up again at the next start while
    // the folders differ.
    if (MainModule::DialogResult == forms::vbYes)
        put(Settings, ExePath, appPath);
    return true;
}

void recordFirstStart()
{
    MainModule::DialogReturn = get(Settings, QStringLiteral("ProgramRun"), QStringLiteral("0"));
    // Any value but 1, a missing one included, counts as a first start.
    MainModule::FirstRun = MainModule::DialogReturn != QStringLiteral("1");
    if (MainModule::FirstRun)
        put(Settings, QStringLiteral("ProgramRun"), QStringLiteral("1"));
}

} // namespace

bool ProgramRegistrySettings()
{
    takeOverPlayerScreenSaver();
    // On Cancel ProgramRun is not written, so a start broken off here leaves the first-run state
    // unchanged.
    if (!checkProgramFolder())
        return false;
    recordFirstStart();
    return true;
}

} // namespace MainModuleRegistry
