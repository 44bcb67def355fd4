/*
 * Asks for the screen saver password in a modal dialog and has the platform layer check it. The
 * dialog only collects the text; the function that runs it decides whether to ask at all and reads
 * the line once the dialog is accepted.
 */
#include "ScreenSaverPassword.h"

#include "Modal.h"
#include "SystemInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace forms {

ScreenSaverPasswordDlg::ScreenSaverPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScreenSaverPasswordDlg"));
    setWindowTitle(QStringLiteral("Windows Screen Saver"));
    // Stays on top so that other windows do not cover the question.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Type your screen saver password:"), this), 0, 0, 1,
                      2);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(txtPassword, 1, 0, 1, 2);
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    layout->addWidget(CmdOK, 2, 0);
    layout->addWidget(CmdCancel, 2, 1);
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool VerifyScreenSavePwd(QWidget *owner)
{
    // Asked first, so no dialog appears when there is nothing to check.
    if (!platform::machine::hasScreenSaverPassword())
        return true;
    ScreenSaverPasswordDlg dialog(owner);
    if (showModal(dialog) != QDialog::Accepted)
        return false;
    // The dialog is closed by now but still alive on the stack, so its line can be read. There is
    // one try per call: a wrong password returns false without asking again.
    return platform::machine::verifyScreenSaverPassword(dialog.txtPassword->text());
}

} // namespace forms
