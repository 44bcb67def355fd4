// The file browser pane's window: its controls, loading and docking into the main window, the
// layout of its controls, the two splitter drags, help, keys, drops and closing. The folder
// tree, the file list and the Go command are frmFileBrowserTree.cpp.

#include "frmFileBrowser.h"

#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "StatusBar.h"
#include "Toolbar.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

namespace {

constexpr int px = forms::TwipsPerPixel;
constexpr int py = forms::TwipsPerPixel;

// The designed client area, in twips.
constexpr int designWidth = 2460;
constexpr int designHeight = 4590;
// The folder tree's height when the pane is too short for it and a file list of the least
// height together.
constexpr int shortTreeHeight = 1000;

int twips(int pixels)
{
    return forms::twipsFromPixels(pixels);
}

QRect geometryOf(const QWidget &widget)
{
    return forms::twipsGeometry(widget);
}

void place(QWidget &widget, double left, double top, double width, double height)
{
    // A step that would give a negative size leaves the control as it was.
    if (width < 0 || height < 0)
        return;
    forms::moveInTwips(widget, left, top, width, height);
}

// The runtime's rounding to a whole number: half to even.
int whole(double value)
{
    return int(std::nearbyint(value));
}

// The pane's caption strip: a tool window's small title bar, drawn by the pane itself because
// a docked child window has none of its own.
int captionHeight()
{
    return forms::windowFrame().caption;
}

int bottomFrame()
{
    return forms::windowFrame().height / 2;
}

// Labels that are the splitter bars: a split pointer while over them.
QLabel *bar(QWidget &parent, const char *name, Qt::CursorShape shape)
{
    auto *label = new QLabel(&parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(shape);
    label->setMouseTracking(false);
    return label;
}

} // namespace

const QString frmFileBrowser::Pattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur");

frmFileBrowser::frmFileBrowser()
{
    setObjectName(QStringLiteral("frmFileBrowser"));
    setWindowTitle(QStringLiteral("File Browser"));
    setAutoFillBackground(true);
    forms::setHelpContextId(*this, HelpTopic);
    buildControls();
    connectEvents();
    // The width it will show at: the main window's layout may make the pane to read its width
    // before it is shown (the start picture is fitted to make room for it).
    const int shownWidth =
        MainModule::FileBrowserWidth > 0 ? MainModule::FileBrowserWidth : DefaultWidth;
    resize(forms::pixelsFromTwips(shownWidth), height());
    placeClient();
    // Docked: a child of the main window's client area, beside the picture; from now on it
    // moves with the main window. It waits hidden until it is shown: the main window showing
    // itself would show it too.
    if (MainViewFrm *main = mainWindow())
        setParent(main->picFrame->parentWidget(), Qt::Widget);
    hide();
}

frmFileBrowser::~frmFileBrowser() = default;

MainViewFrm *frmFileBrowser::mainWindow()
{
    // Also the main window whose load is running: its layout makes the pane to read its width.
    return MainViewFrm::current();
}

void frmFileBrowser::buildControls()
{
    Caption = new QLabel(windowTitle(), this);
    Caption->setObjectName(QStringLiteral("Caption"));
    Caption->setAutoFillBackground(true);
    QPalette title = Caption->palette();
    title.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    title.setColor(QPalette::WindowText, Qt::white);
    Caption->setPalette(title);
    Caption->setIndent(3);
    CloseBox = new QToolButton(this);
    CloseBox->setObjectName(QStringLiteral("CloseBox"));
    CloseBox->setText(QStringLiteral("×"));
    CloseBox->setToolTip(QStringLiteral("Close"));
    CloseBox->setFocusPolicy(Qt::NoFocus);

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));

    DirTree = new QTreeWidget(Client);
    DirTree->setObjectName(QStringLiteral("DirTree"));
    DirTree->setHeaderHidden(true);
    DirTree->setColumnCount(1);
    DirTree->setRootIsDecorated(true);
    DirTree->setUniformRowHeights(true);
    // A deep folder's name is shown whole, with a scroll bar to reach it, as the system's
    // folder trees do, rather than cut short to fit the pane.
    DirTree->header()->setStretchLastSection(false);
    DirTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DirTree->setVisible(false);
    forms::moveInTwips(*DirTree, 60, 60, 2325, 1935);

    lblDivider = bar(*Client, "lblDivider", Qt::SplitVCursor);
    forms::moveInTwips(*lblDivider, 0, 1935, 2415, 180);

    File1 = new forms::FileListBox(Client);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(Pattern);
    File1->setHiddenFiles(true);
    forms::moveInTwips(*File1, 45, 2070, 2355, 2040);

    Text1 = new QLineEdit(Client);
    Text1->setObjectName(QStringLiteral("Text1"));
    forms::moveInTwips(*Text1, 45, 4245, 1800, 285);

    CmdGo = new QPushButton(QStringLiteral("Go!"), Client);
    CmdGo->setObjectName(QStringLiteral("CmdGo"));
    CmdGo->setAutoDefault(false);
    forms::moveInTwips(*CmdGo, 1890, 4245, 480, 300);

    lblDividerV = bar(*Client, "lblDividerV", Qt::SplitHCursor);
    forms::moveInTwips(*lblDividerV, 2340, 0, 180, 4395);
    lblDividerV->raise();

    resize(forms::pixelsFromTwips(designWidth),
           forms::pixelsFromTwips(designHeight + captionHeight() + bottomFrame()));
    placeClient();
}

