// The Open Image dialog's controls, its load, layout and unload, its tabs, and opening the
// chosen file. The lists of the two list tabs are OpenFrmLists.cpp, the preview and the
// Browse tab's file list OpenFrmPreview.cpp.

#include "OpenFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "Modal.h"
#include "ModuleIO.h"
#include "ModuleIOFileInfo.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "TabControl.h"
#include "Timer.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSizeGrip>

#include <algorithm>

namespace {

// The designed inner size, in twips.
constexpr int innerWidth = 9375;
constexpr int innerHeight = 6525;
// The button panel and what the tabs leave beside it.
constexpr int panelWidth = 2775;
constexpr int panelHeight = 4605;
constexpr int panelMargin = 120;
constexpr int statusHeight = 255;
constexpr int tabsMargin = 240;

// The same number is used for two kinds of resource: Form_Load takes the window icon from it, and
// buildButtonPanel loads it as the cursor shown over the preview picture.
constexpr int programIcon = 101;
constexpr int openIcon = 105;
constexpr int previousBitmap = 110;
constexpr int nextBitmap = 111;
constexpr int previewBitmap = 112;
constexpr int detailsBitmap = 115;

const QString Title = QStringLiteral("Pictavo");

QLabel *nameLabel(QWidget &parent, const char *name, int top)
{
    QLabel *label = forms::label(parent, name, QString(), {240, top, 5600, 255});
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setToolTip(QStringLiteral("This shows the filename of the currently selected image."));
    return label;
}

// A button that shows a resource picture, else the theme's picture of the same role, else a
// short caption, so that it is never blank.
QPushButton *pictureButton(QWidget &parent, const char *name, const QRect &twips, int bitmap,
                           const char *themeName, const QString &caption, const QString &toolTip)
{
    QPushButton *button = forms::button(parent, name, QString(), twips, toolTip);
    // The caption is the last resort: it is set only when neither the resource nor the desktop
    // theme yields an icon. The caller keeps it to a few letters, for the button is only 585 twips
    // wide.
    QIcon icon(rt::LoadResPicture(bitmap, rt::vbResBitmap));
    if (icon.isNull())
        icon = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (icon.isNull())
        button->setText(caption);
    else
        button->setIcon(icon);
    return button;
}

} // namespace

const QString OpenFrm::Pattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur");

OpenFrm::OpenFrm()
{
    setObjectName(QStringLiteral("OpenFrm"));
    forms::setHelpContextId(*this, HelpContextID);
    // CustomizeWindowHint switches off the default title bar buttons, so only the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Open Image"));
    // The dialog's built-in grip stays off because ImgResize, a grip of its own, is placed on the
    // status line by Form_Resize.
    setSizeGripEnabled(false);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(back);
    setAutoFillBackground(true);
    resize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));

    // Made before the other children so that it lies at the bottom of the stacking order; it
    // covers everything above the status line, and a later place in this order would put it over
    // the tabs and buttons.
    lblBack =
        forms::label(*this, "lblBack", QString(), {0, 0, innerWidth, innerHeight - statusHeight});
    lblBack->setFrameStyle(QFrame::Box | QFrame::Plain);

    SSTab1 = new forms::TabControl(this, 3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(BrowseTab, QStringLiteral("&Browse"));
    SSTab1->setTabCaption(FavoriteTab, QStringLiteral("F&avorite Files"));
    SSTab1->setTabCaption(RecentTab, QStringLiteral("R&ecent Files"));
    forms::moveInTwips(*SSTab1, tabsMargin, tabsMargin, 6080, 5390);

    // The browse tab's builder creates m_folderKit and the controls it shares, which
    // connectEvents, Form_Resize and Form_Load use without a null check of their own on Drive1,
    // Dir1, File1 or ImageCombo1.
    buildBrowseTab();
    buildListTabs();
    buildButtonPanel();

    CheckAddFavorite = forms::checkBox(
        *this, "CheckAddFavorite", QStringLiteral("Add opened file to your Fa&vorite Files List."),
        {tabsMargin, 5870, 5500, 255});
    lblStatus = forms::label(*this, "lblStatus", QString(),
                             {0, innerHeight - statusHeight, innerWidth, statusHeight});
    lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ImgResize = new QSizeGrip(this);
    ImgResize->setObjectName(QStringLiteral("ImgResize"));

    TimerPreview = new forms::Timer(this);
    TimerPreview->setObjectName(QStringLiteral("TimerPreview"));
    // Starts switched off, so that no tick asks for a preview until something switches the timer
    // on.
    TimerPreview->setEnabled(false);

    connectEvents();
    // Has to come last: the load ends in SSTab1_Click and Form_Resize, which reach controls from
    // all three builders as well as the check box, the status line and the grip.
    Form_Load();
}

