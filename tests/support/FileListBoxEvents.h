#pragma once

// Mouse and key events for the list inside the kit's list boxes (ListBox, DirListBox,
// FileListBox), as the window system would deliver them, and a recorder of the events that the
// kit's controls raise.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>

#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace listbox {

// Every emission of a signal, with its arguments: `calls.count()`, `std::get<0>(calls.at(0))`.
template <class... Values> class Recording
{
public:
    using Call = std::tuple<Values...>;

    int count() const { return int(m_calls->size()); }
    const Call &at(int index) const { return m_calls->at(size_t(index)); }
    void add(Call call) { m_calls->push_back(std::move(call)); }

private:
    std::shared_ptr<std::vector<Call>> m_calls = std::make_shared<std::vector<Call>>();
};

template <class Sender, class Owner, class... Args>
Recording<std::decay_t<Args>...> record(Sender *sender, void (Owner::*signal)(Args...))
{
    Recording<std::decay_t<Args>...> calls;
    QObject::connect(sender, signal, sender,
                     [calls](Args... args) mutable { calls.add({args...}); });
    return calls;
}

// The list of a box whose entries are items (ListBox, DirListBox).
inline QListWidget &viewOf(QWidget &box)
{
    return *box.findChild<QListWidget *>();
}

// The list of any box, the file list box's list of names among them.
inline QListView &listOf(QWidget &box)
{
    return *box.findChild<QListView *>();
}

inline QPoint centreOfRow(QListView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

inline void mouse(QListView &view, QEvent::Type type, int row, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at = centreOfRow(view, row);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

inline void press(QListView &view, int row, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(view, QEvent::MouseButtonPress, row, button, modifiers);
    mouse(view, QEvent::MouseButtonRelease, row, button, modifiers);
}

inline void doubleClick(QListView &view, int row)
{
    press(view, row);
    mouse(view, QEvent::MouseButtonDblClick, row, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, row, Qt::LeftButton);
}

// Returns whether the key press was accepted by the list (else it goes on to the window).
inline bool key(QListView &view, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, qtKey, modifiers);
    QCoreApplication::sendEvent(&view, &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, modifiers);
    QCoreApplication::sendEvent(&view, &up);
    return down.isAccepted();
}

} // namespace listbox
