#pragma once

// The image list: a numbered (from 1) and optionally keyed set of pictures of one size, from
// which image combos and toolbars take their pictures. It is no window of its own; a form owns
// it as a child object.
//
//     ImageListDrv->add(QIcon(":/desktop.png"));           // picture 1
//     ImageList1->add(QIcon(":/copy.png"), "Copy");        // picture 2, key "Copy"
//     Toolbar1->setImageList(ImageList1);
//     Toolbar1->addButton(0, "Copy", QString(), tbrDefault, "Copy");

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>

#include <vector>

namespace forms {

// A picture of an image list as the controls name it: by its number (from 1) or by its key.
// The empty reference (number 0, no key) names no picture.
class ImageRef
{
public:
    ImageRef() = default;
    ImageRef(int index) : m_index(index) {}
    ImageRef(const QString &key) : m_key(key) {}
    ImageRef(const char *key) : m_key(QString::fromUtf8(key)) {}

    bool isNull() const { return m_index <= 0 && m_key.isEmpty(); }
    bool isKey() const { return !m_key.isEmpty(); }
    int index() const { return m_index; }
    QString key() const { return m_key; }

    bool operator==(const ImageRef &other) const = default;

private:
    int m_index = 0;
    QString m_key;
};

class ImageList : public QObject
{
    Q_OBJECT

public:
    explicit ImageList(QObject *parent = nullptr);

    // Adds a picture at position `index` (1 to count + 1; 0 appends) and returns its number,
    // or 0 when the picture is null, the key is already taken or the position is out of range.
    // The first picture fixes the list's image size unless one was set.
    int add(const QIcon &picture, const QString &key = QString(), int index = 0);
    int add(const QPixmap &picture, const QString &key = QString(), int index = 0);

    int count() const { return static_cast<int>(m_images.size()); }
    bool isEmpty() const { return m_images.empty(); }

    // The number of the picture a reference names, 0 when there is none.
    int indexOf(const ImageRef &image) const;
    QString key(int index) const;
    QIcon picture(const ImageRef &image) const;
    // The picture drawn at the list's image size (a null pixmap when there is none).
    QPixmap pixmap(const ImageRef &image, QIcon::Mode mode = QIcon::Normal) const;

    bool remove(const ImageRef &image);
    void clear();

    // The size of every picture, in pixels; 16 by 16 until set or fixed by the first picture.
    QSize imageSize() const;
    // Refused (false) while the list holds pictures, as the common control refuses it.
    bool setImageSize(const QSize &size);

Q_SIGNALS:
    // The pictures or their numbering changed: controls that show them draw them again.
    void changed();

private:
    struct Image
    {
        QIcon picture;
        QString key;
    };

    std::vector<Image> m_images;
    QSize m_size;
};

} // namespace forms
