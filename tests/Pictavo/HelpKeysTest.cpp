// F1 in every window opens the window's help topic: the same topic as its Help button, where it
// has one, and the topic it is given where it has none. The windows are toured as the captions
// test tours them (ProgramTour.h); help opens the real help pages of the program folder.

#include "MainWindowTest.h"

#include "CommonDialog.h"
#include "Help.h"
#include "LaunchRecorder.h"
#include "MainModuleOpen.h"
#include "ModuleHelp.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "ProgramTour.h"
#include "SlideLoadFrm.h"
#include "SaveCopyFrm.h"
#include "SlideOptionsFrm.h"
#include "TabControl.h"
#include "frmAddDesc.h"
#include "frmAdvDescEdit.h"
#include "frmMoveImages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <optional>

namespace {

// Windows whose Help button opens another topic than F1 does.
const QHash<QString, int> &ownF1Topics()
{
    static const QHash<QString, int> topics = {
        {QStringLiteral("frmTip"), 1250}, // Help: the program's overview, topic 10
    };
    return topics;
}

QAbstractButton *helpButton(QWidget &window)
{
    for (auto *button : window.findChildren<QAbstractButton *>(QStringLiteral("CmdHelp"))) {
        if (button->window() == &window && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

} // namespace

class HelpKeysTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Every command gets drivers of its own: what it asks is the tour's business.
        withoutDriver();
        const QDir pages(QStringLiteral(PICTAVO_HELP_SOURCE));
        const QString target = hostApp() + QStringLiteral("/help/PICTAVO/");
        ASSERT_TRUE(QDir().mkpath(target));
        for (const QString &page : pages.entryList({QStringLiteral("*.html")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(pages.filePath(page), target + page));
        m_launches.emplace();
        ModuleHelp::InitHelp(1);
    }

    void TearDown() override
    {
        m_launches.reset();
        MainWindowTest::TearDown();
    }

    // The help pages that `step` opened ("280.html"), in order, with what the help engine said
    // in their place: one entry for each request, so a key that asks twice shows twice.
    QStringList pagesOpenedBy(const std::function<void()> &step)
    {
        const qsizetype before = m_launches->starts().size();
        forms::DialogDriver messages;
        messages.answer(forms::vbOK);
        step();
        QCoreApplication::processEvents();
        QStringList pages;
        for (const forms::ShownWindow &shown : messages.shown())
            pages << shown.text.section(u'\n', 0, 0);
        for (qsizetype i = before; i < m_launches->starts().size(); ++i)
            pages << QFileInfo(m_launches->starts().at(i).arguments.value(0)).fileName();
        return pages;
    }

    // The control of the window that the user's keys go to.
    static QWidget &focusIn(QWidget &window)
    {
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != &window)
            target = window.focusWidget() ? window.focusWidget() : &window;
        return *target;
    }

    static QString nameOf(const QWidget &control)
    {
        return control.objectName().isEmpty()
                   ? QString::fromLatin1(control.metaObject()->className())
                   : control.objectName();
    }

    // F1 pressed where the user's keys go in the window: its focused control.
    QStringList pagesOfF1(QWidget &window, QString &focus)
    {
        QWidget &target = focusIn(window);
        focus = nameOf(target);
        return pagesOpenedBy([&target] { QTest::keyClick(&target, Qt::Key_F1); });
    }

    static QString page(int topic) { return QString::number(topic) + QStringLiteral(".html"); }

    // A window with a Help button: F1 opens the button's topic, once, and no key that moves
    // between the window's tabs leaves the focus where Enter would press Help.
    WindowVisitor checker()
    {
        return [this](QWidget &window, const QString &route) {
            QAbstractButton *button = helpButton(window);
            if (!button)
                return;
            const QString name = window.objectName();
            const QStringList byButton = pagesOpenedBy([button] { button->click(); });
            QString focus;
            const QStringList byKey = pagesOfF1(window, focus);
            const QStringList expected = {ownF1Topics().contains(name)
                                              ? page(ownF1Topics().value(name))
                                              : byButton.value(0)};
            m_checked << name;
            if (byButton.size() != 1 || byKey != expected) {
                m_faults << QStringLiteral("%1 (via %2): Help button opened \"%3\", F1 in %4 "
                                           "opened \"%5\"")
                                .arg(name, route, byButton.join(QStringLiteral("\", \"")), focus,
                                     byKey.join(QStringLiteral("\", \"")));
            }
            checkTabKeys(window, route);
        };
    }

    // Each tab of the window's tab controls chosen by its access key, from the control that
    // has the focus: the focus stays on a control the user sees, never the Help button. A key
    // two tabs share goes to them in turn, so such a key may show the other tab.
    void checkTabKeys(QWidget &window, const QString &route)
    {
        for (forms::TabControl *tabs : window.findChildren<forms::TabControl *>()) {
            if (tabs->window() != &window || !tabs->isVisible())
                continue;
            QList<QKeySequence> keys;
            for (int tab = 0; tab < tabs->tabs(); ++tab)
                keys << QKeySequence::mnemonic(tabs->tabCaption(tab));
            for (int tab = 0; tab < tabs->tabs(); ++tab) {
                const QKeySequence key = keys.at(tab);
                const bool shared = keys.count(key) > 1;
                if (tab == tabs->tab() || !tabs->tabEnabled(tab) || !tabs->tabVisible(tab) ||
                    key.isEmpty())
                    continue;
                QWidget &from = focusIn(window);
                const QString before = nameOf(from);
                QTest::keyClick(&from, key[0].key(), key[0].keyboardModifiers());
                QWidget &to = focusIn(window);
                m_tabKeys << window.objectName();
                if ((tabs->tab() != tab && !shared) || !to.isVisible() ||
                    helpButton(window) == &to) {
                    m_faults << QStringLiteral("%1 (via %2): %3 in %4 showed tab %5 of %6 and "
                                               "left the focus on %7")
                                    .arg(window.objectName(), route, key.toString(), before)
                                    .arg(tabs->tab())
                                    .arg(tab)
                                    .arg(nameOf(to));
                }
            }
        }
    }

    // The window named `name` that `open` brings up: F1 in it opens `topic`.
    void expectF1Opens(const QString &name, const std::function<void()> &open, int topic)
    {
        bool reached = false;
        visitWindowsOpenedBy(name, open, [&](QWidget &window, const QString &) {
            if (window.objectName() != name)
                return;
            reached = true;
            QString focus;
            EXPECT_EQ(pagesOfF1(window, focus), QStringList{page(topic)})
                << name.toStdString() << ", F1 in " << focus.toStdString();
        });
        EXPECT_TRUE(reached) << name.toStdString() << " did not come up";
    }

    QString faults() const { return m_faults.join(u'\n'); }

    std::optional<LaunchRecorder> m_launches;
    QStringList m_checked;
    QStringList m_tabKeys; // the windows whose tabs were chosen by key
    QStringList m_faults;
};

TEST_F(HelpKeysTest, F1InTheWindowsOfTheMainWindowsMenusOpensTheirHelpButtonsTopic)
{
    MainViewFrm &w = window();
    w.show();
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    tourMainWindowMenus(w, checker());
    EXPECT_TRUE(m_faults.isEmpty()) << faults().toStdString();
    for (const char *name :
         {"frmImageSize", "frmRotateImg", "frmSetWallpaper", "frmImageInfo", "frmAdvDescription"})
        EXPECT_TRUE(m_checked.contains(QString::fromLatin1(name))) << name << " was not reached";
}

TEST_F(HelpKeysTest, F1InTheSlideShowEditorAndItsWindowsOpensTheirHelpButtonsTopic)
{
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    editor.show();
    editor.ListView->addItems({picture(QStringLiteral("beach.bmp"), 40, 30),
                               picture(QStringLiteral("dunes.bmp"), 30, 40)});
    editor.ListView->setCurrentRow(0);
    checker()(editor, QStringLiteral("start"));
    tourSlideShowEditor(editor, checker());
    ModuleSlides::ShowModified = false;
    forms::Form<SlideLoadFrm>::unload();
    EXPECT_TRUE(m_faults.isEmpty()) << faults().toStdString();
}

TEST_F(HelpKeysTest, F1InWindowsOpenedFromOtherWindowsOpensTheirHelpButtonsTopic)
{
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    tourOtherWindows(checker());
    EXPECT_TRUE(m_faults.isEmpty()) << faults().toStdString();
    for (const char *name : {"frmDescription", "frmThumbnail"})
        EXPECT_TRUE(m_checked.contains(QString::fromLatin1(name))) << name << " was not reached";
    for (const char *name : {"SlideOptionsFrm", "frmDescription", "frmEditSounds"})
        EXPECT_TRUE(m_tabKeys.contains(QString::fromLatin1(name)))
            << name << ": no tab was chosen by key";
}

TEST_F(HelpKeysTest, F1InWindowsWithoutAHelpButtonOpensTheirTopic)
{
    const auto menu = [](const char *item) { return [item] { window().runMenuItem(item); }; };
    struct Case
    {
        QString name;
        std::function<void()> open;
        int topic;
    };
    const QList<Case> cases = {
        {QStringLiteral("frmImportImage"), menu("mnuImportPCX"), 1140},
        {QStringLiteral("frmImportImage"), menu("mnuImportTGA"), 1130},
        {QStringLiteral("frmAddDesc"), [] { forms::Form<frmAddDesc>::get().show(); }, 1560},
        {QStringLiteral("frmAdvDescEdit"), [] { forms::Form<frmAdvDescEdit>::get().show(); }, 1560},
        {QStringLiteral("frmMoveImages"), [] { forms::Form<frmMoveImages>::get().show(); },
         frmMoveImages::HelpContextID},
        {QStringLiteral("SaveCopyFrm"), [] { forms::Form<SaveCopyFrm>::get().show(); },
         SaveCopyFrm::HelpContextID},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name.toStdString() + " " + std::to_string(entry.topic));
        expectF1Opens(entry.name, entry.open, entry.topic);
    }
}

// The main window's dialogs without a Help button, and the standard print dialogs: F1 where
// the focus starts opens the dialog's page, once.
TEST_F(HelpKeysTest, F1InTheMainWindowsDialogsWithoutAHelpButtonOpensTheirPage)
{
    MainViewFrm &w = window();
    w.show();
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    // The PDF printer is there on any machine; the dialogs need one printer to come up.
    forms::setPrinterSource([] {
        return forms::PrinterList{{forms::PdfPrinterName}, forms::PdfPrinterName};
    });
    struct Case
    {
        const char *item;
        const char *title;
        int topic;
    };
    const Case cases[] = {
        {"mnuOpen", "Open Image", 300},
        {"mnuNewImage", "New Image", 560},
        {"mnuRenameCurrentImg", "Pictavo - [Rename Current Image]", 770},
        {"mnuPrintImage", "Print", 1620},
        {"mnuPrinterSetup", "Print Setup", 1620},
        {"mnuDeletePackage", "Delete Slide Show Package", 870},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        bool reached = false;
        QString focus;
        QStringList pages;
        {
            forms::DialogDriver driver;
            for (int step = 0; step < 3; ++step) {
                driver.work<QWidget>([&](QWidget &shown) {
                    if (reached || shown.windowTitle() != QString::fromUtf8(c.title))
                        return;
                    reached = true;
                    pages = pagesOfF1(shown, focus);
                });
            }
            w.runMenuItem(c.item);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(reached) << c.title << " did not come up";
        // The help pages asked for, without what the box itself showed.
        EXPECT_EQ(pages.filter(QStringLiteral(".html")), QStringList{page(c.topic)})
            << "F1 in " << focus.toStdString();
    }
    forms::setPrinterSource({});
}

// The show options of the editor: access keys that take the focus into a tab's page and then
// to another tab, then Return, press OK and ask for no help.
TEST_F(HelpKeysTest, ReturnAfterAccessKeysInTheShowOptionsPressesOkNotHelp)
{
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    editor.show();
    editor.ListView->addItems({picture(QStringLiteral("beach.bmp"), 40, 30)});
    const QList<QList<Qt::Key>> sequences = {
        {Qt::Key_I},
        {Qt::Key_I, Qt::Key_G},
        {Qt::Key_I, Qt::Key_T},
        {Qt::Key_I, Qt::Key_D},
        {Qt::Key_I, Qt::Key_M},
        {Qt::Key_T, Qt::Key_R, Qt::Key_G},
        {Qt::Key_G, Qt::Key_I, Qt::Key_S},
    };
    for (const QList<Qt::Key> &letters : sequences) {
        QString named;
        for (const Qt::Key letter : letters)
            named += QStringLiteral("Alt+") + QKeySequence(letter).toString() + u' ';
        SCOPED_TRACE(named.toStdString());
        bool reached = false;
        bool closed = false;
        QStringList pages;
        forms::DialogDriver driver;
        driver.work<SlideOptionsFrm>([&](SlideOptionsFrm &dialog) {
            reached = true;
            const QPointer<SlideOptionsFrm> alive(&dialog);
            pages = pagesOpenedBy([&] {
                for (const Qt::Key letter : letters) {
                    if (alive)
                        QTest::keyClick(&focusIn(dialog), letter, Qt::AltModifier);
                }
                if (alive)
                    QTest::keyClick(&focusIn(dialog), Qt::Key_Return);
            });
            closed = !alive || !alive->isVisible();
        });
        editor.CmdOptions_Click();
        ASSERT_TRUE(reached);
        EXPECT_TRUE(pages.isEmpty()) << pages.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(closed) << "Return did not press OK";
    }
    ModuleSlides::ShowModified = false;
    forms::Form<SlideLoadFrm>::unload();
}

// A help key held down repeats: it asks for its page once, at the first press, whether the
// key is a menu item's (the main window's Help Contents and Search) or the window's F1.
TEST_F(HelpKeysTest, AHelpKeyHeldDownAsksForItsPageOnce)
{
    MainViewFrm &w = window();
    w.show();
    const auto hold = [](QWidget &target, Qt::KeyboardModifiers modifiers) {
        const QPointer<QWidget> alive(&target);
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent key(type, Qt::Key_F1, modifiers, QString(), repeat);
            if (alive)
                QCoreApplication::sendEvent(alive, &key);
        };
        send(QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
    };
    struct Case
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        QString page;
    };
    const Case inMainWindow[] = {
        {"F1: Help Contents", Qt::NoModifier, QStringLiteral("index.html")},
        {"Shift+F1: Search", Qt::ShiftModifier, page(10)},
    };
    for (const Case &c : inMainWindow) {
        SCOPED_TRACE(c.name);
        QWidget &target = focusIn(w);
        EXPECT_EQ(pagesOpenedBy([&] { hold(target, c.modifiers); }), QStringList{c.page});
    }

    bool reached = false;
    visitWindowsOpenedBy(
        QStringLiteral("frmAddDesc"), [] { forms::Form<frmAddDesc>::get().show(); },
        [&](QWidget &dialog, const QString &) {
            if (dialog.objectName() != u"frmAddDesc")
                return;
            reached = true;
            QWidget &target = focusIn(dialog);
            EXPECT_EQ(pagesOpenedBy([&] { hold(target, Qt::NoModifier); }),
                      QStringList{page(1560)});
        });
    EXPECT_TRUE(reached);
}
