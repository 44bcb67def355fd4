#pragma once

// Presses Escape and Enter in a program's dialogs as a user does: the dialog is opened by the
// command that opens it, and the key goes to whichever control has the focus there. Each test
// program lists its dialogs in its catalogue (DialogCatalogue.cpp) and runs both keys in each,
// closes each by its close box, and sees that each stands whole on the screen, title bar
// included, once the window manager has framed it:
//
//     using PictavoDialogKeys = DialogKeysTest<MainWindowTest>;
//     DIALOG_KEY_TESTS(Pictavo, PictavoDialogKeys, catalogue());
//
// Whatever the key brings up after it (a message box, a common dialog) is put away unanswered.

#include "FakeWindowManager.h"
#include "KitFixture.h"
#include "LaunchRecorder.h"
#include "MsgBox.h"
#include "TitleButtons.h"
#include "system/Process.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

// What Enter does in a dialog.
enum class EnterKey {
    Closes,    // presses the default button, which closes the dialog (OK, Close, Select)
    Stays,     // presses the default button, which works inside the dialog (Find, Next) or
               // checks the start values and says what is missing
    NotTested, // no default button, or the start values are not valid for it
};

// The buttons a window's title bar asks the window manager for: a fixed or sizable dialog has
// the close box alone, unless its design gives it more.
struct TitleButtons
{
    bool minimise = false;
    bool maximise = false;
    bool close = true;

    friend bool operator==(const TitleButtons &, const TitleButtons &) = default;
};
inline constexpr TitleButtons AllTitleButtons{true, true, true};

inline void PrintTo(const TitleButtons &buttons, std::ostream *out)
{
    *out << (buttons.minimise ? "minimise " : "") << (buttons.maximise ? "maximise " : "")
         << (buttons.close ? "close" : "no close box");
}

// What the window's flags ask the window manager for: the buttons Qt turns them into.
inline TitleButtons titleButtonsAskedBy(const QWidget &window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    if (flags & Qt::FramelessWindowHint)
        return {false, false, false};
    return {flags.testFlag(Qt::WindowMinimizeButtonHint),
            flags.testFlag(Qt::WindowMaximizeButtonHint),
            flags.testFlag(Qt::WindowCloseButtonHint)};
}

// What Escape does in a window.
enum class EscapeKey {
    Closes, // the window goes: its cancel button, or the program's close
    Stays,  // the window has no use for Escape, or its design gives Escape to a button that
            // works inside it (Defaults, Help)
};

struct DialogCase
{
    QString name;               // the dialog's object name (its form's name)
    std::function<void()> open; // runs the command that shows it
    EnterKey enter = EnterKey::Closes;
    // The button Enter presses where the focus starts when that is not the default button: a
    // text box whose Enter runs a button's command (empty: the default button).
    QString enterButton = {};
    TitleButtons buttons = {};
    EscapeKey escape = EscapeKey::Closes;
};

inline void PrintTo(const DialogCase &dialog, std::ostream *out)
{
    *out << dialog.name.toStdString();
}

// The name a parameterised test gets from its dialog.
struct DialogCaseName
{
    template <class Info> std::string operator()(const Info &info) const
    {
        return info.param.name.toStdString();
    }
};

// The whole frame of a window, title bar included, lies in the room its screen gives windows,
// once the window manager has framed it (a maximised window fills that room without a frame
// around it).
inline void expectWholeOnTheScreen(const QWidget &window)
{
    const std::string name = window.objectName().toStdString();
    if (!window.isMaximized()) {
        ASSERT_TRUE(forms::windowFrameMargins(window).has_value())
            << name << " was not framed by the window manager";
    }
    const QRect frame = window.isMaximized() ? window.geometry() : forms::frameRect(window);
    const QRect room = window.screen()->availableGeometry();
    EXPECT_GE(frame.top(), room.top()) << name << ": the title bar lies above the screen";
    EXPECT_GE(frame.left(), room.left()) << name << ": the frame lies left of the screen";
    EXPECT_LE(frame.right(), room.right()) << name << ": the frame lies past the screen's right";
    EXPECT_LE(frame.bottom(), room.bottom()) << name << ": the frame lies below the screen";
}

// The buttons a user sees in the window and can press.
inline QList<QAbstractButton *> buttonsOf(QWidget &window)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->window() == &window && button->isVisible() && button->isEnabled())
            buttons << button;
    }
    return buttons;
}

inline QString nameOf(const QObject &object)
{
    return object.objectName().isEmpty() ? QString::fromLatin1(object.metaObject()->className())
                                         : object.objectName();
}

