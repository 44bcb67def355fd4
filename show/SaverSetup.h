#pragma once

// The screen saver settings dialog. Its caption is the one by which the programs refuse to open
// it twice, so it is registered where every program of the user can find it.
//
// This is the dialog's frame: the interval list, the current show's labels and the OK button
// that makes the suite's screen saver current; the show's options build on it.

#include "WindowFinder.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class SaverSetup : public QDialog
{
    Q_OBJECT

public:
    SaverSetup();
    ~SaverSetup() override;

    inline static const QString Caption = QStringLiteral("Pictavo - [Screen Saver Settings]");

    QComboBox *ComboInterval = nullptr;
    QLabel *lblCurrentFile = nullptr;
    QLabel *lblNameOnly = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();

private:
    void Form_Load();

    platform::windowfinder::CaptionRegistration m_caption;
};
