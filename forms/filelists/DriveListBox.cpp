/*
 * Shows one combo row per mapped drive and keeps the selected drive apart from the combo's own
 * row, as an upper-case letter in m_current. fill() rebuilds the rows and m_letters together, so
 * that row i always belongs to letter i, and rowOf() turns a letter back into a row. A pick by the
 * user and a set by position both go through setDrive(), which checks the drive before it changes
 * the letter. Code here that moves the combo's row blocks the combo's signals meanwhile.
 */
#include "DriveListBox.h"

#include "Drives.h"
#include "Network.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace forms {

namespace {

// The drive list reads the drives again each time it drops down, so that a disk put in since
// shows its label.
class DriveCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;

    std::function<void()> beforePopup;

    void showPopup() override
    {
        // Calling an empty std::function throws, hence the test. The rows are rebuilt before the
        // base class opens the list, so that it opens with the new ones.
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

QStyle::StandardPixmap pictureOf(win::UINT type)
{
    switch (type) {
    case win::DRIVE_REMOVABLE:
        return QStyle::SP_DriveFDIcon;
    case win::DRIVE_CDROM:
        return QStyle::SP_DriveCDIcon;
    case win::DRIVE_REMOTE:
        return QStyle::SP_DriveNetIcon;
    default:
        return QStyle::SP_DriveHDIcon;
    }
}

} // namespace

DriveListBox::DriveListBox(QWidget *parent) : QWidget(parent)
{
    auto *combo = new DriveCombo(this);
    combo->beforePopup = [this] { refresh(); };
    m_combo = combo;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    setFocusProxy(m_combo);
    // A label's access key moves the focus only into a control that takes it.
    setFocusPolicy(m_combo->focusPolicy());
    m_combo->setEditable(false);
    // activated comes only from the user's choice, and also when the row already shown is chosen
    // again; userPicked() filters that out.
    connect(m_combo, &QComboBox::activated, this, &DriveListBox::userPicked);

    m_current = platform::drives::currentDrive().toUpper();
    fill();
    // The current drive may have no row; the first drive then takes its place, and the second
    // fill() moves the combo to it.
    if (rowOf(m_current) < 0 && !m_letters.isEmpty()) {
        m_current = m_letters.first();
        fill();
    }
}

DriveListBox::~DriveListBox() = default;

QString DriveListBox::driveText(const QString &root)
{
    // Only the first two characters are checked: "C", "c:" and "C:\" pass, "CD" gives an empty
    // text.
    if (root.isEmpty() || !root.at(0).isLetter() || (root.size() > 1 && root.at(1) != u':'))
        return {};
    const QChar letter = root.at(0).toUpper();
    if (!platform::drives::find(letter))
        return {};
    const QString name = QString(letter.toLower()) + u':';
    const QString rootPath = QString(letter) + QStringLiteral(":\\");
    QString bracketed;
    switch (win::GetDriveType(rootPath)) {
    case win::DRIVE_REMOVABLE:
        // A floppy drive would spin up (or complain of no disk) for its label.
        break;
    case win::DRIVE_REMOTE: {
        const win::DWORD result = win::WNetGetConnection(name, bracketed);
        // A remembered connection that is not connected at the moment still has its remote name,
        // so that result keeps the text.
        if (result != win::ERROR_SUCCESS && result != win::ERROR_CONNECTION_UNAVAIL)
            bracketed.clear();
        break;
    }
    default: {
        win::DWORD serial = 0;
        win::DWORD longestName = 0;
        win::DWORD flags = 0;
        QString fileSystem;
        if (!win::GetVolumeInformation(rootPath, bracketed, serial, longestName, flags, fileSystem))
            bracketed.clear();
        break;
    }
    }
    return bracketed.isEmpty() ? name : name + QStringLiteral(" [") + bracketed + u']';
}

QString DriveListBox::drive() const
{
    const int row = rowOf(m_current);
    return row < 0 ? QString() : m_combo->itemText(row);
}

rt::Error DriveListBox::setDrive(const QString &drive)
{
    // A list text such as "c: [SYSTEM]" passes, as nothing after the colon is looked at.
    if (drive.isEmpty() || !drive.at(0).isLetter() || (drive.size() > 1 && drive.at(1) != u':'))
        return {rt::errDeviceUnavailable};
    const QChar letter = drive.at(0).toUpper();
    if (!platform::drives::find(letter) || !platform::drives::isReady(letter))
        return {rt::errDeviceUnavailable};
    // A drive mapped since the last fill has no row yet.
    if (rowOf(letter) < 0)
        fill();
    const int row = rowOf(letter);
    if (row < 0)
        return {rt::errDeviceUnavailable};
    const bool changed = letter != m_current;
    m_current = letter;
    {
        const QSignalBlocker quiet(m_combo);
        m_combo->setCurrentIndex(row);
    }
    // Raised after the letter and the row have moved, so a handler that reads drive() gets the new
    // drive.
    if (changed)
        Q_EMIT Change();
    return {};
}

int DriveListBox::listIndex() const
{
    return rowOf(m_current);
}

rt::Error DriveListBox::setListIndex(int index)
{
    if (index < 0 || index >= m_letters.size())
        return {rt::errInvalidPropertyValue};
    return setDrive(QString(m_letters.at(index)));
}

int DriveListBox::listCount() const
{
    return int(m_letters.size());
}

QString DriveListBox::list(int index) const
{
    return index >= 0 && index < m_letters.size() ? m_combo->itemText(index) : QString();
}

void DriveListBox::refresh()
{
    fill();
    // The letter is kept, not the row: with A, C and D listed, D is row 2, and once A is gone it
    // is row 1.
    if (rowOf(m_current) >= 0 || m_letters.isEmpty())
        return;
    m_current = m_letters.first();
    fill();
    Q_EMIT Change();
}

void DriveListBox::fill()
{
    QString roots;
    win::GetLogicalDriveStrings(roots);
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    m_letters.clear();
    // The roots come in one string, separated by null characters. Skipping empty parts means that
    // each root has a first character to read.
    for (const QString &root : roots.split(QChar(0), Qt::SkipEmptyParts)) {
        m_letters.append(root.at(0).toUpper());
        m_combo->addItem(style()->standardIcon(pictureOf(win::GetDriveType(root))),
                         driveText(root));
    }
    m_combo->setCurrentIndex(rowOf(m_current));
}

void DriveListBox::userPicked(int index)
{
    if (index < 0 || index >= m_letters.size() || m_letters.at(index) == m_current)
        return;
    // The combo has already moved to the picked row, so a refusal must put it back to the drive
    // still selected.
    if (setDrive(QString(m_letters.at(index))).failed()) {
        QApplication::beep();
        const QSignalBlocker quiet(m_combo);
        m_combo->setCurrentIndex(rowOf(m_current));
    }
}

int DriveListBox::rowOf(QChar letter) const
{
    return int(m_letters.indexOf(letter));
}

void DriveListBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange)
        m_combo->setToolTip(toolTip());
    QWidget::changeEvent(event);
}

} // namespace forms
