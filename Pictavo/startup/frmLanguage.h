#pragma once

// The Select Language dialog: the built-in default language and the installed ones, of which
// the user picks one. It changes SelectedLanguage and writes LangFile.DAT only through its
// Select button (or a double click on the list); adding and removing languages are not offered
// beyond a notice. Shown modally from the main window's Select Language command.

#include <QDialog>

class QLabel;
class QPushButton;

namespace forms {
class ListBox;
}

class frmLanguage : public QDialog
{
    Q_OBJECT

public:
    frmLanguage();
    ~frmLanguage() override;

    // The window's help context number, which F1 and the Help button open.
    static constexpr int HelpContextID = 10;

    // The first list entry, which stands for the built-in default.
    static QString defaultEntry();

    QLabel *lblLang = nullptr; // the current language
    forms::ListBox *ListLang = nullptr;
    QPushButton *CmdSelect = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdAddLanguage = nullptr;
    QPushButton *CmdRemove = nullptr;
    QPushButton *CmdCheckWeb = nullptr;
    QPushButton *CmdHelp = nullptr;

    void CmdSelect_Click();
    void CmdCancel_Click();
    void CmdAddLanguage_Click();
    void CmdRemove_Click();
    void CmdCheckWeb_Click();
    void CmdHelp_Click();
    void ListLang_DblClick();

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
};