// Takes the buttons' commands away, so that a key only shows which button it reached; returns
// the names of the buttons that sent `signal` (pressed, clicked), in order.
template <class Signal = decltype(&QAbstractButton::pressed)>
std::shared_ptr<QStringList> silenced(const QList<QAbstractButton *> &buttons,
                                      Signal signal = &QAbstractButton::pressed)
{
    auto sent = std::make_shared<QStringList>();
    for (QAbstractButton *button : buttons) {
        QObject::disconnect(button, nullptr, nullptr, nullptr);
        QObject::connect(button, signal, [sent, name = nameOf(*button)] { *sent << name; });
    }
    return sent;
}

// `key` (Enter or Space) on each push button of the window that takes the keyboard presses
// that button, and it alone, and leaves it up. The buttons' commands are taken away first.
inline void expectKeyPressesEachFocusedButton(QWidget &window, Qt::Key key)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : buttonsOf(window)) {
        if (qobject_cast<QPushButton *>(button) && button->focusPolicy() & Qt::TabFocus)
            buttons << button;
    }
    const auto clicked = silenced(buttons, &QAbstractButton::clicked);
    const std::string keyName = QKeySequence(key).toString().toStdString();
    for (QAbstractButton *button : buttons) {
        clicked->clear();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key);
        EXPECT_EQ(*clicked, QStringList{nameOf(*button)})
            << keyName << " on " << nameOf(*button).toStdString();
        EXPECT_FALSE(button->isDown())
            << keyName << " left " << nameOf(*button).toStdString() << " held down";
    }
}

// When the window manager frames a window: at the first turn of the event loop after it shows,
// or late, once the program's own work around the showing is done.
enum class FramedWhen { AfterShow, Late };

inline const char *describeFraming(FramedWhen when)
{
    return when == FramedWhen::AfterShow ? "framed as it shows" : "framed late";
}

// Fixture is the program's window test fixture (a KitTest).
template <class Fixture = KitTest>
class DialogKeysTest : public Fixture, public ::testing::WithParamInterface<DialogCase>
{
protected:
    // What happened to the dialog when the key was pressed in it.
    struct Outcome
    {
        bool reached = false; // the dialog came up
        bool open = false;    // still on screen after the key
        bool defaultPressed = false;
        QString defaultButton; // the button Enter should press, empty when there is none
        bool defaultEnabled = false;
        QString focus;      // the control that took the key
        QString firstShown; // what came up first
        QStringList then;   // what the key brought up
    };

