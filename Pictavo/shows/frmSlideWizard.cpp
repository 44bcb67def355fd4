/*
 * Leads the user through up to six steps, from a name and an image folder to a new slide show, and
 * then has the slide show editor build and save it. The steps are frames stacked in one place, of
 * which showStep shows one; Next checks the current step before moving on, and step 5 is passed
 * over when the show is saved beside its images. Finish clears the program-wide slide tables, then
 * points the editor at the chosen folder and calls its add and save handlers, in that order.
 * MainModule::WizardFinished carries the outcome to Form_Unload, which brings back the main window
 * unless the show was created.
 */
#include "frmSlideWizard.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideLoadFrm.h"
#include "Twips.h"
#include "WaitFrm.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

using MainModule::CrLf2;

namespace {

const QString Title = QStringLiteral("Pictavo");
// Measures in twips at the designed size. The constructor places the widgets with them and
// resizeEvent works out its offsets from the same values, so a change here reaches both.
constexpr int innerWidth = 8775;
constexpr int innerHeight = 5535;
constexpr int frameLeft = 3720;
constexpr int frameTop = 240;
constexpr int frameWidth = 4815;
constexpr int frameHeight = 4215;
constexpr int buttonsTop = 4740;
constexpr int buttonsWidth = 4695;
constexpr int buttonsHeight = 375;
constexpr int returnKey = 13;
// The steps stand below the caption that runs along the top edge of their frame.
constexpr int stepTop = 240;
// Resource pictures: the panel's picture, the step pictures.
constexpr int wizardPicture = 105;
constexpr int editorIcon = 102;
constexpr int stopwatchIcon = 114;

// The panels stand on the textured window in the dialog colour of their own.
void plainBackground(QWidget &panel)
{
    // Children take over the window's palette, and with it the texture brush. The panel gets its
    // own copy with the application's button colour in place of that brush, and has to fill its
    // background for the colour to show.
    QPalette plain = panel.palette();
    plain.setBrush(QPalette::Window, QApplication::palette().color(QPalette::Button));
    panel.setPalette(plain);
    panel.setAutoFillBackground(true);
}

// Returns the label as forms::Label, so that the last step can connect to its Click signal.
forms::Label *stepLabel(QWidget &frame, const char *name, const QString &text, const QRect &twips)
{
    forms::Label *label = forms::label(frame, name, text, twips);
    label->setWordWrap(true);
    return label;
}

} // namespace

// File pattern that decides which files the image pane lists, and so what step 2 counts and
// accepts.
const QString frmSlideWizard::ImagesAndMovies = QStringLiteral(
    "*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;*.avi;*.mpeg;*.mpe;"
    "*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");

