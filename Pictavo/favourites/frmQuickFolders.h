#pragma once

// The Select Quick Folders dialog: the twelve quick folders, four to a page, each a shortcut
// name (at most 40 characters, no typed double quote) and a folder picked through the browse
// dialog. The dialog edits its own controls; only OK checks them (a name needs a folder, a
// folder without a name is named after itself) and stores them in QuickFolderName,
// QuickFolderPath and the settings file, reporting a failed write. Verify All empties the
// slots whose folders are gone, but keeps those on a removable drive with no disk in it: the
// folder may well be on the disk that is out. Cancel, Escape and the close box keep nothing.
//
// Opened from the main window's Quick Folders command and from its quick toolbar, which sets
// QuickFolderSlot so that the dialog browses that slot as soon as it shows.

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class Label;
class TabControl;
} // namespace forms

class frmQuickFolders : public QDialog
{
    Q_OBJECT

public:
    frmQuickFolders();
    ~frmQuickFolders() override;

    static constexpr int HelpContextID = 1050;
    static constexpr int Slots = 12;
    static constexpr int NameLength = 40;

    forms::TabControl *SSTab1 = nullptr;
    std::array<QGroupBox *, Slots + 1> Frame{};       // 1 to 12
    std::array<QLineEdit *, Slots + 1> txtName{};     // 1 to 12
    std::array<forms::Label *, Slots + 1> lblPath{};  // 1 to 12
    std::array<QPushButton *, Slots + 1> CmdBrowse{}; // 1 to 12
    std::array<QPushButton *, Slots + 1> CmdClear{};  // 1 to 12
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdVerify = nullptr;
    QPushButton *CmdClearAll = nullptr;
    QPushButton *CmdHelp = nullptr;
    QLabel *lblMsg = nullptr;
    QLabel *Image1 = nullptr;

    void CmdBrowse_Click(int slot);
    void CmdClear_Click(int slot);
    void CmdClearAll_Click();
    void CmdVerify_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

    // The name a path gets in a slot without one: its first 40 characters.
    static QString nameOf(const QString &path);

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
};
