#pragma once

// The path editor: lists the distinct folders of the loaded show's slide files, background
// textures and sounds (the slides' and the play list's), and replaces a chosen folder by a new
// one at the start of every path of the show that begins with it, whichever list it was
// chosen in. The show's main sound file is edited as text. The window works on copies of the
// paths: OK puts them into the loaded show, Cancel forgets them. Nothing is written to disk
// here; a show file created afterwards carries the new paths.

#include "UtilityShow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace forms {
class Label;
class ListBox;
} // namespace forms

class frmEditPath : public QDialog
{
    Q_OBJECT

public:
    frmEditPath();
    ~frmEditPath() override;

    static constexpr int HelpContextID = 450;

    // The area Modify works on: the control that had the focus last.
    enum Area { NoArea = -1, SlideArea = 0, TextureArea = 1, SoundArea = 2, SoundFileArea = 3 };

    forms::ListBox *ListSlide = nullptr;
    forms::ListBox *ListTexture = nullptr;
    forms::ListBox *ListSound = nullptr;
    QLineEdit *TextSound = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdModify = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    // How many paths the last change rewrote.
    forms::Label *lblChanged = nullptr;

    int ActiveList = NoArea;

    void CmdModify_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

    // The working copies, as the lists show them.
    const UtilityShow::PathSet &paths() const { return m_paths; }

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void focusMoved(QWidget *now);
    void ReplaceFolder(const QString &oldFolder, const QString &newFolder);
    forms::ListBox *activeListBox() const;

    UtilityShow::PathSet m_paths;
};
