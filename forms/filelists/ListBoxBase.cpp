/*
 * Builds the box around its list and turns the list's handler calls into the box's signals. The
 * public-facing work is all set up in the second constructor, to which the first one delegates
 * with a list widget of its own; after that, events flow from the list through the handlers to the
 * signals.
 */
#include "ListBoxBase.h"

#include "FileListBoxView.h"

#include <QVBoxLayout>

namespace forms {

ListBoxBase::ListBoxBase(QWidget *parent, std::function<bool(int keyCode)> keyDown,
                         std::function<void()> dblClick)
    : ListBoxBase(parent, std::move(keyDown), std::move(dblClick), new detail::ListBoxView(nullptr))
{
    m_view = static_cast<detail::ListBoxView *>(m_list);
}

ListBoxBase::ListBoxBase(QWidget *parent, std::function<bool(int keyCode)> keyDown,
                         std::function<void()> dblClick, detail::ListBoxEvents *list)
    : QWidget(parent), m_list(&list->itemView())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the box the list's parent, so the box deletes the list.
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    // A label's access key moves the focus only into a control that takes it.
    setFocusPolicy(m_list->focusPolicy());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    detail::ListBoxHandlers handlers;
    handlers.mouse = [this](QEvent::Type type, int button, int shift, double x, double y) {
        if (type == QEvent::MouseButtonPress)
            Q_EMIT MouseDown(button, shift, x, y);
        else if (type == QEvent::MouseButtonRelease)
            Q_EMIT MouseUp(button, shift, x, y);
        else
            Q_EMIT MouseMove(button, shift, x, y);
    };
    // KeyDown goes out first, then the box's own function decides whether the list still gets the
    // key. It is called without a test, so the constructor needs a real function here.
    handlers.keyDown = [this, keyDown = std::move(keyDown)](int keyCode, int shift) {
        Q_EMIT KeyDown(keyCode, shift);
        return keyDown(keyCode);
    };
    handlers.keyUp = [this](int keyCode, int shift) { Q_EMIT KeyUp(keyCode, shift); };
    handlers.click = [this] { Q_EMIT Click(); };
    handlers.dblClick = std::move(dblClick);
    handlers.scroll = [this] { Q_EMIT Scroll(); };
    list->setHandlers(std::move(handlers));
}

ListBoxBase::~ListBoxBase() = default;

void ListBoxBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange)
        m_list->setToolTip(toolTip());
    QWidget::changeEvent(event);
}

void ListBoxBase::showEvent(QShowEvent *event)
{
    // Reading before the base class handles the event lets the list be filled by the time the box
    // appears.
    readForShow();
    QWidget::showEvent(event);
}

} // namespace forms
