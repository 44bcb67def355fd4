#include "ListBoxBase.h"

#include "FileListBoxView.h"

#include <QVBoxLayout>

namespace forms {

ListBoxBase::ListBoxBase(QWidget *parent, std::function<bool(int keyCode)> keyDown,
                         std::function<void()> dblClick)
    : QWidget(parent), m_view(new detail::ListBoxView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);

    detail::ListBoxView::Handlers handlers;
    handlers.mouse = [this](QEvent::Type type, int button, int shift, double x, double y) {
        if (type == QEvent::MouseButtonPress)
            Q_EMIT MouseDown(button, shift, x, y);
        else if (type == QEvent::MouseButtonRelease)
            Q_EMIT MouseUp(button, shift, x, y);
        else
            Q_EMIT MouseMove(button, shift, x, y);
    };
    handlers.keyDown = [this, keyDown = std::move(keyDown)](int keyCode, int shift) {
        Q_EMIT KeyDown(keyCode, shift);
        return keyDown(keyCode);
    };
    handlers.keyUp = [this](int keyCode, int shift) { Q_EMIT KeyUp(keyCode, shift); };
    handlers.click = [this] { Q_EMIT Click(); };
    handlers.dblClick = std::move(dblClick);
    handlers.scroll = [this] { Q_EMIT Scroll(); };
    m_view->setHandlers(std::move(handlers));
}

ListBoxBase::~ListBoxBase() = default;

void ListBoxBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange)
        m_view->setToolTip(toolTip());
    QWidget::changeEvent(event);
}

void ListBoxBase::showEvent(QShowEvent *event)
{
    ensureRead();
    QWidget::showEvent(event);
}

} // namespace forms
