#pragma once

// The image information dialog, caption "Image Information" ("Sound Information" and "Movie
// Information" for those files). ShowFileInfo (ModuleIOFileInfo.h) loads it without showing
// it, fills the Properties tab and then shows it modally, at once or from a window's popup
// timer. On its first showing the dialog reads the file's description from the folder's
// description file into the Description tab. OK saves the attributes the user changed and a
// changed description; Cancel writes nothing; Advanced Options opens the description file
// manager on the file's folder and closes this dialog.
//
// Attributes here: read-only is the owner's write permission; hidden is a name that starts with
// a dot (or the flag kept on disk); archive and system live in the file's extended attributes
// where its file system has them, and Archive is offered read-only where it has not.

#include "Controls.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace forms {
class TabControl;
} // namespace forms

class frmImageInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmImageInfo(QWidget *parent = nullptr);

    forms::TabControl *SSTab1 = nullptr;

    // The file name without its extension, and the folder with its trailing backslash; the
    // dialog rebuilds the path from lblLocation and the caption of FrameComments (the whole
    // file name).
    QLabel *lblFilename = nullptr;
    QGroupBox *FrameComments = nullptr;
    forms::Label *lblLocation = nullptr;

    QLabel *lblSize = nullptr;
    QLabel *lblFormat = nullptr;
    QLabel *lblType = nullptr;
    forms::Label *lblMSDOS = nullptr;
    QLabel *lblCreated = nullptr;
    QLabel *lblModified = nullptr;
    QLabel *lblAccessed = nullptr;

    // The picture beside the data (its tool tip is the registered type name), and the hidden
    // stock sound picture that sound files show there.
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;

    QCheckBox *CheckArchive = nullptr;
    QCheckBox *CheckReadOnly = nullptr;
    QCheckBox *CheckHidden = nullptr;

    // Description tab.
    QPlainTextEdit *txtComments = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *CmdAdvanced = nullptr;

    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    // The file this dialog shows, rebuilt from its labels.
    QString filePath() const;

    // The description as it was read when the dialog opened.
    QString loadedDescription() const { return LoadedDescription; }
    bool attributesChanged() const { return AttributesChanged; }

    // Writes the text box into the folder's description file.
    void SaveDescFile();

    void Form_Activate();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdClear_Click();
    void CmdAdvanced_Click();
    void lblLocation_Click();
    void lblMSDOS_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SaveFileAttributes();

    bool InfoActivated = false;
    QString LoadedDescription;
    bool AttributesChanged = false;
    // The boxes as the filling routine set them: only the ones the user changes are saved.
    bool m_readOnlyAtStart = false;
    bool m_hiddenAtStart = false;
    bool m_archiveAtStart = false;
};
