// The show window's keys: next and previous slide, first and last, five on and back, go to a
// slide by number or by part of its name, the slide's files, pause and resume, selecting a
// slide in the editor's list and taking the picture out of the show. Any other key ends it.

#include "FullViewFrm.h"

#include "Keys.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "RuntimeNumber.h"
#include "Timer.h"
#include "Transitions.h"

#include <QKeyEvent>

namespace {

// The letter keys' codes are their capitals; the number pad's arrows are its digits.
enum ShowKey : int {
    KeyD = 'D',
    KeyF = 'F',
    KeyG = 'G',
    KeyN = 'N',
    KeyP = 'P',
    KeyS = 'S',
    Pad2 = forms::VK_NUMPAD0 + 2,
    Pad4 = forms::VK_NUMPAD0 + 4,
    Pad6 = forms::VK_NUMPAD0 + 6,
    Pad8 = forms::VK_NUMPAD0 + 8,
};

int slideCount()
{
    return ModuleSlides::slideEnd();
}

} // namespace

// True while the forms layer reports work or a slide change is under way. SlideTimer_Timer makes
// the same test and returns without drawing, so a slideStepTo made while this is true would leave
// CurrentSlide one short of its target with nothing new on screen. Callers that step must ask
// first.
bool FullViewFrm::showIsBusy() const
{
    return forms::isBusy() || ShowWindow::ShowBusy;
}

// The step goes through the timer's own routine, which advances from CurrentSlide, so the index
// before the wanted one is stored: slideStepTo(0) stores -1 and slideStepTo(6) stores 5. The index
// is not checked here; SlideOrder::nextSlide deals with one past the last slide.
void FullViewFrm::slideStepTo(int index)
{
    CurrentSlide = qint16(index - 1);
    SlideTimer_Timer();
}

void FullViewFrm::keyPressEvent(QKeyEvent *event)
{
    qint16 key = qint16(forms::virtualKey(*event));
    // A key without a virtual code falls back to Qt's own code, cut to 15 bits so that it stays
    // positive in a qint16. If it matches no case in Form_KeyDown, it ends the show like any other
    // key.
    if (key == 0)
        key = qint16(event->key() & 0x7FFF);
    Form_KeyDown(key, qint16(forms::shiftState(event->modifiers())));
}

// A case that returns keeps the show running; one that breaks reaches FormUnload at the bottom and
// ends it. Besides key presses, SlideTimer_Timer calls this once a slide stands, to replay a key
// that was kept during the change.
void FullViewFrm::Form_KeyDown(qint16 &keyCode, qint16)
{
    // Outside slide show mode, and in the screen saver, no key has a meaning of its own: each one
    // closes the window.
    if (!MainModule::SlideShowMode || MainModule::ScreenSaverMode) {
        FormUnload();
        return;
    }
    const bool busy = showIsBusy();
    // Selecting, deselecting and removing work on the editor's list. In a standalone show their
    // keys count as any other key and end it.
    const bool fromEditor = !MainModule::StandaloneShow;
    // A key that cannot act during a slide change stops the running effect; those that move
    // far or pause are kept and act once the slide stands.
    auto skip = [] {
        Transitions::SkipTransition = true;
        forms::DoEvents();
    };
    auto keep = [&] {
        // There is one slot, so a later kept key replaces an earlier one. It is filled before
        // skip() pumps events. SlideTimer_Timer empties it when a change starts and replays it
        // when the change is over.
        ShowWindow::PendingShowKey = keyCode;
        skip();
    };
    switch (keyCode) {
    case forms::VK_RIGHT:
    case forms::VK_DOWN:
    case forms::VK_SPACE:
    case Pad6:
    case Pad2:
        // During a change the key is spent on cutting the effect short and no further step
        // follows. Otherwise slideStepTo stores CurrentSlide unchanged, which makes this the same
        // step as a timer tick, the end of the show included.
        if (busy)
            skip();
        else
            slideStepTo(CurrentSlide + 1);
        return;
    case forms::VK_LEFT:
    case forms::VK_UP:
    case forms::VK_BACK:
    case Pad4:
    case Pad8:
        if (busy) {
            skip();
            return;
        }
        // Before the first slide comes the last one.
        slideStepTo(CurrentSlide - 1 < 0 ? slideCount() - 1 : CurrentSlide - 1);
        return;
    case forms::VK_HOME:
        if (busy)
            keep();
        else
            slideStepTo(0);
        return;
    case forms::VK_END:
        if (busy)
            keep();
        else
            slideStepTo(slideCount() - 1);
        return;
    // Unlike the step back, this one is not clamped: from index 3 it aims at 8, and a target past
    // the last slide is left to SlideOrder::nextSlide, which knows whether the show loops.
    case forms::VK_NEXT:
        if (busy)
            keep();
        else
            slideStepTo(CurrentSlide + 5);
        return;
    // From index 3 the result is qMax(0, -2), so the first slide is shown before any wrap; only a
    // press on the first slide itself goes to the last.
    case forms::VK_PRIOR:
        if (busy)
            keep();
        else if (CurrentSlide != 0)
            slideStepTo(qMax(0, CurrentSlide - 5));
        else
            slideStepTo(slideCount() - 1);
        return;
    // The dialog keys are dropped during a slide change, neither kept nor used to skip the effect,
    // and the show goes on.
    case KeyF:
        if (!busy)
            dialogFrame([this] { ShowFilenamesMsg(); });
        return;
    case KeyG:
        if (!busy)
            dialogFrame([this] { ShowSearchDlg(); });
        return;
    case KeyN:
        if (!busy)
            dialogFrame([this] { ShowGotoNum(); });
        return;
    case KeyP:
    case forms::VK_PAUSE:
        if (busy)
            keep();
        else
            pauseOrResume();
        return;
    case KeyS:
    case KeyD:
        if (!fromEditor)
            break;
        // S selects and D deselects the slide on screen, passed as a zero-based index. Without the
        // editor's hook the key does nothing, but the show stays open.
        if (!busy && ShowWindow::editor.setSelected)
            ShowWindow::editor.setSelected(CurrentSlide, keyCode == KeyS);
        return;
    case forms::VK_DELETE:
        if (!fromEditor)
            break;
        if (!busy)
            removeCurrentPicture();
        return;
    default:
        break;
    }
    FormUnload();
}