// Builds all six steps at once and connects the signals last, just before Form_Load, which already
// needs the panes, the combo box and the name box.
frmSlideWizard::frmSlideWizard()
{
    setWindowFlags(Qt::Window);
    setWindowIcon(ResPictures::windowIcon(editorIcon));
    // The designed size is also the smallest one, so the fixed positions inside the frames never
    // have to fit into less room.
    setMinimumSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    resize(minimumSize());
    forms::setHelpContextId(*this, HelpContextID);

    // The texture tiles itself over the window at any size.
    setAutoFillBackground(true);
    QPalette textured = palette();
    textured.setBrush(QPalette::Window, QBrush(rt::LoadResPicture(127, rt::vbResBitmap)));
    setPalette(textured);

    // The panel shows the wizard's picture at its top left, the status text and Help below it.
    auto *picture = new QLabel(this);
    Picture1 = picture;
    picture->setObjectName(QStringLiteral("Picture1"));
    plainBackground(*picture);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setLineWidth(2);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(rt::LoadResPicture(wizardPicture, rt::vbResBitmap));
    forms::moveInTwips(*picture, 240, 240, 3255, 4215);
    lblStatus = stepLabel(*picture, "lblStatus",
                          QStringLiteral("Use this \"Wizard\" to easily create a slide show.  "
                                         "Click the \"Help\" button for more information."),
                          {120, 2400, 3000, 1200});
    CmdHelp = forms::button(*picture, "CmdHelp", QStringLiteral("&Help"), {120, 3720, 1095, 375},
                            QStringLiteral("Click here for help on this wizard."));

    auto *border = new QGroupBox(QStringLiteral("  Pictavo - [Slide Show Wizard]  "), this);
    FrameBorder = border;
    border->setObjectName(QStringLiteral("FrameBorder"));
    plainBackground(*border);
    forms::moveInTwips(*border, frameLeft, frameTop, frameWidth, frameHeight);
    // All six frames take the same rectangle inside the border, 4815 - 120 = 4695 by 4215 - 240 -
    // 60 = 3915 twips, and only the first starts visible. The array counts from 0 while
    // CurrentStep counts from 1, so step 3 is FrameStep[2].
    for (int i = 0; i < 6; ++i) {
        FrameStep[i] = new QFrame(border);
        FrameStep[i]->setObjectName(QStringLiteral("FrameStep%1").arg(i + 1));
        forms::moveInTwips(*FrameStep[i], 60, stepTop, frameWidth - 120,
                           frameHeight - stepTop - 60);
        FrameStep[i]->setVisible(i == 0);
    }
    const QRect heading{120, 60, 4400, 300};
    const QRect text{120, 420, 4400, 600};

    QFrame &s1 = *FrameStep[0];
    stepLabel(s1, "lblStep1", QStringLiteral("Step 1:"), heading);
    stepLabel(s1, "Label1", QStringLiteral("Give your slide show a name:"), text);
    txtName = new QLineEdit(&s1);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(NameLength);
    txtName->setToolTip(QStringLiteral("Enter a name for the slide show here."));
    forms::moveInTwips(*txtName, 120, 1080, 4400, 315);
    txtName->installEventFilter(this);
    stepLabel(s1, "Label16", QStringLiteral("Click the \"Next\" button when ready..."),
              {120, 1560, 4400, 300});
    Image1 = forms::label(s1, "Image1", QString(), {120, 2160, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(editorIcon, rt::vbResIcon));
    Image1->setToolTip(QStringLiteral("Slide Show Wizard"));

    QFrame &s2 = *FrameStep[1];
    stepLabel(s2, "lblStep2", QStringLiteral("Step 2:"), heading);
    stepLabel(s2, "Label2",
              QStringLiteral("Select the location of the image files you want to be in your "
                             "slide show."),
              text);
    stepLabel(s2, "Label3", QStringLiteral("Select Drive:"), {120, 1020, 2000, 255});
    FolderDialogKit::Setup imageSetup;
    imageSetup.Drive1 = {120, 1290, 3900, 315};
    imageSetup.CmdFF = {4080, 1260, 420, 375};
    imageSetup.Dir1 = {120, 1980, 4400, 1500};
    // The file list is hidden further down, so its size does not matter. It is still needed: its
    // count feeds lblFound and the tests of step 2.
    imageSetup.File1 = {0, 0, 10, 10};
    imageSetup.pattern = ImagesAndMovies;
    imageSetup.popup = QuickFolderPopup::Names::firstOfTwo();
    // The kit creates the drive, folder and file controls inside the step's frame; the form keeps
    // pointers to them because its handlers read and set them directly.
    m_imagePane = new FolderDialogKit(*this, s2, imageSetup, &MainModule::folderPlaces);
    Drive1 = m_imagePane->Drive1;
    Dir1 = m_imagePane->Dir1;
    File1 = m_imagePane->File1;
    File1->hide();
    stepLabel(s2, "Label4", QStringLiteral("Select Directory:"), {120, 1710, 2000, 255});
    lblFound = stepLabel(s2, "lblFound", QString(), {120, 3600, 4400, 300});

    QFrame &s3 = *FrameStep[2];
    stepLabel(s3, "lblStep3", QStringLiteral("Step 3:"), heading);
    stepLabel(s3, "Label6",
              QStringLiteral("Select the basic configuration options that you want to use with "
                             "this slide show."),
              text);
    QLabel *intervalLabel =
        stepLabel(s3, "Label5", QStringLiteral("Time &Interval:"), {120, 1140, 1500, 255});
    ComboInterval = new QComboBox(&s3);
    ComboInterval->setObjectName(QStringLiteral("ComboInterval"));
    intervalLabel->setBuddy(ComboInterval);
    ComboInterval->setToolTip(QStringLiteral("Click to select the time interval between slides."));
    forms::moveInTwips(*ComboInterval, 1680, 1080, 2000, 315);
    CheckRandom = forms::checkBox(s3, "CheckRandom", QStringLiteral("Choose &random image order."),
                                  {120, 1680, 4400, 300});
    CheckRandom->setToolTip(QStringLiteral("Displays images in a random order."));
    CheckToolbar = forms::checkBox(s3, "CheckToolbar", QStringLiteral("Show navigation &toolbar."),
                                   {120, 2100, 4400, 300});
    CheckToolbar->setToolTip(
        QStringLiteral("Shows a floating toolbar while slide show is running."));
    Image3 = forms::label(s3, "Image3", QString(), {120, 2700, 480, 480});
    Image3->setPixmap(rt::LoadResPicture(stopwatchIcon, rt::vbResIcon));

    QFrame &s4 = *FrameStep[3];
    stepLabel(s4, "lblStep4", QStringLiteral("Step 4:"), heading);
    stepLabel(s4, "Label7", QStringLiteral("Where do you want to save the slide show file?"), text);
    optSave1 = new QRadioButton(
        QStringLiteral("Save slide show file in the same folder as &images."), &s4);
    optSave1->setObjectName(QStringLiteral("optSave1"));
    forms::moveInTwips(*optSave1, 120, 1080, 4400, 300);
    optSave1->setChecked(true);
    stepLabel(s4, "Label8", QStringLiteral("(This is the default location.)"),
              {420, 1380, 4100, 300});
    optSave2 = new QRadioButton(QStringLiteral("Select a &folder to save file in."), &s4);
    optSave2->setObjectName(QStringLiteral("optSave2"));
    forms::moveInTwips(*optSave2, 120, 1860, 4400, 300);
    stepLabel(s4, "Label9",
              QStringLiteral("(If you select this option, the next step will be to choose a "
                             "directory to save the file in.)"),
              {420, 2160, 4100, 600});

    QFrame &s5 = *FrameStep[4];
    stepLabel(s5, "lblStep5", QStringLiteral("Step 5:"), heading);
    stepLabel(s5, "Label13",
              QStringLiteral("Select the location where you want to save your new slide show."),
              text);
    stepLabel(s5, "Label11", QStringLiteral("Select Drive:"), {120, 1020, 2000, 255});
    // Starts from the image pane's layout and changes what differs: the folder list is taller, as
    // no count stands below it, and the popup uses a second set of names.
    FolderDialogKit::Setup saveSetup = imageSetup;
    saveSetup.File1 = {0, 0, 10, 10};
    saveSetup.Dir1 = {120, 1980, 4400, 1900};
    saveSetup.popup = QuickFolderPopup::Names::secondPane();
    m_savePane = new FolderDialogKit(*this, s5, saveSetup, &MainModule::folderPlaces);
    m_savePane->File1->hide();
    // Gives this button an object name of its own, so that a look-up by name can tell it from the
    // one in the image pane.
    m_savePane->CmdFF->setObjectName(QStringLiteral("CmdFF2"));
    Drive2 = m_savePane->Drive1;
    Dir2 = m_savePane->Dir1;
    stepLabel(s5, "Label10", QStringLiteral("Select Directory:"), {120, 1710, 2000, 255});

    QFrame &s6 = *FrameStep[5];
    stepLabel(s6, "lblStep6", QStringLiteral("Final Step:"), heading);
    stepLabel(s6, "Label12",
              QStringLiteral("Click the \"Finish\" button now to create your new slide show."),
              text);
    // A long path is cut short in its label: a click on the label or its heading shows it
    // whole.
    forms::Label *imageHeading =
        stepLabel(s6, "Label14", QStringLiteral("Image Directory:"), {120, 1080, 4400, 255});
    forms::Label *imageDir = stepLabel(s6, "lblImageDir", QString(), {120, 1350, 4400, 500});
    forms::Label *showHeading =
        stepLabel(s6, "Label15", QStringLiteral("Slide Show File:"), {120, 1920, 4400, 255});
    forms::Label *showFile = stepLabel(s6, "lblShowFile", QString(), {120, 2190, 4400, 500});
    lblImageDir = imageDir;
    lblShowFile = showFile;
    for (forms::Label *label : {imageHeading, imageDir, showHeading, showFile}) {
        label->setToolTip(QStringLiteral("Click here to see full path."));
        label->setCursor(Qt::PointingHandCursor);
    }
    for (forms::Label *label : {imageHeading, imageDir})
        connect(label, &forms::Label::Click, this, &frmSlideWizard::lblImageDir_Click);
    for (forms::Label *label : {showHeading, showFile})
        connect(label, &forms::Label::Click, this, &frmSlideWizard::lblShowFile_Click);
    CheckFavShows = forms::checkBox(s6, "CheckFavShows",
                                    QStringLiteral("&Add this slide show to my favorite shows "
                                                   "list."),
                                    {120, 2880, 4400, 300});
    CheckFavShows->setToolTip(QStringLiteral("See help for more information on favorite shows."));

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    forms::moveInTwips(*picButtons, frameLeft, buttonsTop, buttonsWidth, buttonsHeight);
    // Each button is 1095 wide and they start 1200 apart, which leaves gaps of 105; Finish ends at
    // 3600 + 1095 = 4695, the width of the strip. The places are fixed, so hiding Back, Next or
    // Finish does not shift the others.
    const auto button = [this](const char *name, const QString &caption, int left,
                               const QString &tip) {
        return forms::button(*picButtons, name, caption, {left, 0, 1095, buttonsHeight}, tip);
    };
    CmdCancel = button("CmdCancel", QStringLiteral("&Cancel"), 0,
                       QStringLiteral("Close the slide show wizard."));
    CmdBack = button("CmdBack", QStringLiteral("<<   &Back"), 1200,
                     QStringLiteral("Go back to the previous step."));
    CmdNext = button("CmdNext", QStringLiteral("&Next   >>"), 2400,
                     QStringLiteral("Go to the next step."));
    CmdFinish = button("CmdFinish", QStringLiteral("Fini&sh"), 3600,
                       QStringLiteral("Create this slide show."));
    CmdFinish->setDefault(true);
    forms::dialogKeys(*this, *CmdCancel);
    CmdBack->hide();
    CmdFinish->hide();

    connect(CmdNext, &QPushButton::clicked, this, &frmSlideWizard::CmdNext_Click);
    connect(CmdBack, &QPushButton::clicked, this, &frmSlideWizard::CmdBack_Click);
    connect(CmdFinish, &QPushButton::clicked, this, &frmSlideWizard::CmdFinish_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmSlideWizard::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmSlideWizard::CmdHelp_Click);
    // Only the image pane's list is connected, as the save pane needs no count.
    connect(File1, &forms::FileListBox::PathChange, this, &frmSlideWizard::File1_PathChange);

    Form_Load();
}

frmSlideWizard::~frmSlideWizard() = default;

void frmSlideWizard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // There is nothing to place until both the frame and the button strip exist.
    if (!FrameBorder || !picButtons)
        return;
    // At the designed size everything stands where it was drawn; a larger window keeps the
    // buttons' margins to the bottom right corner and the step frame centred in the room
    // right of the picture.
    const int grownWidth = std::max(0, width() - forms::pixelsFromTwips(innerWidth));
    const int grownHeight = std::max(0, height() - forms::pixelsFromTwips(innerHeight));
    // A window 200 pixels wider and 100 taller than designed moves the buttons by 200 and 100 and
    // the frame by 100 and 50. Only positions change, not sizes. The maximum with 0 keeps the
    // offsets from going negative.
    picButtons->move(forms::pixelsFromTwips(frameLeft) + grownWidth,
                     forms::pixelsFromTwips(buttonsTop) + grownHeight);
    FrameBorder->move(forms::pixelsFromTwips(frameLeft) + grownWidth / 2,
                      forms::pixelsFromTwips(frameTop) + grownHeight / 2);
}

