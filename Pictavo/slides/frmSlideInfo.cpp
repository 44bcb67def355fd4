/*
 * Shows a slide show file's properties, description and totals on three tabs, and writes back its
 * attributes and comment. The constructor builds the tabs and loads the comment of the show in
 * ModuleSlides::Options; showDetails then replaces the contents with those of a given file and
 * locks the description. The labels double as data: the location label and the title of the
 * comment frame together form the path that CmdOK_Click writes to. Nothing reaches the file or the
 * options before OK, and Cancel just unloads.
 */
#include "frmSlideInfo.h"

#include "Controls.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleShow.h"
#include "ModuleHelp.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "TabControl.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int programIcon = 101;
// The columns are in twips: captions run from 240 to 2340, which leaves a gap of 60 before the
// values, and these run from 2400 to 6135.
constexpr int captionLeft = 240;
constexpr int captionWidth = 2100;
constexpr int valueLeft = 2400;
constexpr int valueWidth = 3735;
constexpr int rowHeight = 255;

// A fixed caption beside a value.
void addCaption(QWidget &page, const QString &text, int top)
{
    forms::label(page, nullptr, text, {captionLeft, top, captionWidth, rowHeight});
}

// Values left empty here are filled in after construction, through the label pointer this returns.
forms::Label *addValue(QWidget &page, const char *name, int top, const QString &text = QString())
{
    return forms::label(page, name, text, {valueLeft, top, valueWidth, rowHeight});
}

forms::Label *addRow(QWidget &page, const char *name, const QString &caption, int top)
{
    addCaption(page, caption, top);
    return addValue(page, name, top);
}

QCheckBox *addCheck(QWidget &page, const char *name, const QString &caption, int left, int top)
{
    return forms::checkBox(page, name, caption, {left, top, 1215, rowHeight});
}

// The rectangle is in twips, although QRect usually holds pixels. Its bottom edge is at 5280 + 375
// = 5655, 120 above the bottom of the 5775 high dialog.
QRect buttonAt(int left)
{
    return {left, 5280, 1215, 375};
}

const QString Title = QStringLiteral("Pictavo");
const QString FullPathTip = QStringLiteral("Click here if full path is not visible...");
constexpr int helpPicture = 109;
constexpr int clickPointer = 101;

void showWhole(const QString &heading, const QString &text)
{
    forms::MsgBox(QStringLiteral("Slide Show Information - [") + heading + u']' +
                      MainModule::CrLf2 + text,
                  forms::vbOKOnly | forms::vbInformation, Title);
}

// The show file keeps its comment as one quoted field, so neither a quote nor a comma may
// reach it, not even by pasting.
const QString refusedInComment = QStringLiteral("\",");

} // namespace

// Serves as a marker as well as a text: the click handlers compare lblLocation with it to tell
// that there is no path to show. Whoever fills that label for an unsaved show must use this very
// string.
const QString frmSlideInfo::UnsavedLocation =
    QStringLiteral("(Slide show has not been saved yet.)");

