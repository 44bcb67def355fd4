#pragma once

// What the folder and file list boxes (DirListBox, FileListBox) share: a list that fills the
// box and takes its focus, the box's tool tip shown on the list, a list read when the box is
// shown, and the runtime's events that both raise alike. Mouse positions are in twips within
// the box.

#include <QWidget>

#include <functional>

namespace forms {

namespace detail {
class ListBoxView;
}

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

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Reads the list if it has not been read since it last changed.
    virtual void ensureRead() const = 0;

    detail::ListBoxView *m_view;
};

} // namespace forms
