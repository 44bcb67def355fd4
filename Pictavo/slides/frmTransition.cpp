/*
 * Runs a modal dialog that edits the transition number of each slide in the shared table
 * ModuleSlides::SlideTransition and plays the chosen effect in a small box. Loading copies the
 * slides' numbers aside; OK leaves the edited table in place, while every other way of closing
 * copies the old numbers back. A choice in the list reaches the table only when the user moves to
 * another slide, confirms or starts a clearing of all slides, whereas the buttons for all slides
 * write to the table directly. Previews pump events between their steps, so they check repeatedly
 * whether the window still stands and whether AbortTransition was raised.
 */
#include "frmTransition.h"

#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureBoxGdi.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Runtime.h"
#include "RuntimeFormat.h"
#include "SlideEditorRules.h"
#include "Timer.h"
#include "Transitions.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;

const QString Title = QStringLiteral("Pictavo");
const QString PreviewHint =
    QStringLiteral("Click the Preview button to view the currently selected image here.");
const QString GeneratingPreview = QStringLiteral("Generating preview...");
const QString NoTransitionName = QStringLiteral("\"No Transition\"");

// Whether the dialog last shown was left by OK; written at every load.
bool leftByOk = false;

// Positions are in twips relative to the parent. The bold font is meant for the caption, but Qt
// hands a group box's font down to its children, so the constructor calls plainFont on the
// controls placed inside.
QGroupBox *frame(QWidget &parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *box = new QGroupBox(caption, &parent);
    box->setObjectName(QString::fromLatin1(name));
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    forms::moveInTwips(*box, twips.x(), twips.y(), twips.width(), twips.height());
    return box;
}

// A button that reads its caption beside the desktop's picture for it, where there is one.
QPushButton *pictureButton(QWidget &parent, const char *name, const QString &caption,
                           const QRect &twips, const QString &toolTip, const char *themeIcon)
{
    QPushButton *button = forms::button(parent, name, caption, twips, toolTip);
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeIcon));
    // A desktop theme without this picture yields a null icon, and the button then shows its
    // caption alone.
    if (!icon.isNull())
        button->setIcon(icon);
    return button;
}

// The controls' fonts are the window's; a bold one for the frames' contents would be inherited.
void plainFont(QWidget &widget)
{
    QFont font = widget.font();
    font.setBold(false);
    widget.setFont(font);
}

// Rounds to the nearest whole number under the default floating-point mode, with ties going to the
// even neighbour: 2.5 gives 2 and 3.5 gives 4. A plain cast would cut the fraction off instead.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

// Blocks until the dialog is left. The answer lives in a variable of this file and not in the
// form, so it can still be read after the form has been unloaded.
bool frmTransition::showFor(const Opening &opening)
{
    frmTransition &dialog = forms::Form<frmTransition>::get();
    dialog.Form_Load(opening);
    forms::showModal(dialog, forms::AfterModal::Unload);
    return leftByOk;
}