void frmFileBrowser::connectEvents()
{
    connect(CloseBox, &QToolButton::clicked, this, [this] { forms::unload(*this); });
    connect(DirTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { DirTree_NodeClick(node); });
    connect(DirTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // The program's own selections go to their node themselves; this is the keyboard's.
        if (!m_selecting && node && DirTree->hasFocus())
            DirTree_NodeClick(node);
    });
    connect(DirTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        if (!m_selecting)
            DirTree_Expand(node);
    });
    connect(DirTree, &QTreeWidget::itemCollapsed, this, [this] {
        if (!m_selecting)
            DirTree_Collapse();
    });
    connect(File1, &forms::FileListBox::Click, this, &frmFileBrowser::File1_Click);
    connect(File1, &forms::FileListBox::KeyDown, this,
            [this](int keyCode, int) { DirTree_KeyDown(keyCode); });
    connect(File1, &forms::FileListBox::MouseDown, this, [this] { contextHelpClick(); });
    connect(File1, &forms::FileListBox::Scroll, this, [this] { contextHelpClick(); });
    connect(File1, &forms::FileListBox::MouseUp, this,
            [this](int button) { File1_MouseUp(button); });
    connect(File1, &forms::FileListBox::PathChange, this, [this] { File1->setToolTip({}); });
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString &text) { Text1->setToolTip(text); });
    // Enter in the path box is the pane's default button.
    connect(Text1, &QLineEdit::returnPressed, this, &frmFileBrowser::CmdGo_Click);
    connect(CmdGo, &QPushButton::clicked, this, [this] {
        CmdGo_Click();
        Form_Click();
    });

    for (QObject *watched :
         {static_cast<QObject *>(DirTree), static_cast<QObject *>(DirTree->viewport()),
          static_cast<QObject *>(Text1), static_cast<QObject *>(lblDivider),
          static_cast<QObject *>(lblDividerV)})
        watched->installEventFilter(this);

    for (QWidget *target : {static_cast<QWidget *>(this), static_cast<QWidget *>(lblDivider),
                            static_cast<QWidget *>(lblDividerV), static_cast<QWidget *>(File1),
                            static_cast<QWidget *>(Text1), static_cast<QWidget *>(CmdGo)})
        connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                &frmFileBrowser::OLEDragDrop);
}

void frmFileBrowser::installHooks()
{
    m_hooks.push_back(MainModule::SetBrowserFileHook.install(
        [this](const QString &file) { SetBrowserFile(file); }));
    m_hooks.push_back(MainModule::BrowserGoHook.install([this](const QString &folder) {
        Text1->setText(folder);
        CmdGo_Click();
    }));
    m_hooks.push_back(MainModule::RefreshBrowserHook.install([this] { RefreshBrowser(); }));
    m_hooks.push_back(MainModule::RefreshBrowserFilesHook.install([this] { File1->refresh(); }));
}

void frmFileBrowser::Form_Load()
{
    ActivationCount = 0;
    // The fill lets events run, and a key among them may unload the pane (Escape ends the
    // program, F10 hides the pane): then the load stops where it stands.
    if (!FillDriveTree())
        return;
    PositionForm();
    if (!forms::DoEvents(*this))
        return;

    using MainModule::CurrentImageFile;
    if (CurrentImageFile.isEmpty()) {
        Text1->setText(rt::CurDir());
        CmdGo_Click();
    } else {
        MainModule::FileTitleTemp = ModuleIO::GetFileNamePart(CurrentImageFile).toUpper();
        // The unsaved new image has no folder of its own to show.
        if (CurrentImageFile != ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP")) {
            Text1->setText(
                CurrentImageFile.left(CurrentImageFile.size() - MainModule::FileTitleTemp.size()));
            CmdGo_Click();
        }
    }
    DirTree->setVisible(true);
}

