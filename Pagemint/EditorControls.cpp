/*
 * Builds Qt controls as children of a page, so the page deletes them and callers hold plain
 * pointers. Richer kinds start from plainer ones: colorCombo calls editCombo, which calls
 * dropList, which goes through placed() for its name and place, so a change to a plain kind
 * reaches those built on it. The buttons come from forms::button instead and then get their icon.
 */
#include "EditorControls.h"

#include "Controls.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

namespace EditorControls {

namespace {

template <class T> T *placed(T *control, const char *name, const QRect &twips)
{
    // The same pointer comes back with its own type, so a call can wrap the new expression and
    // still set what belongs to that class.
    control->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*control, twips.x(), twips.y(), twips.width(), twips.height());
    return control;
}

// The length limit of a multi-line box: typing and pasting stop at it, as in a one-line box.
void limitLength(QPlainTextEdit &box, int maxLength)
{
    // QPlainTextEdit has no length property, so the text is cut after the change. setPlainText
    // signals textChanged again; that inner call finds the text within the limit and returns,
    // which ends the recursion.
    QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box, maxLength] {
        const QString text = box.toPlainText();
        if (text.size() <= maxLength)
            return;
        QTextCursor cursor = box.textCursor();
        // setPlainText puts the cursor at the start, so its place is kept and limited to the new
        // end. With a limit of 10 and a paste that leaves 12 characters and the cursor at 12, it
        // goes to 10.
        const int position = std::min<int>(cursor.position(), maxLength);
        box.setPlainText(text.left(maxLength));
        cursor = box.textCursor();
        cursor.setPosition(position);
        box.setTextCursor(cursor);
    });
}

} // namespace

QLineEdit *textBox(QWidget &page, const char *name, const QRect &twips, int maxLength)
{
    auto *box = placed(new QLineEdit(&page), name, twips);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QLineEdit *graphicTextBox(QWidget &page, const char *name, int top, int tabWidth)
{
    // On a tab 9000 twips wide the box runs from 600 to 7375. The clear button ends at 555 and the
    // Browse button starts at 7545, so neither is covered; a change to one of these offsets needs
    // the others checked.
    QLineEdit *box = textBox(page, name, {600, top, tabWidth - 1130 - BrowseWidth, 315}, 512);
    box->setToolTip(QStringLiteral("Click the \"Browse\" button to select a graphic."));
    return box;
}

QComboBox *dropList(QWidget &page, const char *name, const QRect &twips)
{
    auto *combo = placed(new QComboBox(&page), name, twips);
    combo->setMaxVisibleItems(16);
    return combo;
}

QComboBox *editCombo(QWidget &page, const char *name, const QRect &twips)
{
    QComboBox *combo = dropList(page, name, twips);
    combo->setEditable(true);
    // The list offers suggestions; a typed text is the value and never becomes an entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo a completer that fills in a matching entry while the user types,
    // which would alter the value. It is created by setEditable, so it has to be removed after
    // that call.
    combo->setCompleter(nullptr);
    return combo;
}

QComboBox *colorCombo(QWidget &page, const char *name, const QRect &twips)
{
    QComboBox *combo = editCombo(page, name, twips);
    combo->setToolTip(QStringLiteral("Click the \"Choose\" button to select a custom color."));
    return combo;
}

QPlainTextEdit *memo(QWidget &page, const char *name, const QRect &twips, int maxLength, bool wide)
{
    auto *box = placed(new QPlainTextEdit(&page), name, twips);
    box->setLineWrapMode(wide ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (wide)
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setToolTip(QStringLiteral("Right-click for popup menu."));
    // The limit counts what toPlainText returns, where a line break is one character.
    if (maxLength > 0)
        limitLength(*box, maxLength);
    return box;
}

QPushButton *clearButton(QWidget &page, const char *name, int top, const QString &toolTip)
{
    QPushButton *button = forms::button(page, name, QString(), {240, top, 315, 315}, toolTip);
    // A plain cross: no picture of the suite says "clear this box" better than its letter.
    button->setIcon(forms::themeIcon("edit-clear", "pictavo-cross", u"X"));
    return button;
}

QPushButton *browseButton(QWidget &page, const char *name, int top, int tabWidth,
                          const QString &toolTip)
{
    return pictureButton(page, name, QStringLiteral("Browse"), "folder-open", "pictavo-open",
                         {tabWidth - 360 - BrowseWidth, top, BrowseWidth, 375}, toolTip);
}

QPushButton *chooseButton(QWidget &page, const char *name, const QRect &twips,
                          const QString &toolTip)
{
    return pictureButton(page, name, QStringLiteral("Choose"), "color-select-symbolic",
                         "pictavo-print-options", twips, toolTip);
}

QPushButton *pictureButton(QWidget &page, const char *name, const QString &words,
                           const char *themeIcon, const char *ownIcon, const QRect &twips,
                           const QString &toolTip)
{
    QPushButton *button = forms::button(page, name, words, twips, toolTip);
    button->setIcon(forms::themeIcon(themeIcon, ownIcon, words));
    return button;
}

QString FileNameLabel::shownText() const
{
    // The width inside the frame is measured at the time of the call, so a resized label gives a
    // new shortening without any stored text to update.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void FileNameLabel::paintEvent(QPaintEvent *)
{
    // The text is drawn here instead of by the base class, which would draw the whole caption.
    // Frame, alignment, palette and the disabled look therefore have to be passed on by hand.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

FileNameLabel *fileNameLabel(QWidget &page, const char *name, const QRect &twips)
{
    return placed(new FileNameLabel(&page), name, twips);
}

void setFocusIfPossible(QWidget *control)
{
    // Visibility is asked relative to the window, so this also works before the window itself is
    // shown, while a control on a hidden tab page is still passed over. A null pointer is
    // accepted.
    if (control && control->isEnabled() && control->isVisibleTo(control->window()))
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace EditorControls
