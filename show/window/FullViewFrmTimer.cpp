// The show window's timers: the slide step that moves the show on, the pointer-hiding timer,
// the password delay timer and the movie watcher.

#include "FullViewFrm.h"

#include "Files.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "SlideLayout.h"
#include "Timer.h"
#include "Transitions.h"

#include <QCursor>
#include <QLabel>

#include <cmath>

// Bounds are tested before the array is read, so an index of -1 or one past the array is simply
// not filled. An empty name marks a place without a slide.
bool FullViewFrm::slideFilled(int index) const
{
    return index >= 0 && size_t(index) < ModuleSlides::SlideFile.size() &&
           !ModuleSlides::SlideFile[size_t(index)].isEmpty();
}

// The extension goes first, then the folder. With both settings off, C:\Pics\Lake.jpg becomes
// Lake.
QString FullViewFrm::captionOf(const QString &path) const
{
    QString caption = path;
    if (!ShowWindow::settings.SlideShowFileExt) {
        const qsizetype dot = caption.lastIndexOf(u'.');
        if (dot >= 0)
            caption.truncate(dot);
    }
    if (!ShowWindow::settings.SlideShowFilePath)
        caption = ModuleIO::GetFileNamePart(caption);
    return caption;
}

// Needs SlideCaption and m_descStyle of the current slide, so it runs after both are set. A
// description that is drawn over the picture is left out of the tip. With neither option on,
// Image1's existing tip is kept and copied to the other two.
void FullViewFrm::writeSlideTexts()
{
    const ModuleSlides::ShowOptions &o = ModuleSlides::Options;
    const QString description = ModuleSlides::SlideDescription[size_t(CurrentSlide)];
    const bool overPicture = m_descStyle.mode != 0;
    QString tip = Image1->toolTip();
    if (o.ShowFilenames && o.ShowDescription && overPicture)
        tip = SlideCaption;
    else if (o.ShowFilenames && o.ShowDescription)
        tip = SlideCaption + QStringLiteral(" <--> ") +
              (description.isEmpty() ? QStringLiteral("No Description Available") : description);
    else if (o.ShowFilenames)
        tip = SlideCaption;
    else if (o.ShowDescription)
        tip = overPicture ? QString() : description;
    Image1->setToolTip(tip);
    picMovie->setToolTip(tip);
    picTranDest->setToolTip(tip);
}

void FullViewFrm::parseDescOptions()
{
    const QString &options = ModuleSlides::SlideDescOptions[size_t(CurrentSlide)];
    const auto &parse = ShowWindow::settings.descriptionStyle;
    if (parse)
        m_descStyle = parse(options);
    else
        m_descStyle.mode = 0;
}

// The show stays busy while the message is open, so timer ticks and step keys do nothing behind
// it. ShowBusy is cleared here because the callers return straight afterwards and miss the reset
// at the end of SlideTimer_Timer.
void FullViewFrm::slideLoadFailed(const QString &error)
{
    forms::DoEvents();
    const QString text = QStringLiteral("Unable to view slide:") + MainModule::CrLf2 +
                         ModuleSlides::SlideFile[size_t(CurrentSlide)] + MainModule::CrLf2 + error +
                         QStringLiteral("...");
    boxWithPointer([&text] {
        return forms::MsgBox(text, forms::vbOKOnly | forms::vbCritical | forms::vbSystemModal);
    });
    ShowWindow::ShowBusy = false;
    forms::setMousePointer(forms::vbDefault);
    FormUnload();
}

