/*
 * Leads the user through making a web page by driving the editor's main window from a small window
 * that stays on top. EditorState::WizardStep holds the position: CmdNext_Click and CmdBack_Click
 * change it, and ShowWizardStep then does the work of that step, setting the text, choosing the
 * editor's tab, running an editor command where one is needed and placing the window. Form_Load
 * turns off the editor's buttons and hooks its page name box; Form_Unload, reached once through
 * closeEvent, undoes both. The static functions act on the one instance that forms::Form keeps.
 */
#include "frmWebWizard.h"

#include "Controls.h"
#include "EditorControls.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "Forms.h"
#include "Help.h"
#include "KeyPreview.h"
#include "MainModule.h"
#include "MainModuleTexture.h"
#include "Modal.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "SystemInfo.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Toolbar.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using EditorState::WizardStep;
using MainModule::CrLf2;

namespace {

const QString Q = QStringLiteral("\"");

// The editor is looked up at each use instead of being kept in a pointer, and every caller has to
// test the result for null.
frmMain *editor()
{
    return forms::Form<frmMain>::find();
}

// The wizard's frame, title bar included, with its top-left corner at a point of the screen: a
// wizard put below a control leaves that control in sight.
void moveTo(QWidget &wizard, const QPoint &point)
{
    forms::placeWindow(wizard, point);
}

// The editor's menu binds F1 to its contents page, and the editor's menu keys come before the
// keys of its text boxes (forms::letMenuShortcutsWin). In the page name box, which is the
// wizard's keyboard while the wizard runs, F1 opens the wizard's page instead. Gone with the
// wizard's unload.
class PageNameHelpKey : public QObject
{
public:
    explicit PageNameHelpKey(QWidget &box) : m_box(&box)
    {
        // Ahead of the editor's menu keys and the kit's help key, which are application-wide
        // filters too.
        forms::installKeyPreview(*this);
    }
    // The filter belongs to the application object, not to the box, so it is taken off there.
    ~PageNameHelpKey() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // An application-wide filter sees the events of every object, so anything not meant for
        // the box is passed on at once. One press of F1 can arrive twice, first as
        // ShortcutOverride and then as KeyPress.
        if (watched != m_box || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // The keypad flag is ignored, but any other modifier counts: Shift+F1 or Ctrl+F1 goes on
        // to whoever else handles it.
        if (key.key() != Qt::Key_F1 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Claimed ahead of the menu's shortcut; the press that follows opens the page.
        event->accept();
        if (type == QEvent::KeyPress)
            forms::showHelp(QString(), frmWebWizard::HelpContextID);
        return true;
    }

private:
    // Turns null by itself if the box is destroyed first; after that no watched object matches and
    // the filter lets everything through.
    QPointer<QWidget> m_box;
};

} // namespace

frmWebWizard::frmWebWizard()
{
    setObjectName(QStringLiteral("frmWebWizard"));
    // There is no close button among these flags, so the user leaves by Cancel or Esc. Staying on
    // top matters because step 1 activates the editor, whose window could otherwise cover the
    // wizard.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Wizard"));
    setFixedSize(forms::pixelsFromTwips(5415), forms::pixelsFromTwips(1575));
    forms::setHelpContextId(*this, HelpContextID);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = forms::label(*this, "Image1", QString(), {120, 120, 480, 480});
    Image1->setPixmap(
        forms::themeIcon("go-up", "pictavo-previous", u"^").pixmap(forms::pixelsFromTwips(480)));
    lblStepMsg = forms::label(*this, "lblStepMsg", QString(), {720, 180, 3400, 255});
    QFont bold = lblStepMsg->font();
    bold.setBold(true);
    lblStepMsg->setFont(bold);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setReadOnly(true);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    forms::moveInTwips(*txtNotes, 120, 660, 4000, 840);
    // Mouse events of a text edit go to its viewport, so a filter on txtNotes itself would miss
    // the clicks.
    txtNotes->viewport()->installEventFilter(this);
    CmdNext = forms::button(*this, "CmdNext", QStringLiteral("&Next  >>"), {4200, 120, 1095, 375});
    CmdNext->setDefault(true);
    CmdBack = forms::button(*this, "CmdBack", QStringLiteral("<<  &Back"), {4200, 585, 1095, 375});
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4200, 1050, 1095, 375});
    connect(CmdNext, &QPushButton::clicked, this, &frmWebWizard::CmdNext_Click);
    connect(CmdBack, &QPushButton::clicked, this, &frmWebWizard::CmdBack_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmWebWizard::CmdCancel_Click);
    // Has to come last: Form_Load runs step 0, which writes to the labels and buttons created
    // above. The window is still hidden then; openWizard shows it.
    Form_Load();
}