frmTransition::frmTransition()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Edit Slide Transitions"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(7695), forms::pixelsFromTwips(5895));
    forms::setHelpContextId(*this, HelpContextID);

    FrameFilename = frame(*this, "FrameFilename", QStringLiteral("Editing transition for slide:"),
                          {240, 240, 3975, 1695});
    // The text is a placeholder that InitTrans replaces with the slide's path. That label text is
    // also the file name which runPreview and CmdView_Click work with, so it must hold nothing but
    // the path.
    lblFilename = forms::label(*FrameFilename, "lblFilename",
                               QStringLiteral("Error getting filename..."), {240, 360, 3495, 615});
    lblFilename->setToolTip(QStringLiteral("Click here if full path is not visible..."));
    lblFilename->setCursor(Qt::PointingHandCursor);
    lblFilename->setWordWrap(true);
    lblFilename->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CmdPrevious = pictureButton(*FrameFilename, "CmdPrevious", QStringLiteral("Previous"),
                                {240, 1080, 1695, 405}, QStringLiteral("Edit the previous slide."),
                                "go-previous");
    CmdNext =
        pictureButton(*FrameFilename, "CmdNext", QStringLiteral("Next"), {2040, 1080, 1695, 405},
                      QStringLiteral("Edit the next slide."), "go-next");
    // Mirroring the layout puts the arrow to the right of the caption, on the side it points to.
    CmdNext->setLayoutDirection(Qt::RightToLeft);

    Frame1 = frame(*this, "Frame1", QStringLiteral("&Select Transition:"), {240, 2160, 3975, 2775});
    ListTrans = forms::listBox(*Frame1, "ListTrans", {240, 360, 3495, 1620});
    CmdNoTrans = forms::button(*Frame1, "CmdNoTrans", QStringLiteral("No &Transition"),
                               {240, 2160, 1695, 405},
                               QStringLiteral("Don't show transition on this slide."));
    CmdRandomSelect =
        forms::button(*Frame1, "CmdRandomSelect", QStringLiteral("&Random Select"),
                      {2040, 2160, 1695, 405}, QStringLiteral("Select a random transition."));

    Frame2 = frame(*this, "Frame2", QStringLiteral("Preview:"), {4440, 240, 3015, 4095});
    picHoldPreview = new forms::PictureBox(Frame2);
    picHoldPreview->setObjectName(QStringLiteral("picHoldPreview"));
    picHoldPreview->setScaleMode(forms::vbPixels);
    picHoldPreview->setBackColor(forms::vbApplicationWorkspace);
    forms::moveInTwips(*picHoldPreview, 270, 360, 2475, 1875);
    // A child of the preview box, so its position is counted from that box's outer corner. It is
    // given no picture here: it lies over the drawn one to supply the hand cursor, the tooltip
    // with the path and a click that plays the preview again.
    picPreview = new forms::ImageControl(picHoldPreview);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setCursor(Qt::PointingHandCursor);
    CheckPreview = forms::checkBox(*Frame2, "CheckPreview", QStringLiteral("Al&ways show preview."),
                                   {360, 2400, 2415, 255});
    lblPreviewMsg =
        forms::label(*Frame2, "lblPreviewMsg", GeneratingPreview, {120, 2835, 2775, 255});
    lblPreviewMsg->setAlignment(Qt::AlignCenter);
    lblPreviewMsg->hide();
    CmdPreview =
        pictureButton(*Frame2, "CmdPreview", QStringLiteral("Preview"), {240, 3360, 1335, 495},
                      QStringLiteral("Preview the selected transition."), "zoom-in");
    CmdView = pictureButton(*Frame2, "CmdView", QStringLiteral("View"), {1680, 3360, 1095, 495},
                            QStringLiteral("View the selected transition full screen."),
                            "view-fullscreen");
    // Takes the inherited bold off the controls in the frames. lblPreviewMsg is left out because
    // it gets the bold preview font just below.
    for (QWidget *inside :
         {static_cast<QWidget *>(lblFilename), static_cast<QWidget *>(CmdPrevious),
          static_cast<QWidget *>(CmdNext), static_cast<QWidget *>(ListTrans),
          static_cast<QWidget *>(CmdNoTrans), static_cast<QWidget *>(CmdRandomSelect),
          static_cast<QWidget *>(picHoldPreview), static_cast<QWidget *>(CheckPreview),
          static_cast<QWidget *>(CmdPreview), static_cast<QWidget *>(CmdView)})
        plainFont(*inside);
    QFont previewFont = picHoldPreview->font();
    previewFont.setBold(true);
    picHoldPreview->setFont(previewFont);
    lblPreviewMsg->setFont(previewFont);

    CmdSetAll = forms::button(*this, "CmdSetAll", QStringLiteral("Set All"), {4440, 4560, 855, 405},
                              QStringLiteral("Set all slides to currently selected transition."));
    CmdClearAll =
        forms::button(*this, "CmdClearAll", QStringLiteral("Clear &All"), {5400, 4560, 855, 405},
                      QStringLiteral("Set all slides to ") + NoTransitionName + u'.');
    CmdRandomize =
        forms::button(*this, "CmdRandomize", QStringLiteral("Randomi&ze"), {6360, 4560, 1095, 405},
                      QStringLiteral("Choose a random transition for all slides."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {2880, 5160, 1455, 495},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4440, 5160, 1455, 495},
                      QStringLiteral("Don't save changes to transitions."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {6000, 5160, 1455, 495},
                          QStringLiteral("Save the current transition selections."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);

    // A hidden canvas on which runPreview composes the finished picture, which ShowTransition then
    // takes as its source while it draws into the visible box.
    picSource = new forms::PictureBox(this);
    picSource->setObjectName(QStringLiteral("picSource"));
    picSource->setScaleMode(forms::vbPixels);
    picSource->setAutoRedraw(true);
    picSource->setBackColor(forms::vbApplicationWorkspace);
    forms::moveInTwips(*picSource, 360, 5100, 2475, 1875);
    picSource->hide();

    // Delays the automatic preview after a choice. It stays off until a list click or a change of
    // slide arms it, and its handler turns it off again, so each arming gives one preview.
    TimerPreview = new forms::Timer(this);
    TimerPreview->setEnabled(false);

    setTabOrder(CmdCancel, CmdOK);
    setTabOrder(CmdOK, CmdPrevious);
    setTabOrder(CmdPrevious, CmdNext);
    setTabOrder(CmdNext, ListTrans);
    setTabOrder(ListTrans, CmdNoTrans);
    setTabOrder(CmdNoTrans, CmdRandomSelect);
    setTabOrder(CmdRandomSelect, CheckPreview);
    setTabOrder(CheckPreview, CmdPreview);
    setTabOrder(CmdPreview, CmdView);
    setTabOrder(CmdView, CmdSetAll);
    setTabOrder(CmdSetAll, CmdClearAll);
    setTabOrder(CmdClearAll, CmdRandomize);
    setTabOrder(CmdRandomize, CmdHelp);
    // The keys start on Cancel, the first control of the order, not on the list that Qt would
    // pick: a user who counts four Tabs to the list would else land on Preview, and Enter there
    // would play the preview instead of pressing OK.
    CmdCancel->setFocus(Qt::OtherFocusReason);

    connect(CmdPrevious, &QPushButton::clicked, this, &frmTransition::CmdPrevious_Click);
    connect(CmdNext, &QPushButton::clicked, this, &frmTransition::CmdNext_Click);
    connect(CmdNoTrans, &QPushButton::clicked, this, &frmTransition::CmdNoTrans_Click);
    connect(CmdRandomSelect, &QPushButton::clicked, this, &frmTransition::CmdRandomSelect_Click);
    connect(CmdRandomize, &QPushButton::clicked, this, &frmTransition::CmdRandomize_Click);
    connect(CmdSetAll, &QPushButton::clicked, this, &frmTransition::CmdSetAll_Click);
    connect(CmdClearAll, &QPushButton::clicked, this, &frmTransition::CmdClearAll_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmTransition::CmdPreview_Click);
    connect(CmdView, &QPushButton::clicked, this, &frmTransition::CmdView_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmTransition::CmdHelp_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmTransition::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmTransition::CmdCancel_Click);
    // The toggled signal also fires when code changes the box, which Form_Activate relies on to
    // start the first preview. It does not fire when the state stays the same.
    connect(CheckPreview, &QCheckBox::toggled, this, &frmTransition::CheckPreview_Click);
    connect(ListTrans, &forms::ListBox::Click, this, &frmTransition::ListTrans_Click);
    connect(ListTrans, &forms::ListBox::DblClick, this, &frmTransition::ListTrans_DblClick);
    connect(TimerPreview, &forms::Timer::Tick, this, &frmTransition::TimerPreview_Timer);
    connect(picPreview, &forms::ImageControl::Click, this, &frmTransition::CmdPreview_Click);
    connect(lblFilename, &forms::Label::Click, this, &frmTransition::lblFilename_Click);
}

frmTransition::~frmTransition() = default;

// Prepares the dialog before it is shown. The list must be filled before InitTrans selects an
// entry in it, and the copy for Cancel is taken before the user can change a number.
void frmTransition::Form_Load(const Opening &opening)
{
    leftByOk = false;
    Transitions::AbortTransition = false;
    ActivatedOnce = false;
    m_showPath = opening.showPath;
    // Keeps the delay within 1 to 5000: a setting of 0 becomes 1 and one of 9000 becomes 5000.
    TimerPreview->setInterval(std::clamp<int>(MainModule::OpenPreviewTimer, 1, 5000));
    // An empty show counts as one slide, so that index 0 is valid for everything that follows.
    const int count = std::clamp<int>(ModuleSlides::SlideCount, 1, ModuleSlides::MaxSlides);
    // A selection outside the show, such as -1 or a number equal to the count, falls back to the
    // first slide.
    CurrentSlide = qint16(
        opening.selectedSlide >= 0 && opening.selectedSlide < count ? opening.selectedSlide : 0);
    ListTrans->clear();
    ListAllTransitions();
    InitTrans();
    // restoreTransitions writes this copy back. It covers the slides of the show, not the whole
    // table.
    SavedTransitions.assign(ModuleSlides::SlideTransition.begin(),
                            ModuleSlides::SlideTransition.begin() + count);
    // With a single slide there is nowhere to move to, and the list's own buttons already do what
    // clearing or randomizing all slides would do.
    if (count == 1) {
        CmdClearAll->setEnabled(false);
        CmdNext->setEnabled(false);
        CmdPrevious->setEnabled(false);
        CmdRandomize->setEnabled(false);
    }
    forms::DoEvents();
}

// The order of the names matters: an entry's index in the list is the transition number stored for
// a slide, and entry 0 stands for no transition.
void frmTransition::ListAllTransitions()
{
    for (const QString &name : Transitions::TransitionNames())
        ListTrans->addItem(name);
}

// Shows the slide at CurrentSlide in the controls without writing to the table. It has to run
// again whenever CurrentSlide or the stored number changes behind the list's back.
void frmTransition::InitTrans()
{
    const size_t slide = size_t(CurrentSlide);
    const qint16 number = ModuleSlides::SlideTransition[slide];
    // A number only a damaged show file holds is not in the list: the list keeps its choice.
    if (number >= 0 && number < ListTrans->listCount())
        ListTrans->setListIndex(number);
    // CurrentSlide counts from 0 and the title from 1, so index 0 reads as slide 1. The pattern
    // groups thousands, as in 1,234.
    FrameFilename->setTitle(QStringLiteral("Editing transition for slide ") +
                            rt::Format(double(CurrentSlide + 1), QStringLiteral("###,###")) + u':');
    const QString &file = ModuleSlides::SlideFile[slide];
    // A colon marks a name that already carries its drive and is used as it stands. Other names
    // are taken as relative and get the show's folder in front.
    lblFilename->setText(file.contains(u':') ? file
                                             : SlideEditorRules::showFolder(m_showPath) + file);
    // A movie slide may have locked the controls. They are unlocked here for the new slide, and
    // runPreview locks them again if that one is a movie too.
    if (!ListTrans->isEnabled())
        setChoiceControlsEnabled(true);
}

// The list's enabled state doubles as a flag: while it is off, storeCurrent leaves the slide's
// number alone. Moving, viewing full screen, clearing all and randomizing all stay available.
void frmTransition::setChoiceControlsEnabled(bool enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(ListTrans), static_cast<QWidget *>(CmdNoTrans),
                             static_cast<QWidget *>(CmdRandomSelect),
                             static_cast<QWidget *>(CmdPreview), static_cast<QWidget *>(CmdSetAll)})
        control->setEnabled(enabled);
}