frmSlideInfo::frmSlideInfo()
{
    setObjectName(QStringLiteral("frmSlideInfo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Slide Show Information"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(6615), forms::pixelsFromTwips(5775));

    SSTab1 = new forms::TabControl(this, 3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(0, QStringLiteral("&Properties"));
    SSTab1->setTabCaption(1, QStringLiteral("&Description"));
    SSTab1->setTabCaption(2, QStringLiteral("De&tails"));
    forms::moveInTwips(*SSTab1, 120, 120, 6375, 5040);

    QWidget &properties = *SSTab1->page(0);
    lblFilename = addValue(properties, "lblFilename", 540);
    // The file name has no caption, so its label is moved to the caption column and widened to
    // span both: 2400 + 3735 - 240 = 5895 twips, ending where the other values end.
    lblFilename->move(forms::pixelsFromTwips(captionLeft), lblFilename->y());
    lblFilename->resize(forms::pixelsFromTwips(valueLeft + valueWidth - captionLeft),
                        lblFilename->height());
    QFont bold = lblFilename->font();
    bold.setBold(true);
    lblFilename->setFont(bold);
    addCaption(properties, QStringLiteral("Type:"), 960);
    addValue(properties, "lblType", 960, QStringLiteral("Pictavo Slide Show"));
    addCaption(properties, QStringLiteral("Format:"), 1260);
    addValue(properties, "lblFormat", 1260, QStringLiteral("(.PXS)"));
    lblLocation = addRow(properties, "lblLocation", QStringLiteral("Location:"), 1680);
    lblSize = addRow(properties, "lblSize", QStringLiteral("Size:"), 1980);
    lblMSDOS = addRow(properties, "lblMSDOS", QStringLiteral("MS-DOS name:"), 2280);
    lblCreated = addRow(properties, "lblCreated", QStringLiteral("Created:"), 2700);
    lblModified = addRow(properties, "lblModified", QStringLiteral("Modified:"), 3000);
    lblAccessed = addRow(properties, "lblAccessed", QStringLiteral("Accessed:"), 3300);
    addCaption(properties, QStringLiteral("Attributes:"), 3720);
    CheckReadOnly = addCheck(properties, "CheckReadOnly", QStringLiteral("&Read-only"), 2400, 3720);
    CheckHidden = addCheck(properties, "CheckHidden", QStringLiteral("&Hidden"), 3660, 3720);
    CheckArchive = addCheck(properties, "CheckArchive", QStringLiteral("&Archive"), 4920, 3720);

    QWidget &description = *SSTab1->page(1);
    FrameComments = new QGroupBox(&description);
    FrameComments->setObjectName(QStringLiteral("FrameComments"));
    forms::moveInTwips(*FrameComments, 240, 540, 5895, 1215);
    txtComments = new QLineEdit(FrameComments);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    txtComments->setMaxLength(ModuleSlides::CommentLimit);
    forms::moveInTwips(*txtComments, 120, 360, 5655, 315);
    // Keeps the refused characters out while the user edits; CmdOK_Click strips them once more,
    // which also covers text that was put into the box by code.
    forms::refuseTyped(*txtComments, refusedInComment);
    CmdClear = forms::button(description, "CmdClear", QStringLiteral("C&lear Description"),
                             {240, 1920, 1935, 375});
    connect(CmdClear, &QPushButton::clicked, this, &frmSlideInfo::CmdClear_Click);
    lblDescMsg = forms::label(description, "lblDescMsg", QStringLiteral("(Right-click for menu)"),
                              {2295, 1980, 3840, rowHeight});

    QWidget &totals = *SSTab1->page(2);
    lblNumSlides = addRow(totals, "lblNumSlides", QStringLiteral("Number of slides:"), 600);
    lblTotalSlide = addRow(totals, "lblTotalSlide", QStringLiteral("Total slide size:"), 900);
    lblSoundFile = addRow(totals, "lblSoundFile", QStringLiteral("Sound file(s):"), 1320);
    lblSoundSize = addRow(totals, "lblSoundSize", QStringLiteral("Total sound size:"), 1620);
    lblTextureFiles = addRow(totals, "lblTextureFiles", QStringLiteral("Texture file(s):"), 2040);
    lblTextureSize = addRow(totals, "lblTextureSize", QStringLiteral("Total texture size:"), 2340);
    lblTotalSize =
        addRow(totals, "lblTotalSize", QStringLiteral("Total size of slide show:"), 2760);
    lblEstTime = addRow(totals, "lblEstTime", QStringLiteral("Total estimated time:"), 3060);

    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("OK"), buttonAt(3960));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("Cancel"), buttonAt(5280));
    connect(CmdOK, &QPushButton::clicked, this, &frmSlideInfo::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmSlideInfo::CmdCancel_Click);

    // The help button, the whole texts of the value labels and the comment's selection.
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 5280, 975, 375},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    forms::setHelpContextId(*this, HelpContextID);
    connect(CmdHelp, &QPushButton::clicked, this, &frmSlideInfo::CmdHelp_Click);
    const QPixmap pointer = rt::LoadResPicture(clickPointer, rt::vbResCursor);
    // These three can hold texts longer than their label, so they get a clickable pointer, with
    // the standard hand standing in when the resource gives no picture.
    for (forms::Label *label : {lblLocation, lblMSDOS, lblSoundFile})
        label->setCursor(pointer.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(pointer));
    lblLocation->setToolTip(FullPathTip);
    lblMSDOS->setToolTip(FullPathTip);
    connect(lblLocation, &forms::Label::Click, this, &frmSlideInfo::lblLocation_Click);
    connect(lblMSDOS, &forms::Label::Click, this, &frmSlideInfo::lblMSDOS_Click);
    connect(lblSoundFile, &forms::Label::Click, this, &frmSlideInfo::lblSoundFile_Click);
    // Lets eventFilter see the box gain focus, so that its text can be selected.
    txtComments->installEventFilter(this);

    // Comes after all controls are made, since it uses the tabs and the comment box.
    Form_Load();
}

void frmSlideInfo::Form_Load()
{
    SSTab1->setTab(0);
    // The kept copy is cut to the same limit as the box. Otherwise a longer stored comment would
    // differ from the box on OK and count as an edit the user never made.
    m_loadedComment = ModuleSlides::Options.ShowComment.left(ModuleSlides::CommentLimit);
    txtComments->setText(m_loadedComment);
    forms::setMousePointer(forms::vbDefault);
}

QString frmSlideInfo::filePath() const
{
    return lblLocation->text() + FrameComments->title();
}

