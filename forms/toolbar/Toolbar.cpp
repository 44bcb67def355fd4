/*
 * Keeps a toolbar as a list of button records and builds a tool button widget for those that need
 * one. A changed property is stored in the record, then refreshButton copies the record into the
 * widget and relayout places the whole bar again. A click runs the other way: the widget calls
 * back into the toolbar, which settles the button's value and then raises its signals. Lists are
 * numbered from 1, and a failed lookup yields a shared null object whose setters do nothing. Sizes
 * are pixels inside and twips at the button's public properties.
 */
#include "Toolbar.h"

#include "Align.h"
#include "Modal.h"
#include "PopupMenu.h"
#include "ToolbarCustomize.h"
#include "Twips.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>

namespace forms {

namespace {

// A menu entry with exactly this text becomes a separator line when dropDown builds the menu.
const QString separatorText = QStringLiteral("-");

// Windows' toolbar proportions: a button is its picture plus 7 by 6 pixels, a separator 8
// pixels wide, with 2 pixels above and below the rows.
constexpr int buttonPadWidth = 7;
constexpr int buttonPadHeight = 6;
constexpr int separatorWidth = 8;
constexpr int rowMargin = 2;

// Gives the caption as it is drawn, for measuring widths. A doubled ampersand is parked as U+FFFF
// first, so that removing the access-key markers does not take it too: "Save && E&xit" becomes
// "Save & Exit".
QString plainCaption(QString caption)
{
    caption.replace(QLatin1String("&&"), QString(QChar(0xFFFF)));
    caption.remove(u'&');
    caption.replace(QChar(0xFFFF), u'&');
    return caption;
}

// The buttons of a toolbar and the entries of a button's menu are kept alike: numbered from 1,
// found by key (compared exactly; the empty key finds nothing).
template <class Entry> using EntryList = std::vector<std::unique_ptr<Entry>>;

// Compares addresses only and does not read the entry, so dropDown can ask whether a button is
// still in the list after a handler may have removed it. 0 means not in the list.
template <class Entry> int numberOf(const EntryList<Entry> &list, const Entry *entry)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == entry)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

template <class Entry> Entry *entryAt(const EntryList<Entry> &list, int index)
{
    return index >= 1 && index <= static_cast<int>(list.size()) ? list[index - 1].get() : nullptr;
}

Q_LOGGING_CATEGORY(lcUnknownKey, unknownKeyCategory)

// A misspelt key must not go unseen, yet the program must not fall over a fault that leaves
// nothing worse than a button that does not change: it is logged, and the caller gets the
// inert null object.
void reportUnknownKey(const char *what, const QString &key, const QString &owner)
{
    // The texts go into one arg call, which fills all places in a single pass; a key that itself
    // contains "%1" is therefore printed as it is.
    qCCritical(lcUnknownKey).noquote()
        << QStringLiteral("no %1 with the key \"%2\"%3")
               .arg(QLatin1String(what), key,
                    owner.isEmpty() ? QString() : QStringLiteral(" in ") + owner);
}

template <class Entry> Entry *entryWithKey(const EntryList<Entry> &list, const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&key](const auto &entry) { return entry->key() == key; });
    return found == list.end() ? nullptr : found->get();
}

// Where add puts a new entry: `index` 1 to count + 1, or 0 to append. 0 for a bad position or
// a key already taken.
template <class Entry> int placeForNew(const EntryList<Entry> &list, int index, const QString &key)
{
    // With 3 entries, 0 and 4 both append, 2 inserts before the second entry and 5 is refused.
    // Several entries may have an empty key, because the search for a taken key finds nothing for
    // it.
    const int count = static_cast<int>(list.size());
    if (index < 0 || index > count + 1 || entryWithKey(list, key))
        return 0;
    return index == 0 ? count + 1 : index;
}

} // namespace

// The widget of a button. Its pressed look is the button's value: the toolbar decides what a
// click does to it, and a press on a drop-down button's arrow opens the button's menu.
class ToolbarButton : public QToolButton
{
public:
    // Every button is checkable, whatever its style, because setChecked has no effect on one that
    // is not. Without a focus policy, a click leaves the keyboard focus where it was.
    explicit ToolbarButton(QWidget *parent) : QToolButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
    }

    // Both callbacks are set by refreshButton and hold the address of a Button, so they must be
    // emptied before that button goes or gives up its widget.
    std::function<void()> onNextCheck;
    std::function<void()> onArrow;