void frmTransition::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmTransition::Form_Activate()
{
    // A window can be shown more than once in its life, for example after being minimized, but the
    // first preview should start once per load.
    if (!ActivatedOnce) {
        ActivatedOnce = true;
        picHoldPreview->setToolTip(PreviewHint);
        if (MainModule::TransitionPreview) {
            forms::setMousePointer(forms::vbDefault);
            // Its handler plays the preview of the first slide at once.
            CheckPreview->setChecked(true);
        }
    }
    forms::setMousePointer(forms::vbDefault);
}

// Hides the click area and empties the box, then gives the box its hint back, since a successful
// preview had moved the tooltip to the picture.
void frmTransition::clearPreview()
{
    picPreview->hide();
    picPreview->setToolTip(QString());
    picHoldPreview->setToolTip(PreviewHint);
    picHoldPreview->setPicture(QImage());
}

void frmTransition::ListTrans_Click()
{
    // Switching the timer off and on starts its wait afresh, so running quickly through the list
    // plays just the entry where the user stops.
    if (CheckPreview->isChecked()) {
        TimerPreview->setEnabled(false);
        TimerPreview->setEnabled(true);
    }
}

void frmTransition::ListTrans_DblClick()
{
    // The clicks that make up a double click may have armed the timer. Stopping it keeps the same
    // preview from playing a second time.
    TimerPreview->setEnabled(false);
    runPreview();
}