OpenFrm::~OpenFrm()
{
    // A preview still being made gives its file back at once; nobody takes its picture.
    m_previewStop.raise();
}

void OpenFrm::buildBrowseTab()
{
    QWidget &browse = *SSTab1->page(BrowseTab);
    Label2 =
        FolderDialogKit::heading(browse, "Label2", QStringLiteral("Select Drive:"), 240, 600, 5600);
    FolderDialogKit::Setup setup;
    // The drive list and the favourite-folder button share one row: 240 + 4985 = 5225 is where the
    // button starts, and 5225 + 615 = 5840 is also the right edge of the 5600 wide folder list
    // below.
    setup.Drive1 = QRect(240, 900, 4985, 315);
    setup.CmdFF = QRect(5225, 870, 615, 375);
    setup.Dir1 = QRect(240, 1590, 5600, 1455);
    setup.File1 = QRect(225, 3420, 5630, 1745);
    setup.pattern = Pattern;
    m_folderKit = new FolderDialogKit(*this, browse, setup, &MainModule::folderPlaces);
    // Nothing in this class's builders assigns CmdFF, Drive1, Dir1, File1 or ImageCombo1; this
    // call hands the kit's controls to the dialog's members. It must therefore come before the
    // icon test on CmdFF just below.
    m_folderKit->shareControls(*this);
    // The favourite-folder button carries a picture where the program has one; never blank.
    if (CmdFF->icon().isNull())
        CmdFF->setIcon(QIcon::fromTheme(QStringLiteral("user-bookmarks")));
    // Asked a second time because the theme may lack the icon as well; only then does the button
    // get text.
    if (CmdFF->icon().isNull())
        CmdFF->setText(QStringLiteral("Fav"));
    Label3 = FolderDialogKit::heading(browse, "Label3", QStringLiteral("Select Directory:"), 240,
                                      1320, 5600);
    Label4 =
        FolderDialogKit::heading(browse, "Label4", QStringLiteral("Select File:"), 240, 3150, 5600);
}

void OpenFrm::buildListTabs()
{
    // Both list tabs use the same area, so they look alike. The list ends at 900 + 3900 = 4800,
    // which leaves 100 twips before the name label at 4900.
    const QRect listArea(240, 900, 5600, 3900);
    QWidget &favourites = *SSTab1->page(FavoriteTab);
    Label5 = FolderDialogKit::heading(favourites, "Label5", QStringLiteral("Select Favorite File:"),
                                      240, 600, 5600);
    ListFavorite = forms::listBox(favourites, "ListFavorite", listArea);
    lblFavorite = nameLabel(favourites, "lblFavorite", 4900);

    QWidget &recent = *SSTab1->page(RecentTab);
    Label6 = FolderDialogKit::heading(recent, "Label6", QStringLiteral("Select Recent File:"), 240,
                                      600, 5600);
    ListRecent = forms::listBox(recent, "ListRecent", listArea);
    lblRecent = nameLabel(recent, "lblRecent", 4900);
}

