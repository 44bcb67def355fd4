/*
 * Shows a row of panels, or one simple text, and reports clicks on them. Panels edits the list
 * that the bar owns, and the Panel setters that affect the display call changed(); both end in
 * panelsChanged(), which starts or stops the clock timer, lays the panels out and repaints.
 * Painting, hit testing and tool tips all use the pixel positions that layOutPanels() stored,
 * while callers give and get twips. Lookups that fail return the shared null panel m_none, which
 * the setters leave untouched.
 */
#include "StatusBar.h"

#include "Align.h"
#include "Clock.h"
#include "Keys.h"
#include "RuntimeFormat.h"
#include "Twips.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>

namespace forms {

namespace {

// The gap between two panels and the room inside a panel around its text, in pixels.
constexpr int panelGap = 2;
constexpr int textMargin = 4;
constexpr int defaultHeightTwips = 255;

// The text of these styles changes without a setter call, so panelsChanged() keeps the timer
// running while such a panel is visible.
bool showsClock(int style)
{
    return style == sbrTime || style == sbrDate;
}

} // namespace

// Panel

int Panel::index() const
{
    // Positions count from 1, so 0 can stand for a panel that belongs to no bar.
    return m_bar ? m_bar->indexOf(*this) : 0;
}

void Panel::changed()
{
    if (m_bar)
        m_bar->panelsChanged();
}

void Panel::setText(const QString &text)
{
    // Setting the same text again, as a progress display may do often, costs no layout or repaint.
    if (isNull() || text == m_text)
        return;
    m_text = text;
    changed();
}

QString Panel::displayText() const
{
    // The clock is read on every call. A time or date panel keeps its own text unseen, and shows
    // it again once the style changes back.
    switch (m_style) {
    case sbrTime:
        return rt::Format(platform::clock::now().time(), QStringLiteral("Short Time"));
    case sbrDate:
        return rt::Format(platform::clock::now().date(), QStringLiteral("Short Date"));
    default:
        return m_text;
    }
}

void Panel::setToolTipText(const QString &text)
{
    // No changed() here: the tip is read only when a tool tip is asked for.
    if (!isNull())
        m_toolTip = text;
}

void Panel::setPicture(const QIcon &picture)
{
    if (isNull())
        return;
    m_picture = picture;
    changed();
}

void Panel::setStyle(int style)
{
    // A value out of range is ignored and the old style stays. The check needs the constants to
    // run without gaps from the first to the last; the setters below work the same way.
    if (isNull() || style < sbrText || style > sbrKana)
        return;
    m_style = style;
    changed();
}

void Panel::setAutoSize(int autoSize)
{
    if (isNull() || autoSize < sbrNoAutoSize || autoSize > sbrContents)
        return;
    m_autoSize = autoSize;
    changed();
}

void Panel::setBevel(int bevel)
{
    if (isNull() || bevel < sbrNoBevel || bevel > sbrRaised)
        return;
    m_bevel = bevel;
    changed();
}

void Panel::setAlignment(int alignment)
{
    if (isNull() || alignment < sbrLeft || alignment > sbrRight)
        return;
    m_alignment = alignment;
    changed();
}

int Panel::width() const
{
    if (isNull())
        return 0;
    // The layout gives hidden panels a shown width of 0, so a hidden auto-sized panel reports its
    // set width instead.
    if (m_autoSize != sbrNoAutoSize && m_visible)
        return twipsFromPixels(m_shownWidth);
    return m_width;
}

void Panel::setWidth(int twips)
{
    if (isNull())
        return;
    m_width = std::max(0, twips);
    changed();
}

void Panel::setMinWidth(int twips)
{
    if (isNull())
        return;
    m_minWidth = std::max(0, twips);
    changed();
}

int Panel::left() const
{
    // The layout does not move hidden panels, so a hidden one reports the place it had when last
    // laid out.
    return isNull() ? 0 : twipsFromPixels(m_shownLeft);
}

void Panel::setVisible(bool visible)
{
    if (isNull() || visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void Panel::setEnabled(bool enabled)
{
    if (isNull() || enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void Panel::setTag(const QVariant &tag)
{
    if (!isNull())
        m_tag = tag;
}

// Panels

Panel &Panels::add(int index, const QString &key, const QString &text, int style,
                   const QIcon &picture)
{
    // Index 0 and count() + 1 both append: with three panels 0 and 4 add at the end, and 5 is
    // refused. A key must be new, but any number of panels may have none.
    if (index < 0 || index > count() + 1 || (!key.isEmpty() && contains(key)))
        return m_bar.m_none;
    if (index == 0)
        index = count() + 1;
    auto panel = std::unique_ptr<Panel>(new Panel(&m_bar));
    // The fields are filled in directly, so that the bar is laid out once, after the panel is in
    // the list. An unknown style leaves the panel's initial one in place.
    panel->m_key = key;
    panel->m_text = text;
    panel->m_picture = picture;
    if (style >= sbrText && style <= sbrKana)
        panel->m_style = style;
    // The list holds pointers, so this reference outlives the move and later growth of the list;
    // it ends when the panel is removed.
    Panel &added = *panel;
    m_bar.m_panels.insert(m_bar.m_panels.begin() + (index - 1), std::move(panel));
    m_bar.panelsChanged();
    return added;
}

int Panels::count() const
{
    return static_cast<int>(m_bar.m_panels.size());
}

Panel &Panels::item(int index)
{
    if (index < 1 || index > count())
        return m_bar.m_none;
    return *m_bar.m_panels[index - 1];
}

Panel &Panels::item(const QString &key)
{
    // Panels without a key store an empty one, so an empty search key must not match them.
    if (!key.isEmpty()) {
        for (const auto &panel : m_bar.m_panels) {
            if (panel->m_key == key)
                return *panel;
        }
    }
    return m_bar.m_none;
}

bool Panels::contains(const QString &key) const
{
    return !key.isEmpty() && std::any_of(m_bar.m_panels.begin(), m_bar.m_panels.end(),
                                         [&key](const auto &panel) { return panel->m_key == key; });
}

bool Panels::remove(int index)
{
    if (index < 1 || index > count())
        return false;
    // The pressed panel is about to be destroyed; a stale pointer could later equal the address of
    // a new panel and report a click on it.
    if (m_bar.m_pressed == m_bar.m_panels[index - 1].get())
        m_bar.m_pressed = nullptr;
    m_bar.m_panels.erase(m_bar.m_panels.begin() + (index - 1));
    m_bar.panelsChanged();
    return true;
}

bool Panels::remove(const QString &key)
{
    // An unknown key gives the null panel, whose index is 0, and so the result is false.
    const int index = item(key).index();
    return index && remove(index);
}

void Panels::clear()
{
    m_bar.m_pressed = nullptr;
    m_bar.m_panels.clear();
    m_bar.panelsChanged();
}

// StatusBar

StatusBar::StatusBar(QWidget *parent) : QWidget(parent), m_panelList(*this)
{
    m_clockTimer = new QTimer(this);
    // One tick a second, but not started here: panelsChanged() does that when a clock panel
    // becomes visible.
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    resize(width(), pixelsFromTwips(defaultHeightTwips));
    if (parent)
        setAlign(*this, vbAlignBottom);
}

StatusBar::~StatusBar() = default;

int StatusBar::indexOf(const Panel &panel) const
{
    // Compares addresses, not contents, so panels with equal texts are told apart.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        if (m_panels[i].get() == &panel)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void StatusBar::setBarStyle(int style)
{
    if (style != sbrNormal && style != sbrSimple)
        return;
    // The simple text and the panels are kept separately, so switching the style loses neither.
    m_style = style;
    update();
}

void StatusBar::setSimpleText(const QString &text)
{
    m_simpleText = text;
    update();
}

void StatusBar::setShowTips(bool show)
{
    m_showTips = show;
}

void StatusBar::panelsChanged()
{
    const bool clock = std::any_of(m_panels.begin(), m_panels.end(), [](const auto &panel) {
        return panel->m_visible && showsClock(panel->m_style);
    });
    // A running timer is left alone: start() would begin its second anew, and frequent panel
    // changes could hold back the tick.
    if (clock && !m_clockTimer->isActive())
        m_clockTimer->start();
    else if (!clock)
        m_clockTimer->stop();
    layOutPanels();
    update();
}

int StatusBar::contentsWidth(const Panel &panel) const
{
    // Must agree with the drawing in paintEvent(). A text of 50 pixels needs 58; in a bar 20 high
    // a picture adds its side of 16 and another margin, which makes 78.
    int width = 2 * textMargin + fontMetrics().horizontalAdvance(panel.displayText());
    if (!panel.m_picture.isNull())
        width += std::max(0, height() - 4) + textMargin;
    return width;
}

void StatusBar::layOutPanels()
{
    // The first pass sizes fixed and contents panels and counts the springs; the second can then
    // share out the rest and place everything from left to right. In a bar 300 wide, a fixed panel
    // of 100 followed by two springs leaves 196 after two gaps, so each spring gets 98 and the
    // panels start at 0, 102 and 202.
    int fixed = 0;
    int springs = 0;
    int shown = 0;
    for (const auto &panel : m_panels) {
        if (!panel->m_visible)
            continue;
        ++shown;
        if (panel->m_autoSize == sbrSpring) {
            ++springs;
            continue;
        }
        // The minimum holds for contents panels and springs; a fixed panel takes its set width as
        // it is.
        const int minimum = pixelsFromTwips(panel->m_minWidth);
        panel->m_shownWidth = panel->m_autoSize == sbrContents
                                  ? std::max(minimum, contentsWidth(*panel))
                                  : pixelsFromTwips(panel->m_width);
        fixed += panel->m_shownWidth;
    }
    // Springs share the room the other panels leave, none narrower than its minimum.
    const int room = width() - fixed - std::max(0, shown - 1) * panelGap;
    int left = 0;
    int springsLeft = springs;
    // When the others leave no room, springs get only their minimum, and the row may then run past
    // the right edge.
    int roomLeft = std::max(0, room);
    for (const auto &panel : m_panels) {
        if (!panel->m_visible) {
            panel->m_shownWidth = 0;
            continue;
        }
        if (panel->m_autoSize == sbrSpring) {
            // Dividing what is left by the springs still to come loses no pixel: 197 for two gives
            // 98, then 99.
            const int share = springsLeft > 0 ? roomLeft / springsLeft : 0;
            panel->m_shownWidth = std::max(pixelsFromTwips(panel->m_minWidth), share);
            roomLeft = std::max(0, roomLeft - share);
            --springsLeft;
        }
        panel->m_shownLeft = left;
        left += panel->m_shownWidth + panelGap;
    }
}

Panel *StatusBar::panelAt(const QPoint &point)
{
    // In simple style no panel is on show, so none can be hit.
    if (m_style == sbrSimple || !rect().contains(point))
        return nullptr;
    for (const auto &panel : m_panels) {
        // The right end is exclusive: a panel at 0 with width 100 covers x 0 to 99, and the gap
        // after it belongs to no panel.
        if (panel->m_visible && point.x() >= panel->m_shownLeft &&
            point.x() < panel->m_shownLeft + panel->m_shownWidth)
            return panel.get();
    }
    return nullptr;
}

void StatusBar::resizeEvent(QResizeEvent *)
{
    // Springs depend on the bar's width and pictures on its height, so either change needs a new
    // layout.
    layOutPanels();
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Shared by the simple text and the panels, so both get the same margins and bevels.
    const auto drawPanel = [&](const QRect &area, int bevel, int alignment, const QIcon &picture,
                               const QString &text, bool enabled) {
        if (bevel != sbrNoBevel)
            qDrawShadePanel(&painter, area, palette(), bevel == sbrInset, 1);
        QRect inside = area.adjusted(textMargin, 1, -textMargin, -1);
        if (!picture.isNull()) {
            // The picture is a square with two pixels free above and below: 16 in a bar 20 high.
            // The text area then starts one margin after it.
            const int side = std::max(0, area.height() - 4);
            const QRect place(inside.left(), area.top() + (area.height() - side) / 2, side, side);
            picture.paint(&painter, place, Qt::AlignCenter,
                          enabled ? QIcon::Normal : QIcon::Disabled);
            inside.setLeft(place.right() + 1 + textMargin);
        }
        Qt::Alignment align = Qt::AlignVCenter;
        // Any alignment other than centre or right falls back to left.
        align |= alignment == sbrCenter  ? Qt::AlignHCenter
                 : alignment == sbrRight ? Qt::AlignRight
                                         : Qt::AlignLeft;
        painter.setPen(
            palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(inside, int(align) | Qt::TextSingleLine, text);
    };

    if (m_style == sbrSimple) {
        drawPanel(rect(), sbrInset, sbrLeft, QIcon(), m_simpleText, isEnabled());
        return;
    }
    for (const auto &panel : m_panels) {
        if (!panel->m_visible || panel->m_shownWidth <= 0)
            continue;
        const QRect area(panel->m_shownLeft, 0, panel->m_shownWidth, height());
        // A panel is drawn as disabled when either it or the whole bar is.
        drawPanel(area, panel->m_bevel, panel->m_alignment, panel->m_picture, panel->displayText(),
                  isEnabled() && panel->m_enabled);
    }
}

bool StatusBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // A panel's own tip comes first; without one, or with tips switched off, the bar's general
        // tip is used.
        Panel *panel = m_showTips ? panelAt(help->pos()) : nullptr;
        if (panel && !panel->m_toolTip.isEmpty()) {
            const QRect area(panel->m_shownLeft, 0, panel->m_shownWidth, height());
            // Passing the area makes Qt hide the tip once the pointer leaves this panel.
            QToolTip::showText(help->globalPos(), panel->m_toolTip, this, area);
        } else if (!toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), toolTip(), this);
        } else {
            QToolTip::hideText();
            // An ignored tool tip event is offered to the parent widget, which may have a tip of
            // its own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void StatusBar::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Null for a press in a gap or in simple style; m_pressValid separately records that a
        // left press happened, since such a press can still become a Click.
        m_pressed = panelAt(at);
        m_pressValid = true;
    }
    Q_EMIT MouseDown(mouseButton(event->button()), shiftState(event->modifiers()),
                     at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
}

void StatusBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // MouseUp goes out before the panel is looked up, so a handler that changes the panels is
    // taken into account.
    Q_EMIT MouseUp(mouseButton(event->button()), shiftState(event->modifiers()),
                   at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
    // After a double click m_pressValid is false, so its final release stops here.
    if (event->button() != Qt::LeftButton || !m_pressValid)
        return;
    m_pressValid = false;
    if (!rect().contains(at))
        return;
    Panel *panel = panelAt(at);
    // Pressing on one panel and releasing on another gives no PanelClick, but still a Click, which
    // comes last.
    if (panel && panel == m_pressed)
        Q_EMIT PanelClick(panel);
    m_pressed = nullptr;
    Q_EMIT Click();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double click is no further click.
    m_pressValid = false;
    // In a gap or in simple style there is no panel, and only DblClick is emitted.
    if (Panel *panel = panelAt(event->position().toPoint()))
        Q_EMIT PanelDblClick(panel);
    Q_EMIT DblClick();
}

} // namespace forms