// Fills the controls with their starting values: the window's place from the main window, the
// folders from the current image, and the name from the last run of the wizard.
void frmSlideWizard::Form_Load()
{
    setWindowTitle(QStringLiteral("Pictavo - [Slide Show Wizard]"));
    CurrentStep = 1;
    // The wizard takes the main window's place, so that the change between the two looks like one
    // window. Without a main window it keeps its own size and position.
    if (MainViewFrm *main = MainViewFrm::current()) {
        if (main->isMaximized())
            showMaximized();
        else
            forms::takePlaceOf(*this, *main);
    }
    ComboInterval->addItem(QStringLiteral("No Timer"));
    ComboInterval->addItem(QStringLiteral("1 second"));
    // The entries are added so that an entry's index equals its seconds, with index 0 for no
    // timer. Index 4 is therefore "4 seconds", and resetLoadedShow uses the index directly as the
    // interval; an entry put in between would break that.
    for (int seconds = 2; seconds <= 60; ++seconds)
        ComboInterval->addItem(QString::number(seconds) + QStringLiteral(" seconds"));
    ComboInterval->setCurrentIndex(4);

    const QString current = MainModule::CurrentImageFile;
    // The conditions run from left to right, and the later ones act: the drive is set only for a
    // real image, and the folder only once the drive was accepted. The untitled picture in the
    // temporary folder is left out, as its folder is no place to look for images. For
    // "C:\Pics\a.jpg" the folder becomes "C:\Pics\".
    if (current != ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP") &&
        !current.isEmpty() && !Drive1->setDrive(current.left(2)).failed() &&
        !Dir1->setPath(current.left(current.size() - ModuleIO::GetFileNamePart(current).size()))
             .failed()) {
        // The save pane starts in the image folder, and only when both calls above succeeded.
        Drive2->setDrive(Drive1->drive());
        Dir2->setPath(Dir1->path());
    }
    // Called directly so that the count is shown even when no path change was signalled above.
    File1_PathChange();
    forms::DoEvents();
    m_imagePane->fillFolderCombo();
    m_savePane->fillFolderCombo();

    if (!MainModule::LastWizardName.isEmpty()) {
        // The remembered name is itself cut to NameLength, not just the text shown.
        if (MainModule::LastWizardName.size() > NameLength)
            MainModule::LastWizardName.truncate(NameLength);
        txtName->setText(MainModule::LastWizardName);
    } else {
        // Only a placeholder: step 1 refuses this word, so the user has to enter a name before
        // going on.
        txtName->setText(QStringLiteral("Untitled"));
    }
    // The keyboard starts in the name box, its text selected, so that typing replaces it.
    txtName->setFocus();
    forms::Form<WaitFrm>::unload();
    forms::setMousePointer(forms::vbDefault);
}

