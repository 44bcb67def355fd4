/*
 * Edits the slide show options in a modal dialog with five tabs. The constructor builds the
 * controls and Form_Load fills them from the settings in MainModule and ModuleSlides; from then on
 * the controls hold the user's choices until CmdOK_Click writes them back and saves them, while
 * Cancel leaves those settings alone. showFor supplies the editor's callbacks, through which the
 * dialog reads the list of slides and opens further windows. While such a window is open
 * m_childDialogOpen keeps this dialog from closing.
 */
#include "SlideOptionsFrm.h"

#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "TabControl.h"
#include "Twips.h"
#include "frmDescription.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>

#include <algorithm>

namespace {

// Picture numbers: the two icons are fetched through ResPictures::windowIcon, helpPicture goes to
// setButtonPicture for the Help button.
constexpr int programIcon = 101;
constexpr int helpPicture = 109;
constexpr int stopwatchIcon = 114;

// The design's inner size, in twips.
constexpr int innerWidth = 8175;
constexpr int innerHeight = 6255;

// Every show option the dialog can change, as text: OK compares them before and after, so
// that a show is marked changed only when one of them was.
QStringList optionsNow()
{
    using namespace MainModule;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // An option that CmdOK_Click writes but that is not listed here would not mark the show as
    // changed when it alone was altered. The order does not matter, as both lists compared come
    // from this function.
    return {QString::number(SlideInterval),
            flag(ModuleSlides::Options.UseSlideIntervals),
            flag(RandomSlides),
            flag(ShowFilenames),
            flag(LoopSlideShow),
            flag(ShowDescription),
            flag(EnableTransitions),
            flag(ClearTransition),
            flag(RandomTransitions),
            QString::number(TransitionSpeed),
            QString::number(SoundMode),
            SoundFile,
            QString::number(CDTrack),
            flag(SoundLoop),
            flag(ShowToolbar),
            flag(AnimateGIF89),
            flag(SlideIgnoreError),
            flag(LMousePrev),
            flag(RMouseNext),
            PromptSavePXS,
            flag(SaveSlides)};
}

bool ticked(const QCheckBox *box)
{
    return box->isChecked();
}

} // namespace

void SlideOptionsFrm::showFor(const Editor &editor)
{
    SlideOptionsFrm &dialog = forms::Form<SlideOptionsFrm>::get();
    // The constructor, and Form_Load within it, has already run by now, so neither can use the
    // editor's callbacks. copyViewList needs them and therefore comes after this line.
    dialog.m_editor = editor;
    dialog.copyViewList();
    forms::Form<SlideOptionsFrm>::showModal(forms::AfterModal::Unload);
    // Form_Unload leaves the hourglass set, so the pointer is put back once the modal call has
    // returned.
    forms::setMousePointer(forms::vbDefault);
}

SlideOptionsFrm::SlideOptionsFrm()
{
    setObjectName(QStringLiteral("SlideOptionsFrm"));
    // CustomizeWindowHint turns off the default title bar hints, so only the title and the close
    // button asked for here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Slide Show Options"));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    // The pages are numbered 0 to 4, and the captions below and the page calls in the build
    // functions use the same numbers.
    SSTab1 = new forms::TabControl(this, 5);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 120, 7935, 5415);
    SSTab1->setTabCaption(0, QStringLiteral("&Slide Options"));
    SSTab1->setTabCaption(1, QStringLiteral("Slide &Transitions"));
    SSTab1->setTabCaption(2, QStringLiteral("Soun&d Options"));
    SSTab1->setTabCaption(3, QStringLiteral("&Misc. Options"));
    SSTab1->setTabCaption(4, QStringLiteral("&Global Options"));
    // All five tabs stay in sight: a caption gives way before a tab scrolls out of the row.
    if (auto *bar = SSTab1->findChild<QTabBar *>()) {
        bar->setUsesScrollButtons(false);
        bar->setElideMode(Qt::ElideRight);
    }

    buildSlideTab();
    buildTransitionTab();
    buildSoundTab();
    buildMiscTab();
    buildGlobalTab();

    forms::label(*this, "Label6", QStringLiteral("Slide Show Options"), {120, 5700, 3000, 255});
    // The caption stays empty here because Form_Load gives the button its picture and text.
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {3600, 5655, 1215, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5040, 5655, 1395, 420}, QStringLiteral("Don't save changes."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {6600, 5655, 1455, 420},
                          QStringLiteral("Click here to continue."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);

    connect(CmdOK, &QPushButton::clicked, this, &SlideOptionsFrm::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SlideOptionsFrm::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &SlideOptionsFrm::CmdHelp_Click);

    // This has to come last, since it sets controls that must already exist. The signals are
    // connected by then, so a setChecked that changes a box connected through toggled also runs
    // its handler.
    Form_Load();
}

