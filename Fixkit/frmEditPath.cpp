/*
 * Lets the user rewrite folders in a working copy of the loaded show's paths. Form_Load fills
 * m_paths and derives the three lists from it. Focus changes then record in ActiveList which area
 * was used last, and CmdModify_Click reads that to decide which text to offer for editing. A new
 * folder goes through ReplaceFolder, which changes m_paths and the matching list entries, while a
 * new main sound file stays in its text box. CmdOK_Click is the one place where either is written
 * back to the show.
 */
#include "frmEditPath.h"

#include "UtilityModule.h"
#include "frmMain.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "ModuleHelp.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include "RuntimeText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using UtilityModule::Title;

constexpr int programIcon = 101;
// In twips: the controls' left edge at 240, their width of 7455 and a right margin of 240 add up
// to 7935, which is 529 pixels at 96 dpi.
constexpr int innerWidth = 7935;
// The design's 5655 twips and a line below the buttons that tells how many paths changed.
constexpr int innerHeight = 5955;

// A heading whose access key moves the focus to the control under it.
forms::Label *heading(QWidget &parent, const char *name, const char *caption, int top)
{
    forms::Label *label =
        forms::label(parent, name, QString::fromUtf8(caption), {240, top, 7455, 300});
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A label does not paint its own background by default, so without this the Window colour set
    // below would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    // The colours come from the inactive group, but setColor without a group stores them for all
    // groups, so the heading looks the same whether or not the window is active.
    palette.setColor(QPalette::Window, palette.color(QPalette::Inactive, QPalette::Highlight));
    palette.setColor(QPalette::WindowText,
                     palette.color(QPalette::Inactive, QPalette::HighlightedText));
    label->setPalette(palette);
    return label;
}

void information(const QString &text, int icon = forms::vbInformation)
{
    forms::MsgBox(text, icon, Title);
}

} // namespace

