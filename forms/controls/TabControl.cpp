/*
 * Puts a QTabBar over a stack of page widgets that all fill the control, and shows the page whose
 * number is m_current. The bar's tabs and m_pages run in step, so one index serves both. setTab,
 * the Ctrl key shortcuts and a click on a tab all go through the bar, whose change signal reaches
 * currentChanged; that stores the number, swaps the pages and raises Click. Mouse events of the
 * bar and the pages are seen by the event filter, which reports them in twips and lets them go on.
 */
#include "TabControl.h"

#include "Keys.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

namespace forms {

TabControl::TabControl(QWidget *parent, int tabs) : QWidget(parent)
{
    m_bar = new QTabBar(this);
    m_bar->setObjectName(QStringLiteral("tabBar"));
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(true);
    m_bar->installEventFilter(this);
    m_bar->setMouseTracking(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setTabs(std::max(1, tabs));
    m_current = 0;
    m_bar->setCurrentIndex(0);
    // Connected once the first tabs exist, so filling the bar does not call currentChanged during
    // construction.
    connect(m_bar, &QTabBar::currentChanged, this, &TabControl::currentChanged);
    showCurrentPage();
}

TabControl::~TabControl() = default;

void TabControl::addPage()
{
    // The count before the page is added is the number of the new tab: with three tabs it is 3,
    // giving "page3" and "Tab 3".
    const int index = tabs();
    auto *page = new QWidget(this); // owned by the control
    page->setObjectName(QStringLiteral("page%1").arg(index));
    page->setMouseTracking(true);
    page->installEventFilter(this);
    page->hide();
    // The page goes in before its tab, because the first tab added to an empty bar becomes current
    // at once and its number must already be valid.
    m_pages.push_back(page);
    m_bar->addTab(QStringLiteral("Tab %1").arg(index));
    placeChildren();
}

void TabControl::setTabs(int count)
{
    count = std::max(1, count);
    while (tabs() < count)
        addPage();
    while (tabs() > count) {
        const int last = tabs() - 1;
        QWidget *page = m_pages.back();
        // Popping the page first lowers tabs(), so a change of tab caused by the removal is
        // checked against the new count. Going from three tabs to two with tab 2 current ends in
        // Click(2). The page is deleted last, along with the controls on it.
        m_pages.pop_back();
        // The tab goes first, so the bar's change of current tab finds every page it names.
        m_bar->removeTab(last);
        delete page;
    }
    showCurrentPage();
}

int TabControl::tab() const
{
    return m_current;
}

void TabControl::setTab(int index)
{
    if (!validIndex(index) || index == m_current)
        return;
    // m_current is not set here: the bar's signal does it through currentChanged, which needs the
    // old number for Click.
    m_bar->setCurrentIndex(index);
}

QString TabControl::tabCaption(int index) const
{
    return validIndex(index) ? m_bar->tabText(index) : QString();
}

void TabControl::setTabCaption(int index, const QString &caption)
{
    if (validIndex(index))
        m_bar->setTabText(index, caption);
    // A new caption changes the width the bar asks for.
    placeChildren();
}

bool TabControl::tabEnabled(int index) const
{
    return validIndex(index) && m_bar->isTabEnabled(index);
}

void TabControl::setTabEnabled(int index, bool enabled)
{
    if (!validIndex(index))
        return;
    m_bar->setTabEnabled(index, enabled);
    // The page is disabled too, so its controls take no input even when code makes this tab
    // current.
    m_pages[index]->setEnabled(enabled);
}

bool TabControl::tabVisible(int index) const
{
    return validIndex(index) && m_bar->isTabVisible(index);
}

void TabControl::setTabVisible(int index, bool visible)
{
    if (validIndex(index))
        m_bar->setTabVisible(index, visible);
}

QString TabControl::tabToolTipText(int index) const
{
    return validIndex(index) ? m_bar->tabToolTip(index) : QString();
}

void TabControl::setTabToolTipText(int index, const QString &text)
{
    if (validIndex(index))
        m_bar->setTabToolTip(index, text);
}

QWidget *TabControl::page(int index) const
{
    return validIndex(index) ? m_pages[index] : nullptr;
}

int TabControl::tabHeight() const
{
    return twipsFromPixels(m_bar->sizeHint().height());
}

void TabControl::currentChanged(int index)
{
    // The bar reports -1 when it has no current tab; m_current then keeps its last value.
    if (!validIndex(index))
        return;
    const int previous = m_current;
    m_current = index;
    // The pages are swapped before Click, so a handler finds the new tab in place. Going from tab
    // 0 to tab 2 raises Click(0).
    showCurrentPage();
    if (previous != index)
        Q_EMIT Click(previous);
}

void TabControl::showCurrentPage()
{
    // The clamp needs at least one tab, which setTabs guarantees.
    m_current = std::clamp(m_current, 0, tabs() - 1);
    // The focus in a page that goes would pass along the window's tab order to the next control
    // still shown: past every hidden page, often to the window's Help button, where the user's
    // next Enter would open help. It goes to the tab row, where the arrow keys choose a tab and
    // Enter reaches the window's default button.
    if (const QWidget *focus = window()->focusWidget()) {
        for (int i = 0; i < tabs(); ++i) {
            if (i != m_current && m_pages[i]->isAncestorOf(focus)) {
                m_bar->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    for (int i = 0; i < tabs(); ++i)
        m_pages[i]->setVisible(i == m_current);
    m_bar->raise();
}

void TabControl::placeChildren()
{
    const QSize wanted = m_bar->sizeHint();
    // The bar is never wider than the control; when its tabs need more, its scroll buttons reach
    // the rest.
    m_bar->setGeometry(0, 0, std::min(width(), wanted.width()), wanted.height());
    for (QWidget *page : m_pages)
        page->setGeometry(rect());
    // The pages cover the tab row as well, so the bar must stay on top to be seen and clicked.
    m_bar->raise();
}

void TabControl::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void TabControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_bar->size();
    // The frame starts on the bar's last pixel row, so the two join: under a bar 24 pixels high
    // its top is at 23.
    frame.rect = rect().adjusted(0, m_bar->height() - 1, 0, 0);
    frame.tabBarRect = m_bar->geometry();
    frame.selectedTabRect = m_bar->tabRect(m_current).translated(m_bar->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void TabControl::stepTab(int direction)
{
    const int count = tabs();
    for (int step = 1; step < count; ++step) {
        // Adding count after the first remainder keeps the number from going negative: from tab 0
        // of three, a step of -1 gives (-1 + 3) % 3 = 2. The loop stops before it comes back to
        // the current tab, so with no other tab shown and enabled nothing happens.
        const int candidate = ((m_current + direction * step) % count + count) % count;
        if (m_bar->isTabEnabled(candidate) && m_bar->isTabVisible(candidate)) {
            setTab(candidate);
            return;
        }
    }
}

void TabControl::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Shift+Tab can arrive as Key_Backtab, so both keys are accepted and either sign of Shift
    // steps back.
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        stepTab(shift || event->key() == Qt::Key_Backtab ? -1 : 1);
        return;
    }
    if (control && event->key() == Qt::Key_PageDown) {
        stepTab(1);
        return;
    }
    if (control && event->key() == Qt::Key_PageUp) {
        stepTab(-1);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TabControl::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != m_bar && widget->parentWidget() != this))
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF at = widget->mapTo(this, mouse->position().toPoint());
    const int shift = shiftState(mouse->modifiers());
    const double x = at.x() * TwipsPerPixel;
    const double y = at.y() * TwipsPerPixel;
    // A move has no button of its own, so the buttons held down are reported; a press or release
    // reports the one that changed.
    if (type == QEvent::MouseMove)
        Q_EMIT MouseMove(mouseButtons(mouse->buttons()), shift, x, y);
    else if (type == QEvent::MouseButtonPress)
        Q_EMIT MouseDown(mouseButton(mouse->button()), shift, x, y);
    else
        Q_EMIT MouseUp(mouseButton(mouse->button()), shift, x, y);
    // The event is passed on, so the bar still handles its click; MouseDown therefore comes before
    // the Click of a changed tab.
    return QWidget::eventFilter(watched, event);
}

} // namespace forms
