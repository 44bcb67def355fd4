#pragma once

// The Advanced Settings dialog: the floppy and CD-ROM drives, the recycle bin, description
// copying, the media player, the preview delay of the Open Image dialog and two slide show
// options (written to PICTAVO.INI by OK), which program the desktop opens seven image types
// with (shown; the Open With button changes the default for the open image's type), and six
// desktop shortcuts, each a .lnk file with the desktop's own launcher beside it.

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace forms {
class ListBox;
class TabControl;
} // namespace forms

class frmAdvanced : public QDialog
{
    Q_OBJECT

public:
    frmAdvanced();
    ~frmAdvanced() override;

    static constexpr int HelpContextID = 920;

    // The entry of ComboDelay for a stored delay, and the delay an entry writes.
    static int delayIndex(int milliseconds);
    static int delayOf(int index);
    // The entry of ListTypes for the open image's path.
    static int typeIndex(const QString &imagePath);
    // The extension looked up for an entry (".jpg" to ".emf").
    static QString typeExtension(int index);
    // What the association label says of a file type: its description and the program the
    // desktop opens it with, or "[Not specified.]" for a type the machine does not know.
    static QString associationText(const QString &mimeType);

    forms::TabControl *SSTab1 = nullptr;
    QComboBox *ComboFloppy = nullptr;
    QComboBox *ComboCDROM = nullptr;
    QPushButton *CmdDefaultCD = nullptr;
    QCheckBox *CheckRecycleBin = nullptr;
    QCheckBox *CheckCopyDesc = nullptr;
    QCheckBox *CheckFloppyDesc = nullptr;
    QComboBox *ComboMPlayer = nullptr;
    QPushButton *CmdDefaultMP = nullptr;
    QPushButton *CmdMP3Player = nullptr;
    QComboBox *ComboDelay = nullptr;
    QCheckBox *CheckDisableSS = nullptr;
    QCheckBox *CheckPauseSnd = nullptr;
    forms::ListBox *ListTypes = nullptr;
    QLabel *lblOpensWith = nullptr;
    QPushButton *CmdOpenWith = nullptr;
    std::array<QPushButton *, 7> CmdCreate{}; // 1 to 6: CmdCreate1 to CmdCreate6
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdDefaultCD_Click();
    void CmdDefaultMP_Click();
    void CmdMP3Player_Click();
    void CheckCopyDesc_Click();
    void ListTypes_Click();
    void CmdOpenWith_Click();
    void CmdCreate_Click(int button);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void selectCdDrive(const QString &drive);
    void createShortcut(const QString &linkTitle, const QString &target,
                        const QString &workingFolder, const QString &iconFile, bool program);
};