protected:
    // Qt calls this during a click, before it emits clicked. Replacing the default toggle lets the
    // toolbar set the button's value first, so a ButtonClick handler already reads the new one.
    void nextCheckState() override
    {
        if (onNextCheck)
            onNextCheck();
    }

    // A press on the arrow ends here and does not reach QToolButton, so it neither starts a click
    // nor changes the value. A press on the rest of the button takes the normal path.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                        QStyle::SC_ToolButtonMenu, this);
            if (arrow.isValid() && arrow.contains(event->position().toPoint())) {
                if (onArrow)
                    onArrow();
                return;
            }
        }
        QToolButton::mousePressEvent(event);
    }
};

// Measurements shared by one layout pass, in pixels. They are worked out afresh each time, since
// they depend on the captions, the font and the image list.
struct Toolbar::Metrics
{
    QSize icon;
    int uniformWidth = 0; // the width of every button while the texts stand below the pictures
    int height = 0;
    int arrowWidth = 0;
};

// ButtonMenu

ButtonMenu &ButtonMenu::none()
{
    // One object serves every failed lookup, which is why each setter tests isNull first: a value
    // stored here would show up for all other callers.
    static ButtonMenu nothing;
    return nothing;
}

// Searched for on each call rather than stored, so it stays right when entries are inserted or
// removed before this one.
int ButtonMenu::index() const
{
    return m_button ? numberOf(m_button->m_menus, this) : 0;
}

void ButtonMenu::setText(const QString &text)
{
    if (!isNull())
        m_text = text;
}

void ButtonMenu::setEnabled(bool enabled)
{
    if (!isNull())
        m_enabled = enabled;
}

void ButtonMenu::setVisible(bool visible)
{
    if (!isNull())
        m_visible = visible;
}

void ButtonMenu::setTag(const QVariant &tag)
{
    if (!isNull())
        m_tag = tag;
}

Button &ButtonMenu::parent() const
{
    return m_button ? *m_button : Button::none();
}

// ButtonMenus

ButtonMenu &ButtonMenus::add(int index, const QString &key, const QString &text)
{
    // Without this test, entries added to the null button would collect in the one object that all
    // failed lookups share.
    if (m_button.isNull())
        return ButtonMenu::none();
    index = placeForNew(m_button.m_menus, index, key);
    if (index == 0)
        return ButtonMenu::none();
    auto entry = std::unique_ptr<ButtonMenu>(new ButtonMenu(&m_button));
    entry->m_key = key;
    entry->m_text = text;
    // The reference is taken before the pointer is moved into the list. The entry itself stays at
    // its address on the heap, so the reference holds until the entry is removed, even when the
    // vector grows.
    ButtonMenu &added = *entry;
    m_button.m_menus.insert(m_button.m_menus.begin() + (index - 1), std::move(entry));
    return added;
}

int ButtonMenus::count() const
{
    return static_cast<int>(m_button.m_menus.size());
}

ButtonMenu &ButtonMenus::item(int index)
{
    ButtonMenu *entry = entryAt(m_button.m_menus, index);
    return entry ? *entry : ButtonMenu::none();
}

ButtonMenu &ButtonMenus::item(const QString &key)
{
    if (ButtonMenu *entry = find(key))
        return *entry;
    reportUnknownKey("button menu entry", key, m_button.m_key);
    return ButtonMenu::none();
}

ButtonMenu *ButtonMenus::find(const QString &key) const
{
    return entryWithKey(m_button.m_menus, key);
}

bool ButtonMenus::contains(const QString &key) const
{
    return entryWithKey(m_button.m_menus, key) != nullptr;
}

bool ButtonMenus::remove(int index)
{
    if (!entryAt(m_button.m_menus, index))
        return false;
    m_button.m_menus.erase(m_button.m_menus.begin() + (index - 1));
    return true;
}

