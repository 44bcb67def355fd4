#pragma once

// The progress window of the page writer: what it writes, how far it has got, and the Cancel
// button that stops it. The writer reports to it step by step and asks it after each step
// whether to stop; the window lets pending events run then, so that a click on Cancel gets
// through. The user cannot close it otherwise.

#include "PageWriter.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class frmStatus : public QDialog, public Pagemint::ProgressSink
{
    Q_OBJECT

public:
    frmStatus();
    ~frmStatus() override;

    QLabel *Label5 = nullptr;
    QLabel *lblDone = nullptr;
    QPushButton *CmdCancel = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblPageFile = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblImgFile = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    void CmdCancel_Click();

    QWidget &progressWindow() override { return *this; }
    void begin(const QString &caption, int maximum) override;
    void step(int value, const QString &percentText) override;
    void setPageLabel(const QString &text) override;
    void setImageLabel(const QString &text) override;
    bool cancelled() override;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
