#pragma once

// The toolbar: a row of keyed buttons docked along the top of its form (it wraps into more
// rows when the form is too narrow), with pictures from an image list, tool tips, optional
// text labels, check buttons, button groups, separators, placeholders for other controls and
// drop-down buttons with menus of keyed entries.
//
//     Toolbar1 = new Toolbar(this);                     // docked at the top
//     Toolbar1->setImageList(ImageList1);
//     Toolbar1->buttons().add(0, "New", QString(), tbrDefault, 1).setToolTipText("New Image");
//     Button &open = Toolbar1->buttons().add(0, "Open", QString(), tbrDropdown, 2);
//     open.buttonMenus().add(0, "bmOpen", "Open Image  (F2)");
//     connect(Toolbar1, &Toolbar::ButtonClick, this, &MainViewFrm::Toolbar1_ButtonClick);
//     Toolbar1->button("Copy").setEnabled(false);
//
// Buttons and their menu entries are numbered from 1 and found by key, compared exactly. A
// lookup that finds nothing gives an inert null button or entry, whose setters do nothing. A
// key that names no button or entry is a fault of the caller (a misspelt key would otherwise
// pass unseen): item() and button() report it in the log category unknownKeyCategory, where the
// tests fail on it, and the program carries on with the null object. Keys that may rightly be
// missing (read from a file, asked after a removal) are asked with contains() or find().
// ButtonClick comes after a click on an enabled button, with a check button's value already
// toggled and a group button already pressed; a click on a drop-down button's arrow raises
// ButtonDropDown and opens its menu (as a popup menu: PopupMenu.h), whose chosen entry raises
// ButtonMenuClick. Disabled buttons and entries raise nothing.
//
// The user may rearrange the buttons in the toolbar's customise dialog (a double click on the
// toolbar's background, when allowed, or customize()); every change raises Change.
// saveToolbar and restoreToolbar keep that arrangement in a registry value.

#include "ImageList.h"
#include "Registry.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QToolButton;

namespace forms {

enum ButtonStyleConstants : int {
    tbrDefault = 0,
    tbrCheck = 1,
    tbrButtonGroup = 2,
    tbrSeparator = 3,
    tbrPlaceholder = 4,
    tbrDropdown = 5,
};
enum ButtonValueConstants : int { tbrUnpressed = 0, tbrPressed = 1 };
enum ToolbarStyleConstants : int { tbrStandard = 0, tbrFlat = 1 };
enum ToolbarTextAlignConstants : int { tbrTextAlignBottom = 0, tbrTextAlignRight = 1 };

// The log category of lookups by a key that names nothing.
inline constexpr char unknownKeyCategory[] = "pictavo.forms.unknownkey";

class Button;
class Toolbar;
class ToolbarButton;
class ToolbarCustomizeDialog;

// An entry of a drop-down button's menu; the text "-" makes it a separator line.
class ButtonMenu
{
public:
    bool isNull() const { return m_button == nullptr; }
    int index() const;
    QString key() const { return m_key; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    QVariant tag() const { return m_tag; }
    void setTag(const QVariant &tag);
    // The button whose menu holds the entry (the null button for a null entry).
    Button &parent() const;

private:
    friend class Button;
    friend class ButtonMenus;
    friend class Toolbar;
    static ButtonMenu &none();
    ButtonMenu() = default;
    explicit ButtonMenu(Button *button) : m_button(button) {}

    Button *m_button = nullptr;
    QString m_key;
    QString m_text;
    QVariant m_tag;
    bool m_enabled = true;
    bool m_visible = true;
};

class ButtonMenus
{
public:
    // At position `index` (1 to count + 1; 0 appends); a taken key or a bad position adds
    // nothing and gives the null entry.
    ButtonMenu &add(int index = 0, const QString &key = QString(), const QString &text = QString());
    int count() const;
    ButtonMenu &item(int index);
    ButtonMenu &item(const QString &key);
    ButtonMenu &item(const char *key) { return item(QString::fromUtf8(key)); }
    // The entry with that key; nullptr, without a report, when there is none.
    ButtonMenu *find(const QString &key) const;
    bool contains(const QString &key) const;
    bool remove(int index);
    bool remove(const QString &key);
    void clear();

private:
    friend class Button;
    explicit ButtonMenus(Button &button) : m_button(button) {}
    Button &m_button;
};

class Button
{
public:
    ~Button();
    Button(const Button &) = delete;
    Button &operator=(const Button &) = delete;

