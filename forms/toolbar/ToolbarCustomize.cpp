/*
 * Shows the toolbar's buttons in two lists and edits their order directly on the toolbar. Add,
 * Remove and the two moves take a fresh arrangement(), change that vector and hand it to apply(),
 * which rearranges the toolbar, raises Change and refills the lists. A row of lstCurrent thus
 * serves as an index into arrangement(). The rows hold raw Button pointers, so the lists must be
 * refilled after a rearrangement, which may have destroyed separators.
 */
#include "ToolbarCustomize.h"

#include "Help.h"
#include "Toolbar.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

namespace {

const QString separatorLabel = QStringLiteral("Separator");

// Tries the description, then the caption, then the key. The caption loses its mnemonic marks, so
// "&Open" is listed as "Open".
QString label(const Button &button)
{
    if (button.style() == tbrSeparator)
        return separatorLabel;
    if (!button.description().isEmpty())
        return button.description();
    if (!button.caption().isEmpty())
        return QString(button.caption()).remove(u'&');
    return button.key();
}

// The pointer travels as an integer in the row's user data. Null means either no row or the entry
// for a new separator, so a caller that must tell them apart checks the row number first.
Button *buttonOf(const QListWidgetItem *item)
{
    return item ? reinterpret_cast<Button *>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

} // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(Toolbar &toolbar, QWidget *parent)
    : QDialog(parent), m_toolbar(toolbar)
{
    setObjectName(QStringLiteral("ToolbarCustomizeDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Customize Toolbar"));
    setHelpContextId(*this, toolbar.helpContextId());

    lstAvailable = new QListWidget(this);
    lstAvailable->setObjectName(QStringLiteral("lstAvailable"));
    lstCurrent = new QListWidget(this);
    lstCurrent->setObjectName(QStringLiteral("lstCurrent"));
    auto *availableLabel = new QLabel(QStringLiteral("A&vailable toolbar buttons:"), this);
    availableLabel->setBuddy(lstAvailable);
    auto *currentLabel = new QLabel(QStringLiteral("&Toolbar buttons:"), this);
    currentLabel->setBuddy(lstCurrent);

    const auto makeButton = [this](QPushButton *&button, const char *name, const QString &text) {
        button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press whichever has the focus. With this off, Enter stays with CmdClose, made the
        // default below.
        button->setAutoDefault(false);
    };
    makeButton(CmdAdd, "CmdAdd", QStringLiteral("&Add ->"));
    makeButton(CmdRemove, "CmdRemove", QStringLiteral("<- &Remove"));
    makeButton(CmdClose, "CmdClose", QStringLiteral("&Close"));
    makeButton(CmdReset, "CmdReset", QStringLiteral("R&eset"));
    makeButton(CmdHelp, "CmdHelp", QStringLiteral("&Help"));
    makeButton(CmdMoveUp, "CmdMoveUp", QStringLiteral("Move &Up"));
    makeButton(CmdMoveDown, "CmdMoveDown", QStringLiteral("Move &Down"));
    CmdClose->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(currentLabel, 0, 2);
    grid->addWidget(lstAvailable, 1, 0);
    auto *middle = new QVBoxLayout();
    middle->addStretch();
    middle->addWidget(CmdAdd);
    middle->addWidget(CmdRemove);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lstCurrent, 1, 2);
    auto *right = new QVBoxLayout();
    right->addWidget(CmdClose);
    right->addWidget(CmdReset);
    right->addWidget(CmdHelp);
    right->addStretch();
    right->addWidget(CmdMoveUp);
    right->addWidget(CmdMoveDown);
    grid->addLayout(right, 1, 3);

    connect(CmdAdd, &QPushButton::clicked, this, &ToolbarCustomizeDialog::addSelected);
    connect(CmdRemove, &QPushButton::clicked, this, &ToolbarCustomizeDialog::removeSelected);
    // The lambdas supply the step and drop the checked flag that clicked carries.
    connect(CmdMoveUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(CmdMoveDown, &QPushButton::clicked, this, [this] { move(1); });
    connect(CmdReset, &QPushButton::clicked, this, &ToolbarCustomizeDialog::reset);
    connect(CmdHelp, &QPushButton::clicked, this,
            [this] { showHelp(m_toolbar.helpFile(), m_toolbar.helpContextId()); });
    // Closing has nothing to apply or undo, as each change is already on the toolbar.
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this,
            &ToolbarCustomizeDialog::addSelected);
    connect(lstCurrent, &QListWidget::itemDoubleClicked, this,
            &ToolbarCustomizeDialog::removeSelected);
    connect(lstAvailable, &QListWidget::currentRowChanged, this,
            &ToolbarCustomizeDialog::updateCommands);
    connect(lstCurrent, &QListWidget::currentRowChanged, this,
            &ToolbarCustomizeDialog::updateCommands);

    // Kept as text, not as pointers: a plain separator removed meanwhile is destroyed, and a saved
    // pointer to it would dangle, while its "-" simply makes a new one.
    m_opening = m_toolbar.arrangementText();
    fill(0);
}