void OpenFrm::buildButtonPanel()
{
    PicHoldButtons = new QFrame(this);
    PicHoldButtons->setObjectName(QStringLiteral("PicHoldButtons"));
    // Anchored to the bottom right corner: left 9375 - 120 - 2775 = 6480 and top 6525 - 255 - 120
    // - 4605 = 1545. The tabs end at 240 + 6080 = 6320, so 160 twips stay free between the two.
    // Form_Resize keeps the same margins when the window grows.
    forms::moveInTwips(*PicHoldButtons, innerWidth - panelMargin - panelWidth,
                       innerHeight - statusHeight - panelMargin - panelHeight, panelWidth,
                       panelHeight);
    QWidget &panel = *PicHoldButtons;

    Image1 = forms::label(panel, "Image1", QString(), {1147, 120, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(openIcon, rt::vbResIcon));
    Image1->setToolTip(QStringLiteral("Select file to open."));

    CmdOpen = forms::button(panel, "CmdOpen", QStringLiteral("&Open"), {150, 720, 2475, 435},
                            QStringLiteral("Click here to open the selected file."));
    // As the default button it is also pressed by Enter, so the keyboard takes the same path as a
    // click.
    CmdOpen->setDefault(true);
    QFont bold = CmdOpen->font();
    bold.setBold(true);
    CmdOpen->setFont(bold);
    CmdCancel = forms::button(panel, "CmdCancel", QStringLiteral("&Cancel"), {150, 1230, 2475, 435},
                              QStringLiteral("Don't open file."));

    picHoldPreview = new QFrame(&panel);
    picHoldPreview->setObjectName(QStringLiteral("picHoldPreview"));
    picHoldPreview->setFrameStyle(QFrame::Box | QFrame::Plain);
    picHoldPreview->setAutoFillBackground(true);
    forms::moveInTwips(*picHoldPreview, 150, 1800, 2475, 1875);
    picPreview = new forms::ImageControl(picHoldPreview);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    // Stays hidden until there is a picture to show; the empty frame around it remains visible.
    picPreview->hide();
    const QPixmap pointer = rt::LoadResPicture(programIcon, rt::vbResCursor);
    picPreview->setCursor(pointer.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(pointer));

    // Centred on the preview box: the box spans 1800 to 3675 and the label 2610 to 2865, both with
    // their middle at 2737.5. It is created after the box, so it is drawn on top of it.
    lblMsg = forms::label(panel, "lblMsg", QStringLiteral("Generating thumbnail..."),
                          {150, 2610, 2475, 255});
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->hide();

    // The four buttons stand 630 twips apart, 585 wide with gaps of 45. The last one ends at 2040
    // + 585 = 2625, level with the right edge of the preview box and of the Open button.
    CmdPrevious =
        pictureButton(panel, "CmdPrevious", {150, 3750, 585, 375}, previousBitmap, "go-previous",
                      QStringLiteral("<"), QStringLiteral("Show preview of previous image."));
    CmdPreview =
        pictureButton(panel, "CmdPreview", {780, 3750, 585, 375}, previewBitmap, "zoom-fit-best",
                      QStringLiteral("View"), QStringLiteral("Show preview of selected image."));
    CmdNext = pictureButton(panel, "CmdNext", {1410, 3750, 585, 375}, nextBitmap, "go-next",
                            QStringLiteral(">"), QStringLiteral("Show preview of next image."));
    CmdDetails = pictureButton(panel, "CmdDetails", {2040, 3750, 585, 375}, detailsBitmap,
                               "document-properties", QStringLiteral("Info"),
                               QStringLiteral("Show details on selected image file."));
    CmdPrevious->hide();
    CmdNext->hide();

    ChkPreview = forms::checkBox(panel, "ChkPreview", QStringLiteral("Always &show preview."),
                                 {150, 4230, 2475, 255});
}

void OpenFrm::connectEvents()
{
    connect(CmdOpen, &QPushButton::clicked, this, &OpenFrm::CmdOpen_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &OpenFrm::CmdCancel_Click);
    connect(CmdDetails, &QPushButton::clicked, this, &OpenFrm::CmdDetails_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &OpenFrm::CmdPreview_Click);
    connect(CmdNext, &QPushButton::clicked, this, &OpenFrm::CmdNext_Click);
    connect(CmdPrevious, &QPushButton::clicked, this, &OpenFrm::CmdPrevious_Click);
    // Ticking the box from code raises its handler too, as the drop relies on.
    connect(ChkPreview, &QCheckBox::toggled, this, &OpenFrm::ChkPreview_Click);
    connect(SSTab1, &forms::TabControl::Click, this, &OpenFrm::SSTab1_Click);
    connect(ImageCombo1, &forms::ImageCombo::GotFocus, this, &OpenFrm::ImageCombo1_GotFocus);
    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &OpenFrm::Dir1_Change);
    connect(TimerPreview, &forms::Timer::Tick, this, &OpenFrm::TimerPreview_Timer);

    // A double click in any of the three lists runs the Open command itself, so the busy check,
    // the messages and the favourite handling there apply to it too.
    connect(File1, &forms::FileListBox::DblClick, this, &OpenFrm::CmdOpen_Click);
    connect(File1, &forms::FileListBox::MouseDown, this, &OpenFrm::File1_MouseDown);
    connect(File1, &forms::FileListBox::PathChange, this, &OpenFrm::File1_PathChange);
    // The signal also carries a second number that the handler has no use for, so a lambda passes
    // on the key code alone.
    connect(File1, &forms::FileListBox::KeyUp, this,
            [this](int keyCode, int) { File1_KeyUp(keyCode); });
    for (forms::ListBox *list : {ListFavorite, ListRecent})
        connect(list, &forms::ListBox::DblClick, this, &OpenFrm::CmdOpen_Click);
    connect(ListFavorite, &forms::ListBox::MouseDown, this, &OpenFrm::ListFavorite_MouseDown);
    connect(ListRecent, &forms::ListBox::MouseDown, this, &OpenFrm::ListRecent_MouseDown);
    connect(ListFavorite, &forms::ListBox::KeyUp, this,
            [this](int keyCode, int) { ListFavorite_KeyUp(keyCode); });
    connect(ListRecent, &forms::ListBox::KeyUp, this,
            [this](int keyCode, int) { ListRecent_KeyUp(keyCode); });

    connect(picPreview, &forms::ImageControl::MouseUp, this, &OpenFrm::picPreview_MouseUp);
    // The element type is written out because the five pointers have different classes and a plain
    // braced list could not be deduced. All of them lead to one handler, so a drop acts alike
    // wherever it lands.
    for (QWidget *target :
         std::initializer_list<QWidget *>{picPreview, picHoldPreview, ImageCombo1, Dir1, File1})
        connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                &OpenFrm::picPreview_OLEDragDrop);
}

