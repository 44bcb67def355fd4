/*
 * Builds the slide properties window and moves one slide's values between its controls and the
 * show's per-slide arrays. showFor runs Form_Load, which fills the lists, shows the first slide
 * and takes the backups, and then blocks in the modal dialog. ShowFormData reads the arrays at
 * CurrentSlide into the controls and storeSlide writes them back, so a store has to come before
 * each change of CurrentSlide. OK, Cancel and the close box all end in Form_Unload, with
 * m_exitHandled keeping closeEvent from undoing an exit that a button has already dealt with. The
 * result for the caller travels in a file-level flag, because the dialog is unloaded before
 * showFor reads it.
 */
#include "frmSlideProperties.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "MainModuleFolderPlaces.h"
#include "MainModulePlayMovie.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFormat.h"
#include "ShowWindowState.h"
#include "TabControl.h"
#include "Transitions.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Picture resource numbers. 101 serves twice: as the window icon and, in clickPointer, as a cursor
// resource.
constexpr int programIcon = 101;
constexpr int intervalPicture = 114;
constexpr int helpPicture = 109;
constexpr int previousPicture = 110;
constexpr int nextPicture = 111;
constexpr int previewPicture = 112;

// Sizes in twips, 1440 to the inch. The width is the 6975 of the frame and the tab control plus a
// margin of 120 on both sides; the height leaves 150 below the button row, which ends at 6390 +
// 435 = 6825.
constexpr int innerWidth = 7215;
constexpr int tabRowTwips = 420;
constexpr int innerHeight = 6975;

const QString Title = QStringLiteral("Pictavo");

// OK of the last opening left the per-slide intervals in use; read once the dialog is gone.
bool okWithSlideIntervals = false;

} // namespace

const QString frmSlideProperties::TexturePattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur");
const QString frmSlideProperties::RangeCaption =
    QStringLiteral("Select range of files to set background texture:");

// Falls back to the system's pointing hand when the cursor resource cannot be loaded, so the
// clickable labels still look clickable.
QCursor frmSlideProperties::clickPointer()
{
    const QPixmap pointer = rt::LoadResPicture(programIcon, rt::vbResCursor);
    return pointer.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(pointer);
}

// The order matters: m_opener has to be set before Form_Load, which takes the first slide from it,
// and SlidePropsFromOptions has to stay set until the modal call returns, because CmdOK_Click
// reads it. Form_Load clears the result flag, so an opening that ends in Cancel or the close box
// returns false.
bool frmSlideProperties::showFor(const Opener &opener)
{
    MainModule::SlidePropsFromOptions = opener.fromOptions ? 1 : 0;
    frmSlideProperties &dialog = forms::Form<frmSlideProperties>::get();
    dialog.m_opener = opener;
    dialog.Form_Load();
    forms::Form<frmSlideProperties>::showModal(forms::AfterModal::Unload);
    MainModule::SlidePropsFromOptions = 0;
    // Form_Unload leaves the hourglass on; this puts the normal pointer back for the caller.
    forms::setMousePointer(forms::vbDefault);
    return okWithSlideIntervals;
}

