#pragma once

// The Rotate Image dialog: turns the main window's picture by a whole number of degrees from 1
// to 180, clockwise or counter-clockwise, onto a canvas that holds the whole turned picture or
// keeps the picture's size, with the free corners in a colour of the user's choice. The four
// choices are remembered (RotateAngle, RotateDirection, RotatePreserve, BackColorRGB). The main
// window's Edit > Rotate > Arbitrary command (Alt+Up Arrow) opens it modally.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace forms {
class CommonDialog;
class Label;
} // namespace forms

class frmRotateImg : public QDialog
{
    Q_OBJECT

public:
    frmRotateImg();
    ~frmRotateImg() override;

    QLineEdit *txtAngle = nullptr;
    QPushButton *Cmd45 = nullptr;
    QPushButton *Cmd90 = nullptr;
    QPushButton *Cmd135 = nullptr;
    QPushButton *Cmd180 = nullptr;
    QRadioButton *OptionCW = nullptr;
    QRadioButton *OptionCCW = nullptr;
    forms::Label *Picture1 = nullptr;
    QPushButton *CmdBackground = nullptr;
    QCheckBox *CheckPreserveSize = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdRotate = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    void CmdRotate_Click();
    void CmdCancel_Click();
    void CmdBackground_Click();

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSwatch(long rgb);
    void focusAngle();
    long m_swatch = 0;
};