frmEditPath::frmEditPath()
{
    // CustomizeWindowHint switches off the default title bar buttons, so the ones wanted have to
    // be named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Edit File Path(s)"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    const QString tip = QStringLiteral("Double-click path to edit.");
    // The four areas repeat every 1290 twips (240, 1530, 2820, 4110), and each control starts 330
    // below the top of its heading.
    forms::Label *slideHeading = heading(*this, "Label23", "Slide &Paths:", 240);
    ListSlide = forms::listBox(*this, "ListSlide", {240, 570, 7455, 840});
    forms::Label *textureHeading = heading(*this, "Label1", "&Background Texture Paths:", 1530);
    ListTexture = forms::listBox(*this, "ListTexture", {240, 1860, 7455, 840});
    forms::Label *soundHeading = heading(*this, "Label2", "&Sound File Paths:", 2820);
    ListSound = forms::listBox(*this, "ListSound", {240, 3150, 7455, 840});
    forms::Label *fileHeading = heading(*this, "Label3", "Sound &File:", 4110);
    for (forms::ListBox *list : {ListSlide, ListTexture, ListSound})
        list->setToolTip(tip);
    TextSound = new QLineEdit(this);
    TextSound->setObjectName(QStringLiteral("TextSound"));
    forms::moveInTwips(*TextSound, 240, 4440, 7455, 285);
    // The limit holds for text set in code as well: setText cuts whatever goes beyond 260
    // characters.
    TextSound->setMaxLength(260);
    TextSound->setToolTip(QStringLiteral("Edit path and or sound file here."));
    // The ampersand in a heading only works as an access key through its buddy: Alt+P goes to
    // ListSlide, Alt+F to TextSound. The controls must exist by now.
    slideHeading->setBuddy(ListSlide);
    textureHeading->setBuddy(ListTexture);
    soundHeading->setBuddy(ListSound);
    fileHeading->setBuddy(TextSound);

    CmdHelp = forms::button(*this, "CmdHelp", QStringLiteral("Help"), {240, 4920, 1575, 495},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdHelp->setIcon(forms::themeIcon("help-browser", "pictavo-help", u"Help"));
    CmdModify = forms::button(*this, "CmdModify", QStringLiteral("&Modify Selected Path"),
                              {1920, 4920, 2415, 495}, QStringLiteral("Modify the selected path."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {4440, 4920, 1575, 495}, QStringLiteral("Don't save changes."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {6120, 4920, 1575, 495},
                          QStringLiteral("Save changes and continue."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    lblChanged = forms::label(*this, "lblChanged", QString(), {240, 5520, 7455, 255});

    // Each call places its second control right after its first, so the calls have to follow the
    // chain from Cancel round to Modify.
    setTabOrder(CmdCancel, CmdOK);
    setTabOrder(CmdOK, ListSlide);
    setTabOrder(ListSlide, ListTexture);
    setTabOrder(ListTexture, ListSound);
    setTabOrder(ListSound, TextSound);
    setTabOrder(TextSound, CmdHelp);
    setTabOrder(CmdHelp, CmdModify);

    connect(CmdModify, &QPushButton::clicked, this, &frmEditPath::CmdModify_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmEditPath::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmEditPath::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmEditPath::CmdHelp_Click);
    for (forms::ListBox *list : {ListSlide, ListTexture, ListSound})
        connect(list, &forms::ListBox::DblClick, this, &frmEditPath::CmdModify_Click);
    // The signal covers the whole application, other windows included; focusMoved ignores controls
    // that are not one of the four areas. Passing this as the context ends the connection together
    // with the window.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusMoved(now); });

    Form_Load();
    // Cancel is not an area, so ActiveList stays NoArea and Modify asks for a choice until the
    // user enters a list or the sound box.
    CmdCancel->setFocus();
}

frmEditPath::~frmEditPath() = default;

void frmEditPath::Form_Load()
{
    const QString &soundFile = ModuleSlides::Options.SoundFile;
    // A show without a main sound file gets a disabled box. It cannot take the focus, so
    // SoundFileArea is never chosen, and CmdOK_Click leaves the option alone.
    if (!soundFile.isEmpty())
        TextSound->setText(soundFile);
    else
        TextSound->setEnabled(false);
    m_paths = UtilityShow::copyPathsFromShow();
    ListSlide->setItems(UtilityShow::slideFolders(m_paths));
    ListTexture->setItems(UtilityShow::textureFolders(m_paths));
    ListSound->setItems(UtilityShow::soundFolders(m_paths));
    ActiveList = NoArea;
    forms::setMousePointer(forms::vbDefault);
}

void frmEditPath::focusMoved(QWidget *now)
{
    // Qt reports null when the application loses the focus. Returning here keeps the last area,
    // just as moving to the Modify button does.
    if (!now)
        return;
    // The focus may sit in a child widget of a list, so descendants count as the list itself.
    const auto within = [now](QWidget *control) {
        return now == control || control->isAncestorOf(now);
    };
    if (within(ListSlide))
        ActiveList = SlideArea;
    else if (within(ListTexture))
        ActiveList = TextureArea;
    else if (within(ListSound))
        ActiveList = SoundArea;
    else if (now == TextSound) {
        TextSound->selectAll();
        ActiveList = SoundFileArea;
    }
}

// Null stands for both NoArea and SoundFileArea; the caller has to look at ActiveList to tell them
// apart.
forms::ListBox *frmEditPath::activeListBox() const
{
    switch (ActiveList) {
    case SlideArea:
        return ListSlide;
    case TextureArea:
        return ListTexture;
    case SoundArea:
        return ListSound;
    default:
        return nullptr;
    }
}

void frmEditPath::CmdModify_Click()
{
    if (forms::isBusy())
        return;
    const QString selectFirst =
        QStringLiteral("Select the path you would like to edit and then try again...");
    QString oldText;
    forms::ListBox *list = activeListBox();
    if (list) {
        // The index is also negative after ReplaceFolder has changed the selected entry, so a
        // further change needs a fresh choice.
        if (list->listCount() == 0 || list->listIndex() < 0) {
            information(selectFirst);
            return;
        }
        oldText = list->list(list->listIndex());
    } else if (ActiveList == SoundFileArea) {
        oldText = TextSound->text();
    } else {
        information(selectFirst);
        return;
    }

    QString answer = forms::InputBox(QStringLiteral("Enter a new path or modify the existing one:"),
                                     QStringLiteral("Modify Selected Path"), oldText,
                                     ModuleHelp::HelpFile, HelpContextID);
    // An empty answer counts as no change, so a path cannot be blanked from here. The comparison
    // is case-sensitive: a new spelling in other letter case goes on.
    if (answer.isEmpty() || answer == oldText)
        return;
    // One colon anywhere is enough: "C:\Slides" passes, "Slides\New" and "\\server\share" are
    // turned down.
    if (!answer.contains(u':')) {
        information(QStringLiteral("Unable to modify file path, you must specify the drive "
                                   "and/or folder..."));
        return;
    }
    if (!UtilityModule::IsValidPath(answer)) {
        information(QStringLiteral("The path that was specified contains one or more of the "
                                   "following invalid characters:") +
                        rt::vbCrLf2 + QStringLiteral(".. <  > \" = ; * , ? +") + rt::vbCrLf2 +
                        QStringLiteral("Enter a new path and then try again..."),
                    forms::vbExclamation);
        return;
    }
    // The main sound file box holds a whole file name: its answer replaces the text as it
    // stands, and no other path.
    if (!list) {
        TextSound->setText(answer);
        lblChanged->setText(QStringLiteral("The sound file was changed."));
        return;
    }
    // The new text takes the place of a folder at the start of longer paths, so it needs its
    // closing backslash: "D:\Pics" becomes "D:\Pics\". Without it the folder name would run into
    // the file name.
    if (!answer.endsWith(u'\\'))
        answer += u'\\';
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ReplaceFolder(oldText, answer);
    forms::setMousePointer(forms::vbDefault);
}

void frmEditPath::ReplaceFolder(const QString &oldFolder, const QString &newFolder)
{
    const int changed = UtilityShow::replaceFolder(m_paths, oldFolder, newFolder);
    // The same folder can stand in more than one list, so each is searched, not just the one it
    // was chosen in.
    for (forms::ListBox *list : {ListSlide, ListTexture, ListSound}) {
        QStringList entries;
        for (int i = 0; i < list->listCount(); ++i)
            entries << list->list(i);
        const int found = list->find(oldFolder);
        if (found < 0)
            continue;
        // Read before setItems replaces the entries, so that the selection can be put back
        // afterwards.
        int selected = list->listIndex();
        // A folder changed into one the list already shows is shown once: its paths now lie
        // in that folder, and a second entry of it would change nothing more.
        bool listed = false;
        for (int i = 0; i < entries.size() && !listed; ++i)
            listed = i != found && entries[i].compare(newFolder, Qt::CaseInsensitive) == 0;
        // Changing "A:\" into "C:\" in a list of "A:\", "B:\", "C:\" removes entry 0, as "C:\" is
        // there already. The search skips the entry being changed, so altering only its letter
        // case replaces it.
        if (listed)
            entries.removeAt(found);
        else
            entries[found] = newFolder;
        // The changed entry loses its selection. Another one keeps it, moved up by one if an entry
        // before it was removed: in a list of three, index 2 becomes 1 when entry 0 goes.
        if (selected == found)
            selected = -1;
        else if (listed && selected > found)
            --selected;
        list->setItems(entries);
        list->setListIndex(selected);
    }
    lblChanged->setText(changed == 1
                            ? QStringLiteral("1 path was changed.")
                            : QString::number(changed) + QStringLiteral(" paths were changed."));
}

void frmEditPath::CmdOK_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The label follows the OK button, not a comparison of the paths. Without an open main window
    // the step is skipped.
    if (frmMain *main = forms::Form<frmMain>::find())
        main->lblFilePaths->setText(QStringLiteral("Yes"));
    if (TextSound->isEnabled())
        ModuleSlides::Options.SoundFile = TextSound->text().trimmed();
    // Has to come before unload, since m_paths belongs to the window being closed.
    UtilityShow::copyPathsToShow(m_paths);
    forms::unload(*this);
}

void frmEditPath::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmEditPath::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmEditPath::reject()
{
    CmdCancel_Click();
}

void frmEditPath::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
}

// The event is not passed on to QDialog::closeEvent, which calls reject() on a visible dialog;
// here that would start unloading a second time.
void frmEditPath::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