bool ButtonMenus::remove(const QString &key)
{
    // Goes through item, so an unknown key is logged; the null object then has index 0 and the
    // result is false.
    const int index = item(key).index();
    return index && remove(index);
}

void ButtonMenus::clear()
{
    m_button.m_menus.clear();
}

// Button

Button &Button::none()
{
    static Button nothing;
    return nothing;
}

// The callbacks and the clicked connection hold this button's address, so they are cut at once,
// although the widget lives on until the event loop deletes it. A placeholder's control is only
// hidden here, not deleted.
Button::~Button()
{
    if (m_widget) {
        // The widget may be the one whose click is being handled: it goes once that is over.
        m_widget->onNextCheck = nullptr;
        m_widget->onArrow = nullptr;
        m_widget->disconnect();
        m_widget->hide();
        m_widget->deleteLater();
    }
    if (m_control)
        m_control->hide();
}

void Button::changed()
{
    if (m_bar)
        m_bar->refreshButton(*this);
}

int Button::index() const
{
    return m_bar ? m_bar->indexOf(*this) : 0;
}

void Button::setCaption(const QString &caption)
{
    if (isNull())
        return;
    m_caption = caption;
    changed();
}

void Button::setDescription(const QString &description)
{
    if (!isNull())
        m_description = description;
}

void Button::setToolTipText(const QString &text)
{
    if (isNull())
        return;
    m_toolTip = text;
    changed();
}

// Values outside tbrDefault to tbrDropdown are ignored. Separators and placeholders have no
// pressed state, so changing to one of them drops it; refreshButton then creates or discards the
// widget to suit the new style.
void Button::setStyle(int style)
{
    if (isNull() || style < tbrDefault || style > tbrDropdown || style == m_style)
        return;
    m_style = style;
    if (style == tbrSeparator || style == tbrPlaceholder)
        m_value = tbrUnpressed;
    changed();
}

// Pressing a group button releases its neighbours as well, so pressInGroup does the whole work.
// Releasing one affects that button alone and can leave its group with none pressed. Setting the
// value from code raises no ButtonClick.
void Button::setValue(int value)
{
    if (isNull() || (value != tbrPressed && value != tbrUnpressed))
        return;
    if (value == tbrPressed && m_style == tbrButtonGroup) {
        m_bar->pressInGroup(*this);
        return;
    }
    m_value = value;
    changed();
}

void Button::setImage(const ImageRef &image)
{
    if (isNull())
        return;
    m_image = image;
    changed();
}