void OpenFrm::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(programIcon));
    // Taken while size() is still the designed size from the constructor. After the call below, a
    // remembered larger size could become the minimum and the user could not shrink the dialog
    // again.
    setMinimumSize(size());
    forms::rememberSize(
        *this, [] { return QSize(int(MainModule::OpenDlgX), int(MainModule::OpenDlgY)); },
        [](QSize twips) {
            MainModule::OpenDlgX = twips.width();
            MainModule::OpenDlgY = twips.height();
        });
    ActivatedOnce = false;
    RestoreFolderOnClose = true;
    SSTab1->setTab(BrowseTab);
    // The setting is forced into 1 to 5000: a stored 0 becomes 1 and 9000 becomes 5000, so a bad
    // value can neither give a zero or negative interval nor put the preview off for very long.
    TimerPreview->setInterval(std::clamp<int>(MainModule::OpenPreviewTimer, 1, 5000));

    // The unsaved new or pasted image lies in the temporary folder, which is no place to
    // browse; the lists then start in the current folder, as they do with no image open.
    const QString current = MainModule::CurrentImageFile;
    // Both sides are compared in upper case, since Windows file names do not differ by case:
    // Cat.JPG in the settings still finds cat.jpg in the list.
    const QString currentName = ModuleIO::GetFileNamePart(current).toUpper();
    if (!current.isEmpty() &&
        current != ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP") &&
        !Drive1->setDrive(current.left(2)).failed())
        Dir1->setPath(current.left(current.size() - ModuleIO::GetFileNamePart(current).size()));
    // The search below needs the list as it stands now. It selects the open image's name if the
    // folder has it, else the first file; with an empty folder, found stays -1 and the selection
    // is left alone.
    File1->refresh();
    int found = -1;
    for (int i = 0; i < File1->listCount() && found < 0; ++i) {
        if (File1->list(i).toUpper() == currentName)
            found = i;
    }
    if (found < 0 && File1->listCount() > 0)
        found = 0;
    if (found >= 0)
        File1->setListIndex(found);

    // Empty entries are skipped, so a row number in ListFavorite need not equal the index of the
    // same file in MainModule::FavoriteFiles.
    QStringList favourites;
    for (const QString &entry : MainModule::FavoriteFiles) {
        if (!entry.isEmpty())
            favourites << entry;
    }
    ListFavorite->setItems(favourites);
    // The open image is preselected here and in the recent list when it is listed. If no row is
    // selected, SSTab1_Click picks the first one once the tab is chosen.
    ListFavorite->setListIndex(ListFavorite->find(current));
    fillRecentList();
    ListRecent->setListIndex(ListRecent->find(current));

    m_folderKit->fillFolderCombo();
    // Called directly so that the first layout, the focus and the handling of the selected file
    // take place even if setting the tab raised no event. The argument is ignored; the handler
    // asks SSTab1 for the current tab.
    SSTab1_Click(BrowseTab);

    // The size is kept from one opening to the next, the place is not: the dialog comes up
    // over the main window.
    if (const MainViewFrm *owner = MainViewFrm::current(); owner && owner->isVisible())
        forms::centreOver(*this, *owner);
}

void OpenFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void OpenFrm::Form_Activate()
{
    // A show event comes every time the dialog appears, also when it returns after stepping aside
    // for an open. Without this check each return would tick the preview box again and start
    // another preview.
    if (ActivatedOnce)
        return;
    // Set before DoEvents below, so that a show event handled inside that call finds the work
    // already claimed.
    ActivatedOnce = true;
    picHoldPreview->setToolTip(
        QStringLiteral("Click the Preview button to view the currently selected image here."));
    forms::DoEvents();
    if (!MainModule::OpenShowPreview) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The box is ticked with its handler held back, for the caller's hourglass may or may not
    // still show (the preview would refuse it): the one preview is the explicit call after it.
    // A second one would bring a picture's error box back as soon as it was closed.
    {
        const QSignalBlocker quiet(ChkPreview);
        ChkPreview->setChecked(true);
    }
    forms::setMousePointer(forms::vbDefault);
    ChkPreview_Click();
}

void OpenFrm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void OpenFrm::Form_Resize()
{
    // A resize can arrive while the constructor is still building, before these two exist.
    if (!lblStatus || !m_folderKit)
        return;
    const int w = width();
    const int h = height();
    const int status = lblStatus->height();
    lblStatus->setGeometry(0, h - status, w, status);
    ImgResize->setGeometry(w - ImgResize->sizeHint().width(), h - status,
                           ImgResize->sizeHint().width(), status);
    lblBack->setGeometry(0, 0, w, h - status);
    const int margin = forms::pixelsFromTwips(panelMargin);
    // The panel only moves and keeps its size; the extra room of a larger window goes to the tabs.
    PicHoldButtons->move(w - margin - PicHoldButtons->width(),
                         h - status - margin - PicHoldButtons->height());
    // At the designed size this gives 6270 - 400 = 5870 twips, the top the constructor uses.
    CheckAddFavorite->move(CheckAddFavorite->x(), lblBack->height() - forms::pixelsFromTwips(400));
    const int gap = forms::pixelsFromTwips(tabsMargin);
    // At the designed size this gives the constructor's figures: width 9375 - 2775 - 520 = 6080
    // and height 5870 - 2 * 240 = 5390. The height depends on the check box, which must therefore
    // be moved first. The lower bound of 1 keeps the size positive.
    SSTab1->setGeometry(gap, gap,
                        std::max(1, w - PicHoldButtons->width() - forms::pixelsFromTwips(520)),
                        std::max(1, CheckAddFavorite->y() - 2 * gap));

    // Only the active tab is laid out; the others follow when they are chosen.
    const int pageWidth = SSTab1->width();
    const int pageHeight = SSTab1->height();
    switch (SSTab1->tab()) {
    case BrowseTab:
        m_folderKit->stretchFolderPage({Label2, Label3, Label4}, pageWidth, pageHeight);
        break;
    case FavoriteTab:
        FolderDialogKit::stretchListPage(*Label5, *lblFavorite, *ListFavorite, pageWidth,
                                         pageHeight);
        break;
    case RecentTab:
        FolderDialogKit::stretchListPage(*Label6, *lblRecent, *ListRecent, pageWidth, pageHeight);
        break;
    default:
        break;
    }
}