SlideOptionsFrm::~SlideOptionsFrm() = default;

void SlideOptionsFrm::buildSlideTab()
{
    QWidget &page = *SSTab1->page(0);
    forms::label(page, "Label19", QStringLiteral("Slide Options"), {240, 480, 7440, 255});
    auto *label2 =
        forms::label(page, "Label2", QStringLiteral("Time &Interval:"), {240, 900, 1500, 255});
    ComboInterval = new QComboBox(&page);
    ComboInterval->setObjectName(QStringLiteral("ComboInterval"));
    forms::moveInTwips(*ComboInterval, 1800, 855, 2160, 315);
    label2->setBuddy(ComboInterval);
    ComboInterval->setToolTip(QStringLiteral("Click to select the time interval between slides."));
    CmdNoTimer = forms::button(page, "CmdNoTimer", QStringLiteral("\u2715"), {4020, 855, 315, 315},
                               QStringLiteral("Set Time Interval to \"No Timer\"."));
    auto *image3 = forms::label(page, "Image3", QString(), {4500, 780, 480, 480});
    image3->setPixmap(ResPictures::windowIcon(stopwatchIcon).pixmap(32, 32));
    image3->setToolTip(QStringLiteral("Slide Show Options"));

    CheckRandom = forms::checkBox(
        page, "CheckRandom", QStringLiteral("Choose &random slide order."), {240, 1380, 3600, 285});
    CheckRandom->setToolTip(QStringLiteral("Displays images in a random order."));
    CheckShowFilenames = forms::checkBox(
        page, "CheckShowFilenames", QStringLiteral("Show &filenames."), {240, 1710, 3600, 285});
    CheckShowFilenames->setToolTip(QStringLiteral("Shows filenames while slide show is running."));
    CheckLoopShow =
        forms::checkBox(page, "CheckLoopShow", QStringLiteral("S&how slides once, then exit."),
                        {240, 2040, 3600, 285});
    CheckLoopShow->setToolTip(QStringLiteral("If checked, slide show will only play once."));
    CheckDescriptions =
        forms::checkBox(page, "CheckDescriptions", QStringLiteral("Show image &descriptions."),
                        {240, 2370, 3600, 285});
    CheckDescriptions->setToolTip(
        QStringLiteral("Place a check here to show descriptions of image files."));

    forms::label(page, "Label4", QStringLiteral("Slide Information"), {4200, 1380, 3480, 255});
    CmdSlideProperties = forms::button(
        page, "CmdSlideProperties", QStringLiteral("Slide &Properties"), {4440, 1740, 3000, 375},
        QStringLiteral("Click here to edit the slide descriptions."));
    CmdListFilenames = forms::button(
        page, "CmdListFilenames", QStringLiteral("&List Filenames"), {4440, 2190, 3000, 375},
        QStringLiteral("Click here to list all of the filenames in the current slide show."));
    CmdEditDesc = forms::button(page, "CmdEditDesc", QStringLiteral("&Edit Descriptions"),
                                {4440, 2640, 3000, 375},
                                QStringLiteral("Click here to edit the slide descriptions."));
    auto *note = forms::label(page, "Label8",
                              QStringLiteral("Click the above button to edit the slide attributes "
                                             "for the current slide show."),
                              {4440, 3120, 3000, 615});
    note->setWordWrap(true);

    connect(CmdNoTimer, &QPushButton::clicked, this, &SlideOptionsFrm::CmdNoTimer_Click);
    // A click and any key let go on the box run the same code: the box is ticked either way.
    connect(CheckLoopShow, &QCheckBox::clicked, this, &SlideOptionsFrm::CheckLoopShow_Click);
    // These three buttons need slides, and each handler checks for them itself and tells the user
    // when there are none.
    connect(CmdSlideProperties, &QPushButton::clicked, this,
            &SlideOptionsFrm::CmdSlideProperties_Click);
    connect(CmdListFilenames, &QPushButton::clicked, this,
            &SlideOptionsFrm::CmdListFilenames_Click);
    connect(CmdEditDesc, &QPushButton::clicked, this, &SlideOptionsFrm::CmdEditDesc_Click);
}

