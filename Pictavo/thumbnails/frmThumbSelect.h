#pragma once

// The file selection dialog of the thumbnail browser, "Thumbnail Browser - [Select Files]":
// the user picks pictures and movies of one folder (hidden and system files listed too) and an
// order, and OK fills the thumbnail list with the picked files, at most 5,000. After a build
// ThumbFolder holds the word SelectedMarker, which the caller replaces by the empty text (the
// browser shows picked files with full paths); otherwise as the folder choice dialog.

#include "ThumbnailListDialog.h"

class frmThumbSelect : public ThumbnailListDialog
{
    Q_OBJECT

public:
    frmThumbSelect();
    ~frmThumbSelect() override;

    static constexpr int HelpContextID = 1270;
    static inline const QString SelectedMarker = QStringLiteral("Selected");

    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdInverse = nullptr;

    void CmdOK_Click() override;
    void CmdAll_Click();
    void CmdNone_Click();
    void CmdInverse_Click();
    void File1_PathChange();
    void File1_MouseUp();

protected:
    void Dir1_Change() override;

private:
    void Form_Load();
};