void Button::setEnabled(bool enabled)
{
    if (isNull() || enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void Button::setVisible(bool visible)
{
    if (isNull() || visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void Button::setTag(const QVariant &tag)
{
    if (!isNull())
        m_tag = tag;
}

// The position comes from the last layout. A button without a place, such as a hidden one or a
// separator left out at a row's start, reads as 0.
int Button::left() const
{
    return twipsFromPixels(m_place.isValid() ? m_place.left() : 0);
}

int Button::top() const
{
    return twipsFromPixels(m_place.isValid() ? m_place.top() : 0);
}

int Button::width() const
{
    // A placeholder reports the width it was given, so the figure does not pass through pixels and
    // is there even while the placeholder is hidden.
    if (m_style == tbrPlaceholder)
        return m_width;
    return twipsFromPixels(m_place.isValid() ? m_place.width() : 0);
}

int Button::height() const
{
    return twipsFromPixels(m_place.isValid() ? m_place.height() : 0);
}

void Button::setWidth(int twips)
{
    if (isNull() || m_style != tbrPlaceholder)
        return;
    m_width = std::max(0, twips);
    changed();
}

// Works on placeholders only. The control becomes a child of the toolbar, and one it replaces is
// hidden; a null pointer takes the control away.
bool Button::setControl(QWidget *control)
{
    if (isNull() || m_style != tbrPlaceholder)
        return false;
    if (m_control && m_control != control)
        m_control->hide();
    m_control = control;
    if (control) {
        control->setParent(m_bar);
        // Qt hides a widget when its parent changes, so its visibility has to be set after
        // setParent.
        control->setVisible(shown());
    }
    changed();
    return true;
}

QToolButton *Button::widget() const
{
    return m_widget;
}

// Buttons

Button &Buttons::add(int index, const QString &key, const QString &caption, int style,
                     const ImageRef &image)
{
    index = placeForNew(m_bar.m_buttons, index, key);
    if (index == 0)
        return Button::none();
    auto button = std::unique_ptr<Button>(new Button(&m_bar));
    button->m_key = key;
    button->m_caption = caption;
    button->m_image = image;
    // A style out of range is not an error: the button is still added, with the style it was
    // constructed with.
    if (style >= tbrDefault && style <= tbrDropdown)
        button->m_style = style;
    Button &added = *button;
    m_bar.m_buttons.insert(m_bar.m_buttons.begin() + (index - 1), std::move(button));
    // Must follow the insertion, because the relayout at the end of refreshButton places only the
    // buttons in the list.
    m_bar.refreshButton(added);
    return added;
}

int Buttons::count() const
{
    return static_cast<int>(m_bar.m_buttons.size());
}

Button &Buttons::item(int index)
{
    Button *button = entryAt(m_bar.m_buttons, index);
    return button ? *button : Button::none();
}

Button &Buttons::item(const QString &key)
{
    if (Button *button = find(key))
        return *button;
    reportUnknownKey("toolbar button", key, m_bar.objectName());
    return Button::none();
}

Button *Buttons::find(const QString &key) const
{
    return entryWithKey(m_bar.m_buttons, key);
}

bool Buttons::contains(const QString &key) const
{
    return entryWithKey(m_bar.m_buttons, key) != nullptr;
}

bool Buttons::remove(int index)
{
    if (!entryAt(m_bar.m_buttons, index))
        return false;
    m_bar.m_buttons.erase(m_bar.m_buttons.begin() + (index - 1));
    m_bar.relayout();
    return true;
}

bool Buttons::remove(const QString &key)
{
    const int index = item(key).index();
    return index && remove(index);
}

void Buttons::clear()
{
    m_bar.m_buttons.clear();
    m_bar.relayout();
}

// Toolbar

Toolbar::Toolbar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An empty toolbar already has the height of one row: with 16 pixel pictures, 2 + (16 + 6) + 2
    // = 26.
    resize(width(), computeLayout(width(), nullptr));
    if (parent)
        setAlign(*this, vbAlignTop);
}

Toolbar::~Toolbar()
{
    // The buttons go first, while the toolbar is still whole and before the QWidget base deletes
    // the child widgets their destructors work on.
    m_buttons.clear();
}

int Toolbar::indexOf(const Button &button) const
{
    return numberOf(m_buttons, &button);
}

void Toolbar::setImageList(ImageList *images)
{
    // Cuts the link to the former list, whose later changes would otherwise keep refreshing this
    // toolbar.
    disconnect(m_imagesChanged);
    m_imageList = images;
    if (images)
        m_imagesChanged = connect(images, &ImageList::changed, this, [this] {
            for (const auto &button : m_buttons)
                refreshButton(*button);
        });
    for (const auto &button : m_buttons)
        refreshButton(*button);
    // refreshButton already lays out after each button; this call serves a toolbar with no
    // buttons, whose height also follows the picture size.
    relayout();
}

void Toolbar::setShowTips(bool show)
{
    m_showTips = show;
    for (const auto &button : m_buttons)
        refreshButton(*button);
}

void Toolbar::setToolbarStyle(int style)
{
    if (style != tbrStandard && style != tbrFlat)
        return;
    m_style = style;
    for (const auto &button : m_buttons)
        refreshButton(*button);
    update();
}

void Toolbar::setTextAlignment(int alignment)
{
    if (alignment != tbrTextAlignBottom && alignment != tbrTextAlignRight)
        return;
    m_textAlignment = alignment;
    for (const auto &button : m_buttons)
        refreshButton(*button);
}

void Toolbar::setWrappable(bool wrappable)
{
    m_wrappable = wrappable;
    relayout();
}

void Toolbar::setAllowCustomize(bool allow)
{
    m_allowCustomize = allow;
}

Toolbar::Metrics Toolbar::metrics() const
{
    Metrics m;
    m.icon = m_imageList ? m_imageList->imageSize() : QSize(16, 16);
    const QFontMetrics text = fontMetrics();
    bool captions = false;
    int widestCaption = 0;
    for (const auto &button : m_buttons) {
        if (!button->shown() || button->m_caption.isEmpty() || button->m_style == tbrSeparator ||
            button->m_style == tbrPlaceholder)
            continue;
        captions = true;
        widestCaption =
            std::max(widestCaption, text.horizontalAdvance(plainCaption(button->m_caption)));
    }
    // With 16 pixel pictures and a widest caption of 40, this is max(23, 54) = 54. If the text is
    // 14 high, the row is 16 + 6 + 14 + 1 = 37 with captions below, or max(22, 20) = 22 with
    // captions at the right. Hidden buttons, separators and placeholders do not count.
    m.uniformWidth = std::max(m.icon.width() + buttonPadWidth, widestCaption + 2 * buttonPadWidth);
    m.height = m.icon.height() + buttonPadHeight;
    if (captions && m_textAlignment == tbrTextAlignBottom)
        m.height += text.height() + 1;
    else if (captions)
        m.height = std::max(m.height, text.height() + buttonPadHeight);
    m.arrowWidth = style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this) + 2;
    return m;
}

int Toolbar::buttonWidth(const Button &button, const Metrics &m) const
{
    switch (button.m_style) {
    case tbrSeparator:
        return separatorWidth;
    case tbrPlaceholder:
        return pixelsFromTwips(button.m_width);
    default:
        break;
    }
    // Captions below the pictures give all buttons the same width. Beside them, each takes its
    // own: a 16 pixel picture with a 40 pixel caption needs 16 + 7 + 40 + 7 = 70, and without a
    // caption 23.
    int width = m.uniformWidth;
    if (m_textAlignment == tbrTextAlignRight) {
        width = m.icon.width() + buttonPadWidth;
        if (!button.m_caption.isEmpty())
            width +=
                fontMetrics().horizontalAdvance(plainCaption(button.m_caption)) + buttonPadWidth;
    }
    if (button.m_style == tbrDropdown)
        width += m.arrowWidth;
    return width;
}

// Returns the height needed at the given width; places may be null when only that is wanted.
// Otherwise it gets one rectangle per button, in list order, and an invalid one means that the
// button is not to be shown.
int Toolbar::computeLayout(int width, std::vector<QRect> *places) const
{
    const Metrics m = metrics();
    if (places)
        places->assign(m_buttons.size(), QRect());
    int x = 0;
    int y = rowMargin;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button &button = *m_buttons[i];
        if (!button.shown())
            continue;
        const int w = buttonWidth(button, m);
        // At width 100, three buttons of 40 wrap before the third, as 80 + 40 is over 100. The
        // test for x > 0 keeps a button wider than the toolbar from starting yet another row.
        if (m_wrappable && x > 0 && x + w > width) {
            x = 0;
            y += m.height;
            // A separator that would open a row is left out, as Windows wraps at it.
            if (button.m_style == tbrSeparator)
                continue;
        }
        if (places)
            (*places)[i] = QRect(x, y, w, m.height);
        x += w;
    }
    return y + m.height + rowMargin;
}

int Toolbar::heightForWidth(int width) const
{
    return computeLayout(width, nullptr);
}

QSize Toolbar::sizeHint() const
{
    const Metrics m = metrics();
    int width = 0;
    for (const auto &button : m_buttons) {
        if (button->shown())
            width += buttonWidth(*button, m);
    }
    // The width is one that no row reaches, so nothing wraps and the hint is the height of a
    // single row.
    return {width, computeLayout(std::numeric_limits<int>::max() / 2, nullptr)};
}

void Toolbar::relayout()
{
    // Changing the height brings on a resizeEvent, which calls relayout again. The flag turns that
    // inner call away, and the outer one goes on to place the buttons.
    if (m_laying)
        return;
    m_laying = true;
    const int needed = computeLayout(width(), nullptr);
    if (needed != height()) {
        if (align(*this) != vbAlignNone && parentWidget())
            realign(*parentWidget());
        else
            resize(width(), needed);
    }
    std::vector<QRect> places;
    // Computed only after the height is settled, from the width the toolbar has by then.
    computeLayout(width(), &places);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Button &button = *m_buttons[i];
        button.m_place = places[i];
        const bool shown = places[i].isValid();
        if (button.m_widget) {
            if (shown)
                button.m_widget->setGeometry(places[i]);
            button.m_widget->setVisible(shown);
        }
        if (button.m_control) {
            if (shown) {
                // The control is centred in its row and cut to the row's height: 18 high in a row
                // of 22, it starts 2 pixels down.
                const int h = std::min(places[i].height(), button.m_control->sizeHint().height());
                button.m_control->setGeometry(places[i].left(),
                                              places[i].top() + (places[i].height() - h) / 2,
                                              places[i].width(), h);
            }
            button.m_control->setVisible(shown);
        }
    }
    m_laying = false;
    update();
}

