/*
 * Shows one file's properties and description on two tabs and writes back what the user changed.
 * The constructor builds the controls with "?" in the data labels; the code that opens the dialog
 * must fill them before it is shown, because the first showing reads the path back from them,
 * loads the description and records the starting attributes. OK and the advanced button compare
 * against that starting state to decide whether to save attributes or description. The location
 * label and the title of the description frame together are the file's path, so changing either
 * redirects the saves.
 */
#include "frmImageInfo.h"

#include "Controls.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIODescriptions.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "frmAdvDescription.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace MainModule;

namespace {

constexpr int HelpTopic = 280;
const QString Title = QStringLiteral("Pictavo");

// The template lets the same setup serve plain labels and forms::Label, whose Click signal the
// location and MS-DOS name labels need. "?" stays visible until the label is filled.
template <class L = QLabel> L *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new L(parent);
    label->setObjectName(QString::fromLatin1(name));
    // File names are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setText(QStringLiteral("?"));
    return label;
}

QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt makes a push button auto-default, so it would take Enter while it has the
    // focus; switching this off leaves Enter to the default button, CmdOK.
    button->setAutoDefault(false);
    button->setToolTip(tip);
    return button;
}

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// The description file keeps one line per text, and the box takes no quote or comma where it is
// typed; what a paste brings is made to fit the same rule before it is stored.
QString storable(QString text)
{
    // The pair goes first, so a Windows line end becomes one blank rather than two. The cut to the
    // limit comes last, so removed quotes and commas do not count: Sunset, "Maui" is stored as
    // Sunset Maui.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    text.remove(u'"');
    text.remove(u',');
    return text.left(ModuleSlides::DescriptionLimit);
}

// Strips blanks only, where QString::trimmed would also take tabs and other white space. For "
// sea " start stops at 2 and end at 5, giving "sea"; for blanks alone the two meet and the result
// is empty.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace

