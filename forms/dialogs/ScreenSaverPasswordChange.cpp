/*
 * Runs the password change for the screen saver's provider, from the dialog to the stored result.
 * The dialog checks its own entries when OK is pressed and is accepted only once they pass, so the
 * calling function can take the new password as confirmed. That function alone changes what is
 * stored, after the dialog has closed, and turns the outcome into a Windows error code.
 */
#include "ScreenSaverPasswordChange.h"

#include "Modal.h"
#include "MsgBox.h"
#include "RuntimeText.h"
#include "SystemInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace forms {

namespace {

const QString Title = QStringLiteral("Change Password");

// The parent owns the line, and the object name is the one it can be found by.
QLineEdit *hiddenLine(QWidget &parent, const char *name)
{
    auto *line = new QLineEdit(&parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setEchoMode(QLineEdit::Password);
    return line;
}

} // namespace

ScreenSaverPasswordChangeDlg::ScreenSaverPasswordChangeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScreenSaverPasswordChangeDlg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(Title);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Change password for Windows Screen Saver"), this),
                      0, 0, 1, 2);
    lblOldPassword = new QLabel(QStringLiteral("&Old password:"), this);
    txtOldPassword = hiddenLine(*this, "txtOldPassword");
    lblOldPassword->setBuddy(txtOldPassword);
    auto *lblNew = new QLabel(QStringLiteral("&New password:"), this);
    txtNewPassword = hiddenLine(*this, "txtNewPassword");
    lblNew->setBuddy(txtNewPassword);
    auto *lblConfirm = new QLabel(QStringLiteral("&Confirm new password:"), this);
    txtConfirmPassword = hiddenLine(*this, "txtConfirmPassword");
    lblConfirm->setBuddy(txtConfirmPassword);
    layout->addWidget(lblOldPassword, 1, 0);
    layout->addWidget(txtOldPassword, 1, 1);
    layout->addWidget(lblNew, 2, 0);
    layout->addWidget(txtNewPassword, 2, 1);
    layout->addWidget(lblConfirm, 3, 0);
    layout->addWidget(txtConfirmPassword, 3, 1);
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    layout->addWidget(CmdOK, 4, 0);
    layout->addWidget(CmdCancel, 4, 1);

    // Read once, as the dialog is built. The visibility set here is also what `CmdOK_Click` goes
    // by when it decides whether to check the old password.
    const bool inForce = platform::machine::hasScreenSaverPassword();
    lblOldPassword->setVisible(inForce);
    txtOldPassword->setVisible(inForce);

    connect(CmdOK, &QPushButton::clicked, this, &ScreenSaverPasswordChangeDlg::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each failed check reports, puts the focus where typing should resume and returns without
// closing. The old password is tested first, so a mismatch of the new ones is reported only to
// someone who passed that test.
void ScreenSaverPasswordChangeDlg::CmdOK_Click()
{
    // Only someone who knows the password in force may change it.
    if (txtOldPassword->isVisibleTo(this) &&
        !platform::machine::verifyScreenSaverPassword(txtOldPassword->text())) {
        MsgBox(QStringLiteral("The old password you typed is not correct."), vbExclamation, Title);
        txtOldPassword->clear();
        txtOldPassword->setFocus();
        return;
    }
    // Two empty lines match as well, which is how a password is removed.
    if (txtNewPassword->text() != txtConfirmPassword->text()) {
        MsgBox(QStringLiteral("The new passwords you typed do not match.") + rt::vbCrLf2 +
                   QStringLiteral("Type the new password in both boxes."),
               vbExclamation, Title);
        txtConfirmPassword->clear();
        // The confirmation is emptied and the new password selected, so typing starts both entries
        // afresh.
        txtNewPassword->selectAll();
        txtNewPassword->setFocus();
        return;
    }
    accept();
}

// The two unnamed numbers are ignored.
win::DWORD PwdChangePasswordA(const QString &provider, QWidget *owner, win::DWORD, win::DWORD)
{
    // The provider is checked before any window is made; "scrsave" is accepted too.
    if (provider.compare(ScreenSaverProvider, Qt::CaseInsensitive) != 0)
        return win::ERROR_INVALID_PARAMETER;
    ScreenSaverPasswordChangeDlg dialog(owner);
    if (showModal(dialog) != QDialog::Accepted)
        return win::ERROR_CANCELLED;
    // An empty entry goes to the clearing call, so it is not stored as a password of no
    // characters.
    const QString password = dialog.txtNewPassword->text();
    const bool stored = password.isEmpty() ? platform::machine::clearScreenSaverPassword()
                                           : platform::machine::setScreenSaverPassword(password);
    if (stored)
        return win::ERROR_SUCCESS;
    MsgBox(QStringLiteral("The password could not be changed."), vbExclamation, Title);
    return win::ERROR_ACCESS_DENIED;
}

} // namespace forms
