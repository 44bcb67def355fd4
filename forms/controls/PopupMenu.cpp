/*
 * Opens a menu as a modal popup and lets code that runs meanwhile inspect it and choose from it.
 * Both PopupMenu() overloads lead to popup(), which places the menu, records the request as
 * dynamic properties on it, waits until it closes and then undoes its temporary changes.
 * popupInfo() reads those properties back, and choose() hides the menu before it triggers an item.
 * The flag popupOpen is shared by all menus and has no lock, so everything here belongs on the GUI
 * thread.
 */
#include "PopupMenu.h"

#include "DriverHooks.h"
#include "Twips.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <vector>

namespace forms {

namespace {

// These properties are set by popup() and read by popupInfo(). The first one also tells whether
// the others hold a current request.
constexpr char openProperty[] = "kitPopupOpen";
constexpr char atPointerProperty[] = "kitPopupAtPointer";
constexpr char xProperty[] = "kitPopupX";
constexpr char yProperty[] = "kitPopupY";
constexpr char flagsProperty[] = "kitPopupFlags";
constexpr char defaultProperty[] = "kitPopupDefault";
constexpr char positionProperty[] = "kitPopupPosition";

// Only one popup menu is open at a time, as on Windows.
bool popupOpen = false;

// Separators do not count, but a disabled item does: a menu with only disabled items still opens.
bool hasVisibleItem(const QMenu &menu)
{
    const QList<QAction *> actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction *action) {
        return action->isVisible() && !action->isSeparator();
    });
}

// Every submenu is a widget that gets its own mouse events, so the filter needs the whole tree.
// The pointers are guarded because a submenu may be deleted while the popup is open.
void collectMenus(QMenu &menu, std::vector<QPointer<QMenu>> &menus)
{
    menus.emplace_back(&menu);
    const QList<QAction *> actions = menu.actions();
    for (QAction *action : actions) {
        if (QMenu *submenu = action->menu())
            collectMenus(*submenu, menus);
    }
}

// Without the right-button flag the right button chooses nothing inside the menu (a click
// outside still closes it).
class LeftButtonOnly : public QObject
{
public:
    explicit LeftButtonOnly(QMenu &menu)
    {
        collectMenus(menu, m_menus);
        for (const QPointer<QMenu> &watched : m_menus)
            watched->installEventFilter(this);
    }
    ~LeftButtonOnly() override
    {
        for (const QPointer<QMenu> &watched : m_menus) {
            if (watched)
                watched->removeEventFilter(this);
        }
    }
    LeftButtonOnly(const LeftButtonOnly &) = delete;
    LeftButtonOnly &operator=(const LeftButtonOnly &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is checked before the cast, which is valid for mouse events only.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *menu = static_cast<QWidget *>(watched);
        // Returning true swallows the event. A right click beyond the menu's edge passes through,
        // so that it can still close the popup.
        return mouse->button() == Qt::RightButton &&
               menu->rect().contains(mouse->position().toPoint());
    }

private:
    std::vector<QPointer<QMenu>> m_menus;
};

QString plainCaption(QString caption)
{
    // A doubled ampersand stands for a real one and is parked as a character no caption should
    // contain while the access key marks go: "Save && &Quit" ends as "Save & Quit".
    caption.replace(QLatin1String("&&"), QString(QChar(0xFFFF)));
    caption.remove(u'&');
    caption.replace(QChar(0xFFFF), u'&');
    return caption;
}

// Finds an item by object name, then by caption, and tells whether a click could reach it.
QAction *findItem(QMenu &menu, const QString &name, bool byCaption, bool &reachable)
{
    const QList<QAction *> actions = menu.actions();
    for (QAction *action : actions) {
        const bool match = byCaption
                               ? !action->isSeparator() && plainCaption(action->text()) == name
                               : action->objectName() == name;
        if (match) {
            // Written only when an item matches. The first match ends the search even if a click
            // could not reach it.
            reachable = action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                        !action->menu();
            return action;
        }
    }
    for (QAction *action : actions) {
        QMenu *submenu = action->menu();
        if (!submenu)
            continue;
        if (QAction *found = findItem(*submenu, name, byCaption, reachable)) {
            // Applied at each level on the way back up, so an enabled item below a disabled
            // submenu ends as unreachable.
            reachable = reachable && action->isVisible() && action->isEnabled();
            return found;
        }
    }
    return nullptr;
}

