/*
 * Builds the two modal prompts, a message box answered by a button and a one-line text question,
 * and the calls that run them. Each call makes its dialog on the stack, sets up the guards that
 * accompany a modal box, places it over its owner and then either hands it to the driver hooks or
 * runs its event loop. In a message box the button numbers double as dialog result codes, so a
 * click, a letter key, Escape and the close box all end in `done` with an answer. The title set
 * for the program is shared by both kinds of box and read as each one is built.
 */
#include "MsgBox.h"

#include "Application.h"
#include "DriverHooks.h"
#include "Help.h"
#include "Modal.h"
#include "Pointer.h"
#include "RuntimeText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace forms {

namespace {

// Empty until `setAppTitle` is called. A box copies the title when it is built, so a later change
// does not reach one already open.
QString programTitle;

QString titleOrDefault(const QString &title)
{
    return title.isEmpty() ? appTitle() : title;
}

// The programs break lines with CR LF; a label breaks them at LF only.
QString displayText(QString text)
{
    // The pairs go first. Were lone CRs replaced before them, "a", CR, LF, "b" would become two
    // line feeds and show a blank line between a and b.
    text.replace(rt::vbCrLf, QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Windows message box buttons are 50 by 14 dialog units: 75 by 23 pixels at the system font.
constexpr QSize buttonSize(75, 23);

// Prompts wrap at about five eighths of the screen's width, as Windows wraps them.
int widestPrompt()
{
    // On a screen with 1920 usable pixels this gives 1920 * 5 / 8 = 1200. Without a screen a fixed
    // width stands in.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() * 5 / 8 : 500;
}

// Called only for a box that has an icon, so the default branch serves vbInformation.
QStyle::StandardPixmap pixmapFor(int icon)
{
    switch (icon) {
    case vbCritical:
        return QStyle::SP_MessageBoxCritical;
    case vbQuestion:
        return QStyle::SP_MessageBoxQuestion;
    case vbExclamation:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

// Centres a box over the window it belongs to and keeps it above that window.
void placeOverOwner(QDialog &box)
{
    // The size must be settled before centring, or the box would be placed by dimensions it is
    // about to lose.
    box.adjustSize();
    centreOnOwner(box);
}

} // namespace

void setAppTitle(const QString &title)
{
    programTitle = title;
}

QString appTitle()
{
    return programTitle.isEmpty() ? QCoreApplication::applicationName() : programTitle;
}

// Decodes `style` field by field. For example 292 = 256 + 32 + 4: the low four bits give 4
// (vbYesNo), the next four give 32 (vbQuestion), and bits 8 to 11 give 1, the second button, so No
// is the default. An unknown button set returns early with no answers and no layout; callers must
// check `isValid` before running the box.
MessageBoxDialog::MessageBoxDialog(const QString &prompt, int style, const QString &title,
                                   const QString &helpFile, int helpContext)
    : m_prompt(prompt), m_helpFile(helpFile), m_style(style), m_helpContext(helpContext)
{
    setObjectName(QStringLiteral("MsgBox"));
    setWindowTitle(titleOrDefault(title));

    switch (buttonSet()) {
    case vbOKOnly:
        addButton(vbOK, tr("OK"), "OK");
        break;
    case vbOKCancel:
        addButton(vbOK, tr("OK"), "OK");
        addButton(vbCancel, tr("Cancel"), "Cancel");
        break;
    case vbAbortRetryIgnore:
        addButton(vbAbort, tr("&Abort"), "Abort");
        addButton(vbRetry, tr("&Retry"), "Retry");
        addButton(vbIgnore, tr("&Ignore"), "Ignore");
        break;
    case vbYesNoCancel:
        addButton(vbYes, tr("&Yes"), "Yes");
        addButton(vbNo, tr("&No"), "No");
        addButton(vbCancel, tr("Cancel"), "Cancel");
        break;
    case vbYesNo:
        addButton(vbYes, tr("&Yes"), "Yes");
        addButton(vbNo, tr("&No"), "No");
        break;
    case vbRetryCancel:
        addButton(vbRetry, tr("&Retry"), "Retry");
        addButton(vbCancel, tr("Cancel"), "Cancel");
        break;
    default:
        return; // not a button set: MsgBox shows nothing
    }

    // Zero means that Escape gives nothing, which works because the answers start at 1. Yes/No,
    // Abort/Retry/Ignore sets keep that zero.
    if (m_answers.contains(vbCancel))
        m_escapeAnswer = vbCancel;
    else if (buttonSet() == vbOKOnly)
        m_escapeAnswer = vbOK;

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton *button : std::as_const(m_buttons))
        buttonRow->addWidget(button);
    // The Help button stays out of `m_buttons` and `m_answers`, so neither the letter keys nor the
    // default choice can land on it.
    if (m_style & vbMsgBoxHelpButton) {
        m_helpButton = new QPushButton(tr("Help"), this);
        m_helpButton->setObjectName(QStringLiteral("Help"));
        m_helpButton->setMinimumSize(buttonSize);
        // Without auto-default the button does not become the default when it gets the focus, so
        // Enter still gives the default answer.
        m_helpButton->setAutoDefault(false);
        // Help opens the topic and leaves the box up, waiting for its answer.
        connect(m_helpButton, &QPushButton::clicked, this,
                [this] { showHelp(m_helpFile, m_helpContext); });
        buttonRow->addWidget(m_helpButton);
        setHelpContextId(*this, helpContext);
        detail::setWindowHelpFile(*this, helpFile);
    }
    buttonRow->addStretch();

    // The default button: the second, third or fourth when asked and there is one, else the
    // first. The Help button counts in the row but answers nothing, so it is never the default.
    const int defaultIndex = (m_style >> 8) & 0xF;
    // vbDefaultButton3 on a Yes/No box asks for index 2 of 2 answers, so the choice falls back to
    // Yes.
    m_defaultAnswer = defaultIndex < m_answers.size() ? m_answers[defaultIndex] : m_answers[0];
    QPushButton *defaultButton = button(m_defaultAnswer);
    defaultButton->setDefault(true);
    // The answer buttons are auto-default, as push buttons in a dialog are, so the one with the
    // focus takes Enter. Focus and default have to start on the same button.
    defaultButton->setFocus();

    // The four bits are compared as one value, not tested as flags: vbExclamation (48) is also
    // vbCritical + vbQuestion. A mix such as 80 matches no icon and leaves `m_icon` at 0.
    const int iconBits = m_style & 0xF0;
    if (iconBits == vbCritical || iconBits == vbQuestion || iconBits == vbExclamation ||
        iconBits == vbInformation)
        m_icon = iconBits;

    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("Prompt"));
    // A prompt may hold a file name: it is shown as it is, never read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setText(displayText(prompt));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    // A wrapping label left to itself picks its own width. Measuring the text against the widest
    // allowed line gives a short prompt a narrow box and a long one the full width; the huge
    // height keeps the rectangle from limiting the text. It measures the label's converted text,
    // so line breaks count.
    const QRect needed = QFontMetrics(text->font())
                             .boundingRect(QRect(0, 0, widestPrompt(), 1 << 20),
                                           Qt::TextWordWrap | Qt::TextExpandTabs, text->text());
    text->setMinimumWidth(needed.width());

    auto *messageRow = new QHBoxLayout;
    messageRow->setSpacing(12);
    if (m_icon) {
        auto *iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("Icon"));
        iconLabel->setPixmap(QWidget::style()->standardIcon(pixmapFor(m_icon)).pixmap(32, 32));
        iconLabel->setAlignment(Qt::AlignTop);
        messageRow->addWidget(iconLabel, 0, Qt::AlignTop);
    }
    messageRow->addWidget(text, 1);

    auto *layout = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(messageRow);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);

