#include "FullViewFrm.h"

#include "Forms.h"
#include "MainModulePlayMovie.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "Timer.h"
#include "WaitFrm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// A preview's enlarge and shrink values: 1 off, 2 on, 0 the program's setting.
bool previewFlag(qint16 value, bool setting)
{
    return value == 0 ? setting : value == 2;
}

} // namespace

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

    // The movie box lies over the picture, outside the layout: the movie routine places it.
    picMovie = new forms::PictureBox(this);
    picMovie->setObjectName(QStringLiteral("picMovie"));
    picMovie->setBorderStyle(forms::vbBSNone);
    picMovie->setVisible(false);

    SlideTimer = new forms::Timer(this);
    SlideTimer->setObjectName(QStringLiteral("SlideTimer"));
    TimerMouse = new forms::Timer(this);
    TimerMouse->setObjectName(QStringLiteral("TimerMouse"));
    TimerMouse->setInterval(2000);
    TimerLoopMovie = new forms::Timer(this);
    TimerLoopMovie->setObjectName(QStringLiteral("TimerLoopMovie"));
    TimerLoopMovie->setEnabled(false);
    TimerLoopMovie->setInterval(1000);
    connect(TimerLoopMovie, &forms::Timer::Tick, this, &FullViewFrm::TimerLoopMovie_Timer);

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

void FullViewFrm::Form_Activate()
{
    if (m_activated)
        return;
    m_activated = true;
    if (!m_movieFile.isEmpty())
        startMovie();
}

void FullViewFrm::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SlideTimer->setEnabled(false);
    TimerMouse->setEnabled(false);
    closeMovie();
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
    m_movieFile.clear();
    Image1->clear();
    if (windowsPath.isEmpty())
        return;
    if (ModuleSlides::isMovieFile(windowsPath)) {
        m_movieFile = windowsPath;
        return;
    }
    const rt::LoadedPicture loaded = rt::LoadPicture(windowsPath);
    if (!loaded.ok() || loaded.picture.isNull())
        return;
    m_shownFile = windowsPath;
    Image1->setPixmap(QPixmap::fromImage(loaded.picture));
}

void FullViewFrm::startMovie()
{
    closeMovie();
    qint16 position = 0;
    bool enlarge = false;
    bool shrink = false;
    const qint16 index = 0;
    if (MainModule::SlideShowMode) {
        const auto slide = size_t(index);
        position = ModuleSlides::SlidePosition[slide];
        enlarge = ModuleSlides::SlideEnlarge[slide] != 0;
        shrink = ModuleSlides::SlideShrink[slide] != 0;
        // The movie plays again until the show moves on, unless a timer moves the show on by
        // itself: the slide's own time, or the show's interval when slides have no times.
        MovieNoInterval = ModuleSlides::Options.UseSlideIntervals
                              ? ModuleSlides::SlideTime[slide] == 0
                              : ModuleSlides::Options.SlideInterval == 0;
    } else {
        position = MainModule::PreviewPosition;
        enlarge = previewFlag(MainModule::PreviewEnlarge, ModuleSlides::Environment.EnlargeImages);
        shrink = previewFlag(MainModule::PreviewShrink, ModuleSlides::Environment.StretchImages);
        MovieNoInterval = true;
    }
    m_movieOpen = MainModule::PlayMovieFile(m_movieFile, *this, *picMovie, position, enlarge,
                                            shrink, *TimerLoopMovie, index);
    if (m_movieOpen)
        m_shownFile = m_movieFile;
}

void FullViewFrm::closeMovie()
{
    TimerLoopMovie->setEnabled(false);
    if (!m_movieOpen)
        return;
    m_movieOpen = false;
    win::mciSendString(QStringLiteral("stop Movie"));
    win::mciSendString(QStringLiteral("close Movie"));
    picMovie->setVisible(false);
}

void FullViewFrm::TimerLoopMovie_Timer()
{
    if (SlideBusy)
        return;
    TimerLoopMovie->setEnabled(false);
    QString mode;
    // A device that no longer answers is not watched any further: polling it once a second
    // would never see it stop.
    if (win::mciSendString(QStringLiteral("status Movie mode"), mode) != 0)
        return;
    if (!mode.contains(QStringLiteral("stopped"))) {
        TimerLoopMovie->setEnabled(true);
        return;
    }
    if (MovieNoInterval) {
        win::mciSendString(QStringLiteral("play Movie from 0"));
        TimerLoopMovie->setEnabled(true);
    } else {
        forms::setMousePointer(forms::vbDefault);
    }
}

void FullViewFrm::FormUnload()
{
    if (SlideBusy || forms::isBusy())
        return;
    SlideTimer->setEnabled(false);
    forms::DoEvents();
    forms::unload(*this);
}

void FullViewFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Activate();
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