void OpenFrm::SSTab1_Click(int)
{
    // A tab that was hidden during a resize still has its old layout, so the newly chosen one is
    // laid out before anything on it is selected.
    Form_Resize();
    const auto clearStatus = [this] {
        lblStatus->clear();
        lblStatus->setToolTip(QString());
    };
    if (SSTab1->tab() == BrowseTab) {
        // With no files there is nothing to select or describe, so the text and tooltip left by
        // the previous tab are cleared and the focus stays where it is.
        if (File1->listCount() == 0) {
            clearStatus();
            return;
        }
        if (File1->listIndex() < 0)
            File1->setListIndex(0);
        File1->setFocus();
        // The mouse handler is run as if the user had clicked the selected row, so that switching
        // tabs has the same effects as choosing the file by hand.
        File1_MouseDown();
        return;
    }
    forms::ListBox *list = SSTab1->tab() == FavoriteTab ? ListFavorite : ListRecent;
    if (list->listCount() == 0) {
        clearStatus();
        return;
    }
    if (list->listIndex() < 0)
        list->setListIndex(0);
    list->setFocus();
    activeListMouseDown();
}

void OpenFrm::ImageCombo1_Click()
{
    m_folderKit->ImageCombo1_Click();
}

void OpenFrm::ImageCombo1_GotFocus()
{
    // On the two list tabs the focus is passed straight on to the visible list; on the Browse tab
    // the combo keeps it.
    if (SSTab1->tab() == FavoriteTab)
        ListFavorite->setFocus();
    else if (SSTab1->tab() == RecentTab)
        ListRecent->setFocus();
}

void OpenFrm::CmdFF_Click()
{
    m_folderKit->CmdFF_Click();
}

int OpenFrm::activeListCount() const
{
    switch (SSTab1->tab()) {
    case FavoriteTab:
        return ListFavorite->listCount();
    case RecentTab:
        return ListRecent->listCount();
    default:
        return File1->listCount();
    }
}

int OpenFrm::activeListIndex() const
{
    switch (SSTab1->tab()) {
    case FavoriteTab:
        return ListFavorite->listIndex();
    case RecentTab:
        return ListRecent->listIndex();
    default:
        return File1->listIndex();
    }
}

void OpenFrm::setActiveListIndex(int index)
{
    switch (SSTab1->tab()) {
    case FavoriteTab:
        ListFavorite->setListIndex(index);
        break;
    case RecentTab:
        ListRecent->setListIndex(index);
        break;
    default:
        File1->setListIndex(index);
        break;
    }
}

void OpenFrm::activeListMouseDown()
{
    switch (SSTab1->tab()) {
    case FavoriteTab:
        ListFavorite_MouseDown();
        break;
    case RecentTab:
        ListRecent_MouseDown();
        break;
    default:
        File1_MouseDown();
        break;
    }
}

QString OpenFrm::chosenFile(const QString &unable)
{
    QString empty;
    QString select;
    switch (SSTab1->tab()) {
    case FavoriteTab:
        empty = QStringLiteral("There are no favorite files.");
        select = QStringLiteral("Select a favorite file from the list and then try again.");
        break;
    case RecentTab:
        empty = QStringLiteral("There are no recent files.");
        select = QStringLiteral("Select a recent file from the list and then try again.");
        break;
    default:
        empty = QStringLiteral("There are no images in the selected directory.");
        select = QStringLiteral("Select an image in the file list and then try again.");
        break;
    }
    const int index = activeListIndex();
    // An empty list and a missing selection get different messages, each followed by the caller's
    // line. With no recent files, Open shows "There are no recent files." and, after a blank line,
    // "Unable to open file...". The empty string returned tells the caller that the user has
    // already been informed.
    if (activeListCount() == 0 || index < 0) {
        forms::MsgBox((activeListCount() == 0 ? empty : select) + MainModule::CrLf2 + unable,
                      forms::vbInformation, Title);
        return {};
    }
    return activeEntry(index);
}

