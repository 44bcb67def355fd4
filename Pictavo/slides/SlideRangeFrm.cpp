/*
 * Runs a modal list in which rows are marked and then handed on as one bool per row. showFor
 * copies the opener's caption, rows and callbacks into the dialog, the buttons change the marks in
 * List1, and Select reads them once and picks a route by the title of Frame1. The sound and
 * texture routes write straight into the per-slide arrays of ModuleSlides, where row n stands for
 * slide n; the remaining route passes the marks to a callback. Select and Cancel leave an
 * hourglass behind, which showFor clears once the modal call returns.
 */
#include "SlideRangeFrm.h"

#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "ModuleHelp.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;

const QString Title = QStringLiteral("Pictavo");

void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// Changes the marks with the list hidden, so it is drawn once, under the hourglass.
template <class F> void withListHidden(QListWidget &list, F change)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    list.hide();
    change();
    list.show();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

// These texts are also keys: CmdSelect_Click compares the title of Frame1 with them, so an opener
// must pass exactly this wording to reach the sound or texture route.
const QString SlideRangeFrm::SourceCaption = QStringLiteral("Source Files List Contents:");
const QString SlideRangeFrm::ViewListCaption = QStringLiteral("View List Contents:");
const QString SlideRangeFrm::SoundCaption = QStringLiteral("Select range of files to set sound:");
const QString SlideRangeFrm::TextureCaption =
    QStringLiteral("Select range of files to set background texture:");

