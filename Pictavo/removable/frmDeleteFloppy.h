#pragma once

// The Delete Images On Floppy dialog: the image and movie files of the floppy's root folder
// (DefaultFloppy); Delete removes the selected ones and, when asked, their thumbnail files (the
// files of the same name with the chosen extension, or with any extension for "?"). The
// thumbnail choice is kept in ThumbnailExtension and ThumbnailDelete.
//
// A thumbnail file is never a file of the list that the user left unselected: with "?" the
// other images of the same name are listed beside the deleted one, and only a selection
// deletes a listed file.

#include "FloppyDialog.h"
#include "RuntimeError.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDeleteFloppy : public FloppyDialog
{
    Q_OBJECT

public:
    frmDeleteFloppy();
    ~frmDeleteFloppy() override;

    static constexpr int HelpContextID = 700;

    QLabel *Image1 = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *CmdSelectAll = nullptr;
    QPushButton *CmdSelectNone = nullptr;
    QPushButton *CmdInverse = nullptr;
    QPushButton *CmdRefresh = nullptr;
    QCheckBox *CheckDelThumbnail = nullptr;
    QLineEdit *txtExt = nullptr;
    QPushButton *CmdAllThumbnails = nullptr;
    QPushButton *CmdCopy = nullptr; // "&Delete"
    QPushButton *CmdCancel = nullptr;

    void CmdCopy_Click();
    void CmdSelectAll_Click();
    void CmdSelectNone_Click();
    void CmdInverse_Click();
    void CmdRefresh_Click();
    void CheckDelThumbnail_Click();
    void CmdAllThumbnails_Click();
    // A typed character: true when the box takes it as typed, false when it was dealt with here.
    bool txtExt_KeyPress(QChar typed);

    // The files deleted with a deleted floppy file `path` for the extension text `extension`
    // ("?" for any): those of the same name up to its last full stop, other than `path`.
    static QString thumbnailPattern(const QString &path, const QString &extension);

protected:
    void sayUnreadable() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void deleteThumbnails(const QString &path);
    // Clears the attributes and deletes one file as the settings say; false with the error
    // when the dialog's own step failed.
    bool deleteOne(const QString &path, bool confirm, rt::Error &error);
    void finish();
};
