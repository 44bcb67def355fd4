#pragma once

// VerifyScreenSavePwd: the screen saver's password check before a screen saver show closes.
// It asks for the password in a small dialog of its own (the characters hidden) and compares
// it with the layer's salted hash (platform::machine::verifyScreenSaverPassword). It protects
// the show, not the desktop: nothing here locks the screen.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace forms {

class ScreenSaverPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ScreenSaverPasswordDlg(QWidget *parent = nullptr);

    QLineEdit *txtPassword = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
};

// True when the password is right, or when none is in force (the show then closes without a
// question); false on a wrong password or Cancel.
bool VerifyScreenSavePwd(QWidget *owner);

} // namespace forms