// The constructor has finished before the opener is stored, so neither it nor Form_Load can use
// m_opener. The rows must be in the list before showModal, because the first show selects row 0.
void SlideRangeFrm::showFor(const Opener &opener)
{
    forms::setMousePointer(forms::vbHourglass);
    SlideRangeFrm &dialog = forms::Form<SlideRangeFrm>::get();
    dialog.m_opener = opener;
    if (!opener.caption.isEmpty())
        dialog.Frame1->setTitle(opener.caption);
    forms::DoEvents();
    dialog.List1->addItems(opener.entries);
    forms::DoEvents();
    forms::Form<SlideRangeFrm>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

SlideRangeFrm::SlideRangeFrm()
{
    setObjectName(QStringLiteral("SlideRangeFrm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select RANGE..."));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    // Sizes are in twips, 1440 to the inch, so the dialog measures about 4.7 by 3.6 inches.
    setFixedSize(forms::pixelsFromTwips(6735), forms::pixelsFromTwips(5115));
    forms::setHelpContextId(*this, HelpContextID);

    Frame1 = new QGroupBox(ViewListCaption, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 120, 60, 4575, 4080);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    forms::moveInTwips(*List1, 120, 300, 4335, 3660);
    lblMsg = forms::label(*this, "lblMsg",
                          QStringLiteral("Select the first file and then click the \"Set START\" "
                                         "button.  Select the last file and click the \"Set "
                                         "END\" button.  Press the \"Select\" button below to use "
                                         "the selected range."),
                          {120, 4260, 6495, 735});
    lblMsg->setWordWrap(true);

    // One column of equal buttons: left 4860 plus width 1755 ends at 6615, which leaves the same
    // margin of 120 on the right that Frame1 has on the left.
    const auto at = [this](const char *name, const QString &caption, int top, const QString &tip) {
        return forms::button(*this, name, caption, {4860, top, 1755, 375}, tip);
    };
    CmdStart = at("CmdStart", QStringLiteral("Set S&TART"), 150,
                  QStringLiteral("Set the range starting point."));
    CmdEnd = at("CmdEnd", QStringLiteral("Set &END"), 600,
                QStringLiteral("Set the range ending point."));
    CmdInverse =
        at("CmdInverse", QStringLiteral("&Invert"), 1200, QStringLiteral("Invert selections."));
    CmdNone = at("CmdNone", QStringLiteral("Select &NONE"), 1650,
                 QStringLiteral("Clear the current selections."));
    CmdSelect = at("CmdSelect", QStringLiteral("&Select"), 2400,
                   QStringLiteral("Select this range of files."));
    CmdSelect->setDefault(true);
    CmdCancel = at("CmdCancel", QStringLiteral("&Cancel"), 2850,
                   QStringLiteral("Don't change current selections."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {4860, 3660, 1755, 435},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));

    connect(CmdStart, &QPushButton::clicked, this, &SlideRangeFrm::CmdStart_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &SlideRangeFrm::CmdEnd_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &SlideRangeFrm::CmdInverse_Click);
    connect(CmdNone, &QPushButton::clicked, this, &SlideRangeFrm::CmdNone_Click);
    connect(CmdSelect, &QPushButton::clicked, this, &SlideRangeFrm::CmdSelect_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SlideRangeFrm::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &SlideRangeFrm::CmdHelp_Click);

    Form_Load();
}

SlideRangeFrm::~SlideRangeFrm() = default;

// Both ends start at row 0, so Set END without an earlier Set START marks from the top: with row 4
// current, rows 0 to 4.
void SlideRangeFrm::Form_Load()
{
    RangeStart = 0;
    RangeEnd = 0;
    forms::setMousePointer(forms::vbDefault);
}

// The flag limits Form_Activate to the first show; a later show event would otherwise replace the
// user's marks with row 0 alone.
void SlideRangeFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void SlideRangeFrm::Form_Activate()
{
    if (List1->count() > 0) {
        List1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    }
}

// Entry i of the result belongs to row i, and an empty list gives an empty vector. The round
// brackets matter: they size the vector, whereas braces would make the count its single element.
std::vector<bool> SlideRangeFrm::marks() const
{
    std::vector<bool> result(size_t(List1->count()));
    for (int i = 0; i < List1->count(); ++i)
        result[size_t(i)] = List1->item(i)->isSelected();
    return result;
}

// Only remembers the row; the marks change when Set END is pressed. The row is -1 when the list
// has no current row, and it must fit into 16 bits.
void SlideRangeFrm::CmdStart_Click()
{
    RangeStart = qint16(List1->currentRow());
}

void SlideRangeFrm::CmdEnd_Click()
{
    withListHidden(*List1, [this] {
        RangeEnd = qint16(List1->currentRow());
        // Each row is set one way or the other, so earlier marks outside the range are lost. Start
        // 2 and end 5 mark rows 2 to 5; start 5 and end 2 match no row and clear the list.
        for (int n = 0; n < List1->count(); ++n)
            List1->item(n)->setSelected(RangeStart <= n && n <= RangeEnd);
        // Moves the current row without touching the marks just made; a plain setCurrentRow would
        // reduce the selection to that row. The test skips -1, the value when no row is current.
        if (RangeEnd >= 0)
            List1->setCurrentRow(RangeEnd, QItemSelectionModel::NoUpdate);
    });
}

void SlideRangeFrm::CmdInverse_Click()
{
    withListHidden(*List1, [this] {
        for (int n = 0; n < List1->count(); ++n)
            List1->item(n)->setSelected(!List1->item(n)->isSelected());
    });
}

// The check comes before the list is hidden, so the message appears with the list still visible
// and the normal pointer.
void SlideRangeFrm::CmdNone_Click()
{
    if (List1->selectedItems().isEmpty()) {
        notice(QStringLiteral("There are no selected items to de-select..."));
        return;
    }
    withListHidden(*List1, [this] { List1->clearSelection(); });
}

// The callback is asked once, before the loop, so all marked slides get the same sound. A missing
// callback counts as a refusal, while an empty string is a valid answer and is written to the
// marked slides. Rows beyond SlideSlots are ignored.
void SlideRangeFrm::applySound(const std::vector<bool> &marked)
{
    const std::optional<QString> given = m_opener.sound ? m_opener.sound() : std::nullopt;
    if (!given)
        return;
    for (size_t n = 0; n < marked.size() && n < size_t(ModuleSlides::SlideSlots); ++n)
        if (marked[n])
            ModuleSlides::SlideSound[n] = *given;
}

void SlideRangeFrm::CmdSelect_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The marks are copied before a callback runs, so what it does to the list cannot alter the
    // rows being applied.
    const std::vector<bool> marked = marks();
    const QString caption = Frame1->title();
    if (caption == SoundCaption) {
        applySound(marked);
    } else if (caption == TextureCaption) {
        // Without a texture callback, or with an empty answer, the marked slides end up with an
        // empty texture; unlike the sound route, there is no refusal here.
        const QString texture = m_opener.texture ? m_opener.texture() : QString();
        for (size_t n = 0; n < marked.size() && n < size_t(ModuleSlides::SlideSlots); ++n)
            if (marked[n])
                ModuleSlides::SlideTexture[n] = texture;
    } else if (m_opener.applyMarks) {
        m_opener.applyMarks(marked);
    }
    forms::DoEvents();
    // Reached on each route, so the dialog closes even when the sound was refused and no slide
    // changed.
    Form_Unload();
    forms::unload(*this);
}

void SlideRangeFrm::CmdCancel_Click()
{
    Form_Unload();
    forms::unload(*this);
}

void SlideRangeFrm::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void SlideRangeFrm::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
}
