/*
 * Shows the filled entries of a string list, lets the user mark any number of them and blanks the
 * marked ones in that list. The caller supplies the list, the texts and sizes in a Design, and a
 * function that saves. The constructor lays out the controls, and Form_Load then has to fill
 * ListRemove before there is anything to choose. CmdRemove_Click collects the marked texts, asks
 * for confirmation, empties the matching slots, saves and unloads; Cancel unloads without touching
 * the list.
 */
#include "FavoriteRemovalDialog.h"

#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
const QString Title = QStringLiteral("Pictavo");

} // namespace

FavoriteRemovalDialog::FavoriteRemovalDialog(const Design &design, List &list,
                                             std::function<bool()> save)
    : m_design(design), m_list(list), m_save(std::move(save))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(design.caption);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    // All positions are in twips, and the row of buttons hangs below the list. With a listHeight
    // of 3000 and a belowList of 0, the list ends at 3420, bottom is 3480, the buttons start at
    // 3540 and the dialog is 4095 high.
    const int bottom = 480 + design.listHeight + design.belowList;
    const int height = bottom + 615;
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(height));
    forms::setHelpContextId(*this, design.helpTopic);

    lblBack = forms::label(*this, "lblBack", QString(), {0, 0, innerWidth, height});
    Label1 = forms::label(*this, "Label1", design.heading, {120, 120, innerWidth - 240, 255});
    Label1->setAutoFillBackground(true);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    Label1->setPalette(palette);

    ListRemove = new QListWidget(this);
    ListRemove->setObjectName(QStringLiteral("ListRemove"));
    // Each click turns its entry on or off; no Shift or Ctrl needed.
    ListRemove->setSelectionMode(QAbstractItemView::MultiSelection);
    ListRemove->setMouseTracking(true);
    // Mouse events of a list widget go to its viewport, so the filter has to sit there and not on
    // ListRemove itself.
    ListRemove->viewport()->installEventFilter(this);
    forms::moveInTwips(*ListRemove, 120, 420, innerWidth - 240, design.listHeight);

    lblMsg = forms::label(*this, "lblMsg",
                          QStringLiteral("Double-click list to display entire path of filename."),
                          {120, bottom + 60, 2880, 435});
    lblMsg->setWordWrap(true);
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {3120, bottom + 60, 495, 375},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents", QStringLiteral("?"));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {3735, bottom + 60, 1215, 375}, design.cancelTip);
    CmdRemove = forms::button(*this, "CmdRemove", QStringLiteral("&Remove"),
                              {5145, bottom + 60, 1215, 375}, design.removeTip);
    CmdRemove->setDefault(true);

    connect(CmdRemove, &QPushButton::clicked, this, &FavoriteRemovalDialog::CmdRemove_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FavoriteRemovalDialog::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &FavoriteRemovalDialog::CmdHelp_Click);
    connect(ListRemove, &QListWidget::itemDoubleClicked, this,
            &FavoriteRemovalDialog::ListRemove_DblClick);
}

FavoriteRemovalDialog::~FavoriteRemovalDialog() = default;

// Empty slots are left out, so a row number in ListRemove is not a slot number in m_list; that is
// why the removal later goes by text. The first entry equal to `reference`, case ignored, is
// preselected, and an empty reference selects nothing.
void FavoriteRemovalDialog::Form_Load(const QString &reference)
{
    for (const QString &entry : m_list) {
        if (!entry.isEmpty())
            ListRemove->addItem(entry);
    }
    const QString wanted = reference.toUpper();
    for (int i = 0; !wanted.isEmpty() && i < ListRemove->count(); ++i) {
        if (ListRemove->item(i)->text().toUpper() == wanted) {
            ListRemove->setCurrentRow(i, QItemSelectionModel::Select);
            break;
        }
    }
    forms::setMousePointer(forms::vbDefault);
}

void FavoriteRemovalDialog::CmdRemove_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The texts are copied before the question is asked, so the removal works on the selection as
    // it stood at that moment.
    QStringList chosen;
    for (int i = 0; i < ListRemove->count(); ++i) {
        if (ListRemove->item(i)->isSelected())
            chosen << ListRemove->item(i)->text();
    }
    if (chosen.isEmpty()) {
        forms::MsgBox(m_design.nothingSelected, forms::vbInformation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    MainModule::DialogResult =
        forms::MsgBox(m_design.question, forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Each chosen entry empties the first slot that still holds its text exactly, so two
    // equal entries empty two slots.
    for (const QString &entry : std::as_const(chosen)) {
        for (QString &slot : m_list) {
            if (slot == entry) {
                // The slot is emptied, not taken out, so the list keeps its length and the other
                // entries keep their places.
                slot.clear();
                break;
            }
        }
    }
    // Without a save function nothing is reported. A failed save does not bring the entries back:
    // the slots are already empty, and the dialog closes just the same.
    if (m_save && !m_save())
        forms::MsgBox(m_design.saveFailure + MainModule::CrLf2 + ModuleIO::settingsFilePath() +
                          MainModule::CrLf2 +
                          QStringLiteral("The entries stay removed until the program ends..."),
                      forms::vbExclamation, Title);
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void FavoriteRemovalDialog::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog calls this for the Escape key; it takes the same way out as the Cancel button.
void FavoriteRemovalDialog::reject()
{
    CmdCancel_Click();
}

void FavoriteRemovalDialog::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(m_design.helpTopic);
}

void FavoriteRemovalDialog::ListRemove_DblClick()
{
    QListWidgetItem *current = ListRemove->currentItem();
    if (!current)
        return;
    // The first click of a double click has already turned the entry over; turning it again
    // leaves the selection as it was before the double click.
    current->setSelected(!current->isSelected());
    forms::MsgBox(m_design.fullPath + MainModule::CrLf2 + current->text(), forms::vbInformation,
                  Title);
}

// Acts only while the left button alone is held. It turns the current entry on and never off, so
// the many move events of one drag cannot make it flicker between the two states.
void FavoriteRemovalDialog::ListRemove_MouseMove(Qt::MouseButtons buttons)
{
    if (buttons != Qt::LeftButton || ListRemove->count() == 0)
        return;
    if (QListWidgetItem *current = ListRemove->currentItem())
        current->setSelected(true);
}

// The move is only observed: the event still goes on to the base class, and the list handles it as
// usual.
bool FavoriteRemovalDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListRemove->viewport() && event->type() == QEvent::MouseMove)
        ListRemove_MouseMove(static_cast<QMouseEvent *>(event)->buttons());
    return QDialog::eventFilter(watched, event);
}

// Accepts each close without asking, and returns with the hourglass still on.
void FavoriteRemovalDialog::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