// Brings the widget into line with the button's fields and can be called again after any change. A
// widget is created only when the style needs one and there is none yet.
void Toolbar::refreshButton(Button &button)
{
    const bool needsWidget = button.m_style != tbrSeparator && button.m_style != tbrPlaceholder;
    if (!needsWidget && button.m_widget) {
        button.m_widget->disconnect();
        button.m_widget->onNextCheck = nullptr;
        button.m_widget->onArrow = nullptr;
        button.m_widget->hide();
        button.m_widget->deleteLater();
        button.m_widget = nullptr;
    }
    if (needsWidget && !button.m_widget) {
        auto *widget = new ToolbarButton(this); // a child of the toolbar
        // The address stays good while buttons are inserted or removed around it, because the list
        // holds pointers; the callbacks are cut when the button goes.
        Button *target = &button;
        widget->onNextCheck = [this, target] { nextCheckState(*target); };
        widget->onArrow = [this, target] { dropDown(*target); };
        connect(widget, &QToolButton::clicked, this, [this, target] { clicked(*target); });
        button.m_widget = widget;
    }
    if (button.m_control && button.m_style != tbrPlaceholder) {
        button.m_control->hide();
        button.m_control = nullptr;
    }
    if (ToolbarButton *widget = button.m_widget) {
        widget->setObjectName(button.m_key);
        QIcon picture;
        if (m_imageList)
            picture = m_imageList->picture(button.m_image);
        widget->setIcon(picture);
        widget->setIconSize(m_imageList ? m_imageList->imageSize() : QSize(16, 16));
        widget->setText(button.m_caption);
        Qt::ToolButtonStyle look = Qt::ToolButtonIconOnly;
        if (!button.m_caption.isEmpty())
            look = picture.isNull()                        ? Qt::ToolButtonTextOnly
                   : m_textAlignment == tbrTextAlignBottom ? Qt::ToolButtonTextUnderIcon
                                                           : Qt::ToolButtonTextBesideIcon;
        widget->setToolButtonStyle(look);
        widget->setToolTip(m_showTips ? button.m_toolTip : QString());
        widget->setEnabled(button.m_enabled);
        // setChecked neither calls nextCheckState nor emits clicked, so showing the value does not
        // count as a click.
        widget->setChecked(button.m_value == tbrPressed);
        widget->setAutoRaise(m_style == tbrFlat);
        widget->setPopupMode(button.m_style == tbrDropdown ? QToolButton::MenuButtonPopup
                                                           : QToolButton::DelayedPopup);
    }
    // A new caption or visibility can change the row height and the width of the other buttons, so
    // the whole bar is placed again.
    relayout();
}