void frmSlideInfo::CmdOK_Click()
{
    // A dialog that names no file (a show never saved) has no attributes to give; a bare
    // name would otherwise hit whatever file of that name lies in the current folder.
    if (!FrameComments->title().isEmpty() && !lblLocation->text().isEmpty()) {
        // The value is built from the three boxes alone and written on OK whether or not they were
        // changed. Read-only and archive give 1 + 32 = 33. With no box ticked it would be 0, so
        // FILE_ATTRIBUTE_NORMAL is passed instead, a value that is valid only when used alone.
        win::DWORD attributes = 0;
        if (CheckReadOnly->isChecked())
            attributes |= win::FILE_ATTRIBUTE_READONLY;
        if (CheckHidden->isChecked())
            attributes |= win::FILE_ATTRIBUTE_HIDDEN;
        if (CheckArchive->isChecked())
            attributes |= win::FILE_ATTRIBUTE_ARCHIVE;
        win::SetFileAttributes(filePath(),
                               attributes != 0 ? attributes : win::FILE_ATTRIBUTE_NORMAL);
    }
    // A read-only box means showDetails put another file's comment there. Without this test that
    // comment would be compared with the loaded show's, stored in its options and mark it as
    // changed.
    if (!txtComments->isReadOnly()) {
        QString comment = txtComments->text().trimmed();
        comment.removeIf([](QChar c) { return refusedInComment.contains(c); });
        // Both sides are trimmed, so added outer blanks are no change. With "Trip" loaded, typing
        // "Trip, day 2 " gives "Trip day 2", which is stored and marks the show modified; typing
        // "Trip," gives "Trip" again and leaves the show unmarked.
        if (comment != m_loadedComment.trimmed()) {
            ModuleSlides::Options.ShowComment = comment;
            ModuleSlides::ShowModified = true;
        }
    }
    forms::unload(*this);
}

void frmSlideInfo::CmdCancel_Click()
{
    forms::unload(*this);
}

// Empties just the box; the stored comment stays until OK, so Cancel still brings the old one
// back. When there is nothing to clear the user is told so, and the focus moves to the box either
// way.
void frmSlideInfo::CmdClear_Click()
{
    if (txtComments->text().isEmpty())
        forms::MsgBox(QStringLiteral("There is no description for this file, nothing to clear..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    txtComments->clear();
    txtComments->setFocus();
}

void frmSlideInfo::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmSlideInfo::lblLocation_Click()
{
    if (lblLocation->text() != UnsavedLocation)
        showWhole(QStringLiteral("Location"), lblLocation->text());
}

void frmSlideInfo::lblMSDOS_Click()
{
    // Tests the location label and not its own, because the unsaved marker is looked for there.
    if (lblLocation->text() != UnsavedLocation)
        showWhole(QStringLiteral("MS-DOS name"), lblMSDOS->text());
}

void frmSlideInfo::lblSoundFile_Click()
{
    showWhole(QStringLiteral("Sound File(s)"), lblSoundFile->text());
}

bool frmSlideInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits for the event loop: when a click gives the focus, the mouse press that
    // follows would place the cursor and drop a selection made at once. The timer is tied to the
    // box, so it does nothing if the box is gone by then. The event itself is passed on, as the
    // box still needs it.
    if (watched == txtComments && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtComments, [box = txtComments] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

// Shows a file that need not be the loaded show. Getting the form has already run Form_Load, so
// the box holds the loaded show's comment until it is overwritten below. The attribute boxes stay
// usable, and OK applies them to the file named here.
void frmSlideInfo::showDetails(const MainModule::ShowDetails &details)
{
    frmSlideInfo &dialog = forms::Form<frmSlideInfo>::get();
    forms::DoEvents();
    dialog.lblFilename->setText(details.filename);
    // This title is the name part of filePath(), so it has to belong to the same file as the
    // location set next.
    dialog.FrameComments->setTitle(details.frameComments);
    dialog.lblLocation->setText(details.location);
    dialog.lblSize->setText(details.size);
    // The short form of a file that is gone is empty, and then the label keeps its text.
    if (!details.msdos.isEmpty())
        dialog.lblMSDOS->setText(details.msdos);
    dialog.lblAccessed->setText(details.accessed);
    dialog.lblCreated->setText(details.created);
    dialog.lblModified->setText(details.modified);
    dialog.CheckArchive->setChecked(details.archive);
    dialog.CheckReadOnly->setChecked(details.readOnly);
    dialog.CheckHidden->setChecked(details.hidden);
    forms::DoEvents();
    // The totals belong to the loaded show, not to this file.
    dialog.SSTab1->setTabEnabled(2, false);
    dialog.txtComments->setText(details.comment.left(ModuleSlides::CommentLimit));
    // Also the flag by which CmdOK_Click knows to leave the loaded show's comment alone. Clear is
    // disabled with it, since clear() would empty a read-only box too.
    dialog.txtComments->setReadOnly(true);
    dialog.CmdClear->setEnabled(false);
    dialog.txtComments->setToolTip(QStringLiteral("Open slide show to edit comments."));
    dialog.lblDescMsg->setText(QStringLiteral("(Open file to edit...)"));
    forms::showModal(dialog, forms::AfterModal::Unload);
}
