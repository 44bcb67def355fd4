#pragma once

// The kinds of control the editor's option tabs are made of, each created with its object name
// at a rectangle in twips on its tab page: text boxes with their length limit, drop-down lists,
// editable combos, the multi-line boxes, and the picture buttons (clear, Browse, Choose, and
// the image list's buttons), whose pictures carry their words so that none is ever blank.

#include "Controls.h"

#include <QRect>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace EditorControls {

// A one-line text box; `maxLength` 0 sets no limit.
QLineEdit *textBox(QWidget &page, const char *name, const QRect &twips, int maxLength);
// The text box of a graphic file, between its clear button and its Browse button at the right
// edge of a tab `tabWidth` wide.
QLineEdit *graphicTextBox(QWidget &page, const char *name, int top, int tabWidth);
// A list the user can only pick from.
QComboBox *dropList(QWidget &page, const char *name, const QRect &twips);
// A box that takes typed text and offers suggestions.
QComboBox *editCombo(QWidget &page, const char *name, const QRect &twips);
QComboBox *colorCombo(QWidget &page, const char *name, const QRect &twips);
// A text box of several lines; `maxLength` 0 sets no limit; `wide` adds the horizontal scroll
// bar (the HTML boxes) where the others wrap.
QPlainTextEdit *memo(QWidget &page, const char *name, const QRect &twips, int maxLength, bool wide);
QPushButton *clearButton(QWidget &page, const char *name, int top, const QString &toolTip);
QPushButton *browseButton(QWidget &page, const char *name, int top, int tabWidth,
                          const QString &toolTip);
QPushButton *chooseButton(QWidget &page, const char *name, const QRect &twips,
                          const QString &toolTip);
QPushButton *pictureButton(QWidget &page, const char *name, const QString &words,
                           const char *themeIcon, const char *ownIcon, const QRect &twips,
                           const QString &toolTip);
// A label for a file name: a name too long for it is shown shortened in the middle with an
// ellipsis, so that its start and its extension stay in sight; its text stays the whole name.
class FileNameLabel : public forms::Label
{
public:
    using forms::Label::Label;
    // The caption as it is drawn at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
FileNameLabel *fileNameLabel(QWidget &page, const char *name, const QRect &twips);

// Moves the focus to a control that can take it; a hidden or disabled one is passed over.
void setFocusIfPossible(QWidget *control);

// The Browse button's width, which the layout keeps its text boxes clear of.
inline constexpr int BrowseWidth = 1095;

} // namespace EditorControls
