/*
 * Backs a drop-down list with a standard item model whose entries keep their key, picture
 * references, level and tag in data roles. Handles look up their entry again at each call and turn
 * numbers from 1 into rows from 0. A picture reference is resolved into an icon stored on the
 * entry, so a change to the image list or to an entry's image has to pass through refreshPicture()
 * to be seen. Picks by mouse or key reach Click through the activated signal, and the arrow keys
 * carry a small memory from one step to the next.
 */
#include "ImageCombo.h"

#include "IndentDelegate.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace forms {

namespace {

// Starts one above Qt::UserRole, which QComboBox uses by default for its own item data, so the two
// can't overwrite each other.
enum Role : int {
    KeyRole = Qt::UserRole + 1,
    ImageRole,
    SelImageRole,
    IndentRole,
    TagRole,
};

// Stores a keyed reference as a string, a numbered one as an int and an empty one as an invalid
// variant.
QVariant toVariant(const ImageRef &image)
{
    if (image.isKey())
        return image.key();
    return image.index() > 0 ? QVariant(image.index()) : QVariant();
}

// Tests the stored type, not whether the value converts, so the key "12" comes back as a key and
// not as picture 12. An invalid variant converts to 0, the empty reference.
ImageRef fromVariant(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return ImageRef(value.toString());
    return ImageRef(value.toInt());
}

} // namespace

// ComboItem

ComboItem::ComboItem(ImageCombo *combo, const QPersistentModelIndex &row)
    : m_combo(combo), m_row(row)
{}

// Reads and writes through a handle start here. The QPointer turns null when the combo is
// destroyed and the persistent index turns invalid when its row goes, so a stale handle gives
// nullptr, not a dangling item.
QStandardItem *ComboItem::entry() const
{
    if (!m_combo || !m_row.isValid())
        return nullptr;
    return m_combo->entries()->itemFromIndex(m_row);
}

bool ComboItem::isNull() const
{
    return entry() == nullptr;
}

int ComboItem::index() const
{
    return entry() ? m_row.row() + 1 : 0;
}

QString ComboItem::key() const
{
    const QStandardItem *e = entry();
    return e ? e->data(KeyRole).toString() : QString();
}

QString ComboItem::text() const
{
    const QStandardItem *e = entry();
    return e ? e->text() : QString();
}

void ComboItem::setText(const QString &text)
{
    if (QStandardItem *e = entry())
        e->setText(text);
}

ImageRef ComboItem::image() const
{
    const QStandardItem *e = entry();
    return e ? fromVariant(e->data(ImageRole)) : ImageRef();
}

void ComboItem::setImage(const ImageRef &image)
{
    if (QStandardItem *e = entry()) {
        e->setData(toVariant(image), ImageRole);
        // The icon shown is resolved from the reference in advance, so it has to be looked up
        // again.
        m_combo->refreshPicture(*e);
    }
}

ImageRef ComboItem::selImage() const
{
    const QStandardItem *e = entry();
    return e ? fromVariant(e->data(SelImageRole)) : ImageRef();
}

void ComboItem::setSelImage(const ImageRef &image)
{
    if (QStandardItem *e = entry()) {
        e->setData(toVariant(image), SelImageRole);
        // No icon is stored for this reference: initStyleOption() looks it up when the closed box
        // is painted, so a repaint is enough.
        m_combo->update();
    }
}

int ComboItem::indentation() const
{
    const QStandardItem *e = entry();
    return e ? e->data(IndentRole).toInt() : 0;
}

void ComboItem::setIndentation(int level)
{
    if (QStandardItem *e = entry())
        e->setData(std::max(0, level), IndentRole);
}

QVariant ComboItem::tag() const
{
    const QStandardItem *e = entry();
    return e ? e->data(TagRole) : QVariant();
}

void ComboItem::setTag(const QVariant &tag)
{
    if (QStandardItem *e = entry())
        e->setData(tag, TagRole);
}

bool ComboItem::selected() const
{
    return entry() && m_combo->currentIndex() == m_row.row();
}

void ComboItem::setSelected(bool selected)
{
    if (!entry())
        return;
    if (selected)
        m_combo->setCurrentIndex(m_row.row());
    else if (m_combo->currentIndex() == m_row.row())
        m_combo->setCurrentIndex(-1);
}

bool ComboItem::operator==(const ComboItem &other) const
{
    // Two null handles are equal, whatever combo they came from.
    if (isNull() || other.isNull())
        return isNull() == other.isNull();
    return m_combo == other.m_combo && m_row == other.m_row;
}

// ComboItems

ComboItem ComboItems::add(int index, const QString &key, const QString &text, const ImageRef &image,
                          int indentation, const ImageRef &selImage)
{
    if (index < 0 || index > count() + 1)
        return ComboItem();
    // An empty key is never a duplicate, so several entries may go without one.
    if (!key.isEmpty() && contains(key))
        return ComboItem();
    // With three entries, 0 becomes 4 and the new entry goes in at row 3.
    if (index == 0)
        index = count() + 1;
    auto entry = std::make_unique<QStandardItem>(text);
    entry->setData(key, KeyRole);
    entry->setData(toVariant(image), ImageRole);
    entry->setData(toVariant(selImage), SelImageRole);
    entry->setData(indentation < 0 ? m_combo.indentation() : indentation, IndentRole);
    entry->setEditable(false);
    m_combo.refreshPicture(*entry);
    // Kept because release() empties the unique_ptr, while the handle needs the item's index,
    // which is valid only once the item is in the model.
    QStandardItem *added = entry.get();
    m_combo.entries()->insertRow(index - 1, entry.release()); // the model owns it
    return ComboItem(&m_combo, QPersistentModelIndex(added->index()));
}

