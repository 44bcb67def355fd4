#pragma once

// The common part of the two dialogs that fill the thumbnail browser's list: the folder
// choice dialog (every picture and movie of a folder) and the file selection dialog (the files
// picked in a folder). Both have the folder pane of the file dialogs, the four orders of the
// list (Frame1 with OptionAZ, OptionZA, OptionON, OptionNO), the count text lblNumFiles, the
// hint lblMsg and OK. OK builds the list in the chosen order; the build shows the arrow with
// hourglass, and closing the dialog meanwhile (Cancel, Escape, the close box) stops it. The
// order chosen is kept in ThumbnailOrder whenever the dialog closes, and the folder shown last
// becomes the current one.

#include "FileManagementDialog.h"

#include <QStringList>

class QGroupBox;
class QRadioButton;

class ThumbnailListDialog : public FileManagementDialog
{
    Q_OBJECT

public:
    ~ThumbnailListDialog() override;

    QLabel *lblNumFiles = nullptr;
    QLabel *lblMsg = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *OptionAZ = nullptr;
    QRadioButton *OptionZA = nullptr;
    QRadioButton *OptionON = nullptr;
    QRadioButton *OptionNO = nullptr;
    QPushButton *CmdOK = nullptr;

    virtual void CmdOK_Click() = 0;

    // The order the options stand for, 0 to 3.
    int chosenOrder() const;
    // A build is running (the arrow with hourglass); a close asks it to stop.
    bool SortCancelled = false;

protected:
    ThumbnailListDialog(const Design &design, const QString &okTip, const QString &hint);

    // Builds the list from `names` of the folder Dir1 shows, in the chosen order. On success
    // the list holds folder + name of each, ThumbFolder is `resultFolder` (empty: the folder)
    // and ThumbnailsLoaded is cleared; a stop or a failure empties the list. Either way the
    // dialog then closes.
    void build(const QStringList &names, const QString &sortingMessage,
               const QString &resultFolder = QString());
    void Form_Unload() override;
    void Form_Activate() override;
    void closeEvent(QCloseEvent *event) override;
    // The folder in the list's spelling: trailing backslash, drive letter upper-cased.
    QString listFolder() const;
};
