/*
 * Answers modal windows from a queue, so that a test gets through message boxes, input boxes,
 * modal forms and common dialogs with no user there. The test queues steps on a DialogDriver. For
 * each window a DriverHooks function records it, takes the front step, applies it and hands back
 * what a user's choice would have given. The hooks reach the queue through `current`, so they need
 * a driver in place, which DriverHooks::active() tells. A step that does not fit is used up all
 * the same and the window noted as unexpected; problems() joins those notes with the steps left
 * over.
 */
#include "DialogDriver.h"

#include "DriverHooks.h"
#include "MsgBox.h"
#include "TitleButtons.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <deque>
#include <optional>

namespace forms {

// One struct serves every kind of step, and `kind` decides which fields count: `text` holds an
// Input's text or a Printer's name, `color` belongs to Color and Font, `type` and `worker` to
// Work. Close uses none of them.
struct DialogDriver::Step
{
    enum Kind { Answer, Input, Close, Work, Color, Font, Files, Printer };

    Kind kind = Answer;
    int answer = 0;
    QString text;
    QString type;
    std::function<bool(QWidget &)> worker;
    long color = 0;
    QFont font;
    QStringList files;
    int copies = 1;
};

// Steps leave at the front, while `shown` grows at its end, so an index into it stays good while
// further windows come up.
struct DialogDriver::State
{
    std::deque<Step> steps;
    QList<ShownWindow> shown;
    QStringList unexpected;
};

namespace {

// The innermost driver, null when there is none. Each driver keeps the one before it in m_outer,
// which makes a chain.
DialogDriver *current = nullptr;

QString answerName(int answer)
{
    switch (answer) {
    case vbOK:
        return QStringLiteral("OK");
    case vbCancel:
        return QStringLiteral("Cancel");
    case vbAbort:
        return QStringLiteral("Abort");
    case vbRetry:
        return QStringLiteral("Retry");
    case vbIgnore:
        return QStringLiteral("Ignore");
    case vbYes:
        return QStringLiteral("Yes");
    case vbNo:
        return QStringLiteral("No");
    default:
        return QStringLiteral("answer %1").arg(answer);
    }
}

// The step's type is deduced, so this free function need not name DialogDriver::Step.
template <class Step> QString choiceName(const Step &step)
{
    switch (step.kind) {
    case Step::Color:
        return QStringLiteral("colour %1").arg(step.color);
    case Step::Font:
        return QStringLiteral("font \"%1\"").arg(step.font.family());
    case Step::Files:
        // The separator carries the inner quotes and the format the outer ones: files a and b give
        // file "a", "b".
        return QStringLiteral("file \"%1\"").arg(step.files.join(QStringLiteral("\", \"")));
    case Step::Printer:
        return QStringLiteral("printer \"%1\"").arg(step.text);
    default:
        return QStringLiteral("step");
    }
}

QString describe(const ShownWindow &shown)
{
    switch (shown.kind) {
    case ShownWindow::MessageBox:
        return QStringLiteral("message box \"%1\": \"%2\"").arg(shown.title, shown.text);
    case ShownWindow::InputBox:
        return QStringLiteral("input box \"%1\": \"%2\"").arg(shown.title, shown.text);
    case ShownWindow::Window:
        return QStringLiteral("modal window %1 \"%2\"").arg(shown.name, shown.title);
    case ShownWindow::StandardDialog:
        return QStringLiteral("common dialog %1 \"%2\"").arg(shown.name, shown.title);
    }
    return QString();
}

// Shows a window as the modal runner would, for a worker to press its buttons.
void showForWork(QWidget &window)
{
    // Qt applies a change of modality to a visible window only once it is hidden and shown again,
    // so the hide has to come first.
    if (window.isVisible())
        window.hide();
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
}

// Puts a window away that a step left open: closed as its close box would, or hidden when it
// refuses, because no test may be left waiting on it.
void putAway(QWidget *window)
{
    // Closing may delete the window. The guarded pointer turns null then, and the second check
    // below does not touch it.
    QPointer<QWidget> alive(window);
    if (!alive || !alive->isVisible())
        return;
    closeByTheCloseBox(*alive);
    if (alive && alive->isVisible())
        alive->hide();
}

} // namespace

// m_outer takes the old `current` before the body replaces it. While this driver stands, windows
// use its steps and leave the outer queue alone.
DialogDriver::DialogDriver() : d(std::make_unique<State>()), m_outer(current)
{
    current = this;
}

DialogDriver::~DialogDriver()
{
    if (current == this)
        current = m_outer;
}

// Steps go in at the back and are taken from the front, so they must be queued in the order the
// windows will come up. An answer also fits an input box or a common dialog, as vbOK or vbCancel.
void DialogDriver::answer(int answer)
{
    Step step;
    step.kind = Step::Answer;
    step.answer = answer;
    d->steps.push_back(std::move(step));
}

void DialogDriver::input(const QString &text)
{
    Step step;
    step.kind = Step::Input;
    step.text = text;
    d->steps.push_back(std::move(step));
}

// What a close gives depends on the window that takes it: a message box its escape answer, an
// input box or common dialog a cancel, a modal form the press of its close box.
void DialogDriver::closeWindow()
{
    Step step;
    step.kind = Step::Close;
    d->steps.push_back(std::move(step));
}

void DialogDriver::chooseColor(long rgb)
{
    Step step;
    step.kind = Step::Color;
    step.color = rgb;
    d->steps.push_back(std::move(step));
}

void DialogDriver::chooseFont(const QFont &font, long color)
{
    Step step;
    step.kind = Step::Font;
    step.font = font;
    step.color = color;
    d->steps.push_back(std::move(step));
}

void DialogDriver::chooseFile(const QString &windowsPath)
{
    chooseFiles({windowsPath});
}

void DialogDriver::chooseFiles(const QStringList &windowsPaths)
{
    Step step;
    step.kind = Step::Files;
    step.files = windowsPaths;
    d->steps.push_back(std::move(step));
}

void DialogDriver::choosePrinter(const QString &printerName, int copies)
{
    Step step;
    step.kind = Step::Printer;
    step.text = printerName;
    step.copies = copies;
    d->steps.push_back(std::move(step));
}

// `type` serves the messages alone. Whether the window is the right one is for the worker to say,
// by returning false when it is not; the step is used up either way.
void DialogDriver::queueWork(const QString &type, std::function<bool(QWidget &)> worker)
{
    Step step;
    step.kind = Step::Work;
    step.type = type;
    step.worker = std::move(worker);
    d->steps.push_back(std::move(step));
}

const QList<ShownWindow> &DialogDriver::shown() const
{
    return d->shown;
}

QStringList DialogDriver::unexpected() const
{
    return d->unexpected;
}

// Reads the queue without taking from it, so it can be asked more than once. Asked before the last
// window has come up, it also reports steps that are still to be used.
QStringList DialogDriver::unused() const
{
    QStringList steps;
    for (const Step &step : d->steps) {
        switch (step.kind) {
        case Step::Answer:
            steps << QStringLiteral("queued answer %1 was never asked for")
                         .arg(answerName(step.answer));
            break;
        case Step::Input:
            steps << QStringLiteral("queued input \"%1\" was never asked for").arg(step.text);
            break;
        case Step::Close:
            steps << QStringLiteral("queued close found no modal window");
            break;
        case Step::Work:
            steps << QStringLiteral("queued work on a %1 found no window").arg(step.type);
            break;
        case Step::Color:
        case Step::Font:
        case Step::Files:
        case Step::Printer:
            steps << QStringLiteral("queued %1 found no common dialog").arg(choiceName(step));
            break;
        }
    }
    return steps;
}

QStringList DialogDriver::problems() const
{
    return unexpected() + unused();
}

namespace {

// The step leaves the queue before it is used, because a worker may open further windows whose
// hooks take from the same queue. With work and then vbYes queued, a message box opened by that
// worker gets the vbYes.
template <class Step> std::optional<Step> takeStep(std::deque<Step> &steps)
{
    if (steps.empty())
        return std::nullopt;
    Step step = std::move(steps.front());
    steps.pop_front();
    return step;
}

} // namespace

bool DriverHooks::active()
{
    return current != nullptr;
}

namespace {

// Runs a work step's worker, which is test code: whatever it throws stays here. Returns what
// went wrong, empty when nothing did.
template <class Step> QString runWorker(const Step &step, QWidget &window)
{
    // An empty worker ends in the catch as well: calling an empty std::function throws.
    try {
        if (!step.worker(window))
            return QStringLiteral("work on a %1 was queued for it").arg(step.type);
    } catch (...) {
        return QStringLiteral("the work on it threw");
    }
    return {};
}

// Marks the shown window at `index` as unexpected when something went wrong with it.
template <class State> void noteProblem(State &s, qsizetype index, const QString &problem)
{
    if (problem.isEmpty())
        return;
    // Call this once the entry is complete, since the message is built from it, for example:
    // message box "Save": "Replace it?": nothing was queued for it.
    s.shown[index].expected = false;
    s.unexpected << QStringLiteral("%1: %2").arg(describe(s.shown[index]), problem);
}

} // namespace

int DriverHooks::messageBox(MessageBoxDialog &box)
{
    // Held for the whole call: a worker may set up a driver of its own and so change `current`,
    // yet this window stays with the driver that recorded it.
    DialogDriver::State &s = *current->d;
    ShownWindow shown;
    shown.kind = ShownWindow::MessageBox;
    shown.title = box.windowTitle();
    shown.text = box.prompt();
    shown.style = box.boxStyle();
    shown.icon = box.icon();
    shown.buttons = box.buttonSet();
    shown.defaultAnswer = box.defaultAnswer();
    shown.systemModal = box.isSystemModal();
    shown.helpButton = box.hasHelpButton();
    shown.helpFile = box.helpFile();
    shown.helpContext = box.helpContext();
    // Taken before the append, so it is the new entry's place: with two windows recorded, it is 2.
    // Recording comes before the step runs, which puts windows opened by a worker after this one.
    const qsizetype index = s.shown.size();
    s.shown << shown;

    QString problem;
    int answer = 0;
    auto step = takeStep(s.steps);
    if (!step) {
        problem = QStringLiteral("nothing was queued for it");
    } else if (step->kind == DialogDriver::Step::Answer) {
        if (box.answers().contains(step->answer))
            answer = step->answer;
        else
            problem = QStringLiteral("it has no %1 button").arg(answerName(step->answer));
    } else if (step->kind == DialogDriver::Step::Work) {
        // Shown without a modal loop, so the worker runs straight away. A box it leaves open is
        // ended by done(), which also sets the result read below.
        box.show();
        problem = runWorker(*step, box);
        if (box.isVisible())
            box.done(box.fallbackAnswer());
        answer = box.result();
    } else if (step->kind == DialogDriver::Step::Close && box.escapeAnswer()) {
        // A box whose escapeAnswer() is 0 fails this condition, so a close queued for it is noted
        // as a problem below.
        answer = box.escapeAnswer();
    } else {
        problem = QStringLiteral("a step for another kind of window was queued for it");
    }
    // Catches the 0 left by a problem and a result the box does not offer, so the program goes on
    // with the fallback answer and the test reports the problem afterwards.
    if (!box.answers().contains(answer))
        answer = box.fallbackAnswer();

    // The list may have grown while a worker ran: the entry is reached by its index.
    s.shown[index].answer = answer;
    noteProblem(s, index, problem);
    return answer;
}

// Returns an empty text on cancel, the same as for an OK on an empty box; the recorded answer,
// vbOK or vbCancel, tells them apart.
QString DriverHooks::inputBox(InputBoxDialog &box)
{
    DialogDriver::State &s = *current->d;
    ShownWindow shown;
    shown.kind = ShownWindow::InputBox;
    shown.title = box.windowTitle();
    shown.text = box.prompt();
    shown.defaultText = box.defaultText();
    shown.helpButton = box.helpButton() != nullptr;
    shown.helpFile = box.helpFile();
    shown.helpContext = box.helpContext();
    const qsizetype index = s.shown.size();
    s.shown << shown;

    QString problem;
    bool ok = false;
    QString text;
    auto step = takeStep(s.steps);
    if (!step) {
        problem = QStringLiteral("nothing was queued for it");
    } else if (step->kind == DialogDriver::Step::Input) {
        box.textBox()->setText(step->text);
        ok = true;
    } else if (step->kind == DialogDriver::Step::Answer &&
               (step->answer == vbOK || step->answer == vbCancel)) {
        // OK takes the text the box already holds, which is read back below just as a queued input
        // is.
        ok = step->answer == vbOK;
    } else if (step->kind == DialogDriver::Step::Work) {
        box.show();
        problem = runWorker(*step, box);
        if (box.isVisible())
            box.reject();
        ok = box.result() == QDialog::Accepted;
    } else if (step->kind != DialogDriver::Step::Close) {
        // A queued close has no branch of its own: `ok` is still false, which is the cancel it
        // asks for.
        problem = QStringLiteral("a step for another kind of window was queued for it");
    }
    if (ok)
        text = box.text();

    s.shown[index].answer = ok ? vbOK : vbCancel;
    s.shown[index].inputText = text;
    noteProblem(s, index, problem);
    return text;
}

void DriverHooks::window(QWidget &window)
{
    DialogDriver::State &s = *current->d;
    ShownWindow shown;
    shown.kind = ShownWindow::Window;
    shown.title = window.windowTitle();
    shown.name = window.objectName();
    const qsizetype index = s.shown.size();
    s.shown << shown;

    QPointer<QWidget> alive(&window);
    // Kept because showForWork makes the window application modal. It is put back below if the
    // window still exists and is hidden, when a change of modality can take effect.
    const Qt::WindowModality modality = window.windowModality();
    QString problem;
    // Taken before the window is shown, so that a window opened while this one comes up gets the
    // step after it.
    auto step = takeStep(s.steps);
    // The window comes up as it would for a user; whatever the step, it is put away after.
    showForWork(window);
    if (!step) {
        problem = QStringLiteral("nothing was queued for it");
    } else if (step->kind == DialogDriver::Step::Work) {
        // The worker may close or even delete the window; putAway then finds nothing left to do. A
        // queued close needs no branch, as putAway carries it out.
        problem = runWorker(*step, window);
    } else if (step->kind != DialogDriver::Step::Close) {
        problem = QStringLiteral("a step for a box was queued for it");
    }
    putAway(alive);
    if (alive && !alive->isVisible())
        alive->setWindowModality(modality);

    noteProblem(s, index, problem);
}

// Defined here, where QDialog is a complete type, as the unique_ptr to the dialog needs in order
// to delete it.
CommonDialogReply::CommonDialogReply() = default;
CommonDialogReply::~CommonDialogReply() = default;
CommonDialogReply::CommonDialogReply(CommonDialogReply &&) noexcept = default;
CommonDialogReply &CommonDialogReply::operator=(CommonDialogReply &&) noexcept = default;

namespace {

// Which common dialog takes a choice step.
template <class Step> bool choiceFits(const Step &step, const QString &dialog)
{
    switch (step.kind) {
    case Step::Color:
        return dialog == QLatin1String("Color");
    case Step::Font:
        return dialog == QLatin1String("Font");
    case Step::Files:
        return dialog == QLatin1String("Open") || dialog == QLatin1String("Save");
    case Step::Printer:
        return dialog == QLatin1String("Printer");
    default:
        return false;
    }
}

} // namespace

// Builds a real dialog for a work step alone; for the other steps the reply tells the caller what
// was chosen, and no window appears.
CommonDialogReply
DriverHooks::commonDialog(const ShownWindow &shownDialog,
                          const std::function<std::unique_ptr<QDialog>()> &makeDialog)
{
    DialogDriver::State &s = *current->d;
    ShownWindow shown = shownDialog;
    shown.kind = ShownWindow::StandardDialog;
    const qsizetype index = s.shown.size();
    s.shown << shown;

    CommonDialogReply reply;
    QString problem;
    QString chosen;
    auto step = takeStep(s.steps);
    if (!step) {
        problem = QStringLiteral("nothing was queued for it");
    } else if (step->kind == DialogDriver::Step::Answer) {
        if (step->answer == vbOK)
            reply.kind = CommonDialogReply::Confirm;
        else if (step->answer != vbCancel)
            problem = QStringLiteral("it has no %1 button").arg(answerName(step->answer));
    } else if (step->kind == DialogDriver::Step::Close) {
        reply.kind = CommonDialogReply::Cancel;
    } else if (step->kind == DialogDriver::Step::Work) {
        // `makeDialog` may be empty or return null; the work is then noted as a problem.
        std::unique_ptr<QDialog> dialog = makeDialog ? makeDialog() : nullptr;
        if (!dialog) {
            problem = QStringLiteral("work on a %1 was queued for it").arg(step->type);
        } else {
            showForWork(*dialog);
            problem = runWorker(*step, *dialog);
            if (dialog->isVisible())
                dialog->reject();
            reply.kind = CommonDialogReply::Worked;
            // The caller becomes the owner of the dialog and can read from it what the worker set.
            reply.dialog = std::move(dialog);
        }
    } else if (choiceFits(*step, shown.name)) {
        chosen = choiceName(*step);
        switch (step->kind) {
        case DialogDriver::Step::Color:
            reply.kind = CommonDialogReply::Color;
            reply.color = step->color;
            break;
        case DialogDriver::Step::Font:
            reply.kind = CommonDialogReply::Font;
            reply.font = step->font;
            reply.fontColor = step->color;
            break;
        case DialogDriver::Step::Files:
            reply.kind = CommonDialogReply::Files;
            reply.files = step->files;
            break;
        // This is the printer: choiceFits lets just four kinds through, and the other three have
        // their cases above.
        default:
            reply.kind = CommonDialogReply::Printer;
            reply.printer = step->text;
            reply.copies = step->copies;
            break;
        }
    } else if (step->kind == DialogDriver::Step::Input) {
        problem = QStringLiteral("a step for an input box was queued for it");
    } else {
        // A choice meant for another dialog ends here: colour 255 queued before a Font dialog
        // gives "a colour 255 was queued for it".
        problem = QStringLiteral("a %1 was queued for it").arg(choiceName(*step));
    }

    // The dialog is looked at for Worked alone, the one kind that sets it. A worker that left it
    // open had it rejected above, so that counts as vbCancel.
    const bool confirmed =
        reply.kind != CommonDialogReply::Cancel &&
        (reply.kind != CommonDialogReply::Worked || reply.dialog->result() == QDialog::Accepted);
    s.shown[index].answer = confirmed ? vbOK : vbCancel;
    s.shown[index].inputText = chosen;
    noteProblem(s, index, problem);
    return reply;
}

} // namespace forms