    static QPushButton *defaultButton(QWidget &window)
    {
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->isDefault() && button->isVisible() && button->window() == &window)
                return button;
        }
        return nullptr;
    }

    static void press(QWidget &window, Qt::Key key, Outcome &outcome,
                      const QString &enterButton = {})
    {
        outcome.reached = true;
        // The user's key comes once the dialog stands on screen.
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != &window)
            target = window.focusWidget() ? window.focusWidget() : &window;
        outcome.focus = target->objectName().isEmpty()
                            ? QString::fromLatin1(target->metaObject()->className())
                            : target->objectName();
        QPointer<QWidget> alive(&window);
        // Enter presses the button that has the focus, else the default button (or the button
        // the control with the focus gives its Enter to).
        auto *button = qobject_cast<QPushButton *>(target);
        if (!button && !enterButton.isEmpty())
            button = window.findChild<QPushButton *>(enterButton);
        if (!button)
            button = defaultButton(window);
        if (button) {
            outcome.defaultButton = button->objectName();
            outcome.defaultEnabled = button->isEnabled();
            QObject::connect(button, &QPushButton::clicked,
                             [&outcome] { outcome.defaultPressed = true; });
        }
        QTest::keyClick(target, key);
        outcome.open = alive && alive->isVisible();
    }

    // Opens the dialog and presses the key in it. A modeless dialog is found by its name once
    // its command has returned.
    static Outcome pressIn(const DialogCase &dialog, Qt::Key key)
    {
        Outcome outcome;
        {
            LaunchRecorder programs;
            forms::DialogDriver driver;
            driver.work<QWidget>([&](QWidget &window) {
                auto *box = qobject_cast<forms::MessageBoxDialog *>(&window);
                outcome.firstShown =
                    box ? box->prompt()
                        : QStringLiteral("%1 %2 \"%3\"")
                              .arg(QString::fromLatin1(window.metaObject()->className()),
                                   window.objectName(), window.windowTitle());
                if (window.objectName() == dialog.name)
                    press(window, key, outcome, dialog.enterButton);
            });
            dialog.open();
            if (!outcome.reached && outcome.firstShown.isEmpty()) {
                QWidget *window = forms::loadedForm(dialog.name);
                if (window && window->isVisible()) {
                    outcome.firstShown = dialog.name;
                    press(*window, key, outcome, dialog.enterButton);
                }
            }
            for (qsizetype i = 1; i < driver.shown().size(); ++i) {
                const forms::ShownWindow &shown = driver.shown().at(i);
                outcome.then << (shown.text.isEmpty() ? shown.name + u' ' + shown.title
                                                      : shown.text);
            }
        }
        forms::unloadAll();
        return outcome;
    }

    static std::string shownAfter(const Outcome &outcome)
    {
        if (outcome.then.isEmpty())
            return {};
        return "; then shown: \"" + outcome.then.join(QStringLiteral("\", \"")).toStdString() +
               "\"";
    }

    static bool reached(const DialogCase &dialog, const Outcome &outcome)
    {
        EXPECT_TRUE(outcome.reached)
            << dialog.name.toStdString() << " did not come up; first shown: \""
            << outcome.firstShown.toStdString() << "\"";
        return outcome.reached;
    }

    // Opens the dialog by its command and lets `work` use it once it is on the screen (a
    // modeless dialog once its command has returned); whatever else comes up is put away.
    static void workIn(const DialogCase &dialog, const std::function<void(QWidget &)> &work)
    {
        bool reached = false;
        {
            LaunchRecorder programs;
            forms::DialogDriver driver;
            const auto reach = [&](QWidget &window) {
                reached = true;
                work(window);
            };
            driver.work<QWidget>([&](QWidget &window) {
                if (window.objectName() == dialog.name)
                    reach(window);
            });
            dialog.open();
            if (!reached) {
                QWidget *window = forms::loadedForm(dialog.name);
                if (window && window->isVisible())
                    reach(*window);
            }
        }
        forms::unloadAll();
        EXPECT_TRUE(reached) << dialog.name.toStdString() << " did not come up";
    }

    // Opened by its command, the dialog stands whole on the screen once the window manager has
    // framed it, whether the frame comes as it shows or late.
    static void expectTheWholeDialogOnTheScreen(const DialogCase &dialog)
    {
        for (const FramedWhen when : {FramedWhen::AfterShow, FramedWhen::Late}) {
            SCOPED_TRACE(describeFraming(when));
            FakeWindowManager manager(when == FramedWhen::AfterShow
                                          ? FakeWindowManager::Framing::AfterShow
                                          : FakeWindowManager::Framing::WhenAsked);
            workIn(dialog, [&](QWidget &window) {
                QCoreApplication::processEvents();
                if (when == FramedWhen::Late) {
                    manager.frame(window);
                    QCoreApplication::processEvents();
                }
                expectWholeOnTheScreen(window);
            });
        }
    }

    // Opened by its command, the dialog's buttons are each pressed by Space where they have the
    // keyboard, and by Enter.
    static void expectKeysPressEachFocusedButton(const DialogCase &dialog)
    {
        workIn(dialog, [](QWidget &window) {
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
                expectKeyPressesEachFocusedButton(window, key);
        });
    }

    // The dialog asks the window manager for the title-bar buttons its design gives it.
    static void expectItsTitleBarButtons(const DialogCase &dialog)
    {
        workIn(dialog, [&dialog](QWidget &window) {
            EXPECT_EQ(titleButtonsAskedBy(window), dialog.buttons);
        });
    }

    static void expectEscape(const DialogCase &dialog)
    {
        const Outcome outcome = pressIn(dialog, Qt::Key_Escape);
        if (!reached(dialog, outcome))
            return;
        if (dialog.escape == EscapeKey::Closes) {
            EXPECT_FALSE(outcome.open) << "Escape in " << outcome.focus.toStdString()
                                       << " left the dialog open" << shownAfter(outcome);
        } else {
            EXPECT_TRUE(outcome.open) << "Escape in " << outcome.focus.toStdString()
                                      << " closed the dialog" << shownAfter(outcome);
        }
    }

    // What a dialog's close box did.
    struct CloseBoxOutcome
    {
        bool reached = false;
        bool open = true;       // still on screen after the close
        QStringList changed;    // the controls whose value the close changed
        QStringList then;       // what the close brought up
        qsizetype launched = 0; // programs started by the close (a help page)
    };

    // Closes the window as its close box does: the window manager's close, which the platform
    // marks spontaneous, with the controls watched for a value that changes.
    static void closeByItsCloseBox(QWidget &window, forms::DialogDriver &driver,
                                   const LaunchRecorder &programs, CloseBoxOutcome &outcome)
    {
        outcome.reached = true;
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        auto changed = std::make_shared<QStringList>();
        const auto note = [changed](QObject *control) {
            return [changed, name = nameOf(*control)] { *changed << name; };
        };
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
            QObject::connect(button, &QAbstractButton::toggled, note(button));
        for (QLineEdit *edit : window.findChildren<QLineEdit *>())
            QObject::connect(edit, &QLineEdit::textChanged, note(edit));
        for (QComboBox *combo : window.findChildren<QComboBox *>())
            QObject::connect(combo, &QComboBox::currentIndexChanged, note(combo));
        for (QAbstractSlider *slider : window.findChildren<QAbstractSlider *>())
            QObject::connect(slider, &QAbstractSlider::valueChanged, note(slider));
        for (QSpinBox *spin : window.findChildren<QSpinBox *>())
            QObject::connect(spin, &QSpinBox::valueChanged, note(spin));
        const qsizetype shownBefore = driver.shown().size();
        const qsizetype launchedBefore = programs.starts().size();
        QPointer<QWidget> alive(&window);
        ASSERT_NE(window.windowHandle(), nullptr);
        forms::closeByTheCloseBox(window);
        QCoreApplication::processEvents();
        outcome.open = alive && alive->isVisible();
        outcome.changed = *changed;
        for (qsizetype i = shownBefore; i < driver.shown().size(); ++i) {
            const forms::ShownWindow &shown = driver.shown().at(i);
            outcome.then << (shown.text.isEmpty() ? shown.name + u' ' + shown.title : shown.text);
        }
        outcome.launched = programs.starts().size() - launchedBefore;
    }

    // Opened by its command and closed by its close box, the dialog goes, and nothing else
    // happens: no button's command runs (Defaults, Help), no control is reset, nothing comes
    // up, and no help page opens.
    static void expectClosedByTheCloseBox(const DialogCase &dialog)
    {
        CloseBoxOutcome outcome;
        {
            LaunchRecorder programs;
            forms::DialogDriver driver;
            driver.work<QWidget>([&](QWidget &window) {
                if (window.objectName() == dialog.name)
                    closeByItsCloseBox(window, driver, programs, outcome);
            });
            dialog.open();
            if (!outcome.reached) {
                QWidget *window = forms::loadedForm(dialog.name);
                if (window && window->isVisible())
                    closeByItsCloseBox(*window, driver, programs, outcome);
            }
        }
        forms::unloadAll();
        ASSERT_TRUE(outcome.reached) << dialog.name.toStdString() << " did not come up";
        EXPECT_FALSE(outcome.open) << "the close box left the dialog open";
        EXPECT_EQ(outcome.changed, QStringList()) << "the close box changed these controls";
        EXPECT_EQ(outcome.then, QStringList()) << "the close box brought these up";
        EXPECT_EQ(outcome.launched, 0) << "the close box opened a help page or a program";
    }

    static void expectEnterPressesTheDefault(const DialogCase &dialog)
    {
        if (dialog.enter == EnterKey::NotTested)
            GTEST_SKIP() << "Enter has no default button to press here";
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "keypad Enter");
            const Outcome outcome = pressIn(dialog, key);
            if (!reached(dialog, outcome))
                return;
            ASSERT_FALSE(outcome.defaultButton.isEmpty()) << "the dialog has no default button";
            ASSERT_TRUE(outcome.defaultEnabled)
                << outcome.defaultButton.toStdString() << " is disabled at the start";
            EXPECT_TRUE(outcome.defaultPressed)
                << "Enter in " << outcome.focus.toStdString() << " did not press "
                << outcome.defaultButton.toStdString();
            if (dialog.enter == EnterKey::Closes) {
                EXPECT_FALSE(outcome.open) << "Enter in " << outcome.focus.toStdString()
                                           << " left the dialog open" << shownAfter(outcome);
            }
        }
    }
};