// Reached from the timer and from slideStepTo, with CurrentSlide still naming the slide before the
// wanted one. Events are pumped many times on the way, so ShowBusy keeps a second step from
// starting inside the first; each way out after it is set must clear it again.
void FullViewFrm::SlideTimer_Timer()
{
    using namespace ModuleSlides;
    const bool saver = MainModule::ScreenSaverMode;
    if (forms::isBusy() || ShowWindow::ShowBusy)
        return;
    // A looping show of one slide keeps it and never draws it again.
    if (!slideFilled(1) && Options.LoopSlideShow)
        return;

    ShowWindow::ShowBusy = true;
    // Read before the timer is stopped on the next line. Off with an interval above 0 means
    // paused; off with interval 0 is just a slide that waits for a key, and must not keep the next
    // timed slide from running.
    TimerWasPaused = !SlideTimer->isEnabled() && SlideTimer->interval() > 0;
    SlideTimer->setEnabled(false);
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ShowWindow::PendingShowKey = 0;

    const bool toolbar =
        !saver && Options.ShowToolbar && companions.toolbarInUse && companions.toolbarInUse();
    if (toolbar && companions.toolbarLoading)
        companions.toolbarLoading();
    MainModule::SaverMouseMoves = 0;

    float rnd = 0;
    if (Options.RandomSlides) {
        rt::Randomize();
        rnd = rt::Rnd();
    }
    // The order is decided in SlideOrder; the callback lets it test places without knowing the
    // arrays. The random number stays 0 unless random order is on.
    const SlideOrder::Next next = SlideOrder::nextSlide(
        CurrentSlide, Options.RandomSlides, RandomSlideCount, rnd, Options.LoopSlideShow, saver,
        [this](int index) { return slideFilled(index); });
    CurrentSlide = next.slide;
    if (next.endShow) {
        forms::setMousePointer(forms::vbDefault);
        ShowWindow::ShowBusy = false;
        FormUnload();
        return;
    }
    const auto slide = size_t(CurrentSlide);

    // The screen saver resumes at the slide on screen. Only this one key is written, read and
    // rewritten on its own, so changes that other copies of the program made to the settings
    // file meanwhile stay.
    const ShowWindow::Settings &settings = ShowWindow::settings;
    if (settings.ResumeLastDisplayed && saver && !settings.SettingsFile.isEmpty()) {
        ModuleINI::LoadIniFile(settings.SettingsFile);
        ModuleINI::SetIniValue(QStringLiteral("Viewer"), QStringLiteral("ImageLastDisplayed"),
                               QString::number(CurrentSlide));
        ModuleINI::SaveIniFile(settings.SettingsFile);
        forms::DoEvents();
    }

    if (companions.closeMovie)
        companions.closeMovie();
    // An empty m_movieFile is what marks a slide as no movie further down, so the last slide's
    // name has to go.
    m_movieFile.clear();
    if (companions.slideSound)
        companions.slideSound(CurrentSlide);

    // Random transitions apply even to a slide whose own transition is 0.
    const bool transition =
        Options.EnableTransitions && (SlideTransition[slide] != 0 || Options.RandomTransitions);
    if (transition)
        picTranDest->setVisible(true);
    Image1->setVisible(false);
    forms::DoEvents();

    // The colour comes before the texture: a changed colour erases the background and forgets the
    // current texture, so that slideTexture tiles it again. The other way round, a fresh texture
    // would be wiped.
    setBackground(SlideColorIndex[slide], SlideColor[slide]);
    slideTexture(SlideTexture[slide]);

    // Load: the stored path joined to the show's folder, else the file of that name in the
    // current folder.
    SlidePath = SlideFile[slide];
    // A name without a colon has no drive and is taken from the show's folder: Pics\a.jpg in a
    // show stored in C:\Shows becomes C:\Shows\Pics\a.jpg.
    if (!SlidePath.contains(u':') && Environment.lastSlideShow) {
        const QString show = Environment.lastSlideShow();
        SlidePath =
            show.left(show.size() - ModuleIO::GetFileNamePart(show).size()) + SlideFile[slide];
    }
    // Only found may change to the fallback; SlidePath keeps the joined path for the caption.
    QString found = SlidePath;
    if (!plainFileExists(found)) {
        QString folder = rt::CurDir();
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
        found = folder + ModuleIO::GetFileNamePart(SlideFile[slide]);
    }
    m_gifFile.clear();
    if (companions.stopAnimatedGif)
        companions.stopAnimatedGif();
    Gif89a1->setVisible(false);
    // loadPicture sets these on failure but does not reset them, so an earlier slide's failure
    // would otherwise count for this one.
    LoadFailed = false;
    LoadErrorText.clear();
    bool gif = false;
    // A movie is only noted here. It is opened further down, once its placement is known.
    if (isMovieFile(found)) {
        Image1->setPicture(QImage());
        picTranDest->setVisible(false);
        picTranDest->setPicture(QImage());
        m_movieFile = found;
    } else if (Options.AnimateGIF89 && found.toUpper().endsWith(QStringLiteral(".GIF")) &&
               [&found] {
                   QByteArray head;
                   // The first six bytes give the GIF version, so a GIF87a file goes to the still
                   // picture branch. So does a GIF89a that the companion is missing for or fails
                   // to play.
                   return platform::files::readHead(found, 6, head) == win::ERROR_SUCCESS &&
                          head.toUpper() == "GIF89A";
               }() &&
               companions.playAnimatedGif && companions.playAnimatedGif(*Gif89a1, found)) {
        Image1->setPicture(QImage());
        picTranDest->setVisible(false);
        picTranDest->setPicture(QImage());
        m_gifFile = found;
        gif = true;
    } else {
        loadPicture(found, SlideShrink[slide] == 1, SlideEnlarge[slide] == 1);
    }
    if (LoadFailed && !Options.SlideIgnoreError) {
        slideLoadFailed(LoadErrorText);
        return;
    }

    rt::Randomize();
    // Only position 9 uses a random draw; the others pass 0.
    SlidePlacement =
        SlideLayout::placement(SlidePosition[slide], SlidePosition[slide] == 9 ? rt::Rnd() : 0);
    const QPoint custom(SlideX[slide], SlideY[slide]);
    if (!m_movieFile.isEmpty()) {
        m_movieOpen =
            companions.playMovieSlide && companions.playMovieSlide(CurrentSlide, SlidePlacement);
        if (!m_movieOpen && !Options.SlideIgnoreError) {
            slideLoadFailed(QString());
            return;
        }
        if (m_movieOpen)
            m_shownFile = m_movieFile;
    } else if (gif) {
        Image1->Move(0, 0, twips(QPoint(width(), 0)).x(), twips(QPoint(0, height())).y());
        placeGif(SlidePlacement, custom);
        Gif89a1->setVisible(true);
        m_shownFile = m_gifFile;
    } else {
        placePicture(SlidePlacement, custom);
        if (!transition) {
            picTranDest->setVisible(false);
            picTranDest->setPicture(QImage());
        } else {
            if (Options.ClearTransition)
                picTranDest->setPicture(QImage());
            // For a draw from 0 up to but not including 1 this gives 1 to 57: 0 gives 1, 0.5 gives
            // 29 and 0.99 gives 57.
            const qint16 number = Options.RandomTransitions ? qint16(std::floor(rt::Rnd() * 57 + 1))
                                                            : SlideTransition[slide];
            // An aborted transition ends the show, unlike a skipped one, after which the slide is
            // finished as usual.
            if (!runTransition(number)) {
                ShowWindow::ShowBusy = false;
                forms::setMousePointer(forms::vbDefault);
                FormUnload();
                return;
            }
        }
    }

    // Must come before writeSlideTexts, which reads the mode set here.
    parseDescOptions();
    if (!saver) {
        SlideCaption = captionOf(SlidePath);
        if (toolbar) {
            if (companions.toolbarSlide)
                companions.toolbarSlide(SlideCaption, SlideDescription[slide]);
        } else {
            writeSlideTexts();
        }
    }

    ShowSlideDescription();
    setFocus();
    if (!gif)
        Image1->setVisible(true);
    // The picture is painted before the transition box over it is hidden, so the background does
    // not flash between them.
    forms::DoEvents();
    picTranDest->setVisible(false);
    forms::DoEvents();

    MainModule::SaverMouseMoves = 0;
    ShowWindow::IgnoreNextMouseMove = true;
    ShowWindow::ShowBusy = false;

    if (Options.UseSlideIntervals) {
        // An interval of 0 leaves the timer off until a key or click. A paused show takes on the
        // new interval but is not started.
        const int interval = SlideOrder::slideTimeInterval(SlideTime[slide], saver);
        SlideTimer->setInterval(interval);
        if (interval != 0 && !TimerWasPaused)
            SlideTimer->setEnabled(true);
    } else if (!TimerWasPaused) {
        SlideTimer->setEnabled(true);
    }

    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    // Replayed only after ShowBusy is cleared, or Form_KeyDown would just keep it again. The copy
    // is needed because the key is passed by reference and a step it starts empties the slot.
    if (ShowWindow::PendingShowKey != 0) {
        qint16 key = ShowWindow::PendingShowKey;
        Form_KeyDown(key, 0);
    }
}

// ShowCursor lowers a counter and returns it, and the pointer is hidden while that is below 0.
// Starting from 0, the loop makes six calls and stops at -6.
void FullViewFrm::TimerMouse_Timer()
{
    const bool toolbarOnScreen = MainModule::SlideShowMode && ModuleSlides::Options.ShowToolbar &&
                                 !MainModule::ScreenSaverMode && companions.toolbarInUse &&
                                 companions.toolbarInUse() && companions.toolbarFrame;
    if (toolbarOnScreen) {
        // Strictly inside: a pointer on the toolbar's edge counts as outside.
        const QPoint at = QCursor::pos();
        const QRect frame = companions.toolbarFrame();
        if (at.x() > frame.left() && at.x() < frame.left() + frame.width() &&
            at.y() > frame.top() && at.y() < frame.top() + frame.height())
            return;
    }
    // At least one step on every tick, also when the pointer is hidden already.
    while (forms::ShowCursor(false) >= -5) {
    }
}

// Runs once for each start: the first tick switches the timer off.
void FullViewFrm::TimerPass_Timer()
{
    TimerPass->setEnabled(false);
}
