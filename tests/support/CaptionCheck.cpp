/*
 * Finds captions that do not fit their controls. captionFaults walks the controls visible in a
 * window, works out how much room each has for its text, measures the text in the control's own
 * font and notes those that need more. checkEachPage repeats the walk on other tab pages, since
 * controls on a page that is not showing are skipped, and a single Checker gathers the results so
 * that the same fault met on several walks is listed once. CaptionReport::check adds the route
 * that led to the window and drops faults it has already listed.
 */
#include "CaptionCheck.h"

#include "DialogFont.h"
#include "TabControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// What a caption with access keys shows: "&&" is one "&", a single "&" only underlines.
QString shownText(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The marker is dropped and the character after it kept, so "&Save && Quit" becomes "Save
        // & Quit". A lone "&" at the very end has nothing to underline and stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            shown += caption[i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

// A single "&" before a letter or digit: an access key marker.
bool hasAccessKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        // Both are skipped; otherwise the second "&" of "R&&D" would look like a marker before the
        // D.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        if (text[i + 1].isLetterOrNumber())
            return true;
    }
    return false;
}

// horizontalAdvance takes text as one line, so a caption with line breaks is split and its widest
// line counts.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Searches nested layouts as well. A spacer item has neither widget nor layout and matches
// nothing.
bool inLayout(const QLayout &layout, const QWidget &widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem *item = layout.itemAt(i);
        if (item->widget() == &widget)
            return true;
        if (item->layout() && inLayout(*item->layout(), widget))
            return true;
    }
    return false;
}