// The main windows of the programs, each shown as its program shows it at the start, with the
// keys of the dialogs pressed in them: Enter and keypad Enter where the focus starts, Enter on
// each of their buttons, Escape, and the Alt+letter of each button; and their place on the
// screen once the window manager has framed them. Each test program lists its main windows
// beside its dialogs:
//
//     using MainWindowKeys = MainWindowKeysTest<MainWindowTest>;
//     TEST_P(MainWindowKeys, EnterWhereTheFocusStarts) {
//     expectEnterWhereTheFocusStarts(GetParam()); }

struct MainWindowCase
{
    QString name;                    // the window's object name (its form's name)
    std::function<QWidget *()> open; // shows the window as its program does at the start
    QString enter;                   // the button Enter presses where the focus starts; empty: none
    EscapeKey escape = EscapeKey::Closes;
    TitleButtons buttons = AllTitleButtons; // what its title bar asks for
};

inline void PrintTo(const MainWindowCase &window, std::ostream *out)
{
    *out << window.name.toStdString();
}

// Loads a program's form and shows it (MainWindowCase::open).
template <class T> QWidget *showForm()
{
    T &window = forms::Form<T>::get();
    window.show();
    return &window;
}

// Shows the window as the user meets it at the start, in front, with the keyboard; null, after
// a failure, when it did not come up.
inline QWidget *openedAtStart(const MainWindowCase &window)
{
    QWidget *shown = window.open();
    if (!shown || !shown->isVisible()) {
        ADD_FAILURE() << window.name.toStdString() << " did not come up";
        return nullptr;
    }
    QApplication::setActiveWindow(shown);
    QCoreApplication::processEvents();
    return shown;
}