frmSlideProperties::frmSlideProperties()
{
    setObjectName(QStringLiteral("frmSlideProperties"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Slide Properties"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    FrameDesc = new QGroupBox(QStringLiteral("Editing properties for slide:"), this);
    FrameDesc->setObjectName(QStringLiteral("FrameDesc"));
    forms::moveInTwips(*FrameDesc, 120, 60, 6975, 735);
    lblFilename = forms::label(*FrameDesc, "lblFilename",
                               QStringLiteral("Error getting filename..."), {120, 330, 6735, 255});
    lblFilename->setToolTip(QStringLiteral("Click here if full path is not visible..."));
    lblFilename->setCursor(frmSlideProperties::clickPointer());
    connect(lblFilename, &forms::Label::Click, this, &frmSlideProperties::lblFilename_Click);

    SSTab1 = new forms::TabControl(this, 5);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(0, QStringLiteral("&Position"));
    SSTab1->setTabCaption(1, QStringLiteral("&Size"));
    SSTab1->setTabCaption(2, QStringLiteral("In&terval"));
    SSTab1->setTabCaption(3, QStringLiteral("&Background Color"));
    SSTab1->setTabCaption(4, QStringLiteral("&Background Te&xture"));
    forms::moveInTwips(*SSTab1, 120, 900, 6975, 5340);
    SSTab1->installEventFilter(this);
    FrameDesc->installEventFilter(this);

    buildPositionPage();
    buildSizePage();
    buildIntervalPage();
    buildColourPage();
    buildTexturePage();
    // The pages were laid out from their top edge; the tab row lies over that edge.
    const int belowTabs = forms::pixelsFromTwips(tabRowTwips);
    // Runs after all five build methods, since it moves only what already exists. At 96 dpi, 420
    // twips are 28 pixels. Only direct children are moved: a widget nested in a frame travels with
    // its parent and would otherwise be shifted twice.
    for (int page = 0; page < SSTab1->tabs(); ++page)
        for (QWidget *child :
             SSTab1->page(page)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->move(child->x(), child->y() + belowTabs);

    // Makes the buttons of the bottom row that carry a picture. They start without a caption;
    // setButtonPicture then gets the picture number along with a theme icon name and a text.
    const auto picture = [this](const char *name, int left, int width, const QString &tip) {
        return forms::button(*this, name, QString(), {left, 6390, width, 435}, tip);
    };
    CmdPrevious = picture("CmdPrevious", 120, 615, QStringLiteral("Edit the previous image."));
    CmdNext = picture("CmdNext", 795, 615, QStringLiteral("Edit the next image."));
    CmdPreview = picture("CmdPreview", 1470, 615, QStringLiteral("Preview this slide."));
    FolderDialogKit::setButtonPicture(*CmdPrevious, previousPicture, "go-previous",
                                      QStringLiteral("<"));
    FolderDialogKit::setButtonPicture(*CmdNext, nextPicture, "go-next", QStringLiteral(">"));
    FolderDialogKit::setButtonPicture(*CmdPreview, previewPicture, "zoom-fit-best",
                                      QStringLiteral("View"));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {3480, 6390, 1215, 435},
                          QStringLiteral("Keep changes to slide properties."));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {4800, 6390, 1215, 435}, QStringLiteral("Don't change properties."));
    CmdHelp = picture("CmdHelp", 6120, 975, QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));

    connect(CmdPrevious, &QPushButton::clicked, this, &frmSlideProperties::CmdPrevious_Click);
    connect(CmdNext, &QPushButton::clicked, this, &frmSlideProperties::CmdNext_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmSlideProperties::CmdPreview_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmSlideProperties::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmSlideProperties::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmSlideProperties::CmdHelp_Click);
}

frmSlideProperties::~frmSlideProperties() = default;

// The two check boxes belong to the slide being edited and reach the arrays through storeSlide,
// while the four buttons below them are whole-show commands with handlers of their own.
void frmSlideProperties::buildSizePage()
{
    QWidget &page = *SSTab1->page(1);
    CheckEnlarge = forms::checkBox(page, "CheckEnlarge", QStringLiteral("&Enlarge to fit screen."),
                                   {360, 480, 4000, 315});
    CheckShrink = forms::checkBox(page, "CheckShrink", QStringLiteral("Shrink to &fit screen."),
                                  {360, 900, 4000, 315});
    const auto at = [&page](const char *name, const QString &caption, int left, int top,
                            const QString &tip) {
        return forms::button(page, name, caption, {left, top, 1815, 375}, tip);
    };
    CmdEnlargeAll = at("CmdEnlargeAll", QStringLiteral("Enlarge Al&l"), 360, 2040,
                       QStringLiteral("Enlarge all images so they fit the screen."));
    CmdEnlargeNone = at("CmdEnlargeNone", QStringLiteral("Enlarge &None"), 2280, 2040,
                        QStringLiteral("None of the images will enlarge to fit the screen."));
    CmdShrinkAll = at("CmdShrinkAll", QStringLiteral("S&hrink All"), 360, 2520,
                      QStringLiteral("Shrink all images so they fit the screen."));
    CmdShrinkNone = at("CmdShrinkNone", QStringLiteral("Shrin&k None"), 2280, 2520,
                       QStringLiteral("None of the images will shrink to fit the screen."));
    connect(CmdEnlargeAll, &QPushButton::clicked, this, &frmSlideProperties::CmdEnlargeAll_Click);
    connect(CmdEnlargeNone, &QPushButton::clicked, this, &frmSlideProperties::CmdEnlargeNone_Click);
    connect(CmdShrinkAll, &QPushButton::clicked, this, &frmSlideProperties::CmdShrinkAll_Click);
    connect(CmdShrinkNone, &QPushButton::clicked, this, &frmSlideProperties::CmdShrinkNone_Click);
}