// Only builds and connects; no file is read here, since the path is not known until the labels
// have been filled.
frmImageInfo::frmImageInfo(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Image Information"));
    forms::setHelpContextId(*this, HelpTopic);
    // Icon 101 stands in when 103 cannot be loaded; the picture below falls back to it in the same
    // way.
    setWindowIcon(ResPictures::windowIcon(103).isNull() ? ResPictures::windowIcon(101)
                                                        : ResPictures::windowIcon(103));

    SSTab1 = new forms::TabControl(this, 2);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(0, QStringLiteral("&Properties"));
    SSTab1->setTabCaption(1, QStringLiteral("&Description"));
    QWidget &properties = *SSTab1->page(0);
    QWidget &descriptionPage = *SSTab1->page(1);

    lblFilename = makeLabel(&properties, "lblFilename");
    QFont bold = lblFilename->font();
    bold.setBold(true);
    lblFilename->setFont(bold);
    lblLocation = makeLabel<forms::Label>(&properties, "lblLocation");
    lblLocation->setCursor(Qt::PointingHandCursor);
    lblLocation->setToolTip(QStringLiteral("Click here if full path is not visible."));
    lblSize = makeLabel(&properties, "lblSize");
    lblFormat = makeLabel(&properties, "lblFormat");
    lblType = makeLabel(&properties, "lblType");
    lblMSDOS = makeLabel<forms::Label>(&properties, "lblMSDOS");
    lblMSDOS->setCursor(Qt::PointingHandCursor);
    lblMSDOS->setToolTip(QStringLiteral("Click here if full path is not visible."));
    lblCreated = makeLabel(&properties, "lblCreated");
    lblModified = makeLabel(&properties, "lblModified");
    lblAccessed = makeLabel(&properties, "lblAccessed");

    Image1 = new QLabel(&properties);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->setToolTip(QStringLiteral("Pictavo Image"));
    const QPixmap page = rt::LoadResPicture(122, rt::vbResIcon);
    Image1->setPixmap(page.isNull() ? rt::LoadResPicture(101, rt::vbResIcon) : page);
    Image2 = new QLabel(&properties);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32));
    // Hidden at first and in no layout, so whoever shows this picture instead of Image1 also has
    // to place it.
    Image2->hide();

    CheckArchive = makeCheck(&properties, "CheckArchive", QStringLiteral("&Archive"));
    CheckReadOnly = makeCheck(&properties, "CheckReadOnly", QStringLiteral("&Read-only"));
    CheckHidden = makeCheck(&properties, "CheckHidden", QStringLiteral("&Hidden"));

    auto *heading = new QGridLayout;
    heading->addWidget(Image1, 0, 0, 2, 1);
    heading->addWidget(lblFilename, 0, 1);
    heading->addWidget(lblFormat, 1, 1);
    heading->setColumnStretch(1, 1);
    auto *data = new QFormLayout;
    data->addRow(QStringLiteral("Type:"), lblType);
    data->addRow(QStringLiteral("Location:"), lblLocation);
    data->addRow(QStringLiteral("Size:"), lblSize);
    data->addRow(QStringLiteral("MS-DOS name:"), lblMSDOS);
    data->addRow(QStringLiteral("Created:"), lblCreated);
    data->addRow(QStringLiteral("Modified:"), lblModified);
    data->addRow(QStringLiteral("Accessed:"), lblAccessed);
    auto *attributes = new QHBoxLayout;
    attributes->addWidget(new QLabel(QStringLiteral("Attributes:"), &properties));
    attributes->addWidget(CheckReadOnly);
    attributes->addWidget(CheckHidden);
    attributes->addWidget(CheckArchive);
    attributes->addStretch();
    auto *propertiesLayout = new QVBoxLayout(&properties);
    // The top margin adds the tab bar's height, so the contents start below the bar: with a bar 24
    // pixels high they begin at 32. The description page does the same.
    propertiesLayout->setContentsMargins(8, SSTab1->tabBar()->sizeHint().height() + 8, 8, 8);
    propertiesLayout->addLayout(heading);
    propertiesLayout->addLayout(data);
    propertiesLayout->addLayout(attributes);
    propertiesLayout->addStretch();

    // "Description" is only a starting title: the frame's title later holds the file name, which
    // filePath and the saves read.
    FrameComments = new QGroupBox(QStringLiteral("Description"), &descriptionPage);
    FrameComments->setObjectName(QStringLiteral("FrameComments"));
    txtComments = new QPlainTextEdit(FrameComments);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    // The description file cannot hold these characters; they are refused where typed.
    forms::refuseTyped(*txtComments, QStringLiteral("\","));
    auto *commentsLayout = new QVBoxLayout(FrameComments);
    auto *fileDescription = new QHBoxLayout;
    auto *descriptionLabel = new QLabel(QStringLiteral("&File Description:"), FrameComments);
    descriptionLabel->setBuddy(txtComments);
    fileDescription->addWidget(descriptionLabel);
    fileDescription->addStretch();
    fileDescription->addWidget(new QLabel(QStringLiteral("(Right-click for menu)"), FrameComments));
    commentsLayout->addLayout(fileDescription);
    commentsLayout->addWidget(txtComments);
    CmdClear = makeButton(&descriptionPage, "CmdClear", QStringLiteral("Clea&r Description"),
                          QStringLiteral("Clear the description text."));
    CmdAdvanced = makeButton(&descriptionPage, "CmdAdvanced", QStringLiteral("Ad&vanced Options"),
                             QStringLiteral("Click this button to edit the advanced description "
                                            "options."));
    auto *descriptionLayout = new QVBoxLayout(&descriptionPage);
    descriptionLayout->setContentsMargins(8, SSTab1->tabBar()->sizeHint().height() + 8, 8, 8);
    descriptionLayout->addWidget(FrameComments);
    descriptionLayout->addWidget(CmdClear, 0, Qt::AlignLeft);
    descriptionLayout->addWidget(new QLabel(
        QStringLiteral("Click the button below for more description options."), &descriptionPage));
    descriptionLayout->addWidget(CmdAdvanced, 0, Qt::AlignLeft);

    CmdOK = makeButton(this, "CmdOK", QStringLiteral("&OK"), QStringLiteral("Save changes."));
    CmdOK->setDefault(true);
    CmdCancel = makeButton(this, "CmdCancel", QStringLiteral("&Cancel"),
                           QStringLiteral("Don't save changes."));
    CmdHelp = makeButton(this, "CmdHelp", QString(),
                         QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, 109, "help-contents", QStringLiteral("&Help"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CmdHelp);
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    SSTab1->setMinimumSize(420, 330);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    connect(CmdOK, &QPushButton::clicked, this, &frmImageInfo::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmImageInfo::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmImageInfo::CmdHelp_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmImageInfo::CmdClear_Click);
    connect(CmdAdvanced, &QPushButton::clicked, this, &frmImageInfo::CmdAdvanced_Click);
    connect(lblLocation, &forms::Label::Click, this, &frmImageInfo::lblLocation_Click);
    connect(lblMSDOS, &forms::Label::Click, this, &frmImageInfo::lblMSDOS_Click);
    // The clicked signal comes from the user's action and not from setChecked, so filling the
    // boxes from code does not count as a change.
    for (QCheckBox *box : {CheckReadOnly, CheckHidden, CheckArchive})
        connect(box, &QCheckBox::clicked, this, [this] { AttributesChanged = true; });
    connect(txtComments, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtComments->toPlainText();
        const QString mended = storable(text);
        // Setting the text raises textChanged again; the second pass finds nothing left to mend
        // and ends there. The comparison is what stops the recursion.
        if (mended != text)
            txtComments->setPlainText(mended);
    });

    SSTab1->setTab(0);
    forms::setMousePointer(forms::vbDefault);
}