template <class Fixture = KitTest>
class MainWindowKeysTest : public Fixture, public ::testing::WithParamInterface<MainWindowCase>
{
protected:
    static QWidget *opened(const MainWindowCase &window) { return openedAtStart(window); }

    // Where the user's key goes: the control with the focus, else the window.
    static QWidget &keyTarget(QWidget &window)
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == &window)
            return *focus;
        return window.focusWidget() ? *window.focusWidget() : window;
    }

    // Opens the window and presses the key where the focus starts, the buttons' commands
    // running; whatever the key brings up is put away. Returns the buttons the key clicked, and
    // whether the window still stands.
    static std::pair<QStringList, bool> pressAtStart(const MainWindowCase &window, Qt::Key key,
                                                     Qt::KeyboardModifiers modifiers = {})
    {
        QStringList clicked;
        bool open = false;
        {
            LaunchRecorder programs;
            forms::DialogDriver driver;
            QWidget *const found = opened(window);
            if (!found)
                return {};
            QWidget &shown = *found;
            for (QAbstractButton *button : buttonsOf(shown)) {
                QObject::connect(button, &QAbstractButton::clicked,
                                 [&clicked, name = nameOf(*button)] { clicked << name; });
            }
            QPointer<QWidget> alive(&shown);
            QTest::keyClick(&keyTarget(shown), key, modifiers);
            open = alive && alive->isVisible();
        }
        forms::unloadAll();
        return {clicked, open};
    }

    static void expectEnterWhereTheFocusStarts(const MainWindowCase &window)
    {
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
              std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
            SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "keypad Enter");
            const auto [clicked, open] = pressAtStart(window, key, modifiers);
            if (window.enter.isEmpty()) {
                EXPECT_EQ(clicked, QStringList()) << "Enter pressed a button";
                EXPECT_TRUE(open) << "Enter closed the window";
            } else {
                EXPECT_EQ(clicked, QStringList{window.enter});
            }
        }
    }

    // Placed as its program places it at the start, the whole window lies on the screen once
    // the window manager has framed it: its title bar is where the user can take it.
    static void expectTheWholeWindowOnTheScreen(const MainWindowCase &window)
    {
        {
            FakeWindowManager manager;
            forms::DialogDriver driver;
            QWidget *const found = opened(window);
            if (!found)
                return;
            manager.frame(*found);
            expectWholeOnTheScreen(*found);
        }
        forms::unloadAll();
    }

    // The window asks the window manager for the title-bar buttons its design gives it.
    static void expectItsTitleBarButtons(const MainWindowCase &window)
    {
        {
            forms::DialogDriver driver;
            if (QWidget *const found = opened(window)) {
                EXPECT_EQ(titleButtonsAskedBy(*found), window.buttons);
            }
        }
        forms::unloadAll();
    }

    static void expectEscape(const MainWindowCase &window)
    {
        const bool open = pressAtStart(window, Qt::Key_Escape).second;
        if (window.escape == EscapeKey::Closes)
            EXPECT_FALSE(open) << "Escape left the window open";
        else
            EXPECT_TRUE(open) << "Escape closed the window";
    }

    // Enter and Space on a button that has the focus press that button.
    static void expectKeyPressesTheFocusedButton(const MainWindowCase &window, Qt::Key key)
    {
        {
            forms::DialogDriver driver;
            QWidget *const found = opened(window);
            if (!found)
                return;
            expectKeyPressesEachFocusedButton(*found, key);
        }
        forms::unloadAll();
    }

    // How many of the window's buttons, tabs and top menus use each Alt+letter.
    static QHash<int, int> letterUses(QWidget &window)
    {
        QStringList captions;
        for (QAbstractButton *button : buttonsOf(window))
            captions << button->text();
        for (QTabBar *tabs : window.findChildren<QTabBar *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isVisible() && tabs->isTabEnabled(i))
                    captions << tabs->tabText(i);
            }
        }
        for (QMenuBar *bar : window.findChildren<QMenuBar *>()) {
            for (QAction *menu : bar->actions()) {
                if (menu->isVisible())
                    captions << menu->text();
            }
        }
        QHash<int, int> uses;
        for (const QString &caption : captions) {
            const QKeySequence letter = QKeySequence::mnemonic(caption);
            if (!letter.isEmpty())
                ++uses[letter[0].toCombined()];
        }
        return uses;
    }

    // Each button's Alt+letter, pressed where the focus stands, reaches that button and no
    // other. A letter that two controls share moves the focus between them instead, as on
    // Windows, and presses no button; a letter a top menu also has opens the menu
    // (expectAltLettersOpenTheirMenus).
    static void expectAltLettersReachTheirButtons(const MainWindowCase &window)
    {
        {
            forms::DialogDriver driver;
            QWidget *const found = opened(window);
            if (!found)
                return;
            QWidget &shown = *found;
            const QList<QAbstractButton *> buttons = buttonsOf(shown);
            const QHash<int, int> uses = letterUses(shown);
            const auto pressed = silenced(buttons);
            for (QAbstractButton *button : buttons) {
                const QKeySequence letter = QKeySequence::mnemonic(button->text());
                if (letter.isEmpty())
                    continue;
                pressed->clear();
                QTest::keyClick(&keyTarget(shown), letter[0].key(), letter[0].keyboardModifiers());
                const bool shared = uses.value(letter[0].toCombined()) > 1;
                EXPECT_EQ(*pressed, shared ? QStringList() : QStringList{nameOf(*button)})
                    << letter.toString().toStdString() << " for " << nameOf(*button).toStdString()
                    << " \"" << button->text().toStdString() << "\"";
            }
        }
        forms::unloadAll();
    }

    // Each top menu's Alt+letter, pressed where the focus stands, drops that menu down at the
    // first press, whichever button or tab shares the letter: no button is pressed, no tab
    // turns, and the focus stays where it was. (Of two menus with one letter, the first opens.)
    static void expectAltLettersOpenTheirMenus(const MainWindowCase &window)
    {
        {
            forms::DialogDriver driver;
            QWidget *const found = opened(window);
            if (!found)
                return;
            QWidget &shown = *found;
            const auto pressed = silenced(buttonsOf(shown));
            QList<std::pair<QTabBar *, int>> tabs;
            for (QTabBar *bar : shown.findChildren<QTabBar *>())
                tabs.append({bar, bar->currentIndex()});
            QWidget *const target = &keyTarget(shown);
            QList<int> letters;
            for (QMenuBar *bar : shown.findChildren<QMenuBar *>()) {
                if (bar->window() != &shown || !bar->isVisible())
                    continue;
                for (QAction *title : bar->actions()) {
                    const QKeySequence letter = QKeySequence::mnemonic(title->text());
                    if (!title->menu() || !title->isVisible() || !title->isEnabled() ||
                        letter.isEmpty() || letters.contains(letter[0].toCombined()))
                        continue;
                    letters << letter[0].toCombined();
                    SCOPED_TRACE(letter.toString().toStdString() + " for \"" +
                                 title->text().toStdString() + "\"");
                    pressed->clear();
                    QTest::keyClick(target, letter[0].key(), letter[0].keyboardModifiers());
                    QWidget *popup = QApplication::activePopupWidget();
                    EXPECT_EQ(popup, title->menu()) << "the menu did not drop down";
                    EXPECT_EQ(*pressed, QStringList());
                    for (const auto &[bar, index] : tabs)
                        EXPECT_EQ(bar->currentIndex(), index) << "a tab turned";
                    if (popup)
                        popup->close();
                    EXPECT_EQ(&keyTarget(shown), target) << "the focus moved";
                }
            }
        }
        forms::unloadAll();
    }
};