void SlideOptionsFrm::buildTransitionTab()
{
    QWidget &page = *SSTab1->page(1);
    forms::label(page, "Label20", QStringLiteral("Slide Transitions"), {240, 480, 7440, 255});
    CmdEditTransitions = forms::button(page, "CmdEditTransitions",
                                       QStringLiteral("&Edit Transitions"), {240, 900, 3000, 375},
                                       QStringLiteral("Click here to edit the slide transitions."));
    auto *note = forms::label(page, "Label9",
                              QStringLiteral("Click the above button to select the transitions to "
                                             "be used in this slide show."),
                              {3480, 870, 4200, 615});
    note->setWordWrap(true);
    CheckTransitions = forms::checkBox(
        page, "CheckTransitions", QStringLiteral("E&nable transitions."), {240, 1680, 4000, 285});
    CheckTransitions->setToolTip(
        QStringLiteral("Click here to enable specified slide transitions."));
    CheckClearTrans = forms::checkBox(page, "CheckClearTrans",
                                      QStringLiteral("Cle&ar screen before transitions."),
                                      {240, 2010, 4000, 285});
    CheckClearTrans->setToolTip(QStringLiteral("See \"help\" for more information..."));
    CheckRandomTrans =
        forms::checkBox(page, "CheckRandomTrans", QStringLiteral("S&how random transitions."),
                        {240, 2340, 4000, 285});
    CheckRandomTrans->setToolTip(
        QStringLiteral("Place a check here to show a random transition for each slide."));
    lblTranSpeed = forms::label(page, "lblTranSpeed", QStringLiteral("T&ransition Speed:"),
                                {240, 2880, 3000, 255});
    SliderTranSpeed = new QSlider(Qt::Horizontal, &page);
    SliderTranSpeed->setObjectName(QStringLiteral("SliderTranSpeed"));
    // Seven positions, 0 to 6, with 3 in the middle near the "Normal" label.
    SliderTranSpeed->setRange(0, 6);
    SliderTranSpeed->setSingleStep(1);
    // Qt's default page step of 10 would jump from one end of this short range to the other.
    SliderTranSpeed->setPageStep(1);
    SliderTranSpeed->setTickPosition(QSlider::TicksBelow);
    SliderTranSpeed->setToolTip(QStringLiteral("Click here to change transition speed."));
    forms::moveInTwips(*SliderTranSpeed, 240, 3180, 4200, 420);
    lblTranSpeed->setBuddy(SliderTranSpeed);
    forms::label(page, "Label10", QStringLiteral("Slow"), {240, 3660, 900, 255});
    forms::label(page, "Label13", QStringLiteral("Normal"), {2040, 3660, 900, 255});
    forms::label(page, "Label11", QStringLiteral("Fast"), {3960, 3660, 900, 255});

    // toggled, unlike clicked, is also sent when code changes the box, as CmdEditTransitions_Click
    // does; the dependent controls then follow without a further call.
    connect(CheckTransitions, &QCheckBox::toggled, this, &SlideOptionsFrm::CheckTransitions_Click);
    connect(CmdEditTransitions, &QPushButton::clicked, this,
            &SlideOptionsFrm::CmdEditTransitions_Click);
}

// The boxes on this page have no handlers: Form_Load sets them and CmdOK_Click reads them. A new
// box needs a line in both, and one in optionsNow if changing it should mark the show as changed.
void SlideOptionsFrm::buildMiscTab()
{
    QWidget &page = *SSTab1->page(3);
    forms::label(page, "Label22", QStringLiteral("Misc. Options"), {240, 480, 7440, 255});
    forms::label(page, "Label3", QStringLiteral("Slide Show Viewing Window"),
                 {240, 900, 7200, 255});
    CheckToolbar = forms::checkBox(
        page, "CheckToolbar", QStringLiteral("Show &navigation toolbar."), {480, 1200, 5000, 285});
    CheckToolbar->setToolTip(
        QStringLiteral("Shows a floating toolbar while slide show is running."));
    forms::label(page, "Label5", QStringLiteral("File System"), {240, 1680, 7200, 255});
    CheckAnimateGIF =
        forms::checkBox(page, "CheckAnimateGIF", QStringLiteral("Animate all &GIF89a files."),
                        {480, 1980, 5000, 285});
    CheckAnimateGIF->setToolTip(QStringLiteral("See \"help\" for more information..."));
    chkNoImageErr =
        forms::checkBox(page, "chkNoImageErr", QStringLiteral("Ignore errors when loading files."),
                        {480, 2310, 5000, 285});
    chkNoImageErr->setToolTip(QStringLiteral("See \"help\" for more information..."));
    forms::label(page, "Label23", QStringLiteral("Mouse Buttons"), {240, 2790, 7200, 255});
    CheckMouseL =
        forms::checkBox(page, "CheckMouseL", QStringLiteral("&LEFT button for PREVIOUS slide."),
                        {480, 3090, 5000, 285});
    CheckMouseL->setToolTip(
        QStringLiteral("Use the left mouse button to show the previous slide."));
    CheckMouseR =
        forms::checkBox(page, "CheckMouseR", QStringLiteral("&RIGHT button for NEXT slide."),
                        {480, 3420, 5000, 285});
    CheckMouseR->setToolTip(QStringLiteral("Use the right mouse button to show the next slide."));
}

