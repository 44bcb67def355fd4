#include "Controls.h"

#include "Application.h"
#include "FileListBoxView.h"
#include "KeyPreview.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace forms {

namespace {

void place(QWidget &widget, const QRect &twips)
{
    moveInTwips(widget, twips.x(), twips.y(), twips.width(), twips.height());
}

void name(QObject &control, const char *objectName)
{
    if (objectName)
        control.setObjectName(QString::fromLatin1(objectName));
}

// Lives as a child of the text box it guards, so it goes with it.
class TypingGuard : public QObject
{
public:
    TypingGuard(QWidget &textBox, const QString &refused) : QObject(&textBox), m_refused(refused)
    {
        textBox.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (typed.size() == 1 && m_refused.contains(typed.front()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_refused;
};

// Typing gives digits only. The keys that type nothing (arrows, Home, End) pass, and so do
// Backspace and Tab, and Enter and Escape: they belong to the window's default and cancel
// buttons.
class DigitGuard : public QObject
{
public:
    DigitGuard(QWidget &textBox, const QString &alsoTyped) : QObject(&textBox), m_also(alsoTyped)
    {
        textBox.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            switch (key->key()) {
            case Qt::Key_Backspace:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                break;
            default:
                if (!typed.isEmpty() &&
                    !(typed.size() == 1 &&
                      ((typed[0] >= u'0' && typed[0] <= u'9') || m_also.contains(typed[0]))))
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_also;
};

QPushButton *defaultButton(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->window() == &window && button->isDefault() && button->isVisible())
            return button;
    }
    return nullptr;
}

bool isEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Held down, Enter presses its button once: the repeats would run the command again, or answer
// the message box it brings up. (The key guard takes them before they come here, but in a
// multi-line text box.)
void press(QPushButton &button, const QKeyEvent &key)
{
    if (button.isEnabled() && !isKeyRepeat(key))
        button.click();
}

// Enter in every window, dialog or not, as Windows gives it to command buttons: on a button that
// has the focus it presses that button. Elsewhere it goes to the control with the focus first:
// a control with an Enter of its own (a folder list opens its folder, a text box runs its
// command) takes it and keeps it. A key that no control took reaches the window, where it
// presses the window's default button. In a multi-line text box of a window with a default
// button, Enter presses the default button and Ctrl+Enter types the line break.
class FormEnter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isEnter(*key))
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QWidget &window = *widget->window();
        // Menus and the lists of combo boxes keep their Enter.
        if (!isFormWindow(window))
            return false;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            if (modifiers != Qt::NoModifier || !button->isEnabled())
                return false;
            press(*button, *key);
            return true;
        }
        if (widget == &window) {
            if (modifiers != Qt::NoModifier)
                return false;
            QPushButton *button = defaultButton(window);
            if (button)
                press(*button, *key);
            return button != nullptr;
        }
        auto *plain = qobject_cast<QPlainTextEdit *>(widget);
        auto *rich = qobject_cast<QTextEdit *>(widget);
        QPushButton *button = plain || rich ? defaultButton(window) : nullptr;
        if (!button)
            return false;
        if (modifiers == Qt::NoModifier) {
            press(*button, *key);
            return true;
        }
        if (modifiers == Qt::ControlModifier) {
            if (plain && !plain->isReadOnly())
                plain->insertPlainText(QStringLiteral("\n"));
            else if (rich && !rich->isReadOnly())
                rich->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        return false;
    }
};

// Escape in a window that is no dialog, as a dialog's: a key that no control took presses the
// cancel button.
class WindowCancelKey : public QObject
{
public:
    WindowCancelKey(QWidget &window, QPushButton &cancel)
        : QObject(&window), m_window(window), m_cancel(&cancel)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !m_cancel ||
            !m_cancel->isVisible())
            return false;
        if (m_cancel->isEnabled())
            m_cancel->click();
        return true;
    }

private:
    QWidget &m_window;
    QPointer<QPushButton> m_cancel;
};

QPointer<FormEnter> formEnter;

} // namespace