// Only creates the controls. Form_Load fills ComboInterval, so that each opening starts from a
// fresh list.
void frmSlideProperties::buildIntervalPage()
{
    QWidget &page = *SSTab1->page(2);
    Image3 = forms::label(page, "Image3", QString(), {360, 480, 480, 480});
    QIcon clock = ResPictures::windowIcon(intervalPicture);
    // Without the resource picture the clock comes from the icon theme: "chronometer" first, then
    // "appointment-soon".
    if (clock.isNull())
        clock = QIcon::fromTheme(QStringLiteral("chronometer"),
                                 QIcon::fromTheme(QStringLiteral("appointment-soon")));
    Image3->setPixmap(clock.pixmap(32, 32));
    Image3->setToolTip(QStringLiteral("Select interval for this slide."));
    lblIntMsg =
        forms::label(page, "lblIntMsg", QStringLiteral("Time &Interval:"), {1020, 480, 2400, 255});
    ComboInterval = new QComboBox(&page);
    ComboInterval->setObjectName(QStringLiteral("ComboInterval"));
    ComboInterval->setToolTip(QStringLiteral("Click to select the time interval between slides."));
    forms::moveInTwips(*ComboInterval, 1020, 750, 2400, 315);
    // The buddy makes the label's shortcut letter move the focus to the list, which has no caption
    // of its own.
    lblIntMsg->setBuddy(ComboInterval);
    CmdNoTimer = forms::button(page, "CmdNoTimer", QString(), {3540, 735, 495, 345},
                               QStringLiteral("Set Time Interval to \"No Timer\"."));
    FolderDialogKit::setButtonPicture(*CmdNoTimer, 113, "process-stop", QStringLiteral("0"));
    CheckUseOptInt =
        forms::checkBox(page, "CheckUseOptInt",
                        QStringLiteral("&Use interval setting specified in slide show options."),
                        {360, 1500, 6000, 315});
    CmdSetAllInt =
        forms::button(page, "CmdSetAllInt", QStringLiteral("Set Al&l"), {360, 2520, 1815, 375},
                      QStringLiteral("Set all slides to the specified time interval."));
    connect(CmdNoTimer, &QPushButton::clicked, this, &frmSlideProperties::CmdNoTimer_Click);
    connect(CmdSetAllInt, &QPushButton::clicked, this, &frmSlideProperties::CmdSetAllInt_Click);
    // Connected to toggled rather than clicked, so a change made by code, such as the one in
    // Form_Load, also updates the interval controls.
    connect(CheckUseOptInt, &QCheckBox::toggled, this, &frmSlideProperties::CheckUseOptInt_Click);
}

