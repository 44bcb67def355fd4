#pragma once

// The image information dialog, caption "Image Information" ("Sound Information" and "Movie
// Information" for those files). ShowFileInfo (ModuleIOFileInfo.h) loads it without showing
// it, fills it and then shows it modally, at once or from a window's popup timer. This is the
// part of the dialog that the file information routine fills; its description box comes with
// the description windows.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmImageInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmImageInfo(QWidget *parent = nullptr);

    // The file name without its extension, and the folder with its trailing backslash; the
    // dialog rebuilds the path from lblLocation and the caption of FrameComments (the whole
    // file name).
    QLabel *lblFilename = nullptr;
    QGroupBox *FrameComments = nullptr;
    QLabel *lblLocation = nullptr;

    QLabel *lblSize = nullptr;
    QLabel *lblFormat = nullptr;
    QLabel *lblType = nullptr;
    QLabel *lblMSDOS = nullptr;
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

    QPushButton *CmdOK = nullptr;

    // The file this dialog shows, rebuilt from its labels.
    QString filePath() const;

    void CmdOK_Click();
};
