#pragma once

// The desktop's "Open With" choice for the type of the open image: the programs that say they
// open that type, the current default among them selected; OK makes the chosen one the default
// through the desktop's own association tool. Opened by the Advanced Settings dialog.

#include "MimeAssociations.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace forms {
class ListBox;
}

class frmOpenWith : public QDialog
{
    Q_OBJECT

public:
    frmOpenWith();
    ~frmOpenWith() override;

    // Shows the dialog for the type of a file (a Windows path). True when a new default was
    // set; false when the user cancelled, or with a text in `error` when the choice cannot be
    // offered or stored.
    static bool chooseFor(const QString &windowsPath, QString *error);

    QLabel *lblType = nullptr;
    forms::ListBox *ListPrograms = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();

public Q_SLOTS:
    void reject() override;

private:
    void fill(const QString &mimeType, const QList<platform::mimeassoc::Application> &programs);

    QString m_mimeType;
    QList<platform::mimeassoc::Application> m_programs;
    bool m_changed = false;
    QString m_error;
};
