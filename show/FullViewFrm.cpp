#include "FullViewFrm.h"

#include "Forms.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "WaitFrm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

FullViewFrm::FullViewFrm()
{
    setObjectName(QStringLiteral("FullViewFrm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);

    SlideTimer = new QTimer(this);
    SlideTimer->setObjectName(QStringLiteral("SlideTimer"));
    TimerMouse = new QTimer(this);
    TimerMouse->setObjectName(QStringLiteral("TimerMouse"));
    TimerMouse->setInterval(2000);

    Form_Load();
}

FullViewFrm::~FullViewFrm()
{
    Form_Unload();
}

void FullViewFrm::Form_Load()
{
    // The screen saver handler recognises a running screen saver show by this caption, so it
    // is registered where other programs can find it.
    const QString caption = MainModule::ScreenSaverMode ? SaverCaption : ViewCaption;
    setWindowTitle(caption);
    m_caption = platform::windowfinder::registerCaption(caption);
    setWindowState(Qt::WindowFullScreen);

    forms::Form<WaitFrm>::unload();

    if (MainModule::SlideShowMode) {
        if (!ModuleSlides::SlideFile.empty())
            showPicture(ModuleSlides::SlideFile.front());
    } else {
        showPicture(MainModule::FullScreenFile);
    }
}

void FullViewFrm::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SlideTimer->stop();
    TimerMouse->stop();
    m_caption.release();
    if (MainModule::SlideShowMode && MainModule::StandaloneShow) {
        if (!MainModule::StartFolder.isEmpty()) {
            rt::ChDrive(MainModule::StartFolder.left(2));
            rt::ChDir(MainModule::StartFolder);
        }
        // A show started from the command line or as the screen saver is the whole program.
        if (!forms::isLoaded(QStringLiteral("MainViewFrm")))
            QCoreApplication::quit();
    }
}

void FullViewFrm::showPicture(const QString &windowsPath)
{
    m_shownFile.clear();
    Image1->clear();
    if (windowsPath.isEmpty())
        return;
    const rt::LoadedPicture loaded = rt::LoadPicture(windowsPath);
    if (!loaded.ok() || loaded.picture.isNull())
        return;
    m_shownFile = windowsPath;
    Image1->setPixmap(QPixmap::fromImage(loaded.picture));
}

void FullViewFrm::FormUnload()
{
    if (forms::isBusy())
        return;
    SlideTimer->stop();
    forms::DoEvents();
    forms::unload(*this);
}

void FullViewFrm::keyPressEvent(QKeyEvent *)
{
    FormUnload();
}

void FullViewFrm::mousePressEvent(QMouseEvent *)
{
    FormUnload();
}

void FullViewFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