void frmTransition::TimerPreview_Timer()
{
    TimerPreview->setEnabled(false);
    runPreview();
}

void frmTransition::CheckPreview_Click()
{
    if (CheckPreview->isChecked())
        runPreview();
    else
        clearPreview();
}

void frmTransition::CmdPreview_Click()
{
    runPreview();
}

// Plays the list's current choice on the current slide's picture: load, scale to fit, compose in
// picSource, let ShowTransition draw into the visible box, then lay picPreview over the result. It
// does nothing while the program is busy or an abort is pending. After each wait for events it
// must check the window again before touching a member, because the window may have been closed in
// between.
void frmTransition::runPreview()
{
    if (forms::isBusy() || Transitions::AbortTransition)
        return;
    // Lets the events run between the steps: the window may close meanwhile, or the preview
    // be aborted, and then the preview ends where it stands.
    const auto carryOn = [this] { return forms::DoEvents(*this) && !Transitions::AbortTransition; };
    forms::setMousePointer(forms::vbHourglass);
    if (!forms::DoEvents(*this))
        return;
    Transitions::AbortTransition = false;
    picHoldPreview->setPicture(QImage());
    const QString file = lblFilename->text();

    if (SlideEditorRules::namesMovie(file)) {
        picHoldPreview->setCurrentX(0);
        picHoldPreview->setCurrentY(10);
        picHoldPreview->Print(QStringLiteral("   Unable to show"));
        picHoldPreview->Print(QStringLiteral("   transitions on"));
        picHoldPreview->Print(QStringLiteral("   movie files..."));
        // The show plays movies without a transition; the slide keeps the number it has, so
        // the list shows that number while it is locked.
        const qint16 stored = ModuleSlides::SlideTransition[size_t(CurrentSlide)];
        if (stored >= 0 && stored < ListTrans->listCount())
            ListTrans->setListIndex(stored);
        // Showing the number is no new choice: it must not arm another preview.
        TimerPreview->setEnabled(false);
        setChoiceControlsEnabled(false);
        lblPreviewMsg->hide();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    setChoiceControlsEnabled(true);
    picPreview->hide();
    lblPreviewMsg->setText(GeneratingPreview);
    lblPreviewMsg->show();
    if (!carryOn())
        return;

    picPreview->setStretch(false);
    const rt::LoadedPicture loaded = rt::LoadPicture(file);
    // The program is being asked to end: no preview, and no fault of the file's to tell of.
    if (loaded.stopped()) {
        lblPreviewMsg->hide();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // A load may succeed and still give no picture. Both cases end here, which also guarantees a
    // height of at least 1 for the division below.
    if (!loaded.ok() || loaded.picture.isNull()) {
        picPreview->hide();
        picPreview->setToolTip(QString());
        picHoldPreview->setToolTip(PreviewHint);
        forms::MsgBox(QStringLiteral("Unable to open the selected file to show preview.") +
                          MainModule::CrLf2 +
                          (loaded.ok() ? QStringLiteral("Invalid picture") : loaded.description()) +
                          QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        // The message box runs its own event loop, during which the dialog may have gone away.
        if (!forms::stands(*this))
            return;
        lblPreviewMsg->setText(QStringLiteral("Unable to show preview..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QImage &picture = loaded.picture;
    if (!carryOn())
        return;

    const int w0 = picture.width();
    const int h0 = picture.height();
    // Shrinks the picture to the limits and keeps its proportions; smaller pictures keep their
    // size. With limits of, say, 160 by 120, a picture of 1600 by 1600 first becomes 160 by 160,
    // then the height is cut to 120 and the width follows to 120. Using the original ratio both
    // times keeps the first rounding out of the second step.
    const double ratio = double(w0) / double(h0);
    int width = w0;
    int height = h0;
    if (width > PreviewWidth) {
        width = PreviewWidth;
        height = roundHalfEven(width / ratio);
    }
    if (height > PreviewHeight) {
        height = PreviewHeight;
        width = roundHalfEven(height * ratio);
    }
    const QSize area = picHoldPreview->pixelSize();
    // Centres the picture in the drawing area. An odd remainder is cut: 5 spare pixels leave 2 on
    // the left and 3 on the right.
    const int left = (area.width() - width) / 2;
    const int top = (area.height() - height) / 2;
    picPreview->setToolTip(file);
    picHoldPreview->setToolTip(QString());
    if (!carryOn())
        return;

    // Source and target have the same outer size, so a point in the composed picture falls on the
    // same point of the visible box. Clearing first removes the previous picture, which may have
    // been larger.
    picSource->resize(picHoldPreview->size());
    picSource->Cls();
    picSource->PaintPicture(picture, left, top, width, height);
    lblPreviewMsg->setText(QStringLiteral("Showing transition..."));
    if (!carryOn())
        return;

    Transitions::TransitionSpeed = MainModule::TransitionSpeed;
    // With nothing selected the index is -1, which is played as entry 0.
    Transitions::ShowTransition(qint16(std::max(0, ListTrans->listIndex())), *picSource,
                                *picHoldPreview);
    if (!carryOn())
        return;
    // The box's coordinates start at its outer corner, its drawing inside the border.
    const int border = picHoldPreview->frameWidth();
    picPreview->move(left + border, top + border);
    picPreview->resize(width, height);
    picPreview->show();
    // The effect has already finished, so an abort no longer matters here, just whether the window
    // still exists.
    if (!forms::DoEvents(*this))
        return;
    lblPreviewMsg->hide();
    lblPreviewMsg->setText(GeneratingPreview);
    forms::setMousePointer(forms::vbDefault);
}

// Hands the file and the unsaved list choice to the full screen form through shared variables, so
// these must be set before that form opens.
void frmTransition::CmdView_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::FullScreenFile = lblFilename->text();
    MainModule::SlideShowMode = false;
    MainModule::PreviewTransition = qint16(std::max(0, ListTrans->listIndex()));
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
    // Resets the shared values once the full screen form is closed. An abort flag left raised
    // would make runPreview return at its first check.
    MainModule::PreviewTransition = 0;
    Transitions::AbortTransition = false;
    forms::setMousePointer(forms::vbDefault);
}

// Moves the list's choice into the table. A locked list means a movie slide, which keeps its
// number, and an index of -1 means no choice, so an unlisted number also survives.
void frmTransition::storeCurrent()
{
    if (!ListTrans->isEnabled())
        return;
    const int index = ListTrans->listIndex();
    if (index >= 0)
        ModuleSlides::SlideTransition[size_t(CurrentSlide)] = qint16(index);
}

void frmTransition::moveTo(int slide)
{
    // Must come before CurrentSlide changes, or the choice would be written to the slide being
    // entered.
    storeCurrent();
    const int count = std::max<int>(1, ModuleSlides::SlideCount);
    // Wraps around at both ends. With 5 slides, going back from 0 gives (-1 + 5) % 5 = 4 and going
    // on from 4 gives 5, which becomes 0. The added count is needed because the remainder of a
    // negative number is negative in C++.
    CurrentSlide = qint16((slide + count) % count);
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    InitTrans();
    forms::setMousePointer(forms::vbDefault);
    // With automatic preview on, the new slide plays after the usual delay. Otherwise the old
    // slide's picture is removed so that it does not stand beside the new name.
    if (CheckPreview->isChecked()) {
        TimerPreview->setEnabled(false);
        TimerPreview->setEnabled(true);
    } else {
        clearPreview();
    }
}

void frmTransition::CmdPrevious_Click()
{
    moveTo(CurrentSlide - 1);
}

void frmTransition::CmdNext_Click()
{
    moveTo(CurrentSlide + 1);
}

void frmTransition::CmdNoTrans_Click()
{
    if (ListTrans->listIndex() == 0) {
        forms::MsgBox(QStringLiteral("This slide is already set to ") + NoTransitionName +
                          QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    // Changes the list alone; the table follows at the next storeCurrent.
    ListTrans->setListIndex(0);
}

// Leaves out entry 0, so a random choice is a real effect. In a list of 10 entries a draw of 0
// gives 1 and a draw of 0.99 gives int(9.91) = 9.
int frmTransition::randomTransition() const
{
    return int((ListTrans->listCount() - 1) * double(rt::Rnd()) + 1);
}

void frmTransition::CmdRandomSelect_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    rt::Randomize();
    // Remembered so that the button visibly changes the choice where it can; the loop ends at the
    // first entry that differs.
    const int before = ListTrans->listIndex();
    // Eleven draws at most: a list of two entries may keep drawing the one it has.
    for (int draw = 0; draw < 11; ++draw) {
        ListTrans->setListIndex(randomTransition());
        if (ListTrans->listIndex() != before)
            break;
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmTransition::CmdRandomize_Click()
{
    MainModule::DialogResult = forms::MsgBox(
        QStringLiteral("Choose a random transition for all the images in your slide show?"),
        forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult != forms::vbYes)
        return;
    rt::Randomize();
    // Each slide gets its own draw, the current one included, written straight to the table.
    // Cancel can still undo this from the saved copy.
    for (int slide = 0; slide < ModuleSlides::SlideCount; ++slide)
        ModuleSlides::SlideTransition[size_t(slide)] = qint16(randomTransition());
    // Brings the list into line with the current slide's new number. Otherwise the next
    // storeCurrent would write the old choice over it.
    InitTrans();
}

void frmTransition::CmdSetAll_Click()
{
    const int index = ListTrans->listIndex();
    // No choice, or the entry for no transition, amounts to clearing, which has its own question
    // and its own message when there is nothing to clear.
    if (index <= 0)
        return CmdClearAll_Click();
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Set all of the images in your slide show to the \"") +
                          ListTrans->list(index) + QStringLiteral("\" transition?"),
                      forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult != forms::vbYes)
        return;
    // The current slide needs no separate storing, since it receives the very index that the list
    // shows.
    std::fill(ModuleSlides::SlideTransition.begin(),
              ModuleSlides::SlideTransition.begin() + ModuleSlides::SlideCount, qint16(index));
}

void frmTransition::CmdClearAll_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // A choice not yet in the table must count too, or a show whose one effect was just picked
    // would be reported as already clear.
    storeCurrent();
    const auto begin = ModuleSlides::SlideTransition.begin();
    if (std::any_of(begin, begin + ModuleSlides::SlideCount, [](qint16 t) { return t != 0; })) {
        MainModule::DialogResult = forms::MsgBox(
            QStringLiteral("You are about to clear ALL of the image transition settings for this "
                           "slide show.") +
                MainModule::CrLf2 + QStringLiteral("Are you sure?"),
            forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbYes) {
            // Fills the whole table, including entries beyond the current slide count.
            std::fill(ModuleSlides::SlideTransition.begin(), ModuleSlides::SlideTransition.end(),
                      qint16(0));
            // The list has to follow, because storeCurrent would otherwise put the old number back
            // when the user moves on or presses OK.
            ListTrans->setListIndex(0);
        }
    } else {
        forms::MsgBox(QStringLiteral("All slides are already set to ") + NoTransitionName +
                          QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Repeats the frame's title and the full path in a message box, for paths too long for the label.
void frmTransition::lblFilename_Click()
{
    forms::MsgBox(FrameFilename->title() + MainModule::CrLf2 + lblFilename->text(),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

void frmTransition::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmTransition::CmdOK_Click()
{
    TimerPreview->setEnabled(false);
    // The slide on display has not been stored by moveTo, so its choice is taken over here. The
    // show is then marked as modified whether or not a number differs.
    storeCurrent();
    ModuleSlides::ShowModified = true;
    MainModule::TransitionPreview = CheckPreview->isChecked();
    leftByOk = true;
    // Must be set before unloading: closeEvent takes a close without this mark as a cancel and
    // would restore the old numbers.
    ClosingByButton = true;
    forms::unload(*this);
}

// Undoes every edit made since loading, including those for all slides. The timer is stopped first
// so that no preview starts while the dialog is closing.
void frmTransition::restoreTransitions()
{
    TimerPreview->setEnabled(false);
    leftByOk = false;
    std::copy(SavedTransitions.begin(), SavedTransitions.end(),
              ModuleSlides::SlideTransition.begin());
}

void frmTransition::CmdCancel_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    restoreTransitions();
    ClosingByButton = true;
    forms::unload(*this);
}

// Qt calls this for the Escape key. The default would merely hide the dialog, so it is sent
// through Cancel to restore the numbers and unload the form.
void frmTransition::reject()
{
    CmdCancel_Click();
}

void frmTransition::closeEvent(QCloseEvent *event)
{
    // A running effect stops at its next step.
    Transitions::AbortTransition = true;
    // Gives a preview that waits in its own event step the chance to see the flag and return
    // before the form goes.
    forms::DoEvents();
    // Neither OK nor Cancel was pressed, for instance when the title bar's close button was used,
    // and that counts as Cancel.
    if (!ClosingByButton) {
        ClosingByButton = true;
        restoreTransitions();
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The copy is dropped last, since restoreTransitions needs it just above.
    SavedTransitions.clear();
    event->accept();
}