// Only a check button toggles. Plain and drop-down buttons keep their value, and a group button
// ends up pressed even if it was pressed before.
void Toolbar::nextCheckState(Button &button)
{
    switch (button.m_style) {
    case tbrCheck:
        button.m_value = button.m_value == tbrPressed ? tbrUnpressed : tbrPressed;
        break;
    case tbrButtonGroup:
        pressInGroup(button);
        return;
    default:
        break;
    }
    if (button.m_widget)
        button.m_widget->setChecked(button.m_value == tbrPressed);
}

void Toolbar::pressInGroup(Button &button)
{
    // A group is a run of neighbouring group buttons.
    const int at = indexOf(button) - 1;
    if (at < 0)
        return;
    // In a row of group, group, separator, group, pressing the second button releases the first
    // and leaves the fourth alone.
    int first = at;
    while (first > 0 && m_buttons[first - 1]->m_style == tbrButtonGroup)
        --first;
    int last = at;
    while (last + 1 < static_cast<int>(m_buttons.size()) &&
           m_buttons[last + 1]->m_style == tbrButtonGroup)
        ++last;
    for (int i = first; i <= last; ++i) {
        Button &member = *m_buttons[i];
        member.m_value = i == at ? tbrPressed : tbrUnpressed;
        if (member.m_widget)
            member.m_widget->setChecked(member.m_value == tbrPressed);
    }
}

