#include "KeyRules.h"

#include "Application.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <optional>
#include <utility>

namespace forms {

namespace {

// A key event's text is kept in a protected member without a setter; a pointer to that member,
// taken where access is granted, lets a filter take the text out of an event on its way.
struct KeyEventText : QKeyEvent
{
    static QString QKeyEvent::*member() { return &KeyEventText::m_text; }
};

Qt::KeyboardModifiers heldModifiers(const QKeyEvent &key)
{
    return key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
}

bool isMenu(const QObject &object)
{
    return qobject_cast<const QMenu *>(&object) || qobject_cast<const QMenuBar *>(&object);
}

// The top menu of the window's menu bar whose access key Alt+`key` is (Shift may be held too):
// only a menu the user can see and open.
QAction *menuTitleFor(const QWidget &window, const QKeyEvent &key, QMenuBar *&bar)
{
    const Qt::KeyboardModifiers held = heldModifiers(key);
    if (!held.testFlag(Qt::AltModifier) || held & (Qt::ControlModifier | Qt::MetaModifier))
        return nullptr;
    for (QMenuBar *candidate : window.findChildren<QMenuBar *>()) {
        if (candidate->window() != &window || !candidate->isVisible() || !candidate->isEnabled())
            continue;
        for (QAction *title : candidate->actions()) {
            if (!title->menu() || !title->isVisible() || !title->isEnabled())
                continue;
            const QKeySequence letter = QKeySequence::mnemonic(title->text());
            if (!letter.isEmpty() && letter[0].key() == key.key()) {
                bar = candidate;
                return title;
            }
        }
    }
    return nullptr;
}

class KeyRules : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            tabLeaves(*watched);
            return false;
        case QEvent::ShortcutOverride:
            return watched->isWidgetType() &&
                   menuFirst(*static_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event));
        case QEvent::KeyPress: {
            auto &key = *static_cast<QKeyEvent *>(event);
            if (const std::optional<QKeyCombination> taken = std::exchange(m_taken, std::nullopt);
                taken && *taken == key.keyCombination())
                return true;
            if (watched->isWidgetType() && !isMenu(*watched) &&
                heldModifiers(key) & (Qt::AltModifier | Qt::ControlModifier))
                key.*KeyEventText::member() = QString();
            return false;
        }
        default:
            return false;
        }
    }

private:
    static void tabLeaves(QObject &widget)
    {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(&widget))
            plain->setTabChangesFocus(true);
        else if (auto *rich = qobject_cast<QTextEdit *>(&widget))
            rich->setTabChangesFocus(true);
    }

    // Qt asks the control with the focus whether it keeps a key before it tries the shortcuts.
    // A menu's access key is answered here: the menu drops down as its bar's own letter drops
    // it (its first command highlighted), no shortcut of a control is tried, and the key press
    // that follows is taken.
    bool menuFirst(QWidget &focus, QKeyEvent &key)
    {
        QMenuBar *bar = nullptr;
        QAction *title = menuTitleFor(*focus.window(), key, bar);
        if (!title)
            return false;
        QKeyEvent letter(QEvent::KeyPress, key.key(), Qt::AltModifier,
                         QString(QChar(key.key())).toLower());
        // Straight to the bar's handler: the key previews of the windows have no part in it.
        static_cast<QObject *>(bar)->event(&letter);
        const QAction *opened = bar->activeAction();
        if (!opened || !opened->menu() || !opened->menu()->isVisible())
            return false;
        m_taken = key.keyCombination();
        key.accept();
        return true;
    }

    std::optional<QKeyCombination> m_taken;
};

QPointer<KeyRules> installed;

} // namespace

namespace detail {

void installKeyRules()
{
    installApplicationFilter(installed);
}

void keepKeyRulesInFront()
{
    if (installed)
        qApp->installEventFilter(installed);
}

} // namespace detail

} // namespace forms