void SlideOptionsFrm::buildGlobalTab()
{
    QWidget &page = *SSTab1->page(4);
    forms::label(page, "Label24", QStringLiteral("Global Options"), {240, 480, 7440, 255});
    forms::label(page, "Label21", QStringLiteral("Slide Show Editor"), {240, 900, 7200, 255});
    CheckPromptSave =
        forms::checkBox(page, "CheckPromptSave", QStringLiteral("&Don't prompt to save changes."),
                        {480, 1200, 4000, 285});
    CheckPromptSave->setToolTip(QStringLiteral("See \"help\" for more information..."));
    lblPromptArrow =
        forms::label(page, "lblPromptArrow", QStringLiteral("-->"), {720, 1530, 400, 255});
    CheckPromptUpdate = forms::checkBox(page, "CheckPromptUpdate",
                                        QStringLiteral("Automatically update an existing file."),
                                        {1200, 1530, 5000, 285});
    CheckPromptExit = forms::checkBox(page, "CheckPromptExit",
                                      QStringLiteral("Exit after closing slide show editor."),
                                      {1200, 1860, 5000, 285});
    // The arrow and the two boxes beside it belong to CheckPromptSave and start hidden;
    // CheckPromptSave_Click shows them while that box is ticked.
    lblPromptArrow->hide();
    CheckPromptUpdate->hide();
    CheckPromptExit->hide();
    forms::label(page, "Label25", QStringLiteral("Slide Show Files"), {240, 2400, 7200, 255});
    CheckCopy =
        forms::checkBox(page, "CheckCopy", QStringLiteral("Sa&ve slides in slide show directory."),
                        {480, 2700, 5000, 285});
    CheckCopy->setToolTip(QStringLiteral("See \"help\" for more information..."));
    CmdSlideShowInfo = forms::button(
        page, "CmdSlideShowInfo", QStringLiteral("Slide Show &Information"), {480, 3180, 3000, 375},
        QStringLiteral("Click here to show information about the slide show."));

    connect(CheckPromptSave, &QCheckBox::toggled, this, &SlideOptionsFrm::CheckPromptSave_Click);
    connect(CmdSlideShowInfo, &QPushButton::clicked, this,
            &SlideOptionsFrm::CmdSlideShowInfo_Click);
}

