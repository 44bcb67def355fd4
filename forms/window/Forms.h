#pragma once

// Start-up of the window kit, and the loaded forms: each window of a program is one global
// instance, created (loaded) on first use and destroyed when it is unloaded. Closing a window
// unloads it, whichever way it is closed; hiding it keeps it loaded. A dialog's close box (the
// window manager's close, Alt+F4) unloads it with its cancel result and never runs its Escape
// (reject), which a dialog may give to a button that keeps it up (Defaults, Help); the form's
// own close handler runs and may refuse.
//
//     forms::Form<WaitFrm>::get().lblMsg->setText(...);   // loads WaitFrm when it is not loaded
//     forms::Form<WaitFrm>::get().show();
//     if (forms::isLoaded(QStringLiteral("WaitFrm")))
//         forms::Form<WaitFrm>::unload();

#include "Modal.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <concepts>
#include <type_traits>

namespace forms {

// Installs the kit's application-wide handlers and puts the kit back to its start values.
// Programs call it once, after the QApplication exists.
void initialise();

// The handlers the kit puts in place for the whole application: the focus frame
// (FocusFrame.h), the dialog font (DialogFont.h), the F1 help key, the title-bar buttons a
// window has (TitleButtons.h), Enter in multi-line text boxes, the media interface's windows
// and error box, the shell's delete question. Installing them again is harmless. They are
// start-up, not state: no reset takes them away.
void installApplicationHandlers();

// Puts every part of the kit back to its start values: unloads every loaded form, clears the
// hooks (topmost, help), the title, the help file, the pointer and the cursor count. Call it
// from outside any window's own event handlers.
void reset();

// The one reset of this layer and the layer below: platform::initialise(programPath), then
// reset(). The resets of the layers above call it first; tests reach it through their fixture.
void resetProgram(const QString &programPath = QString());

// Is a form of this name (its class name without namespaces) loaded?
bool isLoaded(const QString &name);
QWidget *loadedForm(const QString &name);
QStringList loadedForms();

// Unloads a window as closing it does: its close handler runs and may refuse (false). A form
// that is no longer loaded is left alone (true).
bool unload(QWidget &window);

// Whether the window of a form (or of a control on it) still stands: false once the form was
// unloaded. A form unloaded while one of its own handlers runs is kept until the handler has
// returned (forms::Application), so the handler can ask this after it let events run, and
// stop. Windows that are not forms stand while they exist.
bool stands(const QWidget &widget);

// DoEvents for a window's handler: lets pending events run, with the window kept until the
// handler has returned, and tells whether the window still stands afterwards.
//
//     if (!forms::DoEvents(*this))
//         return; // the window was unloaded meanwhile (Escape, F10, the program's end)
bool DoEvents(QWidget &window);

// Unloads every loaded form; one that refuses is destroyed all the same. For the end of the
// program and for tests.
void unloadAll();

// True while unloadAll runs. The windows then go because the program is over (or a test tears
// down), not because the user asked one of them to close: a close handler leaves out its
// questions and the duties of a user's close (a main window's saving of its exit state).
bool unloadingAll();

namespace detail {

void adopt(QWidget &window, const QString &name);
QString formName(const char *className);

// A form's class name is its name, so each form class needs its own meta-object.
template <class T>
constexpr bool hasOwnMetaObject =
    std::is_same_v<decltype(&T::qt_metacall), int (T::*)(QMetaObject::Call, int, void **)>;

} // namespace detail

// The global instance of form class T: created on first use, destroyed when unloaded.
template <class T> class Form
{
    static_assert(std::derived_from<T, QWidget>, "a form is a window");
    static_assert(std::is_default_constructible_v<T>, "a form loads without arguments");

public:
    static QString name()
    {
        static_assert(detail::hasOwnMetaObject<T>, "a form class needs Q_OBJECT");
        return detail::formName(T::staticMetaObject.className());
    }

    // The loaded instance; loads the form first when it is not loaded.
    static T &get()
    {
        if (T *window = find())
            return *window;
        // The kit owns a loaded form: closing it deletes it (Qt::WA_DeleteOnClose).
        T *window = new T();
        detail::adopt(*window, name());
        return *window;
    }

    // The loaded instance, or nullptr; never loads.
    static T *find() { return qobject_cast<T *>(loadedForm(name())); }
    static bool isLoaded() { return find() != nullptr; }

    // Unloads the form when it is loaded; false when its close handler refused.
    static bool unload()
    {
        T *window = find();
        return !window || forms::unload(*window);
    }

    // Loads the form when needed and shows it modally.
    static int showModal(AfterModal after = AfterModal::Keep)
    {
        return forms::showModal(get(), after);
    }
};

} // namespace forms