void frmFileBrowser::placeClient()
{
    const int caption = forms::pixelsFromTwips(captionHeight());
    Caption->setGeometry(0, 0, width(), caption);
    CloseBox->setGeometry(width() - caption, 0, caption, caption);
    Client->setGeometry(0, caption, width(),
                        std::max(0, height() - caption - forms::pixelsFromTwips(bottomFrame())));
}

void frmFileBrowser::PositionForm()
{
    MainViewFrm *main = mainWindow();
    if (!main)
        return;
    int w = whole(twips(width()));
    if (geometryOf(*main).width() - 1000 + 5 * px < w)
        w = DefaultWidth;
    const QWidget *client = main->picFrame->parentWidget();
    const int top = whole(main->picFrame->Top());
    // The area between the toolbars and the status bar, measured in the client area itself:
    // the window manager's caption and menu bar heights need not be the classic ones.
    const int height =
        twips(client->height()) - top - forms::twipsGeometry(*main->StatusBar1).height();
    place(*this, 0, top, w, std::max(0, height));
}

void frmFileBrowser::Form_Activate()
{
    if (ActivationCount >= 2)
        return;
    ++ActivationCount;
    const int barTop = MainModule::FileBrowserBar;
    const QRect tree = geometryOf(*DirTree);
    const QRect divider = geometryOf(*lblDivider);
    place(*lblDivider, divider.x(), barTop, divider.width(), divider.height());
    place(*DirTree, tree.x(), tree.y(), tree.width(), barTop - tree.y());
    const QRect list = geometryOf(*File1);
    place(*File1, list.x(), barTop + 5 * px, list.width(), list.height());
    keepSplit();
    place(*this, geometryOf(*this).x(), geometryOf(*this).y(), MainModule::FileBrowserWidth,
          geometryOf(*this).height());
    if (MainViewFrm *main = mainWindow())
        main->Form_Resize();
    Form_Resize();
}

void frmFileBrowser::Form_Resize()
{
    placeClient();
    const int paneWidth = twips(width());
    const int paneHeight = twips(height());
    QRect tree = geometryOf(*DirTree);
    place(*DirTree, tree.x(), tree.y(), paneWidth - 16 * px, tree.height());
    tree = geometryOf(*DirTree);
    QRect go = geometryOf(*CmdGo);
    QRect path = geometryOf(*Text1);
    place(*Text1, path.x(), path.y(), tree.width() - go.width() - 4 * px, path.height());
    path = geometryOf(*Text1);
    place(*CmdGo, path.x() + path.width() + 5 * px, go.y(), go.width(), go.height());
    QRect list = geometryOf(*File1);
    place(*File1, list.x(), list.y(), tree.width() + 2 * px, list.height());
    const QRect divider = geometryOf(*lblDivider);
    place(*lblDivider, divider.x(), divider.y(), paneWidth, divider.height());
    const QRect side = geometryOf(*lblDividerV);
    place(*lblDividerV, paneWidth - side.width(), 0, side.width(), paneHeight);

    go = geometryOf(*CmdGo);
    const double goTop =
        paneHeight - go.height() - 5 * py - captionHeight() - forms::windowFrame().height / 2.0;
    place(*CmdGo, go.x(), goTop, go.width(), go.height());
    go = geometryOf(*CmdGo);
    path = geometryOf(*Text1);
    place(*Text1, path.x(), go.y(), path.width(), path.height());
    path = geometryOf(*Text1);

    list = geometryOf(*File1);
    // The split the user chose comes back once the pane is tall enough for it again.
    const int chosenListTop = m_chosenBar + 5 * px;
    if (m_chosenBar >= 0 && geometryOf(*lblDivider).y() != m_chosenBar &&
        path.y() - chosenListTop - 4 * px >= MinTreeHeight) {
        place(*DirTree, tree.x(), tree.y(), tree.width(), m_chosenBar - tree.y());
        place(*lblDivider, divider.x(), m_chosenBar, paneWidth, divider.height());
        place(*File1, list.x(), chosenListTop, tree.width() + 2 * px, list.height());
        list = geometryOf(*File1);
    }
    if (path.y() - list.y() - 4 * px < MinTreeHeight) {
        place(*DirTree, tree.x(), tree.y(), tree.width(), shortTreeHeight);
        place(*lblDivider, divider.x(), tree.y() + shortTreeHeight, paneWidth, divider.height());
        place(*File1, list.x(), tree.y() + shortTreeHeight + 5 * px, tree.width() + 2 * px,
              list.height());
        list = geometryOf(*File1);
    }
    place(*File1, list.x(), list.y(), list.width(), path.y() - list.y() - 4 * px);
    // A shorter tree keeps the open folder in sight rather than the rows above it.
    if (QTreeWidgetItem *open = DirTree->currentItem())
        DirTree->scrollToItem(open);
}