void SlideOptionsFrm::Form_Load()
{
    using namespace MainModule;
    setWindowIcon(ResPictures::windowIcon(programIcon));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    SSTab1->setTab(0);

    // The index of an entry is its number of seconds: 0 for no timer, 1 to 60 for the seconds.
    // "Slide Properties" comes last at index 61, and both this function and CmdOK_Click find it as
    // count() - 1, so it must stay the last entry.
    ComboInterval->addItem(QStringLiteral("No Timer"));
    ComboInterval->addItem(QStringLiteral("1 second"));
    for (int seconds = 2; seconds <= 60; ++seconds)
        ComboInterval->addItem(QString::number(seconds) + QStringLiteral(" seconds"));
    ComboInterval->addItem(QStringLiteral("Slide Properties"));
    ComboInterval->setCurrentIndex(0);

    // Here too the index is the value itself: 0 stands for all tracks and 1 to 99 for a single
    // one, which lets CmdOK_Click store the index as CDTrack.
    ComboCD->addItem(QStringLiteral("All Tracks"));
    for (int track = 1; track <= 99; ++track)
        ComboCD->addItem(QStringLiteral("Track ") + QString::number(track));

    // The slider limits what it is given to its range, so a stored speed of 9 would show as 6, and
    // OK would then store 6.
    SliderTranSpeed->setValue(TransitionSpeed);
    CheckTransitions->setChecked(EnableTransitions);
    // Called directly because toggled is sent only on a change: a box that was unticked and stays
    // so sends nothing, and the controls depending on it would remain enabled.
    CheckTransitions_Click();
    CheckClearTrans->setChecked(ClearTransition);
    CheckRandomTrans->setChecked(RandomTransitions);

    loadSoundTab();

    // Slide intervals win over SlideInterval and select the last entry. A SlideInterval below 0 or
    // above 61 selects nothing, which leaves the box at "No Timer" from above.
    if (ModuleSlides::Options.UseSlideIntervals)
        ComboInterval->setCurrentIndex(ComboInterval->count() - 1);
    else if (SlideInterval >= 0 && SlideInterval < ComboInterval->count())
        ComboInterval->setCurrentIndex(SlideInterval);

    CheckRandom->setChecked(RandomSlides);
    CheckShowFilenames->setChecked(ShowFilenames);
    CheckToolbar->setChecked(ShowToolbar);
    CheckAnimateGIF->setChecked(AnimateGIF89);
    chkNoImageErr->setChecked(SlideIgnoreError);
    CheckMouseL->setChecked(LMousePrev);
    CheckMouseR->setChecked(RMouseNext);
    CheckCopy->setChecked(SaveSlides);
    CheckDescriptions->setChecked(ShowDescription);

    // The box says the opposite of the setting: ticked means that the slides are shown once, so
    // LoopSlideShow is false.
    CheckLoopShow->setChecked(!LoopSlideShow);
    // setChecked does not send clicked, so the handler is called by hand. It has to run after
    // CheckRandom was set above, because it unticks and disables that box when the show plays only
    // once.
    CheckLoopShow_Click();

    // PromptSavePXS holds one digit for each box, in the order prompt, update, exit: "101" ticks
    // the first and the last. An empty value leaves all three unticked.
    CheckPromptSave->setChecked(PromptSavePXS.left(1) == u'1');
    // Called directly for the same reason as CheckTransitions_Click: without a change of state no
    // signal arrives to set the visibility.
    CheckPromptSave_Click();
    CheckPromptUpdate->setChecked(PromptSavePXS.mid(1, 1) == u'1');
    CheckPromptExit->setChecked(PromptSavePXS.right(1) == u'1');

    m_unloading = false;
    m_cdPlaying = false;
    m_childDialogOpen = false;
}

void SlideOptionsFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clears an hourglass that is still set when the window appears.
    forms::setMousePointer(forms::vbDefault);
}

// Copies the editor's list of slides into ModuleSlides. It runs when the dialog is opened and
// again before the slide properties and the descriptions are edited, so that the shared arrays
// match the editor's list at that moment.
void SlideOptionsFrm::copyViewList()
{
    const QStringList slides = m_editor.viewList ? m_editor.viewList() : QStringList();
    // Every slot is emptied first, so that a shorter list leaves no old paths behind: after five
    // slides, a list of three leaves slots 3 and 4 empty. Without a viewList callback the result
    // is no slides and a SlideCount of 0.
    std::fill(ModuleSlides::SlideFile.begin(), ModuleSlides::SlideFile.end(), QString());
    // Slides beyond MaxSlides are left out, which keeps the index within the array.
    const int count = int(std::min<qsizetype>(slides.size(), ModuleSlides::MaxSlides));
    for (int index = 0; index < count; ++index)
        ModuleSlides::SlideFile[size_t(index)] = slides[index];
    ModuleSlides::SlideCount = qint16(count);
}

// Serves only to choose between the two messages in CmdEditTransitions_Click. Without a showPath
// callback the answer is false.
bool SlideOptionsFrm::emptyListIsNewShow() const
{
    return m_editor.showPath && m_editor.showPath() == MainModule::UntitledShow;
}

// A missing callback counts as an empty list. The message is shown here, so a caller only has to
// return when the answer is false.
bool SlideOptionsFrm::haveSlides(const QString &message)
{
    if (m_editor.viewList && !m_editor.viewList().isEmpty())
        return true;
    forms::MsgBox(message, forms::vbInformation);
    return false;
}