frmWebWizard::~frmWebWizard() = default;

// A wizard that is already loaded comes back at the step it had reached, since only Form_Load sets
// WizardStep to 0. At later steps the focus inside the wizard is left where it was.
void frmWebWizard::openWizard()
{
    frmWebWizard &wizard = forms::Form<frmWebWizard>::get();
    wizard.showAgain();
    if (WizardStep == 0)
        wizard.CmdNext->setFocus();
}

void frmWebWizard::unloadIfLoaded()
{
    forms::Form<frmWebWizard>::unload();
}

void frmWebWizard::hideIfLoaded()
{
    if (frmWebWizard *wizard = forms::Form<frmWebWizard>::find())
        wizard->hide();
}

void frmWebWizard::showIfLoaded()
{
    // The step that runs again when the editor is arranged decides where the keyboard goes.
    if (frmWebWizard *wizard = forms::Form<frmWebWizard>::find())
        wizard->showAgain(false);
}

// Runs the whole current step again, its text and tab as well as the window's place. While a step
// is still running, m_inStep turns the call into nothing.
void frmWebWizard::replaceIfLoaded()
{
    if (frmWebWizard *wizard = forms::Form<frmWebWizard>::find())
        wizard->ShowWizardStep();
}

void frmWebWizard::Form_Load()
{
    setWindowTitle(EditorStartup::Title + QStringLiteral(" - [Web Page Wizard]"));
    if (frmMain *main = editor()) {
        main->DisableButtons();
        // Two filters serve the same box: this one takes Enter and the access keys, and the
        // application-wide one below takes F1. Form_Unload removes both.
        main->txtPageName->installEventFilter(this);
        m_pageNameHelpKey = std::make_unique<PageNameHelpKey>(*main->txtPageName);
    }
    // Both values have to be set before ShowWizardStep, which branches on them; they are shared
    // state and may still hold what an earlier run left.
    EditorState::ResetConfirmed = false;
    WizardStep = 0;
    ShowWizardStep();
}

void frmWebWizard::paintEvent(QPaintEvent *event)
{
    // The background texture, tiled from the top-left corner.
    QPainter painter(this);
    const QPixmap texture = rt::LoadResPicture(127, rt::vbResBitmap);
    // If the picture cannot be loaded, the white background from the constructor's palette
    // remains.
    if (!texture.isNull())
        MainModule::paintTexture(painter, texture, size());
    QDialog::paintEvent(event);
}