// The orders in which the window manager's late answers to a window that shows may come: the
// answer to a size the program asked for before its last one, and a turn or more later the
// frame, each some turns of the event loop after the window shows (0 and 1, 0 and 2, 1 and 2,
// 0 and 3 ...).
constexpr int LateAnswerOrders = 20;

inline FakeWindowManager::LateAnswers lateAnswers(int order)
{
    int frameAfter = 1;
    while (order >= frameAfter) {
        order -= frameAfter;
        ++frameAfter;
    }
    return {order, frameAfter};
}

// A first start of a program's main window, once for each order of the window manager's late
// answers (each a start of its own, with nothing remembered from the one before).
template <class Fixture = KitTest>
class FirstStartTest : public Fixture,
                       public ::testing::WithParamInterface<std::tuple<MainWindowCase, int>>
{
protected:
    // However late the window manager answers, and whatever it answers last, the whole window
    // stands on the screen at the size the program gave it: not a size the program asked for
    // before its last one (the whole screen, at the viewer's start), nor maximised, which the
    // settings of a first start do not ask for.
    static void expectTheWholeWindowOnTheScreen(const MainWindowCase &window, int order)
    {
        {
            const FakeWindowManager::LateAnswers late = lateAnswers(order);
            FakeWindowManager manager(late);
            forms::DialogDriver driver;
            QWidget *const found = openedAtStart(window);
            if (!found)
                return;
            // The answers, and a few turns more for the program to put right what they did.
            for (int turn = 0; turn <= std::max(late.sizeAfterTurns, late.frameAfterTurns) + 3;
                 ++turn)
                QCoreApplication::processEvents();
            expectWholeOnTheScreen(*found);
            EXPECT_FALSE(found->isMaximized()) << "a first start maximised the window";
            if (const std::optional<QSize> stale = manager.answeredLate(*found)) {
                EXPECT_NE(found->size(), *stale) << "the window took the size answered late";
            }
        }
        forms::unloadAll();
    }
};

