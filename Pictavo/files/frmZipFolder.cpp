#include "frmZipFolder.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"

#include <QPushButton>

namespace {

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Zip Selected Folder");
    d.helpTopic = frmZipFolder::HelpContextID;
    d.helpButton = true;
    d.cancelTip = QStringLiteral("Don't zip any files.");
    return d;
}

} // namespace

frmZipFolder::frmZipFolder() : FileManagementDialog(design())
{
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    CmdZip = addButton("CmdZip", QStringLiteral("&Zip File(s)"), 0,
                       QStringLiteral("Zip files in the selected folder."));
    makeDefault(*CmdZip);
    CmdZip->setEnabled(false);
    placeButton(*CmdCancel, 1);
    placeButton(*CmdHelp, 3);
    setTabOrder(CmdCancel, CmdZip);

    connect(CmdZip, &QPushButton::clicked, this, &frmZipFolder::CmdZip_Click);
    connect(File1, &forms::FileListBox::PathChange, this, &frmZipFolder::File1_PathChange);

    Form_Load();
}

frmZipFolder::~frmZipFolder() = default;

void frmZipFolder::Form_Load()
{
    // The lists start in the current drive and folder.
    fillFolderCombo();
    File1_PathChange();
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

void frmZipFolder::preset(const QString &folder)
{
    if (!folder.isEmpty())
        m_kit->moveTo(folder);
    forms::DoEvents();
}

void frmZipFolder::Dir1_Change()
{
    File1_PathChange();
}

void frmZipFolder::File1_PathChange()
{
    CmdZip->setEnabled(File1->listCount() > 0);
}

void frmZipFolder::CmdFF_Click()
{
    m_kit->CmdFF_Click();
}

QStringList frmZipFolder::zipArguments(const QString &folder)
{
    QStringList files;
    for (QString name = rt::Dir(folder + QStringLiteral("*.*")); !name.isEmpty(); name = rt::Dir())
        files << folder + name;
    return files;
}

void frmZipFolder::CmdZip_Click()
{
    // A disabled default button is not pressed by Enter, but a call from code still arrives.
    if (forms::isBusy() || !CmdZip->isEnabled())
        return;
    const QString folder = folderPath();
    rt::Error error;
    const double task =
        rt::ShellProgram(MainModule::ZipProgram, zipArguments(folder), rt::vbNormalFocus, &error);
    if (task <= 0) {
        forms::MsgBox(QStringLiteral("Unable to start your zip program, you may need to select "
                                     "another application.") +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbCritical);
        return;
    }
    if (MainModule::TopMostWindow) {
        if (MainViewFrm *window = forms::Form<MainViewFrm>::find())
            window->showMinimized();
    }
    forms::unload(*this);
}
