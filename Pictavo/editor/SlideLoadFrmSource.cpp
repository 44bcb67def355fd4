// The source pane of the slide show editor: the folder picker, the folder list, the source list
// of the folder's pictures and movies with its count line, the favourite and quick folders and
// Refresh List. The folder kit moves the lists; the editor adds the count line and the refresh.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"

#include <QLabel>

void SlideLoadFrm::File1_PathChange()
{
    const int files = File1->listCount();
    lblSourceMsg->setText(files == 0   ? QStringLiteral("Zero valid files total...")
                          : files == 1 ? QStringLiteral("One valid file total...")
                                       : rt::Format(double(files), QStringLiteral("###,##0")) +
                                             QStringLiteral(" valid files total..."));
}

void SlideLoadFrm::Dir1_Change()
{
    // The kit has shown the folder in File1 and picked its entry in the combo; the same
    // folder read again raises no PathChange, and its count may have changed all the same.
    File1_PathChange();
}

void SlideLoadFrm::ImageCombo1_Click()
{
    m_folderKit->ImageCombo1_Click();
}

void SlideLoadFrm::CmdFF_Click()
{
    m_folderKit->CmdFF_Click();
}

void SlideLoadFrm::CmdFF_MouseDown(int button)
{
    QuickFolderPopup->MouseDown(button);
}

void SlideLoadFrm::Dir1_MouseDown(int button)
{
    CmdFF_MouseDown(button);
}

void SlideLoadFrm::mnuFolder_Click(int slot)
{
    QuickFolderPopup->mnuFolder_Click(slot);
}

void SlideLoadFrm::mnuRefresh_Click()
{
    const QString folder = m_folderKit->folder();
    rt::Error error;
    rt::Dir(folder + QStringLiteral("*.*"), rt::vbDirectory, &error);
    if (!error.failed())
        error = Dir1->refresh();
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to refresh the source files list.") + rt::vbCrLf2 +
                          error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Pictavo"));
        m_folderKit->moveTo(MainModule::AppPath);
        return;
    }
    Drive1->refresh();
    m_folderKit->fillFolderCombo();
    Form_Resize();
    File1->refresh();
    File1_PathChange();
}
