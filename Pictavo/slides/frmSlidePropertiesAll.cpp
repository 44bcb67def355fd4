// The slide properties dialog's whole-show buttons: one position, size, interval or colour for
// every slide of the show at once. They write the per-slide arrays straight away; Cancel puts
// them back from the copies the dialog took when it loaded.

#include "frmSlideProperties.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <vector>

namespace {

const QString Title = QStringLiteral("Pictavo");

// The raw answer is also left in the shared MainModule::DialogResult. Any result other than vbYes
// counts as a refusal.
bool ask(const QString &question)
{
    MainModule::DialogResult = forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion, Title);
    return MainModule::DialogResult == forms::vbYes;
}

void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// The frame of every whole-show command: nothing while another command runs, the hourglass
// while it works, the default pointer on every way out.
class Command
{
public:
    // The busy state is read once, before this object changes the pointer, and kept in m_refused
    // so that the destructor acts on the same answer. A constructor cannot end the caller's
    // method, so a caller has to test refused() and return.
    Command() : m_refused(forms::isBusy())
    {
        if (m_refused)
            return;
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
    }
    ~Command()
    {
        // A refused command has not touched the pointer, and resetting it here would remove the
        // hourglass of the command still running.
        if (!m_refused)
            forms::setMousePointer(forms::vbDefault);
    }
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;
    bool refused() const { return m_refused; }

private:
    bool m_refused;
};

// One choice of allOrNone: the per-slide array it fills, the value it writes, and the texts for
// the question and for the case where nothing would change. The pointer refers to a ModuleSlides
// array and owns nothing.
struct AllOrNoneRow
{
    std::vector<qint16> *array;
    qint16 target;
    const char *question;
    const char *notice;
};

} // namespace

// Takes the current slide's setting from its control, looks for a slide that differs from the
// target, asks, and then updates the control and the array together. With three slides at
// positions 0, 0 and 9, CenterAll stops at the third, asks, and writes 0 to all three; at 0, 0 and
// 0 it shows the notice and asks nothing.
void frmSlideProperties::allOrNone(AllOrNone member)
{
    using namespace ModuleSlides;
    // The enumerator's number is the index into this table, so a row moved here must move in
    // AllOrNone too.
    const AllOrNoneRow rows[] = {
        {&SlidePosition, 0, "Show all of the slides in the center of the screen?",
         "All slides are already set to display in the center of the screen..."},
        {&SlidePosition, RandomPosition, "Set all slides to the random location setting?",
         "All slides are already set to the random location setting..."},
        {&SlideEnlarge, 1, "Enlarge all of the slides to fit the screen?",
         "All slides are already set to enlarge to fit the screen..."},
        {&SlideEnlarge, 0, "Enlarge none of the slides to fit the screen?",
         "All slides are already set to not enlarge to fit the screen..."},
        {&SlideShrink, 1, "Shrink all of the slides to fit the screen?",
         "All slides are already set to shrink to fit the screen..."},
        {&SlideShrink, 0, "Shrink none of the slides to fit the screen?",
         "All slides are already set not to shrink to fit the screen..."},
    };
    const AllOrNoneRow &row = rows[int(member)];
    const bool position = row.array == &SlidePosition;
    const bool enlarge = row.array == &SlideEnlarge;

    Command command;
    if (command.refused())
        return;
    // The array can lag behind the control on the page, so the control's value is stored before
    // the comparison. It stays stored if the user then answers No.
    const auto current = size_t(CurrentSlide);
    if (position)
        SlidePosition[current] = qint16(ComboPos->currentIndex());
    else
        (*row.array)[current] = (enlarge ? CheckEnlarge : CheckShrink)->isChecked() ? 1 : 0;

    bool differs = false;
    for (int i = 0; i < SlideCount && !differs; ++i)
        differs = (*row.array)[size_t(i)] != row.target;
    if (!differs) {
        notice(QString::fromLatin1(row.notice));
        return;
    }
    if (!ask(QString::fromLatin1(row.question)))
        return;
    if (position) {
        // Setting the list from code does not raise activated, so ComboPos_Click is called by hand
        // to repaint the cells and hide the X and Y fields.
        ComboPos->setCurrentIndex(row.target);
        ComboPos_Click();
    } else {
        (enlarge ? CheckEnlarge : CheckShrink)->setChecked(row.target == 1);
    }
    for (int i = 0; i < SlideCount; ++i)
        (*row.array)[size_t(i)] = row.target;
    if (position)
        clearCustomPlace();
}

// Resets the fields as well as the arrays, so that the numbers on the page agree with the stored
// ones for the current slide.
void frmSlideProperties::clearCustomPlace()
{
    // The whole capacity, not only the show's slides.
    std::fill(ModuleSlides::SlideX.begin(), ModuleSlides::SlideX.end(), qint16(0));
    std::fill(ModuleSlides::SlideY.begin(), ModuleSlides::SlideY.end(), qint16(0));
    txtX->setText(QStringLiteral("0"));
    txtY->setText(QStringLiteral("0"));
}

