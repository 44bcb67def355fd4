// The main window's life: its loading (the menus and bars set by the options, the background,
// the placement, the image shown at start and the command-line words), its first activation,
// the one-shot start timer with the start dialogs, and its closing, which ends the program.

#include "MainViewFrm.h"
#include "frmThumbnail.h"

#include "CommonDialog.h"
#include "Drives.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "MainModuleBackground.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MainModuleQuickFolders.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleStartup.h"
#include "MainModuleState.h"
#include "MainModuleTexture.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "Process.h"
#include "Registry.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "RuntimeNumber.h"
#include "SlideLoadFrm.h"
#include "StatusBar.h"
#include "Timer.h"
#include "Toolbar.h"
#include "Twips.h"
#include "WaitFrm.h"
#include "frmFileBrowser.h"
#include "frmLanguage.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

using namespace MainModule;

const QString Title = QStringLiteral("Pictavo");

// The window's size when none is remembered, in twips.
constexpr int DefaultWidth = 9510;
constexpr int DefaultHeight = 7110;

// The file browser pane's measures when none are stored: its width in twips; its splitter
// sits at half the main window's height.
constexpr int DefaultFileBrowserWidth = 2550;

// The quick-folder actions, in the order of their numbers (LastQuickAction).
const QStringList QuickActions = {
    QStringLiteral("Browse"),  QStringLiteral("Copy"),     QStringLiteral("Delete"),
    QStringLiteral("Explore"), QStringLiteral("Move"),     QStringLiteral("Open"),
    QStringLiteral("Rename"),  QStringLiteral("<Define>"),
};

// Colours of the picture frame by BackgroundColor; any other value is dark grey.
long frameColour(int backgroundColor)
{
    switch (backgroundColor) {
    case 0:
        return 0x000000;
    case 1:
        return 0xFFFFFF;
    case 2:
        return 0x8000000F; // the system colour of button faces
    case 3:
        return 0x400000; // dark blue (Windows colours are BGR)
    case 4:
        return 0x000040; // dark red
    default:
        return 0x404040;
    }
}

bool endsWithUpper(const QString &text, QStringView ending)
{
    return text.right(ending.size()).toUpper() == ending;
}

// An external program that a menu item may start: a full path (with a drive colon) of an
// existing .EXE file, or of an executable file, as the host's programs have no extension.
// A screen saver (.SCR) is a program too, but not one to hand an image to.
bool isStartableProgram(const QString &path)
{
    if (path.isEmpty() || !path.contains(u':'))
        return false;
    if (!endsWithUpper(path, u".EXE") && endsWithUpper(path, u".SCR"))
        return false;
    return platform::isProgramFile(path);
}

// An item that starts a chosen program: disabled without a startable program, otherwise
// captioned with the prefix and the program's name (or its file name when it has none).
void setProgramItem(forms::MenuItem &item, const QString &prefix, const QString &program,
                    const QString &name)
{
    if (!isStartableProgram(program)) {
        item.setEnabled(false);
        return;
    }
    item.setCaption(prefix + (name.isEmpty() ? ModuleIO::GetFileNamePart(program) : name));
}

// The help words: the program ends at once after the message.
bool isHelpWord(const QString &word)
{
    return word == u"?" || word == u"HELP" || word == u"H";
}

// Tells once a shown window is on the screen with its picture: when its picture box has
// painted in the exposed window, or, where there is no picture to see (none opened, or the
// picture box without a visible part), when the window is exposed. The window system takes a
// paint to the screen as the paint ends, so a timer started from here runs after that.
class ScreenWait : public QObject
{
public:
    ScreenWait(QWindow &window, QWidget &picture, std::function<bool()> pictureShown,
               QObject *owner, std::function<void()> reached)
        : QObject(owner), m_window(&window), m_picture(&picture),
          m_pictureShown(std::move(pictureShown)), m_reached(std::move(reached))
    {
        window.installEventFilter(this);
        picture.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool exposure = watched == m_window && event->type() == QEvent::Expose;
        const bool paint = watched == m_picture && event->type() == QEvent::Paint;
        if (!exposure && !paint)
            return false;
        if (!m_window || !m_window->isExposed() || (exposure && m_pictureShown()))
            return false;
        // The picture paints next, or nothing is to be painted: the window is on the screen.
        m_window->removeEventFilter(this);
        if (m_picture)
            m_picture->removeEventFilter(this);
        const std::function<void()> reached = std::move(m_reached);
        deleteLater();
        reached();
        return false;
    }

private:
    QPointer<QWindow> m_window;
    QPointer<QWidget> m_picture;
    std::function<bool()> m_pictureShown;
    std::function<void()> m_reached;
};

} // namespace

