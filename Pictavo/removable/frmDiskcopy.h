#pragma once

// The Copy Images From Floppy To Floppy dialog: with one drive, selected files of the floppy
// (DefaultFloppy) are read into a folder of the program's own inside the temporary folder, the
// user puts in the destination disk, and they are written onto it, asking before a file of the
// same name is replaced. The working folder is made afresh for each copy (no other program can
// have put anything in it), and the clean-up removes exactly the copies it made there and then
// the folder, on every way out.

#include "FloppyDialog.h"

class QLabel;
class QPushButton;

class frmDiskcopy : public FloppyDialog
{
    Q_OBJECT

public:
    frmDiskcopy();
    ~frmDiskcopy() override;

    static constexpr int HelpContextID = 670;

    QLabel *Image1 = nullptr;
    QPushButton *CmdCopy = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdInverse = nullptr;
    QPushButton *CmdNewDisk = nullptr;

    void CmdCopy_Click();
    void CmdHelp_Click();
    void CmdAll_Click();
    void CmdNone_Click();
    void CmdInverse_Click();
    void CmdNewDisk_Click();

private:
    // Removes the copies this run made in its working folder, their descriptions and the folder.
    void removeWorkingFolder(const QString &folder, const QStringList &made);
};
