#pragma once

// The Resize Image dialog: the current picture's size in pixels, two boxes for the new width
// and height (digits only), and "Preserve aspect ratio.", which fills one box from the other.
// Resize checks the numbers (16 to 10000 pixels each, not the current size) and resizes the
// main window's picture as an edit (undo copy, Untitled.BMP); a refusal keeps the dialog open.
// The main window's Edit > Resize > Arbitrary command (the 5 key) opens it modally.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmImageSize : public QDialog
{
    Q_OBJECT

public:
    frmImageSize();
    ~frmImageSize() override;

    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLineEdit *txtHeight = nullptr;
    QCheckBox *CheckAspect = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *lblCurrentWidth = nullptr;
    QLabel *lblCurrentHeight = nullptr;
    QLabel *lblFileSize = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdSize = nullptr;

    void CmdSize_Click();
    void CmdCancel_Click();
    void CheckAspect_Click();
    void txtWidth_Change();
    void txtHeight_Change();

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void refuse(const QString &message, QLineEdit &focus, bool selectBoth);

    double ImageAspect = 1;
    int AspectSource = 0; // 0: the width box drives the other, 1: the height box
    QSize m_current;
};
