#pragma once

// Presses Escape and Enter in a program's dialogs as a user does: the dialog is opened by the
// command that opens it, and the key goes to whichever control has the focus there. Each test
// program lists its dialogs in its catalogue (DialogCatalogue.cpp) and runs both keys in each:
//
//     using DialogKeys = DialogKeysTest<MainWindowTest>;
//     TEST_P(DialogKeys, EscapeClosesTheDialog) { expectClosedByEscape(GetParam()); }
//
// Whatever the key brings up after it (a message box, a common dialog) is put away unanswered.

#include "KitFixture.h"
#include "LaunchRecorder.h"
#include "MsgBox.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>

// What Enter does in a dialog.
enum class EnterKey {
    Closes,    // presses the default button, which closes the dialog (OK, Close, Select)
    Stays,     // presses the default button, which works inside the dialog (Find, Next) or
               // checks the start values and says what is missing
    NotTested, // no default button, or the start values are not valid for it
};

struct DialogCase
{
    QString name;               // the dialog's object name (its form's name)
    std::function<void()> open; // runs the command that shows it
    EnterKey enter = EnterKey::Closes;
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

    static void press(QWidget &window, Qt::Key key, Outcome &outcome)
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
        // Enter presses the button that has the focus, else the default button.
        auto *button = qobject_cast<QPushButton *>(target);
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
                    press(window, key, outcome);
            });
            dialog.open();
            if (!outcome.reached && outcome.firstShown.isEmpty()) {
                QWidget *window = forms::loadedForm(dialog.name);
                if (window && window->isVisible()) {
                    outcome.firstShown = dialog.name;
                    press(*window, key, outcome);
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

    static void expectClosedByEscape(const DialogCase &dialog)
    {
        const Outcome outcome = pressIn(dialog, Qt::Key_Escape);
        if (reached(dialog, outcome)) {
            EXPECT_FALSE(outcome.open) << "Escape in " << outcome.focus.toStdString()
                                       << " left the dialog open" << shownAfter(outcome);
        }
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
