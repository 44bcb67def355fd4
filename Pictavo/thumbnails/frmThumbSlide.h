#pragma once

// The thumbnail list chooser "Thumbnail Browser - [Select File List]": before the slide show
// editor's Thumbnails button opens the thumbnail browser, it asks which list to show, the
// source files or the View List's slides. The answer comes back in DialogResult: 1 the source
// files, 2 the View List, 0 Cancel or the close box.

#include <QDialog>

class QLabel;
class QPushButton;

class frmThumbSlide : public QDialog
{
    Q_OBJECT

public:
    enum Answer { Cancelled = 0, SourceFiles = 1, ViewList = 2 };

    // Shows the question for lists of these lengths and returns the answer.
    static int ask(int sourceCount, int slideCount);

    frmThumbSlide();

    QLabel *lblMsg = nullptr;
    QLabel *lblSourceMsg = nullptr;
    QLabel *lblViewMsg = nullptr;
    QPushButton *CmdSourceFiles = nullptr;
    QPushButton *CmdViewList = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdSourceFiles_Click();
    void CmdViewList_Click();
    void CmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load(int sourceCount, int slideCount);
    void Form_Unload();
};