void ToolbarCustomizeDialog::fill(int currentRow)
{
    // Clearing and filling move the current row, which would run updateCommands() on half-filled
    // lists. The signals are held back and it is called once at the end.
    const QSignalBlocker quietAvailable(lstAvailable);
    const QSignalBlocker quietCurrent(lstCurrent);
    // Read before clear() deletes the rows. The button itself is still there after arrange(),
    // which destroys only plain separators, and those are never in this list as buttons.
    const QString availableKey = buttonOf(lstAvailable->currentItem())
                                     ? buttonOf(lstAvailable->currentItem())->key()
                                     : QString();
    lstAvailable->clear();
    lstCurrent->clear();
    const ImageList *images = m_toolbar.imageList();
    const auto addRow = [images](QListWidget &list, Button *button) {
        // Giving the list as parent appends the row and makes the list its owner.
        auto *item = new QListWidgetItem(button ? label(*button) : separatorLabel, &list);
        if (button && images)
            item->setIcon(images->picture(button->image()));
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(button)));
    };
    // Row 0 is the entry for a new separator, with a null pointer; the search for the former
    // selection below therefore starts at row 1.
    addRow(*lstAvailable, nullptr);
    for (const auto &button : m_toolbar.m_buttons) {
        if (!button->m_onToolbar)
            addRow(*lstAvailable, button.get());
    }
    for (Button *button : m_toolbar.arrangement())
        addRow(*lstCurrent, button);

    // Falls back to the separator entry when the former button has moved to the toolbar or has no
    // key.
    int availableRow = 0;
    for (int row = 1; row < lstAvailable->count(); ++row) {
        if (!availableKey.isEmpty() && buttonOf(lstAvailable->item(row))->key() == availableKey)
            availableRow = row;
    }
    lstAvailable->setCurrentRow(availableRow);
    // The check is needed by clamp, whose upper bound would be -1 for an empty list, below its
    // lower one.
    if (lstCurrent->count() > 0)
        lstCurrent->setCurrentRow(std::clamp(currentRow, 0, lstCurrent->count() - 1));
    updateCommands();
}

void ToolbarCustomizeDialog::updateCommands()
{
    // With three entries, row 0 allows only Move Down (1 < 3) and row 2 only Move Up (3 < 3
    // fails). An empty list has row -1, which turns off Remove and both moves.
    const int row = lstCurrent->currentRow();
    CmdAdd->setEnabled(lstAvailable->currentRow() >= 0);
    CmdRemove->setEnabled(row >= 0);
    CmdMoveUp->setEnabled(row > 0);
    CmdMoveDown->setEnabled(row >= 0 && row + 1 < lstCurrent->count());
}

bool ToolbarCustomizeDialog::selectAvailable(const QString &key)
{
    for (int row = 0; row < lstAvailable->count(); ++row) {
        const Button *button = buttonOf(lstAvailable->item(row));
        // Compares keys, not the labels shown. The separator entry comes first, so it also wins
        // over a button whose key is "Separator".
        if (button ? button->key() == key : key == separatorLabel) {
            lstAvailable->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool ToolbarCustomizeDialog::selectCurrent(const QString &key)
{
    for (int row = 0; row < lstCurrent->count(); ++row) {
        const Button *button = buttonOf(lstCurrent->item(row));
        // Separators are matched by key like the rest, so an empty key finds the first entry
        // without one.
        if (button && button->key() == key) {
            lstCurrent->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// The toolbar is rearranged before Change is raised, so handlers find the new order. The row asked
// for may lie past the end, as fill() brings it into range.
void ToolbarCustomizeDialog::apply(std::vector<Button *> entries, int currentRow)
{
    m_toolbar.arrange(entries);
    Q_EMIT m_toolbar.Change();
    fill(currentRow);
}

void ToolbarCustomizeDialog::addSelected()
{
    const int availableRow = lstAvailable->currentRow();
    if (availableRow < 0)
        return;
    std::vector<Button *> entries = m_toolbar.arrangement();
    const int row = lstCurrent->currentRow();
    // Inserts before the selected entry, or at the end when none is selected. With row 2 selected
    // the newcomer takes place 2 and the selection goes to 3, the same entry as before, so
    // repeated adds line up in front of it in the order they were made.
    const int at = row >= 0 ? row : static_cast<int>(entries.size());
    // The separator entry always stays available and adds a new separator.
    entries.insert(entries.begin() + at, buttonOf(lstAvailable->item(availableRow)));
    apply(entries, at + 1);
}

void ToolbarCustomizeDialog::removeSelected()
{
    const int row = lstCurrent->currentRow();
    std::vector<Button *> entries = m_toolbar.arrangement();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    entries.erase(entries.begin() + row);
    // The same row now holds the entry that followed. After removing row 4 of five, fill() clamps
    // 4 to 3, the new last row.
    apply(entries, row);
}

void ToolbarCustomizeDialog::move(int step)
{
    const int row = lstCurrent->currentRow();
    std::vector<Button *> entries = m_toolbar.arrangement();
    const int target = row + step;
    // The row needs its own check: with nothing selected, -1 plus a step of 1 gives the valid
    // target 0. Past the check, the selection follows the moved entry.
    if (row < 0 || target < 0 || target >= static_cast<int>(entries.size()))
        return;
    std::swap(entries[row], entries[target]);
    apply(entries, target);
}

void ToolbarCustomizeDialog::reset()
{
    // An unchanged arrangement raises no Change. Otherwise the buttons are matched afresh from the
    // text, so this skips apply(), which wants pointers, and does its signal and refill here.
    if (m_toolbar.arrangementText() == m_opening)
        return;
    m_toolbar.arrangeFromText(m_opening);
    Q_EMIT m_toolbar.Change();
    fill(0);
}

} // namespace forms