// A first start of a program's main window that the window manager or the user moves, resizes,
// or both, a moment after the window appears: a placement rule, a drag of the title bar or the
// border, a tiling key, a pager, a script.
template <class Fixture = KitTest>
class WindowSystemChangeTest : public Fixture,
                               public ::testing::WithParamInterface<MainWindowCase>
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        platform::process::setTickSource([this] { return m_now; });
    }

    void TearDown() override
    {
        platform::process::setTickSource({});
        Fixture::TearDown();
    }

    // At once and while a late answer of the window manager may still come (ms after the frame),
    // the change stays: the window lies where the window system put it, at the size it gave it.
    // A window of a fixed size is only moved.
    void expectTheChangesStay(const MainWindowCase &window)
    {
        for (const win::DWORD after : {0u, 100u, 300u}) {
            for (const auto &[move, resize] : {std::pair(true, false), std::pair(false, true),
                                               std::pair(true, true)}) {
                SCOPED_TRACE(std::string(move ? "moved" : "") + (move && resize ? " and " : "") +
                             (resize ? "resized" : "") + " " + std::to_string(after) +
                             " ms after it appears");
                {
                    FakeWindowManager manager(FakeWindowManager::Framing::AfterShow);
                    forms::DialogDriver driver;
                    QWidget *const found = openedAtStart(window);
                    if (!found)
                        return;
                    QCoreApplication::processEvents();
                    ASSERT_TRUE(forms::windowFrameMargins(*found).has_value());
                    m_now += after;
                    QRect wanted = found->geometry();
                    if (move)
                        wanted.translate(24, 16);
                    if (resize && found->minimumSize() != found->maximumSize())
                        wanted.setSize(wanted.size() + QSize(40, 30));
                    FakeWindowManager::reportGeometry(*found, wanted);
                    for (int turn = 0; turn < 4; ++turn)
                        QCoreApplication::processEvents();
                    const QRect now = found->geometry();
                    EXPECT_EQ(now, wanted)
                        << "the window went to " << now.width() << "x" << now.height() << " at "
                        << now.x() << "," << now.y();
                }
                forms::unloadAll();
                m_now += 5000;
            }
        }
    }

private:
    win::DWORD m_now = 1000;
};