void Toolbar::clicked(Button &button)
{
    Q_EMIT ButtonClick(&button);
}

// True means that ButtonDropDown was raised, whether or not an entry was chosen then; false means
// that the button cannot open a menu now.
bool Toolbar::dropDown(Button &button)
{
    if (button.m_bar != this || button.m_style != tbrDropdown || !button.m_enabled ||
        !button.shown() || !isEnabled())
        return false;
    // Raised before the entries are read, so a handler can still fill or change the menu about to
    // open.
    Q_EMIT ButtonDropDown(&button);
    if (!indexOf(button))
        return true;

    QMenu menu(this);
    menu.setObjectName(button.m_key);
    int chosen = 0;
    for (size_t i = 0; i < button.m_menus.size(); ++i) {
        const ButtonMenu &entry = *button.m_menus[i];
        QAction *action =
            entry.m_text == separatorText ? menu.addSeparator() : menu.addAction(entry.m_text);
        action->setObjectName(entry.m_key);
        action->setEnabled(entry.m_enabled);
        action->setVisible(entry.m_visible);
        // Entries count from 1, so that chosen stays 0 when the menu is closed without a choice.
        const int number = static_cast<int>(i) + 1;
        connect(action, &QAction::triggered, &menu, [&chosen, number] { chosen = number; });
    }
    // The arrow press did not reach QToolButton, so the pressed look is set by hand while the menu
    // is open. The guarded pointer turns null if the widget is deleted in that time.
    QPointer<QToolButton> face(button.m_widget);
    if (face)
        face->setDown(true);
    // The menu opens right under the button: QRect's bottom is its last row of pixels, so a place
    // with top 2 and height 22 has bottom 23 and the menu starts at 24.
    const QRect place = button.m_place;
    PopupMenu(*this, menu, vbPopupMenuLeftAlign, twipsFromPixels(place.left()),
              twipsFromPixels(place.bottom() + 1));
    if (face)
        face->setDown(false);
    // The menu's own loop may have let the program change the buttons meanwhile.
    if (chosen && indexOf(button)) {
        ButtonMenu &entry = button.buttonMenu(chosen);
        if (!entry.isNull())
            Q_EMIT ButtonMenuClick(&entry);
    }
    return true;
}

void Toolbar::resizeEvent(QResizeEvent *)
{
    relayout();
}

// Separators have no widget, so the flat style draws them here as a dark line with a light one to
// its right. One placed at x 40, 8 pixels wide, gets its lines at 43 and 44.
void Toolbar::paintEvent(QPaintEvent *)
{
    if (m_style != tbrFlat)
        return;
    QPainter painter(this);
    for (const auto &button : m_buttons) {
        if (button->m_style != tbrSeparator || !button->m_place.isValid())
            continue;
        const int x = button->m_place.center().x();
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(x, button->m_place.top() + 2, x, button->m_place.bottom() - 2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(x + 1, button->m_place.top() + 2, x + 1, button->m_place.bottom() - 2);
    }
}

void Toolbar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Q_EMIT DblClick();
    // Read after the signal, so a handler of DblClick can still change whether the dialog opens.
    if (m_allowCustomize)
        customize();
}

// Opens the dialog whatever m_allowCustomize says; that setting governs only the double-click.
void Toolbar::customize()
{
    ToolbarCustomizeDialog dialog(*this, window());
    showModal(dialog);
}

} // namespace forms
