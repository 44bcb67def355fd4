/*
 * Keeps pictures in a vector whose positions, plus one, are their numbers, and resolves references
 * by key or number through indexOf(). The first picture fixes the common size unless one was set,
 * and later ones are fitted to it as they are added. Changes to the set emit changed(), on which
 * image combos look up their icons again.
 */
#include "ImageList.h"

#include <QPixmap>

#include <algorithm>

namespace forms {

namespace {

constexpr QSize defaultImageSize(16, 16);

} // namespace

ImageList::ImageList(QObject *parent) : QObject(parent) {}

int ImageList::add(const QIcon &picture, const QString &key, int index)
{
    if (picture.isNull())
        return 0;
    if (!key.isEmpty() && indexOf(key) != 0)
        return 0;
    if (index < 0 || index > count() + 1)
        return 0;
    if (index == 0)
        index = count() + 1;
    // An icon that reports no sizes, such as one drawn on demand, is kept unscaled, and as the
    // first picture it fixes the default size.
    const QList<QSize> sizes = picture.availableSizes();
    if (!m_size.isValid())
        m_size = sizes.isEmpty() ? defaultImageSize : sizes.first();
    // The list keeps every picture at its own size, stretching or shrinking the others.
    QIcon kept = picture;
    if (!sizes.isEmpty() && !sizes.contains(m_size)) {
        // Scales from the largest version by area to lose the least detail: in a 16 by 16 list, an
        // icon with 32 and 48 pixel versions is shrunk from 48.
        const QSize largest = *std::max_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) {
            return a.width() * a.height() < b.width() * b.height();
        });
        kept = QIcon(picture.pixmap(largest).scaled(m_size, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation));
    }
    // Pictures from this position on move up by one number, so references by number then name a
    // different picture, while keys still find theirs.
    m_images.insert(m_images.begin() + (index - 1), Image{kept, key});
    Q_EMIT changed();
    return index;
}

int ImageList::add(const QPixmap &picture, const QString &key, int index)
{
    if (picture.isNull())
        return 0;
    return add(QIcon(picture), key, index);
}

int ImageList::indexOf(const ImageRef &image) const
{
    if (image.isKey()) {
        for (size_t i = 0; i < m_images.size(); ++i) {
            if (m_images[i].key == image.key())
                return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // A number out of range, or the empty reference's 0, gives 0, which callers take as no
    // picture.
    return image.index() >= 1 && image.index() <= count() ? image.index() : 0;
}

QString ImageList::key(int index) const
{
    return index >= 1 && index <= count() ? m_images[index - 1].key : QString();
}

QIcon ImageList::picture(const ImageRef &image) const
{
    const int index = indexOf(image);
    return index ? m_images[index - 1].picture : QIcon();
}

QPixmap ImageList::pixmap(const ImageRef &image, QIcon::Mode mode) const
{
    const QIcon icon = picture(image);
    return icon.isNull() ? QPixmap() : icon.pixmap(imageSize(), mode);
}

bool ImageList::remove(const ImageRef &image)
{
    const int index = indexOf(image);
    if (!index)
        return false;
    m_images.erase(m_images.begin() + (index - 1));
    Q_EMIT changed();
    return true;
}

void ImageList::clear()
{
    if (m_images.empty())
        return;
    // The image size outlives the pictures, so later ones are still fitted to it unless
    // setImageSize() changes it first.
    m_images.clear();
    Q_EMIT changed();
}

QSize ImageList::imageSize() const
{
    return m_size.isValid() ? m_size : defaultImageSize;
}

bool ImageList::setImageSize(const QSize &size)
{
    // An empty size is one whose width or height is zero or less.
    if (!m_images.empty() || size.isEmpty())
        return false;
    m_size = size;
    return true;
}

} // namespace forms