    // CustomizeWindowHint drops the default title bar buttons, so the close button appears only
    // when closing has an answer to give.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_escapeAnswer)
        flags |= Qt::WindowCloseButtonHint;
    // System-modal boxes stay above every window, as Windows makes them topmost.
    if (isSystemModal())
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setModal(true);
}

// Appends to both lists together: the same index in `m_answers` and `m_buttons` must always mean
// the same button. The order of the calls is the order on screen and the one the default index
// counts in.
void MessageBoxDialog::addButton(int answer, const QString &caption, const char *name)
{
    auto *pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(QString::fromLatin1(name));
    pushButton->setMinimumSize(buttonSize);
    connect(pushButton, &QPushButton::clicked, this, [this, answer] { done(answer); });
    m_answers << answer;
    m_buttons << pushButton;
}

// Null when the box has no button for this answer.
QPushButton *MessageBoxDialog::button(int answer) const
{
    const qsizetype index = m_answers.indexOf(answer);
    return index < 0 ? nullptr : m_buttons[index];
}

// The order matters: Escape's answer, then No for a Yes/No box, then the first button, which is
// Abort for Abort/Retry/Ignore. Zero is left for a box without buttons.
int MessageBoxDialog::fallbackAnswer() const
{
    if (m_escapeAnswer)
        return m_escapeAnswer;
    if (m_answers.contains(vbNo))
        return vbNo;
    return m_answers.isEmpty() ? 0 : m_answers.first();
}

// QDialog calls this for Escape and from its close handling. The base version would end the box
// with 0, which is no answer; here it ends with Escape's answer or leaves the box open.
void MessageBoxDialog::reject()
{
    if (m_escapeAnswer)
        done(m_escapeAnswer);
}