// Runs a dialog with the pointer visible and both timers held, so the pointer is not hidden and
// the show does not move on underneath it. The dialog may itself step to another slide.
void FullViewFrm::dialogFrame(const std::function<void()> &dialog)
{
    TimerMouse->setEnabled(false);
    showPointer();
    // An interval of 0 means the slide waits for a key, so there is no running time to stop or
    // restore. If the dialog steps to a timed slide, SlideTimer_Timer starts the timer itself.
    if (SlideTimer->interval() == 0) {
        dialog();
    } else {
        // This has to be read before the timer is stopped on the next line, or a running show
        // would be taken for a paused one and stay still after the dialog.
        m_timerStopped = !SlideTimer->isEnabled();
        SlideTimer->setEnabled(false);
        dialog();
        // A step made inside the dialog found the timer off with an interval set, took the show
        // for paused and left it off. The restart therefore happens here, and only for a show that
        // was running before.
        if (!m_timerStopped)
            SlideTimer->setEnabled(true);
    }
    TimerMouse->setEnabled(true);
    setFocus();
}

// Only a slide with a time interval can be paused. The pausing itself is done by the companion's
// hook; with no hook set, just the focus is taken back.
void FullViewFrm::pauseOrResume()
{
    if (SlideTimer->interval() == 0) {
        boxWithPointer([] {
            return forms::MsgBox(
                QStringLiteral("Pause key has been disabled.") + MainModule::CrLf2 +
                    QStringLiteral("This slide does not have a time interval, next slide will "
                                   "need to be selected manually..."),
                forms::vbOKOnly | forms::vbInformation);
        });
        return;
    }
    if (companions.pauseKey)
        companions.pauseKey();
    setFocus();
}

