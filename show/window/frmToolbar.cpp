/*
 * Builds the floating navigator window of a slide show and turns clicks on it into the key codes
 * that the show window's own handler takes. The constructor creates the labels and Form_Load fits
 * them to the show's options; ShowToolbar then replaces an older instance, passes in the show's
 * callbacks and timers, and sets the height. After that the static functions find the loaded
 * instance and update it, those for slide text only while inUse() holds. Closing runs through
 * closeEvent, which asks Form_QueryUnload and then lets Form_Unload store the position.
 * ToolbarClosed and ConfirmToolbarClose outlive an instance, so ShowToolbar resets both.
 */
#include "frmToolbar.h"

#include "Controls.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShowPlayerSettings.h"
#include "Timer.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// Virtual-key codes the buttons hand to the show window.
constexpr qint16 KeyHome = 36;
constexpr qint16 KeyEnd = 35;
constexpr qint16 KeyLeft = 37;
constexpr qint16 KeyRight = 39;
constexpr qint16 KeyP = 80;

constexpr int PictureStart = 116;
constexpr int PictureEnd = 117;
constexpr int PicturePrevious = 118;
constexpr int PictureNext = 119;
constexpr int PictureStop = 120;
constexpr int PictureResume = 140;
constexpr int PicturePause = 141;

const QString PauseTip = QStringLiteral("PAUSE slide show.  (P Key)");
const QString ResumeTip = QStringLiteral("RESUME slide show.  (P Key)");
const QString EditTip = QStringLiteral("Click here to edit descriptions.");

// Design sizes (twips). The heights the show window sets hold exactly the rows it fills: the
// button row, the name strip below it, the description strip below that (or in its place).
constexpr int DesignWidth = 3735;
// Width without the pause button. The stop button's frame ends at 2445 + 615 = 3060 twips, so it
// still fits, while the pause button's frame, which starts at 3060, would not.
constexpr int NarrowWidth = 3195;
constexpr int RowHeight = 735;
constexpr int StatusTop = 750;
constexpr int StatusHeight = 255;
constexpr int DescriptionTop = 1020;
constexpr int DescriptionHeight = 975;

// The theme's name for each picture's role.
const char *themeName(int resource)
{
    // A number without a role gives nullptr, which sends buttonPicture straight to the program's
    // own drawing.
    switch (resource) {
    case PictureStart:
        return "go-first";
    case PictureEnd:
        return "go-last";
    case PicturePrevious:
        return "go-previous";
    case PictureNext:
        return "go-next";
    case PictureStop:
        return "media-playback-stop";
    case PictureResume:
        return "media-playback-start";
    case PicturePause:
        return "media-playback-pause";
    default:
        return nullptr;
    }
}

// The program's own pictures: an arrow in the direction of the move, or a traffic light.
QPixmap drawnPicture(int resource)
{
    QPixmap picture(32, 32);
    // A new pixmap's contents are undefined until it is filled; transparent lets the toolbar show
    // around the shape.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The path is an arrow pointing up, with its tip at (16, 3). The turn is made about the
    // picture's centre: moving the origin to (16, 16), rotating and moving back keeps the arrow
    // inside the 32 by 32 square. Positive angles turn clockwise, so 90 points right, -90 left and
    // 180 down.
    const auto arrow = [&painter](qreal angle) {
        QPainterPath path;
        path.moveTo(16, 3);
        path.lineTo(29, 16);
        path.lineTo(21, 16);
        path.lineTo(21, 29);
        path.lineTo(11, 29);
        path.lineTo(11, 16);
        path.lineTo(3, 16);
        path.closeSubpath();
        painter.translate(16, 16);
        painter.rotate(angle);
        painter.translate(-16, -16);
        painter.setPen(QPen(QColor(0, 0, 96), 1.5));
        painter.setBrush(QColor(32, 96, 200));
        painter.drawPath(path);
    };
    const auto light = [&painter](int lit, const QColor &colour) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(48, 48, 48));
        painter.drawRoundedRect(QRectF(8.5, 0.5, 15, 31), 4, 4);
        // Lamps count from the top: their upper edges lie at 2.5, 12 and 21.5, and the last one
        // ends at 30, inside the housing that reaches 31.5. Only the lamp numbered `lit` gets the
        // colour; the other two stay grey.
        for (int lamp = 0; lamp < 3; ++lamp) {
            painter.setBrush(lamp == lit ? colour : QColor(90, 90, 90));
            painter.drawEllipse(QRectF(11, 2.5 + lamp * 9.5, 10, 8.5));
        }
    };
    switch (resource) {
    case PictureStart:
        arrow(180);
        break;
    case PictureEnd:
        arrow(0);
        break;
    case PicturePrevious:
        arrow(-90);
        break;
    case PictureNext:
        arrow(90);
        break;
    case PictureStop:
        light(0, QColor(230, 0, 0));
        break;
    case PictureResume:
        light(1, QColor(255, 176, 0));
        break;
    case PicturePause:
        light(2, QColor(0, 200, 0));
        break;
    // An unknown number leaves the picture wholly transparent, though not null.
    default:
        break;
    }
    return picture;
}

