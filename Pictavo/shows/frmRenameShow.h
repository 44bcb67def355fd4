#pragma once

// The Rename Slide Show dialog: gives one slide show file a new name in its own folder. The
// rename never replaces a file (the layer's no-replace rename), and the show's entries follow
// it: the recent shows, every favourite show entry of it (in place), the last loaded show and
// the screen saver's show (CurrentSaver). The files the show refers to keep their names.
//
// Opened modally by the main window; it hands nothing back.

#include "FileManagementDialog.h"

class QLineEdit;

class frmRenameShow : public FileManagementDialog
{
    Q_OBJECT

public:
    frmRenameShow();
    ~frmRenameShow() override;

    static constexpr int HelpContextID = 1350;
    static const QString BoxTitle;

    QLabel *Label1 = nullptr;
    QLineEdit *txtFilename = nullptr;
    QPushButton *CmdRename = nullptr;

    void CmdRename_Click();
    void File1_MouseUp();
    void File1_PathChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void selectName();
    // The recent and favourite shows, the last show and the screen saver's show follow.
    static void followRename(const QString &oldPath, const QString &newPath);
};
