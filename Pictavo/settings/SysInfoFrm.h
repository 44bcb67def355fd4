#pragma once

// The System Information dialog: the display's size and colour depth, the memory figures, the
// sound devices found at start-up, the temporary files folder and what else this machine is
// (processor, drives, sound cards, libraries), each read once when the dialog opens. Two
// buttons open the desktop's sound and display settings. It changes nothing.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace forms {
class Label;
}

class SysInfoFrm : public QDialog
{
    Q_OBJECT

public:
    SysInfoFrm();
    ~SysInfoFrm() override;

    static constexpr int HelpContextID = 240;

    // "65,536 KB" for 64 MiB: the count in whole kilobytes with the locale's thousands
    // separator; "Unknown" below one kilobyte.
    static QString memoryText(quint64 bytes);
    // The colour depth row for a number of bits per pixel; true in `lowColour` for 8 or fewer.
    static QString colorsText(int bitsPerPixel, bool *lowColour = nullptr);

    QLabel *lblWidth = nullptr;
    QLabel *lblHeight = nullptr;
    QLabel *lblColors = nullptr;
    QLabel *lblWaveAudio = nullptr;
    QLabel *lblMIDI = nullptr;
    QLabel *lblCDAudio = nullptr;
    QLabel *lblTP = nullptr;
    QLabel *lblAP = nullptr;
    QLabel *lblTV = nullptr;
    QLabel *lblAV = nullptr;
    forms::Label *lblTempDir = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *lblNoteMsg = nullptr;
    QLabel *Image1 = nullptr;
    QListWidget *lstMachine = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdSettings = nullptr;
    QPushButton *CmdMultimedia = nullptr;
    QPushButton *CmdOK = nullptr;

    void CmdMultimedia_Click();
    void CmdSettings_Click();
    void lblTempDir_Click();
    void CmdHelp_Click();
    void CmdOK_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
};