void MainViewFrm::Form_Load()
{
    forms::setTopmostHandler({[this] { SetNoTopmost(); }, [this] { SetTopmost(); }});
    m_recentListHooks = MainModule::installRecentListHooks();

    applyLoadOptions();

    // Step 16: the external editors and the zip program.
    applyEditorItems();

    // Step 17: the texture behind the picture frame; then the window's place.
    applyMainViewBackground();
    placeWindow();

    picFrame->setBackColor(frameColour(BackgroundColor));
    StartAction = StartNothing;

    const QString remembered = CurrentImageFile;
    const QString named = MainModuleStartup::isImagePath(CommandLine) ? CommandLine : QString();
    const bool shown = showStartImage();
    if (m_loadEndsProgram)
        return;
    const bool tried =
        !named.isEmpty() || (CommandLine.isEmpty() && DisplayLastOpened && !remembered.isEmpty());
    if (tried && !shown)
        enterFolderAfterFailedStart(named, remembered);

    forms::DoEvents();
    if (!CurrentImageFile.isEmpty()) {
        rt::ChDrive(CurrentImageFile.left(1));
        rt::ChDir(CurrentImageFile.left(CurrentImageFile.size() -
                                        ModuleIO::GetFileNamePart(CurrentImageFile).size()));
    }
    // CurrentImageFile names the image the window shows, or nothing: the remembered image that a
    // command word kept from being shown is not the current image (the commands that act on the
    // current image would act on a file the user does not see), though its folder has become
    // the current folder as above.
    if (!shown)
        CurrentImageFile.clear();
    if (CurrentImageFile.isEmpty())
        SetNoImageState();
    else
        SetImageOpenState();

    forms::DoEvents();
    mnuTopmost->setChecked(TopMostWindow);
    if (TopMostWindow) {
        setTopmostState(true);
        ApiResult = topmost() ? 1 : 0;
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Steps 1 to 15 of loading: what the options show, hide and fill.
void MainViewFrm::applyLoadOptions()
{
    // Languages are chosen by the command-line word only.
    mnuSelectLanguage->setVisible(false);
    mnuOptionsLine4->setVisible(false);
    mnuWebLanguages->setVisible(false);

    if (ShowFileBrowser) {
        mnuFileBrowser->setCaption(QStringLiteral("Hide File &Browser          F10"));
        Toolbar2->button("tBrowser").setToolTipText(QStringLiteral("Hide File Browser  (F10)"));
    } else {
        mnuRefreshFBrowser->setEnabled(false);
        mnuResizeFBrowser->setEnabled(false);
    }
    // The halftone palette of 256-colour displays has no counterpart: Qt scales in true colour.

    setWindowTitle(Title);
    forms::Panel &name = StatusBar1->panel(2);
    name.setText(Title);
    name.setToolTipText(Title);

    ApplyMainBackground();
    forms::DoEvents();

    const QString helpFile = AppPath + QStringLiteral("PICTAVO.HLP");
    CommonDialog1->setHelpFile(helpFile);
    Toolbar1->setHelpFile(helpFile);

    if (!ShowMainToolbar)
        Toolbar1->hide();

    ComboFAction->clear();
    ComboFAction->addItems(QuickActions);
    ComboFAction->setCurrentIndex(LastQuickAction);
    UpdateQuickFolderTips();

    if (!ShowQuickToolbar)
        Toolbar2->hide();

    applyStatusBarOption();

    const QString demo = AppPath + QStringLiteral("Bonus\\Demo\\Pictavo Demo.PXS");
    mnuDemo->setVisible(!AddonSetName.isEmpty() && !rt::Dir(demo).isEmpty());

    ModuleHelp::InitHelp(win::HWND(winId()));
    forms::DoEvents();

    if (!KeepRecent) {
        for (int n = 1; n <= 7; ++n)
            RecentFiles[std::size_t(n)].clear();
        MoreRecentFiles.fill(QString());
    }
    UpdateRecentFilesMenu();
    forms::DoEvents();
    UpdateFavoriteFilesMenu();
    forms::DoEvents();
}

void MainViewFrm::applyEditorItems()
{
    for (int n = 1; n <= 5; ++n) {
        const auto slot = std::size_t(n);
        setProgramItem(*mnuOpenEditor[slot], QString::number(n) + QStringLiteral(" - "),
                       OpenWithProgram[slot], OpenWithName[slot]);
    }
    setProgramItem(*mnuZipStartProgram, QStringLiteral("Open "), ZipProgram, ZipName);
    if (!mnuZipStartProgram->isEnabled()) {
        mnuZipCurImage->setEnabled(false);
        mnuZipImgFolder->setEnabled(false);
        mnuZipFolder->setEnabled(false);
    }
}

void MainViewFrm::applyMainViewBackground()
{
    // The window takes the whole screen while it loads: its client area, which its layout
    // sizes only once it is shown, is given that size here, so that the bars lay themselves out
    // across the screen for a picture opened before the window shows.
    forms::moveInTwips(*this, 0, 0, forms::Screen::Width(), forms::Screen::Height());
    m_client->resize(forms::pixelsFromTwips(forms::Screen::Width()),
                     forms::pixelsFromTwips(forms::Screen::Height()));

    // MainViewBackground is kept in upper case; "(None)" in any case means no texture.
    if (MainViewBackground.compare(QStringLiteral("(None)"), Qt::CaseInsensitive) == 0)
        return;
    const auto failed = [](const QString &first) {
        forms::MsgBox(first + CrLf2 + MainViewBackground + CrLf2 +
                          QStringLiteral("Edit the \"Appearance\" settings found in "
                                         "\"Preferences\" to remove this message..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
    };
    QPixmap texture;
    if (MainViewBackground.isEmpty()) {
        texture = rt::LoadResPicture(127, rt::vbResBitmap);
    } else if (rt::Dir(MainViewBackground).isEmpty()) {
        failed(QStringLiteral("Could not find the background texture specified for the Main "
                              "Viewing Window."));
        return;
    } else {
        const rt::LoadedPicture loaded = rt::LoadPicture(MainViewBackground);
        // The program is being asked to end: the texture is no broken file to tell of.
        if (loaded.stopped())
            return;
        if (!loaded.ok() || loaded.picture.isNull()) {
            failed(QStringLiteral("Unable to load the background texture specified for the Main "
                                  "Viewing Window."));
            return;
        }
        texture = QPixmap::fromImage(loaded.picture);
    }
    // The texture is tiled afresh whenever the background is painted, at the window's size of
    // the moment: no image of the whole screen is kept for it.
    m_backgroundTexture = texture;
    m_client->update();
}

void MainViewFrm::paintBackground()
{
    QPainter painter(m_client);
    painter.fillRect(m_client->rect(), forms::qColor(forms::vbButtonFace));
    paintTexture(painter, m_backgroundTexture, m_client->size());
}

void MainViewFrm::placeWindow()
{
    const int screenWidth = forms::Screen::Width();
    const int screenHeight = forms::Screen::Height();
    // A remembered place is taken only when the whole window fits the screen, so that a size
    // stored on a larger display cannot put the window out of reach.
    const bool remembered = SaveWindowSize && MainPosX >= 0 && MainPosY >= 0 &&
                            MainSizeX >= LeastMainSizeX && MainSizeY >= LeastMainSizeY &&
                            qint64(MainPosX) + MainSizeX <= screenWidth &&
                            qint64(MainPosY) + MainSizeY <= screenHeight;
    if (remembered)
        forms::moveInTwips(*this, MainPosX, MainPosY, MainSizeX, MainSizeY);
    else
        forms::moveInTwips(*this, 0, 0, DefaultWidth, DefaultHeight);
    forms::DoEvents();
    if (WindowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    forms::DoEvents();
}

// The image shown at start: the command line's image, or the remembered one; or the command
// word. True when an image is shown. A picture that cannot be loaded leaves the empty window,
// with a message naming the file when the user named it.
bool MainViewFrm::showStartImage()
{
    if (CommandLine.isEmpty()) {
        if (DisplayLastOpened && !CurrentImageFile.isEmpty())
            return openStartImage(false);
        return false;
    }
    if (MainModuleStartup::isImagePath(CommandLine)) {
        CurrentImageFile = CommandLine;
        return openStartImage(true);
    }
    readCommandWord();
    return false;
}

bool MainViewFrm::openStartImage(bool named)
{
    const QString path = CurrentImageFile;
    const QString root = path.left(3).toUpper();
    if (named && platform::drives::isFloppyPath(root)) {
        if (path.size() <= 7) {
            forms::MsgBox(path + QStringLiteral(" is not a valid filename..."),
                          forms::vbOKOnly | forms::vbInformation, Title);
            m_loadEndsProgram = true;
            return false;
        }
        if (rt::Dir(root + QStringLiteral("*.*")).isEmpty()) {
            DialogResult = forms::MsgBox(
                QStringLiteral("Insert the disk that contains the file:") + CrLf2 + path.mid(3) +
                    CrLf2 + QStringLiteral("...into Floppy Drive ") + root + CrLf2 +
                    QStringLiteral("Press the \"OK\" button to continue."),
                forms::vbOKCancel | forms::vbInformation, Title);
            if (DialogResult == forms::vbCancel) {
                m_loadEndsProgram = true;
                return false;
            }
        }
    }
    rt::Error error;
    if (OpenStartImage(path, &error))
        return true;
    ApplyMainBackground();
    CurrentImageFile.clear();
    // The name comes from outside the window (a shell, a shortcut, a file manager): the message
    // says which file, as the recent files' message does. A load the program's end stopped is
    // no fault of the file's.
    if (named && !error.stopped())
        forms::MsgBox(QStringLiteral("Unable to open the selected file:") + CrLf2 + path + CrLf2 +
                          error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
    return false;
}

// The current folder is where the dialogs and the file browser pane start. After a start
// picture that could not be opened it is where the user's pictures are: the folder of the
// picture named, else of the remembered one, else the root of C:, never the program folder
// that start-up left current.
void MainViewFrm::enterFolderAfterFailedStart(const QString &failed, const QString &remembered)
{
    const auto folderOf = [](const QString &file) {
        return file.left(file.size() - ModuleIO::GetFileNamePart(file).size());
    };
    for (const QString &folder : {folderOf(failed), folderOf(remembered), QStringLiteral("C:\\")}) {
        if (folder.size() < 3 || folder.at(1) != u':')
            continue;
        if (!rt::ChDrive(folder.left(1)).failed() && !rt::ChDir(folder).failed())
            return;
    }
}

void MainViewFrm::readCommandWord()
{
    const QString word = CommandLine.toUpper();
    if (isHelpWord(word)) {
        forms::MsgBox(QStringLiteral("Start the program normally (don't pass command line "
                                     "parameters) and press the F1 key to view help on this "
                                     "product..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        m_loadEndsProgram = true;
    } else if (word == u"ABOUT" || word == u"A") {
        StartAction = StartAbout;
    } else if (word == u"SHOW" || word == u"S" || word == u"SLIDE" || word == u"SLIDE SHOW" ||
               word == u"SLIDES") {
        StartAction = StartSlideShowEditor;
    } else if (word == u"OPEN" || word == u"O") {
        StartAction = StartOpenImage;
    } else if (word.startsWith(u"THUMBNAIL")) {
        StartAction = StartThumbnails;
        ThumbnailCmdFolder = CommandLine.mid(9).trimmed();
    } else if (word.startsWith(u"LANGUAGE")) {
        StartAction = StartLanguage;
    } else {
        forms::MsgBox(QStringLiteral("An invalid command (") + CommandLine +
                          QStringLiteral(") was passed at the command prompt..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
    }
}

void MainViewFrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Watched from the first show, as the window system may expose and paint the window before
    // the first activation asks.
    if (!m_watchingScreen && windowHandle()) {
        m_watchingScreen = true;
        const auto pictureShown = [this] {
            return !CurrentImageFile.isEmpty() && !MainImage->visibleRegion().isEmpty();
        };
        new ScreenWait(*windowHandle(), *MainImage, pictureShown, this, [this] {
            m_onScreen = true;
            if (const std::function<void()> waiting = std::exchange(m_whenOnScreen, {}))
                waiting();
        });
    }
    // The first activation's duties wait until the window is up, as Windows activates a
    // window after showing it.
    if (!m_activated)
        QTimer::singleShot(0, this, &MainViewFrm::Form_Activate);
}

void MainViewFrm::Form_Activate()
{
    if (m_activated)
        return;
    m_activated = true;
    if (forms::isLoaded(QStringLiteral("WaitFrm"))) {
        forms::Form<WaitFrm>::unload();
        forms::DoEvents();
    }
    if (!OfferDisplaySettings) {
        startWhenOnScreen();
        return;
    }
    // The user agreed at start-up to change a 256-colour display: the window makes room for
    // the display settings, and the start dialogs stay away for this run.
    setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
    forms::DoEvents();
    rt::Error error;
    ApiResult = qint32(rt::Shell(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL "
                                                "desk.cpl,@0,3"),
                                 rt::vbNormalFocus, &error));
    if (ApiResult == 0) {
        forms::MsgBox(QStringLiteral("An error occurred while trying to open the display "
                                     "properties dialog..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        forms::DoEvents();
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
}

// The start timer opens the file pane, whose folder listing may take long in a large folder,
// and the start dialogs: they wait until the window is on the screen with the picture the user
// asked for, so that the listing does not hold it up. A window that is not shown starts them at
// once.
void MainViewFrm::startWhenOnScreen()
{
    if (!isVisible() || !m_watchingScreen || m_onScreen) {
        TimerStart->setEnabled(true);
        return;
    }
    m_whenOnScreen = [this] { TimerStart->setEnabled(true); };
}

void MainViewFrm::TimerStart_Timer()
{
    TimerStart->setEnabled(false);
    forms::DoEvents();

    if (FileBrowserWidth == -1 || FileBrowserBar == -1) {
        FileBrowserWidth = DefaultFileBrowserWidth;
        FileBrowserBar = forms::twipsGeometry(*this).height() / 2;
    }
    if (ShowFileBrowser) {
        forms::Form<frmFileBrowser>::get().show();
        // The pane's load lets events run: Escape among them ends the program.
        if (!forms::stands(*this))
            return;
    }

    if (LoadStartTick != -1) {
        const qint64 elapsed = qint64(win::GetTickCount()) - LoadStartTick;
        forms::MsgBox(QStringLiteral("Load Time: ") +
                          rt::Format(double(elapsed), QStringLiteral("###,###")) +
                          QStringLiteral(" milliseconds..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    }

    // A damaged value counts as the default: the tips are shown.
    const QString tips =
        rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                       QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
    DialogResult = rt::CInt(tips).value_or(1);
    if (DialogResult != 0)
        Q_EMIT mnuTipOfDay->Click();

    if (!EditShowFile.isEmpty()) {
        Q_EMIT mnuSlideShow->Click();
        return;
    }
    runStartAction();
}

void MainViewFrm::runStartAction()
{
    const int action = StartAction != StartNothing ? StartAction : StartupDialog;
    switch (action) {
    case StartSlideShowEditor:
        Q_EMIT mnuSlideShow->Click();
        return;
    case StartOpenImage:
        mnuOpen_Click();
        return;
    case StartThumbnails:
        // The thumbnail browser's own entry: the folder dialog, which takes a THUMBNAIL
        // folder of the command line, then the browser.
        frmThumbnail::browseFolder();
        return;
    case StartLanguage:
        mnuSelectLanguage_Click();
        return;
    case StartAbout:
        Q_EMIT mnuAbout->Click();
        return;
    default:
        // The About box greets the first run of the program.
        if (FirstRun)
            Q_EMIT mnuAbout->Click();
        return;
    }
}

void MainViewFrm::mnuSelectLanguage_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    forms::Form<frmLanguage>::showModal(forms::AfterModal::Unload);
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuExit_Click()
{
    if (!forms::isBusy())
        forms::unload(*this);
}

void MainViewFrm::Form_QueryUnload(bool &cancel)
{
    if (!CurrentImageUnsaved())
        return;
    DialogResult = forms::MsgBox(QStringLiteral("The current file has not been saved.") + CrLf2 +
                                     QStringLiteral("Discard changes and exit?"),
                                 forms::vbYesNo | forms::vbQuestion, Title);
    if (DialogResult == forms::vbNo)
        cancel = true;
}

void MainViewFrm::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (ComboFAction->currentIndex() >= 0)
        LastQuickAction = qint16(ComboFAction->currentIndex());
    ModuleHelp::CloseHelp();
    // MainUnloading keeps the file browser pane from laying the window out as it goes.
    if (ShowFileBrowser) {
        MainUnloading = true;
        forms::Form<frmFileBrowser>::unload();
    }
    ModuleIO::SaveExitSettings(this);

    // The program ends with its main window (the window kit ends it once this close is
    // accepted): every other window closes, whatever it would say.
    for (const QString &name : forms::loadedForms()) {
        QPointer<QWidget> other = forms::loadedForm(name);
        if (!other || other == this)
            continue;
        if (!forms::unload(*other) && other)
            other->deleteLater();
    }
    releaseWindow();
}

void MainViewFrm::releaseWindow()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    forms::setTopmostHandler({});
    ModuleHelp::CloseHelp();
}

void MainViewFrm::closeEvent(QCloseEvent *event)
{
    // When the program (or a test) takes every window down, there is nobody to ask and no exit
    // state of the user's to keep.
    if (forms::unloadingAll() || m_unloaded) {
        releaseWindow();
        event->accept();
        return;
    }
    // The slide show editor closes first, by its own close command: a show with unsaved changes
    // is not lost without the editor's question, and an editor that stays open (Cancel, a save
    // that did not complete) keeps this window too.
    if (SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
        editor && !forms::unload(*editor)) {
        event->ignore();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}
