#pragma once

// What the folder and file list boxes (DirListBox, FileListBox) share: a list that fills the
// box and takes its focus, the box's tool tip shown on the list, a list read when the box is
// shown, and the runtime's events that both raise alike. Mouse positions are in twips within
// the box.

#include <QWidget>

#include <functional>

class QAbstractItemView;

namespace forms {

namespace detail {
class ListBoxEvents;
class ListBoxView;
} // namespace detail

class ListBoxBase : public QWidget
{
    Q_OBJECT

public:
    ~ListBoxBase() override;

Q_SIGNALS:
    void Click();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void Scroll();

protected:
    // `keyDown` runs after KeyDown and says whether the box handled the key itself;
    // `dblClick` runs on a double click.
    ListBoxBase(QWidget *parent, std::function<bool(int keyCode)> keyDown,
                std::function<void()> dblClick);
    // The same with a list of the box's own making (the file list's list of names); m_view is
    // then null.
    ListBoxBase(QWidget *parent, std::function<bool(int keyCode)> keyDown,
                std::function<void()> dblClick, detail::ListBoxEvents *list);

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Reads the list if it has not been read since it last changed.
    virtual void ensureRead() const = 0;
    // The read that showing the box asks for; a list may finish it after the show.
    virtual void readForShow() const { ensureRead(); }

    // The list: the list widget, unless the box made a list of its own.
    detail::ListBoxView *m_view = nullptr;
    QAbstractItemView *m_list;
};

} // namespace forms