bool frmSlideWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtName) {
        if (event->type() == QEvent::FocusIn)
            txtName->selectAll();
        // Return in the name box acts as Next. The keyboard moves to Next first, so after a
        // successful step it stays there and a further Return presses Next again; if the name is
        // refused, CmdNext_Click takes it back to the box. Returning true uses the key up, so that
        // it triggers nothing else.
        if (event->type() == QEvent::KeyPress &&
            forms::virtualKey(*static_cast<QKeyEvent *>(event)) == returnKey) {
            CmdNext->setFocus();
            CmdNext->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Every plain message of the wizard goes through here and so carries the Help button with the
// wizard's topic.
void frmSlideWizard::tell(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, Title,
                  QString(), HelpContextID);
}

void frmSlideWizard::lblImageDir_Click()
{
    tell(QStringLiteral("Path to image directory:") + CrLf2 + lblImageDir->text());
}

void frmSlideWizard::lblShowFile_Click()
{
    tell(QStringLiteral("Path to slide show file:") + CrLf2 + lblShowFile->text());
}

// Runs on each change of the image folder and words the count for none, one or many; 1234 files
// read "1,234 images".
void frmSlideWizard::File1_PathChange()
{
    const int count = File1->listCount();
    if (count == 0)
        lblFound->setText(QStringLiteral("There are no images in this folder..."));
    else if (count == 1)
        lblFound->setText(QStringLiteral("This folder contains one image..."));
    else
        lblFound->setText(QStringLiteral("This folder contains ") +
                          rt::Format(count, QStringLiteral("###,##0")) +
                          QStringLiteral(" images..."));
}

// Expects a step from 1 to 6, since step - 1 indexes the frames. The buttons are shown or hidden
// before the keyboard is placed, because keyboardIntoStep looks at which of them are visible.
void frmSlideWizard::showStep(int step)
{
    for (int i = 0; i < 6; ++i)
        FrameStep[i]->setVisible(i == step - 1);
    forms::DoEvents();
    CurrentStep = qint16(step);
    CmdBack->setVisible(step > 1);
    CmdNext->setVisible(step < 6);
    CmdFinish->setVisible(step == 6);
    keyboardIntoStep(*FrameStep[step - 1]);
}

void frmSlideWizard::keyboardIntoStep(QWidget &step)
{
    // Hiding the step that held the keyboard passes it on to the next control of the window,
    // which is Cancel, and the user's next Return would close the wizard with every choice
    // lost (Alt+N presses Next without taking the keyboard there). The keyboard stays on Back
    // or Next where the user pressed them; otherwise it goes to the new step's first control,
    // or to Next when the step has none.
    const QWidget *focus = focusWidget();
    // The visibility test matters at both ends: Back has just been hidden on step 1 and Next on
    // step 6, and neither may keep the keyboard there.
    if (focus && focus->isVisible() && (focus == CmdNext || focus == CmdBack))
        return;
    // The focus chain is a ring that leads back to the window, which ends the loop. The first
    // control in tab order that lies inside the step and can take the keyboard wins; labels are
    // passed over because they do not accept Tab.
    for (QWidget *control = nextInFocusChain(); control != this;
         control = control->nextInFocusChain()) {
        if (step.isAncestorOf(control) && control->isVisible() && control->isEnabled() &&
            control->focusPolicy() & Qt::TabFocus) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    (CmdNext->isVisible() ? CmdNext : CmdFinish)->setFocus(Qt::TabFocusReason);
}

// Each case checks the step being left and shows the next one. A refusal returns before showStep,
// so CurrentStep and the visible frame stay as they are.
void frmSlideWizard::CmdNext_Click()
{
    switch (CurrentStep) {
    case 1: {
        // The trimmed name is written back to the box, so that the tests, the file name and the
        // user all see the same text. A name made of spaces becomes empty and is refused below.
        txtName->setText(txtName->text().trimmed());
        const QString name = txtName->text();
        if (name.isEmpty()) {
            tell(QStringLiteral("You need to name your slide show first..."));
            txtName->setFocus();
            return;
        }
        // The name becomes part of the show's file name in step 5, so characters that a file name
        // cannot hold are turned away here.
        if (!FolderDialogKit::forbiddenCharacter(name).isNull()) {
            tell(QStringLiteral("The slide show name may not contain any of the following "
                                "characters:") +
                 CrLf2 + FolderDialogKit::forbiddenCharacterList() + CrLf2 +
                 QStringLiteral("Enter a new name and then try again..."));
            txtName->selectAll();
            txtName->setFocus();
            return;
        }
        if (name == u"Untitled") {
            tell(QStringLiteral("You should give your slide show a name instead of using the word "
                                "Untitled.") +
                 CrLf2 + QStringLiteral("Enter a new name and then try again..."));
            txtName->selectAll();
            txtName->setFocus();
            return;
        }
        showStep(2);
        return;
    }
    case 2:
        if (File1->listCount() == 0) {
            tell(QStringLiteral("The selected directory does not have any image files in it.") +
                 CrLf2 + QStringLiteral("Choose another directory and then try again..."));
            return;
        }
        // The limit is tested before the show is built, since Finish hands the whole folder to the
        // editor.
        if (File1->listCount() > ModuleSlides::MaxSlides) {
            tell(QStringLiteral("The selected folder contains too many files, a slide show may "
                                "contain a maximum of ") +
                 rt::Format(ModuleSlides::MaxSlides, QStringLiteral("###,##0")) +
                 QStringLiteral(" slides."));
            return;
        }
        showStep(3);
        return;
    case 3:
        // This is only a note; the combination is allowed and the wizard goes on to step 4 either
        // way.
        if (ComboInterval->currentIndex() == 0 && !CheckToolbar->isChecked())
            tell(QStringLiteral("NOTE:") + CrLf2 +
                 QStringLiteral("Since you are not using the navigation toolbar and have not "
                                "specified a timer interval, you will need to manually navigate "
                                "the slide show with the arrow keys."));
        showStep(4);
        return;
    case 4:
        if (!optSave1->isChecked()) {
            showStep(5);
            return;
        }
        // With the images' folder chosen, the save pane is set to it and step 5 is never shown.
        // The code below can then read Dir2 in both cases, which is why this case falls through.
        Drive2->setDrive(Drive1->drive());
        Dir2->setPath(Dir1->path());
        [[fallthrough]];
    case 5: {
        showStep(6);
        // A drive's root already ends in a backslash, so "C:\" stays as it is while "C:\Pics"
        // becomes "C:\Pics\".
        const auto withBackslash = [](QString folder) {
            return folder.endsWith(u'\\') ? folder : folder + u'\\';
        };
        ImageFolder = withBackslash(Dir1->path());
        const QString name = txtName->text();
        // "Trip" in "C:\Pics" gives "C:\Pics\Trip.pxs"; a name typed with the extension, in either
        // letter case, does not get a second one.
        ShowFilePath = withBackslash(Dir2->path()) + name +
                       (name.right(4).toUpper() == u".PXS" ? QString() : QStringLiteral(".pxs"));
        lblImageDir->setText(ImageFolder);
        lblShowFile->setText(ShowFilePath);
        // showStep may have put the keyboard on the check box of this step; it goes to Finish
        // instead, the button this step is about.
        CmdFinish->setFocus();
        return;
    }
    default:
        return;
    }
}

void frmSlideWizard::CmdBack_Click()
{
    switch (CurrentStep) {
    case 2:
        showStep(1);
        txtName->selectAll();
        txtName->setFocus();
        return;
    case 3:
    case 4:
    case 5:
        showStep(CurrentStep - 1);
        return;
    case 6:
        // Mirrors the way forward: when the show is saved beside its images step 5 was passed
        // over, so Back passes over it too.
        showStep(optSave1->isChecked() ? 4 : 5);
        return;
    default:
        return;
    }
}

// Empties the program-wide slide tables and sets the show options for a new show, taking interval,
// random order and toolbar from step 3. It has to run before the editor adds the images, because
// it overwrites every entry of these tables.
void frmSlideWizard::resetLoadedShow()
{
    using namespace ModuleSlides;
    for (auto *texts :
         {&SlideDescription, &SlideSound, &SlideTexture, &SlideDescOptions, &PlayList})
        std::fill(texts->begin(), texts->end(), QString());
    for (auto *numbers : {&SlideTransition, &SlidePosition, &SlideX, &SlideY})
        std::fill(numbers->begin(), numbers->end(), qint16(0));
    // The index of the combo box is the number of seconds, 0 meaning no timer.
    const qint16 interval = qint16(ComboInterval->currentIndex());
    MainModule::SlideInterval = interval;
    // The tables hold numbers, so the program's yes-or-no settings are stored as 1 or 0. These and
    // the two colour values become the starting values for every slide.
    std::fill(SlideEnlarge.begin(), SlideEnlarge.end(), qint16(MainModule::EnlargeImages ? 1 : 0));
    std::fill(SlideShrink.begin(), SlideShrink.end(), qint16(MainModule::StretchImages ? 1 : 0));
    std::fill(SlideTime.begin(), SlideTime.end(), interval);
    std::fill(SlideColorIndex.begin(), SlideColorIndex.end(), MainModule::BackgroundColor);
    std::fill(SlideColor.begin(), SlideColor.end(), MainModule::PreviewBackRGB);
    ShowOptions &o = Options;
    o.SlideInterval = interval;
    // The interval is also written to every slide's own time above, so the slides hold the same
    // value should separate times be switched on later.
    o.UseSlideIntervals = false;
    o.SoundMode = 0;
    o.CDTrack = 0;
    o.SoundFile.clear();
    o.ShowComment.clear();
    o.ShowReserved.clear();
    o.SoundLoop = o.ShowFilenames = o.LoopSlideShow = o.AnimateGIF89 = o.RMouseNext =
        o.DontRestartSound = true;
    o.ShowDescription = o.EnableTransitions = o.ClearTransition = o.RandomTransitions =
        o.SlideIgnoreError = o.LMousePrev = false;
    o.RandomSlides = CheckRandom->isChecked();
    o.ShowToolbar = CheckToolbar->isChecked();
    // The editor's save writes the program-wide show options: they take the new show's.
    MainModule::takeShowOptions();
}

// Asks everything first and changes things afterwards: a No to either question returns to step 6
// with the slide tables untouched. Once the questions are passed there is no way back, and the
// editor is used as the tool that builds the show.
void frmSlideWizard::CmdFinish_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Hidden and system files are included, so that the question also comes up for a file the user
    // may not see.
    if (!rt::Dir(ShowFilePath, rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty()) {
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("The specified slide show file already exists:") + CrLf2 +
                              ShowFilePath + CrLf2 + QStringLiteral("Replace this file?"),
                          forms::vbYesNo | forms::vbQuestion | forms::vbMsgBoxHelpButton, Title,
                          QString(), HelpContextID);
        if (MainModule::DialogResult == forms::vbNo) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    // The editor may hold a show of its own: its changes are the user's to keep, and its
    // slides must not become part of the new show.
    SlideLoadFrm *open = forms::Form<SlideLoadFrm>::find();
    if (open && ModuleSlides::ShowModified) {
        MainModule::DialogResult = forms::MsgBox(
            QStringLiteral("The slide show editor holds a slide show with changes that have not "
                           "been saved:") +
                CrLf2 + open->lblFilename->text() + CrLf2 +
                QStringLiteral("Discard these changes and create the new slide show?"),
            forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbNo) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    lblStatus->setText(QStringLiteral("Please wait, creating slide show..."));
    forms::DoEvents();
    // The DoEvents calls below let waiting clicks through. Without this, a second Finish or a
    // Cancel could start while the show is being built.
    for (QPushButton *button : {CmdCancel, CmdNext, CmdBack, CmdFinish})
        button->setEnabled(false);
    forms::DoEvents();
    // Tells Form_Unload that the wizard ends with a show, so that it does not bring back the main
    // window in front of the editor.
    MainModule::WizardFinished = 1;
    if (open)
        open->startEmptyShow();
    resetLoadedShow();

    rt::Error error;
    // Tests whether the current drive can still be read, for instance "D:\*" when the current
    // folder is on D. If not, the program's own drive becomes current before the editor is used.
    rt::Dir(rt::CurDir().left(1) + QStringLiteral(":\\*"), rt::vbNormal, &error);
    if (error.failed())
        rt::ChDrive(MainModule::AppPath.left(1));

    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    forms::DoEvents();
    // The editor gets drive, folder and file list in this order, each lying within the one before,
    // and all of them before its add handler runs.
    editor.Drive1->setDrive(Drive1->drive());
    editor.Dir1->setPath(Dir1->path());
    editor.File1->setPath(File1->path());
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    editor.CmdAddAll_Click();
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The path has to be in the editor's label before its save handler runs; the same label is
    // what the question about unsaved changes above reads as the show's name.
    editor.lblFilename->setText(ShowFilePath);
    hide();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    editor.CmdSave_Click();
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    tell(QStringLiteral("Your new slide show has been created!") + CrLf2 +
         QStringLiteral("Click the \"View Show\" button on the next screen to start your slide "
                        "show..."));
    forms::DoEvents();
    editor.show();
    if (CheckFavShows->isChecked())
        MainModule::AddFavoriteShow(ShowFilePath);
    // The wizard closes after the editor is on screen, so Form_Unload finds WizardFinished at 1
    // and leaves the main window alone.
    forms::unload(*this);
}

// Takes the same way out as closing the window: WizardFinished is still 0, so Form_Unload returns
// to the main window.
void frmSlideWizard::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmSlideWizard::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmSlideWizard::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

// Remembers the name, then ends in one of two ways: back to the main window when no show was made,
// or resetting the flag and keeping the image folder when one was.
void frmSlideWizard::Form_Unload()
{
    // Lets the work run once, however often the window is closed. A second run after a finished
    // show would find WizardFinished already back at 0 and bring up the main window.
    if (std::exchange(m_unloaded, true))
        return;
    txtName->setText(txtName->text().trimmed());
    const QString name = txtName->text();
    // The name is kept for the next run after Cancel as well, so an abandoned wizard does not lose
    // it. An empty name or the placeholder, in any letter case, leaves the earlier name in place.
    if (!name.isEmpty() && name.toUpper() != u"UNTITLED")
        MainModule::LastWizardName = name;
    if (MainModule::WizardFinished == 0) {
        hide();
        forms::DoEvents();
        if (MainViewFrm *main = MainViewFrm::current()) {
            main->show();
            main->SetTopmost();
        }
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Reset for the next wizard, which would otherwise count as finished from the start and not
    // return to the main window on Cancel.
    MainModule::WizardFinished = 0;
    m_imagePane->keepCurrentFolder();
    forms::setMousePointer(forms::vbDefault);
}