// A control that a layout places is given the height it asks for.
bool placedByLayout(const QWidget &widget)
{
    const QWidget *parent = widget.parentWidget();
    return parent && parent->layout() && inLayout(*parent->layout(), widget);
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Keeps references to the window and the options, so both must outlive it. Faults add up over
// repeated calls of checkAll.
class Checker
{
public:
    Checker(QWidget &window, const CaptionCheckOptions &options)
        : m_window(window), m_options(options)
    {}

    void checkAll()
    {
        const QList<QWidget *> widgets = m_window.findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (!widget->isVisibleTo(&m_window) || insideQtControl(*widget))
                continue;
            if (m_options.dataTexts.contains(widget->objectName()))
                continue;
            // The checks below still run after this one, so a combo box named in captionLists has
            // its entries measured and then its current text.
            if (m_options.captionLists.contains(widget->objectName()))
                checkList(*widget);
            if (auto *label = qobject_cast<QLabel *>(widget))
                checkLabel(*label);
            else if (auto *box = qobject_cast<QCheckBox *>(widget))
                checkIndicatorButton(*box, QStyle::SE_CheckBoxContents);
            else if (auto *option = qobject_cast<QRadioButton *>(widget))
                checkIndicatorButton(*option, QStyle::SE_RadioButtonContents);
            else if (auto *push = qobject_cast<QPushButton *>(widget))
                checkPushButton(*push);
            else if (auto *tool = qobject_cast<QToolButton *>(widget))
                checkPicture(*tool);
            else if (auto *group = qobject_cast<QGroupBox *>(widget))
                checkGroupBox(*group);
            else if (auto *bar = qobject_cast<QTabBar *>(widget))
                checkTabBar(*bar);
            else if (auto *combo = qobject_cast<QComboBox *>(widget))
                checkComboBox(*combo);
        }
    }

    QStringList faults() const { return m_faults; }

private:
    // Qt's own parts of a control (a tab row's scroll arrows, a combo box's line edit) are the
    // control's business.
    bool insideQtControl(const QWidget &widget) const
    {
        // The search starts at the parent, so a tab bar or combo box is itself still checked and
        // only what lies inside one is skipped.
        for (const QWidget *up = widget.parentWidget(); up && up != &m_window;
             up = up->parentWidget()) {
            if (qobject_cast<const QTabBar *>(up) || qobject_cast<const QComboBox *>(up))
                return true;
        }
        return false;
    }

    QString name(const QWidget &widget, const QString &text) const
    {
        const QString id = widget.objectName().isEmpty()
                               ? QString::fromLatin1(widget.metaObject()->className())
                               : widget.objectName();
        return id + u' ' + quoted(text);
    }

    // Builds a line such as: window: label "Text" needs 80 px, has 72. Controls outside the tab
    // pages are measured again on each walk, so a line already in the list is not added twice.
    void fault(const QWidget &widget, const QString &text, const QString &problem)
    {
        const QString line =
            m_window.objectName() + QStringLiteral(": ") + name(widget, text) + u' ' + problem;
        if (!m_faults.contains(line))
            m_faults << line;
    }

    void tooWide(const QWidget &widget, const QString &text, int needed, int room)
    {
        // An exact fit passes: 80 pixels in 80 are fine, 81 in 80 are a fault.
        if (needed > room)
            fault(widget, text, QStringLiteral("needs %1 px, has %2").arg(needed).arg(room));
    }

    void checkLabel(const QLabel &label)
    {
        if (label.text().isEmpty() || !label.pixmap().isNull())
            return;
        const bool plain =
            label.textFormat() == Qt::PlainText ||
            (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
        // Measured as plain text, markup would count its tags as width, so rich text is left out.
        if (!plain)
            return;
        const QString text = label.text();
        // QLabel reads "&" as a marker only when it has a buddy. Without one "&Name" is drawn as
        // written, so it is reported here and measured below with its "&" included.
        if (label.buddy() == nullptr && hasAccessKey(text))
            fault(label, text, QStringLiteral("shows its access key marker \"&\" as text"));
        const QString shown = label.buddy() ? shownText(text) : text;
        const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                         -label.margin(), -label.margin());
        const QFontMetrics metrics(label.font());
        if (label.wordWrap()) {
            // A wrapped caption breaks between words: a word longer than the line is cut, and
            // the lines must fit the height (the label's own measure of its height).
            int longestWord = 0;
            for (const QString &word : shown.split(QRegularExpression(QStringLiteral("\\s+"))))
                longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
            tooWide(label, text, longestWord, room.width());
            // The height of 100000 lets the text grow downwards freely, so the bounding rectangle
            // gives the height its wrapped lines take at this width.
            const int neededHeight =
                metrics
                    .boundingRect(QRect(0, 0, room.width(), 100000),
                                  Qt::TextWordWrap | int(label.alignment()), shown)
                    .height();
            // The height is judged only when the longest word fits, since a word that is too long
            // has already been reported. A label in its parent's layout is left out because the
            // layout gives it its height.
            if (longestWord <= room.width() && neededHeight > room.height() &&
                !placedByLayout(label))
                fault(label, text,
                      QStringLiteral("needs %1 px of height, has %2")
                          .arg(neededHeight)
                          .arg(room.height()));
            return;
        }
        tooWide(label, text, widestLine(metrics, shown), room.width());
    }

    void checkIndicatorButton(QAbstractButton &button, QStyle::SubElement contents)
    {
        if (button.text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        // The style's contents rectangle excludes the indicator and the gap beside it, leaving the
        // room for the text.
        const QRect room = button.style()->subElementRect(contents, &option, &button);
        const int needed = button.fontMetrics().horizontalAdvance(shownText(button.text()));
        tooWide(button, button.text(), needed, room.width());
    }

    void checkPushButton(QPushButton &button)
    {
        if (button.text().isEmpty()) {
            checkPicture(button);
            return;
        }
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.features =
            button.isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        const QRect room =
            button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        int needed = button.fontMetrics().horizontalAdvance(shownText(button.text()));
        // The icon shares the contents rectangle with the text, so its width and 4 pixels are
        // added: a text of 50 pixels with a 16 pixel icon needs 70.
        if (!button.icon().isNull())
            needed += button.iconSize().width() + 4;
        tooWide(button, button.text(), needed, room.width());
    }

    void checkPicture(QAbstractButton &button)
    {
        // Either a text or an icon is enough; a button with neither is reported.
        if (button.text().isEmpty() && button.icon().isNull())
            fault(button, button.text(), QStringLiteral("is a picture button without a picture"));
    }

    void checkGroupBox(const QGroupBox &group)
    {
        if (group.title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(&group);
        option.text = group.title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // The check box pushes the title to the right. Left out of the option, it would make the
        // room look larger than it is.
        if (group.isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxLabel, &group);
        const int needed = group.fontMetrics().horizontalAdvance(shownText(group.title()));
        // The title begins where the style puts it and may run to the frame's right edge.
        tooWide(group, group.title(), needed, group.width() - title.left());
    }

    void checkTabBar(const QTabBar &bar)
    {
        const QFontMetrics metrics(bar.font());
        const int padding = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
        for (int i = 0; i < bar.count(); ++i) {
            if (!bar.isTabVisible(i))
                continue;
            const QString text = bar.tabText(i);
            const QRect tab = bar.tabRect(i);
            const int needed = metrics.horizontalAdvance(shownText(text)) + padding;
            // A tab that runs past the bar's right edge has only its visible part: one starting at
            // 180 and 60 wide, in a bar of 200, has 20 pixels. A tab scrolled partly off the left
            // edge counts as having no room.
            const int room = std::min(tab.width(), bar.width() - std::max(0, tab.left()));
            tooWide(bar, text, needed, tab.left() < 0 ? 0 : room);
        }
    }

    void checkList(const QWidget &list)
    {
        const auto *view = qobject_cast<const QListView *>(&list);
        // The named control may be a list view or may contain one, in which case the first found
        // is used. Without a view or a model there is nothing to measure.
        if (!view)
            view = list.findChild<QListView *>();
        if (!view || !view->model())
            return;
        // An entry's text starts a few pixels in from the list's edge.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        // The viewport already excludes the frame and scroll bar. The margin comes off both sides:
        // a style value of 2 gives a margin of 3 and takes 6 pixels away.
        const int room = view->viewport()->width() - 2 * margin;
        const QAbstractItemModel &model = *view->model();
        for (int i = 0; i < model.rowCount(); ++i) {
            const QString text = model.index(i, 0).data().toString();
            tooWide(list, text, view->fontMetrics().horizontalAdvance(text), room);
        }
    }

    // Measures the current text against the edit field, which excludes the arrow. The text is
    // taken as it stands, since a combo box does not read "&" as a marker.
    void checkComboBox(const QComboBox &combo)
    {
        const QString text = combo.currentText();
        if (text.isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        option.subControls = QStyle::SC_All;
        const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, &combo);
        tooWide(combo, text, combo.fontMetrics().horizontalAdvance(text), field.width());
    }

    QWidget &m_window;
    const CaptionCheckOptions &m_options;
    QStringList m_faults;
};

// Tab controls are stepped through, each page of each, the windows' nested ones included;
// each is put back on the page it showed.
void checkEachPage(QWidget &window, Checker &checker, int depth = 0)
{
    // Covers the pages showing now, which is why the loops below skip the start page.
    checker.checkAll();
    if (depth > 4)
        return;
    for (auto *tabs : window.findChildren<forms::TabControl *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int start = tabs->tab();
        for (int i = 0; i < tabs->tabs(); ++i) {
            if (i == start || !tabs->tabVisible(i))
                continue;
            // The page has to be current before the walk, or its controls are not visible to the
            // window and are passed over.
            tabs->setTab(i);
            checker.checkAll();
        }
        tabs->setTab(start);
    }
    for (auto *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        // Tab widgets are stepped one at a time, not in combination: two side by side with 3 and 2
        // visible pages add 2 + 1 walks to the first one, not all 6 pairs.
        const int start = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == start || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            checker.checkAll();
        }
        tabs->setCurrentIndex(start);
    }
}

} // namespace

QStringList captionFaults(QWidget &window, const CaptionCheckOptions &options)
{
    // A new Checker for each call, so repeats are dropped within this call only; CaptionReport
    // does the same between calls.
    Checker checker(window, options);
    checkEachPage(window, checker);
    return checker.faults();
}

void CaptionReport::check(QWidget &window, const QString &route)
{
    for (const QString &fault : captionFaults(window, m_options)) {
        if (m_seen.contains(fault))
            continue;
        // Stored without the route, so a fault is listed with the first route that reached it and
        // the same line from a later route is dropped.
        m_seen.insert(fault);
        m_faults << fault + QStringLiteral("  (") + route + u')';
    }
}

QString dialogFontMissing()
{
    const QString face = forms::dialogFont().family();
    // Widths depend on the font, so an empty result means the measurements apply here; otherwise
    // the returned text names the family in use.
    if (face == QStringLiteral("Liberation Sans"))
        return {};
    return QStringLiteral("the windows' captions are measured in Liberation Sans (package "
                          "fonts-liberation); this machine draws them in ") +
           face;
}