void frmSlideProperties::Form_Load()
{
    forms::setMousePointer(forms::vbHourglass);
    // Both flags are reset on each load. The second one lives outside the dialog and would
    // otherwise still hold the answer of the previous opening.
    m_exitHandled = false;
    okWithSlideIntervals = false;
    SSTab1->setTab(0);

    // Emptied first, so a second load does not add the entries again. The order is a rule: the
    // index of an entry is its number of seconds, from 0 for "No Timer" to 60, and ShowFormData
    // and storeSlide use the index directly as SlideTime.
    ComboInterval->clear();
    ComboInterval->addItem(QStringLiteral("No Timer"));
    ComboInterval->addItem(QStringLiteral("1 second"));
    for (int n = 2; n <= 60; ++n)
        ComboInterval->addItem(QString::number(n) + QStringLiteral(" seconds"));
    ComboInterval->setCurrentIndex(0);
    if (!ModuleSlides::Options.UseSlideIntervals)
        CheckUseOptInt->setChecked(true);
    // Called directly because toggled is emitted only when the state changes; a box that already
    // has the right state would leave the interval controls not updated.
    CheckUseOptInt_Click();

    ComboPos->setCurrentIndex(0);

    const int count = ModuleSlides::SlideCount;
    // A selection of -1, or one past the end of the show, opens the dialog on the first slide.
    CurrentSlide = qint16(
        m_opener.selectedSlide >= 0 && m_opener.selectedSlide < count ? m_opener.selectedSlide : 0);

    // The texture page opens on its last folder; one that is gone gives the program folder.
    QString &last = MainModule::LastTexturePath;
    // The test itself moves the folder controls when it succeeds. Because last is a reference, the
    // fallback below also replaces the remembered path in MainModule.
    if (last.isEmpty() || !m_folderKit->moveTo(last)) {
        last = MainModule::AppPath;
        m_folderKit->moveTo(last);
    }
    File1->setPath(Dir1->path());
    m_folderKit->fillFolderCombo();

    ShowFormData();

    using namespace ModuleSlides;
    // A negative count would turn into a huge size_t and run the copies far past the arrays, so it
    // is taken as 0. The copies are complete before showFor lets the user act, which is what makes
    // them the state to return to.
    const auto n = size_t(std::max(count, 0));
    m_backup.position.assign(SlidePosition.begin(), SlidePosition.begin() + n);
    m_backup.x.assign(SlideX.begin(), SlideX.begin() + n);
    m_backup.y.assign(SlideY.begin(), SlideY.begin() + n);
    m_backup.enlarge.assign(SlideEnlarge.begin(), SlideEnlarge.begin() + n);
    m_backup.shrink.assign(SlideShrink.begin(), SlideShrink.begin() + n);
    m_backup.time.assign(SlideTime.begin(), SlideTime.begin() + n);
    m_backup.colorIndex.assign(SlideColorIndex.begin(), SlideColorIndex.begin() + n);
    m_backup.color.assign(SlideColor.begin(), SlideColor.begin() + n);
    m_backup.texture.assign(SlideTexture.begin(), SlideTexture.begin() + n);

    // With one slide there is nothing to step to and nothing for "all" to differ from.
    if (count == 1) {
        for (QPushButton *button :
             {CmdCenterAll, CmdEnlargeAll, CmdEnlargeNone, CmdShrinkAll, CmdShrinkNone,
              CmdSetAllColors, CmdSetAllInt, CmdNext, CmdPrevious})
            button->setEnabled(false);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Fills the pages from the arrays for CurrentSlide and stores nothing. Whoever changes
// CurrentSlide has to call storeSlide first, as step does, or the edits still on the form are
// lost.
void frmSlideProperties::ShowFormData()
{
    using namespace ModuleSlides;
    const auto i = size_t(CurrentSlide);
    // Slides are counted from 0 in the arrays and from 1 for the user: CurrentSlide 1233 appears
    // as 1,234.
    FrameDesc->setTitle(QStringLiteral("Editing properties for slide ") +
                        rt::Format(double(CurrentSlide) + 1, QStringLiteral("###,###")) + u':');

    const qint16 position = SlidePosition[i];
    // A position outside 0 to 10 is shown as entry 0, and storeSlide then writes that 0 back to
    // the slide.
    ComboPos->setCurrentIndex(position >= 0 && position <= CustomPosition ? position : 0);
    // Called by hand, because selecting the index the list already has signals no change.
    ComboPos_Click();
    if (position == CustomPosition) {
        txtX->setText(QString::number(SlideX[i]));
        txtY->setText(QString::number(SlideY[i]));
    }

    // Only the value 1 counts as checked. storeSlide writes back 1 or 0, so another value does not
    // survive a store.
    CheckEnlarge->setChecked(SlideEnlarge[i] == 1);
    CheckShrink->setChecked(SlideShrink[i] == 1);

    // A time the list cannot show keeps the entry it has.
    if (SlideTime[i] >= 0 && SlideTime[i] < ComboInterval->count())
        ComboInterval->setCurrentIndex(SlideTime[i]);

    selectColourIndex(SlideColorIndex[i]);

    // Clears the previous slide's selection first, so that its texture is not carried over to a
    // slide that has none.
    File1->setListIndex(-1);
    const QString texture = SlideTexture[i];
    if (texture.isEmpty())
        CheckUseTexture->setChecked(false);
    else
        openTextureOf(texture);

    Picture1_MouseMove();

    const QString file = SlideFile[i];
    if (!file.contains(u':')) {
        const QString show = m_opener.showPath;
        lblFilename->setText(show.left(show.size() - ModuleIO::GetFileNamePart(show).size()) +
                             file);
    } else {
        lblFilename->setText(file);
    }
}

// The range is that of the qint16 arrays: " 120 " gives 120, while "40000", "abc" and an empty
// text give 0 with ok false. As 0 is also a valid coordinate, a caller that must tell them apart
// has to look at ok.
qint16 frmSlideProperties::fieldNumber(const QLineEdit &field, bool &ok)
{
    const int value = field.text().trimmed().toInt(&ok);
    ok = ok && value >= -32768 && value <= 32767;
    return ok ? qint16(value) : qint16(0);
}

// The reverse of ShowFormData: writes the controls into the arrays at CurrentSlide. It does not
// mark the show modified; CmdOK_Click does that, so stepping through slides and then cancelling
// leaves the mark alone.
void frmSlideProperties::storeSlide()
{
    using namespace ModuleSlides;
    const auto i = size_t(CurrentSlide);
    SlidePosition[i] = qint16(ComboPos->currentIndex());
    // The coordinates have a meaning only with the custom position; for the others they are zeroed
    // so that no old values stay behind.
    if (SlidePosition[i] != CustomPosition) {
        SlideX[i] = 0;
        SlideY[i] = 0;
    } else {
        // An empty field is filled with 0 before it is read, so clearing a field stores 0, unlike
        // a text that is not a number.
        for (QLineEdit *field : {txtX, txtY})
            if (field->text().isEmpty())
                field->setText(QStringLiteral("0"));
        // A pasted text that is not a number leaves that coordinate as it was.
        bool ok = false;
        const qint16 x = fieldNumber(*txtX, ok);
        if (ok)
            SlideX[i] = x;
        const qint16 y = fieldNumber(*txtY, ok);
        if (ok)
            SlideY[i] = y;
    }
    SlideEnlarge[i] = CheckEnlarge->isChecked() ? 1 : 0;
    SlideShrink[i] = CheckShrink->isChecked() ? 1 : 0;
    SlideTime[i] = qint16(ComboInterval->currentIndex());
    // SlideColor is written only for the custom choice. With one of the six fixed colours the
    // index alone changes, and the slide keeps its earlier custom colour value.
    const int colour = chosenColourIndex();
    SlideColorIndex[i] = qint16(colour);
    if (colour == CustomColorIndex)
        SlideColor[i] = qint32(m_swatch);
    SlideTexture[i] = chosenTexture();
}

// Moves by 1 or -1 and wraps round: with 5 slides, Next from index 4 goes to 0 and Previous from 0
// goes to 4. An empty show stays at 0. The busy test comes first because DoEvents can deliver
// another click while this one is still being handled.
void frmSlideProperties::step(int direction)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Has to run before CurrentSlide changes; afterwards the form's values would be written into
    // the wrong slide.
    storeSlide();
    const int count = ModuleSlides::SlideCount;
    int next = CurrentSlide + direction;
    if (next > count - 1)
        next = 0;
    else if (next < 0)
        next = std::max(count - 1, 0);
    CurrentSlide = qint16(next);
    ShowFormData();
    forms::setMousePointer(forms::vbDefault);
}

void frmSlideProperties::CmdNext_Click()
{
    step(1);
}

void frmSlideProperties::CmdPrevious_Click()
{
    step(-1);
}

void frmSlideProperties::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The slide on the form has not been stored yet; the earlier ones were stored by step when the
    // user left them.
    storeSlide();
    // The check box means the opposite of the option: checked uses the interval from the show
    // options, unchecked uses each slide's own.
    ModuleSlides::Options.UseSlideIntervals = !CheckUseOptInt->isChecked();
    okWithSlideIntervals = MainModule::SlidePropsFromOptions == 1 && !CheckUseOptInt->isChecked();
    ModuleSlides::ShowModified = true;
    // Set before the unload, so that closeEvent does not treat this exit as a cancel.
    m_exitHandled = true;
    Form_Unload();
    forms::unload(*this);
}

