#pragma once

// The Set Desktop Wallpaper dialog: shows the current wallpaper file and the image shown in the
// main window; OK writes that image, tiled or centred, at its own size or stretched to the
// screen (with or without its proportions), as "Pictavo Wallpaper.BMP" in the Windows folder,
// makes it the wallpaper and hands it to the desktop. Where the desktop takes no wallpaper from
// programs, the choice is recorded only, and the dialog says so.

#include <QDialog>
#include <QSize>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace forms {
class Label;
}

class frmSetWallpaper : public QDialog
{
    Q_OBJECT

public:
    frmSetWallpaper();
    ~frmSetWallpaper() override;

    forms::Label *lblCurrent = nullptr;
    forms::Label *lblLastFilename = nullptr;
    QRadioButton *OptionTile = nullptr;
    QRadioButton *OptionCenter = nullptr;
    QCheckBox *CheckStretch = nullptr;
    QCheckBox *CheckAspect = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CheckStretch_Click();
    void lblCurrent_Click();
    void lblLastFilename_Click();

    // The screen the wallpaper is sized for; the primary screen's size by default.
    static QSize screenSize();

public Q_SLOTS:
    void reject() override;
};