void SlideOptionsFrm::CmdOK_Click()
{
    using namespace MainModule;
    // Trimmed before the check and before SoundFile is set, so that spaces around the path are
    // never stored.
    txtWavFile->setText(txtWavFile->text().trimmed());
    // The file has to pass only when sound mode 1 is chosen. A refusal returns before any option
    // is written below, and the dialog stays open.
    if (Option2->isChecked() && !soundFileAccepted())
        return;

    // Has to be taken before the first assignment below, or the comparison at the end would miss
    // what changed.
    const QStringList before = optionsNow();
    // The first checked option decides: Option2 gives 1, Option3 gives 2, Option4 gives 3, and
    // with none of them the mode is 0.
    SoundMode = Option2->isChecked() ? 1 : Option3->isChecked() ? 2 : Option4->isChecked() ? 3 : 0;
    SoundFile = txtWavFile->text();
    // A track the list has no entry for (the loader accepts 100) stays as it was.
    if (ComboCD->currentIndex() >= 0)
        CDTrack = qint16(ComboCD->currentIndex());
    SoundLoop = ticked(CheckLoopSound);
    EnableTransitions = ticked(CheckTransitions);
    ClearTransition = ticked(CheckClearTrans);
    RandomTransitions = ticked(CheckRandomTrans);
    TransitionSpeed = qint16(SliderTranSpeed->value());
    // The last entry only switches slide intervals on and leaves SlideInterval at its earlier
    // value. With any other entry the index is the number of seconds, so index 5 stores 5; a box
    // without a selection, -1, stores 0 for no timer.
    if (ComboInterval->currentIndex() == ComboInterval->count() - 1) {
        ModuleSlides::Options.UseSlideIntervals = true;
    } else {
        ModuleSlides::Options.UseSlideIntervals = false;
        SlideInterval = qint16(std::max(0, ComboInterval->currentIndex()));
    }
    RandomSlides = ticked(CheckRandom);
    ShowToolbar = ticked(CheckToolbar);
    ShowFilenames = ticked(CheckShowFilenames);
    AnimateGIF89 = ticked(CheckAnimateGIF);
    SlideIgnoreError = ticked(chkNoImageErr);
    LMousePrev = ticked(CheckMouseL);
    RMouseNext = ticked(CheckMouseR);
    SaveSlides = ticked(CheckCopy);
    LoopSlideShow = !ticked(CheckLoopShow);
    ShowDescription = ticked(CheckDescriptions);
    const auto digit = [](const QCheckBox *box) { return box->isChecked() ? u'1' : u'0'; };
    // Writes the digits in the order in which Form_Load reads them. The two dependent boxes are
    // read even while hidden, so "011" is possible.
    PromptSavePXS =
        QString(digit(CheckPromptSave)) + digit(CheckPromptUpdate) + digit(CheckPromptExit);
    // Saved on every OK, whether or not anything changed; the comparison below affects only the
    // show's own mark. That mark also needs at least one slide, counted by copyViewList.
    ModuleIO::SaveSlideShowOptions();
    // OK on an unchanged dialog is how many users leave it: that is no change to the show.
    if (ModuleSlides::SlideCount > 0 && optionsNow() != before)
        ModuleSlides::ShowModified = true;
    forms::unload(*this);
}

void SlideOptionsFrm::CmdCancel_Click()
{
    forms::unload(*this);
}

// Esc makes a QDialog call reject. Passing it to the Cancel handler lets the key leave through
// forms::unload, just as the button does.
void SlideOptionsFrm::reject()
{
    CmdCancel_Click();
}

void SlideOptionsFrm::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// Showing the slides once and a random order exclude each other here. Unticking this box enables
// CheckRandom again but does not bring back a tick it had before.
void SlideOptionsFrm::CheckLoopShow_Click()
{
    if (CheckLoopShow->isChecked()) {
        CheckRandom->setChecked(false);
        CheckRandom->setEnabled(false);
    } else {
        CheckRandom->setEnabled(true);
    }
}

// Only the enabled state changes. The controls keep their values while greyed, and CmdOK_Click
// stores them all the same.
void SlideOptionsFrm::CheckTransitions_Click()
{
    const bool on = CheckTransitions->isChecked();
    for (QWidget *control :
         {static_cast<QWidget *>(CheckClearTrans), static_cast<QWidget *>(CheckRandomTrans),
          static_cast<QWidget *>(lblTranSpeed), static_cast<QWidget *>(SliderTranSpeed)})
        control->setEnabled(on);
}

