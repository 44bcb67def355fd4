// The main window's status bar, the context-help topics it answers, and the image information
// command that its first panel opens.

#include "MainViewFrm.h"

#include "Align.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleIOFileInfo.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "StatusBar.h"
#include "Toolbar.h"
#include "Twips.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <limits>

namespace {

// The help topic of the status bar's first panel; any other place on the bar has the picture
// area's.
constexpr int statusPictureTopic = 280;

// While the option is off the bar stays in the window as a thin strip of this height (twips).
constexpr int hiddenStatusBarHeight = 30;

// The first panel's picture: a small framed landscape, the image the panel tells about.
QIcon imageInfoPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0xc0, 0xe0, 0xff));
    painter.drawRect(1, 2, 13, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xd0, 0x00));
    painter.drawEllipse(9, 4, 3, 3);
    painter.setBrush(QColor(0x20, 0x90, 0x30));
    const QPoint hills[] = {{2, 13}, {6, 7}, {9, 10}, {11, 8}, {14, 13}};
    painter.drawPolygon(hills, int(std::size(hills)));
    painter.end();
    return QIcon(pixmap);
}

bool helpMode()
{
    return forms::mousePointer() == forms::vbArrowQuestion;
}

// A size in pixels for the image information dialog; one that its 16-bit argument cannot hold
// is passed as unknown (0), and the dialog then reads it from the file itself.
qint16 pixelCount(double twips, int twipsPerPixel)
{
    const long long pixels = std::llround(twips) / twipsPerPixel;
    return pixels > std::numeric_limits<qint16>::max() ? qint16(0) : qint16(pixels);
}

} // namespace

void MainViewFrm::buildStatusBar()
{
    StatusBar1 = new forms::StatusBar(m_client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto &panels = StatusBar1->panels();
    forms::Panel &picture =
        panels.add(0, QStringLiteral("Picture"), QString(), forms::sbrText, imageInfoPicture());
    picture.setAutoSize(forms::sbrContents);
    picture.setToolTipText(QStringLiteral("Click here to show Image Information dialog."));
    panels.add(0, QStringLiteral("Name"), QStringLiteral("Pictavo")).setAutoSize(forms::sbrSpring);
    panels.add(0, QStringLiteral("Size")).setAutoSize(forms::sbrContents);
    panels.add(0, QStringLiteral("Dimensions")).setAutoSize(forms::sbrContents);
    m_statusBarHeight = forms::twipsGeometry(*StatusBar1).height();
    connect(StatusBar1, &forms::StatusBar::PanelClick, this, &MainViewFrm::StatusBar1_PanelClick);
    connect(StatusBar1, &forms::StatusBar::Click, this, &MainViewFrm::StatusBar1_Click);
}

void MainViewFrm::applyStatusBarOption()
{
    const int height = MainModule::ShowStatusBar ? m_statusBarHeight : hiddenStatusBarHeight;
    StatusBar1->resize(StatusBar1->width(), forms::pixelsFromTwips(height));
    StatusBar1->setEnabled(MainModule::ShowStatusBar);
    forms::realign(*m_client);
}

void MainViewFrm::ShowContextHelp(int topic)
{
    ModuleHelp::ShowHelpTopic(topic);
    // The main toolbar's help button stays pressed for as long as the mode lasts.
    if (Toolbar1 && Toolbar1->buttons().contains(QStringLiteral("Help2")))
        Toolbar1->button(QStringLiteral("Help2")).setValue(forms::tbrUnpressed);
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::StatusBar1_Click()
{
    if (helpMode())
        ShowContextHelp(pictureAreaTopic);
}

void MainViewFrm::StatusBar1_PanelClick(forms::Panel *panel)
{
    const int index = panel ? panel->index() : 0;
    if (helpMode()) {
        ShowContextHelp(index == 1 ? statusPictureTopic : pictureAreaTopic);
        return;
    }
    if (index != 1)
        return;
    if (mnuImageSize->isEnabled())
        mnuImageSize_Click();
    else
        forms::MsgBox(
            QStringLiteral("An image is not open, unable to show Image Information dialog."),
            forms::vbOKOnly | forms::vbInformation);
}

void MainViewFrm::mnuImageSize_Click()
{
    if (forms::isBusy())
        return;
    SetNoTopmost();
    if (MainModule::CurrentImageFile.isEmpty()) {
        forms::MsgBox(QStringLiteral("An image has not been opened yet, unable to view image "
                                     "information..."),
                      forms::vbOKOnly | forms::vbInformation);
        SetTopmost();
        return;
    }
    const qint16 width = pixelCount(MainImage->Width(), forms::Screen::TwipsPerPixelX());
    const qint16 height = pixelCount(MainImage->Height(), forms::Screen::TwipsPerPixelY());
    ModuleIO::ShowFileInfo(MainModule::CurrentImageFile, 0, width, height, 0);
    SetTopmost();
}