void frmFileBrowser::keepSplit()
{
    m_chosenBar = geometryOf(*lblDivider).y();
}

int frmFileBrowser::leastHeight() const
{
    // Form_Resize's steps read backwards: the caption strip, the tree at its short height, the
    // gap above the list, the list, the gap below it, the path box with the Go button, and
    // the margin and frame below them.
    const int treeTop = geometryOf(*DirTree).y();
    return captionHeight() + treeTop + shortTreeHeight + 5 * px + MinTreeHeight + 4 * px +
           geometryOf(*CmdGo).height() + 5 * py + bottomFrame();
}

void frmFileBrowser::lblDivider_MouseMove(int button, QPoint cursorPos)
{
    if (button != forms::vbLeftButton)
        return;
    MainViewFrm *main = mainWindow();
    // The pointer's height within the pane's client area becomes the tree's height.
    const int yRel = twips(Client->mapFromGlobal(cursorPos).y());
    const auto keepList = [this] {
        const QRect list = geometryOf(*File1);
        place(*File1, list.x(), list.y(), list.width(), geometryOf(*Text1).y() - list.y() - 4 * px);
    };
    if (yRel < MinTreeHeight) {
        keepList();
        return;
    }
    if (main) {
        const QRect outer = geometryOf(*main);
        if (outer.y() + outer.height() - cursorPos.y() * py < BottomMargin) {
            keepList();
            return;
        }
    }
    if (cursorPos.y() != m_lastDragY) {
        const QRect tree = geometryOf(*DirTree);
        place(*DirTree, tree.x(), tree.y(), tree.width(), yRel);
        const int treeBottom = tree.y() + yRel;
        const QRect list = geometryOf(*File1);
        const int listTop = treeBottom + 5 * px;
        place(*File1, list.x(), listTop, tree.width() + 2 * px,
              geometryOf(*Text1).y() - listTop - 4 * px);
        const QRect divider = geometryOf(*lblDivider);
        place(*lblDivider, divider.x(), treeBottom, divider.width(), divider.height());
        keepSplit();
    }
    m_lastDragY = cursorPos.y();
}

void frmFileBrowser::lblDivider_MouseUp()
{
    Form_Resize();
    Form_Click();
    if (forms::DoEvents(*this) && forms::mousePointer() == forms::vbArrowQuestion)
        ShowFBrowserHelp();
}

void frmFileBrowser::lblDividerV_MouseMove(int button, QPoint cursorPos)
{
    if (button != forms::vbLeftButton)
        return;
    MainViewFrm *main = mainWindow();
    if (!main)
        return;
    // Measured from the left edge of the main window's client area, where the pane stands.
    const QWidget *client = main->picFrame->parentWidget();
    const int clientWidth = twips(client->width());
    int x = client->mapFromGlobal(cursorPos).x();
    if (twips(x) < MinWidth)
        x = MinWidth / px;
    if (clientWidth - RightMargin < twips(x))
        x = (clientWidth - RightMargin) / px;
    if (x != m_lastDragX)
        place(*this, 0, main->picFrame->Top(), twips(x), twips(height()));
    m_lastDragX = x;
}

void frmFileBrowser::lblDividerV_MouseUp()
{
    if (MainViewFrm *main = mainWindow())
        main->Form_Resize();
    if (forms::DoEvents(*this) && forms::mousePointer() == forms::vbArrowQuestion)
        ShowFBrowserHelp();
}

void frmFileBrowser::ShowFBrowserHelp()
{
    // The main window's own help routine: the topic, the help button let up, the mode ended.
    if (MainViewFrm *main = mainWindow()) {
        main->ShowContextHelp(HelpTopic);
        return;
    }
    ModuleHelp::ShowHelpTopic(HelpTopic);
    forms::setMousePointer(forms::vbDefault);
}

bool frmFileBrowser::contextHelpClick()
{
    if (forms::mousePointer() != forms::vbArrowQuestion)
        return false;
    ShowFBrowserHelp();
    return true;
}