bool frmWebWizard::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the notes never leaves the focus there.
    if (watched == txtNotes->viewport() && event->type() == QEvent::MouseButtonRelease)
        CmdNext->setFocus();
    if (event->type() == QEvent::KeyPress) {
        const frmMain *main = editor();
        // Returning true keeps the key from the text box; a key that pageNameKey does not want
        // goes on and is typed as usual.
        if (main && watched == main->txtPageName && pageNameKey(*static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmWebWizard::pageNameKey(const QKeyEvent &key)
{
    // Step 1 sends the user into the editor's page name box, out of the wizard's window. So
    // that the user goes on from there by keyboard, the box takes the wizard's keys while the
    // wizard is loaded: Enter presses Next, and the wizard's access keys press its buttons.
    // The box would otherwise type the letter of Alt+N over the name.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        if (CmdNext->isVisible() && CmdNext->isEnabled())
            CmdNext->click();
        // Enter is used up even when Next is hidden or disabled, so it never reaches the box or
        // the editor from here.
        return true;
    }
    // Alt has to be the only modifier, so Alt+Shift+N, for example, is left to the editor.
    if (modifiers != Qt::AltModifier)
        return false;
    for (QPushButton *button : {CmdNext, CmdBack, CmdCancel}) {
        // The key is compared with the letter marked by & in the button's text. For Alt+B, Next
        // gives Alt+N and is skipped, then "<<  &Back" gives Alt+B and matches. A changed button
        // text therefore changes its key here as well.
        if (QKeySequence(Qt::AltModifier | Qt::Key(key.key())) !=
            QKeySequence::mnemonic(button->text()))
            continue;
        // A button that cannot be pressed now still keeps its letter out of the name.
        if (button->isVisible() && button->isEnabled())
            button->click();
        return true;
    }
    return false;
}

void frmWebWizard::focusNext()
{
    // The wizard is a window of its own: the focus on Next is the keyboard in the wizard.
    activateWindow();
    CmdNext->setFocus();
}

void frmWebWizard::setStep(const QString &heading, const QString &notes)
{
    lblStepMsg->setText(heading);
    txtNotes->setPlainText(notes);
}

void frmWebWizard::showAgain(bool takeKeyboard)
{
    // A window manager gives the keyboard to a window that shows unless it is asked not to;
    // a step that sends the user into the editor asks so, or the wizard would take the keys
    // meant for the editor as soon as it is on screen.
    setAttribute(Qt::WA_ShowWithoutActivating, !takeKeyboard);
    show();
    raise();
    // Put back at once, so that the attribute affects only the show() above and not a later one
    // made elsewhere.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (takeKeyboard)
        activateWindow();
}

// Carries out the step that WizardStep names; the callers change the number first. Every way out
// after m_inStep is set has to clear it again, or Next and Back would do nothing from then on.
void frmWebWizard::ShowWizardStep()
{
    frmMain *main = editor();
    if (!main || m_inStep)
        return;
    // A step may run the editor's commands, whose tab changes place the wizard again: that
    // nested run would repeat the step's work.
    m_inStep = true;
    const QPoint tabOrigin = main->SSTab1->mapToGlobal(QPoint(0, 0));
    // Gives the screen point at a control's bottom-left corner. With the tab control at (100, 200)
    // and a control 20 high at (40, 60) inside it, mapTo gives (40, 80) and the result is (140,
    // 280).
    const auto under = [&tabOrigin, main](QWidget *control) {
        const QPoint inTab = control->mapTo(main->SSTab1, QPoint(0, control->height()));
        return tabOrigin + inTab;
    };
    // Centres frame on frame, title bars included. An editor at x 100 and 1000 wide with a wizard
    // 400 wide gives 100 + (1000 - 400) / 2 = 400.
    const auto centred = [this, main] {
        const QRect outer = forms::frameRect(*main);
        const QRect own = forms::frameRect(*this);
        return QPoint(outer.x() + (outer.width() - own.width()) / 2,
                      outer.y() + (outer.height() - own.height()) / 2);
    };
    const auto keepOnScreen = [this] {
        const int screenWidth = platform::machine::screenSize().width();
        // QRect::right() is the last column inside, hence the + 1. On a screen 1920 wide, a wizard
        // 360 wide at x 1700 ends at 2060 and is moved to x 1560; its height on the screen stays
        // the same.
        const QRect own = forms::frameRect(*this);
        if (own.right() + 1 > screenWidth)
            moveTo(*this, QPoint(screenWidth - own.width(), own.y()));
    };
    switch (WizardStep) {
    case 0:
        setStep(QStringLiteral("Create a new HTML template."),
                QStringLiteral("Welcome to the Web Page Wizard!!!") + CrLf2 +
                    QStringLiteral("We need to start with a fresh (default) HTML template, so "
                                   "click ") +
                    Q + QStringLiteral("Next") + Q +
                    QStringLiteral(" to begin creating your new web page(s).  To create a new "
                                   "HTML file in the future, click on the toolbar button that the "
                                   "wizard is currently pointing to."));
        main->SSTab1->setTab(frmMain::HeaderTab);
        moveTo(*this, tabOrigin);
        CmdNext->setEnabled(true);
        focusNext();
        CmdBack->setVisible(false);
        // Back from step 1 arrives here too. With the flag cleared, the following Next runs the
        // new-template command again.
        EditorState::ResetConfirmed = false;
        break;
    case 1:
        // Once the reset is confirmed, coming Back from step 2 skips this block, so the template
        // is not reset a second time. The wizard hides first because it would otherwise stay on
        // top of what the command shows.
        if (!EditorState::ResetConfirmed) {
            hide();
            forms::DoEvents();
            main->mnuNewHTML_Click();
            showAgain(false);
            // A flag that is still false after the command counts as a refusal and ends the
            // wizard. m_inStep is cleared before the unload and the function returns right after
            // it, so no member is used once the window is unloaded.
            if (!EditorState::ResetConfirmed) {
                m_inStep = false;
                forms::unload(*this);
                return;
            }
        }
        setStep(QStringLiteral("Give your web page a name."),
                QStringLiteral("Enter a name for your web page in the text box found just above "
                               "this wizard.  The name of your web page will appear in the web "
                               "browser's title bar on all of your pages.  If a logo graphic is "
                               "not specified, your web page title will also be shown at the top "
                               "of your thumbnail pages.  Some search engines also use a site's "
                               "title text to index it in their database.  Click the ") +
                    Q + QStringLiteral("Next") + Q +
                    QStringLiteral(" button when you are ready to continue."));
        main->SSTab1->setTab(frmMain::HeaderTab);
        moveTo(*this, under(main->txtPageName));
        // Step 2 disables Next when the name is missing; Back leads here and has to enable it
        // again.
        CmdNext->setEnabled(true);
        CmdBack->setVisible(true);
        // The name is typed into the editor: its window takes the keyboard.
        main->activateWindow();
        EditorControls::setFocusIfPossible(main->txtPageName);
        break;
    case 2:
        // A name of spaces only counts as empty. The wizard then keeps its tab and place, and as
        // WizardStep is already 2, Back returns to the name box.
        if (main->txtPageName->text().trimmed().isEmpty()) {
            setStep(QStringLiteral("You did not enter a name!"),
                    QStringLiteral("Click the ") + Q + QStringLiteral("Back") + Q +
                        QStringLiteral(" button, enter a name for your web page and then try "
                                       "again."));
            CmdNext->setEnabled(false);
            break;
        }
        setStep(QStringLiteral("Select your image files."),
                QStringLiteral("Click the ") + Q + QStringLiteral("Next") + Q +
                    QStringLiteral(" button to open a dialog where you can browse for image "
                                   "files.  In the future you can click on the ") +
                    Q + QStringLiteral("Add Image File(s)") + Q +
                    QStringLiteral(" button to specify the files."));
        main->SSTab1->setTab(frmMain::ImagesTab);
        moveTo(*this, centred());
        // Needed after Back from step 3, which disables Next when the image list is empty.
        CmdNext->setEnabled(true);
        focusNext();
        break;
    case 3:
        // This step opens the image picker as soon as it is entered and shows its own text only
        // afterwards. Hiding keeps the wizard, which stays on top, from covering the picker.
        hide();
        forms::DoEvents();
        main->mnuSelectFolder_Click();
        // The whole list is counted, not what the picker has just added: if images were there
        // before, cancelling the picker still lets the user go on.
        if (main->ListImages->count() == 0) {
            setStep(QStringLiteral("No files were selected!"),
                    QStringLiteral("If you would like to add files now, click ") + Q +
                        QStringLiteral("Back") + Q + QStringLiteral(" once and then hit ") + Q +
                        QStringLiteral("Next") + Q +
                        QStringLiteral(" again.  Otherwise, click the ") + Q +
                        QStringLiteral("Cancel") + Q +
                        QStringLiteral(" button to close the wizard."));
            CmdNext->setEnabled(false);
        } else {
            setStep(QStringLiteral("Are you done selecting files?"),
                    QStringLiteral("If you would like to select more files, click ") + Q +
                        QStringLiteral("Back") + Q + QStringLiteral(" once and then hit ") + Q +
                        QStringLiteral("Next") + Q +
                        QStringLiteral(" again.  Otherwise, click the ") + Q +
                        QStringLiteral("Next") + Q + QStringLiteral(" button now to continue."));
        }
        main->SSTab1->setTab(frmMain::ImagesTab);
        moveTo(*this, centred());
        showAgain();
        focusNext();
        break;
    case 4:
        setStep(QStringLiteral("Number of thumbnails on a page?"),
                QStringLiteral("Click on one of the preset buttons to select the number of "
                               "thumbnails to show on each page.  Click the ") +
                    Q + QStringLiteral("Next") + Q +
                    QStringLiteral(" button when you are ready to continue."));
        main->SSTab1->setTab(frmMain::ThumbnailsTab);
        moveTo(*this, under(main->Cmd4));
        // The preset buttons may lie far to the right in the tab, so a wizard placed under one
        // could run past the screen's edge.
        keepOnScreen();
        focusNext();
        break;
    case 5:
        setStep(QStringLiteral("Select a thumbnail size."),
                QStringLiteral("Click on one of the preset buttons to select a default thumbnail "
                               "size.  If you are unsure on what size to use, just try one to see "
                               "what happens - you can always create a new page.  You should "
                               "note that you are only specifying the size of one thumbnail, not "
                               "the entire collection of thumbnails.  Click the ") +
                    Q + QStringLiteral("Next") + Q +
                    QStringLiteral(" button when you are ready to continue."));
        main->SSTab1->setTab(frmMain::ThumbnailsTab);
        moveTo(*this, under(main->CmdS1));
        keepOnScreen();
        focusNext();
        break;
    case 6: {
        setStep(QStringLiteral("Ready to create web page!!!"),
                QStringLiteral("The information required to build a web page has been "
                               "specified.  Next you will need to specify a location on your "
                               "hard drive to store the web page file(s) that will be created.  "
                               "You should make a new folder for the file(s) to keep everything "
                               "organized - file(s) in the destination folder may be replaced!  "
                               "Click the ") +
                    Q + QStringLiteral("Next") + Q +
                    QStringLiteral(" button to continue creating your web page.  In the future, "
                                   "once you have specified all of your web page options you can "
                                   "click on the disk icon on the toolbar to save your web page "
                                   "file(s).  You should also note that you can click the "
                                   "Wizard's ") +
                    Q + QStringLiteral("Cancel") + Q +
                    QStringLiteral(" button at any time if you would like to further edit the "
                                   "web page options before saving the files."));
        main->SSTab1->setTab(frmMain::HeaderTab);
        const forms::Button &create = main->Toolbar1->button("Create");
        // The button's left is in twips and mapToGlobal wants pixels: 1500 twips become 100 pixels
        // at 96 dots per inch. The wizard takes its x from this button and its y from the top of
        // the tab control.
        const int left =
            main->Toolbar1->mapToGlobal(QPoint(forms::pixelsFromTwips(create.left()), 0)).x();
        moveTo(*this, QPoint(left, tabOrigin.y()));
        focusNext();
        break;
    }
    default:
        // Reached by Next from step 6, which makes WizardStep 7. The wizard is hidden but still
        // loaded while the create command runs, so the editor's buttons are enabled again only by
        // the unload that follows. The return skips the reset at the end, so m_inStep is cleared
        // here.
        hide();
        forms::DoEvents();
        m_inStep = false;
        main->mnuCreate_Click();
        forms::unload(*this);
        return;
    }
    m_inStep = false;
}

void frmWebWizard::CmdNext_Click()
{
    ++WizardStep;
    ShowWizardStep();
}

void frmWebWizard::CmdBack_Click()
{
    // Step 3 is passed over on the way back, because entering it would open the picker at once: 4
    // goes to 2, while 5 goes to 4 and 3 to 2. The number cannot fall below 0, as Back is hidden
    // at step 0.
    WizardStep = WizardStep == 4 ? 2 : WizardStep - 1;
    ShowWizardStep();
}

void frmWebWizard::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog's own reject() would only hide the window and leave the editor's buttons disabled; going
// through Cancel unloads it, so Form_Unload runs.
void frmWebWizard::reject()
{
    CmdCancel_Click();
}

void frmWebWizard::closeEvent(QCloseEvent *event)
{
    // A window can get more than one close event; the flag makes sure the editor's state is
    // restored only once.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

void frmWebWizard::Form_Unload()
{
    if (frmMain *main = editor()) {
        main->txtPageName->removeEventFilter(this);
        main->EnableButtons();
    }
    // Stands outside the test for the editor: this filter sits on the application and has to go
    // even when the editor is no longer there.
    m_pageNameHelpKey.reset();
}