int ComboItems::count() const
{
    return m_combo.count();
}

ComboItem ComboItems::item(int index) const
{
    if (index < 1 || index > count())
        return ComboItem();
    return ComboItem(&m_combo, QPersistentModelIndex(m_combo.entries()->index(index - 1, 0)));
}

ComboItem ComboItems::item(const QString &key) const
{
    if (key.isEmpty())
        return ComboItem();
    const int row = m_combo.findData(key, KeyRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return row < 0 ? ComboItem() : item(row + 1);
}

bool ComboItems::remove(int index)
{
    if (index < 1 || index > count())
        return false;
    m_combo.removeItem(index - 1);
    return true;
}

bool ComboItems::remove(const QString &key)
{
    const int index = item(key).index();
    // A missing key gives a null handle with number 0, which ends the call here with false.
    return index && remove(index);
}

void ComboItems::clear()
{
    m_combo.clear();
}

// ImageCombo

ImageCombo::ImageCombo(QWidget *parent) : QComboBox(parent), m_items(*this)
{
    setEditable(false);
    setItemDelegate(new detail::IndentDelegate(IndentRole, pixelsPerIndent, this));
    // Qt emits activated for the user's picks but not for setCurrentIndex(), which is why
    // selecting from code stays silent.
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT Click(); });
}

ImageCombo::~ImageCombo() = default;

// The cast relies on the combo keeping the QStandardItemModel that QComboBox creates by default;
// setting a model of another type would break it.
QStandardItemModel *ImageCombo::entries() const
{
    return static_cast<QStandardItemModel *>(model());
}

ComboItem ImageCombo::selectedItem() const
{
    // Without a selection currentIndex() is -1, so this asks for item 0 and gets the null handle.
    return m_items.item(currentIndex() + 1);
}

void ImageCombo::setSelectedItem(const ComboItem &item)
{
    if (item.isNull()) {
        setCurrentIndex(-1);
        return;
    }
    // A handle of another combo is ignored, since its number would name an unrelated entry here.
    if (item.m_combo == this)
        setCurrentIndex(item.index() - 1);
}

void ImageCombo::setImageList(ImageList *images)
{
    // Otherwise changes in the previous list would go on refreshing this combo.
    disconnect(m_imagesChanged);
    m_imageList = images;
    if (images) {
        setIconSize(images->imageSize());
        m_imagesChanged = connect(images, &ImageList::changed, this, [this] {
            if (m_imageList)
                setIconSize(m_imageList->imageSize());
            refreshPictures();
        });
    }
    refreshPictures();
}

void ImageCombo::setIndentation(int level)
{
    m_indentation = std::max(0, level);
}

// Without a list, or when the reference names no picture, an empty icon replaces the old one, so
// no outdated picture stays behind.
void ImageCombo::refreshPicture(QStandardItem &entry)
{
    QIcon picture;
    if (m_imageList)
        picture = m_imageList->picture(fromVariant(entry.data(ImageRole)));
    entry.setData(picture, Qt::DecorationRole);
}

void ImageCombo::refreshPictures()
{
    QStandardItemModel *model = entries();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (QStandardItem *entry = model->item(row))
            refreshPicture(*entry);
    }
    update();
}

void ImageCombo::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    const ComboItem selected = selectedItem();
    // Changes only the closed box; the open list keeps the entry's own icon. A reference that
    // finds no picture leaves the base class's icon in place.
    if (m_imageList && !selected.isNull() && !selected.selImage().isNull()) {
        const QIcon picture = m_imageList->picture(selected.selImage());
        if (!picture.isNull())
            option->currentIcon = picture;
    }
}

void ImageCombo::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Focus that moves into the combo's own open list and back is no new focus.
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT GotFocus();
}

void ImageCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        // Leaving the box ends the run of key steps, so the next one starts from the entry shown.
        m_keyStep = {};
        Q_EMIT LostFocus();
    }
}

void ImageCombo::keyPressEvent(QKeyEvent *event)
{
    const bool closed = !view()->isVisible();
    // Alt and Ctrl combinations are left to Qt, where Alt+Down opens the list.
    const bool plain = (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0;
    int direction = 0;
    if (closed && plain) {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp)
            direction = -1;
        else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown)
            direction = 1;
    }
    if (direction == 0) {
        // Home, End and letters pick in the closed box too; the open list picks on its own.
        m_steppingByKey = closed;
        // Qt emits activated within this call, so the flag is set while Click handlers run.
        QComboBox::keyPressEvent(event);
        m_steppingByKey = false;
        m_keyStep = {};
        return;
    }
    event->accept();
    // Each step picks the entry it reaches. The program may answer a pick by selecting another
    // entry (a heading selects the place under it; two entries may name one folder): the next
    // step then goes on from the entry the keys reached, past the one shown, so that the keys
    // never come back to where they started.
    const int shown = currentIndex();
    int from = shown;
    // Say Down reached heading 2 and the program answered by selecting 3. The next Down starts
    // from 2, finds 3 already shown and goes on to 4; Up goes to 1 instead of back to the heading.
    if (m_keyStep.answered == shown && m_keyStep.reached >= 0 && m_keyStep.reached < count())
        from = m_keyStep.reached;
    int target = from + direction;
    if (target == shown)
        target += direction;
    // At either end the key is used up, but nothing is picked and the remembered step stays.
    if (target < 0 || target >= count())
        return;
    setCurrentIndex(target);
    m_steppingByKey = true;
    // Emitted by hand because setCurrentIndex() doesn't do it. Handlers may move the selection, so
    // currentIndex() is read only afterwards.
    Q_EMIT activated(target);
    m_steppingByKey = false;
    m_keyStep = {target, currentIndex()};
}

} // namespace forms