void frmFileBrowser::focusMainWindow()
{
    if (MainViewFrm *main = mainWindow())
        main->PictureTemp->setFocus();
}

void frmFileBrowser::Form_Click()
{
    contextHelpClick();
    focusMainWindow();
}

void frmFileBrowser::Form_KeyDown(int &KeyCode, int &Shift)
{
    if (MainViewFrm *main = mainWindow())
        main->Form_KeyDown(KeyCode, Shift);
}

void frmFileBrowser::OLEDragDrop(const forms::DataObject &data, int effect, int button, int shift,
                                 double x, double y)
{
    if (MainViewFrm *main = mainWindow())
        main->MainImage_OLEDragDrop(data, effect, button, shift, x, y);
}

void frmFileBrowser::Form_QueryUnload()
{
    if (MainModule::MainUnloading || forms::unloadingAll())
        return;
    if (MainViewFrm *main = mainWindow()) {
        main->Toolbar2->button(QStringLiteral("tBrowser"))
            .setToolTipText(QStringLiteral("Show File Browser  (F10)"));
        main->mnuFileBrowser->setCaption(QStringLiteral("Show File &Browser          F10"));
        main->mnuRefreshFBrowser->setEnabled(false);
        main->mnuResizeFBrowser->setEnabled(false);
    }
    MainModule::ShowFileBrowser = false;
}

void frmFileBrowser::Form_Unload()
{
    // A pane made for its width and never shown has only its design sizes, not the user's.
    // A tree made short by a low window is not the user's split: the chosen one is kept.
    if (!isHidden()) {
        MainModule::FileBrowserWidth = whole(twips(width()));
        MainModule::FileBrowserBar =
            m_chosenBar >= 0 ? m_chosenBar : whole(geometryOf(*lblDivider).y());
    }
    if (MainModule::MainUnloading || forms::unloadingAll())
        return;
    if (MainViewFrm *main = mainWindow())
        main->Form_Resize();
}

void frmFileBrowser::closeEvent(QCloseEvent *event)
{
    // The pane never refuses to close.
    Form_QueryUnload();
    Form_Unload();
    m_hooks.clear();
    event->accept();
}

void frmFileBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmFileBrowser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loading reads folders and lets window events run, so it waits for the first show: by
    // then the pane is registered as loaded, and a timer of the main window that shows the
    // pane meanwhile finds this one instead of loading a second.
    if (!m_loaded) {
        m_loaded = true;
        // The main window steers the pane from its load on: before it the pane has no tree to
        // show a folder in, and its load goes to the current image's folder itself.
        installHooks();
        Form_Load();
        if (!forms::stands(*this))
            return;
    }
    Form_Activate();
}

void frmFileBrowser::keyPressEvent(QKeyEvent *event)
{
    // A key that one of the controls left (Escape in the path box, Enter in the tree) ends
    // here: only the pane's own keys reach the main window's table.
    if (hasFocus()) {
        int keyCode = forms::virtualKey(*event);
        int shift = forms::shiftState(event->modifiers());
        Form_KeyDown(keyCode, shift);
    }
    event->accept();
}

void frmFileBrowser::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    Form_Click();
}

bool frmFileBrowser::eventFilter(QObject *watched, QEvent *event)
{
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (watched == lblDivider || watched == lblDividerV) {
        const bool divider = watched == lblDivider;
        if (event->type() == QEvent::MouseMove && mouse) {
            const int button = forms::mouseButtons(mouse->buttons());
            const QPoint global = mouse->globalPosition().toPoint();
            divider ? lblDivider_MouseMove(button, global) : lblDividerV_MouseMove(button, global);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            divider ? lblDivider_MouseUp() : lblDividerV_MouseUp();
        }
        return false;
    }
    if (watched == DirTree->viewport()) {
        if (event->type() == QEvent::MouseButtonPress && contextHelpClick())
            return true;
        if (event->type() == QEvent::MouseButtonRelease && mouse &&
            mouse->button() == Qt::RightButton) {
            File1_MouseUp(forms::vbRightButton);
            return true;
        }
        return false;
    }
    if (watched == DirTree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (forms::virtualKey(*key) == forms::VK_F10) {
            DirTree_KeyDown(forms::VK_F10);
            return true;
        }
        return false;
    }
    if (watched == Text1) {
        if (event->type() == QEvent::MouseButtonPress && contextHelpClick())
            return true;
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(Text1, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return false;
}
