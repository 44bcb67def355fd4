// The main window's picture area and bars: the main toolbar, the status bar, picFrame with
// MainImage and the two scroll bars, and Form_Resize, which fits them to the window and to the
// picture shown.

#include "MainViewFrm.h"

#include "Align.h"
#include "PictureBox.h"
#include "StatusBar.h"
#include "Toolbar.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The width of the scroll bars and of the full-screen button, in pixels.
constexpr int barSize = 17;

} // namespace

void MainViewFrm::buildMainToolbar()
{
    Toolbar1 = new forms::Toolbar(m_client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    auto &buttons = Toolbar1->buttons();
    buttons.add(0, QStringLiteral("Copy")).setToolTipText(QStringLiteral("Copy"));
    buttons.add(0, QStringLiteral("Paste")).setToolTipText(QStringLiteral("Paste"));
    buttons.add(0, QStringLiteral("Add")).setToolTipText(QStringLiteral("Add To Favorites"));
    buttons.add(0, QStringLiteral("Print")).setToolTipText(QStringLiteral("Print Image"));
    forms::Button &fullscreen =
        buttons.add(0, QStringLiteral("Fullscreen"), QString(), forms::tbrDropdown);
    fullscreen.setToolTipText(QStringLiteral("Full Screen View"));
    fullscreen.buttonMenus().add(0, QStringLiteral("bmViewGif"),
                                 QStringLiteral("View Animated GIF  (Ctrl+F5)"));
    forms::Button &description =
        buttons.add(0, QStringLiteral("Description"), QString(), forms::tbrDropdown);
    description.setToolTipText(QStringLiteral("Description"));
    description.buttonMenus().add(0, QStringLiteral("bmImgInfo"),
                                  QStringLiteral("Image Information  (F11)"));
}

void MainViewFrm::buildStatusBar()
{
    StatusBar1 = new forms::StatusBar(m_client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto &panels = StatusBar1->panels();
    panels.add(0, QStringLiteral("Picture")).setAutoSize(forms::sbrContents);
    panels.add(0, QStringLiteral("Name"), QStringLiteral("Pictavo")).setAutoSize(forms::sbrSpring);
    panels.add(0, QStringLiteral("Size")).setAutoSize(forms::sbrContents);
    panels.add(0, QStringLiteral("Dimensions")).setAutoSize(forms::sbrContents);
}

void MainViewFrm::buildPictureArea()
{
    picFrame = new forms::PictureBox(m_client);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setBorderStyle(forms::vbBSNone);

    MainImage = new forms::PictureBox(picFrame);
    MainImage->setObjectName(QStringLiteral("MainImage"));
    MainImage->setBorderStyle(forms::vbBSNone);
    MainImage->setAutoSize(true);

    hsbPict = new QScrollBar(Qt::Horizontal, m_client);
    hsbPict->setObjectName(QStringLiteral("hsbPict"));
    vsbPict = new QScrollBar(Qt::Vertical, m_client);
    vsbPict->setObjectName(QStringLiteral("vsbPict"));
    // The scroll bars move the picture inside its frame; the frame stays where it is.
    connect(hsbPict, &QScrollBar::valueChanged, this,
            [this](int value) { MainImage->move(-value, MainImage->y()); });
    connect(vsbPict, &QScrollBar::valueChanged, this,
            [this](int value) { MainImage->move(MainImage->x(), -value); });

    CmdFullScreen = new QPushButton(m_client);
    CmdFullScreen->setObjectName(QStringLiteral("CmdFullScreen"));
    CmdFullScreen->setToolTip(QStringLiteral("Full Screen View"));
    CmdFullScreen->setFocusPolicy(Qt::NoFocus);
    connect(CmdFullScreen, &QPushButton::clicked, this, &MainViewFrm::CmdFullScreen_Click);
}

void MainViewFrm::Form_Resize()
{
    forms::realign(*m_client);
    // The room left between the docked bars.
    QRect room = m_client->contentsRect();
    for (QWidget *bar : {static_cast<QWidget *>(Toolbar1), static_cast<QWidget *>(Toolbar2)}) {
        if (!bar->isHidden())
            room.setTop(std::max(room.top(), bar->geometry().bottom() + 1));
    }
    if (!StatusBar1->isHidden())
        room.setBottom(std::min(room.bottom(), StatusBar1->geometry().top() - 1));

    const QSize picture = MainImage->size();
    bool wide = picture.width() > room.width();
    bool tall = picture.height() > room.height();
    // A scroll bar takes room from the other direction, which may need its own bar then.
    wide = wide || (tall && picture.width() > room.width() - barSize);
    tall = tall || (wide && picture.height() > room.height() - barSize);
    const int frameWidth = std::max(0, room.width() - (tall ? barSize : 0));
    const int frameHeight = std::max(0, room.height() - (wide ? barSize : 0));
    picFrame->setGeometry(room.left(), room.top(), frameWidth, frameHeight);

    hsbPict->setVisible(wide);
    vsbPict->setVisible(tall);
    hsbPict->setRange(0, std::max(0, picture.width() - frameWidth));
    hsbPict->setPageStep(std::max(1, frameWidth));
    vsbPict->setRange(0, std::max(0, picture.height() - frameHeight));
    vsbPict->setPageStep(std::max(1, frameHeight));
    hsbPict->setGeometry(room.left(), room.top() + frameHeight, frameWidth, barSize);
    vsbPict->setGeometry(room.left() + frameWidth, room.top(), barSize, frameHeight);
    CmdFullScreen->setGeometry(room.left() + frameWidth, room.top() + frameHeight, barSize,
                               barSize);

    // A picture smaller than its frame stands in the middle of it.
    MainImage->move(wide ? -hsbPict->value() : (frameWidth - picture.width()) / 2,
                    tall ? -vsbPict->value() : (frameHeight - picture.height()) / 2);
}

bool MainViewFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    if (previewKey(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
