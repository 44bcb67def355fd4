/*
 * Shows pictures, animations and movies in a full-screen window, as a single preview, a slide show
 * or the screen saver, depending on flags in MainModule. The constructor builds the controls and
 * timers and ends with Form_Load, which chooses the slide and its file; the first showEvent then
 * runs Form_Activate, which draws it and starts the slide timer. ShowBusy is set from Form_Load
 * until the first picture stands, and FormUnload turns a close away while it is set, so the early
 * exits clear it first. A close passes through closeEvent, which lets Form_QueryUnload refuse
 * before Form_Unload cleans up.
 */
#include "FullViewFrm.h"

#include "Application.h"
#include "Files.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModulePlayMovie.h"
#include "MainModuleSaver.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "ScreenSaverPassword.h"
#include "SlideLayout.h"
#include "SystemInfo.h"
#include "Timer.h"
#include "Transitions.h"
#include "WaitFrm.h"

#include <QCloseEvent>
#include <QLabel>

#include <cmath>

namespace {

// A preview's enlarge and shrink values: 1 off, 2 on, 0 the program's setting.
bool previewFlag(qint16 value, bool setting)
{
    // Once the value is not 0, only 2 means on; 1 and other numbers mean off.
    return value == 0 ? setting : value == 2;
}

// The text format is fixed to plain because a QLabel otherwise guesses, and a description
// containing markup would be drawn as formatted text.
QLabel *descriptionLabel(QWidget &parent, const char *name)
{
    auto *label = new QLabel(&parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setVisible(false);
    return label;
}

} // namespace

// Qt stacks a later child above its earlier siblings, so the order of creation below is also the
// order of the layers: the back box at the bottom, the movie box above the picture, the
// description labels on top. Moving a block changes what covers what.
FullViewFrm::FullViewFrm()
{
    setObjectName(QStringLiteral("FullViewFrm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The window has its full size before it maps, so the first picture is laid out once and
    // painted in the first frame.
    resize(platform::machine::screenSize());
    // The back box covers the whole window and paints every pixel of it; clearing the window
    // underneath first would fill a screenful for nothing.
    setAttribute(Qt::WA_OpaquePaintEvent);

    picBackground = new forms::PictureBox(this);
    picBackground->setObjectName(QStringLiteral("picBackground"));
    picBackground->setBorderStyle(forms::vbBSNone);
    picBackground->setAutoRedraw(true);
    picBackground->setBackColor(0);
    picBackground->setGeometry(rect());
    picBackground->setMouseTracking(true);
    connect(picBackground, &forms::PictureBox::MouseMove, this, &FullViewFrm::Form_MouseMove);
    // The picture boxes pass on the release of a button, while Image1 further down passes on the
    // press; both end in the same handler, so a click acts alike wherever it lands.
    connect(picBackground, &forms::PictureBox::MouseUp, this, &FullViewFrm::Image1_MouseDown);

    picTile = new forms::PictureBox(this);
    picTile->setObjectName(QStringLiteral("picTile"));
    picTile->setBorderStyle(forms::vbBSNone);
    picTile->setAutoSize(true);
    picTile->setVisible(false);

    picTranDest = new forms::PictureBox(this);
    picTranDest->setObjectName(QStringLiteral("picTranDest"));
    picTranDest->setBorderStyle(forms::vbBSNone);
    picTranDest->setBackColor(0);
    picTranDest->setVisible(false);
    connect(picTranDest, &forms::PictureBox::MouseMove, this, &FullViewFrm::Form_MouseMove);
    connect(picTranDest, &forms::PictureBox::MouseUp, this, &FullViewFrm::Image1_MouseDown);

    picTranSource = new forms::PictureBox(this);
    picTranSource->setObjectName(QStringLiteral("picTranSource"));
    picTranSource->setBorderStyle(forms::vbBSNone);
    picTranSource->setAutoRedraw(true);
    picTranSource->setBackColor(0);
    picTranSource->setVisible(false);

    Image1 = new forms::ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMouseTracking(true);
    Image1->setVisible(false);
    connect(Image1, &forms::ImageControl::MouseDown, this, &FullViewFrm::Image1_MouseDown);
    connect(Image1, &forms::ImageControl::MouseMove, this, &FullViewFrm::Form_MouseMove);

    Gif89a1 = new QLabel(this);
    Gif89a1->setObjectName(QStringLiteral("Gif89a1"));
    Gif89a1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Gif89a1->setVisible(false);

    // The movie box lies over the picture: the movie routine places it.
    picMovie = new forms::PictureBox(this);
    picMovie->setObjectName(QStringLiteral("picMovie"));
    picMovie->setBorderStyle(forms::vbBSNone);
    picMovie->setBackColor(0);
    picMovie->setVisible(false);
    connect(picMovie, &forms::PictureBox::MouseMove, this, &FullViewFrm::Form_MouseMove);
    connect(picMovie, &forms::PictureBox::MouseUp, this, &FullViewFrm::Image1_MouseDown);

    // Back to front: the back box, the frames, the shadow, the text.
    lblDescBack = descriptionLabel(*this, "lblDescBack");
    lblDescBack->setAutoFillBackground(true);
    lblDescBorder = descriptionLabel(*this, "lblDescBorder");
    lblDescBorder->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblDesc3D = descriptionLabel(*this, "lblDesc3D");
    lblDesc3D->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblDropShadow = descriptionLabel(*this, "lblDropShadow");
    lblDescription = descriptionLabel(*this, "lblDescription");
    // Mouse events pass through the labels to the control beneath them, so a click on the
    // description still reaches the show.
    for (QLabel *label : {lblDescBack, lblDescBorder, lblDesc3D, lblDropShadow, lblDescription})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The timers start switched off. SlideTimer is armed after the first slide is drawn,
    // TimerMouse when drawing begins outside the screen saver, and TimerPass in Form_Load if a
    // password delay applies.
    SlideTimer = new forms::Timer(this);
    SlideTimer->setObjectName(QStringLiteral("SlideTimer"));
    SlideTimer->setEnabled(false);
    connect(SlideTimer, &forms::Timer::Tick, this, &FullViewFrm::SlideTimer_Timer);
    TimerMouse = new forms::Timer(this);
    TimerMouse->setObjectName(QStringLiteral("TimerMouse"));
    TimerMouse->setEnabled(false);
    TimerMouse->setInterval(2000);
    connect(TimerMouse, &forms::Timer::Tick, this, &FullViewFrm::TimerMouse_Timer);
    TimerPass = new forms::Timer(this);
    TimerPass->setObjectName(QStringLiteral("TimerPass"));
    TimerPass->setEnabled(false);
    connect(TimerPass, &forms::Timer::Tick, this, &FullViewFrm::TimerPass_Timer);
    TimerDesc = new forms::Timer(this);
    TimerDesc->setObjectName(QStringLiteral("TimerDesc"));
    TimerDesc->setEnabled(false);
    TimerDesc->setInterval(150);
    connect(TimerDesc, &forms::Timer::Tick, this, [this] {
        // The hook is looked up at each tick, so it may be set or replaced after the timer is
        // connected.
        if (companions.descriptionTick)
            companions.descriptionTick();
    });
    TimerLoopMovie = new forms::Timer(this);
    TimerLoopMovie->setObjectName(QStringLiteral("TimerLoopMovie"));
    TimerLoopMovie->setEnabled(false);
    TimerLoopMovie->setInterval(1000);

    // The companions come before Form_Load, which already calls their start sound and toolbar
    // hooks; Form_Load also needs the timers and Image1 built above.
    installCompanions();
    Form_Load();
}

FullViewFrm::~FullViewFrm()
{
    // Covers a window that is deleted without a close event: timers, pointer and screen saver hold
    // still have to be given back. After a normal close m_unloaded makes this call do nothing.
    Form_Unload();
}

QSize FullViewFrm::windowSize() const
{
    // The screen's size, not the widget's own, so the answer is the same before the window is
    // mapped.
    return platform::machine::screenSize();
}

void FullViewFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (picBackground)
        picBackground->setGeometry(rect());
}

// Runs inside the constructor, before the window can be seen. A picture that cannot be loaded is
// therefore not reported here: LoadFailed and LoadErrorText are reset below and read by
// Form_Activate. A preview returns halfway, so everything after that return concerns slide shows.
void FullViewFrm::Form_Load()
{
    using namespace ModuleSlides;
    if (ShowWindow::prepare)
        ShowWindow::prepare();
    const ShowWindow::Settings &settings = ShowWindow::settings;
    const bool saver = MainModule::ScreenSaverMode;

    // Holds FormUnload off until Form_Activate has finished. PendingShowKey is cleared so that the
    // key replayed there belongs to this window and not to an earlier one.
    ShowWindow::ShowBusy = true;
    ShowWindow::PendingShowKey = 0;
    ShowWindow::IgnoreNextMouseMove = false;
    LastDescOptions.clear();
    MovieNoInterval = false;

    // The screen saver handler recognises a running screen saver show by its caption, so it is
    // registered where other programs can find it.
    const QString caption = saver ? SaverCaption : ViewCaption;
    setWindowTitle(caption);
    m_caption = platform::windowfinder::registerCaption(caption);
    setWindowState(Qt::WindowFullScreen);

    // Form_Unload repeats this condition to take back the system setting made below, so the two
    // tests have to stay alike; otherwise the system would go on believing that a screen saver
    // runs.
    const bool askPassword =
        saver && MainModule::SaverUsePassword && !platform::machine::facts().isWindowsNT();
    if (askPassword) {
        win::BOOL old = 0;
        win::SystemParametersInfo(win::SPI_SETSCREENSAVERRUNNING, 1, &old, 0);
        TimerPass->setInterval(
            SlideOrder::passwordDelayInterval(settings.PasswordDelay, TimerPass->interval()));
        // While TimerPass is enabled, Form_QueryUnload lets the screen saver close without a
        // password. With a delay of 0 it stays off and the password is asked from the start.
        if (settings.PasswordDelay != 0)
            TimerPass->setEnabled(true);
    }
    // A show holds the desktop's screen saver off for as long as it runs; the user's setting
    // itself is never touched, so nothing is left switched off when the show ends abruptly.
    if (!saver && MainModule::SlideShowMode && settings.DisableScreenSaver)
        m_inhibition = platform::screensaver::Inhibition(QStringLiteral("A slide show is running"));

    if (MainModule::SlideShowMode) {
        auto filled = [this](int index) { return slideFilled(index); };
        if (Options.RandomSlides)
            RandomSlideCount = SlideOrder::slideCount(filled);
        // Resuming at the last displayed slide applies to the screen saver alone. The random
        // number is passed as a function, so the generator is seeded and drawn from only if
        // firstSlide calls it.
        SlideOrder::FirstSlideInput first;
        first.resume = settings.ResumeLastDisplayed && saver;
        first.lastDisplayed = settings.ImageLastDisplayed;
        first.startSlideIndex = MainModule::StartSlideIndex;
        first.random = Options.RandomSlides;
        first.slideShowMode = true;
        CurrentSlide = SlideOrder::firstSlide(
            first, RandomSlideCount,
            [] {
                rt::Randomize();
                return rt::Rnd();
            },
            filled);
    } else if (settings.DescPreviewMode && MainModule::StartSlideIndex >= 0 &&
               MainModule::StartSlideIndex < ModuleSlides::MaxSlides) {
        // The description editor previews the slide it shows, with that slide's description.
        CurrentSlide = qint16(MainModule::StartSlideIndex);
    } else {
        CurrentSlide = 0;
    }
    // The start index counts for one window; it is cleared after both branches above have read it,
    // so the next show does not inherit it.
    MainModule::StartSlideIndex = -1;

    const auto slide = size_t(CurrentSlide);
    if (!MainModule::SlideShowMode && settings.DescPreviewMode)
        parseDescOptions();
    if (MainModule::SlideShowMode) {
        parseDescOptions();
        setBackground(SlideColorIndex[slide], SlideColor[slide]);
    }
    if (!MainModule::SlideShowMode)
        setBackground(Environment.BackgroundColor, Environment.PreviewBackRGB);

    LoadFailed = false;
    LoadErrorText.clear();
    if (!MainModule::SlideShowMode) {
        const QString &file = MainModule::FullScreenFile;
        if (Options.ShowFilenames)
            Image1->setToolTip(file);
        m_shrink = previewFlag(MainModule::PreviewShrink, Environment.StretchImages);
        m_enlarge = previewFlag(MainModule::PreviewEnlarge, Environment.EnlargeImages);
        // At most one source is chosen: an animation, a movie or a loaded picture. drawFirstSlide
        // later tests m_gifFile first, then m_movieFile, and otherwise takes the picture. A tiled
        // preview chooses none of them, as Form_Activate tiles the file itself.
        if (!MainModule::ViewTiled) {
            if (MainModule::ViewAnimatedGif)
                m_gifFile = file;
            else if (isMovieFile(file))
                m_movieFile = file;
            else
                loadPicture(file, m_shrink, m_enlarge);
        }
        if (forms::isLoaded(QStringLiteral("WaitFrm"))) {
            forms::Form<WaitFrm>::unload();
            forms::DoEvents();
        }
        return;
    }

    m_shrink = SlideShrink[slide] == 1;
    m_enlarge = SlideEnlarge[slide] == 1;
    const QString stored = SlideFile[slide];
    SlidePath = stored;
    // A name without a colon has no drive and is taken relative to the folder of the show file:
    // with the show C:\Pics\show.txt the slide one.jpg becomes C:\Pics\one.jpg.
    if (!SlidePath.contains(u':') && Environment.lastSlideShow) {
        const QString show = Environment.lastSlideShow();
        SlidePath = show.left(show.size() - ModuleIO::GetFileNamePart(show).size()) + stored;
    }
    QString found = SlidePath;
    // If the file is not there, its bare name is tried in the current folder. Only found changes;
    // SlidePath keeps the first path, and the captions below are made from it. A drive's root
    // already ends in a backslash, hence the test before one is added.
    if (!plainFileExists(found)) {
        QString folder = rt::CurDir();
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
        found = folder + ModuleIO::GetFileNamePart(stored);
    }
    if (isMovieFile(found))
        m_movieFile = found;
    else if (Options.AnimateGIF89 && found.toUpper().endsWith(QStringLiteral(".GIF")) && [&found] {
                 // The file is opened only when its name ends in .GIF. Six bytes hold the
                 // signature, compared in capitals because files carry it as GIF89a; a GIF87a or
                 // an unreadable file goes on to loadPicture as a still picture.
                 QByteArray head;
                 return platform::files::readHead(found, 6, head) == win::ERROR_SUCCESS &&
                        head.toUpper() == "GIF89A";
             }())
        m_gifFile = found;
    else
        loadPicture(found, m_shrink, m_enlarge);

    if (!saver && !Options.ShowToolbar) {
        SlideCaption = captionOf(SlidePath);
        writeSlideTexts();
    }

    if (companions.startShowSound)
        companions.startShowSound(CurrentSlide);

    if (Options.ShowToolbar && !saver) {
        SlideCaption = captionOf(SlidePath);
        const QString description = SlideDescription[slide];
        // With no toolbar hook set the toolbar counts as shown, so no error box appears. The
        // screen saver gets neither toolbar nor slide texts.
        const bool shown =
            companions.showToolbar ? companions.showToolbar(SlideCaption, description) : true;
        if (!shown && !Options.SlideIgnoreError)
            boxWithPointer([] {
                return forms::MsgBox(QStringLiteral("Unexpected error initializing navigation "
                                                    "toolbar, will attempt to continue anyway..."),
                                     forms::vbOKOnly | forms::vbExclamation);
            });
    }
}

void FullViewFrm::Form_Activate()
{
    using namespace ModuleSlides;
    // showEvent calls this each time the window is shown, but the first slide must be drawn only
    // once.
    if (m_activated)
        return;
    m_activated = true;
    const bool saver = MainModule::ScreenSaverMode;
    const bool slideShow = MainModule::SlideShowMode;
    const auto slide = size_t(CurrentSlide);

    // With SlideIgnoreError set, a failed load falls through and the show goes on. Otherwise the
    // window, which stays on top of others, is hidden and the events are run before the box opens,
    // so it does not cover the message.
    if (LoadFailed && !Options.SlideIgnoreError) {
        if (slideShow && Options.ShowToolbar && !saver && companions.unloadToolbar)
            companions.unloadToolbar();
        hide();
        forms::DoEvents();
        const QString file = slideShow ? SlideFile[slide] : MainModule::FullScreenFile;
        boxWithPointer([&] {
            return forms::MsgBox(QStringLiteral("Unable to view image:") + MainModule::CrLf2 +
                                     file + MainModule::CrLf2 + LoadErrorText +
                                     QStringLiteral("..."),
                                 forms::vbOKOnly | forms::vbCritical | forms::vbSystemModal);
        });
        forms::setMousePointer(forms::vbDefault);
        // Has to come before FormUnload, which returns without closing while ShowBusy is set.
        ShowWindow::ShowBusy = false;
        FormUnload();
        return;
    }

    if (slideShow) {
        CurrentTexture.clear();
        slideTexture(SlideTexture[slide]);
    } else if (!MainModule::ViewTiled && !ShowWindow::settings.PreviewTexture.isEmpty()) {
        tile(ShowWindow::settings.PreviewTexture);
    }
    // This way skips drawFirstSlide, and with it the placement, the transition, the slide timer
    // and the description.
    if (!slideShow && MainModule::ViewTiled) {
        // The picture itself is the texture: nothing more is drawn.
        tile(MainModule::FullScreenFile);
        m_shownFile = MainModule::FullScreenFile;
    } else if (!drawFirstSlide()) {
        // drawFirstSlide has already asked for the window to close, so nothing more may be done
        // with it here.
        return;
    }

    setFocus();
    MainModule::SaverMouseMoves = 0;
    // Queued events run while ShowBusy is still set, so a close they ask for through FormUnload is
    // turned away. IgnoreNextMouseMove is set only afterwards, so that mouse moves already waiting
    // do not meet it.
    forms::DoEvents();
    ShowWindow::IgnoreNextMouseMove = true;
    ShowWindow::ShowBusy = false;
    forms::setMousePointer(forms::vbDefault);
    // The key is replayed last, when ShowBusy is down and a key that closes the window can take
    // effect.
    if (ShowWindow::PendingShowKey != 0) {
        qint16 key = ShowWindow::PendingShowKey;
        Form_KeyDown(key, 0);
    }
}

// Returns false only after it has called FormUnload itself; the caller must then stop. On success
// the slide is visible, the slide timer is armed and the description is placed.
bool FullViewFrm::drawFirstSlide()
{
    using namespace ModuleSlides;
    const bool saver = MainModule::ScreenSaverMode;
    const bool slideShow = MainModule::SlideShowMode;
    const auto slide = size_t(CurrentSlide);
    if (!saver) {
        TimerMouse->setEnabled(true);
    } else {
        hidePointer();
        raise();
    }

    {
        const qint16 code = slideShow ? SlidePosition[slide] : MainModule::PreviewPosition;
        rt::Randomize();
        // Only position code 9 uses a random number; the others pass 0 and leave the generator's
        // sequence alone.
        SlidePlacement = SlideLayout::placement(code, code == 9 ? rt::Rnd() : 0.0f);
        const QPoint custom = slideShow ? QPoint(SlideX[slide], SlideY[slide])
                                        : QPoint(MainModule::PreviewX, MainModule::PreviewY);
        if (!m_gifFile.isEmpty()) {
            const bool playing =
                companions.playAnimatedGif && companions.playAnimatedGif(*Gif89a1, m_gifFile);
            if (playing) {
                // The picture control covers the screen under the animation, so its clicks
                // reach the show.
                placeGif(SlidePlacement, custom);
                Image1->setPicture(QImage());
                Image1->setStretch(true);
                const QPoint screen = twips(QPoint(width(), height()));
                Image1->Move(0, 0, screen.x(), screen.y());
                Image1->setVisible(true);
                Gif89a1->setVisible(true);
            } else {
                // Without a player the GIF shows as a still picture.
                loadPicture(m_gifFile, m_shrink, m_enlarge);
                placePicture(SlidePlacement, custom);
                reveal();
            }
            m_shownFile = m_gifFile;
        } else if (!m_movieFile.isEmpty()) {
            picMovie->setToolTip(Image1->toolTip());
            Image1->setVisible(true);
            // True when no interval will end the movie's slide. With slide intervals in use, a
            // show's slide time of 0 gives true and 5 gives false; a preview gives true either
            // way.
            const bool noInterval = Options.UseSlideIntervals
                                        ? (SlideTime[slide] == 0 || !slideShow)
                                        : !(Options.SlideInterval != 0 && slideShow);
            MovieNoInterval = noInterval;
            m_movieOpen =
                slideShow ? companions.playMovieSlide(CurrentSlide, SlidePlacement)
                          : companions.playMovie(m_movieFile, SlidePlacement, m_enlarge, m_shrink);
            if (m_movieOpen)
                m_shownFile = m_movieFile;
            // If errors are ignored, a movie that did not open leaves m_shownFile unchanged and
            // the show carries on, with the timer armed below.
            if (!m_movieOpen && !Options.SlideIgnoreError) {
                if (slideShow && Options.ShowToolbar && !saver && companions.unloadToolbar)
                    companions.unloadToolbar();
                hide();
                forms::DoEvents();
                forms::setMousePointer(forms::vbDefault);
                ShowWindow::ShowBusy = false;
                FormUnload();
                return false;
            }
        } else {
            placePicture(SlidePlacement, custom);
            // A preview transition counts in either mode and goes before the slide's own. In a
            // show without one, random transitions replace the slide's number, even where that
            // number is 0.
            const bool transition = MainModule::PreviewTransition != 0 ||
                                    (slideShow && Options.EnableTransitions &&
                                     (SlideTransition[slide] != 0 || Options.RandomTransitions));
            if (transition) {
                qint16 number = MainModule::PreviewTransition;
                if (number == 0 && !Options.RandomTransitions)
                    number = SlideTransition[slide];
                else if (number == 0) {
                    rt::Randomize();
                    // Gives 1 to 57: a draw of 0 gives 1, and 0.999 gives 56.9, rounded down to
                    // 56, plus 1.
                    number = qint16(std::floor(57 * rt::Rnd()) + 1);
                }
                // The transition needs the picture placed above but not yet revealed; if it
                // reports failure the whole window closes, not just the effect.
                if (!runTransition(number)) {
                    ShowWindow::ShowBusy = false;
                    forms::setMousePointer(forms::vbDefault);
                    FormUnload();
                    return false;
                }
            }
            reveal();
        }
    }

    // Armed only after the transition has run, so the time the effect takes does not shorten the
    // first slide's interval.
    armSlideTimerAtStart();
    if (slideShow && Options.ShowToolbar && !saver && companions.toolbarSlide)
        companions.toolbarSlide(SlideCaption, SlideDescription[slide]);
    ShowSlideDescription();
    return true;
}

void FullViewFrm::armSlideTimerAtStart()
{
    using namespace ModuleSlides;
    const bool saver = MainModule::ScreenSaverMode;
    if (!Options.UseSlideIntervals) {
        // A screen saver with interval 0 would stay on its first slide, so 5 seconds is used. It
        // is written into Options and therefore holds for the later slides too.
        if (saver && Options.SlideInterval == 0)
            Options.SlideInterval = 5;
        if (Options.SlideInterval != 0 && MainModule::SlideShowMode) {
            SlideTimer->setInterval(Options.SlideInterval * 1000);
            SlideTimer->setEnabled(true);
        }
    } else {
        const int interval = SlideOrder::slideTimeInterval(SlideTime[size_t(CurrentSlide)], saver);
        SlideTimer->setInterval(interval);
        // An interval of 0 leaves the timer off, and the slide stays until something other than
        // the timer changes it.
        if (MainModule::SlideShowMode && interval != 0)
            SlideTimer->setEnabled(true);
    }
}

// Asks for a close and may not get it. The abort flag and the first DoEvents give a running
// transition the chance to stop; if the program is still busy the window stays open with its slide
// timer untouched, and the request has to be made again.
void FullViewFrm::FormUnload()
{
    Transitions::AbortTransition = true;
    forms::DoEvents();
    if (forms::isBusy() || ShowWindow::ShowBusy)
        return;
    // The timer is stopped before events run once more, so no new tick can start a slide change
    // just before the window goes.
    SlideTimer->setEnabled(false);
    forms::DoEvents();
    forms::unload(*this);
}

// Leaves cancel alone when the window may close and sets it only after a refused password. The
// question applies to the screen saver with a password on Windows versions that are not NT.
void FullViewFrm::Form_QueryUnload(bool &cancel)
{
    if (platform::machine::facts().isWindowsNT() || !MainModule::SaverUsePassword ||
        !MainModule::ScreenSaverMode)
        return;
    // The password delay has not run out: the screen saver closes without asking.
    if (TimerPass->isEnabled())
        return;
    showPointer();
    if (forms::VerifyScreenSavePwd(this))
        return;
    // A refused password puts the screen saver back as it was: pointer hidden, and the mouse count
    // at 0 so that moves made at the password box do not count towards closing. The slide timer is
    // restarted because FormUnload stopped it before the question was asked.
    hidePointer();
    cancel = true;
    MainModule::SaverMouseMoves = 0;
    SlideTimer->setEnabled(true);
}

void FullViewFrm::Form_Unload()
{
    using namespace ModuleSlides;
    // Both closeEvent and the destructor come here; the clean-up, which may end the program, has
    // to run once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    const bool saver = MainModule::ScreenSaverMode;
    SlideTimer->setEnabled(false);
    TimerMouse->setEnabled(false);
    TimerDesc->setEnabled(false);
    showPointer();
    TimerLoopMovie->setEnabled(false);
    if (companions.closeMovie)
        companions.closeMovie();
    if (companions.stopAnimatedGif)
        companions.stopAnimatedGif();
    TimerPass->setEnabled(false);
    if (companions.stopSounds)
        companions.stopSounds();
    m_inhibition.release();
    m_caption.release();
    if (saver && MainModule::SaverUsePassword && !platform::machine::facts().isWindowsNT()) {
        win::BOOL old = 0;
        win::SystemParametersInfo(win::SPI_SETSCREENSAVERRUNNING, 0, &old, 0);
    }
    // A preview ends here: it records no last slide, does not call finished and never ends the
    // program.
    if (!MainModule::SlideShowMode)
        return;
    if (!saver && CurrentSlide >= 0 && size_t(CurrentSlide) < SlideFile.size())
        ShowWindow::LastShownSlide = SlideFile[size_t(CurrentSlide)];
    if (Options.ShowToolbar && !saver && companions.unloadToolbar)
        companions.unloadToolbar();
    if (ShowWindow::finished)
        ShowWindow::finished();
    // An ordinary show returns to the program that opened it. Only the screen saver and a
    // standalone show go on to restore the start folder and perhaps end the program.
    if (!saver && !MainModule::StandaloneShow)
        return;
    if (!MainModule::StartFolder.isEmpty()) {
        // The first two characters are the drive, such as C: from C:\Pics; drive and folder are
        // set by separate calls.
        rt::ChDrive(MainModule::StartFolder.left(2));
        rt::ChDir(MainModule::StartFolder);
    }
    // A show started from the command line or as the screen saver is the whole program.
    if (!forms::isLoaded(QStringLiteral("MainViewFrm")))
        forms::endProgram();
}

void FullViewFrm::showPointer()
{
    // ShowCursor keeps a count and shows the pointer from 0 upwards. Looping until the count
    // passes 5 makes the result independent of earlier calls: after hidePointer has left it at -6,
    // twelve calls bring it to 6.
    while (forms::ShowCursor(true) <= 5) {
    }
}

void FullViewFrm::hidePointer()
{
    // The mirror image of showPointer: the loop stops at -6 or below, well under the 0 at which
    // the pointer would show.
    while (forms::ShowCursor(false) >= -5) {
    }
}

int FullViewFrm::boxWithPointer(const std::function<int()> &box)
{
    const bool wasRunning = TimerMouse->isEnabled();
    TimerMouse->setEnabled(false);
    showPointer();
    const int answer = box();
    // If the timer was off and the window is not yet activated, as for a box opened from
    // Form_Load, it stays off until drawFirstSlide starts it. In screen saver mode it is not
    // switched back on.
    if (wasRunning || m_activated)
        TimerMouse->setEnabled(!MainModule::ScreenSaverMode);
    return answer;
}

void FullViewFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void FullViewFrm::closeEvent(QCloseEvent *event)
{
    // Every way of closing passes the screen saver's password: a key, a click, the mouse moves,
    // the toolbar's Stop and the window manager alike.
    if (!m_unloaded) {
        // Form_QueryUnload writes to this only to refuse, so it has to start as false. The
        // question is skipped once Form_Unload has run, as there is nothing left to protect.
        bool cancel = false;
        Form_QueryUnload(cancel);
        if (cancel) {
            event->ignore();
            return;
        }
    }
    Form_Unload();
    event->accept();
}
