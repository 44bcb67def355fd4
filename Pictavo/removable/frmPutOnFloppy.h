#pragma once

// The Copy Images To Floppy dialog: image and movie files selected in a folder are copied onto
// the root of the floppy drive (DefaultFloppy). Before anything is asked, the selection is held
// against the capacity of a formatted 1.4 megabyte disk and against the free space on the disk
// in the drive; then it confirms, checks the disk, copies under the progress window, asks
// before replacing a file on the disk, carries descriptions along and closes. It starts in the
// folder of the saved image open in the main window (that image selected), else in the current
// folder.

#include "FileManagementDialog.h"

class frmPutOnFloppy : public FileManagementDialog
{
    Q_OBJECT

public:
    frmPutOnFloppy();
    ~frmPutOnFloppy() override;

    static constexpr int HelpContextID = 660;
    // A formatted 1.4 megabyte floppy disk holds this many bytes.
    static constexpr qint64 FloppyCapacity = 1457664;

    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdInverse = nullptr;
    QPushButton *CmdCopy = nullptr;

    void CmdAll_Click();
    void CmdNone_Click();
    void CmdInverse_Click();
    void CmdCopy_Click();
    void CmdFF_Click();

protected:
    void Dir1_Change() override;

private:
    void Form_Load();
};