QString OpenFrm::activeEntry(int index) const
{
    switch (SSTab1->tab()) {
    case FavoriteTab:
        return ListFavorite->list(index);
    case RecentTab:
        return ListRecent->list(index);
    default:
        // The file list holds bare names, while the other two lists hold whole paths. No separator
        // is added here, so folder() has to end in one.
        return m_folderKit->folder() + File1->list(index);
    }
}

void OpenFrm::CmdOpen_Click()
{
    // The button, Enter and double clicks all lead here, and the DoEvents calls below let waiting
    // ones run, so a second request during an open is turned away.
    if (forms::isBusy())
        return;
    // The dialog goes with the open: a preview still being made would only come up under it.
    dropPreview();
    // Every way out from here on has to set the pointer back to the default, the early returns
    // included.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString path = chosenFile(QStringLiteral("Unable to open file..."));
    MainViewFrm *window = MainViewFrm::current();
    if (path.isEmpty() || !window) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // From here on each way out must show the frame again, or the main window would be left
    // without its picture.
    window->picFrame->setVisible(false);
    // The dialog steps aside so that the picture is seen arriving; it comes back only when
    // the user would rather choose another file than read the open one again.
    forms::StepAside aside(*this);
    forms::DoEvents();
    // Case is ignored so that the same Windows path typed or stored with other capitals still
    // counts as the open image.
    if (path.compare(MainModule::CurrentImageFile, Qt::CaseInsensitive) == 0) {
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("This image is already open.") + MainModule::CrLf2 +
                              QStringLiteral("Read selected file again?"),
                          forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult != forms::vbYes) {
            // The user said no: the dialog returns with RestoreFolderOnClose still true, so
            // cancelling later keeps its folder as the current one.
            window->picFrame->setVisible(true);
            aside.showAgain();
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    MainModule::OpenChosenImageFile(path);
    forms::setMousePointer(forms::vbDefault);
    // A failed open keeps the picture shown before; only a file now open becomes a favourite.
    if (CheckAddFavorite->isChecked() && SSTab1->tab() != FavoriteTab &&
        MainModule::CurrentImageFile == path && window->mnuFavoritesAdd)
        window->mnuFavoritesAdd->trigger();
    window->picFrame->setVisible(true);
    // Must be cleared before the unload, because Form_Unload reads it to decide whether the
    // dialog's folder becomes the current folder.
    RestoreFolderOnClose = false;
    forms::unload(*this);
}

void OpenFrm::CmdDetails_Click()
{
    const QString path = chosenFile(QStringLiteral("Unable to show image information..."));
    if (path.isEmpty())
        return;
    ModuleIO::ShowFileInfo(path, 1, 0, 0, 0);
}

void OpenFrm::CmdCancel_Click()
{
    forms::unload(*this);
}

void OpenFrm::reject()
{
    // Escape reaches QDialog as reject, which by itself may only hide the dialog. Going through
    // Cancel unloads it, so the timer, the preview and the settings are dealt with as on any other
    // close.
    CmdCancel_Click();
}

void OpenFrm::Form_Unload()
{
    // The timer is stopped first, so that no later tick can ask for a new preview after the
    // running one has been dropped.
    TimerPreview->setEnabled(false);
    dropPreview();
    if (RestoreFolderOnClose)
        m_folderKit->keepCurrentFolder();
    // The tick is remembered on every close, cancelled or not, and Form_Activate reads it at the
    // next opening.
    MainModule::OpenShowPreview = ChkPreview->isChecked();
}

void OpenFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
