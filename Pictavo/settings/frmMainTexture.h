#pragma once

// The main window's background dialog, opened from the Preferences dialog in one of two modes
// (DialogResult 0: the texture tiled behind the picture area, MainViewBackground; 1: the
// picture shown while no image is open, DefaultImage). The choice is none, the built-in
// picture or the image open in the main window; OK applies it at once and writes its one key.

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace forms {
class Label;
}

class frmMainTexture : public QDialog
{
    Q_OBJECT

public:
    frmMainTexture();
    ~frmMainTexture() override;

    bool defaultImageMode() const { return m_defaultImage; }

    QGroupBox *Frame1 = nullptr;
    QRadioButton *OptionNone = nullptr;
    QRadioButton *OptionDefault = nullptr;
    QRadioButton *OptionSelect = nullptr;
    forms::Label *lblBackgroundMsg = nullptr;
    forms::Label *lblBackground = nullptr;
    forms::Label *lblOpenFileMsg = nullptr;
    forms::Label *lblOpenFile = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void lblBackground_Click();
    void lblOpenFile_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    // Tiles the open image as the texture; false, with its message, when it cannot.
    bool tileOpenImage(const QString &path);

    bool m_defaultImage = false;
};