// putBackupsBack has to come before Form_Unload, which empties m_backup; the other way round its
// loop would run zero times and the edits would stay. The interval option needs no restoring here,
// because CmdOK_Click is where the check box is copied into it.
void frmSlideProperties::CmdCancel_Click()
{
    m_exitHandled = true;
    putBackupsBack();
    Form_Unload();
    forms::unload(*this);
}

// Restores as many entries as were copied at load, whatever SlideCount says now. This relies on
// the slides keeping their number and order while the dialog is open.
void frmSlideProperties::putBackupsBack()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    using namespace ModuleSlides;
    for (size_t i = 0; i < m_backup.position.size(); ++i) {
        SlidePosition[i] = m_backup.position[i];
        SlideX[i] = m_backup.x[i];
        SlideY[i] = m_backup.y[i];
        SlideEnlarge[i] = m_backup.enlarge[i];
        SlideShrink[i] = m_backup.shrink[i];
        SlideTime[i] = m_backup.time[i];
        SlideColorIndex[i] = m_backup.colorIndex[i];
        SlideColor[i] = m_backup.color[i];
        SlideTexture[i] = m_backup.texture[i];
    }
}

// The common end of all three exits: drops the backups and remembers the texture folder for the
// next opening.
void frmSlideProperties::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_backup = Backup();
    MainModule::LastTexturePath = textureFolder();
}

