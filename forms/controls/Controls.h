#pragma once

// The plain controls every window builds: push buttons, check boxes, labels, list boxes, and the
// typing rule of text boxes that feed a file format. Each is created with its object name at a
// rectangle in twips within its container, as the windows' layouts give them:
//
//     CmdOK = forms::button(*this, "CmdOK", QStringLiteral("OK"), {3960, 5280, 1215, 375});
//     forms::label(*this, nullptr, QStringLiteral("Filename:"), {3000, 600, 1200, 255});
//     ListLang = forms::listBox(*this, "ListLang", {120, 870, 4800, 3300});
//     connect(ListLang, &forms::ListBox::KeyUp, this, &MyDialog::ListLang_KeyUp);
//
// Events are signals of the runtime's names with its arguments: virtual-key codes and the
// shift-state sum for keys, button codes and positions in twips for the mouse (Keys.h).

#include "ListBoxBase.h"
#include "RuntimeError.h"

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QPushButton;

namespace forms {

// A push button. It takes Enter while it has the focus, as command buttons do, in every window;
// with the focus anywhere else, Enter presses the one button the window makes its default
// (also from a multi-line text box, where Ctrl+Enter types the line break), unless the control
// with the focus has an Enter of its own and took the key (a folder list, a text box that runs
// a command).
QPushButton *button(QWidget &parent, const char *name, const QString &caption, const QRect &twips,
                    const QString &toolTip = QString());

QCheckBox *checkBox(QWidget &parent, const char *name, const QString &caption, const QRect &twips);

// A label. Its text is shown as written, never read as markup: labels show file names and
// descriptions, and a name such as "<b>.pxs" is a valid file name here. Click comes when the
// left button is let go over the label.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

Q_SIGNALS:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Hides a control for its own lifetime, so that a list changed line by line repaints once, and
// then gives the control back the keyboard focus it had: hiding a focused control moves the
// focus on to the next one, where the user's next key would land.
class HiddenWhileChanged
{
public:
    explicit HiddenWhileChanged(QWidget &control);
    ~HiddenWhileChanged();
    HiddenWhileChanged(const HiddenWhileChanged &) = delete;
    HiddenWhileChanged &operator=(const HiddenWhileChanged &) = delete;

private:
    QWidget &m_control;
    QPointer<QWidget> m_focus; // the control or one of its parts, when it had the focus
};

// `name` may be null for a fixed caption that no code reaches.
Label *label(QWidget &parent, const char *name, const QString &caption, const QRect &twips);

// A caption for a word-wrapped label that breaks its lines at blanks only, as Windows wraps a
// label: Qt also breaks after a slash or a hyphen, which splits a web address ("https://" at
// the end of one line, the rest on the next). The text is the same to read.
QString wrappedAtBlanks(const QString &caption);

// A list box of texts with one entry selected at most (the runtime's ListBox with MultiSelect
// 0). ListIndex is the selected entry, -1 when none. Click comes when the user clicks an entry
// or moves the selection with a key, and when the program sets ListIndex to an entry; DblClick
// on a double click. Only the left button selects: MouseDown of the right button finds the
// selection as it was. KeyUp and MouseDown come after the list has handled the key or the
// press, so a handler reads the new ListIndex.
class ListBox : public ListBoxBase
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;

    int listCount() const;
    // The text of entry i; empty outside the list.
    QString list(int index) const;
    // The first entry equal to `text` without regard to case, -1 when none.
    int find(const QString &text) const;

    void addItem(const QString &text);
    // Adds many entries at once, as fast as the list can take them.
    void addItems(const QStringList &texts);
    // Error 5 for an index outside the list.
    rt::Error removeItem(int index);
    void clear();
    // Replaces the entries and selects the first, as the dialogs fill their lists.
    void setItems(const QStringList &texts);

    int listIndex() const;
    // Makes an entry current and selected and raises Click; -1 clears the selection (without
    // Click: handlers read the selected entry). Error 380 for any other index outside the list,
    // which leaves the selection as it was.
    rt::Error setListIndex(int index);

Q_SIGNALS:
    void DblClick();

private:
    void ensureRead() const override {}
};

ListBox *listBox(QWidget &parent, const char *name, const QRect &twips);

// Refuses the characters of `refused` where they are typed into a text box (a line or plain
// text edit), for texts stored in a format that has no escape for them. A paste is not typing:
// the code that stores the text deals with them there.
void refuseTyped(QWidget &textBox, const QString &refused);

// Gives a window that is no dialog (a wizard in the main window's place) a dialog's Escape: it
// presses `cancel`, wherever the focus is, unless the control with the focus takes the key
// itself. (Enter presses the default button in every window, as in a dialog.)
void dialogKeys(QWidget &window, QPushButton &cancel);

// Lets only the digits 0 to 9 be typed into a text box (and the characters of `alsoTyped`,
// such as a decimal point), besides Backspace, Tab and the keys that type nothing; Enter and
// Escape still reach the window's default and cancel buttons.
void digitsOnly(QWidget &textBox, const QString &alsoTyped = {});

namespace detail {
// Installs the application-wide handler of Enter in every window (button(), above); again is
// harmless.
void installFormEnter();
} // namespace detail

} // namespace forms
