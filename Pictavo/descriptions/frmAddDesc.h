#pragma once

// "Add Description": the description file manager's choice of a file of the folder that has no
// description yet. The caller sets the frame's caption ("Folder: C:\Pictures\") and fills List1;
// Add hands the chosen name back through the manager's lblAddFile and closes; Cancel closes and
// leaves it empty.

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace forms {
class ListBox;
}

class frmAddDesc : public QDialog
{
    Q_OBJECT

public:
    frmAddDesc();

    QGroupBox *Frame1 = nullptr;
    forms::ListBox *List1 = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
};