void popup(QWidget &owner, QMenu &menu, int flags, bool atPointer, double x, double y,
           QAction *defaultItem)
{
    if (popupOpen || !hasVisibleItem(menu))
        return;
    popupOpen = true;

    QPoint position = atPointer ? QCursor::pos()
                                : owner.mapToGlobal(QPoint(pixelsFromTwips(x), pixelsFromTwips(y)));
    QPoint topLeft = position;
    // The menu is not shown yet, so its width comes from the size hint. At x 500 with a width of
    // 120, right alignment starts it at 380 and centring at 440; right wins when both flags are
    // set. The unshifted point stays in `position` for popupInfo().
    const int width = menu.sizeHint().width();
    if (flags & vbPopupMenuRightAlign)
        topLeft.rx() -= width;
    else if (flags & vbPopupMenuCenterAlign)
        topLeft.rx() -= width / 2;

    // The nested event loop may run code that deletes the menu or its former default item; the
    // guards make both detectable afterwards.
    QPointer<QMenu> guard(&menu);
    QPointer<QAction> previousDefault = menu.defaultAction();
    // Only an item directly in this menu can be its default; one from a submenu is ignored.
    const bool ownsDefault = defaultItem && menu.actions().contains(defaultItem);
    if (ownsDefault)
        menu.setDefaultAction(defaultItem);
    // The name taken over here stays on the menu after the popup has closed.
    if (menu.objectName().isEmpty())
        menu.setObjectName(menu.menuAction()->objectName());
    menu.setProperty(openProperty, true);
    menu.setProperty(atPointerProperty, atPointer);
    menu.setProperty(xProperty, x);
    menu.setProperty(yProperty, y);
    menu.setProperty(flagsProperty, flags);
    menu.setProperty(defaultProperty, ownsDefault ? defaultItem->objectName() : QString());
    menu.setProperty(positionProperty, position);

    // The chosen item's handler runs once the menu has closed, as on Windows, and may open a
    // popup of its own.
    const QMetaObject::Connection closed =
        QObject::connect(&menu, &QMenu::aboutToHide, [] { popupOpen = false; });
    {
        // The inner scope takes the filter off again before the clean-up below.
        std::optional<LeftButtonOnly> leftOnly;
        if (!(flags & vbPopupMenuRightButton))
            leftOnly.emplace(menu);
        // An active driver gets the menu in place of exec(), so the position has to be set with
        // move() first.
        if (DriverHooks::active()) {
            menu.move(topLeft);
            DriverHooks::window(menu);
        } else {
            menu.exec(topLeft);
        }
    }

    // Without this each popup would leave another connection behind, and later closings of the
    // menu would reset the flag too.
    QObject::disconnect(closed);
    if (guard) {
        if (ownsDefault)
            guard->setDefaultAction(previousDefault);
        // Setting an invalid QVariant removes a dynamic property, which makes popupInfo() report
        // nothing again.
        for (const char *name : {openProperty, atPointerProperty, xProperty, yProperty,
                                 flagsProperty, defaultProperty, positionProperty})
            guard->setProperty(name, QVariant());
    }
    // Repeated for a popup that ended without aboutToHide; a flag left true would block every
    // later popup.
    popupOpen = false;
}

} // namespace

void PopupMenu(QWidget &owner, QMenu &menu, int flags, QAction *defaultItem)
{
    // The zeros do not affect the place; they are only recorded for popupInfo().
    popup(owner, menu, flags, true, 0, 0, defaultItem);
}

void PopupMenu(QWidget &owner, QMenu &menu, int flags, double x, double y, QAction *defaultItem)
{
    popup(owner, menu, flags, false, x, y, defaultItem);
}

std::optional<PopupInfo> popupInfo(const QMenu &menu)
{
    // A missing property reads as false, so a menu that was never popped up gives an empty result
    // as well.
    if (!menu.property(openProperty).toBool())
        return std::nullopt;
    PopupInfo info;
    info.atPointer = menu.property(atPointerProperty).toBool();
    info.x = menu.property(xProperty).toDouble();
    info.y = menu.property(yProperty).toDouble();
    info.flags = menu.property(flagsProperty).toInt();
    info.defaultItem = menu.property(defaultProperty).toString();
    info.globalPosition = menu.property(positionProperty).toPoint();
    return info;
}

bool choose(QMenu &menu, const QString &item)
{
    bool reachable = false;
    QAction *action = findItem(menu, item, false, reachable);
    // The caption is tried only when no object name matches; a name match that is out of reach
    // makes the call fail instead.
    if (!action)
        action = findItem(menu, item, true, reachable);
    if (!action || !reachable)
        return false;
    // Hiding runs the aboutToHide handlers, which may delete the item, hence the guard. It also
    // clears popupOpen, so the triggered handler can open a popup of its own.
    QPointer<QAction> chosen(action);
    menu.hide();
    if (chosen)
        chosen->trigger();
    return true;
}

} // namespace forms