void MessageBoxDialog::closeEvent(QCloseEvent *event)
{
    if (!m_escapeAnswer) {
        // A close request can come without a close button, from the keyboard or the window system,
        // so it has to be refused here too.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void MessageBoxDialog::keyPressEvent(QKeyEvent *event)
{
    // A button's underlined letter answers without Alt, as in Windows message boxes.
    const Qt::KeyboardModifiers chords = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (!(event->modifiers() & chords)) {
        for (QPushButton *pushButton : std::as_const(m_buttons)) {
            // The mnemonic of "&Yes" is Alt+Y; taking only its key lets a plain Y match. Captions
            // without an ampersand give an empty sequence and are passed over.
            const QKeySequence mnemonic = QKeySequence::mnemonic(pushButton->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key()) {
                pushButton->click();
                return;
            }
        }
    }
    // Keys that match no button, Enter and Escape among them, keep the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

// Unlike the message box, this one shows Help according to `helpContext`, not a style bit, and can
// always be closed: the close box and Escape count as Cancel.
InputBoxDialog::InputBoxDialog(const QString &prompt, const QString &title,
                               const QString &defaultText, const QString &helpFile, int helpContext)
    : m_prompt(prompt), m_defaultText(defaultText), m_helpFile(helpFile), m_helpContext(helpContext)
{
    setObjectName(QStringLiteral("InputBox"));
    setWindowTitle(titleOrDefault(title));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("Prompt"));
    text->setTextFormat(Qt::PlainText);
    text->setText(displayText(prompt));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_text = new QLineEdit(defaultText, this);
    m_text->setObjectName(QStringLiteral("Text"));
    // With the whole default selected, the first key typed replaces it.
    m_text->selectAll();

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_ok->setMinimumSize(buttonSize);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setMinimumSize(buttonSize);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    if (helpContext) {
        m_help = new QPushButton(tr("Help"), this);
        m_help->setObjectName(QStringLiteral("Help"));
        m_help->setMinimumSize(buttonSize);
        m_help->setAutoDefault(false);
        // Help opens the topic and leaves the box up, waiting for its answer.
        connect(m_help, &QPushButton::clicked, this,
                [this] { showHelp(m_helpFile, m_helpContext); });
        buttons->addWidget(m_help);
        setHelpContextId(*this, helpContext);
        detail::setWindowHelpFile(*this, helpFile);
    }
    buttons->addStretch();

    // The runtime's layout: the prompt beside the buttons, the text line across the bottom.
    auto *layout = new QGridLayout(this);
    layout->addWidget(text, 0, 0);
    layout->addLayout(buttons, 0, 1);
    // The line spans both columns, and the stretch below gives spare width to the prompt's column,
    // not the buttons'.
    layout->addWidget(m_text, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    setMinimumWidth(360);
    m_text->setFocus();
}

QString InputBoxDialog::text() const
{
    return m_text->text();
}

// Nothing is lifted, placed or shown until the style has proved valid and the early answer for an
// ending program is ruled out.
int MsgBox(const QString &prompt, int style, const QString &title, const QString &helpFile,
           int helpContext)
{
    MessageBoxDialog box(prompt, style, title, helpFile, helpContext);
    if (!box.isValid())
        return 0;
    // A box that only tells, raised while the program ends, would hold the end until somebody
    // came to press its OK: it is answered at once.
    if (detail::programEnding() && box.answers().size() == 1)
        return box.answers().constFirst();
    // The guards are declared after the box, so they are undone before it is destroyed, in reverse
    // order: the modal run first and the topmost lift last.
    TopmostLift lift;
    detail::ArrowOverBox arrow;
    placeOverOwner(box);
    const detail::ModalRun run(box);
    // An active driver gets the finished, placed box in place of the event loop, and its return
    // value is passed on unchecked.
    if (DriverHooks::active())
        return DriverHooks::messageBox(box);
    const int answer = box.exec();
    // `exec` returns 0 when the box is hidden without an answer. A Yes/No box then gives vbNo, so
    // the caller still gets an answer the box offered.
    return box.answers().contains(answer) ? answer : box.fallbackAnswer();
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 const QString &helpFile, int helpContext)
{
    InputBoxDialog box(prompt, title, defaultText, helpFile, helpContext);
    TopmostLift lift;
    detail::ArrowOverBox arrow;
    placeOverOwner(box);
    const detail::ModalRun run(box);
    if (DriverHooks::active())
        return DriverHooks::inputBox(box);
    // OK on an emptied line also returns an empty string, so a caller testing `isEmpty` cannot
    // tell it from Cancel.
    return box.exec() == QDialog::Accepted ? box.text() : QString();
}

} // namespace forms