// Hiding the two boxes does not untick them, so their choices are back when this box is ticked
// again.
void SlideOptionsFrm::CheckPromptSave_Click()
{
    const bool on = CheckPromptSave->isChecked();
    lblPromptArrow->setVisible(on);
    CheckPromptUpdate->setVisible(on);
    CheckPromptExit->setVisible(on);
}

void SlideOptionsFrm::CmdNoTimer_Click()
{
    ComboInterval->setCurrentIndex(0);
    ComboInterval->setFocus();
}

void SlideOptionsFrm::CmdSlideProperties_Click()
{
    // The DoEvents below handles waiting input, so another click can arrive while a command is
    // still running; this test turns it away as long as forms reports busy.
    if (forms::isBusy())
        return;
    if (!haveSlides(QStringLiteral(
            "There are no slides in the View List, unable to edit slide properties...")))
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_childDialogOpen = true;
    copyViewList();
    // A true result selects the "Slide Properties" entry. That is still only a choice in this
    // dialog: UseSlideIntervals is set when OK is pressed, not here.
    if (m_editor.slideProperties())
        ComboInterval->setCurrentIndex(ComboInterval->count() - 1);
    m_childDialogOpen = false;
    forms::setMousePointer(forms::vbDefault);
}

void SlideOptionsFrm::CmdListFilenames_Click()
{
    if (forms::isBusy())
        return;
    if (!haveSlides(
            QStringLiteral("There are no slides in the View List, unable to show filenames...")))
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_childDialogOpen = true;
    m_editor.listFilenames();
    m_childDialogOpen = false;
}

void SlideOptionsFrm::CmdEditDesc_Click()
{
    if (forms::isBusy())
        return;
    if (!haveSlides(QStringLiteral(
            "There are no slides in the View List, unable to edit file descriptions...")))
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_childDialogOpen = true;
    copyViewList();
    // Cleared so that no result of an earlier dialog is still there when the description editor
    // opens.
    MainModule::DialogResult = 0;
    // The description editor's OK sets this dialog's box; this dialog's OK decides.
    forms::Form<frmDescription>::get().takeDescriptionsChoiceFrom(*CheckDescriptions);
    forms::Form<frmDescription>::showModal(forms::AfterModal::Unload);
    m_childDialogOpen = false;
    forms::setMousePointer(forms::vbDefault);
}

void SlideOptionsFrm::CmdEditTransitions_Click()
{
    if (forms::isBusy())
        return;
    m_childDialogOpen = true;
    // haveSlides is not used here because the text depends on the show: an untitled one gets the
    // message that nothing has been loaded or created.
    if (!m_editor.viewList || m_editor.viewList().isEmpty()) {
        forms::MsgBox(emptyListIsNewShow()
                          ? QStringLiteral("A slide show has not been loaded or created, unable "
                                           "to edit transitions...")
                          : QStringLiteral("There are no slides in the View List, unable to edit "
                                           "transitions..."),
                      forms::vbInformation);
        // The flag was raised before the test, so this early way out has to lower it again;
        // otherwise closeEvent would refuse every attempt to close the dialog.
        m_childDialogOpen = false;
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Ticking the box sends toggled if it was unticked, and that enables the controls that depend
    // on it. A false result leaves the box as it is.
    if (m_editor.editTransitions())
        CheckTransitions->setChecked(true);
    m_childDialogOpen = false;
    forms::setMousePointer(forms::vbDefault);
}

void SlideOptionsFrm::CmdSlideShowInfo_Click()
{
    // There is no check for slides here, so the information can be opened for an empty list too.
    m_childDialogOpen = true;
    m_editor.slideShowInfo();
    m_childDialogOpen = false;
}

void SlideOptionsFrm::Form_Unload()
{
    // The DoEvents calls below can deliver a second close while the first is still being handled.
    // m_unloaded is set before them, so the steps run only once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_unloading = true;
    forms::DoEvents();
    // A CD started from this dialog is stopped when it closes, whichever way it was closed.
    if (m_cdPlaying)
        CmdStop_Click();
}

void SlideOptionsFrm::closeEvent(QCloseEvent *event)
{
    // A child dialog is open over this one: it must close first.
    if (m_childDialogOpen) {
        event->ignore();
        return;
    }
    // Runs only when the close is really going ahead, so a close refused above leaves the dialog
    // and a playing CD untouched.
    Form_Unload();
    event->accept();
}