// Calls ShowCursor until the count it returns is at least 6. The call sits in the loop's
// condition, so it is made at least once even when the pointer is already showing.
void showPointer()
{
    // The show drives the display count below zero to hide the pointer.
    while (forms::ShowCursor(true) < 6) {
    }
}

} // namespace

// Creates the labels in stacking order, since a later sibling lies above an earlier one: the
// backing box first, then the hover frames, then the pictures. Form_Load comes last because it
// hides, resizes and fills labels that must all exist by then.
frmToolbar::frmToolbar()
{
    setObjectName(QStringLiteral("frmToolbar"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Navigator"));
    setFixedSize(forms::pixelsFromTwips(DesignWidth),
                 forms::pixelsFromTwips(DescriptionTop + DescriptionHeight));

    Label1 = forms::label(*this, "Label1", QString(), {0, 0, DesignWidth, RowHeight});
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);

    // The hover frames lie under their pictures.
    const auto frame = [this](const char *name, int left) {
        QLabel *label = forms::label(*this, name, QString(), {left, 60, 615, 615});
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setLineWidth(2);
        label->setVisible(false);
        return label;
    };
    // Each frame is 615 twips wide and starts 60 or 75 twips left of its 480-twip picture, so a
    // raised rim shows on every side of the picture.
    lblStart = frame("lblStart", 60);
    lblEnd = frame("lblEnd", 645);
    lblPrevious = frame("lblPrevious", 1245);
    lblNext = frame("lblNext", 1845);
    lblStop = frame("lblStop", 2445);
    lblPause = frame("lblPause", 3060);

    // Spans 120 to 1815 twips, the place of the first, last and previous buttons. Form_Load
    // therefore shows either this text or those three buttons, not both.
    lblMsg = forms::label(*this, "lblMsg", QStringLiteral("Pictavo"), {120, 240, 1695, 375});
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setToolTip(QStringLiteral("Showing slides in random order..."));
    QFont bold = lblMsg->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lblMsg->setFont(bold);
    QPalette grey = lblMsg->palette();
    grey.setColor(QPalette::WindowText, QColor(64, 64, 64));
    lblMsg->setPalette(grey);

    const auto picture = [this](const char *name, int left, const QString &tip) {
        forms::Label *label = forms::label(*this, name, QString(), {left, 120, 480, 480});
        label->setToolTip(tip);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    ImageStart = picture("ImageStart", 120, QStringLiteral("Show FIRST slide.  (Home Key)"));
    ImageEnd = picture("ImageEnd", 720, QStringLiteral("Show LAST slide.  (End Key)"));
    ImagePrevious =
        picture("ImagePrevious", 1320, QStringLiteral("Show PREVIOUS slide.  (<- Key)"));
    ImageNext = picture("ImageNext", 1920, QStringLiteral("Show NEXT slide.  (-> Key)"));
    ImageStop = picture("ImageStop", 2520, QStringLiteral("STOP showing slides.  (Esc Key)"));
    ImagePause = picture("ImagePause", 3135, PauseTip);
    connect(ImageStart, &forms::Label::Click, this, &frmToolbar::ImageStart_Click);
    connect(ImageEnd, &forms::Label::Click, this, &frmToolbar::ImageEnd_Click);
    connect(ImagePrevious, &forms::Label::Click, this, &frmToolbar::ImagePrevious_Click);
    connect(ImageNext, &forms::Label::Click, this, &frmToolbar::ImageNext_Click);
    connect(ImageStop, &forms::Label::Click, this, &frmToolbar::ImageStop_Click);
    connect(ImagePause, &forms::Label::Click, this, &frmToolbar::ImagePause_Click);

    lblStatus = forms::label(*this, "lblStatus", QStringLiteral("Unable to show path..."),
                             {0, StatusTop, DesignWidth, StatusHeight});
    lblStatus->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblStatus->setAlignment(Qt::AlignCenter);
    // A label does not paint its palette's Window colour unless it fills its own background;
    // without this the colours set below would not show behind the text.
    lblStatus->setAutoFillBackground(true);
    QPalette title = lblStatus->palette();
    // The colours are read from the Active group but set for all groups, so the strip keeps the
    // look of an active title while the show window has the focus.
    title.setColor(QPalette::Window, title.color(QPalette::Active, QPalette::Highlight));
    title.setColor(QPalette::WindowText, title.color(QPalette::Active, QPalette::HighlightedText));
    lblStatus->setPalette(title);

    lblDescription = forms::label(*this, "lblDescription", QString(),
                                  {0, DescriptionTop, DesignWidth, DescriptionHeight});
    lblDescription->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblDescription->setAlignment(Qt::AlignCenter);
    lblDescription->setWordWrap(true);
    lblDescription->setAutoFillBackground(true);
    QPalette window = lblDescription->palette();
    window.setColor(QPalette::Window, window.color(QPalette::Base));
    window.setColor(QPalette::WindowText, window.color(QPalette::Text));
    lblDescription->setPalette(window);
    connect(lblDescription, &forms::Label::Click, this, &frmToolbar::lblDescription_Click);
    showDescription(QString());

    // The hover frames follow the pointer over every part of the window.
    setMouseTracking(true);
    // Without tracking, a label reports moves only while a mouse button is held. The filter brings
    // each label's moves to eventFilter, where a label that is no button clears the frames.
    for (QLabel *label :
         {static_cast<QLabel *>(Label1), static_cast<QLabel *>(ImageStart),
          static_cast<QLabel *>(ImageEnd), static_cast<QLabel *>(ImagePrevious),
          static_cast<QLabel *>(ImageNext), static_cast<QLabel *>(ImageStop),
          static_cast<QLabel *>(ImagePause), lblMsg, static_cast<QLabel *>(lblStatus),
          static_cast<QLabel *>(lblDescription)}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    Form_Load();
}

frmToolbar::~frmToolbar() = default;

QIcon frmToolbar::buttonPicture(int resource, bool useTheme)
{
    if (useTheme) {
        if (const char *name = themeName(resource)) {
            // A theme can know a name and still give no picture at this size, so both the icon and
            // its rendered pixmap are tested before the theme's version is used.
            const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
            if (!icon.isNull() && !icon.pixmap(32, 32).isNull())
                return icon;
        }
    }
    return QIcon(drawnPicture(resource));
}

void frmToolbar::Form_Load()
{
    // Every step is kept apart: a step that fails leaves the next ones to run.
    setWindowTitle(QStringLiteral("Pictavo - [Navigator]"));

    const auto setPicture = [](forms::Label *label, int resource) {
        label->setPixmap(buttonPicture(resource).pixmap(32, 32));
        label->setCursor(Qt::PointingHandCursor);
    };
    setPicture(ImageStop, PictureStop);
    setPicture(ImageStart, PictureStart);
    setPicture(ImagePrevious, PicturePrevious);
    setPicture(ImageNext, PictureNext);
    setPicture(ImageEnd, PictureEnd);
    setPicture(ImagePause, PicturePause);
    lblDescription->setCursor(Qt::PointingHandCursor);
    lblDescription->setToolTip(EditTip);

    // The stored position is in twips, as Form_Unload writes it, and is converted back to pixels
    // here.
    forms::placeWindow(*this, QPoint(forms::pixelsFromTwips(ShowPlayer::settings.ToolbarX),
                                     forms::pixelsFromTwips(ShowPlayer::settings.ToolbarY)));

    const ModuleSlides::ShowOptions &options = ModuleSlides::Options;
    // True when the slide list has a non-empty entry at index 1. The size is tested first because
    // reading that index in a shorter list would be out of range.
    const bool several =
        ModuleSlides::SlideFile.size() > 1 && !ModuleSlides::SlideFile[1].isEmpty();
    if (several && !options.RandomSlides) {
        lblMsg->setVisible(false);
    } else {
        // In random order the first, last and previous buttons give way to the message, and next
        // stays. With a single slide next goes too, and the message's tip gives that as the
        // reason.
        ImageStart->setVisible(false);
        ImageEnd->setVisible(false);
        ImagePrevious->setVisible(false);
        lblMsg->setVisible(true);
        if (!several) {
            lblMsg->setToolTip(QStringLiteral("There is only one image in this slide show..."));
            ImageNext->setVisible(false);
        }
    }

    if (MainModule::StandaloneShow) {
        lblDescription->setCursor(Qt::ArrowCursor);
        lblDescription->setToolTip(QString());
    }

    // With no intervals per slide and a common interval of 0 there is no timed advance to pause,
    // so the pause button goes and the window narrows.
    if (!options.UseSlideIntervals && options.SlideInterval == 0) {
        setFixedWidth(forms::pixelsFromTwips(NarrowWidth));
        // The box must be resized before the two strips, because they copy its new width.
        Label1->resize(width() - 6, Label1->height());
        lblStatus->resize(Label1->width(), lblStatus->height());
        lblDescription->resize(Label1->width(), lblDescription->height());
        ImagePause->setVisible(false);
    }
}

bool frmToolbar::ShowToolbar(const Show &show, const QString &caption, const QString &description)
{
    try {
        // Both flags may be left over from an earlier show. ToolbarClosed has to be cleared before
        // the ShowSlide call below, which does nothing while inUse() is false.
        ToolbarClosed = false;
        ConfirmToolbarClose = true;
        // A toolbar left from an earlier show is set up afresh for this one.
        if (frmToolbar *old = forms::Form<frmToolbar>::find()) {
            // Marked before the unload, so that a close event neither asks the question nor stores
            // the old window's position: closeEvent and Form_Unload both test this flag.
            old->m_unloaded = true;
            forms::Form<frmToolbar>::unload();
        }
        frmToolbar &toolbar = forms::Form<frmToolbar>::get();
        // The callbacks are in place before the window appears, so that the first click or key
        // already reaches the show.
        toolbar.m_show = show;
        toolbar.show();

        const ModuleSlides::ShowOptions &options = ModuleSlides::Options;
        // In twips, the height is 1995 with both strips, 1005 with the file name alone, 1725 with
        // the description alone and 735 with neither. Alone, the description moves up from 1020 to
        // 750, the place of the missing name strip.
        int height = RowHeight;
        if (options.ShowFilenames && options.ShowDescription) {
            height = DescriptionTop + DescriptionHeight;
        } else if (options.ShowFilenames) {
            height = StatusTop + StatusHeight;
        } else if (options.ShowDescription) {
            toolbar.lblDescription->move(0, forms::pixelsFromTwips(StatusTop));
            height = StatusTop + DescriptionHeight;
        }
        toolbar.setFixedHeight(forms::pixelsFromTwips(height));
        toolbar.lblStatus->setVisible(options.ShowFilenames);
        toolbar.lblDescription->setVisible(options.ShowDescription);
        ShowSlide(caption, description);
        return true;
    } catch (...) {
        // Any exception during the setup becomes the false result and does not reach the show
        // window.
        return false;
    }
}

QString frmToolbar::statusText(const QString &caption)
{
    // A caption of 30 characters is kept whole; one of 31 loses its first character and becomes 33
    // long with the dots. The end is kept because that is where a path has its file name.
    if (caption.size() > 30)
        return QStringLiteral("...") + caption.right(30);
    return caption;
}

// Callers rely on the isLoaded() test: once this returns true, ShowLoading and ShowSlide use the
// result of find() without checking it for null.
bool frmToolbar::inUse()
{
    return ModuleSlides::Options.ShowToolbar && !ToolbarClosed && !MainModule::ScreenSaverMode &&
           forms::Form<frmToolbar>::isLoaded();
}

QRect frmToolbar::frameOnScreen()
{
    const frmToolbar *toolbar = forms::Form<frmToolbar>::find();
    // With no visible toolbar the result is a null rectangle, which contains no point.
    return toolbar && toolbar->isVisible() ? toolbar->frameGeometry() : QRect();
}

void frmToolbar::ShowLoading()
{
    if (!inUse())
        return;
    frmToolbar *toolbar = forms::Form<frmToolbar>::find();
    if (ModuleSlides::Options.ShowFilenames)
        toolbar->lblStatus->setText(LoadingNextSlide);
    // Set directly and not through showDescription, which would turn the empty text into the
    // notice that the slide has no description.
    if (ModuleSlides::Options.ShowDescription)
        toolbar->lblDescription->setText(QString());
}

void frmToolbar::ShowSlide(const QString &caption, const QString &description)
{
    if (!inUse())
        return;
    frmToolbar *toolbar = forms::Form<frmToolbar>::find();
    if (ModuleSlides::Options.ShowFilenames)
        toolbar->lblStatus->setText(statusText(caption));
    if (ModuleSlides::Options.ShowDescription)
        toolbar->showDescription(description);
}

void frmToolbar::SetPaused(bool paused)
{
    if (frmToolbar *toolbar = forms::Form<frmToolbar>::find())
        toolbar->setPauseLook(paused);
}

void frmToolbar::HideHoverFrames()
{
    if (frmToolbar *toolbar = forms::Form<frmToolbar>::find()) {
        for (QLabel *frame : {toolbar->lblStart, toolbar->lblEnd, toolbar->lblPrevious,
                              toolbar->lblNext, toolbar->lblStop, toolbar->lblPause})
            frame->setVisible(false);
    }
}

void frmToolbar::UnloadToolbar()
{
    if (!forms::Form<frmToolbar>::isLoaded())
        return;
    // With the flag off, Form_QueryUnload agrees to the close at once. m_unloaded is left alone,
    // so Form_Unload still stores the position. The flag stays off until the next ShowToolbar.
    ConfirmToolbarClose = false;
    forms::Form<frmToolbar>::unload();
    forms::DoEvents();
}

void frmToolbar::setPauseLook(bool paused)
{
    ImagePause->setPixmap(buttonPicture(paused ? PictureResume : PicturePause).pixmap(32, 32));
    ImagePause->setToolTip(paused ? ResumeTip : PauseTip);
}

void frmToolbar::showDescription(const QString &description)
{
    lblDescription->setText(description.isEmpty() ? NoDescription : description);
}

void frmToolbar::sendKey(qint16 keyCode)
{
    // The handler takes both values by reference, so they must be variables. Whatever it writes
    // back ends here, as both are local to this call.
    qint16 shift = 0;
    if (m_show.keyDown)
        m_show.keyDown(keyCode, shift);
}

void frmToolbar::Form_KeyDown(qint16 &keyCode, qint16 &shift)
{
    if (m_show.keyDown)
        m_show.keyDown(keyCode, shift);
}

void frmToolbar::ImageStart_Click()
{
    sendKey(KeyHome);
}

void frmToolbar::ImageEnd_Click()
{
    sendKey(KeyEnd);
}

void frmToolbar::ImagePrevious_Click()
{
    sendKey(KeyLeft);
}

void frmToolbar::ImageNext_Click()
{
    sendKey(KeyRight);
}

void frmToolbar::ImagePause_Click()
{
    sendKey(KeyP);
}

void frmToolbar::ImageStop_Click()
{
    // Stop does not go through the key handler as the other buttons do; it calls the show's own
    // ending routine.
    if (m_show.formUnload)
        m_show.formUnload();
}

void frmToolbar::lblDescription_Click()
{
    // Only a show from the slide show editor has descriptions to edit.
    if (MainModule::StandaloneShow || forms::isBusy())
        return;
    // The hook calls a copy: the editor ends the show, and with it possibly whatever installed
    // the routine.
    descriptionEditor();
}

void frmToolbar::hoverFrame(QLabel *frame)
{
    // The other frames are hidden before the new one is shown, so two are not lit together. The
    // visibility tests skip frames already in the right state, as this runs on every mouse move.
    for (QLabel *each : {lblStart, lblEnd, lblPrevious, lblNext, lblStop, lblPause}) {
        if (each != frame && each->isVisible())
            each->setVisible(false);
    }
    if (frame && !frame->isVisible())
        frame->setVisible(true);
    showPointer();
}

// Answers whether the close may go on. Cancel keeps the toolbar, No closes it for this show only,
// and Yes also switches the show's ShowToolbar option off and marks the show as modified.
bool frmToolbar::Form_QueryUnload()
{
    // Set before the question, so that inUse() is false and slide updates leave the toolbar alone
    // while the box is up. Only Cancel sets it back.
    ToolbarClosed = true;
    if (!ConfirmToolbarClose)
        return true;
    // The timer's state has to be read before it is stopped below. A missing timer counts as off,
    // so nothing is restarted for it.
    const bool slideTimerWasOff = !m_show.slideTimer || !m_show.slideTimer->isEnabled();
    if (m_show.slideTimer)
        m_show.slideTimer->setEnabled(false);
    if (m_show.timerMouse)
        m_show.timerMouse->setEnabled(false);
    // The show may have hidden the pointer, which the user needs in order to answer the box.
    showPointer();
    forms::DoEvents();
    const int answer = forms::MsgBox(
        QStringLiteral("You are about to close the Navigation Toolbar.") + MainModule::CrLf2 +
            QStringLiteral("Stop showing the Navigation Toolbar whenever this "
                           "slide show is displayed?"),
        forms::vbYesNoCancel | forms::vbQuestion, QStringLiteral("Pictavo"));
    MainModule::DialogResult = answer;
    if (m_show.setFocus)
        m_show.setFocus();
    if (m_show.timerMouse)
        m_show.timerMouse->setEnabled(true);
    // A paused show stays paused.
    if (m_show.slideTimer && !slideTimerWasOff)
        m_show.slideTimer->setEnabled(true);
    if (answer == forms::vbCancel) {
        ToolbarClosed = false;
        return false;
    }
    if (answer == forms::vbYes) {
        ModuleSlides::ShowModified = true;
        ModuleSlides::Options.ShowToolbar = false;
    }
    return true;
}

void frmToolbar::Form_Unload()
{
    // Keeps a second close, or an instance that ShowToolbar has replaced, from writing its
    // position over the stored one.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The frame's corner includes the title bar, unlike that of geometry(), which starts at the
    // window's contents.
    const QRect frame = frameGeometry();
    ShowPlayer::settings.ToolbarX = forms::twipsFromPixels(frame.x());
    ShowPlayer::settings.ToolbarY = forms::twipsFromPixels(frame.y());
}

void frmToolbar::keyPressEvent(QKeyEvent *event)
{
    qint16 keyCode = qint16(forms::virtualKey(*event));
    qint16 shift = qint16(forms::shiftState(event->modifiers()));
    // A key without a virtual-key code goes to Qt's default handling; every other key goes to the
    // show, so the show's keys also work while the toolbar has the focus.
    if (keyCode == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    Form_KeyDown(keyCode, shift);
}

void frmToolbar::closeEvent(QCloseEvent *event)
{
    // The program ending (or a test tearing down) closes it without the question.
    if (!m_unloaded && !forms::unloadingAll() && !Form_QueryUnload()) {
        // An ignored close event leaves the window open; Form_Unload is skipped and the instance
        // stays in use.
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool frmToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        QLabel *frame = nullptr;
        if (watched == ImageStart)
            frame = lblStart;
        else if (watched == ImageEnd)
            frame = lblEnd;
        else if (watched == ImagePrevious)
            frame = lblPrevious;
        else if (watched == ImageNext)
            frame = lblNext;
        else if (watched == ImageStop)
            frame = lblStop;
        else if (watched == ImagePause)
            frame = lblPause;
        // Over a label that is no button `frame` is still null, and hoverFrame then hides all six
        // frames.
        hoverFrame(frame);
    }
    // The move is only observed here: the base class returns false, so the label still receives
    // it.
    return QWidget::eventFilter(watched, event);
}
