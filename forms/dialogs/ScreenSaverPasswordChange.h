#pragma once

// PwdChangePasswordA: the password change of a Windows 9x password provider. The screen saver's
// provider ("SCRSAVE") is the only one the programs use and the only one kept here: its dialog
// asks for the old password (when one is in force) and the new one twice, and the layer stores
// the new one as a salted hash (platform::machine::setScreenSaverPassword). An empty new
// password takes the password away.
//
//     MainModule::ApiResult = qint32(forms::PwdChangePasswordA(QStringLiteral("SCRSAVE"),
//                                                              this, 0, 0));

#include "WinTypes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {

class ScreenSaverPasswordChangeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ScreenSaverPasswordChangeDlg(QWidget *parent = nullptr);

    // Shown only while a password is in force.
    QLabel *lblOldPassword = nullptr;
    QLineEdit *txtOldPassword = nullptr;
    QLineEdit *txtNewPassword = nullptr;
    QLineEdit *txtConfirmPassword = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdOK_Click();
};

// The screen saver provider's name.
inline const QString ScreenSaverProvider = QStringLiteral("SCRSAVE");

// ERROR_SUCCESS once the new password is stored; ERROR_CANCELLED when the user cancelled;
// ERROR_INVALID_PARAMETER for any provider but ScreenSaverProvider (nothing is shown);
// ERROR_ACCESS_DENIED when the password could not be stored (the user is told). A wrong old
// password or two new ones that differ are told in the dialog, which stays open.
win::DWORD PwdChangePasswordA(const QString &provider, QWidget *owner, win::DWORD reserved1,
                              win::DWORD reserved2);

} // namespace forms