// Asks first, then closes the gap in every per-slide array, tells the editor and redraws. Both
// timers are held from the question to the end, and each way out has to restore them, leaving a
// show that was paused still paused.
void FullViewFrm::removeCurrentPicture()
{
    using namespace ModuleSlides;
    ShowWindow::EditorLink &editor = ShowWindow::editor;
    m_timerStopped = !SlideTimer->isEnabled();
    SlideTimer->setEnabled(false);
    TimerMouse->setEnabled(false);
    showPointer();
    const QString current = SlideFile[size_t(CurrentSlide)];
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Remove the picture:") + MainModule::CrLf2 + current +
                          MainModule::CrLf2 + QStringLiteral("...from the slide show?") +
                          rt::vbCrLf + QStringLiteral("(Note: Image file will NOT be deleted.)"),
                      forms::vbYesNo | forms::vbQuestion);
    setFocus();
    forms::DoEvents();
    if (MainModule::DialogResult != forms::vbYes) {
        TimerMouse->setEnabled(true);
        if (!m_timerStopped)
            SlideTimer->setEnabled(true);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The editor's own count is used when it is linked, else the show's. This number bounds the
    // moves below, so it must cover the removed index.
    const int items = editor.count ? editor.count() : slideCount();
    if (items <= 1) {
        forms::MsgBox(QStringLiteral("You may not remove the last picture from the slide show..."),
                      forms::vbOKOnly | forms::vbInformation);
        setFocus();
        forms::DoEvents();
    } else {
        // Only the entry on screen goes, even when the same picture stands in the show more
        // than once: the arrays move up by one place from it, and the list loses that one item.
        const auto removed = size_t(CurrentSlide);
        // With five items and index 2 removed, 3 moves to 2, 4 moves to 3, and place 4 gets the
        // fresh value. The condition k + 1 < items keeps the read inside the list.
        auto closeUp = [removed, items](auto &array, const auto &fresh) {
            for (size_t k = removed; k + 1 < size_t(items); ++k)
                array[k] = array[k + 1];
            array[size_t(items) - 1] = fresh;
        };
        const ShowEnvironment &env = Environment;
        // The arrays are parallel, one index per slide, so each must be closed up by the same
        // move; one left out would give the later slides their neighbour's setting. The empty name
        // put in the last place matters too, since slideFilled reads it as no slide.
        closeUp(SlideFile, QString());
        closeUp(SlideDescription, QString());
        closeUp(SlideTransition, qint16(0));
        closeUp(SlideSound, QString());
        closeUp(SlidePosition, qint16(0));
        closeUp(SlideX, qint16(0));
        closeUp(SlideY, qint16(0));
        // The freed place gets the show's current defaults rather than zeros. The flags are stored
        // as 1 or 0 because SlideTimer_Timer compares them with 1.
        closeUp(SlideEnlarge, qint16(env.EnlargeImages ? 1 : 0));
        closeUp(SlideShrink, qint16(env.StretchImages ? 1 : 0));
        closeUp(SlideTime, Options.SlideInterval);
        closeUp(SlideColorIndex, env.BackgroundColor);
        closeUp(SlideColor, env.PreviewBackRGB);
        closeUp(SlideTexture, QString());
        closeUp(SlideDescOptions, QString());
        if (editor.remove)
            editor.remove(int(removed));
        const int left = items - 1;
        if (editor.setNumSlides)
            editor.setNumSlides(left == 0   ? QStringLiteral("Zero slides (images) total...")
                                : left == 1 ? QStringLiteral("One slide (image) total...")
                                            : rt::Format(double(left), QStringLiteral("###,##0")) +
                                                  QStringLiteral(" slides (images) total..."));
        // Set only when an entry really went; a refusal or a No leaves the flag as it was.
        ShowModified = true;
        // The random order draws from the slides that are left.
        if (RandomSlideCount > left)
            RandomSlideCount = left;
    }
    TimerMouse->setEnabled(true);
    forms::setMousePointer(forms::vbDefault);
    // The slide that now stands in the removed one's place (the same one after a refusal).
    slideStepTo(CurrentSlide);
    // The redraw above found the timer stopped and so did not start it; a show that was running is
    // set going again here.
    if (!m_timerStopped)
        SlideTimer->setEnabled(true);
}