    bool isNull() const { return m_bar == nullptr; }
    // The position on the toolbar, from 1 (buttons taken off by the user count after the
    // others).
    int index() const;
    QString key() const { return m_key; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The name the customise dialog lists the button by.
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    QString toolTipText() const { return m_toolTip; }
    void setToolTipText(const QString &text);
    int style() const { return m_style; }
    void setStyle(int style);
    // tbrPressed or tbrUnpressed. Pressing a group button lets the others of its group up.
    int value() const { return m_value; }
    void setValue(int value);
    ImageRef image() const { return m_image; }
    void setImage(const ImageRef &image);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    QVariant tag() const { return m_tag; }
    void setTag(const QVariant &tag);

    // The place within the toolbar, in twips (all 0 while the button is not shown). A
    // placeholder's width is the one it was given.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    // A placeholder's width, in twips.
    void setWidth(int twips);
    // Puts a control of the form (a combo box) into a placeholder: it becomes a child of the
    // toolbar and follows the placeholder wherever the toolbar lays it out.
    bool setControl(QWidget *control);
    QWidget *control() const { return m_control; }

    ButtonMenus &buttonMenus() { return m_menuList; }
    ButtonMenu &buttonMenu(int index) { return m_menuList.item(index); }
    ButtonMenu &buttonMenu(const QString &key) { return m_menuList.item(key); }
    ButtonMenu &buttonMenu(const char *key) { return m_menuList.item(key); }

    // The button's widget, for a test to click (nullptr for separators and placeholders).
    QToolButton *widget() const;

private:
    friend class Toolbar;
    friend class Buttons;
    friend class ButtonMenu;
    friend class ButtonMenus;
    friend class ToolbarCustomizeDialog;
    static Button &none();
    Button() = default;
    explicit Button(Toolbar *bar) : m_bar(bar) {}
    void changed();
    bool shown() const { return m_visible && m_onToolbar; }

    Toolbar *m_bar = nullptr;
    QString m_key;
    QString m_caption;
    QString m_description;
    QString m_toolTip;
    QVariant m_tag;
    ImageRef m_image;
    int m_style = tbrDefault;
    int m_value = tbrUnpressed;
    int m_width = 0;
    bool m_enabled = true;
    bool m_visible = true;
    // False once the user has taken the button off the toolbar in the customise dialog.
    bool m_onToolbar = true;
    QRect m_place; // pixels, as laid out
    ToolbarButton *m_widget = nullptr;
    QPointer<QWidget> m_control;
    std::vector<std::unique_ptr<ButtonMenu>> m_menus;
    ButtonMenus m_menuList{*this};
};

class Buttons
{
public:
    // At position `index` (1 to count + 1; 0 appends); a taken key or a bad position adds
    // nothing and gives the null button.
    Button &add(int index = 0, const QString &key = QString(), const QString &caption = QString(),
                int style = tbrDefault, const ImageRef &image = ImageRef());
    int count() const;
    Button &item(int index);
    Button &item(const QString &key);
    Button &item(const char *key) { return item(QString::fromUtf8(key)); }
    // The button with that key; nullptr, without a report, when there is none.
    Button *find(const QString &key) const;
    bool contains(const QString &key) const;
    bool remove(int index);
    bool remove(const QString &key);
    void clear();

private:
    friend class Toolbar;
    explicit Buttons(Toolbar &bar) : m_bar(bar) {}
    Toolbar &m_bar;
};

class Toolbar : public QWidget
{
    Q_OBJECT

public:
    // An empty toolbar docked at the top of `parent`.
    explicit Toolbar(QWidget *parent = nullptr);
    ~Toolbar() override;

    Buttons &buttons() { return m_buttonList; }
    Button &button(int index) { return m_buttonList.item(index); }
    Button &button(const QString &key) { return m_buttonList.item(key); }
    Button &button(const char *key) { return m_buttonList.item(key); }

    ImageList *imageList() const { return m_imageList; }
    void setImageList(ImageList *images);

    bool showTips() const { return m_showTips; }
    void setShowTips(bool show);
    // tbrStandard or tbrFlat (the QWidget's own style() is another thing).
    int toolbarStyle() const { return m_style; }
    void setToolbarStyle(int style);
    int textAlignment() const { return m_textAlignment; }
    void setTextAlignment(int alignment);
    bool wrappable() const { return m_wrappable; }
    void setWrappable(bool wrappable);
    // Off unless set: a double click on the background opens the customise dialog only then.
    bool allowCustomize() const { return m_allowCustomize; }
    void setAllowCustomize(bool allow);

    // The topic the customise dialog's Help button opens (an empty file: the program's).
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString &file) { m_helpFile = file; }
    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int contextId) { m_helpContextId = contextId; }

    // Opens the customise dialog modally.
    void customize();
    // Writes the present arrangement as the string value `valueName` of the key `subKey` under
    // `root` (created when missing); false when the registry could not be written.
    bool saveToolbar(win::HKEY root, const QString &subKey, const QString &valueName) const;
    // Arranges the buttons as such a value says; false, with nothing changed, when the value is
    // missing or is not an arrangement.
    bool restoreToolbar(win::HKEY root, const QString &subKey, const QString &valueName);

    // Opens a drop-down button's menu, as a press on its arrow does; false when the button is
    // no enabled drop-down button on the toolbar.
    bool dropDown(Button &button);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void ButtonClick(forms::Button *button);
    void ButtonMenuClick(forms::ButtonMenu *buttonMenu);
    void ButtonDropDown(forms::Button *button);
    void Change();
    void DblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class Button;
    friend class ButtonMenus;
    friend class Buttons;
    friend class ToolbarCustomizeDialog;

    struct Metrics;
    Metrics metrics() const;
    int buttonWidth(const Button &button, const Metrics &metrics) const;
    // Where each button stands at a width (an empty place for one not shown); returns the
    // height the toolbar then needs.
    int computeLayout(int width, std::vector<QRect> *places) const;
    void relayout();
    int indexOf(const Button &button) const;
    void refreshButton(Button &button);
    void clicked(Button &button);
    void nextCheckState(Button &button);
    void pressInGroup(Button &button);
    // Shown buttons in order, and a new arrangement: each entry an existing button, or
    // nullptr for a new separator. Buttons left out are taken off the toolbar (separators
    // are dropped).
    std::vector<Button *> arrangement() const;
    void arrange(const std::vector<Button *> &entries);
    QString arrangementText() const;
    bool arrangeFromText(const QString &text);

    Buttons m_buttonList{*this};
    std::vector<std::unique_ptr<Button>> m_buttons;
    QPointer<ImageList> m_imageList;
    QMetaObject::Connection m_imagesChanged;
    QString m_helpFile;
    int m_helpContextId = 0;
    int m_style = tbrStandard;
    int m_textAlignment = tbrTextAlignBottom;
    bool m_showTips = true;
    bool m_wrappable = true;
    bool m_allowCustomize = false;
    bool m_laying = false;
};

} // namespace forms