void frmSlideProperties::CmdCenterAll_Click()
{
    allOrNone(AllOrNone::CenterAll);
}

void frmSlideProperties::CmdRandomAll_Click()
{
    allOrNone(AllOrNone::RandomAll);
}

void frmSlideProperties::CmdEnlargeAll_Click()
{
    allOrNone(AllOrNone::EnlargeAll);
}

void frmSlideProperties::CmdEnlargeNone_Click()
{
    allOrNone(AllOrNone::EnlargeNone);
}

void frmSlideProperties::CmdShrinkAll_Click()
{
    allOrNone(AllOrNone::ShrinkAll);
}

void frmSlideProperties::CmdShrinkNone_Click()
{
    allOrNone(AllOrNone::ShrinkNone);
}

void frmSlideProperties::CmdRandomize_Click()
{
    Command command;
    if (command.refused())
        return;
    if (!ask(QStringLiteral("Pick a random location to display all of the slides?")))
        return;
    rt::Randomize();
    // Each slide gets a draw of its own. A draw of 0.5 gives floor(4.5) = 4, the right edge; the
    // cap at 8 keeps a draw that reaches 1 inside the nine places.
    for (int i = 0; i < ModuleSlides::SlideCount; ++i) {
        // One of the nine fixed places, never random (9) or custom (10).
        const int place = std::min(int(std::floor(9.0 * double(rt::Rnd()))), 8);
        ModuleSlides::SlidePosition[size_t(i)] = qint16(place);
    }
    ComboPos->setCurrentIndex(ModuleSlides::SlidePosition[size_t(CurrentSlide)]);
    ComboPos_Click();
    clearCustomPlace();
}

void frmSlideProperties::CmdSetAllPos_Click()
{
    using namespace ModuleSlides;
    Command command;
    if (command.refused())
        return;
    const auto current = size_t(CurrentSlide);
    SlidePosition[current] = qint16(ComboPos->currentIndex());
    bool ok = false;
    const qint16 x = fieldNumber(*txtX, ok);
    const qint16 y = fieldNumber(*txtY, ok);
    const qint16 position = SlidePosition[current];
    // X and Y count only for the custom position: with Top selected, slides at Top with different
    // X values are still equal, while at Custom an X of 100 against 120 makes them differ.
    bool differs = false;
    for (int i = 0; i < SlideCount && !differs; ++i) {
        const auto n = size_t(i);
        differs = SlidePosition[n] != position ||
                  (position == CustomPosition && (SlideX[n] != x || SlideY[n] != y));
    }
    if (!differs) {
        notice(QStringLiteral("All slides are already set to use the currently selected "
                              "location..."));
        return;
    }
    if (!ask(QStringLiteral("Set all of the slides to use the currently selected location?")))
        return;
    for (int i = 0; i < SlideCount; ++i) {
        const auto n = size_t(i);
        SlidePosition[n] = position;
        SlideX[n] = x;
        SlideY[n] = y;
    }
}

// The list index is what is stored, the text only words the question: the third entry stores 2.
void frmSlideProperties::CmdSetAllInt_Click()
{
    Command command;
    if (command.refused())
        return;
    const QString text = ComboInterval->currentText();
    if (!ask(QStringLiteral("Set all of the slides to the \"") + text +
             QStringLiteral("\" interval setting?")))
        return;
    const auto time = qint16(ComboInterval->currentIndex());
    for (int i = 0; i < slideListCount(); ++i)
        ModuleSlides::SlideTime[size_t(i)] = time;
}

void frmSlideProperties::CmdSetAllColors_Click()
{
    Command command;
    if (command.refused())
        return;
    if (!ask(QStringLiteral("Set the background color of all slides to the currently selected "
                            "color?")))
        return;
    // With White chosen the loop stores index 1 and PreviewBackRGB; with the custom option it
    // stores CustomColorIndex and the swatch's number.
    const int index = chosenColourIndex();
    // A fixed colour carries the default custom colour along, as the show file always has.
    const qint32 color = index == CustomColorIndex ? qint32(m_swatch) : MainModule::PreviewBackRGB;
    for (int i = 0; i < slideListCount(); ++i) {
        ModuleSlides::SlideColorIndex[size_t(i)] = qint16(index);
        ModuleSlides::SlideColor[size_t(i)] = color;
    }
    forms::DoEvents();
}

void frmSlideProperties::CmdColorDefault_Click()
{
    Command command;
    if (command.refused())
        return;
    if (!ask(QStringLiteral("Set the background color of all slides to the default color?")))
        return;
    for (int i = 0; i < slideListCount(); ++i) {
        ModuleSlides::SlideColorIndex[size_t(i)] = MainModule::BackgroundColor;
        ModuleSlides::SlideColor[size_t(i)] = MainModule::PreviewBackRGB;
    }
    // Selecting the custom option reads SlideColor of the current slide, so the arrays have to be
    // filled before this call.
    selectColourIndex(MainModule::BackgroundColor);
    setSwatch(MainModule::PreviewBackRGB);
    forms::DoEvents();
}
