#pragma once

// The image combo: a drop-down list of entries, each with a text, a unique key, a picture from
// an image list and an indentation level (10 pixels a level in the open list, as the common
// control indents). The folder picker of every file dialog is one.
//
//     ImageCombo1->setImageList(ImageListDrv);
//     ImageCombo1->comboItems().add(0, "mycomputer", "My Computer", 6, 0);
//     ImageCombo1->comboItems().add(0, "desktop", "Desktop Folder", 1, 1);
//     ImageCombo1->comboItems().item("desktop").setSelected(true);
//     connect(ImageCombo1, &ImageCombo::Click, this, &LoadSlideFile::ImageCombo1_Click);
//
// Entries are numbered from 1. Click comes when the user picks an entry, with the mouse in the
// open list or with the keyboard in the closed box (arrow keys, Page Up and Down, Home, End, a
// typed letter); selecting an entry from code raises no Click.

#include "ImageList.h"

#include <QComboBox>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

class QStandardItem;
class QStandardItemModel;

namespace forms {

class ImageCombo;

// One entry of an image combo. A handle: it stays valid while its entry exists (also when
// other entries are added or removed before it); a removed entry's handle becomes null.
// Setting a property of a null handle does nothing; reading one gives the empty value.
class ComboItem
{
public:
    ComboItem() = default;

    bool isNull() const;
    // The entry's number, from 1; 0 for a null handle.
    int index() const;
    QString key() const;
    QString text() const;
    void setText(const QString &text);
    ImageRef image() const;
    void setImage(const ImageRef &image);
    // The picture shown for the entry while it is the selected one (none: its image).
    ImageRef selImage() const;
    void setSelImage(const ImageRef &image);
    int indentation() const;
    void setIndentation(int level);
    QVariant tag() const;
    void setTag(const QVariant &tag);
    bool selected() const;
    // Selecting makes the entry the combo's selected entry; unselecting the selected entry
    // leaves the combo without a selection.
    void setSelected(bool selected);

    bool operator==(const ComboItem &other) const;

private:
    friend class ImageCombo;
    friend class ComboItems;
    ComboItem(ImageCombo *combo, const QPersistentModelIndex &row);
    QStandardItem *entry() const;

    QPointer<ImageCombo> m_combo;
    QPersistentModelIndex m_row;
};

// The combo's entries, as its ComboItems collection.
class ComboItems
{
public:
    // Adds an entry at position `index` (1 to count + 1; 0 appends). A negative indentation
    // takes the combo's own default indentation. Returns a null handle, and adds nothing,
    // when the key is already taken or the position is out of range.
    ComboItem add(int index = 0, const QString &key = QString(), const QString &text = QString(),
                  const ImageRef &image = ImageRef(), int indentation = -1,
                  const ImageRef &selImage = ImageRef());
    int count() const;
    // The entry by number (from 1) or by key (compared exactly); a null handle when missing.
    ComboItem item(int index) const;
    ComboItem item(const QString &key) const;
    ComboItem item(const char *key) const { return item(QString::fromUtf8(key)); }
    bool contains(const QString &key) const { return !item(key).isNull(); }
    bool remove(int index);
    bool remove(const QString &key);
    void clear();

private:
    friend class ImageCombo;
    explicit ComboItems(ImageCombo &combo) : m_combo(combo) {}
    ImageCombo &m_combo;
};

class ImageCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ImageCombo(QWidget *parent = nullptr);
    ~ImageCombo() override;

    ComboItems &comboItems() { return m_items; }
    const ComboItems &comboItems() const { return m_items; }

    // The selected entry (null when none). Setting it raises no Click.
    ComboItem selectedItem() const;
    void setSelectedItem(const ComboItem &item);

    ImageList *imageList() const { return m_imageList; }
    void setImageList(ImageList *images);

    // The indentation that entries added without one get.
    int indentation() const { return m_indentation; }
    void setIndentation(int level);

    static constexpr int pixelsPerIndent = 10;

    // True while a Click comes from a key that stepped the closed box (Up, Down, Page Up, Page
    // Down, Home, End, a letter): the user goes on stepping, so the keyboard stays there.
    bool steppingByKey() const { return m_steppingByKey; }

Q_SIGNALS:
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class ComboItem;
    friend class ComboItems;

    QStandardItemModel *entries() const;
    void refreshPicture(QStandardItem &entry);
    void refreshPictures();

    ComboItems m_items;
    QPointer<ImageList> m_imageList;
    QMetaObject::Connection m_imagesChanged;
    int m_indentation = 0;
    bool m_steppingByKey = false;
    // The entry the last key step reached, and the one the program selected in its answer to
    // the Click (a heading opens the place under it, two entries may name one folder).
    struct KeyStep
    {
        int reached = -1;
        int answered = -1;
    } m_keyStep;
};

} // namespace forms