void frmSlideProperties::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel, and it keeps the texture folder as OK and Cancel do.
    if (!m_exitHandled && !forms::unloadingAll()) {
        // Set first, so that a further close event during the clean-up does not run it again. When
        // the whole program is unloading, this branch is skipped and the arrays stay as they are.
        m_exitHandled = true;
        putBackupsBack();
        Form_Unload();
    }
    QDialog::closeEvent(event);
}

// Shows the slide as the form describes it now, without storing it. The values reach FullViewFrm
// through shared settings, so those that hold the user's own choices are saved first and put back
// after the modal call returns.
void frmSlideProperties::CmdPreview_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const bool savedStretch = MainModule::StretchImages;
    const bool savedEnlarge = MainModule::EnlargeImages;
    const qint16 savedBackground = MainModule::BackgroundColor;
    const qint32 savedBackRGB = MainModule::PreviewBackRGB;

    MainModule::EnlargeImages = CheckEnlarge->isChecked();
    MainModule::StretchImages = CheckShrink->isChecked();
    const int colour = chosenColourIndex();
    MainModule::BackgroundColor = qint16(colour);
    if (colour == CustomColorIndex)
        MainModule::PreviewBackRGB = qint32(m_swatch);
    MainModule::FullScreenFile = lblFilename->text();
    MainModule::SlideShowMode = false;
    MainModule::PreviewPosition = qint16(ComboPos->currentIndex());
    for (QLineEdit *field : {txtX, txtY})
        if (field->text().isEmpty())
            field->setText(QStringLiteral("0"));
    bool ok = false;
    // Here ok is not looked at: a text that is not a number previews at 0, whereas storeSlide
    // would keep the slide's old coordinate.
    MainModule::PreviewX = fieldNumber(*txtX, ok);
    MainModule::PreviewY = fieldNumber(*txtY, ok);
    // 2 stands for checked and 1 for unchecked, which keeps both apart from the 0 put back after
    // the preview.
    MainModule::PreviewEnlarge = CheckEnlarge->isChecked() ? 2 : 1;
    MainModule::PreviewShrink = CheckShrink->isChecked() ? 2 : 1;
    const QString texture = chosenTexture();
    if (!texture.isEmpty())
        ShowWindow::settings.PreviewTexture = texture;
    // The dialog has no control for the transition, so it comes from the slide's stored value, or
    // is 0 while transitions are switched off.
    MainModule::PreviewTransition =
        MainModule::EnableTransitions ? ModuleSlides::SlideTransition[size_t(CurrentSlide)] : 0;

    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);

    // Set above only when a texture is chosen, so it has to be emptied here or the next preview
    // without a texture would still find this one.
    ShowWindow::settings.PreviewTexture.clear();
    MainModule::StretchImages = savedStretch;
    MainModule::EnlargeImages = savedEnlarge;
    MainModule::BackgroundColor = savedBackground;
    MainModule::PreviewBackRGB = savedBackRGB;
    MainModule::PreviewPosition = 0;
    MainModule::PreviewEnlarge = 0;
    MainModule::PreviewShrink = 0;
    MainModule::PreviewTransition = 0;
    // Cleared so that a transition broken off during the preview does not leave the flag set for a
    // later one.
    Transitions::AbortTransition = false;
}

// Only enables or disables the controls; the chosen interval stays in the list, and storeSlide
// still stores it. The list type is written out because the controls have different pointer types,
// from which no common type would be deduced.
void frmSlideProperties::CheckUseOptInt_Click()
{
    const bool on = !CheckUseOptInt->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{CmdSetAllInt, ComboInterval,
                                                             CmdNoTimer, lblIntMsg, Image3})
        control->setEnabled(on);
}

void frmSlideProperties::CmdNoTimer_Click()
{
    ComboInterval->setCurrentIndex(0);
    ComboInterval->setFocus();
}

// Checking the box with nothing selected picks the first file, because chosenTexture returns an
// empty path without a selection and the check would have no effect. An existing selection is
// kept, and an empty list stays unselected.
void frmSlideProperties::CheckUseTexture_Click()
{
    if (CheckUseTexture->isChecked() && File1->listCount() > 0 && File1->listIndex() < 0)
        File1->setListIndex(0);
}

void frmSlideProperties::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

int frmSlideProperties::slideListCount() const
{
    // While the dialog is open the editor's list and SlideCount agree: the caller copied the
    // one into the other.
    return ModuleSlides::SlideCount;
}
