#include "SetupBootstrap.h"

#include "SetupInstall.h"

#include "Application.h"
#include "Forms.h"
#include "MsgBox.h"

#include "Drives.h"
#include "Profile.h"
#include "SpecialFolders.h"
#include "SystemInfo.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <map>

namespace SetupBootstrap {

namespace {

// The string table: the program loads exactly these texts. The sentences keep the two blanks
// between them that the texts have always had.
const std::map<int, QString> &stringTable()
{
    static const std::map<int, QString> table{
        {103, QStringLiteral("Setup")},
        {106, QStringLiteral("Setup is initializing, please wait...")},
        {109, QStringLiteral("SETUP")},
        {110, QStringLiteral("A file required by setup could not be found, unable to continue...")},
        {112, QStringLiteral("The main setup routine could not be started, unable to continue...")},
        {113, QStringLiteral("The SETUP.LST file could not be found and/or contains invalid data, "
                             "unable to continue...")},
        {115, QStringLiteral("Setup must restart your computer to continue this installation.  If "
                             "setup does not automatically continue, run SETUP.EXE again.  Do you "
                             "want to restart now?")},
        {116, QStringLiteral("Setup is trying to update a file that is read only...  (Click Ignore "
                             "to continue.)")},
        {117, QStringLiteral("The drive that contains your operating system is full, setup is "
                             "unable to continue...")},
        {120, QStringLiteral("Setup is trying to update a file that is in a different language "
                             "than the one included with this package...  (Click Ignore to "
                             "continue.)")},
        {121, QStringLiteral("Setup is trying to install a file that may differ in one or more "
                             "attributes, setup is unable to continue...")},
        {122, QStringLiteral("Setup is unable to copy a file to your Windows System folder because "
                             "it may currently be in use...  (Click Ignore to continue.)")},
        {123, QStringLiteral("Setup is trying to install a file that requires a code page that "
                             "cannot be displayed by the version of the operating system currently "
                             "running...  (Click Ignore to continue.)")},
        {124, QStringLiteral("Setup is trying to install a file that has a different type, "
                             "subtype, or operating system from the preexisting file...  (Click "
                             "Ignore to continue.)")},
    };
    return table;
}

constexpr int WindowWidth = 350;
constexpr int WindowHeight = 175;

QPointer<StatusWindow> &window()
{
    static QPointer<StatusWindow> w;
    return w;
}

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// The list names system files by their bare names: anything with a folder part would reach
// outside the setup folder or the system folder, so the list is refused as invalid.
bool isBareFileName(const QString &name)
{
    return !name.contains(u'\\') && !name.contains(u'/') && !name.contains(u':') &&
           name != QStringLiteral(".") && name != QStringLiteral("..");
}

QString readValue(const QString &section, const QString &key, const QString &list)
{
    QString value;
    win::GetPrivateProfileString(section, key, QString(), value, ValueBuffer, list);
    return value;
}

} // namespace

QString LoadString(int id)
{
    const auto found = stringTable().find(id);
    return found == stringTable().end() ? QString() : found->second;
}

State &state()
{
    static State s;
    return s;
}

void reset()
{
    if (window())
        delete window().data();
    state() = State{};
}

StatusWindow::StatusWindow()
{
    setObjectName(LoadString(109));
    setWindowTitle(LoadString(103));
    // A dialog frame alone: no title bar, system menu, sizing border or buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    setFixedSize(WindowWidth, WindowHeight);
    const QSize screen = platform::machine::screenSize();
    move((screen.width() - WindowWidth) / 2, (screen.height() - WindowHeight) / 2);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
}

void StatusWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The frame a dialog border draws, since the window has no title bar to carry one.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, LoadString(106));
}

QWidget *statusWindow()
{
    return window().data();
}

void GetCurrentFolder()
{
    QString folder;
    win::GetCurrentDirectory(folder);
    state().setupFolder = withBackslash(folder);
}

void GetSystemDir()
{
    QString folder;
    win::GetSystemDirectory(folder);
    state().systemFolder = folder.isEmpty() ? QString() : withBackslash(folder);
}

int IsWindowsNT()
{
    return (win::GetVersion() & 0x80000000u) == 0 ? 1 : 0;
}

int ReadSetupList()
{
    State &s = state();
    const QString list = s.setupFolder + QStringLiteral("SETUP.LST");
    const QString section = QStringLiteral("BootStrap");
    const QString first = readValue(section, QStringLiteral("FILE1"), list);
    bool valid = !first.isEmpty();
    if (valid) {
        s.entries[0] = first;
        for (int i = 2; i <= EntryCount; ++i)
            s.entries[i - 1] = readValue(section, QStringLiteral("FILE%1").arg(i), list);
        for (const QString &entry : s.entries)
            valid = valid && (entry.isEmpty() || isBareFileName(entry));
    }
    if (!valid) {
        s.entries = {};
        forms::MsgBox(LoadString(113), forms::vbCritical | forms::vbOKOnly, LoadString(103));
        return 0;
    }
    s.mainSetup = readValue(QStringLiteral("Setup"), QStringLiteral("Setup"), list);
    if (s.mainSetup.isEmpty())
        s.mainSetup = QStringLiteral("SETUP1.EXE");
    return 1;
}

int WinMain()
{
    state().restartNeeded = 0;
    window() = new StatusWindow();
    window()->show();
    // The status text is painted before the work starts; nothing repaints it until a
    // message box runs the events again.
    window()->repaint();
    QApplication::processEvents();

    GetCurrentFolder();
    GetSystemDir();
    // The session's end during the last file's copy leaves the list installed, but the main
    // setup program is not started under a session that is going away.
    const bool done = ReadSetupList() == 1 && SetupInstall::InstallBootFiles() == 1 &&
                      !forms::endRequested() && SetupInstall::StartMainSetup() == 1;

    if (window())
        delete window().data();
    return done ? 0 : FailureCode;
}

} // namespace SetupBootstrap