// Asks until a usable number is given or the answer is empty. Each kind of bad entry gets its own
// message and then the question again.
void FullViewFrm::ShowGotoNum()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const int count = slideCount();
    forms::setMousePointer(forms::vbDefault);
    if (count < 2) {
        forms::MsgBox(QStringLiteral("There is only one slide in the current slide show, unable "
                                     "to go to slide number..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    for (;;) {
        const QString answer =
            forms::InputBox(QStringLiteral("Enter number of slide to go to:") + MainModule::CrLf2 +
                                QStringLiteral("(1 to ") + QString::number(count) +
                                QStringLiteral(" are valid numbers.)"),
                            QStringLiteral("Go To Slide - [Enter Number]"))
                .toUpper();
        if (answer.isEmpty())
            return;
        if (!rt::IsNumeric(answer)) {
            forms::MsgBox(QStringLiteral("You did not enter a numeric value, enter a number and "
                                         "then try again..."),
                          forms::vbOKOnly | forms::vbExclamation);
            continue;
        }
        // The result is a qint16, so a numeric text such as 40000 has no valid value in it. That
        // case is told apart from a number that converts but lies outside the show.
        const std::optional<qint16> number = rt::CInt(answer);
        if (!number) {
            forms::MsgBox(QStringLiteral("The number that was entered is not valid, enter a new "
                                         "number and then try again..."),
                          forms::vbOKOnly | forms::vbExclamation);
            continue;
        }
        if (*number < 1 || *number > count) {
            forms::MsgBox(QStringLiteral("The number that was entered is out of range, please "
                                         "enter a number from 1 to ") +
                              QString::number(count) + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbInformation);
            continue;
        }
        // People count from 1 and the arrays from 0: an entered 7 becomes index 6.
        slideStepTo(*number - 1);
        return;
    }
}

// The search starts at the first slide, not at the current one, so repeating the same text finds
// the same first match. A miss is reported once and the question is not asked again.
void FullViewFrm::ShowSearchDlg()
{
    // Index 1 is the second slide, so this asks whether there are at least two.
    if (!slideFilled(1)) {
        forms::MsgBox(QStringLiteral("There is only one slide in the current slide show, unable "
                                     "to go to slide..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    const QString answer =
        forms::InputBox(QStringLiteral("Enter part or all of a filename to go to slide:"),
                        QStringLiteral("Go To Slide - [Enter Filename]"))
            .toUpper();
    if (answer.isEmpty())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    int match = -1;
    for (int i = 0; slideFilled(i); ++i) {
        // Both sides are in capitals, so case does not matter. The whole stored path is searched,
        // which lets a folder name match as well.
        if (ModuleSlides::SlideFile[size_t(i)].toUpper().contains(answer)) {
            match = i;
            break;
        }
    }
    forms::setMousePointer(forms::vbDefault);
    if (match >= 0) {
        slideStepTo(match);
        return;
    }
    forms::MsgBox(QStringLiteral("Unable to find a slide with the following characters in the "
                                 "filename: ") +
                      MainModule::CrLf2 + answer,
                  forms::vbOKOnly | forms::vbInformation);
}

void FullViewFrm::ShowFilenamesMsg()
{
    using namespace ModuleSlides;
    // Without the editor behind it, the show names the file it is playing.
    QString showPath = ShowWindow::editor.showName ? ShowWindow::editor.showName() : QString();
    if (showPath.isEmpty() && Environment.lastSlideShow)
        showPath = Environment.lastSlideShow();
    const QString upper = showPath.toUpper();
    // What is left after cutting the file name is the show's folder with its closing backslash, in
    // capitals for the comparison in relative(). With the folder C:\SHOWS\, the path
    // c:\shows\wav\a.wav is shown as wav\a.wav; a path elsewhere is shown whole.
    const QString folder = upper.left(upper.size() - ModuleIO::GetFileNamePart(upper).size());
    auto relative = [&folder](const QString &path) {
        return !folder.isEmpty() && path.left(folder.size()).toUpper() == folder
                   ? path.mid(folder.size())
                   : path;
    };
    const auto slide = size_t(CurrentSlide);
    QString sound;
    // Modes 0 to 2 set one sound for the whole show; in the remaining modes each slide's own entry
    // counts, unless a play list is in use.
    switch (Options.SoundMode) {
    case 0:
        sound = QStringLiteral("None");
        break;
    case 1:
        sound = Options.SoundFile;
        break;
    case 2:
        sound = QStringLiteral("CD Audio");
        break;
    default:
        if (playListInUse()) {
            sound = QStringLiteral("None");
        } else {
            const QString &own = SlideSound[slide];
            sound = own.isEmpty()    ? QStringLiteral("None")
                    : isCdTrack(own) ? QStringLiteral("CD Audio")
                                     : relative(own);
        }
        break;
    }
    if (sound == QStringLiteral("CD Audio")) {
        QString track;
        // mciSendString returns 0 on success. If the device gives no answer, the text stays at CD
        // Audio without a track number.
        if (win::mciSendString(QStringLiteral("status CDTrack current track"), track) == 0)
            sound += QStringLiteral(" - Track ") + track;
    }
    const QString &texture = SlideTexture[slide];
    const QString textureText = texture.isEmpty() ? QStringLiteral("None") : relative(texture);
    const QString text =
        QStringLiteral("Slide ") + rt::Format(double(CurrentSlide + 1), QStringLiteral("###,###")) +
        QStringLiteral(" of ") + rt::Format(double(slideCount()), QStringLiteral("###,###")) +
        QStringLiteral(" slides (images) total...") + MainModule::CrLf2 +
        QStringLiteral("* Slide show file = ") + showPath + rt::vbCrLf +
        QStringLiteral("* Current slide = ") + SlideFile[slide] + rt::vbCrLf +
        QStringLiteral("* Background texture = ") + textureText + rt::vbCrLf +
        QStringLiteral("* Sound = ") + sound;
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Pictavo - [Slide Filenames]"));
}