// Plain joining without a separator: "C:\Pics\" and "sea.bmp" give "C:\Pics\sea.bmp". The location
// label must therefore end in its separator.
QString frmImageInfo::filePath() const
{
    return lblLocation->text() + FrameComments->title();
}

// The loading waits for the showing, when the labels and check boxes have been filled.
void frmImageInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmImageInfo::Form_Activate()
{
    // Showing the dialog again must not reload: that would overwrite typed text and take the
    // user's ticks for the starting state.
    if (InfoActivated)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    InfoActivated = true;
    const QString path = filePath();
    // An unsaved picture lives under this name in the temporary or program folder. It gets a note
    // instead of a description, and the comparison is exact, case included.
    if (path == ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP") ||
        path == AppPath + QStringLiteral("Untitled.BMP")) {
        LoadedDescription = CrLf + QStringLiteral("\tNOTE:") + CrLf2 +
                            QStringLiteral("    This image has not been saved yet.") + CrLf +
                            QStringLiteral("    Unable to edit description...");
        // The disabled box is also the mark that CmdOK_Click and CmdAdvanced_Click test, so the
        // note is never taken for an edited description.
        txtComments->setEnabled(false);
        CmdClear->setEnabled(false);
        // The note is shown as it is: it is never stored.
        const QSignalBlocker quiet(txtComments);
        // With signals on, the textChanged handler would turn the note's line breaks into blanks
        // and remove its commas.
        txtComments->setPlainText(LoadedDescription);
    } else {
        LoadedDescription = GetFileDescription(path);
        // Signals stay on here, so a loaded text is mended to the storable form like a typed one.
        txtComments->setPlainText(LoadedDescription);
    }
    // The starting ticks are what SaveFileAttributes compares with; they must be taken before the
    // user can click.
    m_readOnlyAtStart = CheckReadOnly->isChecked();
    m_hiddenAtStart = CheckHidden->isChecked();
    m_archiveAtStart = CheckArchive->isChecked();
    // Archive and system live where the file system keeps them; elsewhere they cannot be set,
    // and a name with a leading dot is hidden by its name alone.
    const bool flagsOnDisk = platform::files::keepsFlagsOnDisk(path);
    CheckArchive->setEnabled(flagsOnDisk);
    CheckHidden->setEnabled(flagsOnDisk && !FrameComments->title().startsWith(u'.'));
    // Cleared once the starting state is recorded, so that only later clicks lead to a save.
    AttributesChanged = false;
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Reads the file's present attributes and changes only the flags whose boxes differ from their
// starting state. A file whose attributes cannot be read is left alone.
void frmImageInfo::SaveFileAttributes()
{
    const QString path = filePath();
    win::DWORD attributes = win::GetFileAttributes(path);
    if (attributes == win::INVALID_FILE_ATTRIBUTES)
        return;
    // Only what the user changed: a flag the dialog does not show (system) or did not offer
    // stays as the file has it.
    const auto apply = [&attributes](bool now, bool atStart, win::DWORD flag) {
        // A box ticked and unticked again ends up equal to its start, so its flag keeps the value
        // just read from the file.
        if (now == atStart)
            return;
        // With read-only (1) and archive (32) set the value is 33; unticking read-only gives 33 &
        // ~1 = 32, and ticking hidden (2) then gives 34.
        attributes = now ? (attributes | flag) : (attributes & ~flag);
    };
    apply(CheckReadOnly->isChecked(), m_readOnlyAtStart, win::FILE_ATTRIBUTE_READONLY);
    apply(CheckHidden->isChecked(), m_hiddenAtStart, win::FILE_ATTRIBUTE_HIDDEN);
    apply(CheckArchive->isChecked(), m_archiveAtStart, win::FILE_ATTRIBUTE_ARCHIVE);
    // Drops the bits that describe the file but are not set this way, such as compressed or
    // directory; system is kept so that saving does not lose it.
    attributes &= win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN |
                  win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_ARCHIVE;
    // Windows expects the normal flag when no other is set; zero would not ask for the attributes
    // to be cleared.
    win::SetFileAttributes(path, attributes ? attributes : win::FILE_ATTRIBUTE_NORMAL);
}

// Stores the box's text as the file's description, or removes the description when nothing but
// blanks is left. The box is set to the stored form as well.
void frmImageInfo::SaveDescFile()
{
    const QString text = trimBlanks(storable(txtComments->toPlainText()));
    txtComments->setPlainText(text);
    const QString folder = lblLocation->text();
    // The folder's descriptions are loaded before one is changed, so that the save that follows
    // writes this file's entry along with those of its neighbours.
    const int count = ModuleIO::LoadDescriptionFile(folder);
    if (text.isEmpty()) {
        // With no description loaded there is nothing to remove, so the folder's file is not
        // written.
        if (count >= 1) {
            RemoveFileDescription(FrameComments->title());
            ModuleIO::SaveDescriptionFile(folder);
        }
    } else if (count >= 0) {
        // Zero is accepted here, so a folder can get its first description; a negative count
        // stores nothing.
        SetFileDescription(FrameComments->title(), text);
        ModuleIO::SaveDescriptionFile(folder);
    }
}

// Attributes and description are saved independently, each only when changed. The dialog closes
// whatever the outcome of the saves.
void frmImageInfo::CmdOK_Click()
{
    if (AttributesChanged)
        SaveFileAttributes();
    if (txtComments->isEnabled() && txtComments->toPlainText() != LoadedDescription)
        SaveDescFile();
    accept();
}

// Nothing is written before OK or a Yes in CmdAdvanced_Click, so closing is enough to drop the
// edits.
void frmImageInfo::CmdCancel_Click()
{
    reject();
}

void frmImageInfo::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpTopic);
}

