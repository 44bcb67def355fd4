/*
 * Edits one description and keeps the text storable while it is being edited. Typed commas and
 * double quotes are refused at the keyboard, and whatever else arrives, such as a paste or a text
 * set by the caller, is mended by the textChanged handler through storable. OK cleans and trims
 * the text once more and hands it to frmAdvDescription through lblAddText. Cancel leaves that
 * label alone, so an empty label tells the caller that nothing is to be saved.
 */
#include "frmAdvDescEdit.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"
#include "frmAdvDescription.h"

#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Cuts blanks only, not tabs or other white space. A text of nothing but blanks gives the empty
// text, as both indexes meet.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
}

} // namespace

// The pair of carriage return and line feed goes first, so that it becomes one blank and not two.
// The cut to the limit comes last, so removed characters do not count towards it. A result passed
// in again comes back unchanged, which the textChanged handler relies on.
QString frmAdvDescEdit::storable(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    line.remove(u'"');
    line.remove(u',');
    return line.left(ModuleSlides::DescriptionLimit);
}

frmAdvDescEdit::frmAdvDescEdit()
{
    setObjectName(QStringLiteral("frmAdvDescEdit"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Edit Description"));
    forms::setHelpContextId(*this, frmAdvDescription::HelpContextID);
    setWindowIcon(ResPictures::windowIcon(101));
    setFixedSize(forms::pixelsFromTwips(6615), forms::pixelsFromTwips(4215));

    Frame1 = new QGroupBox(QStringLiteral("File:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 120, 60, 6375, 3480);
    forms::label(*Frame1, nullptr, QStringLiteral("Enter a description for this file:"),
                 {120, 300, 4000, 255});
    forms::label(*Frame1, nullptr, QStringLiteral("(Right-click for menu.)"),
                 {4320, 300, 1935, 255});
    Text1 = new QPlainTextEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    forms::moveInTwips(*Text1, 120, 600, 6135, 2040);
    forms::refuseTyped(*Text1, QStringLiteral("\","));
    Text1->installEventFilter(this);
    // setPlainText raises textChanged again; the second pass finds nothing to mend and returns,
    // which ends the recursion. The cursor goes to the end because setPlainText puts it at the
    // start.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Text1->toPlainText();
        const QString mended = storable(text);
        if (mended == text)
            return;
        Text1->setPlainText(mended);
        Text1->moveCursor(QTextCursor::End);
    });
    CmdClear =
        forms::button(*Frame1, "CmdClear", QStringLiteral("Clear &Description"),
                      {120, 2820, 1815, 375}, QStringLiteral("Clear the current description."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {3960, 3660, 1215, 375},
                          QStringLiteral("Save this description."));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5280, 3660, 1215, 375}, QStringLiteral("Don't save description."));
    connect(CmdClear, &QPushButton::clicked, this, &frmAdvDescEdit::CmdClear_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmAdvDescEdit::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmAdvDescEdit::CmdCancel_Click);
    forms::setMousePointer(forms::vbDefault);
}

// Selects the whole text when the editor gains the focus, so typing replaces it. The event is
// still passed on, as the editor needs it itself.
bool frmAdvDescEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        QTextCursor cursor = Text1->textCursor();
        cursor.select(QTextCursor::Document);
        Text1->setTextCursor(cursor);
    }
    return QDialog::eventFilter(watched, event);
}

void frmAdvDescEdit::CmdClear_Click()
{
    // Trimmed first, so that a text of blanks alone counts as already clear.
    Text1->setPlainText(trimBlanks(Text1->toPlainText()));
    if (Text1->toPlainText().isEmpty())
        inform(QStringLiteral("The description text is already clear..."));
    else
        Text1->clear();
}

void frmAdvDescEdit::CmdOK_Click()
{
    // Trimming follows storable, since removing a character can bare a blank: ", x" becomes " x"
    // and then "x".
    const QString text = trimBlanks(storable(Text1->toPlainText()));
    Text1->setPlainText(text);
    // An empty text must not be handed over, because the manager would take it for Cancel.
    if (text.isEmpty()) {
        inform(QStringLiteral("A description was not entered.") + MainModule::CrLf2 +
               QStringLiteral("Use the \"Remove Description\" command to clear a description..."));
        return;
    }
    if (frmAdvDescription *manager = forms::Form<frmAdvDescription>::find())
        manager->lblAddText->setText(text);
    forms::setMousePointer(forms::vbHourglass);
    accept();
}

void frmAdvDescEdit::CmdCancel_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    reject();
}
