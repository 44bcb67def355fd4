#pragma once

// The file browser pane: a folder tree of every drive, the image files of the chosen folder and
// a path box with a "Go!" button, docked along the left edge of the main window's picture area.
// The main window shows it (Browse > Show File Browser, F10, the quick toolbar) and hides it by
// unloading it:
//
//     forms::Form<frmFileBrowser>::get().show();   // loads and docks it
//     forms::Form<frmFileBrowser>::unload();       // keeps its size in FileBrowserWidth/Bar
//
// The main window's layout makes the pane, hidden, when it reads the width of a pane that is on
// but not made yet; it loads when it is first shown. While it is loaded the pane installs the
// main window's hooks that steer it
// (MainModule::SetBrowserFileHook, BrowserGoHook, RefreshBrowserHook, RefreshBrowserFilesHook).
//
// The tree reads folders lazily, one level ahead of what the user opened, so expand buttons
// show exactly where sub-folders exist. Nodes keep each folder's name as it is spelled on disk
// and are found without regard to case: Go walks the typed path folder by folder, whole names
// only, so "C:\pictures\" reaches "C:\Pictures" and "C:\Photos2" is never mistaken for a
// folder below "C:\Photos". A path the tree does not hold leaves the pane where it was.

#include "FileDrop.h"
#include "Hook.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class MainViewFrm;

namespace forms {
class FileListBox;
} // namespace forms

class frmFileBrowser : public QWidget
{
    Q_OBJECT

public:
    frmFileBrowser();
    ~frmFileBrowser() override;

    // The image files the list shows.
    static const QString Pattern;
    static constexpr int HelpTopic = 1900;
    // The width the pane takes when the main window is too narrow for the remembered one.
    static constexpr int DefaultWidth = 2550;
    // The drag limits, in twips: the tree keeps at least this height, the bar stays this far
    // above the main window's bottom edge, the width bar this far from either side.
    static constexpr int MinTreeHeight = 800;
    static constexpr int BottomMargin = 1700;
    static constexpr int MinWidth = 900;
    static constexpr int RightMargin = 1000;

    // Tree node roles: a node's folder as a Windows path without a final backslash ("C:",
    // "C:\Pictures"), its key ("root67" for drive C, empty for folders) and its picture key.
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int PictureRole = Qt::UserRole + 2;

    QLabel *Caption = nullptr;
    QToolButton *CloseBox = nullptr;
    // The client area under the caption; the controls' twips are measured within it.
    QWidget *Client = nullptr;
    QTreeWidget *DirTree = nullptr;
    QLabel *lblDivider = nullptr;
    forms::FileListBox *File1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *CmdGo = nullptr;
    QLabel *lblDividerV = nullptr;

    qint16 ActivationCount = 0;
    bool ExpandingChildren = false;

    // Docking and layout (frmFileBrowser.cpp).
    void ShowFBrowserHelp();
    void PositionForm();
    // The least height, in twips, at which the layout keeps a file list of MinTreeHeight
    // between the folder tree at its least and the path box; the main window keeps room for it.
    int leastHeight() const;
    void Form_Activate();
    void Form_Resize();
    // The split between the tree and the list as it stands is the one the user chose (by the
    // bar, by Revert to Default Size, or remembered from the last run): a pane too low for it
    // has a short tree for a while, and gets the chosen split back when it is tall again. The
    // pane keeps the chosen split in FileBrowserBar when it closes.
    void keepSplit();
    void Form_Click();
    void Form_KeyDown(int &KeyCode, int &Shift);
    // The bar drags take the pointer's position on the screen, in pixels.
    void lblDivider_MouseMove(int button, QPoint cursorPos);
    void lblDivider_MouseUp();
    void lblDividerV_MouseMove(int button, QPoint cursorPos);
    void lblDividerV_MouseUp();
    void OLEDragDrop(const forms::DataObject &data, int effect, int button, int shift, double x,
                     double y);

    // The tree and the list (frmFileBrowserTree.cpp).
    void CmdGo_Click();
    // Shows the folder of `file` (CurrentImageFile by default) and selects the file.
    void SetBrowserFile(const std::optional<QString> &file = std::nullopt);
    void RefreshBrowser();
    void DirTree_NodeClick(QTreeWidgetItem *node);
    void DirTree_Expand(QTreeWidgetItem *node);
    void DirTree_Collapse();
    void DirTree_KeyDown(int keyCode);
    void File1_Click();
    void File1_MouseUp(int button);
    // Reads the sub-folders of `path` into `parent`, sorted without regard to case. False when
    // the pane was unloaded while the read let events run: the caller stops.
    bool DisplayDir(const QString &path, QTreeWidgetItem *parent);
    // The node's folder as a Windows path without a final backslash.
    static QString nodePath(const QTreeWidgetItem *node);
    // A drive label as the tree shows it: each blank-separated word capitalised.
    static QString properCase(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    // False when the pane was unloaded while the fill let events run.
    bool FillDriveTree();
    void Form_QueryUnload();
    void Form_Unload();
    void buildControls();
    void connectEvents();
    void installHooks();
    void placeClient();
    void focusMainWindow();
    void goToNode(QTreeWidgetItem *node);
    void selectNode(QTreeWidgetItem *node);
    void expandNode(QTreeWidgetItem *node);
    QTreeWidgetItem *findChildNamed(QTreeWidgetItem *node, const QString &name) const;
    QTreeWidgetItem *findNode(const QString &path);
    bool contextHelpClick();
    static MainViewFrm *mainWindow();

    // The top of lblDivider that the user chose, in twips; -1 until a split is chosen.
    int m_chosenBar = -1;
    int m_lastDragY = 0;
    int m_lastDragX = 0;
    bool m_selecting = false;
    bool m_loaded = false;
    bool m_fallingBack = false;
    std::vector<platform::HookInstallation> m_hooks;
};