void frmImageInfo::CmdClear_Click()
{
    // The notice does not end the method: clearing an empty box changes nothing, and the focus
    // still goes back to it. The stored description stays until the text is saved.
    if (txtComments->toPlainText().isEmpty())
        inform(QStringLiteral("There is no description for this file, nothing to clear..."));
    txtComments->clear();
    txtComments->setFocus();
}

// Settles unsaved changes first, because this dialog ends here and its edits go with it. Cancel at
// either question returns to the dialog with the pointer restored; No goes on without saving.
void frmImageInfo::CmdAdvanced_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The answer is kept in the shared DialogResult and also returned, so each caller tests its
    // own copy, which a later box cannot change.
    const auto askSave = [](const QString &first, const QString &second) {
        DialogResult =
            forms::MsgBox(first + CrLf2 + second, forms::vbYesNoCancel | forms::vbQuestion, Title);
        return DialogResult;
    };
    if (txtComments->isEnabled() && txtComments->toPlainText() != LoadedDescription) {
        const int answer = askSave(QStringLiteral("The current description has been modified."),
                                   QStringLiteral("Do you want to save the changes?"));
        if (answer == forms::vbCancel) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        if (answer == forms::vbYes)
            SaveDescFile();
    }
    if (AttributesChanged) {
        const int answer =
            askSave(QStringLiteral("The current file attributes have been modified."),
                    QStringLiteral("Do you want to keep the selected properties?"));
        if (answer == forms::vbCancel) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        if (answer == forms::vbYes)
            SaveFileAttributes();
    }
    // Hidden rather than closed, since the method still reads its labels; done() at the end closes
    // it after the advanced dialog is finished.
    hide();
    forms::DoEvents();
    const QString folder = lblLocation->text();
    // The first character is the drive: "C" for "C:\Pics\". The folder is made current only when
    // the drive could be changed; a failure does not keep the advanced dialog from opening.
    if (!rt::ChDrive(folder.left(1)).failed())
        rt::ChDir(folder);
    forms::Form<frmAdvDescription>::showModal(forms::AfterModal::Unload);
    // Ends as accepted, even if the user answered No to the saves, so the result does not tell
    // whether anything was written.
    done(QDialog::Accepted);
}

// A message box shows the whole text, which the label may not have room for. The window's caption
// leads the message, so it names the kind of file when the caption was changed.
void frmImageInfo::lblLocation_Click()
{
    inform(windowTitle() + QStringLiteral(" - [Location]") + CrLf2 + lblLocation->text());
}

void frmImageInfo::lblMSDOS_Click()
{
    inform(windowTitle() + QStringLiteral(" - [MS-DOS name]") + CrLf2 + lblMSDOS->text());
}