// The window-system changes of a program's main windows: `suite` is its WindowSystemChangeTest
// fixture.
#define WINDOW_SYSTEM_CHANGE_TESTS(prefix, suite, cases)                                           \
    TEST_P(suite, AMoveOrResizeOfTheWindowSystemStaysFromTheMomentTheWindowAppears)               \
    {                                                                                              \
        this->expectTheChangesStay(GetParam());                                                    \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(prefix, suite, ::testing::ValuesIn(cases), DialogCaseName())

struct FirstStartName
{
    template <class Info> std::string operator()(const Info &info) const
    {
        const FakeWindowManager::LateAnswers late = lateAnswers(std::get<1>(info.param));
        return std::get<0>(info.param).name.toStdString() + "_SizeAfter" +
               std::to_string(late.sizeAfterTurns) + "FrameAfter" +
               std::to_string(late.frameAfterTurns);
    }
};

// The first starts of a program's main windows: `suite` is its FirstStartTest fixture.
//
//     using TraydockFirstStarts = FirstStartTest<LauncherTest>;
//     FIRST_START_TESTS(Traydock, TraydockFirstStarts, mainWindows());
#define FIRST_START_TESTS(prefix, suite, cases)                                                    \
    TEST_P(suite, TheWholeWindowIsOnTheScreenWhenTheWindowManagerAnswersLate)                      \
    {                                                                                              \
        this->expectTheWholeWindowOnTheScreen(std::get<0>(GetParam()), std::get<1>(GetParam()));   \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        prefix, suite,                                                                             \
        ::testing::Combine(::testing::ValuesIn(cases), ::testing::Range(0, LateAnswerOrders)),     \
        FirstStartName())

// The dialog tests of a program's catalogue: `suite` is its DialogKeysTest fixture, run over
// `cases` under the name `prefix`.
#define DIALOG_KEY_TESTS(prefix, suite, cases)                                                     \
    TEST_P(suite, EscapeClosesTheDialogOrPressesTheButtonItIsGiven)                                \
    {                                                                                              \
        this->expectEscape(GetParam());                                                            \
    }                                                                                              \
    TEST_P(suite, TheCloseBoxClosesTheDialogAndDoesNothingElse)                                    \
    {                                                                                              \
        this->expectClosedByTheCloseBox(GetParam());                                               \
    }                                                                                              \
    TEST_P(suite, EnterPressesTheDefaultButton)                                                    \
    {                                                                                              \
        this->expectEnterPressesTheDefault(GetParam());                                            \
    }                                                                                              \
    TEST_P(suite, SpaceAndEnterPressTheFocusedButton)                                              \
    {                                                                                              \
        this->expectKeysPressEachFocusedButton(GetParam());                                        \
    }                                                                                              \
    TEST_P(suite, AsksForTheTitleBarButtonsOfItsDesign)                                            \
    {                                                                                              \
        this->expectItsTitleBarButtons(GetParam());                                                \
    }                                                                                              \
    TEST_P(suite, TheWholeDialogIsOnTheScreen)                                                     \
    {                                                                                              \
        this->expectTheWholeDialogOnTheScreen(GetParam());                                         \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(prefix, suite, ::testing::ValuesIn(cases), DialogCaseName())

// The main-window tests of a program's catalogue: `suite` is its MainWindowKeysTest fixture.
#define MAIN_WINDOW_KEY_TESTS(prefix, suite, cases)                                                \
    TEST_P(suite, EnterWhereTheFocusStarts)                                                        \
    {                                                                                              \
        this->expectEnterWhereTheFocusStarts(GetParam());                                          \
    }                                                                                              \
    TEST_P(suite, EnterPressesTheFocusedButton)                                                    \
    {                                                                                              \
        this->expectKeyPressesTheFocusedButton(GetParam(), Qt::Key_Return);                        \
    }                                                                                              \
    TEST_P(suite, SpacePressesTheFocusedButton)                                                    \
    {                                                                                              \
        this->expectKeyPressesTheFocusedButton(GetParam(), Qt::Key_Space);                         \
    }                                                                                              \
    TEST_P(suite, AsksForTheTitleBarButtonsOfItsDesign)                                            \
    {                                                                                              \
        this->expectItsTitleBarButtons(GetParam());                                                \
    }                                                                                              \
    TEST_P(suite, Escape)                                                                          \
    {                                                                                              \
        this->expectEscape(GetParam());                                                            \
    }                                                                                              \
    TEST_P(suite, TheWholeWindowIsOnTheScreen)                                                     \
    {                                                                                              \
        this->expectTheWholeWindowOnTheScreen(GetParam());                                         \
    }                                                                                              \
    TEST_P(suite, AltLettersReachTheirButtons)                                                     \
    {                                                                                              \
        this->expectAltLettersReachTheirButtons(GetParam());                                       \
    }                                                                                              \
    TEST_P(suite, AltLettersOfTheMenusOpenTheirMenus)                                              \
    {                                                                                              \
        this->expectAltLettersOpenTheirMenus(GetParam());                                          \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(prefix, suite, ::testing::ValuesIn(cases), DialogCaseName())