QPushButton *button(QWidget &parent, const char *objectName, const QString &caption,
                    const QRect &twips, const QString &toolTip)
{
    auto *result = new QPushButton(caption, &parent);
    name(*result, objectName);
    result->setToolTip(toolTip);
    // Enter presses the button that has the focus (FormEnter) and elsewhere the default
    // button; Qt's own rule would make a button the default for good once it had the focus.
    result->setAutoDefault(false);
    place(*result, twips);
    return result;
}

QCheckBox *checkBox(QWidget &parent, const char *objectName, const QString &caption,
                    const QRect &twips)
{
    auto *result = new QCheckBox(caption, &parent);
    name(*result, objectName);
    place(*result, twips);
    return result;
}

Label::Label(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

HiddenWhileChanged::HiddenWhileChanged(QWidget &control) : m_control(control)
{
    QWidget *focus = control.window()->focusWidget();
    if (focus == &control || control.isAncestorOf(focus))
        m_focus = focus;
    control.hide();
}

HiddenWhileChanged::~HiddenWhileChanged()
{
    m_control.show();
    if (m_focus)
        m_focus->setFocus();
}

Label *label(QWidget &parent, const char *objectName, const QString &caption, const QRect &twips)
{
    auto *result = new Label(&parent);
    name(*result, objectName);
    result->setText(caption);
    place(*result, twips);
    return result;
}

QString wrappedAtBlanks(const QString &caption)
{
    // U+2060 WORD JOINER: no line break on either side, and nothing drawn.
    constexpr char16_t wordJoiner = 0x2060;
    QString result;
    result.reserve(caption.size() + 8);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        result += caption[i];
        const bool breakable = caption[i] == u'/' || caption[i] == u'-';
        if (breakable && i + 1 < caption.size() && !caption[i + 1].isSpace())
            result += QChar(wordJoiner);
    }
    return result;
}

ListBox::ListBox(QWidget *parent)
    : ListBoxBase(
          parent, [](int) { return false; }, [this] { Q_EMIT DblClick(); })
{}

ListBox::~ListBox() = default;

int ListBox::listCount() const
{
    return m_view->count();
}

QString ListBox::list(int index) const
{
    const QListWidgetItem *item = m_view->item(index);
    return item ? item->text() : QString();
}

int ListBox::find(const QString &text) const
{
    for (int i = 0; i < m_view->count(); ++i) {
        if (m_view->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ListBox::addItem(const QString &text)
{
    m_view->addItem(text);
}

void ListBox::addItems(const QStringList &texts)
{
    m_view->addItems(texts);
}

rt::Error ListBox::removeItem(int index)
{
    if (index < 0 || index >= m_view->count())
        return {rt::errInvalidProcedureCall};
    delete m_view->takeItem(index);
    return {};
}

void ListBox::clear()
{
    m_view->clear();
}

void ListBox::setItems(const QStringList &texts)
{
    m_view->clear();
    m_view->addItems(texts);
    if (!texts.isEmpty())
        setListIndex(0);
}

int ListBox::listIndex() const
{
    const QModelIndexList selection = m_view->selectionModel()->selectedIndexes();
    return selection.isEmpty() ? -1 : selection.first().row();
}

rt::Error ListBox::setListIndex(int index)
{
    if (index < -1 || index >= m_view->count())
        return {rt::errInvalidPropertyValue};
    if (index == -1) {
        m_view->clearSelection();
        m_view->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return {};
    }
    m_view->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollToItem(m_view->currentItem());
    Q_EMIT Click();
    return {};
}

ListBox *listBox(QWidget &parent, const char *objectName, const QRect &twips)
{
    auto *result = new ListBox(&parent);
    name(*result, objectName);
    place(*result, twips);
    return result;
}

void refuseTyped(QWidget &textBox, const QString &refused)
{
    new TypingGuard(textBox, refused);
}

void digitsOnly(QWidget &textBox, const QString &alsoTyped)
{
    new DigitGuard(textBox, alsoTyped);
}

void dialogKeys(QWidget &window, QPushButton &cancel)
{
    new WindowCancelKey(window, cancel);
}

namespace detail {

void installFormEnter()
{
    installApplicationFilter(formEnter);
}

} // namespace detail

} // namespace forms
